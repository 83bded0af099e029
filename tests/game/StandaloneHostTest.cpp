// The platform bridge's half for the desktop program and the browser page: what the game's host calls print or show, and album
// copies written into the pictures folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/module/Analytics.h"
#include "Classes/module/CFSystemFunction.h"
#include "Classes/module/StandaloneHost.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace {

// The bridge's configuration and the log observer outlive a single test, so the fixture sets up a
// fresh folder and log list before each test and puts the shared state back afterwards.
class StandaloneHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs at the same time apart, and the test name keeps the tests
        // of one run apart.
        dir_ = fs::temp_directory_path() / ("hotdog-desktop-host-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by a run that ended early is emptied
        // before use.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The lambda holds this fixture's address, so the observer has to be removed before the
        // fixture is destroyed; TearDown does that.
        engine::setLogObserver([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        engine::setLogObserver(nullptr);
        // Tests install handlers that refer to their own local variables. Those are gone once the
        // test body ends, so the default configuration replaces the handlers before another call
        // can reach them.
        StandaloneHost::configure({});
        fs::remove_all(dir_);
    }

    // Standard output of fn.
    template <class F> std::string stdoutOf(F fn) {
        ::testing::internal::CaptureStdout();
        // gtest allows one capture of standard output at a time, so fn must not call stdoutOf
        // itself.
        fn();
        return ::testing::internal::GetCapturedStdout();
    }

    fs::path dir_;
    // Log lines in the order they arrived. The album test looks here for refreshDCIM, which prints
    // nothing on standard output.
    std::vector<std::string> log_;
};

TEST_F(StandaloneHostTest, AlertsArePrintedHeadlessAndShownInAWindow) {
    std::vector<std::string> shown;
    auto handler = [&](const std::string& text) { shown.push_back(text); };

    // The values are, in order: headless, pictures folder, alert handler, host-call handler and
    // album-copy handler.
    StandaloneHost::configure({true, "", handler, {}, {}});
    // The message itself starts with a space. Together with the separator that makes two spaces
    // after "@alert", so the text must be passed on untrimmed.
    EXPECT_EQ(stdoutOf([] { CFSystemFunction().popAlertDialog(" Your hot dog image has been saved to Photo!"); }),
              "@alert  Your hot dog image has been saved to Photo!\n");
    // One alert stays one line of the machine-readable output.
    EXPECT_EQ(stdoutOf([] { CFSystemFunction().popAlertDialog("two\nlines \\ here"); }),
              "@alert two\\nlines \\\\ here\n");
    EXPECT_TRUE(shown.empty()) << "headless mode opens no window";

    // The handler is the same as before and just the headless flag changes, so the flag alone
    // moves the alert from standard output to the handler.
    StandaloneHost::configure({false, "", handler, {}, {}});
    EXPECT_EQ(stdoutOf([] { CFSystemFunction().popAlertDialog("Your picture has been saved!"); }), "");
    EXPECT_EQ(shown, std::vector<std::string>{"Your picture has been saved!"});

    // A windowed program that installed no handler still shows the alert somewhere.
    StandaloneHost::configure({false, "", nullptr, {}, {}});
    EXPECT_EQ(stdoutOf([] { CFSystemFunction().popAlertDialog("x"); }), "@alert x\n");
}

TEST_F(StandaloneHostTest, HostCallsPrintTheirNameAndNothingElse) {
    StandaloneHost::configure({true, dir_.string(), nullptr, {}, {}});
    // The field what labels a failure, and printed is the complete expected output, where "" means
    // that the call must stay silent.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* printed;
    };
    // The printed name is not always the method's name: showNewsBlast prints newsBlast and
    // sendEmail prints sendMailByIntent. The expected lines are therefore written out in full,
    // since scripts read them.
    const Case cases[] = {
        {"showMoreGame", [] { CFSystemFunction().showMoreGame(); }, "@host showMoreGame\n"},
        {"showNewsBlast", [] { CFSystemFunction().showNewsBlast(NewsBlastModeDefault); }, "@host newsBlast\n"},
        {"Analytics::endSession", [] { Analytics::getInstance()->endSession(); }, "@host endSession\n"},
        {"endAnalytics", [] { CFSystemFunction().endAnalytics(); }, ""},
        {"sendEmail", [] { CFSystemFunction().sendEmail("s", "b"); }, "@host sendMailByIntent\n"},
        {"rating", [] { CFSystemFunction().rating(); }, "@host rating\n"},
        {"rateUs", [] { CFSystemFunction().rateUs(); }, "@host rateUs\n"},
        {"go2MarketDetail", [] { CFSystemFunction().go2MarketDetail("p"); }, "@host go2MarketDetail\n"},
        {"contactUs", [] { CFSystemFunction().contactUs(); }, "@host contactUs\n"},
        {"sendEmailAndAssetPic", [] { CFSystemFunction().sendEmailAndAssetPic("s", "b", "a"); },
         "@host sendEmailAndAssetPic\n"},
        {"sendEmailAndFilePic", [] { CFSystemFunction().sendEmailAndFilePic("s", "b", "f"); },
         "@host sendEmailAndFilePic\n"},
        {"makeToast", [] { CFSystemFunction().makeToast("t"); }, ""},
        {"showPrivacy", [] { CFSystemFunction().showPrivacy(); }, ""},
        {"refreshDCIM", [] { CFSystemFunction().refreshDCIM("/p/1.jpg"); }, ""},
        {"queries", [] {
             // The four answers are ignored because they depend on the machine; what counts is
             // that asking prints nothing.
             CFSystemFunction f;
             f.getSDCardPath();
             f.checkNetworkAvailable();
             f.isTablet();
             f.densityScale();
         }, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(stdoutOf(c.call), c.printed) << c.what;
}

TEST_F(StandaloneHostTest, SaveToAlbumWritesAJpegIntoThePicturesFolder) {
    fs::path pictures = dir_ / "home" / "Pictures";  // missing, as on a fresh account
    StandaloneHost::configure({true, pictures.string(), nullptr, {}, {}});

    // 20 by 10 pixels of four bytes each make 800 bytes, filled below with one opaque red.
    std::vector<uint8_t> rgba(20 * 10 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 200, rgba[i + 1] = 40, rgba[i + 2] = 40, rgba[i + 3] = 255;
    // The image is reference counted and new hands this test one reference, given back by
    // release() after both saves.
    auto* image = new engine::Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), 20, 10));
    std::vector<bool> answers;
    std::string out = stdoutOf([&] {
        // The saves run back to back with the same title, so a name that could repeat would let
        // the second picture overwrite the first.
        for (int i = 0; i < 2; ++i) CFSystemFunction().saveToAlbum(image, [&](bool ok) { answers.push_back(ok); }, "hot dog");
    });
    image->release();

    EXPECT_EQ(out, "");
    // Nothing waits between the saves and this check, so both answers must have come before
    // saveToAlbum returned.
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(pictures / "hot dog")) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 2u) << "two quick saves give two files";
    for (const fs::path& file : files) {
        std::string name = file.filename().string();
        EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
        // The first character that is not a digit must be the dot of ".jpg". For "12.jpg", six
        // characters long, that is index 2, which is 6 - 4.
        EXPECT_EQ(name.find_first_not_of("0123456789"), name.size() - 4) << name;
        engine::Image read;
        ASSERT_TRUE(read.initWithImageFile(file.string())) << name;
        EXPECT_EQ(read.getWidth(), 20);
        EXPECT_EQ(read.getHeight(), 10);
        // JPEG is lossy, so the red written as 200 may come back slightly changed; the test asks
        // for clearly red in the middle, not for the exact value.
        EXPECT_GT(read.getPixel(10, 5).r, 160);
        bool indexed = false;
        // A find result of 0 means that the line starts with this text, so a path mentioned later
        // in some other message does not count.
        for (const std::string& line : log_) indexed = indexed || line.find("refreshDCIM: " + file.string()) == 0;
        EXPECT_TRUE(indexed) << "refreshDCIM logs " << file;
    }
}

