// The result screen through the real game: its layout on three screen shapes, the captures it
// reads and deletes, favourites and their numbering, the album copy, the questions of the new
// game button and the back key, and the back button.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Classes/saved/FavouriteThumbnail.h"
#include "Classes/saved/GameSettings.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/widgets/MenuImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "game/GameFlow.h"
#include "game/ResultFixture.h"

namespace fs = std::filesystem;
using engine::Vec2;

namespace {

// Each test starts a GameHost of its own, brings up the result screen through the result helpers,
// drives it with taps, the back key and waiting, and then judges by the scene, the files on disk
// and the log. These four texts are what the tests count in that log with countAt. The spacing
// belongs to the text: the album messages have two spaces after @alert, the favourite ones have
// one.
const char* const kAdded = "@alert Your hot dog has been added to your favorites.";
const char* const kNotAdded = "@alert Sorry, your hot dog could not be added to your favorites.";
const char* const kAlbumSaved = "@alert  Your hot dog image has been saved to Photo!";
const char* const kAlbumFailed = "@alert  Sorry, your hot dog image could not be saved to Photo.";

// The name is joined to dataDir() with no separator, so dataDir() has to end in one. picturesDir()
// is used the other way, with the slash written at the call.
bool hasFile(const GameHost& host, const std::string& name) { return fs::exists(host.dataDir() + name); }

// With the error_code overload a missing folder, or a plain file in its place, gives an empty list
// instead of an exception, so "no copy yet" can be asked before the folder exists. The order of a
// directory listing is unspecified, so callers assert a size of one before they use files[0].
std::vector<fs::path> albumFiles(const GameHost& host) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(host.picturesDir() + "/hot dog", ec)) files.push_back(entry.path());
    return files;
}

// Design sizes like 960 × 720.0001 make positions differ in the last bits.
void expectAt(const Vec2& actual, const Vec2& expected, const std::string& what) {
    // Both checks are EXPECT, so a wrong x does not hide a wrong y, and the label tells which node
    // was off.
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
}

// Taps favourite and answers yes.
void addFavourite(GameHost& host, ShareLayer* screen) {
    // The question must be open before its yes button can be looked up, so the two taps cannot be
    // merged or swapped. Nothing is checked here; callers count the messages, which lets the same
    // helper serve adds that are refused.
    host.tap(GameHost::centreOf(screen->getActionButton(ShareLayer::Favourite)));
    host.tap(GameHost::centreOf(result::dialogButton(host, true)));
}

