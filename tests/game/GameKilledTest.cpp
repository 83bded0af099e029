// A game that dies while it saves (a flat battery): a child process plays to the dish and then
// saves in a loop (the dish captures, the sound switch, favourites, album copies), telling the
// test through a pipe what it has finished; it is killed with SIGKILL at a random moment. After
// every kill each picture in the data folder and the album decodes completely, the settings
// hold every value that was flushed, and the next start of the program reaches the home screen
// and removes no complete picture. A kill at the very moment an album copy is put in place
// leaves the album whole.
//
// HOTDOG_TEST_SEED=N replays a run; HOTDOG_KILL_ROUNDS=N sets the number of kills (the suite
// runs a few, scripts/kill-test runs 1,000).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/saved/DataManager.h"
#include "Classes/decoration/DecorateLayer.h"
#include "Classes/saved/GameSettings.h"
#include "Classes/result/ShareLayer.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"
#include "game/ProgramRun.h"
#include "game/ResultFixture.h"
#include "game/WholeGame.h"

#ifdef HOTDOG_PROGRAM

namespace {

namespace fs = std::filesystem;

unsigned seedForRun() {
    const char* given = std::getenv("HOTDOG_TEST_SEED");
    unsigned seed = given && *given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::fprintf(stderr, "random seed %u (replay with HOTDOG_TEST_SEED=%u)\n", seed, seed);
    return seed;
}

int rounds() {
    const char* given = std::getenv("HOTDOG_KILL_ROUNDS");
    return given && *given ? std::atoi(given) : 20;
}

void tell(int fd, const std::string& message) {
    std::string line = message + "\n";
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(5);
}

/// The child: boots the game on data and pictures, plays to the dish, then saves for ever: next
/// (the dish captures and the result screen), the sound switch, a favourite, an album copy, back
/// to the dish. Lines on fd: "root PATH" (its scratch folder), "ready", "toggling", "sound V"
/// (flushed), "capture N" (hotdogN.png complete on disk), "favourite K" (hotdogedK.png on disk,
/// fileNumb flushed), "album" (one more album copy complete).
[[noreturn]] void saveForever(const std::string& data, const std::string& pictures, int fd, int kind) {
    GameHost::Options options;
    options.dataDir = data;
    options.picturesDir = pictures;
    GameHost host(options);
    tell(fd, "root " + fs::path(host.shotsDir()).parent_path().string());
    DecorateLayer* dish = host.started() ? flow::openDecoration(host, kind) : nullptr;
    if (!dish || !whole::place(host, dish, 6, kind)) _exit(3);
    tell(fd, "ready");
    for (;;) {
        whole::pressNext(host, dish);
        ShareLayer* result = host.first<ShareLayer>();
        if (!result || !result->getSoundToggle() || !result->getBackButton()) _exit(4);
        tell(fd, "capture " + std::to_string(DataManager::getInstance()->getImageNum()));
        tell(fd, "toggling");
        host.tap(GameHost::centreOf(result->getSoundToggle()));
        tell(fd, std::string("sound ") + (GameSettings::isSoundOff() ? "1" : "0"));
        if (!whole::addFavourite(host, result)) _exit(5);
        tell(fd, "favourite " + std::to_string(GameSettings::getFileNumb()));
        const int albumSaved = host.countAt(std::string("@alert ") + ShareLayer::kAlbumSavedText);
        host.tap(GameHost::centreOf(result->getActionButton(ShareLayer::Save)));
        host.wait(0.6);
        if (host.countAt(std::string("@alert ") + ShareLayer::kAlbumSavedText) != albumSaved + 1) _exit(7);
        tell(fd, "album");
        host.tap(GameHost::centreOf(result->getBackButton()));
        host.wait(0.3);
        if (host.first<DecorateLayer>() != dish || host.first<ShareLayer>()) _exit(6);
    }
}

struct Told {
    std::string root;
    bool ready = false;
    bool toggling = false;  // a toggle had begun and not been reported done
    int sound = -1;         // the last flushed sound value
    std::vector<int> captures;
    std::vector<int> favourites;
    int albumCopies = 0;
};

/// What the child told: the text already read, then the rest of fd.
Told readTold(int fd, std::string all) {
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<std::size_t>(n));
    Told told;
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("root ", 0) == 0) told.root = line.substr(5);
        else if (line == "ready") told.ready = true;
        else if (line == "toggling") told.toggling = true;
        else if (line.rfind("sound ", 0) == 0) told.sound = std::stoi(line.substr(6)), told.toggling = false;
        else if (line.rfind("capture ", 0) == 0) told.captures.push_back(std::stoi(line.substr(8)));
        else if (line.rfind("favourite ", 0) == 0) told.favourites.push_back(std::stoi(line.substr(10)));
        else if (line == "album") ++told.albumCopies;
    }
    return told;
}

