// Automation: the script parser, the tree dump, the driver, and the hotdog program end to end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "EngineFixture.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/base/OutputSink.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/TreeDump.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

namespace {

// ---- Parser ------------------------------------------------------------------------------------

TEST(ScriptParser, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    const char* text =
        "# a comment\n"
        "wait 0.5   # trailing comment\n"
        "\n"
        "frames 3\r\n"
        "  down 1 2\nmove 3.5 -4\nup 5 6\ntap 7 8\n"
        "drag 1 2 3 4 0.25\nkey back\nbackground\nforeground\nshot home_1\ntree\nsettings\nquit\n";
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(ScriptParser::parse(text, cmds, error)) << error;
    using K = ScriptCommand::Kind;
    std::vector<K> kinds;
    for (auto& c : cmds) kinds.push_back(c.kind);
    // The kinds are compared as one list, so a command that is dropped, doubled or out of order
    // fails here, before single entries are looked at.
    EXPECT_EQ(kinds, (std::vector<K>{K::WAIT, K::FRAMES, K::DOWN, K::MOVE, K::UP, K::TAP, K::DRAG, K::KEY_BACK,
                                     K::BACKGROUND, K::FOREGROUND, K::SHOT, K::TREE, K::SETTINGS, K::QUIT}));
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_EQ(cmds[1].line, 4);
    // Entry 3 is move and entry 6 is drag. Their values have exact binary forms, so the doubles
    // can be compared with ==.
    EXPECT_EQ(cmds[3].numbers, (std::vector<double>{3.5, -4}));
    EXPECT_EQ(cmds[6].numbers, (std::vector<double>{1, 2, 3, 4, 0.25}));
    EXPECT_EQ(cmds[10].name, "home_1");
}

TEST(ScriptParser, ErrorsNameTheLine) {
    // 1000 bytes is far over the 40 that a message repeats, yet under the 4096 a line may hold, so
    // the word's own error is reported and not the line's length.
    const std::string longWord(1000, 'x');
    // Each script must fail with exactly this text. The long ones sit just past a limit: "tree #"
    // plus 4091 bytes makes a line of 4097, and 1048576 newlines plus "tree" and its newline make
    // a script 5 bytes too long. After 39 times 'a' the 40th byte would split the two-byte é, so
    // the cut falls back to 39.
    struct Case {
        std::string script;
        std::string error;
    } cases[] = {
        {"tree\njump 1 2\n", "line 2: unknown command 'jump'"},
        {"wait\n", "line 1: usage: wait SECONDS"},
        {"tap 1\n", "line 1: usage: tap X Y"},
        {"tap 1 2 3\n", "line 1: usage: tap X Y"},
        {"\n\ndown x 2\n", "line 3: 'x' is not a number"},
        {"move 1 2e\n", "line 1: '2e' is not a number"},
        {"up nan 2\n", "line 1: 'nan' is not a number"},
        {"wait -1\n", "line 1: the time must lie between 0 and 86400 seconds"},
        {"frames 2.5\n", "line 1: the frame count must be a whole number from 0 to 5184000"},
        {"drag 1 2 3 4\n", "line 1: usage: drag X1 Y1 X2 Y2 SECONDS"},
        {"key home\n", "line 1: unknown key 'home' (only 'back' is known)"},
        {"key\n", "line 1: usage: key back"},
        {"tree now\n", "line 1: usage: tree"},
        {"shot ../escape\n", "line 1: bad shot name '../escape' (letters, digits, '_', '-', '.'; no folders)"},
        {"shot a/b\n", "line 1: bad shot name 'a/b' (letters, digits, '_', '-', '.'; no folders)"},
        {"shot .hidden\n", "line 1: bad shot name '.hidden' (letters, digits, '_', '-', '.'; no folders)"},
        {"shot\n", "line 1: usage: shot NAME"},
        {"reached\n", "line 1: usage: reached CLASS"},
        {"Tree\n", "line 1: unknown command 'Tree'"},
        // A byte-order mark is skipped, not read as part of the first word.
        {"\xEF\xBB\xBFjump\n", "line 1: unknown command 'jump'"},
        // Bad words are repeated cut short (never inside a UTF-8 sequence), without control bytes.
        {longWord + "\n", "line 1: unknown command '" + std::string(40, 'x') + "...'"},
        {std::string(39, 'a') + "\xC3\xA9" + "bbb\n", "line 1: unknown command '" + std::string(39, 'a') + "...'"},
        {"tap 1 " + longWord + "\n", "line 1: '" + std::string(40, 'x') + "...' is not a number"},
        {"fly\x01\x1b[2J\n", "line 1: unknown command 'fly??[2J'"},
        {"tree\ntree #" + std::string(4091, 'x') + "\n", "line 2: longer than 4096 bytes"},
        {std::string(1 << 20, '\n') + "tree\n", "the script is longer than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        // Only the first 80 bytes of the script go into a failure message, because one case is
        // over a megabyte long.
        EXPECT_FALSE(ScriptParser::parse(c.script, cmds, error)) << c.script.substr(0, 80);
        EXPECT_EQ(error, c.error) << c.script.substr(0, 80);
        // A failed parse hands back no commands at all, even when earlier lines were good, as in
        // "tree" followed by "jump 1 2".
        EXPECT_TRUE(cmds.empty());
    }
}

// ---- Tree dump ---------------------------------------------------------------------------------

namespace game {
// Lives in a namespace because the dump prints the bare class name: the expected line begins with
// "Labelled", without "game::".
class Labelled : public Node {
public:
    // The text is appended to the end of the node's line, so it has to bring its own leading
    // space. Quoting keeps a line break inside the text from splitting the dump's line.
    void describeExtra(std::string& out) const override { out += " text=" + TreeDump::jsonQuote(text); }
    std::string text;
};
}  // namespace game

class TreeDumpTest : public enginetest::EngineFixture {};

// Builds a small tree by hand and compares the whole dump, so a change to the order of fields, the
// rounding, the indentation or the flags shows up here.
TEST_F(TreeDumpTest, LinesFollowTheFixedFormat) {
    Scene* scene = Scene::create();
    // The scene is never given to the director, so the test holds its own reference until the
    // release at the end.
    scene->retain();
    Layer* layer = Layer::create();
    scene->addChild(layer, 2, 5);
    layer->setPosition(10, 0);
    // The class has no create() of its own, so the test does the steps by hand: new, init,
    // autorelease. After that the layer keeps the label as its child.
    auto* label = new game::Labelled();
    label->init();
    label->autorelease();
    label->text = "Do you \"want\"\n\\ \x01 é";
    label->setContentSize(Size(100, 40));
    // These values give the expected box in world coordinates. The scaled size is 50 x 20 and the
    // anchor is the middle, so with the layer at x 10 the box runs from 10 + 200.127 - 25 = 185.13
    // to 235.13, and from -10.00 to 10.00 in y. The y position of -0.001 must print as 0.00, not
    // as -0.00.
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(200.127f, -0.001f);
    label->setScale(0.5f);
    label->setVisible(false);
    layer->addChild(label, -3, 123);
    Node* paused = Node::create();
    layer->addChild(paused);
    paused->pause();
    std::string dump = TreeDump::dump(scene);
    EXPECT_EQ(dump,
              "@tree\n"
              "Scene tag=-1 z=0 pos=0.00,0.00 anchor=0.50,0.50 size=1136.00,640.00 scale=1.00,1.00 box=0.00,0.00,1136.00,640.00\n"
              "  Layer tag=5 z=2 pos=10.00,0.00 anchor=0.50,0.50 size=1136.00,640.00 scale=1.00,1.00 box=10.00,0.00,1146.00,640.00\n"
              "    Labelled tag=123 z=-3 pos=200.13,0.00 anchor=0.50,0.50 size=100.00,40.00 scale=0.50,0.50 "
              "box=185.13,-10.00,235.13,10.00 hidden text=\"Do you \\\"want\\\"\\n\\\\ \\u0001 é\"\n"
              "    Node tag=-1 z=0 pos=0.00,0.00 anchor=0.00,0.00 size=0.00,0.00 scale=1.00,1.00 box=10.00,0.00,10.00,0.00 paused\n"
              "@end\n");
    // A null root still gives both marker lines, so whoever reads the output finds a complete,
    // empty block.
    EXPECT_EQ(TreeDump::dump(nullptr), "@tree\n@end\n");
    scene->release();
}

// ---- Driver ------------------------------------------------------------------------------------

// An application whose scene records what reaches it.
class RecordingApp : public Application {
public:
    // The design size of 960 x 640 differs from the 1136 x 640 window that runScript opens, so
    // design points and window pixels are not the same. The listeners must nevertheless report the
    // very numbers the script gave.
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        d->getView()->setDesignResolutionSize(960, 640, ResolutionPolicy::NO_BORDER);
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        auto* touch = EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so that its moves and its end come to this listener as
        // well.
        touch->onTouchBegan = [this](Touch* t, Event*) { note("down", t); return true; };
        touch->onTouchMoved = [this](Touch* t, Event*) { note("move", t); };
        touch->onTouchEnded = [this](Touch* t, Event*) { note("up", t); };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, layer);
        auto* keys = EventListenerKeyboard::create();
        // Keys are noted by their numeric code, which is why the expected events read "press 6"
        // and "release 6" for the back key.
        keys->onKeyPressed = [this](KeyCode c, Event*) { events.push_back("press " + std::to_string(int(c))); };
        keys->onKeyReleased = [this](KeyCode c, Event*) { events.push_back("release " + std::to_string(int(c))); };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        // An interval of 0 asks for a call on every frame, so the counter tells how many frames
        // the running scene has seen.
        layer->schedule([this](float) { ++frames; }, 0.f, "count");
        d->runWithScene(scene);
        return true;
    }
    // Stopping the animation here is what makes time spent in the background pass without frames;
    // the foreground hook below has to start it again.
    void applicationDidEnterBackground() override {
        events.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        events.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
    // Adds the frame count to each touch event, so one string comparison checks position, order
    // and timing together.
    void note(const char* what, Touch* t) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s %d %.2f,%.2f @%d", what, t->getId(), t->getLocation().x,
                      t->getLocation().y, frames);
        events.push_back(buf);
    }
    Layer* layer = nullptr;
    std::vector<std::string> events;
    int frames = 0;
};

