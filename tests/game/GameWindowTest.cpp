// The game in a real window on a virtual X display: its name, icon and cursor, a --size larger than
// the screen, a resize that letterboxes the design area with the mouse following it, F11 and
// Alt+Enter, a start without a sound card that prints one clear line, the sound held while
// another window has the focus, and a clean end when the X server goes away. Skipped without a
// display; CTest runs these under xvfb-run (GameWindowUnderXvfb) on a 1280 × 1024 screen.
// HOTDOG_TEST_SHOTS=DIR keeps the window's shots there for looking at.
#include <gtest/gtest.h>
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/chooser/StartLayer.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/audio/AudioEngine.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"
#include "game/WindowFocus.h"
#include "game/WindowIcon.h"

namespace {

constexpr int kScreenW = 1280, kScreenH = 1024;

engine::SdlBackend* windowOf(GameHost& host) {
    return dynamic_cast<engine::SdlBackend*>(host.session().backend());
}

engine::View* view() { return engine::Director::getInstance()->getView(); }

// Runs frames, giving the X server time to answer, until done() or about two seconds pass.
bool runUntil(GameHost& host, const std::function<bool()>& done, int tries = 200) {
    for (int i = 0; i < tries && !done(); ++i) {
        SDL_Delay(10);
        host.frames(1);
    }
    return done();
}

// The window's picture: what the program's shot command writes.
void shoot(GameHost& host, const std::string& name, engine::Image& image) {
    const char* keep = std::getenv("HOTDOG_TEST_SHOTS");
    const std::string dir = keep ? std::string(keep) : host.shotsDir();
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name + ".png";
    ASSERT_TRUE(host.writeShot(path));
    ASSERT_TRUE(image.initWithImageFile(path));
}

// A pixel in frame pixels, origin top left.
bool isBlack(const engine::Image& image, int x, int y) {
    const uint8_t* p = image.getData() + (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
    return p[0] < 8 && p[1] < 8 && p[2] < 8;
}

// A left click at a window point, a frame after each half, as the mouse sends it.
void click(GameHost& host, const engine::Vec2& windowPoint) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(windowPoint.x);
        e.button.y = static_cast<int>(windowPoint.y);
        SDL_PushEvent(&e);
        host.frames(1);
    }
}

void pressKey(GameHost& host, SDL_Keycode key, Uint16 modifiers) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = modifiers;
        SDL_PushEvent(&e);
        host.frames(1);
    }
}

// A few frames with time between them: the GL surface takes the window's new size once the X
// server has made it, at a swap.
void settle(GameHost& host) {
    for (int i = 0; i < 5; ++i) {
        SDL_Delay(20);
        host.frames(1);
    }
}

// The 1136 × 640 start-up picture on the whole 1280 × 1024 screen: scaled to 1280 × 721 and
// centred, with bars of 151 pixels above and below.
void expectLetterboxedOnTheScreen(const engine::Image& shot) {
    ASSERT_EQ(shot.getWidth(), kScreenW);
    ASSERT_EQ(shot.getHeight(), kScreenH);
    EXPECT_TRUE(isBlack(shot, kScreenW / 2, 140));
    EXPECT_TRUE(isBlack(shot, kScreenW / 2, kScreenH - 140));
    EXPECT_FALSE(isBlack(shot, kScreenW / 2, 160));
    EXPECT_FALSE(isBlack(shot, kScreenW / 2, kScreenH - 160));
    EXPECT_FALSE(isBlack(shot, 3, kScreenH / 2));
    EXPECT_FALSE(isBlack(shot, kScreenW - 3, kScreenH / 2));
}

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    }
};

TEST_F(GameWindow, OpensTitledWithTheCursorAndShrinksATooLargeSizeKeepingItsShape) {
    GameHost::Options options;
    options.window = true;
    options.width = 2272;  // twice 1136 × 640: more than the 1280 × 1024 screen
    options.height = 1280;
    options.iconFile = HOTDOG_TEST_ICON;
    GameHost host(options);
    ASSERT_TRUE(host.started());
    engine::SdlBackend* window = windowOf(host);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window->getWindow()), "Hot Dog Campfire");
