// The home screen, driven through the real game: its layout at two screen shapes, the loading
// picture of the first appearance, the buttons, and the back key's exit question.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/home/HomeLayer.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/PopLayer.h"
#include "Classes/flow/SceneFlow.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "game/GameHost.h"

namespace {

GameHost::Options frame(int w, int h) {
    GameHost::Options options;
    options.width = w;
    options.height = h;
    return options;
}

void expectAt(const engine::Node* node, float x, float y) {
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);
    EXPECT_FLOAT_EQ(node->getPositionY(), y);
}

engine::Sprite* loadingPicture(GameHost& host) {
    for (engine::Sprite* s : host.all<engine::Sprite>())
        if (s->getFilePath() == "loading/loading_1136x768.jpg") return s;
    return nullptr;
}

TEST(HomeLayer, ButtonsStandWhereTheirPicturesSizesPutThem) {
    for (auto size : {std::make_pair(1136, 640), std::make_pair(1024, 768)}) {
        GameHost host(frame(size.first, size.second));
        ASSERT_TRUE(host.started());
        host.wait(2.1);
        const float W = host.visibleSize().width, H = host.visibleSize().height;
        SCOPED_TRACE(std::to_string(W) + " x " + std::to_string(H));

        engine::Node* background = host.find("HomeLayer/Sprite");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(static_cast<engine::Sprite*>(background)->getFilePath(), "UI/startPage 1136x768.jpg");
        EXPECT_EQ(background->getLocalZOrder(), 0);
        expectAt(background, W / 2, H / 2);
        // The picture covers the whole screen at every shape.
        engine::Rect box = background->getWorldBoundingBox();
        EXPECT_LE(box.getMinX(), 0.f);
        EXPECT_GE(box.getMaxX(), W);
        EXPECT_LE(box.getMinY(), 0.f);
        EXPECT_GE(box.getMaxY(), H);

        engine::Node* menu = host.find("HomeLayer/Menu");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getLocalZOrder(), 10);
        expectAt(menu, 0, 0);
        auto* start = dynamic_cast<MenuImage*>(host.find("HomeLayer/Menu/MenuImage[0]"));
        auto* favourites = dynamic_cast<MenuImage*>(host.find("HomeLayer/Menu/MenuImage[1]"));
        auto* more = dynamic_cast<MenuImage*>(host.find("HomeLayer/Menu/MenuImage[2]"));
        ASSERT_TRUE(start && favourites && more);
        EXPECT_EQ(static_cast<engine::Sprite*>(start->getNormalImage())->getFilePath(), "UI/btn_start@2x.png");
        EXPECT_EQ(static_cast<engine::Sprite*>(favourites->getNormalImage())->getFilePath(), "UI/btn_myfav@2x.png");
        EXPECT_EQ(static_cast<engine::Sprite*>(more->getNormalImage())->getFilePath(), "UI/btn_moregames@2x.png");
        expectAt(start, W / 2, 1.5f * start->getContentSize().height);
        expectAt(favourites, favourites->getContentSize().width, 2.5f * favourites->getContentSize().height);
        expectAt(more, W - more->getContentSize().width, 2.5f * more->getContentSize().height);
        // On every shape the three stay on the screen and apart.
        for (MenuImage* b : {start, favourites, more}) {
            engine::Rect r = b->getWorldBoundingBox();
            EXPECT_TRUE(r.getMinX() >= 0 && r.getMaxX() <= W && r.getMinY() >= 0 && r.getMaxY() <= H);
        }
        EXPECT_FALSE(start->getWorldBoundingBox().intersectsRect(favourites->getWorldBoundingBox()));
        EXPECT_FALSE(start->getWorldBoundingBox().intersectsRect(more->getWorldBoundingBox()));
        EXPECT_EQ(host.find("HomeLayer/Sprite[1]"), nullptr) << "the loading picture is gone";
    }
}

