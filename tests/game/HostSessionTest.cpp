// The desktop host shared by the program and the tests: where its folders are, what its
// shutdown ends, and that drawing on demand shows what the program draws every frame.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "HostFolders.h"
#include "UserDirs.h"
#include "HostSession.h"
#include "LogFile.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Director.h"
#include "game/GameHost.h"
#include "game/ProgramRun.h"
#include "Classes/module/StandaloneHost.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable (null: unsets it) for the life of the object.
class ScopedEnv {
public:
    // The old value is copied before the variable is changed, because the pointer getenv returns
    // may no longer be valid after setenv or unsetenv.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    // A variable that was unset before is unset again, not left as an empty string.
    ~ScopedEnv() {
        if (_old) ::setenv(_name, _old->c_str(), 1);
        else ::unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* _name;
    // No value means the variable did not exist, which is different from existing with an empty
    // value.
    std::optional<std::string> _old;
};

struct FolderCase {
    const char* name;
    const char* xdgData;      // null: unset; a leading '/' is the temporary folder
    const char* xdgPictures;  // likewise
    const char* xdgCache;     // likewise
    const char* userDirs;     // null: no ~/.config/user-dirs.dirs; else its text
    const char* dataOption;   // empty: not given
    const char* picturesOption;
    const char* data;      // expected, relative to the temporary folder
    const char* pictures;  // likewise
    const char* cache;     // likewise
    const char* xdgState;  // like xdgData
    const char* state;     // expected, like data
};

// GoogleTest finds this by its name and argument type; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class HostFoldersTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(HostFoldersTest, OptionsThenTheDesktopsOwnFoldersThenHome) {
    const FolderCase& c = GetParam();
    const fs::path tmp = fs::temp_directory_path() / ("hotdog-folders-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    auto underTmp = [&](const char* v) -> std::optional<std::string> {
        if (!v) return std::nullopt;
        return v[0] == '/' ? (tmp.string() + v) : std::string(v);
    };
    auto given = [&](const char* v) { return *v ? tmp.string() + "/" + v : std::string(); };
    if (c.userDirs) {
        fs::create_directories(tmp / "home/.config");
        std::ofstream(tmp / "home/.config/user-dirs.dirs") << c.userDirs;
    }
    ScopedEnv home("HOME", tmp.string() + "/home");
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv xdgData("XDG_DATA_HOME", underTmp(c.xdgData));
    ScopedEnv xdgPictures("XDG_PICTURES_DIR", underTmp(c.xdgPictures));
    ScopedEnv xdgCache("XDG_CACHE_HOME", underTmp(c.xdgCache));
    ScopedEnv xdgState("XDG_STATE_HOME", underTmp(c.xdgState));
    hotdog::HostFolders folders = hotdog::HostFolders::find(given(c.dataOption), given(c.picturesOption));
    EXPECT_EQ(folders.data, tmp.string() + "/" + c.data);
    EXPECT_EQ(folders.pictures, tmp.string() + "/" + c.pictures);
    EXPECT_EQ(folders.cache, tmp.string() + "/" + c.cache);
    EXPECT_EQ(folders.state, tmp.string() + "/" + c.state);
    fs::remove_all(tmp);
}

// What xdg-user-dirs writes, a German desktop's pictures folder in it.
constexpr const char* kUserDirs =
    "# This file is written by xdg-user-dirs-update\n"
    "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
    "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";

INSTANTIATE_TEST_SUITE_P(
    Sources, HostFoldersTest,
    ::testing::Values(
        FolderCase{"Home", nullptr, nullptr, nullptr, nullptr, "", "", "home/.local/share/hotdog/", "home/Pictures",
                   "home/.cache/hotdog/", nullptr, "home/.local/state/hotdog/"},
        FolderCase{"Xdg", "/xdg-data", "/xdg-pictures", "/xdg-cache", nullptr, "", "", "xdg-data/hotdog/",
                   "xdg-pictures", "xdg-cache/hotdog/", "/xdg-state", "xdg-state/hotdog/"},
        FolderCase{"RelativeXdgIsIgnored", "rel/data", "rel/pictures", "rel/cache", nullptr, "", "",
                   "home/.local/share/hotdog/", "home/Pictures", "home/.cache/hotdog/", "rel/state",
                   "home/.local/state/hotdog/"},
        FolderCase{"UserDirsFileWinsOverTheVariable", nullptr, "/xdg-pictures", nullptr, kUserDirs, "", "",
                   "home/.local/share/hotdog/", "home/Bilder", "home/.cache/hotdog/", nullptr,
                   "home/.local/state/hotdog/"},
        FolderCase{"UserDirsWithoutPicturesFallsBack", nullptr, nullptr, nullptr,
                   "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "", "", "home/.local/share/hotdog/", "home/Pictures",
                   "home/.cache/hotdog/", nullptr, "home/.local/state/hotdog/"},
        FolderCase{"OptionsWinAndTheDataFolderKeepsItsCachesAndLog", "/xdg-data", "/xdg-pictures", "/xdg-cache",
                   kUserDirs, "given/deep", "mine", "given/deep/", "mine", "given/deep/.cache/", "/xdg-state",
                   "given/deep/.state/"},
        FolderCase{"DataOptionKeepsItsSlash", nullptr, nullptr, nullptr, nullptr, "given/", "", "given/",
                   "home/Pictures", "given/.cache/", nullptr, "given/.state/"}),
    [](const auto& info) { return std::string(info.param.name); });