#ifdef HOTDOG_TEST_X11
    EXPECT_EQ(windowIconSize(window->getWindow()), std::make_pair(128L, 128L)) << "the desktop icon, 128 pixels";
#endif
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    // 2272 × 1280 scaled by 1280 / 2272: 1280 × 721.
    EXPECT_EQ(window->getFrameSize(), engine::Size(kScreenW, 721));
    EXPECT_EQ(view()->getDesignResolutionSize(), AppDelegate::designSizeFor(engine::Size(kScreenW, 721)));
    EXPECT_TRUE(SDL_GetWindowFlags(window->getWindow()) & SDL_WINDOW_RESIZABLE);
}

TEST_F(GameWindow, AResizeLetterboxesTheDesignAreaAndTheMouseStillHitsTheButtons) {
    GameHost::Options options;
    options.window = true;
    GameHost host(options);
    ASSERT_TRUE(host.started());
    engine::SdlBackend* window = windowOf(host);
    ASSERT_NE(window, nullptr);
    host.wait(2.1);  // past the loading picture
    const engine::Size design = view()->getDesignResolutionSize();
    ASSERT_EQ(design, engine::Size(1136, 640));

    // A 4:3 window: the 1136 × 640 screen keeps its layout, scaled to 960 × 541 between bars.
    SDL_SetWindowSize(window->getWindow(), 960, 720);
    ASSERT_TRUE(runUntil(host, [&] { return window->getFrameSize() == engine::Size(960, 720); }));
    EXPECT_EQ(view()->getFrameSize(), engine::Size(960, 720));
    EXPECT_EQ(view()->getDesignResolutionSize(), design);
    EXPECT_EQ(view()->getVisibleSize(), design);
    EXPECT_FLOAT_EQ(view()->getScaleX(), view()->getScaleY()) << "no stretching";
    const engine::Vec2 topLeft = view()->designToView(engine::Vec2(0, design.height));
    EXPECT_NEAR(topLeft.x, 0, 0.5);
    EXPECT_NEAR(topLeft.y, (720 - 640 * 960 / 1136.f) / 2, 0.5);
    settle(host);
    engine::Image shot;
    shoot(host, "window-960x720", shot);
    ASSERT_EQ(shot.getWidth(), 960);
    ASSERT_EQ(shot.getHeight(), 720);
    EXPECT_TRUE(isBlack(shot, 480, 20)) << "bar above";
    EXPECT_TRUE(isBlack(shot, 480, 700)) << "bar below";
    EXPECT_FALSE(isBlack(shot, 480, 360)) << "the home screen in between";
    EXPECT_FALSE(isBlack(shot, 3, 100)) << "the picture reaches the window's sides";
    EXPECT_FALSE(isBlack(shot, 956, 100));

    // The mouse on the start button where the letterboxed picture shows it opens the chooser.
    engine::Node* start = host.find("HomeLayer/Menu/MenuImage[0]");
    ASSERT_NE(start, nullptr);
    click(host, view()->designToView(GameHost::centreOf(start)));
    host.wait(0.3);
    EXPECT_NE(host.first<StartLayer>(), nullptr);
}