// Builds the screen once per window shape, with a fresh host each time, and compares every
// position with a formula in the visible size. A fixed coordinate would hold for only one of the
// shapes.
TEST(ShareLayer, LayoutOnThreeScreenShapes) {
    // The width to height ratios are 1.775, 1.5 and about 1.33, from the widest screen to the
    // narrowest, where the row of buttons has the least room.
    for (auto [width, height] : {std::pair(1136, 640), std::pair(960, 640), std::pair(1024, 768)}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        GameHost::Options options;
        options.width = width;
        options.height = height;
        GameHost host(options);
        ASSERT_TRUE(host.started());
        result::Dish dish;
        dish.extras = true;
        dish.background = 5;
        ShareLayer* screen = result::open(host, dish);
        ASSERT_NE(screen, nullptr);
        // Positions are in design units, so they are measured against the visible size and not
        // against the window's pixels set in the options.
        const float W = host.visibleSize().width, H = host.visibleSize().height;

        engine::Node* container = screen->getChildByTag(ShareLayer::kContainerTag);
        ASSERT_EQ(container, screen->getContainer());
        EXPECT_EQ(container->getLocalZOrder(), 10);
        EXPECT_EQ(screen->getTopLayer()->getLocalZOrder(), 20);
        auto* background = host.first<engine::Sprite>(container);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getFilePath(), "decorate/background/background5.jpg");
        EXPECT_EQ(background->getLocalZOrder(), 0);
        expectAt(background->getPosition(), Vec2(W / 2, H / 2), "background");
        ScribbleTouchNode* canvas = screen->getCanvas();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->getParent(), container);
        EXPECT_EQ(canvas->getLocalZOrder(), 13);
        expectAt(canvas->getPosition(), Vec2(W / 2, H / 2), "canvas");
        EXPECT_FALSE(canvas->isEnabled());
        const auto& pieces = container->getChildren();
        // A fatal check, because pieces.back() below is undefined on an empty list. With local
        // orders 0, 13 and 15 for background, canvas and extras, the last child is the extras
        // picture, drawn over the canvas.
        ASSERT_EQ(pieces.size(), 3u);
        auto* extras = dynamic_cast<engine::Sprite*>(pieces.back());
        ASSERT_NE(extras, nullptr);
        EXPECT_EQ(extras->getLocalZOrder(), 15);
        EXPECT_EQ(extras->getFilePath(), host.dataDir() + "extras0.png");
        // Checks the lower left corner of the drawn box, so the result does not depend on the
        // sprite's anchor point.
        expectAt(extras->getWorldBoundingBox().origin, Vec2(0, 0), "extras");

        // The back button at one width in from the left, a quarter up; the actions from a
        // quarter of the width on, at 1, 4 and 7 button widths, clear of it and on the screen.
        MenuImage* back = screen->getBackButton();
        ASSERT_NE(back, nullptr);
        const engine::Rect backBox = back->getWorldBoundingBox();
        expectAt(GameHost::centreOf(back), Vec2(back->getContentSize().width, H / 4), "back");
        const ShareLayer::Action actions[] = {ShareLayer::Save, ShareLayer::Favourite, ShareLayer::NewGame};
        for (int i = 0; i < 3; ++i) {
            MenuImage* button = screen->getActionButton(actions[i]);
            ASSERT_NE(button, nullptr) << i;
            const float side = button->getContentSize().width;
            // Half a side times 2, 8 and 14 gives the 1, 4 and 7 button widths. For i = 1 it is
            // side / 2 * 8, four widths to the right of W / 4. Neighbouring centres are thus three
            // widths apart.
            expectAt(GameHost::centreOf(button), Vec2(W / 4 + side / 2 * (6 * i + 2), H / 4), std::to_string(i));
            const engine::Rect box = button->getWorldBoundingBox();
            EXPECT_FALSE(box.intersectsRect(backBox)) << i;
            EXPECT_LE(box.getMaxX(), W) << i;
        }
        EXPECT_EQ(flow::pictureOf(screen->getActionButton(ShareLayer::Save)), "UI/btn_save@2x.png");
        EXPECT_EQ(flow::pictureOf(screen->getActionButton(ShareLayer::Favourite)), "UI/btn_favorite@2x.png");
        EXPECT_EQ(flow::pictureOf(screen->getActionButton(ShareLayer::NewGame)), "UI/btn_new@2x.png");
        ASSERT_NE(screen->getSoundToggle(), nullptr);
        const float switchSide = screen->getSoundToggle()->getContentSize().height;
        // The centre of the sound switch lies one switch height below the top edge, whatever the
        // screen's shape.
        EXPECT_NEAR(GameHost::centreOf(screen->getSoundToggle()).y, H - switchSide, 0.01);
    }
}

