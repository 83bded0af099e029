// What a steady frame costs the game in a window against a plain SDL2 program showing the same
// pictures, and what a still screen costs against a moving one; under an X server:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/window_bench [--size WxH] [--rounds N] [--seconds S]
//
// (defaults 1136x640, 5 rounds, 4 s). Each round, in turn:
//   - grill: the game in its window on the grill with its flames (the real frame loop on the
//     wall clock), CPU of the whole process over S seconds after one of warm-up;
//   - plain: bench/plain_sdl, a plain SDL2 program, showing the quads of one grill frame (each
//     texture read back from GL and handed over as raw pixels) at 60 frames a second, filtered
//     as the game filters them (the same look); "plain near." the same with SDL's default
//     nearest filtering for every picture (scaled ones blocky);
//   - home still: the game on the home screen after the loading picture, where nothing moves;
//   - home drawn: the same screen with an empty timer every frame, which keeps the loop from
//     taking it for still: every frame drawn and presented, as the loop did before.
// The X server's CPU over the same seconds is measured beside each (the frames it is sent cost
// it too). Printed: medians of the rounds, CPU ms per frame and per second (percent of a core).
#include <GLES2/gl2.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"

namespace {

namespace fs = std::filesystem;

FILE* g_out = stdout;  // the real standard output; the game host captures fd 1

double cpuMillis() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The X server of DISPLAY (an Xvfb whose command line names it), or 0.
pid_t xServer() {
    const char* display = std::getenv("DISPLAY");
    if (!display) return 0;
    DIR* proc = opendir("/proc");
    if (!proc) return 0;
    pid_t found = 0;
    while (dirent* e = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
        if (pid <= 0) continue;
        std::ifstream in("/proc/" + std::string(e->d_name) + "/cmdline");
        std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
        if (cmdline.find("Xvfb") != std::string::npos && cmdline.find(std::string(display) + " ") != std::string::npos)
            found = pid;
    }
    closedir(proc);
    return found;
}

double processCpuMillis(pid_t pid) {
    if (pid <= 0) return 0.0;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::vector<std::string> fields;
    std::size_t at = close + 2;
    while (at < stat.size()) {
        const std::size_t space = stat.find(' ', at);
        fields.push_back(stat.substr(at, space - at));
        if (space == std::string::npos) break;
        at = space + 1;
    }
    // utime and stime are fields 14 and 15 of stat; fields[0] here is field 3.
    if (fields.size() < 13) return 0.0;
    return (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) * 1000.0 / sysconf(_SC_CLK_TCK);
}

struct Cost {
    double cpuMs = 0, serverMs = 0, seconds = 0;
    long frames = 0;
    double perFrame() const { return frames > 0 ? cpuMs / frames : 0.0; }
    double percent() const { return seconds > 0 ? cpuMs / (seconds * 10.0) : 0.0; }
    double serverPercent() const { return seconds > 0 ? serverMs / (seconds * 10.0) : 0.0; }
};

// Runs the game's own frame loop for warmup + seconds and measures the last seconds.
Cost runLoop(GameHost& host, double seconds, double warmup) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scheduler* scheduler = director->getScheduler();
    const pid_t server = xServer();
    Cost cost;
    double cpu0 = 0, server0 = 0;
    unsigned long frames0 = 0;
    scheduler->schedule(
        [&](float) {
            cpu0 = cpuMillis();
            server0 = processCpuMillis(server);
            frames0 = director->getTotalFrames();
        },
        nullptr, static_cast<float>(warmup), "benchWarm", 0);
    scheduler->schedule(
        [&](float) {
            cost.cpuMs = cpuMillis() - cpu0;
            cost.serverMs = processCpuMillis(server) - server0;
            cost.frames = static_cast<long>(director->getTotalFrames() - frames0);
            director->end();
        },
        nullptr, static_cast<float>(warmup + seconds), "benchEnd", 0);
    cost.seconds = seconds;
    host.session().run();
    return cost;
}

