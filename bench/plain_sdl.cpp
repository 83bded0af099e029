// A plain SDL2 program that shows a screen of pictures in a window at 60 frames a second, the
// way a small SDL2 game would: SDL's own renderer (whichever it picks), one texture a picture,
// each frame cleared, every picture copied to its place, presented, then a sleep until the next
// frame is due. window_bench runs it as the floor of a window's steady frame.
//
//   plain_sdl LAYOUT WxH SECONDS WARMUP [nearest]
//
// LAYOUT holds one picture a line: `RAWFILE W H  X Y DW DH  SX SY SW SH  ANGLE ALPHA`, with
// RAWFILE W × H straight-alpha RGBA bytes, the destination and source rectangles in pixels
// (destination origin top-left), the angle in degrees clockwise and the alpha 0–255. After
// Pictures are filtered as the game filters them, linearly where drawn scaled, turned or off the
// pixel grid and nearest where every texel lands on one pixel, so that the screen looks the
// same; `nearest` leaves every texture at SDL's default, nearest (scaled pictures look blocky).
// After WARMUP seconds it measures SECONDS of frames and prints one line:
//   `plain_sdl RENDERER FRAMES CPU_MS`  (CPU of the whole process over those frames)
#include <SDL.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect destination{};
    double angle = 0.0;
};

double cpuMillis() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

bool readRaw(const std::string& path, int w, int h, std::vector<unsigned char>& pixels) {
    std::ifstream in(path, std::ios::binary);
    pixels.resize(static_cast<std::size_t>(w) * h * 4);
    return in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size())).good();
}

bool whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

// Drawn texel for pixel: upright, unscaled, on the pixel grid.
bool texelForPixel(const Picture& p) {
    return p.angle == 0.0 && whole(p.destination.x) && whole(p.destination.y) &&
           std::fabs(p.destination.w - static_cast<float>(p.source.w)) < 1e-3f &&
           std::fabs(p.destination.h - static_cast<float>(p.source.h)) < 1e-3f;
}

bool loadLayout(SDL_Renderer* renderer, const char* file, bool allNearest, std::vector<Picture>& pictures) {
    std::ifstream in(file);
    std::string line;
    std::vector<unsigned char> pixels;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string raw;
        int w = 0, h = 0, alpha = 255;
        Picture p;
        if (!(fields >> raw >> w >> h >> p.destination.x >> p.destination.y >> p.destination.w >> p.destination.h >>
              p.source.x >> p.source.y >> p.source.w >> p.source.h >> p.angle >> alpha))
            continue;
        if (!readRaw(raw, w, h, pixels)) return false;
        p.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!p.texture) return false;
        SDL_UpdateTexture(p.texture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(p.texture, static_cast<Uint8>(alpha));
        if (!allNearest && !texelForPixel(p)) SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        pictures.push_back(p);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    const bool allNearest = argc == 6 && std::string(argv[5]) == "nearest";
    if ((argc != 5 && !allNearest) || std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: %s LAYOUT WxH SECONDS WARMUP [nearest]\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[3]), warmup = std::atof(argv[4]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    std::vector<Picture> pictures;
    if (!renderer || !loadLayout(renderer, argv[1], allNearest, pictures)) {
        std::fprintf(stderr, "plain_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const Uint64 perSecond = SDL_GetPerformanceFrequency();
    const Uint64 interval = perSecond / 60;
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 next = start;
    double cpuAtWarm = 0.0;
    long frames = 0;
    bool measuring = false;
    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Picture& p : pictures)
            SDL_RenderCopyExF(renderer, p.texture, &p.source, &p.destination, p.angle, nullptr, SDL_FLIP_NONE);
        SDL_RenderPresent(renderer);
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) / perSecond;
        if (!measuring && elapsed >= warmup) {
            measuring = true;
            cpuAtWarm = cpuMillis();
            frames = 0;
        } else if (measuring) {
            ++frames;
            if (elapsed >= warmup + seconds) break;
        }
        next += interval;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / perSecond));
        else next = now;
    }
    std::printf("plain_sdl %s %ld %.1f\n", info.name, frames, cpuMillis() - cpuAtWarm);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