// Shows three dishes one after another in a single host, since what is deleted depends on the
// files the earlier dishes left behind. The numbers in each Dish match the numbers in the file
// names.
TEST(ShareLayer, TheNewestCapturesStayAndThePreviousOnesGo) {
    GameHost host;
    ASSERT_TRUE(host.started());
    // First dish of a run, with extras: nothing to delete.
    result::Dish first;
    first.extras = true;
    ShareLayer* screen = result::open(host, first);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(DataManager::getInstance()->getImageNum(), 0) << "the first dish of the run is shown";
    EXPECT_TRUE(hasFile(host, "hotdog0.png"));
    EXPECT_TRUE(hasFile(host, "extras0.png"));

    // Back to the screen beneath, exactly the scene it was.
    host.tap(GameHost::centreOf(screen->getBackButton()));
    ASSERT_NE(host.scene()->getChildByTag(result::kUnderneathTag), nullptr);
    EXPECT_EQ(host.first<ShareLayer>(), nullptr);
    EXPECT_EQ(host.countAt("@audio effect Audios/next.mp3"), 1);

    // Second dish with extras: both previous captures are deleted.
    result::Dish second;
    second.imageNum = 1;
    second.extrasNum = 1;
    second.extras = true;
    // The captures of the second dish must be on disk before its screen is pushed, as the screen
    // shows them and removes those numbered one lower.
    ASSERT_TRUE(result::writeDish(host, 1));
    ASSERT_TRUE(result::writeExtras(host, 1));
    // The pointer has to be taken anew: the first screen left the scene with the back button, so
    // the old value must not be used any more.
    screen = result::pushResult(host, second);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(DataManager::getInstance()->getImageNum(), 1) << "the second dish is shown";
    EXPECT_FALSE(hasFile(host, "hotdog0.png"));
    EXPECT_FALSE(hasFile(host, "extras0.png"));
    EXPECT_TRUE(hasFile(host, "hotdog1.png"));
    EXPECT_TRUE(hasFile(host, "extras1.png"));
    // The tolerance is 0, so the centre of the screen must show exactly the dish colour.
    EXPECT_COLOR_NEAR(host.pixelAt(host.visibleSize().width / 2, host.visibleSize().height / 2), result::kDish, 0);

    // Third dish without extras: its extras number is not looked at, the last capture stays.
    host.tap(GameHost::centreOf(screen->getBackButton()));
    result::Dish third;
    third.imageNum = 2;
    // Were this number used, extras1.png, one below 2, would be deleted. It has to survive,
    // because extras stays unset for this dish and no extras2.png is written to replace it.
    third.extrasNum = 2;
    ASSERT_TRUE(result::writeDish(host, 2));
    screen = result::pushResult(host, third);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(hasFile(host, "hotdog1.png"));
    EXPECT_TRUE(hasFile(host, "extras1.png"));
    EXPECT_EQ(screen->getContainer()->getChildren().size(), 2u) << "background and canvas, no extras";
}

// Adds two favourites from one screen and bites the dish between them. This covers the numbering,
// the question being asked again each time, and whether the second capture starts from an empty
// texture.
TEST(ShareLayer, EachFavouriteIsANewNumberedFileWithItsOwnConfirmation) {
    GameHost host;
    ASSERT_TRUE(host.started());
    // The setting holds the last number handed out, so 4 makes the next favourite 5. It is stored
    // before the screen opens, and the screen already reports 5 right after opening.
    GameSettings::setFileNumb(4);  // four favourites handed out before
    result::Dish dish;
    // No background picture: the container is transparent wherever the dish is, so an earlier
    // capture left in the texture would show in a later favourite.
    dish.background = 99;
    ShareLayer* screen = result::open(host, dish);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getNextFavouriteNumber(), 5);
    const int cx = static_cast<int>(host.visibleSize().width / 2), cy = static_cast<int>(host.visibleSize().height / 2);

    host.tap(GameHost::centreOf(screen->getActionButton(ShareLayer::Favourite)));
    PopLayer* dialog = host.first<PopLayer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), screen);
    EXPECT_EQ(dialog->getLocalZOrder(), 1002);
    // The flag is still false while the question is open and true only once it has been answered
    // and closed, so the two checks around the tap belong together.
    EXPECT_FALSE(DataManager::getInstance()->getIsHadPop());
    host.tap(GameHost::centreOf(result::dialogButton(host, true)));
    EXPECT_EQ(host.first<PopLayer>(), nullptr);
    EXPECT_TRUE(DataManager::getInstance()->getIsHadPop());

    host.tap(cx - 380, cy);  // beyond the plate: the canvas turns transparent there
    addFavourite(host, screen);

    EXPECT_TRUE(hasFile(host, "hotdoged5.png"));
    EXPECT_TRUE(hasFile(host, "hotdoged6.png"));
    EXPECT_EQ(GameSettings::getFileNumb(), 6);
    EXPECT_EQ(host.countAt(kAdded), 2);
    engine::Image second;
    ASSERT_TRUE(second.initWithImageFile(host.dataDir() + "hotdoged6.png"));
    // Rows of an image count from the top, while taps count from the bottom of the screen, hence h
    // - 1 - y for the row. In a picture 640 high, y = 320 is row 319.
    const int h = second.getHeight();
    EXPECT_COLOR_NEAR(second.getPixel(cx - 380, h - 1 - cy), engine::Color4B(0, 0, 0, 0), 0)
        << "the bite, not the dish of the first favourite";
    // The second sample, on the other side of the plate and away from the bite, proves that the
    // dish was captured at all. An entirely transparent picture would pass the check before it.
    EXPECT_COLOR_NEAR(second.getPixel(cx + 300, h - 1 - cy), result::kDish, 0);
}