TEST(HomeLayer, LoadingPictureCoversTheFirstVisitForTwoSecondsThenTheNewsBlastIsAsked) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.frames(1);
    engine::Sprite* loading = loadingPicture(host);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLocalZOrder(), 200);
    expectAt(loading, host.visibleSize().width / 2, host.visibleSize().height / 2);
    // The loading picture shows on screen: the home buttons' colours are not visible under it.
    engine::Color4B covered = host.pixelAt(568, 150);

    host.wait(1.9);
    EXPECT_NE(loadingPicture(host), nullptr);
    EXPECT_EQ(host.countAt("@host newsBlast"), 0);
    host.wait(0.2);
    EXPECT_EQ(loadingPicture(host), nullptr);
    EXPECT_EQ(host.countAt("@host newsBlast"), 1);
    engine::Color4B shown = host.pixelAt(568, 150);  // the start button
    EXPECT_FALSE(covered.r == shown.r && covered.g == shown.g && covered.b == shown.b);

    // A second visit of the home screen in the same run shows nothing and asks nothing.
    SceneFlow::startOver(HomeLayer::createScene());
    host.wait(3);
    EXPECT_EQ(loadingPicture(host), nullptr);
    EXPECT_EQ(host.countAt("@host newsBlast"), 1);
}

TEST(HomeLayer, LeavingWithinTheTwoSecondsDropsTheNewsBlast) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.wait(1);
    SceneFlow::startOver(HomeLayer::createScene());
    host.wait(3);
    EXPECT_EQ(loadingPicture(host), nullptr);
    EXPECT_EQ(host.countAt("@host newsBlast"), 0);
}

// The outgoing home screen keeps running while the chooser moves in (0.2 s): a start tapped in
// the last moments of the two seconds must still drop the news blast.
TEST(HomeLayer, StartTappedJustBeforeTheTwoSecondsEndDropsTheNewsBlast) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.wait(1.9);
    host.tap(GameHost::centreOf(host.find("HomeLayer/Menu/MenuImage[0]")));
    host.wait(3);
    EXPECT_EQ(host.countAt("@host newsBlast"), 0);
}

// A back key while the loading picture is up ends the loading picture as its own timer would
// (the news blast is asked for then, once), so the exit question shows and can be answered.
TEST(HomeLayer, BackKeyDuringTheLoadingPictureShowsTheQuestionOnTop) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.frames(10);
    ASSERT_NE(loadingPicture(host), nullptr);
    host.keyBack();
    EXPECT_EQ(loadingPicture(host), nullptr);
    PopLayer* dialog = host.first<PopLayer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTag(), HomeLayer::kExitDialogTag);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    EXPECT_EQ(host.countAt("@host newsBlast"), 1);

    // What shows is the question: where its panel and yes button lie, the screen changes when
    // no closes it.
    const engine::Vec2 panel = GameHost::centreOf(dialog->getPanel());
    const engine::Vec2 yes = GameHost::centreOf(host.all<MenuImage>(dialog).at(1));
    const GameHost::Screen asked = host.screen();
    host.tap(GameHost::centreOf(host.all<MenuImage>(dialog).at(0)));  // no
    EXPECT_EQ(host.first<PopLayer>(), nullptr);
    const GameHost::Screen answered = host.screen();
    for (engine::Vec2 p : {panel, yes}) {
        const engine::Color4B a = asked.at(p.x, p.y), b = answered.at(p.x, p.y);
        EXPECT_FALSE(a.r == b.r && a.g == b.g && a.b == b.b) << "at " << p.x << "," << p.y;
    }
    host.wait(2.5);
    EXPECT_EQ(host.countAt("@host newsBlast"), 1) << "the loading timer is not left to run again";
}

engine::Sprite* background(GameHost& host) {
    for (engine::Sprite* s : host.all<engine::Sprite>())
        if (s->getFilePath() == "UI/startPage 1136x768.jpg") return s;
    return nullptr;
}

