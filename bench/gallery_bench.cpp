// The favourites gallery at any count, headless (Mesa llvmpipe), favourites of 1136 × 640:
//
// - opening with 10, 50, 200, 1,000 and 3,000 favourites: the time from building the gallery
//   to its first frame drawn, the texture memory it then holds and the process's resident
//   memory, with the thumbnail files an earlier visit left; and the first visit after that
//   many new favourites (no thumbnail files), which has to make them;
// - scrolling through all of them, top to bottom at 60 points a frame (a quick fling): the
//   longest frame's own work (the main thread's CPU time for the frame: the update, the cells
//   and thumbnails it makes, the drawing it submits; not the rasteriser's threads, which the
//   software driver runs in place of a GPU) and the mean, with the thumbnail files there and
//   without them; and, for scale, the mean wall time of a frame to glFinish, and that of a
//   still frame of the same gallery (the fill floor of the driver);
// - the peak memory of making the thumbnail of a hostile favourite: a PNG of some 270 KB whose
//   header declares 8192 × 8192;
// against a baseline measured in the same run: decoding 200 quarter-size pictures (284 × 160,
// what the thumbnails are). The summary after the table gives each opening against the one
// with 50 favourites (limit 2×), the textures held (limit 64 MiB), the resident memory against
// the gallery with 50 (limit 1.2×), and each scroll's longest frame (limit 16.7 ms).
//
//   cmake -S . -B build-bench -DHOTDOG_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --parallel 4 --target gallery_bench && build-bench/bench/gallery_bench 2>/dev/null
//
// (standard error carries the engine's log lines). The favourites are 50 pictures composed
// once and hard-linked under the larger counts' numbers, so the folders cost no time to make.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <png.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "FavouritePictures.h"
#include "Classes/saved/FavouriteThumbnail.h"
#include "Classes/saved/GameSettings.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/gallery/MyFavLayer.h"
#include "Classes/saved/StoredPictures.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/egl/EglGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "Classes/module/StandaloneHost.h"

namespace fs = std::filesystem;

namespace {

constexpr int kW = 1136, kH = 640, kDistinct = 50, kQuarters = 200;
constexpr double kMiB = 1024.0 * 1024.0;
constexpr float kScrollStep = 60.f;  // points a frame
const int kCounts[] = {10, 50, 200, 1000, 3000};

// A /proc/self/status field in kB, as MiB.
double statusMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0) return std::atof(line.c_str() + prefix.size()) / 1024.0;
    return 0.0;
}

// Resident memory after the allocator has given back what it can.
double residentMiB() {
    malloc_trim(0);
    return statusMiB("VmRSS");
}

// Starts a new peak of resident memory from what is resident now.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The CPU time this thread has used, in milliseconds.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A PNG of side × side pixels, RGBA, all transparent black: some 270 KB for 8192 × 8192.
bool writeHostilePng(const std::string& path, int side) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(side) * 4, 0);
    for (int y = 0; y < side; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

// The game booted headless once for the whole run; a data folder for every count, and a folder
// of quarter-size copies for the baseline.
struct Gallery {
    std::string root, quarters;
    std::map<int, std::string> folders;
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<AppDelegate> app;
    bool ready = false;

    Gallery() {
        char tmpl[] = "/tmp/hotdog-gallery-bench-XXXXXX";
        root = mkdtemp(tmpl);
        const std::string base = root + "/base/";
        quarters = root + "/quarters/";
        fs::create_directories(base);
        fs::create_directories(quarters);
        if (!favourites::writeFavourites(base, HOTDOG_ASSET_DIR, kDistinct, kW, kH)) return;
        for (int i = 1; i <= kQuarters; ++i) {
            engine::Image quarter;
            const std::string name = StoredPictures::favouriteName(i);
            if (!quarter.initWithImageFileReduced(base + StoredPictures::favouriteName((i - 1) % kDistinct + 1),
                                                  FavouriteThumbnail::kReduction))
                return;
            quarter.saveToFile(quarters + name, engine::Image::Format::PNG);
        }
        for (int count : kCounts) {
            const std::string folder = root + "/" + std::to_string(count) + "/";
            fs::create_directories(folder);
            for (int i = 1; i <= count; ++i)
                fs::create_hard_link(base + StoredPictures::favouriteName((i - 1) % kDistinct + 1),
                                     folder + StoredPictures::favouriteName(i));
            folders[count] = folder;
        }
        engine::FileUtils::setWritablePath(base);
        engine::FileUtils::setAssetRoot(HOTDOG_ASSET_DIR);
        engine::SettingsStore::setDatabasePath("");
        StandaloneHost::Config bridge;
        bridge.headless = true;
        bridge.picturesDir = root + "/pictures";
        StandaloneHost::configure(bridge);
        engine::AudioEngine::initialise(engine::AudioEngine::Backend::Headless);
        backend = std::make_unique<engine::HeadlessBackend>();
        backend->setGraphicsContext(std::make_unique<engine::EglGraphicsContext>());
        engine::BackendConfig config;
        config.frameSize = engine::Size(kW, kH);
        if (!backend->open(config)) return;
        app = std::make_unique<AppDelegate>();
        ready = app->launch(*backend);
        frame();  // the home screen is up
    }
    ~Gallery() {
        engine::Director::destroyInstance();
        engine::AudioEngine::end();
        engine::SettingsStore::destroyInstance();
        engine::FileUtils::destroyInstance();
        app.reset();
        backend.reset();
        engine::AutoreleasePool::current().clear();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void frame() {
        engine::Director::getInstance()->mainLoop(1.0 / 60.0);
        engine::AutoreleasePool::current().clear();
    }
    // The gallery of count favourites from here on.
    void use(int count) {
        engine::FileUtils::setWritablePath(folders[count]);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        GameSettings::setFileNumb(count);
    }
    // A scene of nothing, and the last gallery and its textures gone.
    static void blank() {
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        frame();
        frame();
    }
    // Opens the gallery and draws its first frame.
    static void open() {
        engine::Director::getInstance()->replaceScene(MyFavLayer::CreateScence());
        frame();
        glFinish();  // count the drawing, not only the queuing
    }
    static KDGridView* grid() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<MyFavLayer*>(child))
                return dynamic_cast<KDGridView*>(layer->getChildByTag(MyFavLayer::kGridTag));
        return nullptr;
    }
};

