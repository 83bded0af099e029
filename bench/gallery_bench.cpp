// Opening the favourites gallery with 200 favourites of 1136 × 640, headless (Mesa llvmpipe):
// the time from building the gallery to its first frame drawn, and the texture memory it
// holds then, against a baseline measured in the same run: decoding 200 quarter-size pictures
// (284 × 160, what the thumbnails are). Two openings are measured: the usual one, with the
// thumbnail files an earlier visit left, and the first visit after 200 new favourites, which
// decodes every favourite reduced and writes its thumbnail file.
//
//   cmake -S . -B build-bench -DHOTDOG_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target gallery_bench && build-bench/bench/gallery_bench 2>/dev/null
//
// (standard error carries the engine's log lines, one for every picture written).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "FavouritePictures.h"
#include "FavouriteThumbnail.h"
#include "MyFavLayer.h"
#include "StoredPictures.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/headless/EglGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "module/DesktopHost.h"

namespace fs = std::filesystem;

namespace {

constexpr int kW = 1136, kH = 640, kFavourites = 200;
constexpr double kMiB = 1024.0 * 1024.0;

// The game booted headless once for the whole run, on a data folder of 200 favourites, and a
// folder of their quarter-size copies for the baseline.
struct Gallery {
    std::string root, data, quarters;
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<AppDelegate> app;
    bool ready = false;

    Gallery() {
        char tmpl[] = "/tmp/hotdog-gallery-bench-XXXXXX";
        root = mkdtemp(tmpl);
        data = root + "/data/";
        quarters = root + "/quarters/";
        fs::create_directories(data);
        fs::create_directories(quarters);
        if (!favourites::writeFavourites(data, HOTDOG_ASSET_DIR, kFavourites, kW, kH)) return;
        for (int i = 1; i <= kFavourites; ++i) {
            engine::Image quarter;
            const std::string name = StoredPictures::favouriteName(i);
            if (!quarter.initWithImageFileReduced(data + name, FavouriteThumbnail::kReduction)) return;
            quarter.saveToFile(quarters + name, engine::Image::Format::PNG);
        }
        engine::FileUtils::setWritablePath(data);
        engine::FileUtils::setAssetRoot(HOTDOG_ASSET_DIR);
        engine::SettingsStore::setDatabasePath("");
        DesktopHost::Config bridge;
        bridge.headless = true;
        bridge.picturesDir = root + "/pictures";
        DesktopHost::configure(bridge);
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
        for (int i = 1; i <= kFavourites; ++i) {
            engine::Image image;
            if (!image.initWithImageFile(g.quarters + StoredPictures::favouriteName(i))) state.SkipWithError("decode");
            benchmark::DoNotOptimize(image.getData());
        }
    }
}

// Opens the gallery from a running scene of nothing and draws its first frame; firstVisit
// removes the thumbnail files first.
void openGallery(benchmark::State& state, bool firstVisit) {
    Gallery& g = gallery();
    engine::Director* director = engine::Director::getInstance();
    std::size_t before = 0, open = 0;
    if (!firstVisit) {
        // An earlier visit has left the thumbnail files.
        director->replaceScene(MyFavLayer::CreateScence());
        Gallery::frame();
    }
    for (auto _ : state) {
        state.PauseTiming();
        director->replaceScene(engine::Scene::create());
        Gallery::frame();
        Gallery::frame();  // the last gallery and its textures are gone
        if (firstVisit) fs::remove_all(g.data + ".thumbnails");
        before = engine::Texture2D::liveBytes();
        state.ResumeTiming();

        director->replaceScene(MyFavLayer::CreateScence());
        Gallery::frame();
        glFinish();  // count the drawing, not only the queuing

        state.PauseTiming();
        open = engine::Texture2D::liveBytes();
        state.ResumeTiming();
    }
    state.counters["textures_MiB"] = static_cast<double>(open) / kMiB;
    state.counters["gallery_MiB"] = static_cast<double>(open - before) / kMiB;
}

void BM_OpenGallery200(benchmark::State& state) { openGallery(state, false); }
void BM_OpenGallery200_FirstVisit(benchmark::State& state) { openGallery(state, true); }

BENCHMARK(BM_Baseline_Decode200QuarterSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGallery200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGallery200_FirstVisit)->Unit(benchmark::kMillisecond)->Iterations(3);

// Prints, after the usual table, each opening's time as a multiple of the baseline's and the
// texture memory it holds, against the limits the gallery is built to (2× and 64 MiB).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            _times[r.benchmark_name()] = r.GetAdjustedRealTime();
            auto mib = r.counters.find("textures_MiB");
            if (mib != r.counters.end()) _mib[r.benchmark_name()] = mib->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto base = _times.find("BM_Baseline_Decode200QuarterSize");
        if (base == _times.end() || base->second <= 0) return;
        std::printf("\nopening time relative to decoding 200 quarter-size pictures (%.1f ms), limit 2.00x;\n"
                    "textures held with the gallery open, limit 64 MiB:\n", base->second);
        for (auto& [name, t] : _times) {
            if (name == base->first) continue;
            std::printf("  %-32s %6.2fx  %6.1f MiB\n", name.c_str(), t / base->second, _mib[name]);
        }
    }

private:
    std::map<std::string, double> _times;
    std::map<std::string, double> _mib;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