// A favourite comes with its thumbnail file, the favourite reduced, so that the gallery shows it
// without decoding the whole picture: the gallery's look-up reads that file and writes none.
TEST(ShareLayer, AFavouriteIsStoredWithItsThumbnail) {
    GameHost host;
    ASSERT_TRUE(host.started());
    ShareLayer* screen = result::open(host);
    ASSERT_NE(screen, nullptr);
    addFavourite(host, screen);
    // Fatal, because without a stored favourite the paths below lead to no file. In a fresh host
    // the first favourite has number 1.
    ASSERT_EQ(host.countAt(kAdded), 1);
    const std::string favourite = host.dataDir() + "hotdoged1.png";
    const std::string thumbnail = FavouriteThumbnail::filePathFor(favourite);
    ASSERT_TRUE(fs::is_regular_file(thumbnail));
    // Equal times are accepted, since the two files are written close together and a file system
    // may keep time only coarsely.
    EXPECT_GE(fs::last_write_time(thumbnail), fs::last_write_time(favourite)) << "not older than its favourite";

    engine::Image reduced, stored;
    // The expected thumbnail is made here from the stored favourite with the same reduction
    // factor, so the test needs no reference picture and follows a change of kReduction.
    ASSERT_TRUE(reduced.initWithImageFileReduced(favourite, FavouriteThumbnail::kReduction));
    ASSERT_TRUE(stored.initWithImageFile(thumbnail));
    ASSERT_EQ(stored.getWidth(), reduced.getWidth());
    ASSERT_EQ(stored.getHeight(), reduced.getHeight());
    // Copying both buffers into vectors compares the bytes themselves; comparing getData() results
    // would only compare addresses. The sizes are asserted first, as equal bytes mean the same
    // picture only with equal width and height.
    EXPECT_EQ(std::vector<uint8_t>(stored.getData(), stored.getData() + stored.getDataLen()),
              std::vector<uint8_t>(reduced.getData(), reduced.getData() + reduced.getDataLen()));

    // The time is noted before the look-up, so that a thumbnail written again by textureFor would
    // show as a changed time.
    const auto written = fs::last_write_time(thumbnail);
    engine::Texture2D* texture = FavouriteThumbnail::textureFor(favourite);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), stored.getWidth());
    EXPECT_EQ(fs::last_write_time(thumbnail), written) << "read, not made again";
}

// Whatever has a favourite's name, put there before the screen was built or after (another game
// on the folder storing its favourite), is passed over and left as it is.
TEST(ShareLayer, AnythingInAFavouritesPlaceIsPassedOverAndLeftAsItIs) {
    enum class Kind { Folder, DanglingLink, AnotherGamesFavourite };
    // Each kind gets a fresh host, so that the numbers start from 3 again and no obstacle is left
    // over from the kind before.
    for (Kind kind : {Kind::Folder, Kind::DanglingLink, Kind::AnotherGamesFavourite}) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind)));
        GameHost host;
        ASSERT_TRUE(host.started());
        GameSettings::setFileNumb(3);
        const std::string taken = host.dataDir() + "hotdoged4.png";
        if (kind == Kind::Folder) fs::create_directory(taken);
        // The target does not exist, so a test that follows the link reports the name as free
        // although it is taken. Writing through the link would create nowhere.png.
        if (kind == Kind::DanglingLink) fs::create_symlink(host.dataDir() + "nowhere.png", taken);
        ShareLayer* screen = result::open(host);
        ASSERT_NE(screen, nullptr);
        // The next number is 4 for all three kinds, even with a folder or link already under that
        // name. The obstacle is therefore passed over when a favourite is stored, not when the
        // screen opens.
        ASSERT_EQ(screen->getNextFavouriteNumber(), 4);
        // Written only after the screen is open, so a look at the folder made while building the
        // screen would miss it. The temporary stream closes at the end of the statement, which
        // puts the text on disk before the first tap.
        if (kind == Kind::AnotherGamesFavourite) std::ofstream(taken) << "another game's favourite";

        for (int i = 0; i < 2; ++i) addFavourite(host, screen);
        EXPECT_EQ(host.countAt(kAdded), 2);
        EXPECT_EQ(host.countAt(kNotAdded), 0);
        engine::Image picture;
        EXPECT_TRUE(picture.initWithImageFile(host.dataDir() + "hotdoged5.png"));
        EXPECT_TRUE(picture.initWithImageFile(host.dataDir() + "hotdoged6.png"));
        // The setting follows the number last used, not the count of favourites: two adds from 3
        // end at 6, because 4 was skipped.
        EXPECT_EQ(GameSettings::getFileNumb(), 6);
        if (kind == Kind::Folder) {
            EXPECT_TRUE(fs::is_directory(taken));
        }
        if (kind == Kind::DanglingLink) {
            // is_symlink looks at the link itself and exists follows it. Together they show that
            // the link is still there and that nothing was written to its target.
            EXPECT_TRUE(fs::is_symlink(taken) && !fs::exists(taken));
        }
        if (kind == Kind::AnotherGamesFavourite) {
            std::ifstream in(taken);
            std::string text;
            std::getline(in, text);
            EXPECT_EQ(text, "another game's favourite") << "written over";
        }
    }
}