class ScriptDriverTest : public enginetest::EngineFixture {
public:
    // Parses the text, opens the backend, launches the app on it and only then runs the driver;
    // returns the driver's status, with its message in error. The parse is checked with EXPECT
    // because gtest's ASSERT macros need a function that returns void.
    int runScript(const std::string& text, std::string& error) {
        std::vector<ScriptCommand> cmds;
        EXPECT_TRUE(ScriptParser::parse(text, cmds, error)) << error;
        backend.open(BackendConfig{Size(1136, 640)});
        app.launch(backend);
        ScriptDriver driver(app, backend);
        // Collects what the driver prints in the fixture's stream instead of on the terminal.
        OutputSink::setTarget([this](const std::string& text) { out << text; });
        // Fixed pairs stand in for stored settings, so the expected output depends on no file.
        driver.setSettingsProvider([] {
            return std::vector<std::pair<std::string, std::string>>{{"fileNumb", "3"}, {"sound", "false"}};
        });
        driver.setShotsFolder(shots);
        driver.setShotHandler(shotHandler);
        int status = driver.run(cmds, error);
        // The target refers to this fixture, so it is dropped before the fixture goes away; a
        // later write would otherwise reach a destroyed stream.
        OutputSink::setTarget(nullptr);
        return status;
    }
    RecordingApp app;
    HeadlessBackend backend;
    std::ostringstream out;
    std::string shots = ".";
    // Left empty unless a test sets it. With an empty handler the shot command ends the script
    // with an error about the renderer.
    ScriptDriver::ShotHandler shotHandler;
};