// The first frame is the loading picture alone: the background and the buttons it hides are
// decoded with the second frame, so the first comes sooner; a later visit has them at once.
TEST(HomeLayer, WhatTheLoadingPictureHidesComesWithTheSecondFrame) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.frames(1);
    EXPECT_NE(loadingPicture(host), nullptr);
    EXPECT_EQ(background(host), nullptr);
    EXPECT_EQ(host.find("HomeLayer/Menu"), nullptr);
    host.frames(1);
    ASSERT_NE(background(host), nullptr);
    EXPECT_EQ(background(host)->getLocalZOrder(), 0);
    EXPECT_NE(host.find("HomeLayer/Menu/MenuImage[2]"), nullptr);

    SceneFlow::startOver(HomeLayer::createScene());
    host.frames(1);
    EXPECT_NE(background(host), nullptr);
    EXPECT_NE(host.find("HomeLayer/Menu/MenuImage[2]"), nullptr);
}

// The loading picture and the background are made for every shape of screen and are larger
// than any one: only the part that shows is decoded and kept, and it shows what the whole
// picture would, pixel for pixel, at a plain and a denser screen of two shapes.
// The loading picture shows once a run, so each screen is a run of its own.
class HomeLoadingPart : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(HomeLoadingPart, KeepsOnlyWhatTheScreenShows) {
    GameHost host(frame(GetParam().first, GetParam().second));
    ASSERT_TRUE(host.started());
    host.frames(1);
    const float W = host.visibleSize().width, H = host.visibleSize().height;
    engine::Sprite* part = loadingPicture(host);
    ASSERT_NE(part, nullptr);
    engine::Texture2D* texture = part->getTexture();
    ASSERT_NE(texture, nullptr);
    // A point around the screen at most, at the copy's own density.
    EXPECT_LE(texture->getContentSize().width, W + 4);
    EXPECT_LE(texture->getContentSize().height, H + 4);
    const engine::Rect box = part->getWorldBoundingBox();
    EXPECT_TRUE(box.getMinX() <= 0 && box.getMaxX() >= W && box.getMinY() <= 0 && box.getMaxY() >= H);
    const GameHost::Screen cut = host.screen();