// At the end of the numbers a favourite is refused and told so: never a wrapped or negative
// number, never a file written over, never "added" for a picture the gallery cannot show.
TEST(ShareLayer, AtTheEndOfTheNumbersAFavouriteIsRefused) {
    struct Case {
        const char* name;
        // Wider than the setting so that it can also carry kAbsent; the values that are really
        // stored fit an int, which makes the cast below lossless.
        long long fileNumb;
        // Files that exist before the screen opens.
        std::vector<std::string> onDisk;
        int added;           // of three adds
        // Only the names the three adds created, in the order in which dataFiles() lists them.
        std::vector<std::string> made;
        long long fileNumbAfter;
    };
    // Means that no fileNumb is stored at all. The damaged negative case uses -7 so that the two
    // cannot be confused.
    const long long kAbsent = -1;
    // The last usable number is 2147483646, one below the largest int. From 2147483645 the first
    // add takes it and the other two are refused. With that file on disk and no setting, the
    // setting is raised to it and all three are refused. From -7 the numbering starts at 1 and
    // ends at 3.
    const Case cases[] = {
        {"one number left", 2147483645, {}, 1, {"hotdoged2147483646.png"}, 2147483646},
        {"the last favourite on disk", kAbsent, {"hotdoged2147483646.png"}, 0, {}, 2147483646},
        {"fileNumb at the last number", 2147483646, {}, 0, {}, 2147483646},
        {"fileNumb at the largest int", 2147483647, {}, 0, {}, 2147483647},
        {"a damaged negative fileNumb", -7, {}, 3, {"hotdoged1.png", "hotdoged2.png", "hotdoged3.png"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHost host;
        ASSERT_TRUE(host.started());
        for (const std::string& name : c.onDisk)
            ASSERT_TRUE(result::writeCapture(host, name, [](int, int) { return result::kDish; }));
        if (c.fileNumb != kAbsent) GameSettings::setFileNumb(static_cast<int>(c.fileNumb));
        // Taken after the prepared files are written and before the first add, so the comparison
        // below leaves out what the test itself put there.
        const std::vector<std::string> before = host.dataFiles();
        ShareLayer* screen = result::open(host);
        ASSERT_NE(screen, nullptr);
        for (int i = 0; i < 3; ++i) addFavourite(host, screen);
        EXPECT_EQ(host.countAt(kAdded), c.added);
        // Each add must end in exactly one of the two messages, so the refusals are the rest of
        // the three.
        EXPECT_EQ(host.countAt(kNotAdded), 3 - c.added);
        std::vector<std::string> made;
        // rfind with position 0 matches only at the start of the name, so the captures named
        // hotdog0.png and the like are not counted as favourites.
        for (const std::string& name : host.dataFiles())
            if (name.rfind("hotdoged", 0) == 0 && std::find(before.begin(), before.end(), name) == before.end())
                made.push_back(name);
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(GameSettings::getFileNumb(), c.fileNumbAfter);
    }
}

// Settings that cannot be written (the database's name taken by a folder): the favourite whose
// picture is on disk is kept and told as added, the failure is logged, and the next start
// numbers on from the files.
TEST(ShareLayer, AFavouriteOnDiskIsAddedEvenWhenTheSettingsCannotBeWritten) {
    GameHost::Options options;
    // A folder of the test's own, because both runs must find the same files. The process number
    // keeps test processes running side by side apart, and clearing it first removes what an
    // earlier process may have left.
    options.dataDir = fs::temp_directory_path() / ("hotdog-unwritable-settings-" + std::to_string(::getpid()));
    fs::remove_all(options.dataDir);
    // Creates the data folder as well. With a folder in place of settings.sqlite the database file
    // cannot be opened, so no setting can be stored.
    fs::create_directories(options.dataDir + "/settings.sqlite");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        GameHost host(options);
        ASSERT_TRUE(host.started());
        ShareLayer* screen = result::open(host);
        ASSERT_NE(screen, nullptr);
        // In run 2 the expected number is 2. Since run 1 could not store its setting, that number
        // can only come from hotdoged1.png on disk.
        EXPECT_EQ(screen->getNextFavouriteNumber(), run) << "raised from the favourite on disk";
        addFavourite(host, screen);
        EXPECT_EQ(host.countAt(kAdded), 1);
        EXPECT_EQ(host.countAt(kNotAdded), 0);
        engine::Image picture;
        EXPECT_TRUE(picture.initWithImageFile(host.dataDir() + StoredPictures::favouriteName(run)));
        // Exactly one line per run: the failure must not pass silently, nor be logged more than
        // once for the one add.
        EXPECT_EQ(std::count_if(host.logLines().begin(), host.logLines().end(),
                                [](const std::string& line) { return line.find("\"fileNumb\" could not be written") != std::string::npos; }),
                  1);
    }
    fs::remove_all(options.dataDir);
}

// Brackets the delay of half a second: 0.4 seconds after the tap the folder must still be empty,
// and at 0.6 the copy must be there. The second half repeats the tap with the folder made
// impossible to create.
TEST(ShareLayer, TheAlbumCopyIsAJpegInTheHotDogFolderAndAFailureIsTold) {
    GameHost host;
    ASSERT_TRUE(host.started());
    ShareLayer* screen = result::open(host);
    ASSERT_NE(screen, nullptr);
    const Vec2 save = GameHost::centreOf(screen->getActionButton(ShareLayer::Save));

    host.tap(save);
    host.wait(0.4);
    EXPECT_TRUE(albumFiles(host).empty()) << "copied half a second after the press";
    host.wait(0.2);
    std::vector<fs::path> files = albumFiles(host);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".jpg");
    engine::Image copy;
    ASSERT_TRUE(copy.initWithImageFile(files[0].string()));
    EXPECT_EQ(copy.getWidth(), static_cast<int>(host.visibleSize().width));
    EXPECT_EQ(copy.getHeight(), static_cast<int>(host.visibleSize().height));
    // JPEG is lossy, so the colour may be off by up to 8 here, whereas the PNG favourites are
    // compared with tolerance 0.
    EXPECT_COLOR_NEAR(copy.getPixel(copy.getWidth() / 2, copy.getHeight() / 2), result::kDish, 8);
    EXPECT_EQ(host.countAt(kAlbumSaved), 1);

    // A file where the album folder should be: nothing can be written, and the child is told.
    fs::remove_all(host.picturesDir() + "/hot dog");
    std::ofstream(host.picturesDir() + "/hot dog") << "in the way";
    host.tap(save);
    host.wait(0.6);
    EXPECT_EQ(host.countAt(kAlbumFailed), 1);
    // The count covers the whole log, so the 1 is still the message of the first copy; a false
    // success would make it 2.
    EXPECT_EQ(host.countAt(kAlbumSaved), 1);
}