TEST_F(GameWindow, F11AndAltEnterToggleFullscreenWhichFillsTheScreenTheSameWay) {
    // Without one, nothing gives the X window the screen's size.
    if (std::system("wmctrl -m >/dev/null 2>&1") != 0) GTEST_SKIP() << "no window manager (or no wmctrl)";
    GameHost::Options options;
    options.window = true;
    GameHost host(options);
    ASSERT_TRUE(host.started());
    engine::SdlBackend* window = windowOf(host);
    ASSERT_NE(window, nullptr);
    host.wait(0.1);
    const engine::Size design = view()->getDesignResolutionSize();

    pressKey(host, SDLK_F11, KMOD_NONE);
    ASSERT_TRUE(runUntil(host, [&] { return window->getFrameSize() == engine::Size(kScreenW, kScreenH); }))
        << "frame " << window->getFrameSize().width << "x" << window->getFrameSize().height;
    EXPECT_TRUE(window->isFullscreen());
    EXPECT_EQ(view()->getDesignResolutionSize(), design);
    settle(host);
    engine::Image shot;
    shoot(host, "fullscreen", shot);
    expectLetterboxedOnTheScreen(shot);

    pressKey(host, SDLK_RETURN, KMOD_LALT);
    ASSERT_TRUE(runUntil(host, [&] { return window->getFrameSize() == engine::Size(1136, 640); }))
        << "frame " << window->getFrameSize().width << "x" << window->getFrameSize().height << " fullscreen "
        << window->isFullscreen();
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_EQ(view()->getViewport(), engine::Rect(0, 0, 1136, 640)) << "back to the start-up picture";
    EXPECT_EQ(host.first<HomeLayer>() != nullptr, true) << "the keys reach no screen";
}

TEST_F(GameWindow, MaximisingAndTheWindowManagersFullscreenRequestAreFollowedTheSameWay) {
    if (std::system("wmctrl -m >/dev/null 2>&1") != 0) GTEST_SKIP() << "no window manager (or no wmctrl)";
    GameHost::Options options;
    options.window = true;
    GameHost host(options);
    ASSERT_TRUE(host.started());
    engine::SdlBackend* window = windowOf(host);
    ASSERT_NE(window, nullptr);
    host.wait(0.1);
    const engine::Size design = view()->getDesignResolutionSize();
    // Maximised, the window takes the screen less the window manager's frame.
    SDL_MaximizeWindow(window->getWindow());
    ASSERT_TRUE(runUntil(host, [&] { return window->getFrameSize().width == kScreenW; }))
        << "frame " << window->getFrameSize().width << "x" << window->getFrameSize().height;
    EXPECT_GT(window->getFrameSize().height, 640);
    EXPECT_EQ(view()->getFrameSize(), window->getFrameSize());
    EXPECT_EQ(view()->getDesignResolutionSize(), design);
    // What the window manager's own fullscreen key or menu asks for.
    ASSERT_EQ(std::system("wmctrl -r 'Hot Dog Campfire' -b add,fullscreen"), 0);
    ASSERT_TRUE(runUntil(host, [&] { return window->getFrameSize() == engine::Size(kScreenW, kScreenH); }))
        << "frame " << window->getFrameSize().width << "x" << window->getFrameSize().height;
    EXPECT_EQ(view()->getDesignResolutionSize(), design);
    settle(host);
    engine::Image shot;
    shoot(host, "window-manager-fullscreen", shot);
    expectLetterboxedOnTheScreen(shot);
}

// The disk driver writes what the device plays into a file, at the pace of a sound card:
// silence is zeros.
class PlayedSound {
public:
    PlayedSound() {
        char tmpl[] = "/tmp/hotdog-played-XXXXXX";
        _dir = mkdtemp(tmpl);
        _file = _dir + "/played.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", _file.c_str(), 1);
    }
    ~PlayedSound() {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove_all(_dir);
    }
    /// Runs frames for about seconds of real time and tells whether any of the sound played
    /// meanwhile was more than silence (what a device had queued before is left out).
    bool soundedWhile(GameHost& host, double seconds) {
        settle(host);
        std::error_code error;
        const auto from = std::filesystem::file_size(_file, error);
        for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
            SDL_Delay(20);
            host.frames(1);
        }
        std::ifstream in(_file, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(error ? 0 : from));
        std::vector<int16_t> samples(44100);
        bool sounded = false;
        while (in.read(reinterpret_cast<char*>(samples.data()), samples.size() * 2) || in.gcount() > 0) {
            const auto n = static_cast<std::size_t>(in.gcount() / 2);
            sounded = sounded || std::any_of(samples.begin(), samples.begin() + n, [](int16_t s) { return s != 0; });
        }
        return sounded;
    }