/// Waits for "ready" on fd (true), or for the child's end.
bool waitReady(int fd, std::string& seen) {
    char c;
    while (read(fd, &c, 1) == 1) {
        seen += c;
        if (seen.size() >= 6 && seen.compare(seen.size() - 6, 6, "ready\n") == 0) return true;
    }
    return false;
}

/// The names of the album copies in album whose every byte decodes (counted in checked); a copy
/// that is empty or does not decode is a test failure.
std::vector<std::string> wholeAlbumCopies(const std::string& album, long& checked) {
    std::vector<std::string> whole;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(album, ec)) {
        const std::string name = entry.path().filename().string();
        if (name[0] == '.') continue;  // a save's temporary file, not a copy
        ++checked;
        engine::Image image;
        EXPECT_GT(fs::file_size(entry.path(), ec), 0u) << name << " is empty";
        if (image.initWithImageFile(entry.path().string())) whole.push_back(name);
        else ADD_FAILURE() << "album copy " << name << " does not decode";
    }
    std::sort(whole.begin(), whole.end());
    return whole;
}

TEST(GameKilledWhileSaving, EveryPictureDecodesAndEveryFlushedSettingStays) {
    const unsigned seed = seedForRun();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    char tmpl[] = "/tmp/hotdog-kill-XXXXXX";
    const std::string work = mkdtemp(tmpl);
    const std::string data = work + "/data/", pictures = work + "/pictures", album = pictures + "/hot dog";
    fs::create_directories(data);

    const int total = rounds();
    long killedDuringToggle = 0, capturesTold = 0, favouritesTold = 0, albumTold = 0, filesChecked = 0;
    std::size_t copiesBefore = 0;
    int lastFavourite = 0;  // over every round: favourite numbers only grow
    for (int round = 0; round < total; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveForever(data, pictures, fds[1], round % 6);
        }
        close(fds[1]);
        std::string seen;
        const bool ready = waitReady(fds[0], seen);
        if (ready)
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 900000)(random)));
        kill(child, SIGKILL);
        int raw = 0;
        waitpid(child, &raw, 0);
        Told told = readTold(fds[0], seen);
        close(fds[0]);
        if (!told.root.empty()) fs::remove_all(told.root);
        ASSERT_TRUE(ready) << "the child never reached the dish (status " << raw << ")";
        ASSERT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL) << "the child ended by itself: " << raw;

        // Every picture left in the data folder is whole.
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0 || name[0] == '.') continue;
            engine::Image image;
            ++filesChecked;
            EXPECT_TRUE(image.initWithImageFile(entry.path().string())) << name << " does not decode";
        }
        // Every album copy is whole, and there are as many as were told saved (or one more,
        // put in place just before the kill).
        const std::vector<std::string> copies = wholeAlbumCopies(album, filesChecked);
        albumTold += told.albumCopies;
        EXPECT_GE(copies.size(), copiesBefore + told.albumCopies) << "an album copy told saved is gone";
        EXPECT_LE(copies.size(), copiesBefore + told.albumCopies + 1);
        copiesBefore = copies.size();
        // The newest capture told done is there, or its successor's result screen replaced it.
        if (!told.captures.empty()) {
            const int n = told.captures.back();
            EXPECT_TRUE(fs::exists(data + "hotdog" + std::to_string(n) + ".png") ||
                        fs::exists(data + "hotdog" + std::to_string(n + 1) + ".png"))
                << "capture " << n << " told done";
        }
        // Favourites are never deleted by the game: every one told done is there.
        for (int k : told.favourites)
            EXPECT_TRUE(fs::exists(data + "hotdoged" + std::to_string(k) + ".png")) << "favourite " << k;
        capturesTold += static_cast<long>(told.captures.size());
        favouritesTold += static_cast<long>(told.favourites.size());
        if (!told.favourites.empty()) lastFavourite = told.favourites.back();

        // The next start reaches the home screen with the flushed settings.
        program::Result next = program::run(HOTDOG_PROGRAM, HOTDOG_ASSET_DIR, data, work, "frames 2\ntree\nsettings\n");
        ASSERT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(next.count("HomeLayer "), 1) << next.out;
        if (told.sound >= 0 && !told.toggling) {
            EXPECT_EQ(next.count("sound=" + std::string(told.sound ? "true" : "false")), 1) << next.out;
        }
        if (told.toggling) ++killedDuringToggle;
        int fileNumb = 0;  // absent before the first favourite
        const std::size_t at = next.out.find("fileNumb=");
        if (at != std::string::npos) fileNumb = std::atoi(next.out.c_str() + at + 9);
        EXPECT_GE(fileNumb, lastFavourite) << "a flushed favourite number was lost";
        long afterStart = 0;
        EXPECT_EQ(wholeAlbumCopies(album, afterStart), copies) << "the start changed the album";
    }
    std::fprintf(stderr,
                 "%d kills, %ld during a sound toggle, %ld captures, %ld favourites and %ld album copies told complete, "
                 "%ld files checked\n",
                 total, killedDuringToggle, capturesTold, favouritesTold, albumTold, filesChecked);
    fs::remove_all(work);
}