    engine::Sprite* whole = engine::Sprite::create("loading/loading_1136x768.jpg");
    ASSERT_NE(whole, nullptr);
    EXPECT_GT(whole->getContentSize().width, W + 100) << "the picture is made wider than any screen";
    whole->setPosition(part->getPosition());
    part->getParent()->addChild(whole, part->getLocalZOrder() + 1);
    host.frames(1);
    const GameHost::Screen full = host.screen();
    int worst = 0;
    for (float y = 0.5f; y < H; y += H / 37)
        for (float x = 0.5f; x < W; x += W / 53) {
            const engine::Color4B a = cut.at(x, y), b = full.at(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeLoadingPart,
                         ::testing::Values(std::make_pair(1136, 640), std::make_pair(960, 720),
                                           std::make_pair(2560, 1600)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST(HomeLayer, ButtonsWorkUnderTheLoadingPicture) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.frames(2);
    ASSERT_NE(loadingPicture(host), nullptr);
    host.tap(GameHost::centreOf(host.find("HomeLayer/Menu/MenuImage[2]")));
    EXPECT_EQ(host.countAt("@host showMoreGame"), 1);
    EXPECT_NE(host.first<HomeLayer>(), nullptr) << "more games leaves the screen as it is";
}

TEST(HomeLayer, StartPlaysItsJingleOnlyWithSoundOn) {
    for (bool soundOff : {false, true}) {
        GameHost host;
        ASSERT_TRUE(host.started());
        host.settings()->setBoolForKey("sound", soundOff);
        host.wait(2.1);
        host.tap(GameHost::centreOf(host.find("HomeLayer/Menu/MenuImage[0]")));
        EXPECT_EQ(host.countAt("@audio effect Audios/start.mp3"), soundOff ? 0 : 1) << "sound off: " << soundOff;
    }
}

bool loaded(const char* library) {
    std::ifstream maps("/proc/self/maps");
    std::stringstream all;
    all << maps.rdbuf();
    return all.str().find(library) != std::string::npos;
}

extern "C" char** environ;

/// Runs the current test alone in a new process of this program, marked by an environment
/// variable; its exit status (0: passed), or -1 when it could not be run.
int runAloneInAFreshProcess() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::string program = "/proc/self/exe";
    std::vector<std::string> env = {"HOTDOG_FRESH_PROCESS=1"};
    // The child's report would overwrite this process's own.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("GTEST_OUTPUT=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> argv = {program.data(), filter.data(), nullptr}, envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::fflush(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Starting up decodes no sound, so FFmpeg and the libraries it pulls in are loaded only when
// the first sound plays, and that sound then plays decoded. What a process has loaded stays
// loaded: after an earlier test in this process played a sound, the test runs alone in a
// process of its own.
TEST(HomeLayer, TheSoundLibrariesLoadWithTheFirstSound) {
    if (loaded("libavcodec.so")) {
        ASSERT_EQ(std::getenv("HOTDOG_FRESH_PROCESS"), nullptr) << "FFmpeg was loaded before the game started";
        EXPECT_EQ(runAloneInAFreshProcess(), 0);
        return;
    }
    GameHost host;
    ASSERT_TRUE(host.started());
    host.wait(2.1);
    EXPECT_FALSE(loaded("libavcodec.so")) << "the home screen plays nothing";
    host.tap(GameHost::centreOf(host.find("HomeLayer/Menu/MenuImage[0]")));
    EXPECT_TRUE(loaded("libavcodec.so"));
    EXPECT_TRUE(engine::AudioDecoder::isCached("Audios/start.mp3"));
    for (const std::string& line : host.logLines()) EXPECT_EQ(line.find("AudioDecoder"), std::string::npos) << line;
}

TEST(HomeLayer, BackKeyOpensOneExitQuestionAndNoClosesIt) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.wait(2.1);
    host.keyBack();
    host.keyBack();
    std::vector<PopLayer*> dialogs = host.all<PopLayer>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getTag(), HomeLayer::kExitDialogTag);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), 100);
    EXPECT_EQ(dialogs[0]->getParent(), host.first<HomeLayer>());
    auto* text = host.first<engine::Label>(dialogs[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), " Are you sure you want to exit the game?");

    // No: the dialog goes, and the screen answers again (touches and the back key).
    host.tap(GameHost::centreOf(host.find("HomeLayer/PopLayer/Sprite/Menu/MenuImage[0]")));
    EXPECT_EQ(host.first<PopLayer>(), nullptr);
    host.tap(GameHost::centreOf(host.find("HomeLayer/Menu/MenuImage[2]")));
    EXPECT_EQ(host.countAt("@host showMoreGame"), 1);
    host.keyBack();
    EXPECT_EQ(host.all<PopLayer>().size(), 1u);
}

#ifdef HOTDOG_PROGRAM
// Yes ends the process at once, so this runs the hotdog program itself.
TEST(HomeLayer, YesEndsTheAnalyticsSessionThenTheProcessWithStatusZero) {
    engine::Vec2 yes;
    {
        GameHost host;
        ASSERT_TRUE(host.started());
        host.wait(2.1);
        host.keyBack();
        yes = GameHost::centreOf(host.find("HomeLayer/PopLayer/Sprite/Menu/MenuImage[1]"));
    }
    char tmpl[] = "/tmp/hotdog-exit-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::ofstream(dir + "/script") << "wait 2.1\nkey back\ntap " << yes.x << " " << yes.y << "\ntree\n";
    std::string command = std::string("'") + HOTDOG_PROGRAM + "' --headless --assets '" + HOTDOG_ASSET_DIR +
                          "' --data '" + dir + "/data' --pictures '" + dir + "/pictures' --script '" + dir +
                          "/script' >'" + dir + "/out' 2>'" + dir + "/err'";
    int raw = std::system(command.c_str());
    std::stringstream out;
    out << std::ifstream(dir + "/out").rdbuf();
    std::error_code removed;
    std::filesystem::remove_all(dir, removed);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_EQ(out.str(), "@host newsBlast\n@host endSession\n") << "the tree after the tap never printed";
}
#endif

}  // namespace
