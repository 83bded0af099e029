// The pictures the game stores: captures written whole or not at all, favourite numbering with
// "fileNumb", the gallery's listing with its gaps, and what survives a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "Classes/saved/GameSettings.h"
#include "Classes/saved/StoredPictures.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "game/GameHost.h"

namespace fs = std::filesystem;

namespace {

// A capture of the visible size with one opaque picture in its lower-left part.
engine::RenderTexture* captureOfAButton(GameHost& host) {
    engine::Size visible = host.visibleSize();
    auto* texture = engine::RenderTexture::create(static_cast<int>(visible.width), static_cast<int>(visible.height));
    engine::Sprite* button = engine::Sprite::create("UI/btn_next@2x.png");
    button->setAnchorPoint(engine::Vec2(0, 0));
    button->setPosition(10, 10);
    texture->beginWithClear(0, 0, 0, 0);
    texture->drawNode(button);
    texture->end();
    return texture;
}

// The files of the data folder besides the settings database.
std::vector<std::string> picturesIn(const GameHost& host) {
    std::vector<std::string> out;
    for (const std::string& name : host.dataFiles())
        if (name.rfind("settings.sqlite", 0) != 0) out.push_back(name);
    return out;
}

std::vector<std::string> names(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const std::string& p : paths) out.push_back(fs::path(p).filename().string());
    return out;
}

TEST(StoredPictures, NamesAndPathsFollowTheWritableFolder) {
    GameHost host;
    ASSERT_TRUE(host.started());
    EXPECT_EQ(StoredPictures::dishName(0), "hotdog0.png");
    EXPECT_EQ(StoredPictures::extrasName(12), "extras12.png");
    EXPECT_EQ(StoredPictures::favouriteName(3), "hotdoged3.png");
    EXPECT_EQ(StoredPictures::fullPath("hotdog0.png"), host.dataDir() + "hotdog0.png");
}

TEST(StoredPictures, ACaptureIsACompleteTransparentPngOfTheVisibleSize) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.frames(1);
    ASSERT_TRUE(StoredPictures::saveCapture(captureOfAButton(host), StoredPictures::dishName(0)));
    // On disk when the call returns, and nothing else left beside it (no temporary file).
    EXPECT_EQ(picturesIn(host), (std::vector<std::string>{"hotdog0.png"}));
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(host.dataDir() + "hotdog0.png"));
    EXPECT_EQ(image.getWidth(), 1136);
    EXPECT_EQ(image.getHeight(), 640);
    auto alphaAt = [&image](int x, int yFromBottom) {
        return image.getData()[((image.getHeight() - 1 - yFromBottom) * image.getWidth() + x) * 4 + 3];
    };
    EXPECT_EQ(alphaAt(600, 400), 0) << "transparent where nothing was drawn";
    EXPECT_EQ(alphaAt(60, 60), 255) << "opaque on the picture";
}

TEST(StoredPictures, AFailedSaveReportsFailureAndLeavesNoPartialFile) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.frames(1);
    // A folder in the way of the name makes the final rename fail.
    fs::create_directory(host.dataDir() + "hotdog5.png");
    EXPECT_FALSE(StoredPictures::saveCapture(captureOfAButton(host), StoredPictures::dishName(5)));
    EXPECT_TRUE(picturesIn(host).empty());
    EXPECT_FALSE(StoredPictures::saveCapture(nullptr, StoredPictures::dishName(6)));
}

TEST(StoredPictures, FavouritesAreNumberedFromFileNumbAndDeletedOnesLeaveGaps) {
    GameHost::Options options;
    options.dataDir = fs::temp_directory_path() / ("hotdog-favourites-" + std::to_string(::getpid()));
    fs::remove_all(options.dataDir);
    {
        GameHost host(options);
        ASSERT_TRUE(host.started());
        host.frames(1);
        EXPECT_TRUE(StoredPictures::favouritePaths().empty()) << "no fileNumb: no favourites";
        EXPECT_EQ(StoredPictures::nextFavouriteNumber(), 1);
        // Three adds of the same dish, the way the result screen stores them.
        for (int i = 0; i < 3; ++i) {
            int number = StoredPictures::nextFavouriteNumber();
            StoredPictures::recordFavouriteNumber(number);
            ASSERT_TRUE(StoredPictures::saveCapture(captureOfAButton(host), StoredPictures::favouriteName(number)));
        }
        EXPECT_EQ(names(StoredPictures::favouritePaths()),
                  (std::vector<std::string>{"hotdoged1.png", "hotdoged2.png", "hotdoged3.png"}));
        StoredPictures::deleteFavourite(StoredPictures::fullPath("hotdoged2.png"));
        EXPECT_EQ(names(StoredPictures::favouritePaths()), (std::vector<std::string>{"hotdoged1.png", "hotdoged3.png"}));
        EXPECT_EQ(StoredPictures::nextFavouriteNumber(), 4) << "a deleted number is never handed out again";
        StoredPictures::deleteFavourite(StoredPictures::fullPath("hotdoged2.png"));  // gone already: ignored
        StoredPictures::deleteFavourite(StoredPictures::fullPath("hotdoged3.png"));
        EXPECT_EQ(StoredPictures::nextFavouriteNumber(), 4) << "fileNumb is never lowered to what is on disk";
        ASSERT_TRUE(StoredPictures::saveCapture(captureOfAButton(host), StoredPictures::favouriteName(3)));
    }
    {
        GameHost host(options);  // the next run
        ASSERT_TRUE(host.started());
        EXPECT_EQ(names(StoredPictures::favouritePaths()), (std::vector<std::string>{"hotdoged1.png", "hotdoged3.png"}));
        EXPECT_EQ(StoredPictures::nextFavouriteNumber(), 4);
    }
    fs::remove_all(options.dataDir);
}

