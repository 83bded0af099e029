// The game when its files fail it: pictures, sounds and fonts removed, cut short or replaced by
// random bytes (one of every asset folder, through a copy of the asset folder made of links);
// a data folder that is a file; writes that fail for want of space; a damaged settings
// database. The game keeps running as far as the files allow, says what failed in a log line
// that names the file, and loses nothing that was written before.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Classes/grill/BakeHotDog.h"
#include "Classes/decoration/DecorateLayer.h"
#include "Classes/catalogue/DecorationCatalogue.h"
#include "Classes/saved/GameSettings.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/gallery/MyFavLayer.h"
#include "Classes/result/ShareLayer.h"
#include "Classes/chooser/StartLayer.h"
#include "Classes/saved/StoredPictures.h"
#include "engine/render/Image.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "ExpectAssertions.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"
#include "game/WholeGame.h"

namespace {

namespace fs = std::filesystem;

enum class Damage { Removed, Truncated, RandomBytes };

const char* name(Damage d) {
    return d == Damage::Removed ? "removed" : d == Damage::Truncated ? "truncated" : "random";
}

/// A scratch folder removed with the object.
struct Scratch {
    Scratch() {
        char tmpl[] = "/tmp/hotdog-fault-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

std::vector<uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// damaged(bytes): the file as the damage leaves it.
std::vector<uint8_t> damaged(std::vector<uint8_t> bytes, Damage damage) {
    if (damage == Damage::Truncated) bytes.resize(bytes.size() / 2);
    if (damage == Damage::RandomBytes) {
        std::mt19937 random(static_cast<unsigned>(bytes.size()));
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    }
    return bytes;
}

/// A copy of the generated assets in dir, every file a link to the original except relative,
/// which is damaged.
void overlayAssets(const std::string& dir, const std::string& relative, Damage damage) {
    const fs::path source = HOTDOG_ASSET_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), source);
        const fs::path target = fs::path(dir) / rel;
        fs::create_directories(target.parent_path());
        if (rel.generic_string() != relative) fs::create_symlink(entry.path(), target);
        else if (damage != Damage::Removed) writeBytes(target, damaged(bytesOf(entry.path()), damage));
    }
}

/// The deepest screen a walk reached.
enum class Reached { Home, Chooser, Grill, Dish, Captured, Result, Favourite, Gallery };

/// From home: the gallery, its newest favourite opened large, then home with the back key; true
/// when every favourite had its cell, the newest opened and home came back.
bool visitGallery(GameHost& host) {
    host.frames(1);
    engine::Node* favourites = nullptr;
    for (MenuImage* item : host.all<MenuImage>(host.first<HomeLayer>()))
        if (flow::pictureOf(item) == "UI/btn_myfav@2x.png") favourites = item;
    if (!favourites) return false;
    host.tap(GameHost::centreOf(favourites));
    host.wait(0.3);
    MyFavLayer* gallery = host.first<MyFavLayer>();
    auto* grid = gallery ? dynamic_cast<KDGridView*>(host.withTag(MyFavLayer::kGridTag)) : nullptr;
    const std::size_t cells = grid ? grid->getMenu()->getChildrenCount() : 0;
    const bool listed = cells > 0 && gallery->getPaths().size() == cells;
    if (listed) {
        host.tap(GameHost::centreOf(grid->getMenu()->getChildren().at(cells - 1)));
        host.frames(2);
    }
    const bool opened = host.withTag(MyFavLayer::kLargeViewTag) != nullptr;
    host.keyBack();
    host.wait(0.2);
    return listed && opened && host.first<HomeLayer>();
}