TEST_F(ScriptDriverTest, TouchesKeysAndFramesArriveAsScripted) {
    std::string error;
    // Frames run at 60 a second. After the first two, tap takes one frame after the press and one
    // after the release. The drag of 0.05 s becomes three moves of (10, 20), with a frame after
    // the press, after each move and after the release: five in all. The key takes one frame and
    // the wait 30.
    EXPECT_EQ(runScript("frames 2\ntap 100 200\ndrag 0 0 30 60 0.05\nkey back\nwait 0.5\n", error), 0) << error;
    EXPECT_EQ(app.events, (std::vector<std::string>{
                              "down 0 100.00,200.00 @2", "up 0 100.00,200.00 @3",  // a frame after each
                              "down 0 0.00,0.00 @4", "move 0 10.00,20.00 @5", "move 0 20.00,40.00 @6",
                              "move 0 30.00,60.00 @7", "up 0 30.00,60.00 @8", "press 6", "release 6"}));
    // One term for each command, in script order: 40 frames in total.
    EXPECT_EQ(app.frames, 2 + 2 + 5 + 1 + 30);
}

TEST_F(ScriptDriverTest, BackgroundStopsFramesUntilForeground) {
    std::string error;
    // The wait of one second would be 60 frames in the foreground. It must add none here, which
    // leaves 10 + 5.
    EXPECT_EQ(runScript("frames 10\nbackground\nwait 1\nforeground\nframes 5\n", error), 0);
    EXPECT_EQ(app.frames, 15);
    EXPECT_EQ(app.events, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(ScriptDriverTest, TreeSettingsAndQuitWriteOnlyAtLines) {
    std::string error;
    EXPECT_EQ(runScript("frames 1\ntree\nsettings\nquit\ntree\n", error), 0);
    std::string text = out.str();
    // rfind with position 0 tests for a prefix: the output must begin with the tree, with nothing
    // printed before it.
    EXPECT_EQ(text.rfind("@tree\nScene ", 0), 0u) << text;
    EXPECT_NE(text.find("\n  Layer tag=-1 z=0 "), std::string::npos);
    EXPECT_NE(text.find("@end\n@settings\nfileNumb=3\nsound=false\n@end\n"), std::string::npos);
    // The search starts at 1 to pass over the first tree; a second one could only come from the
    // command after quit.
    EXPECT_EQ(text.find("@tree", 1), std::string::npos) << "nothing runs after quit";
}

TEST_F(ScriptDriverTest, ReachedMarksAClassInTheRunningSceneAndEndsTheScriptWhenItIsNot) {
    std::string error;
    EXPECT_EQ(runScript("frames 1\nreached Layer\nreached Scene\nreached ShareLayer\ntree\n", error), 2);
    EXPECT_EQ(error, "line 4: the running scene holds no ShareLayer: the script did not get there");
    EXPECT_EQ(out.str(), "@reached Layer\n@reached Scene\n") << "nothing runs after a destination not reached";
}

TEST_F(ScriptDriverTest, ShotGoesToTheShotsFolderAndFailuresAreErrors) {
    // mkdtemp overwrites the X's in place, so the name must be a writable array and not a string
    // literal.
    char folder[] = "/tmp/hotdog-shots-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    shots = std::string(folder) + "/nested";
    std::vector<std::string> paths;
    // Succeeds for the first shot and fails for the second. The path is stored before the size is
    // tested, so the size is 1 during the first call and 2 during the second.
    shotHandler = [&](const std::string& path) {
        paths.push_back(path);
        return paths.size() == 1;
    };
    std::string error;
    EXPECT_EQ(runScript("shot first\nshot second\n", error), 2);
    EXPECT_EQ(paths, (std::vector<std::string>{shots + "/first.png", shots + "/second.png"}));
    EXPECT_EQ(error, "line 2: cannot write " + shots + "/second.png");
    // The handler writes no pictures, so rmdir, which removes only empty folders, is enough; the
    // inner folder has to go first.
    rmdir(shots.c_str());
    rmdir(folder);
}

TEST_F(ScriptDriverTest, ShotWithoutARendererIsAnError) {
    std::string error;
    EXPECT_EQ(runScript("frames 1\n\nshot x\n", error), 2);
    EXPECT_EQ(error, "line 3: shot needs the renderer, which this build lacks");
}

// ---- The program ---------------------------------------------------------------------------------

#ifdef HOTDOG_PROGRAM
struct RunResult {
    // The exit status, or -1 when system() reports anything other than a normal exit.
    int status;
    std::string out, err;
};

// One run of the program in a fresh folder BASE. In args a leading "@" stands for BASE ("@/data");
// prepare(BASE) may put files there first and inspect(BASE) look at them afterwards.
struct Launch {
    std::vector<std::string> args;
    // Both may be left empty. They run in the test's own process, before and after the program,
    // while BASE exists.
    std::function<void(const std::string& base)> prepare, inspect;
    int fileLimitKb = 0;  // > 0: run under `ulimit -f` (kilobytes)
};

// Makes BASE, lets prepare fill it, runs the program through the shell, reads its output back,
// lets inspect look and then deletes BASE. Whatever a test wants to keep must be copied out in
// inspect, since the folder is gone when this returns.
RunResult launch(const Launch& l) {
    char dir[] = "/tmp/hotdog-run-XXXXXX";
    EXPECT_NE(mkdtemp(dir), nullptr);
    std::string base = dir;
    if (l.prepare) l.prepare(base);
    // Under a sanitizer build the GL driver's own allocations at exit read as leaks; the
    // engine's leaks are checked in-process by the scene tests.
    std::string cmd = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ";
    // bash is named outright because it counts this limit in units of 1024 bytes, where another
    // shell may use 512. The word after the quoted command becomes $0, and the program with its
    // arguments becomes "$@". With exec the program takes bash's place, so the exit status is its
    // own.
    if (l.fileLimitKb > 0) cmd += "bash -c 'ulimit -f " + std::to_string(l.fileLimitKb) + " && exec \"$@\"' bash ";
    cmd += std::string("'") + HOTDOG_PROGRAM + "'";
    // Single quotes keep spaces and shell characters in an argument intact; an argument must
    // therefore hold no single quote itself. For example "@/data" becomes BASE followed by
    // "/data".
    for (const std::string& a : l.args) cmd += " '" + (a.rfind("@", 0) == 0 ? base + a.substr(1) : a) + "'";
    // Standard input is empty, so the program cannot wait for the terminal. The two outputs go to
    // separate files, because tests check them apart.
    cmd += " </dev/null >'" + base + "/out' 2>'" + base + "/err'";
    int raw = std::system(cmd.c_str());
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    RunResult r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(base + "/out"), slurp(base + "/err")};
    if (l.inspect) l.inspect(base);
    // The overload with an error code does not throw, so a failed clean-up cannot hide the result
    // of the run.
    std::error_code removed;
    std::filesystem::remove_all(base, removed);
    return r;
}

// Runs the program with a fresh data folder; prepare() may put files into it first.
RunResult runProgram(const std::vector<std::string>& args, const std::string& script,
                     const std::function<void(const std::string& dataDir)>& prepare = {}) {
    Launch l;
    l.args = args;
    // Added after the caller's own arguments, so every run through this helper has a data folder
    // and a script inside BASE.
    for (const char* a : {"--data", "@/data", "--script", "@/script.txt"}) l.args.push_back(a);
    l.prepare = [&](const std::string& base) {
        // The data folder is not made here: prepare gets its path and has to see to the folder
        // itself if it wants files there.
        if (prepare) prepare(base + "/data");
        // The temporary stream closes at the end of the statement, so the script is fully written
        // before the program starts.
        std::ofstream(base + "/script.txt") << script;
    };
    return launch(l);
}

// Names only, dot files included, without going into subfolders. Folder order is unspecified, so
// the list is sorted to be comparable as a whole; a folder that cannot be opened gives an empty
// list instead of an exception.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HotdogProgram, HeadlessScriptPrintsTreesInTheFixedFormat) {
    RunResult r = runProgram({"--headless", "--size", "1024x768"}, "frames 2\ntree\nkey back\nwait 0.1\ntree\nwait 1\ntree\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Picture paths may hold spaces ("UI/startPage 1136x768.jpg").
    const std::regex line(
        R"(( *)([A-Za-z_][A-Za-z0-9_]*) tag=-?\d+ z=-?\d+ pos=-?\d+\.\d\d,-?\d+\.\d\d anchor=-?\d+\.\d\d,-?\d+\.\d\d )"
        R"(size=-?\d+\.\d\d,-?\d+\.\d\d scale=-?\d+\.\d\d,-?\d+\.\d\d box=-?\d+\.\d\d,-?\d+\.\d\d,-?\d+\.\d\d,-?\d+\.\d\d)"
        R"(( hidden)?( paused)?( image=.+?)?( text="(?:[^"\\]|\\.)*")?)");
    std::istringstream in(r.out);
    int trees = 0, nodes = 0;
    bool inside = false;
    for (std::string l; std::getline(in, l);) {
        // Outside a tree, only lines beginning with '@' are allowed. An empty line counts as stray
        // too, since l[0] of an empty string is the null character.
        ASSERT_EQ(l[0] == '@' || inside, true) << "stray line: " << l;
        if (l == "@tree") { inside = true; ++trees; continue; }
        if (l == "@end") { inside = false; continue; }
        if (!inside) continue;  // other machine-readable lines (@host, @audio) between the trees
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, line)) << l;
        // Group 1 is the indentation, two spaces for each level, so an odd count means a broken
        // line.
        EXPECT_EQ(m[1].length() % 2, 0) << l;
        ++nodes;
    }
    EXPECT_EQ(trees, 3);
    // Counted over all three trees. It guards against a run that prints the markers with next to
    // nothing between them.
    EXPECT_GT(nodes, 6);
    // The 1024 x 768 frame gives a 960 x 720 design area; the program runs the game, whose first
    // screen answers the back key with a dialog.
    EXPECT_NE(r.out.find("Scene tag=-1 z=0 pos=0.00,0.00 anchor=0.50,0.50 size=960.00,720.00"), std::string::npos) << r.out;
    // The leading spaces are part of the check: the layer must sit below the scene, and the dialog
    // at least two levels down.
    EXPECT_NE(r.out.find("  HomeLayer "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("    PopLayer tag=123 "), std::string::npos) << r.out;
}

TEST(HotdogProgram, SettingsPrintsTheStoredKeysSorted) {
    // The settings are written with the engine's own store in the test process and then read by
    // the program in another one, so the stored format is tested along the way. The keys go in
    // unsorted, with alpha last.
    RunResult r = runProgram({"--headless"}, "settings\n", [](const std::string& data) {
        engine::FileUtils::setWritablePath(data);
        engine::SettingsStore* store = engine::SettingsStore::getInstance();
        store->setIntegerForKey("fileNumb", 4);
        store->setBoolForKey("sound", true);
        store->setBoolForKey("alpha", false);
        // Nothing is certain to be on disk for the other process until the flush has succeeded.
        ASSERT_TRUE(store->flush());
        // Lets go of the store before the program opens the same data, and keeps this instance
        // from lasting into later tests.
        engine::SettingsStore::destroyInstance();
    });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "@settings\nalpha=false\nfileNumb=4\nsound=true\n@end\n");
}