private:
    std::string _dir, _file;
};

TEST_F(GameWindow, TheSoundHoldsWhileAnotherWindowHasTheFocusAndGoesOnWithIt) {
    PlayedSound played;
    GameHost::Options options;
    options.window = true;
    GameHost host(options);
    ASSERT_TRUE(host.started());
    engine::SdlBackend* window = windowOf(host);
    ASSERT_NE(window, nullptr);
    OtherWindow other(window->getWindow());
    if (!other.isOpen()) GTEST_SKIP() << "not on X11";
    ASSERT_TRUE(other.giveFocusBack());
    ASSERT_NE(flow::openGrill(host, 0), nullptr);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    ASSERT_TRUE(audio->isBackgroundMusicPlaying()) << "the grill's music";
    ASSERT_TRUE(played.soundedWhile(host, 0.4)) << "the music reaches the device";

    ASSERT_TRUE(other.takeFocus());
    ASSERT_TRUE(runUntil(host, [&] { return audio->isOutputHeld(); })) << "the focus loss reached the game";
    EXPECT_FALSE(played.soundedWhile(host, 0.4)) << "silence while another window has the focus";
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "the game's own music state is left alone";

    ASSERT_TRUE(other.giveFocusBack());
    ASSERT_TRUE(runUntil(host, [&] { return !audio->isOutputHeld(); })) << "the focus came back";
    EXPECT_TRUE(played.soundedWhile(host, 0.4)) << "the music goes on with the focus";
}

#ifdef HOTDOG_PROGRAM
namespace {

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& out,
            const std::string& err, int keepFd = -1) {
    const pid_t child = fork();
    if (child != 0) return child;
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0) _exit(126);
    dup2(o, STDOUT_FILENO);
    dup2(e, STDERR_FILENO);
    if (keepFd >= 0) dup2(keepFd, 3);
    for (const std::string& v : env) ::putenv(const_cast<char*>(v.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// The exit status of child once it ends within seconds; -1 (the child killed) when it does not.
// meanwhile runs between the looks (a game that must answer the child runs its frames there).
int waitFor(pid_t child, double seconds, const std::function<void()>& meanwhile = {}) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int raw = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(child, &raw, WNOHANG) == child) return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        usleep(5000);
        if (meanwhile) meanwhile();
    }
    kill(child, SIGKILL);
    waitpid(child, &raw, 0);
    return -1;
}

// Waits until the X server of display number accepts a connection on its local socket, so that
// a game started next finds the display instead of falling back to SDL's offscreen driver on a
// server still getting ready (seen on a loaded machine).
// True once the X server of display number takes connections, as Xlib makes them on Linux:
// through its abstract socket, else the socket file (which another server starting at the same
// moment may have unlinked).
bool displayAcceptsConnections(const std::string& number, double seconds) {
    const std::string path = "/tmp/.X11-unix/X" + number;
    sockaddr_un address{};
    if (path.size() + 1 >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    const auto connects = [&](bool abstract) {
        sockaddr_un at = address;
        std::copy(path.begin(), path.end(), at.sun_path + (abstract ? 1 : 0));
        const socklen_t length =
            abstract ? static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size()) : sizeof at;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&at), length) == 0;
        ::close(fd);
        return connected;
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (connects(true) || connects(false)) return true;
        usleep(20000);
    }
    return false;
}

std::string readFile(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Starts an X server of the test's own, which says its display number on fd 3 when it is up, and
// waits until it takes connections; its pid, or 0 (the server ended) after three tries. A loaded
// machine that starts several servers at once has left one unreachable now and then: that one
// is ended and another started.
pid_t startXServer(const std::string& dir, std::string& number) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fds[2];
        if (pipe(fds) != 0) return 0;
        const pid_t server = spawn({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"},
                                   {}, dir + "/xvfb.out", dir + "/xvfb.err", fds[1]);
        ::close(fds[1]);
        // The number and a newline, perhaps in more than one read.
        number.clear();
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty() && displayAcceptsConnections(number, 10)) return server;
        std::fprintf(stderr, "the X server said display \"%s\" and took no connection there; another try\n",
                     number.c_str());
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    return 0;
}

}  // namespace