/// Plays as far as the screens let a child: start, kind 0, next, the fork held in the flames,
/// next, one item of every category, next, a bite and a favourite on the result screen, then
/// new game to a fresh home screen (from a dish that stays: back to the campfire, the back key
/// and yes), then the gallery with the favourite opened large, and home again with the back key.
/// Every step is skipped when what it needs is missing.
Reached walkAsFarAsPossible(GameHost& host, bool& startedOver) {
    startedOver = false;
    host.wait(2.1);
    engine::Node* start = nullptr;
    for (MenuImage* item : host.all<MenuImage>(host.first<HomeLayer>()))
        if (flow::pictureOf(item) == "UI/btn_start@2x.png") start = item;
    if (!start) return Reached::Home;
    host.tap(GameHost::centreOf(start));
    host.wait(0.3);
    if (!host.first<StartLayer>()) return Reached::Home;
    if (MenuImage* kind = flow::choiceButton(host, 0)) host.tap(GameHost::centreOf(kind));
    MenuImage* next = host.first<StartLayer>()->getNextButton();
    if (!next) return Reached::Chooser;
    host.tap(GameHost::centreOf(next));
    host.wait(0.2);
    BakeHotDog* grill = host.first<BakeHotDog>();
    if (!grill) return Reached::Chooser;
    if (grill->getForkSprite() && grill->getFireSprite()) {
        flow::Hand hand(host, grill);
        hand.grab();
        hand.hotdogTo(hand.inFire());
        host.wait(flow::kCookedSeconds);
        hand.release();
    }
    if (!grill->getNextItem()) return Reached::Grill;
    host.tap(GameHost::centreOf(grill->getNextItem()));
    host.wait(0.3);
    DecorateLayer* dish = host.first<DecorateLayer>();
    if (!dish) return Reached::Grill;
    for (int c = 1; c <= DecorationCatalogue::kCategories; ++c)
        if (whole::categoryButton(dish, c)) whole::place(host, dish, c, 0);
    whole::pressNext(host, dish);
    const bool captured = fs::exists(host.dataDir() + "hotdog0.png");
    if (ShareLayer* result = host.first<ShareLayer>()) {
        host.tap(host.visibleSize().width / 2, host.visibleSize().height / 2);
        const bool favourite = whole::addFavourite(host, result);
        startedOver = whole::newGameFromResult(host, result);
        if (!favourite) return Reached::Result;
        return startedOver && visitGallery(host) ? Reached::Gallery : Reached::Favourite;
    }
    if (host.first<DecorateLayer>() == dish) startedOver = whole::startOverFromDish(host, dish);
    return captured ? Reached::Captured : Reached::Dish;
}