// One line of user-dirs.dirs as xdg-user-dir reads it (the file is shell: "$HOME" or an absolute
// path in double quotes, a backslash escaping the next character).
TEST(UserDirs, ReadsTheLinesXdgUserDirsWritesAndNothingElse) {
    struct Line {
        const char* text;
        const char* value;
    };
    for (const Line& l : std::initializer_list<Line>{
             {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", "/home/kim/Bilder"},
             {"  XDG_PICTURES_DIR = \"/srv/photos/\"", "/srv/photos"},
             {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Pictures\"", "/home/kim/My \"Best\" Pictures"},
             {"XDG_PICTURES_DIR=\"$HOME\"", "/home/kim"},
             {"XDG_PICTURES_DIR=\"$HOME/\"", "/home/kim"},
             {"XDG_PICTURES_DIR=\"Pictures\"", ""},           // relative: not allowed
             {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", ""},        // another variable
             {"XDG_PICTURES_DIR=\"$HOME/unclosed", ""},
             {"XDG_PICTURES_DIR=$HOME/Bilder", ""},            // unquoted
             {"XDG_PICTURES_DIRS=\"$HOME/Bilder\"", ""},      // another key
             {"# XDG_PICTURES_DIR=\"$HOME/Bilder\"", ""},
         })
        EXPECT_EQ(hotdog::UserDirs::valueOf(l.text, "XDG_PICTURES_DIR", "/home/kim"), l.value) << l.text;
}

TEST(HostSession, ShutdownEndsSoundDirectorAndBridgeAndIsSafeTwice) {
    const fs::path tmp = fs::temp_directory_path() / ("hotdog-session-" + std::to_string(::getpid()));
    std::vector<std::string> log;
    engine::setLogObserver([&log](const std::string& line) { log.push_back(line); });
    {
        hotdog::HostSession session;
        hotdog::HostSession::Config config;
        config.headless = true;
        config.width = 480;
        config.height = 320;
        config.dataDir = (tmp / "data").string();
        config.picturesDir = (tmp / "pictures").string();
        config.assetsDir = HOTDOG_ASSET_DIR;
        config.drawEveryFrame = false;
        std::string error;
        ASSERT_TRUE(session.start(config, error)) << error;
        EXPECT_EQ(session.folders().data, (tmp / "data").string() + "/");
        EXPECT_EQ(StandaloneHost::config().picturesDir, (tmp / "pictures").string());
        EXPECT_FALSE(engine::RenderModule::drawsEveryFrame());
        ASSERT_NE(session.makeScriptDriver(), nullptr);
        session.shutdown();
        EXPECT_EQ(engine::Director::peekInstance(), nullptr);
        EXPECT_EQ(StandaloneHost::config().picturesDir, "");
        EXPECT_TRUE(engine::RenderModule::drawsEveryFrame());
        EXPECT_EQ(session.makeScriptDriver(), nullptr) << "nothing left to drive";
        session.shutdown();
    }
    // The sound engine was ended: using it again makes a fresh one, and says so.
    log.clear();
    engine::AudioEngine::getInstance();
    EXPECT_EQ(log, (std::vector<std::string>{"AudioEngine: used before initialise(); using the headless backend"}));
    engine::AudioEngine::end();
    engine::setLogObserver(nullptr);
    fs::remove_all(tmp);
}

#ifdef HOTDOG_PROGRAM
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A test host draws only when it reads the screen; its shots are byte for byte those of the
// program, which draws every frame: the loading picture, the home screen, the chooser.
TEST(HostSession, OnDemandShotsAreTheProgramsShots) {
    const std::string script = "wait 0.2\nshot loading\nwait 3\nshot home\ntap 568 250\nwait 1\nshot next\n";
    GameHost host;
    ASSERT_TRUE(host.started());
    const fs::path tmp = host.shotsDir();
    std::string error;
    ASSERT_TRUE(host.runScript(script, &error)) << error;
    std::ofstream(tmp / "script.txt") << script;
    std::string cmd = std::string("'") + HOTDOG_PROGRAM + "' --headless --data '" + (tmp / "pdata").string() +
                      "' --pictures '" + (tmp / "ppictures").string() + "' --shots '" + (tmp / "program").string() +
                      "' --script '" + (tmp / "script.txt").string() + "' >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    for (const char* name : {"loading", "home", "next"}) {
        std::string mine = fileBytes(tmp / (std::string(name) + ".png"));
        std::string program = fileBytes(tmp / "program" / (std::string(name) + ".png"));
        EXPECT_FALSE(mine.empty()) << name;
        EXPECT_TRUE(mine == program) << name << ": the on-demand shot differs from the program's";
    }
}

/// A scratch folder removed with the object.
struct Work {
    Work() {
        char tmpl[] = "/tmp/hotdog-host-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~Work() { fs::remove_all(path); }
    std::string path;
};

// One running game per data folder: a second start on it says so and ends with status 1, while
// a start on a folder of its own runs; once the first game has gone the folder is free again.
TEST(HostSession, ASecondGameOnAHeldDataFolderSaysSoAndEnds) {
    Work work;
    const std::string data = work.path + "/data/";
    {
        GameHost::Options options;
        options.dataDir = data;
        GameHost host(options);
        ASSERT_TRUE(host.started());
        program::Result second = program::run(HOTDOG_PROGRAM, HOTDOG_ASSET_DIR, data, work.path, "frames 2\ntree\n");
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.count("hotdog: the data folder " + data + " is in use by another running game", true), 1)
            << second.err;
        EXPECT_EQ(second.count("HomeLayer "), 0);
        program::Result own =
            program::run(HOTDOG_PROGRAM, HOTDOG_ASSET_DIR, work.path + "/own", work.path, "frames 2\ntree\n");
        EXPECT_EQ(own.status, 0) << own.err;
    }
    program::Result after = program::run(HOTDOG_PROGRAM, HOTDOG_ASSET_DIR, data, work.path, "frames 2\ntree\n");
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.count("HomeLayer "), 1);
}

