// Automation: the script parser, the tree dump, the driver, and the hotdog program end to end.
#include <gtest/gtest.h>

#include <cstdio>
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
    EXPECT_EQ(kinds, (std::vector<K>{K::WAIT, K::FRAMES, K::DOWN, K::MOVE, K::UP, K::TAP, K::DRAG, K::KEY_BACK,
                                     K::BACKGROUND, K::FOREGROUND, K::SHOT, K::TREE, K::SETTINGS, K::QUIT}));
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_EQ(cmds[1].line, 4);
    EXPECT_EQ(cmds[3].numbers, (std::vector<double>{3.5, -4}));
    EXPECT_EQ(cmds[6].numbers, (std::vector<double>{1, 2, 3, 4, 0.25}));
    EXPECT_EQ(cmds[10].name, "home_1");
}

TEST(ScriptParser, ErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* error;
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
        {"Tree\n", "line 1: unknown command 'Tree'"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(ScriptParser::parse(c.script, cmds, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
        EXPECT_TRUE(cmds.empty());
    }
}

// ---- Tree dump ---------------------------------------------------------------------------------

namespace game {
class Labelled : public Node {
public:
    void describeExtra(std::string& out) const override { out += " text=" + TreeDump::jsonQuote(text); }
    std::string text;
};
}  // namespace game

class TreeDumpTest : public enginetest::EngineFixture {};

TEST_F(TreeDumpTest, LinesFollowTheFixedFormat) {
    Scene* scene = Scene::create();
    scene->retain();
    Layer* layer = Layer::create();
    scene->addChild(layer, 2, 5);
    layer->setPosition(10, 0);
    auto* label = new game::Labelled();
    label->init();
    label->autorelease();
    label->text = "Do you \"want\"\n\\ \x01 é";
    label->setContentSize(Size(100, 40));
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
    EXPECT_EQ(TreeDump::dump(nullptr), "@tree\n@end\n");
    scene->release();
}

// ---- Driver ------------------------------------------------------------------------------------

// An application whose scene records what reaches it.
class RecordingApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        d->getView()->setDesignResolutionSize(960, 640, ResolutionPolicy::NO_BORDER);
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t, Event*) { note("down", t); return true; };
        touch->onTouchMoved = [this](Touch* t, Event*) { note("move", t); };
        touch->onTouchEnded = [this](Touch* t, Event*) { note("up", t); };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, layer);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode c, Event*) { events.push_back("press " + std::to_string(int(c))); };
        keys->onKeyReleased = [this](KeyCode c, Event*) { events.push_back("release " + std::to_string(int(c))); };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        layer->schedule([this](float) { ++frames; }, 0.f, "count");
        d->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        events.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        events.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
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
    int runScript(const std::string& text, std::string& error) {
        std::vector<ScriptCommand> cmds;
        EXPECT_TRUE(ScriptParser::parse(text, cmds, error)) << error;
        backend.open(BackendConfig{Size(1136, 640)});
        app.launch(backend);
        ScriptDriver driver(app, backend);
        OutputSink::setTarget([this](const std::string& text) { out << text; });
        driver.setSettingsProvider([] {
            return std::vector<std::pair<std::string, std::string>>{{"fileNumb", "3"}, {"sound", "false"}};
        });
        driver.setShotsFolder(shots);
        driver.setShotHandler(shotHandler);
        int status = driver.run(cmds, error);
        OutputSink::setTarget(nullptr);
        return status;
    }
    RecordingApp app;
    HeadlessBackend backend;
    std::ostringstream out;
    std::string shots = ".";
    ScriptDriver::ShotHandler shotHandler;
};

TEST_F(ScriptDriverTest, TouchesKeysAndFramesArriveAsScripted) {
    std::string error;
    EXPECT_EQ(runScript("frames 2\ntap 100 200\ndrag 0 0 30 60 0.05\nkey back\nwait 0.5\n", error), 0) << error;
    EXPECT_EQ(app.events, (std::vector<std::string>{
                              "down 0 100.00,200.00 @2", "up 0 100.00,200.00 @3",  // a frame after each
                              "down 0 0.00,0.00 @4", "move 0 10.00,20.00 @5", "move 0 20.00,40.00 @6",
                              "move 0 30.00,60.00 @7", "up 0 30.00,60.00 @8", "press 6", "release 6"}));
    EXPECT_EQ(app.frames, 2 + 2 + 5 + 1 + 30);
}