TEST(HotdogProgram, ErrorsExitWithStatusTwo) {
    RunResult bad = runProgram({"--headless"}, "frames 1\nfly away\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 2: unknown command 'fly'"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out, "") << "nothing runs when the script is wrong";
    RunResult option = runProgram({"--headless", "--size", "0x10"}, "tree\n");
    EXPECT_EQ(option.status, 2);
    EXPECT_NE(option.err.find("bad --size '0x10'"), std::string::npos) << option.err;
    RunResult unknown = runProgram({"--frobnicate"}, "tree\n");
    EXPECT_EQ(unknown.status, 2);
}

// A first start has no data folder yet: the caches are made with it and nothing is reported
// (linked programs once failed to be kept, with an error line, until a second start). The log's
// lines go to the log file; --verbose prints the same lines on standard error, --quiet nothing,
// and standard output is the same in all three.
TEST(HotdogProgram, AFirstStartPrintsNothingAndItsLogGoesToTheLogFile) {
    const std::string script = "wait 2.2\ntap 480 320\nwait 1\ntree\nsettings\n";
    Launch first;
    // Neither "new" nor "data" exists, so the program has to make both levels itself.
    first.args = {"--headless", "--data", "@/new/data", "--pictures", "@/pictures", "--script", "@/script"};
    first.prepare = [&](const std::string& base) { std::ofstream(base + "/script") << script; };
    std::vector<std::string> programs;
    std::string logged;
    // Copies the results into variables outside the lambda. The launches further down are copies
    // of this one and fill the same variables, so logged always belongs to the latest run.
    first.inspect = [&](const std::string& base) {
        programs = filesIn(base + "/new/data/.cache/programs");
        std::ifstream in(base + "/new/data/.state/hotdog.log");
        logged.assign(std::istreambuf_iterator<char>(in), {});
    };
    RunResult plain = launch(first);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err, "") << "a game without faults prints nothing on standard error";
    EXPECT_FALSE(programs.empty()) << "the linked programs are kept for the next start";
    EXPECT_NE(logged.find("showNewsBlast"), std::string::npos) << "the home screen's news blast:\n" << logged;
    EXPECT_EQ(logged.find("cannot"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Assert"), std::string::npos) << logged;

    Launch verbose = first;
    verbose.args.insert(verbose.args.begin(), "--verbose");
    RunResult loud = launch(verbose);
    ASSERT_EQ(loud.status, 0) << loud.err;
    // Compares the run with its own log, since the launch has just refilled logged; lines that
    // differ from one run to the next do no harm.
    EXPECT_EQ(loud.err, logged) << "--verbose prints the log file's lines";
    EXPECT_EQ(loud.out, plain.out);

    Launch quiet = first;
    quiet.args.insert(quiet.args.begin(), "-q");
    RunResult hushed = launch(quiet);
    ASSERT_EQ(hushed.status, 0) << hushed.err;
    EXPECT_EQ(hushed.err, "");
    EXPECT_EQ(hushed.out, plain.out);
}

// A warning (a picture that cannot be read) reaches standard error without --verbose, and is in
// the log file too; --quiet keeps even that off the terminal.
TEST(HotdogProgram, WarningsReachStandardErrorUnlessQuiet) {
    for (bool quiet : {false, true}) {
        Launch l;
        l.args = {"--headless", "--assets", "@/assets", "--data", "@/data", "--script", "@/script"};
        if (quiet) l.args.insert(l.args.begin(), "--quiet");
        // Builds an assets folder of links to the real one, so a part can be taken away without
        // touching the real files.
        l.prepare = [](const std::string& base) {
            std::filesystem::create_directory(base + "/assets");
            for (const auto& e : std::filesystem::directory_iterator(HOTDOG_ASSET_DIR))
                std::filesystem::create_symlink(e.path(), base + "/assets/" + e.path().filename().string());
            // The home screen's loading picture is gone.
            std::filesystem::remove(base + "/assets/loading");
            // Removing the name took away only the link, not the folder it pointed to. An empty
            // folder takes its place, so the assets still look complete and only reading the
            // picture fails.
            std::filesystem::create_directory(base + "/assets/loading");
            std::ofstream(base + "/script") << "wait 0.5\ntree\n";
        };
        std::string logged;
        l.inspect = [&](const std::string& base) {
            std::ifstream in(base + "/data/.state/hotdog.log");
            logged.assign(std::istreambuf_iterator<char>(in), {});
        };
        RunResult r = launch(l);
        ASSERT_EQ(r.status, 0) << r.err;
        // The log file must hold the warning in both rounds; quiet affects the terminal alone.
        EXPECT_NE(logged.find("cannot read loading/"), std::string::npos) << logged;
        if (quiet) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find("cannot read loading/"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("window: frame"), std::string::npos) << "details stay in the file: " << r.err;
        }
    }
}