// The copy asked for is written even when the child goes back before it is due, and its
// message shows on the screen the child went to.
TEST(ShareLayer, AnAlbumCopyTappedJustBeforeBackIsStillWrittenAndTold) {
    GameHost host;
    ASSERT_TRUE(host.started());
    ShareLayer* screen = result::open(host);
    ASSERT_NE(screen, nullptr);
    // Counted from this tap, back follows at 0.1 seconds, the screen is checked to be gone at 0.3,
    // and the files are read at 0.7, past the half second after which the copy is due.
    host.tap(GameHost::centreOf(screen->getActionButton(ShareLayer::Save)));
    host.wait(0.1);
    host.tap(GameHost::centreOf(screen->getBackButton()));
    host.wait(0.2);
    ASSERT_EQ(host.first<ShareLayer>(), nullptr);
    ASSERT_NE(host.withTag(result::kUnderneathTag), nullptr);
    host.wait(0.4);
    std::vector<fs::path> files = albumFiles(host);
    ASSERT_EQ(files.size(), 1u);
    engine::Image copy;
    ASSERT_TRUE(copy.initWithImageFile(files[0].string()));
    // The dish colour shows that the copy holds the result screen and not the scene the child went
    // back to.
    EXPECT_COLOR_NEAR(copy.getPixel(copy.getWidth() / 2, copy.getHeight() / 2), result::kDish, 8);
    EXPECT_EQ(host.countAt(kAlbumSaved), 1);
}