// The X server of the game's window goes away (killed, the session ended) while the child plays,
// under a script (a frame after another) and by itself (napping on a still home screen): the game
// ends at once, through its own shutdown, with what it had set saved.
TEST_F(GameWindow, TheGameEndsCleanlyAtOnceWhenItLosesItsDisplay) {
    for (const bool scripted : {true, false}) {
        SCOPED_TRACE(scripted ? "under a script" : "played");
        char tmpl[] = "/tmp/hotdog-display-XXXXXX";
        const std::string dir = mkdtemp(tmpl);
        std::string displayNumber;
        const pid_t server = startXServer(dir, displayNumber);
        ASSERT_GT(server, 0) << "no X server of our own came up:\n" << readFile(dir + "/xvfb.err");
        const std::string display = ":" + displayNumber;

        // Scripted: sound switched off on the chooser (a setting written), then a long wait.
        std::ofstream(dir + "/script") << "wait 2.2\ntap 568 150\nwait 0.5\ntap 100 540\nsettings\nwait 600\n";
        std::vector<std::string> game = {HOTDOG_PROGRAM, "--assets", HOTDOG_ASSET_DIR, "--data", dir + "/data",
                                         "--pictures", dir + "/pictures"};
        if (scripted) game.insert(game.end(), {"--script", dir + "/script"});
        const pid_t child = spawn(game, {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"}, dir + "/out", dir + "/err");
        bool playing = false;
        for (int i = 0; i < 600 && !playing; ++i) {
            usleep(50000);
            playing = scripted ? readFile(dir + "/out").find("@end") != std::string::npos
                               : std::filesystem::exists(dir + "/data/settings.sqlite");
        }
        if (!scripted) usleep(1500000);  // past the loading picture: a still screen
        // The display is gone once its server has ended (closing its connections is the last
        // thing it does, and a loaded machine may take a while to get it there).
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        const auto lost = std::chrono::steady_clock::now();
        const int status = waitFor(child, 10);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - lost).count();
        const std::string out = readFile(dir + "/out"), err = readFile(dir + "/err");
        ASSERT_TRUE(playing) << "the game did not start:\n" << out << err;
        EXPECT_EQ(status, 0) << err;
        // It ends in 40-80 ms on a quiet machine; the bound leaves room for a test machine busy
        // with other suites and still tells an orderly end from the half minute the software
        // swap used to spin in a dead connection.
        EXPECT_LT(seconds, 5.0) << err;
        EXPECT_NE(err.find("window: the display went away; the game ends"), std::string::npos) << err;
        EXPECT_EQ(err.find("X connection"), std::string::npos) << "Xlib ended it:\n" << err;
        if (scripted) {
            EXPECT_NE(out.find("sound=true"), std::string::npos) << out;
            // What a next start reads.
            std::ofstream(dir + "/settings-script") << "settings\n";
            const pid_t next = spawn({HOTDOG_PROGRAM, "--headless", "--assets", HOTDOG_ASSET_DIR, "--data",
                                      dir + "/data", "--pictures", dir + "/pictures", "--script",
                                      dir + "/settings-script"},
                                     {}, dir + "/next.out", dir + "/next.err");
            EXPECT_EQ(waitFor(next, 60), 0) << readFile(dir + "/next.err");
            EXPECT_NE(readFile(dir + "/next.out").find("sound=true"), std::string::npos) << readFile(dir + "/next.out");
        }
        std::filesystem::remove_all(dir);
    }
}
#endif

#ifdef HOTDOG_PROGRAM
// A second start on the data folder of a game whose window is minimised (or behind another
// window): with a window, the running game comes forward, restored and with the focus, and the
// second start ends with status 0 saying so; headless, it is refused as before and the running
// game is left as it is.
TEST_F(GameWindow, ASecondStartBringsTheRunningGameForward) {
    GameHost::Options options;
    options.window = true;
    GameHost host(options);
    ASSERT_TRUE(host.started());
    engine::SdlBackend* window = windowOf(host);
    ASSERT_NE(window, nullptr);
    OtherWindow other(window->getWindow());
    if (!other.isOpen()) GTEST_SKIP() << "not on X11";
    SDL_Window* sdlWindow = window->getWindow();
    auto flags = [&] { return SDL_GetWindowFlags(sdlWindow); };
    const std::string dir = host.shotsDir();
    std::filesystem::create_directories(dir);
    // Plays the host while the second start runs: it is the host that answers.
    auto secondStart = [&](bool headless, std::string& err) {
        std::vector<std::string> args = {HOTDOG_PROGRAM, "--assets", HOTDOG_ASSET_DIR, "--data", host.dataDir()};
        if (headless) args.insert(args.end(), {"--headless", "--script", "/dev/null"});
        const pid_t child = spawn(args, {"SDL_AUDIODRIVER=dummy"}, dir + "/second.out", dir + "/second.err");
        const int status = waitFor(child, 15.0, [&] { host.frames(1); });
        err = readFile(dir + "/second.err");
        return status;
    };

    SDL_MinimizeWindow(sdlWindow);
    const bool minimised = runUntil(host, [&] { return (flags() & SDL_WINDOW_MINIMIZED) != 0; }, 600);
    if (!minimised) {
        ASSERT_TRUE(other.takeFocus());
    }
    ASSERT_TRUE(runUntil(host, [&] { return !(flags() & SDL_WINDOW_INPUT_FOCUS); })) << "the game still has the focus";

    std::string err;
    EXPECT_EQ(secondStart(true, err), 1) << err;
    EXPECT_NE(err.find("is in use by another running game"), std::string::npos) << err;
    host.frames(5);
    EXPECT_FALSE(flags() & SDL_WINDOW_INPUT_FOCUS) << "a headless start brought nothing forward";

    EXPECT_EQ(secondStart(false, err), 0) << err;
    EXPECT_NE(err.find("its window was brought forward"), std::string::npos) << err;
    // The window manager restores, raises and focuses in its own time, later on a loaded machine.
    EXPECT_TRUE(runUntil(host, [&] { return !(flags() & SDL_WINDOW_MINIMIZED) && (flags() & SDL_WINDOW_INPUT_FOCUS); }, 1000))
        << "the running game did not come forward (minimised first: " << minimised << ")";
    EXPECT_NE(host.first<HomeLayer>(), nullptr) << "the game plays on where it was";
}
#endif

#ifdef HOTDOG_PROGRAM
TEST_F(GameWindow, AStartWithoutASoundCardPrintsOneLineAndNoLibraryNoise) {
    char tmpl[] = "/tmp/hotdog-quiet-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::ofstream(dir + "/script") << "wait 0.2\n";
    // SDL's default driver order, as on a player's machine.
    const std::string command = std::string("env -u SDL_AUDIODRIVER '") + HOTDOG_PROGRAM + "' --assets '" +
                                HOTDOG_ASSET_DIR + "' --data '" + dir + "/data' --pictures '" + dir +
                                "/pictures' --script '" + dir + "/script' >/dev/null 2>'" + dir + "/err'";
    const int raw = std::system(command.c_str());
    std::stringstream err;
    err << std::ifstream(dir + "/err").rdbuf();
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << err.str();
    const std::string text = err.str();
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
    // On a machine with a sound device there is nothing to say at all.
    const std::size_t silent = text.find("the game stays silent");
    if (silent != std::string::npos) {
        EXPECT_EQ(text.find("the game stays silent", silent + 1), std::string::npos) << text;
        EXPECT_EQ(text.rfind('\n', silent), std::string::npos) << "the first line is ours:\n" << text;
    }
}
#endif

}  // namespace