// --help lists every option of the manual page, short forms too, and a help that cannot be
// written fails.
TEST(HotdogProgram, HelpListsEveryOptionOfTheManualAndFailsWhenItCannotBeWritten) {
    std::ifstream in(HOTDOG_MAN_PAGE);
    const std::string man(std::istreambuf_iterator<char>(in), {});
    // Only the part between the two headings is searched, so options mentioned elsewhere in the
    // manual do not count.
    const std::string options = man.substr(man.find(".SH OPTIONS"), man.find(".SH SCRIPTS") - man.find(".SH OPTIONS"));
    const RunResult help = launch(Launch{{"--help"}, {}, {}});
    ASSERT_EQ(help.status, 0) << help.err;
    // Every option the manual page describes, as it writes them: \-\-name and \-x.
    const std::regex option(R"((?:^|[ "])((?:\\-){1,2}[a-z]+))");
    int found = 0;
    for (std::sregex_iterator it(options.begin(), options.end(), option), end; it != end; ++it) {
        std::string name = (*it)[1];
        // Turns the manual's spelling into the one typed at the prompt: each pass replaces one
        // "\-" by "-", so "\-\-help" becomes "--help" after two passes.
        for (std::size_t at; (at = name.find("\\-")) != std::string::npos;) name.replace(at, 2, "-");
        if (name == "--option") continue;  // "--option=value", the form of every option
        ++found;
        // The name must stand between separators; otherwise "-q" could be found inside a longer
        // word and count as listed.
        EXPECT_TRUE(std::regex_search(help.out, std::regex("(^|[ \\[|])" + name + "([ \\]|,\n]|$)")))
            << name << " is not in --help:\n" << help.out;
    }
    // Without this, a changed manual layout that matches nothing would let the loop pass without
    // checking a single option.
    EXPECT_GT(found, 14) << "the manual page's options were not found";

    // Every write to /dev/full fails as if the disk were full, so the program must notice that its
    // output was lost and exit with 1.
    const int full = std::system((std::string("'") + HOTDOG_PROGRAM + "' --help >/dev/full 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(full) && WEXITSTATUS(full) == 1) << full;
}

// What the program does with options and scripts that are wrong or without bound: a clear line
// and status 2 before anything starts, never a black screen, a silent empty run or a memory hog.
TEST(HotdogProgram, OptionsAndScriptFilesAreCheckedBeforeTheGameStarts) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // a part of standard error
    } cases[] = {
        {{"--assets", "@/no-such-folder", "--script", "@/tree"}, 2, "the assets folder '@/no-such-folder' does not exist"},
        {{"--assets", "@/tree", "--script", "@/tree"}, 2, "the assets folder '@/tree' is not a folder"},
        {{"--assets", "@/empty", "--script", "@/tree"}, 2,
         "the assets folder '@/empty' does not hold the game's pictures and sounds (no UI/, decorate/"},
        {{"--data", "@/tree", "--script", "@/tree"}, 2, "the data folder '@/tree' cannot be used"},
        {{"--data", "@/tree/below", "--script", "@/tree"}, 2, "the data folder '@/tree/below' cannot be used"},
        {{"-q", "--verbose", "--script", "@/tree"}, 2, "--quiet and --verbose ask for opposite things"},
        {{"--size", "16384x16384", "--script", "@/tree"}, 2, "bad --size '16384x16384' (expected WxH, each side from 1 to 8192"},
        {{"--size", "8193x640", "--script", "@/tree"}, 2, "bad --size '8193x640'"},
        {{"--script", "/dev/zero"}, 2, "the script /dev/zero is longer than 1048576 bytes"},
        {{"--script", "@"}, 2, "the script '@' is a folder, not a file"},
        {{"--script", "@/missing"}, 2, "cannot read the script @/missing"},
        {{"--data", "--headless", "--script", "@/tree"}, 2, "option --data needs a value, not the option '--headless'"},
        {{"--script", "--shots", "@"}, 2, "option --script needs a value, not the option '--shots'"},
        // The explicit form may name a folder that starts with dashes.
        {{"--headless", "--data=@/--odd", "--script", "@/bom"}, 0, ""},
        {{"--headless", "--script", "@/garbage"}, 2, "line 1: unknown command '" + std::string(40, 'z') + "...'"},
    };
    for (const Case& c : cases) {
        Launch l;
        l.args = c.args;
        // The file "tree" serves twice: as a valid script, and as a plain file where a folder is
        // expected. "@/tree/below" can never be made, since its parent is a file.
        l.prepare = [](const std::string& base) {
            std::ofstream(base + "/tree") << "tree\n";
            std::filesystem::create_directory(base + "/empty");
            std::ofstream(base + "/bom") << "\xEF\xBB\xBFtree\n";
            std::ofstream(base + "/garbage") << std::string(4000, 'z') << "\n";
        };
        std::string base;
        // The folder's name is known only inside launch, so inspect passes it out for the expected
        // message.
        l.inspect = [&base](const std::string& b) { base = b; };
        RunResult r = launch(l);
        std::string expected = c.err;
        // Puts the real folder in for each '@'. The loop ends because the folder's name holds no
        // '@' of its own.
        for (std::size_t at; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, base);
        std::string label = c.args[0] + " " + c.args[1];
        EXPECT_EQ(r.status, c.status) << label << "\n" << r.err;
        // For the case that succeeds the expected text is empty, which find reports at position 0,
        // so the check passes.
        EXPECT_NE(r.err.find(expected), std::string::npos) << label << "\n" << r.err;
        // The garbage script is one word of 4000 letters; repeated in full it would break this
        // bound at once.
        EXPECT_LT(r.err.size(), 400u) << label << ": a bad word is echoed cut short";
        if (c.status == 0) {
            EXPECT_EQ(r.out.rfind("@tree\n", 0), 0u) << label << "\n" << r.out;
        } else {
            EXPECT_EQ(r.out, "") << label << ": nothing runs";
        }
    }
}

