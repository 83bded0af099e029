// Frame cost of the renderer at 1136 × 640 headless (Mesa llvmpipe): N sprites sharing one
// texture (batched into few draw calls) against N sprites of N textures (one draw call each),
// both measured against a baseline frame of one full-screen quad in the same run.
//
//   cmake -S . -B build-bench -DHOTDOG_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --parallel 4 --target render_bench && build-bench/bench/render_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/egl/EglGraphicsContext.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

constexpr int kW = 1136, kH = 640, kSpriteSize = 64;

// The static is built on the first call and lives until after main returns, so every case shares
// one context. Each case calls this before makeTexture, because uploading pixels needs a current
// GL context.
EglGraphicsContext* graphics() {
    static std::unique_ptr<EglGraphicsContext> g = [] {
        auto c = std::make_unique<EglGraphicsContext>();
        if (!c->create(Size(kW, kH))) std::abort();
        RenderModule::getRenderer()->setScreenVisibleRect(Rect(0, 0, kW, kH));
        return c;
    }();
    return g.get();
}

// Four bytes a pixel: the baseline's 1136 × 640 picture takes 2,907,520. Green is the pixel index
// cut to a byte, so it starts again at 0 every 256 pixels.
Texture2D* makeTexture(int w, int h, uint8_t seed) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = seed;
        px[i + 1] = static_cast<uint8_t>(i / 4);
        px[i + 2] = 128;
        px[i + 3] = (i / 4) % 7 == 0 ? 128 : 255;  // some translucency, as real pictures have
    }
    auto* t = new Texture2D();
    t->initWithData(px.data(), w, h);
    return t;  // one reference for the caller
}

// Only the loop body is timed; the callers build textures and nodes before it and release them
// after it.
void runFrames(benchmark::State& state, Node* root) {
    Renderer* r = RenderModule::getRenderer();
    for (auto _ : state) {
        r->beginFrame();
        root->visit(r, AffineTransform::IDENTITY);
        r->endFrame();
        glFinish();  // count the rasterising, not only the queuing
    }
    // Set once after the loop, so the counters describe a single frame, not a sum over the
    // iterations. ReportRuns looks this counter up by the same string.
    state.counters["draw_calls"] = r->getFrameStats().drawCalls;
    state.counters["quads"] = r->getFrameStats().quads;
}

void BM_Baseline_FullScreenQuad(benchmark::State& state) {
    graphics();
    // The nodes made by create() are not released by hand here; the pool collects them when the
    // function returns. The texture comes from new, so it needs its own release().
    AutoreleasePool pool;
    Texture2D* tex = makeTexture(kW, kH, 10);
    Node* root = Node::create();
    Sprite* s = Sprite::createWithTexture(tex);
    s->setAnchorPoint(Vec2(0, 0));
    root->addChild(s);
    runFrames(state, root);
    tex->release();
}

void sprites(benchmark::State& state, bool shared) {
    graphics();
    AutoreleasePool pool;
    const int n = static_cast<int>(state.range(0));
    std::vector<Texture2D*> textures;
    // The seed wraps at 256, so with 1000 textures number 256 has the same pixels as number 0.
    // They are still separate texture objects, which is what keeps them from being batched.
    for (int i = 0; i < (shared ? 1 : n); ++i) textures.push_back(makeTexture(kSpriteSize, kSpriteSize, static_cast<uint8_t>(i)));
    // A fixed seed gives the shared and the own-texture case the same positions for the same n, so
    // they differ only in their textures.
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> x(0, kW), y(0, kH);
    Node* root = Node::create();
    for (int i = 0; i < n; ++i) {
        Sprite* s = Sprite::createWithTexture(textures[shared ? 0 : static_cast<std::size_t>(i)]);
        s->setPosition(Vec2(x(rng), y(rng)));
        root->addChild(s);
    }
    runFrames(state, root);
    for (auto* t : textures) t->release();
}

void BM_Sprites_SharedTexture(benchmark::State& state) { sprites(state, true); }
void BM_Sprites_OwnTextures(benchmark::State& state) { sprites(state, false); }

// Finalize finds the baseline by this function's name. All cases use microseconds, so their times
// can be divided directly and its "us" label holds.
BENCHMARK(BM_Baseline_FullScreenQuad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sprites_SharedTexture)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sprites_OwnTextures)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Prints, after the usual table, each case's frame time as a multiple of the baseline's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Aggregate rows such as mean or median, which come with repetitions, are skipped. Repeated
    // runs of one name overwrite each other, so the last one stays.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            _times[r.benchmark_name()] = r.GetAdjustedRealTime();
            auto dc = r.counters.find("draw_calls");
            _calls[r.benchmark_name()] = dc == r.counters.end() ? 0 : static_cast<int>(dc->second.value);
        }
    }
    // Prints no ratios if the baseline did not run, for example when a filter left it out. With a
    // baseline of 250 us, a case of 500 us shows as 2.00x.
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto base = _times.find("BM_Baseline_FullScreenQuad");
        if (base == _times.end() || base->second <= 0) return;
        std::printf("\nframe time relative to one full-screen quad (%.1f us):\n", base->second);
        for (auto& [name, t] : _times) {
            std::printf("  %-36s %8.2fx  draw calls %d\n", name.c_str(), t / base->second, _calls[name]);
        }
    }

private:
    std::map<std::string, double> _times;
    std::map<std::string, int> _calls;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Done before main returns, while the static context in graphics() still exists.
    Director::destroyInstance();
    benchmark::Shutdown();
    return 0;
}