GameHost::Options windowOptions(int width, int height) {
    GameHost::Options options;
    options.width = width;
    options.height = height;
    options.window = true;
    options.drawEveryFrame = true;
    return options;
}

// The quads of one frame as plain_sdl's layout, each texture read back into a raw file in dir.
bool writeLayout(const std::string& dir, const std::string& layoutFile) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = engine::RenderModule::getRenderer();
    std::vector<engine::RecordedQuad> quads;
    renderer->setScreenRecording(&quads);
    director->mainLoop(1.0 / 60.0);
    renderer->setScreenRecording(nullptr);
    std::map<GLuint, engine::Texture2D*> byName;
    for (engine::Texture2D* t : engine::Texture2D::liveTextures()) byName[t->getName()] = t;
    const engine::Rect view(director->getVisibleOrigin(), director->getVisibleSize());
    const float sw = static_cast<float>(renderer->getScreenWidth()), sh = static_cast<float>(renderer->getScreenHeight());
    const auto px = [&](const engine::QuadVertex& v) {
        return engine::Vec2((v.x - view.getMinX()) / view.size.width * sw, sh - (v.y - view.getMinY()) / view.size.height * sh);
    };
    std::ofstream layout(layoutFile);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    std::map<GLuint, std::string> written;
    for (const engine::RecordedQuad& q : quads) {
        engine::Texture2D* t = byName[q.texture];
        if (!t) continue;
        const int w = t->getPixelsWide(), h = t->getPixelsHigh();
        if (!written.count(q.texture)) {
            std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, q.texture, 0);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            const std::string raw = dir + "/" + std::to_string(q.texture) + ".rgba";
            std::ofstream(raw, std::ios::binary).write(reinterpret_cast<const char*>(pixels.data()),
                                                       static_cast<std::streamsize>(pixels.size()));
            written[q.texture] = raw;
        }
        const engine::Vec2 bl = px(q.quad.bl), br = px(q.quad.br), tl = px(q.quad.tl), tr = px(q.quad.tr);
        const float dw = std::hypot(br.x - bl.x, br.y - bl.y), dh = std::hypot(tl.x - bl.x, tl.y - bl.y);
        const float cx = (bl.x + br.x + tl.x + tr.x) / 4, cy = (bl.y + br.y + tl.y + tr.y) / 4;
        const double angle = std::atan2(br.y - bl.y, br.x - bl.x) * 180.0 / M_PI;
        const float u0 = std::min(q.quad.bl.u, q.quad.tr.u), u1 = std::max(q.quad.bl.u, q.quad.tr.u);
        const float v0 = std::min(q.quad.bl.v, q.quad.tr.v), v1 = std::max(q.quad.bl.v, q.quad.tr.v);
        layout << written[q.texture] << ' ' << w << ' ' << h << ' ' << cx - dw / 2 << ' ' << cy - dh / 2 << ' ' << dw
               << ' ' << dh << ' ' << std::lround(u0 * w) << ' ' << std::lround(v0 * h) << ' '
               << std::lround((u1 - u0) * w) << ' ' << std::lround((v1 - v0) * h) << ' ' << angle << ' '
               << static_cast<int>(q.quad.bl.color.a) << '\n';
    }
    glBindFramebuffer(GL_FRAMEBUFFER, renderer->getScreenFramebuffer());
    glDeleteFramebuffers(1, &fbo);
    return !written.empty();
}