// A save killed half-way leaves its temporary file beside the picture; the next start removes
// it from the data folder and the album, and leaves everything else, and a save under way, alone.
TEST(HotdogProgram, AStartRemovesTheTemporaryFilesOfSavesThatDidNotFinish) {
    // Two forms of leftover name: ".tmp-" with six characters, and ".tmp" with eight hexadecimal
    // digits. Both begin with a dot and carry the picture's name.
    const std::vector<std::string> stale = {"data/.hotdog0.png.tmp-Ab12Cd", "data/.hotdoged3.png.tmp1a2b3c4d",
                                            "pictures/hot dog/.1700000000000.jpg.tmp0badf00d"};
    // Near misses that must stay: finished pictures, a suffix of three characters instead of six,
    // and a name without the leading dot. The last one has the form of a leftover and is spared
    // only because it is locked.
    const std::vector<std::string> kept = {"data/hotdoged3.png", "data/.hotdog0.png.tmp-Ab1", "data/notes.tmp-Ab12Cd",
                                           "pictures/hot dog/1700000000000.jpg", "data/.hotdog1.png.tmp-Locked"};
    int lockedFd = -1;
    Launch l;
    l.args = {"--headless", "--data", "@/data", "--pictures", "@/pictures", "--script", "@/script"};
    l.prepare = [&](const std::string& base) {
        std::filesystem::create_directories(base + "/data");
        std::filesystem::create_directories(base + "/pictures/hot dog");
        std::ofstream(base + "/script") << "frames 1\n";
        for (const auto& v : {stale, kept})
            for (const std::string& name : v) std::ofstream(base + "/" + name) << "half a picture";
        // Another instance still writing this one holds its lock.
        lockedFd = ::open((base + "/data/.hotdog1.png.tmp-Locked").c_str(), O_RDONLY | O_CLOEXEC);
        // The lock belongs to this open file and lasts until the descriptor is closed, so it is
        // held during the whole run and released only after launch returns. O_CLOEXEC keeps the
        // started program from inheriting it.
        ASSERT_EQ(::flock(lockedFd, LOCK_EX), 0);
    };
    std::vector<std::string> data, album;
    std::string logged;
    l.inspect = [&](const std::string& base) {
        data = filesIn(base + "/data");
        album = filesIn(base + "/pictures/hot dog");
        std::ifstream in(base + "/data/.state/hotdog.log");
        logged.assign(std::istreambuf_iterator<char>(in), {});
    };
    RunResult r = launch(l);
    ::close(lockedFd);
    ASSERT_EQ(r.status, 0) << r.err;
    // Besides the kept files, the list holds what the program itself makes in its data folder. The
    // script is absent because it lies one level up.
    EXPECT_EQ(data, (std::vector<std::string>{".cache", ".hotdog0.png.tmp-Ab1", ".hotdog1.png.tmp-Locked", ".state",
                                              "hotdoged3.png", "notes.tmp-Ab12Cd", "settings.sqlite"}));
    EXPECT_EQ(album, (std::vector<std::string>{"1700000000000.jpg"}));
    for (const std::string& name : stale)
        EXPECT_NE(logged.find(std::filesystem::path(name).filename().string()), std::string::npos) << "not logged: " << name;
}