int linesNaming(const GameHost& host, const std::string& text) {
    int n = 0;
    for (const std::string& line : host.logLines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// ---- Damaged assets --------------------------------------------------------------------------

struct AssetCase {
    const char* path;
    Damage damage;
    /// How far a child still gets.
    Reached reach;
    /// Part of the engine assertion the damage provokes, or null.
    const char* assertion = nullptr;
};

std::ostream& operator<<(std::ostream& os, const AssetCase& c) { return os << c.path << " " << name(c.damage); }

class DamagedAsset : public ::testing::TestWithParam<AssetCase> {};

// Without the file the game reads, the walk still gets to a stored favourite and sees it in the
// gallery, except where the file is the only way on (the start, next and favourite buttons, the
// fork, the flames): there the screen stays, running and answering the back key. An unexpected
// engine assertion fails the test (the suite's main watches for them).
TEST_P(DamagedAsset, IsLoggedByNameAndTheGameGoesOnAsFarAsItCan) {
    const AssetCase& c = GetParam();
    Scratch assets;
    overlayAssets(assets.path, c.path, c.damage);
    GameHost::Options options;
    options.assetsDir = assets.path;
    GameHost host(options);
    ASSERT_TRUE(host.started());
    bool startedOver = false;
    Reached reached;
    if (c.assertion) {
        // The brush package reports an unloadable brush through the assertion facility.
        ExpectAssertions expect(c.assertion);
        reached = walkAsFarAsPossible(host, startedOver);
    } else {
        reached = walkAsFarAsPossible(host, startedOver);
    }

    EXPECT_EQ(static_cast<int>(reached), static_cast<int>(c.reach));
    EXPECT_GE(linesNaming(host, c.path), 1) << "no log line names " << c.path;
    ASSERT_NE(host.scene(), nullptr);
    if (reached >= Reached::Result) {
        EXPECT_TRUE(startedOver) << "new game did not lead home";
    } else if (reached >= Reached::Dish) {
        EXPECT_TRUE(startedOver) << "the start-over question did not lead home";
    } else {
        // Stuck before the dish, the screen still answers: its back key opens a question.
        host.keyBack();
        EXPECT_NE(host.first<PopLayer>(), nullptr);
    }
}

std::string caseName(const ::testing::TestParamInfo<AssetCase>& info) {
    std::string s = std::string(info.param.path) + "_" + name(info.param.damage);
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
}

// One file of every folder of the asset list, each damage in turn.
INSTANTIATE_TEST_SUITE_P(
    OneOfEveryFolder, DamagedAsset,
    ::testing::Values(
        AssetCase{"Audios/add.mp3", Damage::RandomBytes, Reached::Gallery},
        AssetCase{"Audios/cook.m4a", Damage::Truncated, Reached::Gallery},
        AssetCase{"Pop_up/popup.png", Damage::Removed, Reached::Gallery},
        AssetCase{"Pop_up/ui02_btn_yes.png", Damage::Truncated, Reached::Gallery},
        AssetCase{"UI/default_background@2x.jpg", Damage::Truncated, Reached::Gallery},
        AssetCase{"UI/btn_plates@2x.png", Damage::RandomBytes, Reached::Gallery},
        AssetCase{"UI/unit_bg@2x.png", Damage::Removed, Reached::Gallery},
        AssetCase{"UI/btn_favorite@2x.png", Damage::Removed, Reached::Result},
        AssetCase{"UI/solid_brush.png", Damage::RandomBytes, Reached::Gallery, "brush is null"},
        AssetCase{"fonts/arial.ttf", Damage::Truncated, Reached::Gallery},
        AssetCase{"UI/btn_start@2x.png", Damage::Removed, Reached::Home},
        AssetCase{"UI/btn_next@2x.png", Damage::RandomBytes, Reached::Chooser},
        AssetCase{"decorate/plates/plate0.png", Damage::Truncated, Reached::Gallery},
        AssetCase{"decorate/buns/buns0.png", Damage::RandomBytes, Reached::Gallery},
        AssetCase{"decorate/meat/meat0.png", Damage::Removed, Reached::Gallery},
        AssetCase{"decorate/sauce/sauce0.png", Damage::Truncated, Reached::Gallery},
        AssetCase{"decorate/veggies/veggies0.png", Damage::RandomBytes, Reached::Gallery},
        AssetCase{"decorate/extras/extras0.png", Damage::Removed, Reached::Gallery},
        AssetCase{"decorate/sides/sides0.png", Damage::Truncated, Reached::Gallery},
        AssetCase{"decorate/background/background0.jpg", Damage::RandomBytes, Reached::Gallery},
        AssetCase{"fonts/Helvetica_Rounded_LT_Black.ttf", Damage::RandomBytes, Reached::Gallery},
        AssetCase{"icons/icon_plates/icon_plate0.png", Damage::Removed, Reached::Gallery},
        AssetCase{"icons/icon_sauce/icon_sauce0.png", Damage::RandomBytes, Reached::Gallery},
        AssetCase{"icons/icon_background/icon_background0.png", Damage::Truncated, Reached::Gallery},
        AssetCase{"loading/loading_1136x768.jpg", Damage::Truncated, Reached::Gallery},
        AssetCase{"other/campfire.png", Damage::RandomBytes, Reached::Gallery},
        AssetCase{"other/fire/fire_0.png", Damage::Removed, Reached::Grill},
        AssetCase{"other/fork.png", Damage::Truncated, Reached::Grill},
        AssetCase{"other/hotdog/hotdog0/hotdog0_0.png", Damage::RandomBytes, Reached::Gallery},
        AssetCase{"other/hotdog/hotdog0_.png", Damage::Removed, Reached::Gallery},
        AssetCase{"other/icon_hotdog/hotdog0.png", Damage::Truncated, Reached::Gallery}),
    caseName);

// ---- The data folder ---------------------------------------------------------------------------

// A file where the data folder should be: the game says so, plays on with the settings in
// memory, and the dish that cannot be captured keeps the child on the dish.
TEST(DataFolderFault, AFileInPlaceOfTheFolderIsLoggedAndTheGamePlaysOn) {
    Scratch scratch;
    const std::string file = scratch.path + "/data";
    writeBytes(file, {'x'});
    GameHost::Options options;
    options.dataDir = file;
    GameHost host(options);
    ASSERT_TRUE(host.started());
    bool startedOver = false;
    EXPECT_EQ(static_cast<int>(walkAsFarAsPossible(host, startedOver)), static_cast<int>(Reached::Dish));
    EXPECT_TRUE(startedOver);
    EXPECT_GE(linesNaming(host, "cannot create the writable folder " + file), 1);
    EXPECT_EQ(bytesOf(file), std::vector<uint8_t>{'x'}) << "the file in the way was changed";
}

// Writes fail for want of space in the middle of a game (a file-size limit stands for the full
// disk): the dish cannot be captured and stays, a favourite is told as failed, and the settings
// written before stay; with space again both work.
TEST(DataFolderFault, WritesFailingForSpaceKeepWhatWasWrittenBefore) {
    GameHost host;
    ASSERT_TRUE(host.started());
    DecorateLayer* dish = flow::openDecoration(host, 2);
    ASSERT_NE(dish, nullptr);
    host.tap(GameHost::centreOf(dish->getSoundToggle()));
    ASSERT_TRUE(GameSettings::isSoundOff());
    ASSERT_TRUE(whole::place(host, dish, 4, 1));

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Past the limit a write fails with EFBIG; the signal it raises would end any process.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit tight{4096, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    whole::pressNext(host, dish);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(fs::exists(host.dataDir() + "hotdog0.png")) << "a capture cut short is on disk";
    EXPECT_EQ(host.first<DecorateLayer>(), dish) << "the result screen opened without its capture";
    EXPECT_GE(linesNaming(host, "hotdog0.png"), 1) << "the failed capture is not logged";
    EXPECT_EQ(host.countAt(std::string("@alert ") + DecorateLayer::kDishFailedText), 1) << "the child was not told";
    // With space again the same next captures and the result screen opens.
    host.wait(0.3);
    host.tap(GameHost::centreOf(dish->getNextButton()));
    host.wait(0.3);
    engine::Image picture;
    EXPECT_TRUE(picture.initWithImageFile(host.dataDir() + "hotdog1.png"));
    ShareLayer* result = host.first<ShareLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(host.countAt(std::string("@alert ") + DecorateLayer::kDishFailedText), 1);

    // A favourite that finds the disk full is told as failed and hands out no number.
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool added = whole::addFavourite(host, result);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(added);
    EXPECT_EQ(host.countAt(std::string("@alert ") + ShareLayer::kFavouriteFailedText), 1);
    EXPECT_FALSE(fs::exists(host.dataDir() + "hotdoged1.png"));
    EXPECT_TRUE(GameSettings::isSoundOff()) << "a setting flushed before the full disk was lost";
    // With space again it works and takes number 1.
    EXPECT_TRUE(whole::addFavourite(host, result));
    EXPECT_TRUE(picture.initWithImageFile(host.dataDir() + "hotdoged1.png"));
}

// What a child process reports when it died instead of ending with its letters.
const char* const kChildDied = "the child died";

// Runs play in a forked child (for what the test's own process must not do: mount a file
// system, drop its user) and returns the letters it reports through a pipe.
std::string inChild(const std::function<std::string()>& play) {
    int fds[2];
    if (pipe(fds) != 0) return kChildDied;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return kChildDied;
    if (child == 0) {
        close(fds[0]);
        const std::string failed = play();
        if (write(fds[1], failed.data(), failed.size()) < 0) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    std::string failed;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) failed.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int raw = 0;
    waitpid(child, &raw, 0);
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) {
        ADD_FAILURE() << "the child died: " << raw;
        return kChildDied;
    }
    return failed;
}

// A data folder on a file system of its own (a mount namespace of a child process, so nothing
// outside the test sees it) that is read-only, or full to the last byte, after a first run left
// settings and two favourites there: the game starts with those settings, plays on to the dish
// (whose capture cannot be written, so the child stays on it), starts over, and leaves every
// file as it was. Skipped where the test may not mount (no CAP_SYS_ADMIN).
enum class Mount { ReadOnly, Full };

void PrintTo(Mount m, std::ostream* os) { *os << (m == Mount::ReadOnly ? "read-only" : "full"); }

/// In the child: what failed, one letter each ("" when all held).
std::string playOnMountedData(const std::string& data, Mount kind) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", data.c_str(), "tmpfs", 0, "size=4m") != 0)
        return "skip";
    std::vector<uint8_t> favourite;
    {
        GameHost::Options options;
        options.dataDir = data;
        GameHost first(options);
        if (!first.started()) return "s";
        GameSettings::setSoundOff(true);
        engine::Image image;
        std::vector<uint8_t> rgba(64 * 64 * 4, 90);
        if (!image.initWithRawData(rgba.data(), 64, 64)) return "i";
        for (int k = 1; k <= 2; ++k)
            if (!image.saveToFile(data + "hotdoged" + std::to_string(k) + ".png", engine::Image::Format::PNG)) return "w";
        GameSettings::setFileNumb(2);
    }
    favourite = bytesOf(data + "hotdoged2.png");
    if (kind == Mount::ReadOnly) {
        if (mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return "skip";
    } else {
        std::ofstream fill(data + "filler", std::ios::binary);
        std::vector<char> block(1 << 16, 'f');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    std::string failed;
    GameHost::Options options;
    options.dataDir = data;
    GameHost host(options);
    if (!host.started()) return "S";
    if (!GameSettings::isSoundOff()) failed += "o";  // the sound setting of the first run
    if (GameSettings::getFileNumb() < 2) failed += "n";
    bool startedOver = false;
    const Reached reached = walkAsFarAsPossible(host, startedOver);
    if (reached != Reached::Dish) failed += "r" + std::to_string(static_cast<int>(reached));
    if (!startedOver) failed += "h";
    if (bytesOf(data + "hotdoged2.png") != favourite) failed += "f";
    if (fs::exists(data + "hotdog0.png")) failed += "c";
    if (linesNaming(host, "hotdog0.png") < 1) failed += "l";
    return failed;
}

class MountedData : public ::testing::TestWithParam<Mount> {};

TEST_P(MountedData, StartsWithWhatWasSavedPlaysOnAndChangesNothing) {
    Scratch scratch;
    const std::string data = scratch.path + "/data/";
    fs::create_directories(data);
    const std::string failed = inChild([&] { return playOnMountedData(data, GetParam()); });
    ASSERT_NE(failed, kChildDied);
    if (failed == "skip") GTEST_SKIP() << "no permission to mount a file system here";
    // o: sound setting lost, n: favourite number lost, r: reached another screen, h: no start
    // over, f: a favourite changed, c: a capture on a file system that takes none, l: no log line.
    EXPECT_EQ(failed, "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, MountedData, ::testing::Values(Mount::ReadOnly, Mount::Full),
                         [](const ::testing::TestParamInfo<Mount>& info) {
                             return std::string(info.param == Mount::ReadOnly ? "ReadOnly" : "Full");
                         });

// A data folder that can be written but not listed (mode 0333): the start says so, the lock
// says it cannot guard the folder, and a favourite is refused (told failed) rather than written
// where the gallery can never show it. Run as an ordinary user (root reads any folder).
std::string playOnUnlistableData(const std::string& data) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return "skip";
    if (!fs::create_directories(data) || ::chmod(data.c_str(), 0333) != 0) return "m";
    std::error_code ec;
    fs::directory_iterator probe(data, ec);
    if (!ec) return "skip";  // still listable: privileges were not dropped
    std::string failed;
    GameHost::Options options;
    options.dataDir = data;
    GameHost host(options);
    if (!host.started()) return "S";
    if (linesNaming(host, "cannot list the favourites in " + data) < 1) failed += "t";
    if (linesNaming(host, "a second game started on it is not stopped") < 1) failed += "g";
    engine::Image image;
    std::vector<uint8_t> rgba(64 * 64 * 4, 90);
    if (!image.initWithRawData(rgba.data(), 64, 64)) return "i";
    if (StoredPictures::saveNewFavourite(&image, 1) != 0) failed += "s";
    if (::access((data + StoredPictures::favouriteName(1)).c_str(), F_OK) == 0) failed += "w";
    ::chmod(data.c_str(), 0755);
    return failed;
}

TEST(DataFolderFault, AFolderThatCannotBeListedIsToldAndTakesNoFavourite) {
    Scratch scratch;
    ::chmod(scratch.path.c_str(), 0777);  // the dropped user makes its folder inside
    const std::string data = scratch.path + "/data/";
    const std::string failed = inChild([&] { return playOnUnlistableData(data); });
    ASSERT_NE(failed, kChildDied);
    if (failed == "skip") GTEST_SKIP() << "cannot take the folder's read permission away here";
    // t: not told at start, g: the lock's failure not told, s: a favourite saved, w: its file written.
    EXPECT_EQ(failed, "");
    ::chmod(data.c_str(), 0755);
}

// ---- The settings database ---------------------------------------------------------------------

enum class Broken { RandomBytes, ZeroBytes, Folder };

void PrintTo(Broken b, std::ostream* os) {
    *os << (b == Broken::RandomBytes ? "random bytes" : b == Broken::ZeroBytes ? "zero bytes" : "a folder");
}

class DamagedSettings : public ::testing::TestWithParam<Broken> {};

// A damaged settings database is set aside (never deleted) and the game starts from the
// defaults; a folder in its place is left alone and the settings live in memory. Either way the
// favourites already on disk are neither lost nor numbered again.
TEST_P(DamagedSettings, IsSetAsideAndTheFavouritesKeepTheirNumbers) {
    Scratch scratch;
    const std::string data = scratch.path + "/data/";
    fs::create_directories(data);
    std::vector<uint8_t> favourite;
    {
        GameHost::Options options;
        options.dataDir = data;
        GameHost first(options);
        ASSERT_TRUE(first.started());
        // Three favourites and the number handed out last, as a result screen leaves them.
        engine::Image image;
        std::vector<uint8_t> rgba(16 * 16 * 4, 200);
        ASSERT_TRUE(image.initWithRawData(rgba.data(), 16, 16));
        for (int k = 1; k <= 3; ++k)
            ASSERT_TRUE(image.saveToFile(data + "hotdoged" + std::to_string(k) + ".png", engine::Image::Format::PNG));
        GameSettings::setFileNumb(3);
    }
    favourite = bytesOf(data + "hotdoged2.png");
    const std::string db = data + "settings.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db + suffix);
    switch (GetParam()) {
    case Broken::RandomBytes: writeBytes(db, damaged(std::vector<uint8_t>(8192, 0), Damage::RandomBytes)); break;
    case Broken::ZeroBytes: writeBytes(db, {}); break;
    case Broken::Folder: fs::create_directories(db + "/inside"); break;
    }

    GameHost::Options options;
    options.dataDir = data;
    GameHost host(options);
    ASSERT_TRUE(host.started());
    bool startedOver = false;
    EXPECT_EQ(static_cast<int>(walkAsFarAsPossible(host, startedOver)), static_cast<int>(Reached::Gallery));
    // The favourite of this game came after the three on disk, which are unchanged.
    EXPECT_EQ(bytesOf(data + "hotdoged2.png"), favourite);
    EXPECT_TRUE(fs::exists(data + "hotdoged4.png"));
    EXPECT_GE(GameSettings::getFileNumb(), 4);
    // A zero-byte file is an empty database to SQLite: nothing to report.
    if (GetParam() == Broken::ZeroBytes) return;
    EXPECT_GE(linesNaming(host, "settings.sqlite"), 1) << "the damaged settings are not logged";
    if (GetParam() == Broken::Folder) {
        // Someone else's folder is left alone; the settings live in memory for the run.
        EXPECT_TRUE(fs::exists(db + "/inside"));
        return;
    }
    // What was damaged is kept beside, for a person to look at.
    int setAside = 0;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().rfind("settings.sqlite.", 0) == 0) ++setAside;
    EXPECT_GE(setAside, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSettings,
                         ::testing::Values(Broken::RandomBytes, Broken::ZeroBytes, Broken::Folder),
                         [](const ::testing::TestParamInfo<Broken>& info) {
                             return std::string(info.param == Broken::RandomBytes ? "RandomBytes"
                                                : info.param == Broken::ZeroBytes ? "ZeroBytes"
                                                                                  : "Folder");
                         });

}  // namespace