TEST(StoredPictures, ListingKeepsExactlyTheNamesTheNumberingMakesAndIgnoresAHugeFileNumb) {
    GameHost host;
    ASSERT_TRUE(host.started());
    const std::string dir = host.dataDir();
    for (const char* name : {"hotdoged1.png", "hotdoged20.png", "hotdoged2147483646.png",
                             // none of these is a name the numbering makes
                             "hotdoged0.png", "hotdoged07.png", "hotdoged-3.png", "hotdoged+4.png", "hotdoged.png",
                             "hotdoged12.png.tmp", ".hotdoged5.png.tmp1234", "hotdoged99999999999.png",
                             "hotdoged8.PNG", "Hotdoged9.png", "hotdog10.png",
                             // the last int: no number could follow it
                             "hotdoged2147483647.png"})
        std::ofstream(dir + name) << "x";
    fs::create_directory(dir + "hotdoged6.png");  // a folder is no favourite

    // A damaged "fileNumb" at the largest int: one pass over the folder, not two billion tests.
    StoredPictures::recordFavouriteNumber(2147483647);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(names(StoredPictures::favouritePaths()),
              (std::vector<std::string>{"hotdoged1.png", "hotdoged20.png", "hotdoged2147483646.png"}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    // A "fileNumb" below a favourite on disk hides none: it is raised to the highest one.
    for (int damaged : {19, -5}) {
        StoredPictures::recordFavouriteNumber(damaged);
        EXPECT_EQ(names(StoredPictures::favouritePaths()),
                  (std::vector<std::string>{"hotdoged1.png", "hotdoged20.png", "hotdoged2147483646.png"}));
        EXPECT_EQ(GameSettings::getFileNumb(), 2147483646);
    }
}

// The settings file was damaged and set aside, so "fileNumb" reads 0, while the favourites are
// still on disk: the gallery must still list them and the next favourite must not overwrite one.
TEST(StoredPictures, ALostFileNumbIsRaisedToTheFavouritesOnDisk) {
    GameHost::Options options;
    options.dataDir = fs::temp_directory_path() / ("hotdog-lost-numb-" + std::to_string(::getpid()));
    fs::remove_all(options.dataDir);
    fs::create_directories(options.dataDir);
    auto put = [&](const std::string& name) { std::ofstream(options.dataDir + "/" + name) << "picture"; };
    for (const char* name : {"hotdoged1.png", "hotdoged2.png", "hotdoged5.png", "hotdog0.png",
                             // not names the game writes: never counted
                             "hotdoged07.png", "hotdoged9.png.bak", "hotdoged-8.png", "hotdoged99999999999.png"})
        put(name);
    fs::create_directory(options.dataDir + "/hotdoged40.png");  // a folder, not a picture
    {
        std::mt19937 random(3);
        std::ofstream noise(options.dataDir + "/settings.sqlite", std::ios::binary);
        for (int i = 0; i < 8192; ++i) noise.put(static_cast<char>(random()));
    }
    {
        GameHost host(options);
        ASSERT_TRUE(host.started());
        auto logged = [&](const std::string& part) {
            for (const std::string& line : host.logLines())
                if (line.find(part) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(logged("corrupt")) << "the damaged settings file was not set aside";
        EXPECT_TRUE(logged("raised it to 5"));
        EXPECT_EQ(GameSettings::getFileNumb(), 5) << "raised at launch, before any screen reads it";
        EXPECT_EQ(names(StoredPictures::favouritePaths()),
                  (std::vector<std::string>{"hotdoged1.png", "hotdoged2.png", "hotdoged5.png"}));
        EXPECT_EQ(StoredPictures::nextFavouriteNumber(), 6);
    }
    {
        GameHost host(options);
        ASSERT_TRUE(host.started());
        EXPECT_EQ(GameSettings::getFileNumb(), 5) << "the raised number was saved";
    }
    fs::remove_all(options.dataDir);
}

}  // namespace