// Killed at the very step that puts an album copy in place, with the complete picture written
// and synced: the album holds no empty or partial copy, and the next start leaves it so.
TEST(GameKilledWhileSaving, AtTheMomentAnAlbumCopyIsPutInPlace) {
    char tmpl[] = "/tmp/hotdog-kill-album-XXXXXX";
    const std::string work = mkdtemp(tmpl);
    const std::string data = work + "/data/", pictures = work + "/pictures", album = pictures + "/hot dog";
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        GameHost::Options options;
        options.dataDir = data;
        options.picturesDir = pictures;
        GameHost host(options);
        ShareLayer* screen = host.started() ? result::open(host) : nullptr;
        if (!screen || !screen->getActionButton(ShareLayer::Save)) _exit(3);
        engine::FileUtils::setBeforePlacingHook([album](const std::string& path) {
            if (path.rfind(album + "/", 0) == 0) raise(SIGKILL);
        });
        host.tap(GameHost::centreOf(screen->getActionButton(ShareLayer::Save)));
        host.wait(0.6);
        _exit(4);  // the copy was never put in place
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    ASSERT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL) << "status " << raw;

    auto entries = [&album] {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(album, ec)) names.push_back(entry.path().filename().string());
        return names;
    };
    EXPECT_EQ(entries(), std::vector<std::string>{}) << "the album holds a copy that was never finished";
    program::Result next = program::run(HOTDOG_PROGRAM, HOTDOG_ASSET_DIR, data, work, "frames 2\ntree\n");
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.count("HomeLayer "), 1);
    EXPECT_EQ(entries(), std::vector<std::string>{});
    fs::remove_all(work);
}

}  // namespace

#endif