Cost runPlain(const std::string& layout, int width, int height, double seconds, double warmup, bool allNearest) {
    const pid_t server = xServer();
    const std::string command = std::string(PLAIN_SDL) + " " + layout + " " + std::to_string(width) + "x" +
                                std::to_string(height) + " " + std::to_string(seconds) + " " + std::to_string(warmup) +
                                (allNearest ? " nearest" : "");
    Cost cost;
    cost.seconds = seconds;
    FILE* child = popen(command.c_str(), "r");
    if (!child) return cost;
    // The server's CPU from the end of the warm-up: the child says nothing until it ends, so
    // sample it on a timer of our own.
    usleep(static_cast<useconds_t>(warmup * 1e6));
    const double server0 = processCpuMillis(server);
    char renderer[64] = {0};
    if (std::fscanf(child, "plain_sdl %63s %ld %lf", renderer, &cost.frames, &cost.cpuMs) != 3) cost.frames = 0;
    cost.serverMs = processCpuMillis(server) - server0;
    pclose(child);
    static bool told = false;
    if (!told) std::fprintf(g_out, "plain SDL2 program: SDL's %s renderer\n", renderer);
    told = true;
    return cost;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Series {
    std::vector<double> perFrame, percent, server, fps;
    void add(const Cost& c) {
        perFrame.push_back(c.perFrame());
        percent.push_back(c.percent());
        server.push_back(c.serverPercent());
        fps.push_back(c.seconds > 0 ? c.frames / c.seconds : 0);
    }
};

void report(const char* what, const Series& s) {
    std::fprintf(g_out, "%-12s %8.2f %9.1f %8.1f %7.1f\n", what, median(s.perFrame), median(s.percent), median(s.server),
                 median(s.fps));
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1136, height = 640, rounds = 5;
    double seconds = 4.0;
    const double warmup = 1.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--size" && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) continue;
        if (arg == "--rounds" && (rounds = std::atoi(argv[i + 1])) > 0) continue;
        if (arg == "--seconds" && (seconds = std::atof(argv[i + 1])) > 0) continue;
        std::fprintf(stderr, "usage: %s [--size WxH] [--rounds N] [--seconds S]\n", argv[0]);
        return 2;
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "window_bench: no DISPLAY; run it under xvfb-run\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "none", 0);  // neither program plays sound
    g_out = fdopen(dup(STDOUT_FILENO), "w");
    char tmpl[] = "/tmp/hotdog-window-bench-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string layout = dir + "/grill.layout";
    Series grill, plain, plainNearest, still, drawn;
    std::vector<double> grillOverPlain, grillOverNearest, stillOverGrill;
    for (int round = 0; round < rounds; ++round) {
        {
            GameHost host(windowOptions(width, height));
            if (!host.started() || !flow::openGrill(host, 1)) return std::fprintf(g_out, "no grill\n"), 1;
            host.wait(0.5);
            if (round == 0 && !writeLayout(dir, layout)) return std::fprintf(g_out, "no layout\n"), 1;
            grill.add(runLoop(host, seconds, warmup));
        }
        plain.add(runPlain(layout, width, height, seconds, warmup, false));
        plainNearest.add(runPlain(layout, width, height, seconds, warmup, true));
        {
            GameHost host(windowOptions(width, height));
            if (!host.started()) return 1;
            host.wait(2.5);
            still.add(runLoop(host, seconds, warmup));
        }
        {
            GameHost host(windowOptions(width, height));
            if (!host.started()) return 1;
            host.wait(2.5);
            engine::Director::getInstance()->getScheduler()->schedule([](float) {}, nullptr, 0.f, "benchEveryFrame");
            drawn.add(runLoop(host, seconds, warmup));
        }
        grillOverPlain.push_back(grill.perFrame.back() / plain.perFrame.back());
        grillOverNearest.push_back(grill.perFrame.back() / plainNearest.perFrame.back());
        stillOverGrill.push_back(still.percent.back() / grill.percent.back());
    }
    std::fprintf(g_out, "window frames at %dx%d, medians of %d paired rounds of %.0f s\n", width, height, rounds, seconds);
    std::fprintf(g_out, "%-12s %8s %9s %8s %7s\n", "screen", "cpu ms/fr", "cpu %", "X cpu %", "fps");
    report("grill", grill);
    report("plain SDL2", plain);
    report("plain near.", plainNearest);
    report("home still", still);
    report("home drawn", drawn);
    std::fprintf(g_out,
                 "medians of the rounds' ratios: grill / plain SDL2 per frame %.2fx (/ plain SDL2 all nearest %.2fx); "
                 "home still / grill per second %.3f\n",
                 median(grillOverPlain), median(grillOverNearest), median(stillOverGrill));
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