// A write past the file-size limit must fail like any other write, not end the game with
// SIGXFSZ (and leave its temporary file behind).
TEST(HotdogProgram, AWritePastTheFileSizeLimitFailsWithALogLineAndTheProgramGoesOn) {
    Launch l;
    // Room for the settings (about 50 KB with SQLite's files), not for a 1136x640 screen shot.
    l.fileLimitKb = 256;
    l.args = {"--headless", "--data", "@/data", "--pictures", "@/pictures", "--shots", "@/shots", "--script", "@/script"};
    l.prepare = [](const std::string& base) {
        // The shots folder is made beforehand, so the only thing that can fail is writing the
        // picture.
        std::filesystem::create_directories(base + "/shots");
        std::ofstream(base + "/script") << "wait 2.1\nshot home\ntree\n";
    };
    std::vector<std::string> shots;
    l.inspect = [&](const std::string& base) { shots = filesIn(base + "/shots"); };
    RunResult r = launch(l);
    // Status 2 is the driver's answer to a failed command; a program ended by the signal would
    // show 153 here.
    EXPECT_EQ(r.status, 2) << "128 + 25 is SIGXFSZ\n" << r.err;
    // "File too large" is the system's text for a write past the limit, so the failure came back
    // as an ordinary error.
    EXPECT_NE(r.err.find("home.png: File too large"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 2: cannot write"), std::string::npos) << "the program reports the failed shot\n" << r.err;
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(shots.empty()) << shots.front();
}
#endif

}  // namespace