Gallery& gallery() {
    static Gallery g;
    if (!g.ready) {
        std::fprintf(stderr, "gallery_bench: the game did not start\n");
        std::exit(1);
    }
    return g;
}

void BM_Baseline_Decode200QuarterSize(benchmark::State& state) {
    Gallery& g = gallery();
    for (auto _ : state) {
        for (int i = 1; i <= kQuarters; ++i) {
            engine::Image image;
            if (!image.initWithImageFile(g.quarters + StoredPictures::favouriteName(i))) state.SkipWithError("decode");
            benchmark::DoNotOptimize(image.getData());
        }
    }
}

// Opens the gallery of state.range(0) favourites from a scene of nothing; firstVisit removes
// the thumbnail files first.
void openGallery(benchmark::State& state, bool firstVisit) {
    Gallery& g = gallery();
    const int count = static_cast<int>(state.range(0));
    g.use(count);
    if (!firstVisit) {
        // An earlier visit has left the thumbnail files (of every favourite: scroll to the end).
        Gallery::open();
        if (KDGridView* grid = Gallery::grid()) {
            for (float y = grid->getScrollView()->getContentOffset().y; y < 0.f; y += kScrollStep) {
                grid->getScrollView()->setContentOffset(engine::Vec2(0.f, y));
                Gallery::frame();
            }
        }
    }
    std::size_t before = 0, open = 0;
    double resident = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Gallery::blank();
        if (firstVisit) fs::remove_all(g.folders[count] + ".thumbnails");
        before = engine::Texture2D::liveBytes();
        state.ResumeTiming();

        Gallery::open();

        state.PauseTiming();
        open = engine::Texture2D::liveBytes();
        resident = residentMiB();
        state.ResumeTiming();
    }
    state.counters["textures_MiB"] = static_cast<double>(open) / kMiB;
    state.counters["gallery_MiB"] = static_cast<double>(open - before) / kMiB;
    state.counters["resident_MiB"] = resident;
    Gallery::blank();
}

// Scrolls the gallery of state.range(0) favourites from the top to the end; firstVisit removes
// the thumbnail files first. The time is the whole scroll's; the counters give its frames.
void scrollGallery(benchmark::State& state, bool firstVisit) {
    Gallery& g = gallery();
    const int count = static_cast<int>(state.range(0));
    g.use(count);
    double longest = 0, cpu = 0, wall = 0, still = 0, finishWall = 0;
    int frames = 0;
    constexpr int kStillFrames = 30;
    for (auto _ : state) {
        state.PauseTiming();
        Gallery::blank();
        if (firstVisit) fs::remove_all(g.folders[count] + ".thumbnails");
        Gallery::open();
        Gallery::frame();
        KDGridView* grid = Gallery::grid();
        if (!grid) {
            state.SkipWithError("no grid");
            break;
        }
        const auto stillStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kStillFrames; ++i) {
            Gallery::frame();
            glFinish();
        }
        still = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stillStart).count() /
                kStillFrames;
        state.ResumeTiming();
        for (float y = grid->getScrollView()->getContentOffset().y; y < kScrollStep; y += kScrollStep) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuMs();
            grid->getScrollView()->setContentOffset(engine::Vec2(0.f, std::min(y, 0.f)));
            Gallery::frame();
            const auto queued = std::chrono::steady_clock::now();
            glFinish();
            finishWall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - queued).count();
            const double ms = threadCpuMs() - cpuStart;
            longest = std::max(longest, ms);
            cpu += ms;
            wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            ++frames;
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["mean_frame_ms"] = frames ? cpu / frames : 0;
    state.counters["mean_wall_ms"] = frames ? wall / frames : 0;
    state.counters["still_wall_ms"] = still;
    state.counters["finish_wall_ms"] = frames ? finishWall / frames : 0;
    state.counters["frames"] = frames;
    Gallery::blank();
}