// Compares the scene's tree before and after each no, which catches a leftover node or a changed
// one without naming it. The yes comes last, since it ends the result screen.
TEST(ShareLayer, TheBackKeyAsksOnceAndNoLeavesTheScreenAsItWas) {
    GameHost host;
    ASSERT_TRUE(host.started());
    ShareLayer* screen = result::open(host);
    ASSERT_NE(screen, nullptr);
    const std::string before = host.tree();

    // Pressed twice with no answer in between; the second press must not open a second question on
    // top of the first.
    host.keyBack();
    host.keyBack();
    ASSERT_EQ(host.all<PopLayer>().size(), 1u);
    PopLayer* dialog = host.first<PopLayer>();
    EXPECT_EQ(dialog->getTag(), ShareLayer::kBackKeyDialogTag);
    EXPECT_EQ(dialog->getLocalZOrder(), 1011);
    host.tap(GameHost::centreOf(result::dialogButton(host, false)));
    EXPECT_EQ(host.tree(), before);

    // While the favourite question is open the back key is not heard; answered, it is again.
    host.tap(GameHost::centreOf(screen->getActionButton(ShareLayer::Favourite)));
    host.keyBack();
    EXPECT_EQ(host.all<PopLayer>().size(), 1u);
    // The only dialog open does not carry the back key's tag, so it is still the favourite
    // question and has not been replaced.
    EXPECT_EQ(host.withTag(ShareLayer::kBackKeyDialogTag), nullptr);
    host.tap(GameHost::centreOf(result::dialogButton(host, false)));
    EXPECT_EQ(host.tree(), before);

    // Set to true first, so that the false found after going home can only come from the yes
    // answer.
    DataManager::getInstance()->setIsHadExtras(true);
    host.keyBack();
    host.tap(GameHost::centreOf(result::dialogButton(host, true)));
    // The change of scene is given two frames to take effect before home is looked for.
    host.frames(2);
    EXPECT_NE(host.first<HomeLayer>(), nullptr);
    EXPECT_FALSE(DataManager::getInstance()->getIsHadExtras());
    // The result screen was opened over another scene, so a stack of one shows that this scene is
    // gone too and cannot be returned to.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u) << "nothing left beneath home";
}

// Follows both answers of the new game question: no must leave the tree as it was, and yes must
// replace the whole scene stack with home and clear the extras flag.
TEST(ShareLayer, NewGameAsksAndYesGoesHomeAlone) {
    GameHost host;
    ASSERT_TRUE(host.started());
    ShareLayer* screen = result::open(host);
    ASSERT_NE(screen, nullptr);
    const std::string before = host.tree();
    // Worked out once for both taps, which holds because the no answer in between leaves the tree
    // unchanged.
    const Vec2 newGame = GameHost::centreOf(screen->getActionButton(ShareLayer::NewGame));

    host.tap(newGame);
    PopLayer* dialog = host.first<PopLayer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 1007);
    host.tap(GameHost::centreOf(result::dialogButton(host, false)));
    EXPECT_EQ(host.tree(), before);

    DataManager::getInstance()->setIsHadExtras(true);
    host.tap(newGame);
    host.tap(GameHost::centreOf(result::dialogButton(host, true)));
    host.wait(0.2);
    EXPECT_NE(host.first<HomeLayer>(), nullptr);
    EXPECT_EQ(host.first<ShareLayer>(), nullptr);
    EXPECT_FALSE(DataManager::getInstance()->getIsHadExtras());
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u) << "nothing left beneath home";
}

}  // namespace