// What saves killed half-way leave in every folder the game writes into (data, thumbnails,
// linked programs, album): a start removes the temporary files of the game's own naming whose
// writer is gone, and leaves a save under way and every other file alone.
TEST(HostSession, AStartRemovesLeftoversInEveryFolderTheGameWritesInto) {
    Work work;
    const std::string data = work.path + "/data/";
    const std::vector<std::string> folders = {data, data + ".thumbnails/", data + ".cache/" + hotdog::HostDefaults::kProgramsFolder + "/",
                                              work.path + "/pictures/hot dog/"};
    std::vector<int> held;
    for (const std::string& folder : folders) {
        fs::create_directories(folder);
        for (const char* name : {".hotdoged3.png.tmp-a1B2c3", ".hotdoged3.png.tmp-held99", "notes.tmp-a1B2c3", "keep.png"})
            std::ofstream(folder + name) << "x";
        const int fd = ::open((folder + ".hotdoged3.png.tmp-held99").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        held.push_back(fd);
    }
    program::Result start = program::run(HOTDOG_PROGRAM, HOTDOG_ASSET_DIR, data, work.path, "frames 2\n");
    ASSERT_EQ(start.status, 0) << start.err;
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(fs::exists(folder + ".hotdoged3.png.tmp-a1B2c3")) << "a leftover stayed";
        for (const char* name : {".hotdoged3.png.tmp-held99", "notes.tmp-a1B2c3", "keep.png"})
            EXPECT_TRUE(fs::exists(folder + name)) << name;
    }
    for (int fd : held) ::close(fd);
}
#endif

}  // namespace

// Each run's log is a file of its own; the runs before it move one place back and the oldest
// beyond the kept number goes. Both kinds of line are in it, and nothing after it is closed.
TEST(LogFile, EachRunGetsAFreshFileAndTheLastFewRunsAreKept) {
    const fs::path folder = fs::temp_directory_path() / ("hotdog-logs-" + std::to_string(::getpid())) / "deep";
    fs::remove_all(folder.parent_path());
    const int runs = hotdog::LogFile::kRunsKept + 2;
    for (int run = 1; run <= runs; ++run) {
        hotdog::LogFile file;
        std::string error;
        ASSERT_TRUE(file.open(folder.string(), error)) << error;
        EXPECT_EQ(file.path(), (folder / "hotdog.log").string());
        engine::log("warning of run %d", run);
        engine::logDetail("detail of run %d", run);
        file.close();
        engine::log("after run %d", run);
    }
    auto text = [](const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (int runsAgo = 0; runsAgo < hotdog::LogFile::kRunsKept; ++runsAgo) {
        const fs::path path = folder / (runsAgo == 0 ? "hotdog.log" : "hotdog.log." + std::to_string(runsAgo));
        const int run = runs - runsAgo;
        EXPECT_EQ(text(path), "warning of run " + std::to_string(run) + "\ndetail of run " + std::to_string(run) + "\n")
            << path;
    }
    EXPECT_FALSE(fs::exists(folder / ("hotdog.log." + std::to_string(hotdog::LogFile::kRunsKept))));

    // A folder that cannot be made: an error to report, and the log goes on without a file.
    const fs::path blocker = folder.parent_path() / "a-file";
    std::ofstream(blocker) << "x";
    hotdog::LogFile none;
    std::string error;
    EXPECT_FALSE(none.open((blocker / "logs").string(), error));
    EXPECT_NE(error.find("cannot make the log folder"), std::string::npos) << error;
    EXPECT_EQ(none.path(), "");
    fs::remove_all(folder.parent_path());
}