void BM_OpenGallery(benchmark::State& state) { openGallery(state, false); }
void BM_OpenGallery_FirstVisit(benchmark::State& state) { openGallery(state, true); }
void BM_ScrollGallery(benchmark::State& state) { scrollGallery(state, false); }
void BM_ScrollGallery_FirstVisit(benchmark::State& state) { scrollGallery(state, true); }

// The thumbnail of a favourite whose small file declares 8192 × 8192: the peak resident memory
// above what was resident before.
void BM_HostileFavouriteThumbnail(benchmark::State& state) {
    Gallery& g = gallery();
    const std::string path = g.root + "/hostile/hotdoged1.png";
    fs::create_directories(g.root + "/hostile");
    if (!writeHostilePng(path, 8192)) {
        state.SkipWithError("cannot write the hostile picture");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(g.root + "/hostile/.thumbnails");
        const double before = residentMiB();
        resetPeak();
        state.ResumeTiming();
        engine::Texture2D* texture = FavouriteThumbnail::textureFor(path);
        benchmark::DoNotOptimize(texture);
        state.PauseTiming();
        peak = std::max(peak, statusMiB("VmHWM") - before);
        FavouriteThumbnail::forget(path);
        state.ResumeTiming();
    }
    state.counters["file_KiB"] = static_cast<double>(fs::file_size(path)) / 1024.0;
    state.counters["peak_MiB"] = peak;
}

void counts(benchmark::internal::Benchmark* b) {
    for (int count : kCounts) b->Arg(count);
}

BENCHMARK(BM_Baseline_Decode200QuarterSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGallery)->Apply(counts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenGallery_FirstVisit)->Apply(counts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ScrollGallery)->Apply(counts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ScrollGallery_FirstVisit)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HostileFavouriteThumbnail)->Unit(benchmark::kMillisecond)->Iterations(3);

// Prints, after the usual table, each measure against the goal the gallery is built to.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            Row& row = _rows[r.benchmark_name()];
            row.ms = r.GetAdjustedRealTime();
            for (const auto& [name, counter] : r.counters) row.counters[name] = counter.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        if (auto base = _rows.find("BM_Baseline_Decode200QuarterSize"); base != _rows.end())
            std::printf("baseline: 200 quarter-size pictures decode in %.1f ms\n", base->second.ms);
        for (const char* kind : {"BM_OpenGallery", "BM_OpenGallery_FirstVisit"}) {
            const std::string name = kind;
            auto ref = _rows.find(name + "/50/iterations:" + (name == "BM_OpenGallery" ? "5" : "1"));
            if (ref == _rows.end() || ref->second.ms <= 0) continue;
            std::printf("%s against 50 favourites (time limit 2.00x, resident limit 1.20x, textures 64 MiB):\n", kind);
            for (int count : kCounts) {
                auto it = _rows.find(name + "/" + std::to_string(count) + "/iterations:" +
                                     (name == "BM_OpenGallery" ? "5" : "1"));
                if (it == _rows.end()) continue;
                std::printf("  %5d favourites  %8.1f ms  %6.2fx   textures %6.1f MiB   resident %7.1f MiB  %5.2fx\n",
                            count, it->second.ms, it->second.ms / ref->second.ms, it->second.counters["textures_MiB"],
                            it->second.counters["resident_MiB"],
                            it->second.counters["resident_MiB"] / ref->second.counters["resident_MiB"]);
            }
        }
        std::printf("scrolling through every favourite at %.0f points a frame, the main thread's CPU per frame\n"
                    "(longest frame limit 16.7 ms), and the wall time per frame against a still frame's:\n",
                    kScrollStep);
        for (const auto& [name, row] : _rows) {
            if (name.rfind("BM_ScrollGallery", 0) != 0) continue;
            std::printf("  %-44s longest %6.2f ms  mean %5.2f ms  over %5.0f frames   wall %5.2f ms, still %5.2f ms\n",
                        name.c_str(), row.counters.at("longest_frame_ms"), row.counters.at("mean_frame_ms"),
                        row.counters.at("frames"), row.counters.at("mean_wall_ms"), row.counters.at("still_wall_ms"));
        }
        for (const auto& [name, row] : _rows) {
            if (name.rfind("BM_HostileFavouriteThumbnail", 0) != 0) continue;
            std::printf("thumbnail of a %.0f KiB PNG declaring 8192 x 8192: peak %.1f MiB above what was resident\n",
                        row.counters.at("file_KiB"), row.counters.at("peak_MiB"));
        }
    }

private:
    struct Row {
        double ms = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Row> _rows;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