TEST_F(StandaloneHostTest, HandlersHearHostCallsAndAlbumCopiesAfterTheirLines) {
    // The browser host opens the more-games link and offers album copies as downloads through
    // these; the machine-readable line stays, so scripts read the same output everywhere.
    fs::path pictures = dir_ / "pictures";
    std::vector<std::string> calls, copies;
    StandaloneHost::configure({true, pictures.string(), nullptr, [&](const std::string& n) { calls.push_back(n); },
                            [&](const std::string& p) { copies.push_back(p); }});
    EXPECT_EQ(stdoutOf([] { CFSystemFunction().showMoreGame(); }), "@host showMoreGame\n");
    // The handler receives the bare name, without the "@host " prefix that the printed line
    // carries.
    EXPECT_EQ(calls, (std::vector<std::string>{"showMoreGame"}));

    // 4 by 4 pixels of four bytes, all 255, give a small opaque white picture.
    std::vector<uint8_t> rgba(4 * 4 * 4, 255);
    auto* image = new engine::Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), 4, 4));
    bool saved = false;
    CFSystemFunction().saveToAlbum(image, [&](bool ok) { saved = ok; }, "hot dog");
    image->release();
    ASSERT_TRUE(saved);
    // This stops the test before copies[0] is read from an empty list.
    ASSERT_EQ(copies.size(), 1u);
    // The title given to saveToAlbum becomes the name of a subfolder, and the handler is told the
    // path of the file inside it.
    EXPECT_EQ(fs::path(copies[0]).parent_path(), pictures / "hot dog");
    EXPECT_TRUE(fs::is_regular_file(copies[0]));
}

TEST_F(StandaloneHostTest, StoragePathIsTheConfiguredPicturesFolder) {
    // The host finds the folder (HostFolders); the bridge uses it as given, made when missing.
    StandaloneHost::configure({true, (dir_ / "given/").string(), nullptr, {}, {}});
    EXPECT_EQ(CFSystemFunction().getSDCardPath(), (dir_ / "given").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "given"));
    StandaloneHost::configure({true, "", nullptr, {}, {}});
    EXPECT_EQ(CFSystemFunction().getSDCardPath(), "") << "no folder given: no album copies";
}

}  // namespace