TEST_F(ScriptDriverTest, BackgroundStopsFramesUntilForeground) {
    std::string error;
    EXPECT_EQ(runScript("frames 10\nbackground\nwait 1\nforeground\nframes 5\n", error), 0);
    EXPECT_EQ(app.frames, 15);
    EXPECT_EQ(app.events, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(ScriptDriverTest, TreeSettingsAndQuitWriteOnlyAtLines) {
    std::string error;
    EXPECT_EQ(runScript("frames 1\ntree\nsettings\nquit\ntree\n", error), 0);
    std::string text = out.str();
    EXPECT_EQ(text.rfind("@tree\nScene ", 0), 0u) << text;
    EXPECT_NE(text.find("\n  Layer tag=-1 z=0 "), std::string::npos);
    EXPECT_NE(text.find("@end\n@settings\nfileNumb=3\nsound=false\n@end\n"), std::string::npos);
    EXPECT_EQ(text.find("@tree", 1), std::string::npos) << "nothing runs after quit";
}

TEST_F(ScriptDriverTest, ShotGoesToTheShotsFolderAndFailuresAreErrors) {
    char folder[] = "/tmp/hotdog-shots-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    shots = std::string(folder) + "/nested";
    std::vector<std::string> paths;
    shotHandler = [&](const std::string& path) {
        paths.push_back(path);
        return paths.size() == 1;
    };
    std::string error;
    EXPECT_EQ(runScript("shot first\nshot second\n", error), 2);
    EXPECT_EQ(paths, (std::vector<std::string>{shots + "/first.png", shots + "/second.png"}));
    EXPECT_EQ(error, "line 2: cannot write " + shots + "/second.png");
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
    int status;
    std::string out, err;
};

// Runs the program with a fresh data folder; prepare() may put files into it first.
RunResult runProgram(const std::vector<std::string>& args, const std::string& script,
                     const std::function<void(const std::string& dataDir)>& prepare = {}) {
    char dir[] = "/tmp/hotdog-run-XXXXXX";
    EXPECT_NE(mkdtemp(dir), nullptr);
    std::string base = dir;
    if (prepare) prepare(base + "/data");
    std::ofstream(base + "/script.txt") << script;
    // Under a sanitizer build the GL driver's own allocations at exit read as leaks; the
    // engine's leaks are checked in-process by the scene tests.
    std::string cmd = std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '") + HOTDOG_PROGRAM + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    cmd += " --data '" + base + "/data' --script '" + base + "/script.txt' >'" + base + "/out' 2>'" + base + "/err'";
    int raw = std::system(cmd.c_str());
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    RunResult r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(base + "/out"), slurp(base + "/err")};
    std::system(("rm -rf '" + base + "'").c_str());
    return r;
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
        ASSERT_EQ(l[0] == '@' || inside, true) << "stray line: " << l;
        if (l == "@tree") { inside = true; ++trees; continue; }
        if (l == "@end") { inside = false; continue; }
        if (!inside) continue;  // other machine-readable lines (@host, @audio) between the trees
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, line)) << l;
        EXPECT_EQ(m[1].length() % 2, 0) << l;
        ++nodes;
    }
    EXPECT_EQ(trees, 3);
    EXPECT_GT(nodes, 6);
    // The 1024 x 768 frame gives a 960 x 720 design area; the program runs the game, whose first
    // screen answers the back key with a dialog.
    EXPECT_NE(r.out.find("Scene tag=-1 z=0 pos=0.00,0.00 anchor=0.50,0.50 size=960.00,720.00"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  HomeLayer "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("    PopLayer tag=123 "), std::string::npos) << r.out;
}

TEST(HotdogProgram, SettingsPrintsTheStoredKeysSorted) {
    RunResult r = runProgram({"--headless"}, "settings\n", [](const std::string& data) {
        engine::FileUtils::setWritablePath(data);
        engine::SettingsStore* store = engine::SettingsStore::getInstance();
        store->setIntegerForKey("fileNumb", 4);
        store->setBoolForKey("sound", true);
        store->setBoolForKey("alpha", false);
        ASSERT_TRUE(store->flush());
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
#endif

}  // namespace
