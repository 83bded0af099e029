// The generated assets, checked the way the game reads them: through the engine's image loader
// and audio decoder.
#include "engine/audio/AudioDecoder.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "Workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kAssets = HOTDOG_ASSET_DIR;

std::vector<std::string> listedPaths() {
    std::vector<std::string> out;
    std::ifstream in(HOTDOG_ASSET_LIST);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> pictures(const std::string& ext) {
    std::vector<std::string> out;
    for (const std::string& p : listedPaths())
        if (endsWith(p, ext)) out.push_back(p);
    return out;
}

engine::RefPtr<engine::Image> load(const std::string& rel) {
    engine::RefPtr<engine::Image> img(new engine::Image());
    img->release();  // RefPtr holds the one reference
    if (!img->initWithImageFile(kAssets + "/" + rel)) return engine::RefPtr<engine::Image>();
    return img;
}

std::vector<char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(AssetFiles, EveryListedPathExistsAndIsNotEmpty) {
    const std::vector<std::string> paths = listedPaths();
    ASSERT_EQ(paths.size(), 796u) << "the list the game reads was cut short";
    for (const std::string& p : paths) {
        std::error_code ec;
        const auto size = fs::file_size(kAssets + "/" + p, ec);
        EXPECT_FALSE(ec) << p << " is missing";
        EXPECT_GT(size, 0u) << p << " is empty";
    }
}

// The sizes the screens are laid out for: exact where the layout depends on them, limits for
// icons, targets within a quarter for the rest.
TEST(AssetFiles, PicturesLoadAtTheirLayoutSizes) {
    enum Rule { Exact, AtMost, About };
    struct Size { const char* pattern; Rule rule; int w, h; };
    const Size table[] = {
        {R"(.*\.jpg)", Exact, 1400, 800},
        {R"(UI/btn_catergory@2x(_h)?\.png)", Exact, 198, 140},
        {R"(UI/btn_(plates|buns|meats&cheeses|sauces|veggies|extras|sides|backgrounds)@2x\.png)", Exact, 164, 77},
        {R"(UI/unit_bg@2x\.png)", Exact, 126, 128},
        {R"(UI/btn_(save|favorite|new)@2x\.png)", Exact, 90, 90},
        {R"(UI/bar@2x\.png)", Exact, 930, 96},
        {R"(other/icon_hotdog/hotdog\d\.png)", AtMost, 170, 110},
        {R"(icons/.*\.png)", AtMost, 112, 112},
        {R"(UI/(btn_(next|pre|reset|on|off|home)|album)@2x\.png)", About, 100, 100},
        {R"(UI/X@2x\.png)", About, 56, 56},
        {R"(Pop_up/popup\.png)", About, 640, 400},
        {R"(Pop_up/ui02_btn_(yes|no)\.png)", About, 150, 80},
        {R"(other/campfire\.png)", About, 420, 400},
        {R"(other/fire/fire_\d\.png)", About, 260, 420},
        {R"(other/fork\.png)", About, 300, 50},
        {R"(other/hotdog/hotdog\d/hotdog\d_\d\.png)", About, 600, 220},
        {R"(other/hotdog/hotdog\d_\.png)", About, 420, 150},
        {R"(decorate/plates/plate\d+\.png)", About, 560, 380},
        {R"(decorate/buns/buns\d+\.png)", About, 470, 190},
        {R"(UI/solid_brush\.png)", About, 90, 80},
    };
    int checked = 0;
    for (const std::string& p : listedPaths()) {
        if (!endsWith(p, ".png") && !endsWith(p, ".jpg")) continue;
        auto img = load(p);
        ASSERT_TRUE(img) << p << " does not load";
        for (const Size& s : table) {
            if (!std::regex_match(p, std::regex(s.pattern))) continue;
            const int w = img->getWidth(), h = img->getHeight();
            switch (s.rule) {
            case Exact: EXPECT_TRUE(w == s.w && h == s.h) << p << " is " << w << "x" << h; break;
            case AtMost: EXPECT_TRUE(w <= s.w && h <= s.h) << p << " is " << w << "x" << h; break;
            case About:
                EXPECT_NEAR(w, s.w, s.w / 4.0) << p;
                EXPECT_NEAR(h, s.h, s.h / 4.0) << p;
                break;
            }
            ++checked;
            break;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(AssetFiles, FireFramesShareOneSize) {
    auto first = load("other/fire/fire_0.png");
    ASSERT_TRUE(first);
    for (int i = 1; i < 10; ++i) {
        auto f = load("other/fire/fire_" + std::to_string(i) + ".png");
        ASSERT_TRUE(f);
        EXPECT_EQ(f->getWidth(), first->getWidth()) << i;
        EXPECT_EQ(f->getHeight(), first->getHeight()) << i;
    }
}

// Pictures placed over other pictures must be see-through around their shape; the full-screen
// ones must cover what is behind them.
TEST(AssetFiles, PngsHaveTransparentCornersAndJpegsAreOpaque) {
    for (const std::string& p : pictures(".png")) {
        auto img = load(p);
        ASSERT_TRUE(img) << p;
        const int w = img->getWidth() - 1, h = img->getHeight() - 1;
        for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
            EXPECT_EQ(img->getPixel(x, y).a, 0) << p << " corner " << x << "," << y;
    }
    for (const std::string& p : pictures(".jpg")) {
        auto img = load(p);
        ASSERT_TRUE(img) << p;
        for (int y = 0; y < img->getHeight(); y += 97)
            for (int x = 0; x < img->getWidth(); x += 89) ASSERT_EQ(img->getPixel(x, y).a, 255) << p;
    }
}

// Sauces, vegetables, extras and sides are drawn whole inside their pictures: nothing reaches the
// outermost row or column, where it would show as a straight cut once the piece is on the dish.
TEST(AssetFiles, DecorationPiecesAreNotCutOffAtTheirEdges) {
    const std::regex piece("(decorate|icons)/(icon_)?(sauce|veggies|extras|sides)/.*\\.png");
    int checked = 0;
    for (const std::string& p : pictures(".png")) {
        if (!std::regex_match(p, piece)) continue;
        auto img = load(p);
        ASSERT_TRUE(img) << p;
        const int w = img->getWidth(), h = img->getHeight();
        int touching = 0;
        for (int x = 0; x < w; ++x) touching += (img->getPixel(x, 0).a > 8) + (img->getPixel(x, h - 1).a > 8);
        for (int y = 0; y < h; ++y) touching += (img->getPixel(0, y).a > 8) + (img->getPixel(w - 1, y).a > 8);
        EXPECT_EQ(touching, 0) << p << " is cut off at its edge";
        ++checked;
    }
    EXPECT_EQ(checked, 2 * (33 + 78 + 82 + 93));
}

// The bite brush stamps its shape: solid in the middle, nothing outside.
TEST(AssetFiles, BiteBrushIsSolidInsideAndClearOutside) {
    auto img = load("UI/solid_brush.png");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getPixel(img->getWidth() / 2, img->getHeight() / 2).a, 255);
    EXPECT_EQ(img->getPixel(img->getWidth() / 4, img->getHeight() / 2).a, 255);
    EXPECT_EQ(img->getPixel(0, 0).a, 0);
}

// A hot dog darkens as it cooks: the average brightness of its picture falls from raw to burnt.
TEST(AssetFiles, HotDogsDarkenStageByStage) {
    for (int kind = 0; kind < 4; ++kind) {
        double previous = 1e9;
        for (int stage = 0; stage < 5; ++stage) {
            const std::string p = "other/hotdog/hotdog" + std::to_string(kind) + "/hotdog" +
                                  std::to_string(kind) + "_" + std::to_string(stage) + ".png";
            auto img = load(p);
            ASSERT_TRUE(img) << p;
            double sum = 0, n = 0;
            for (int y = 0; y < img->getHeight(); ++y)
                for (int x = 0; x < img->getWidth(); ++x) {
                    const auto c = img->getPixel(x, y);
                    if (c.a < 250) continue;
                    sum += 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
                    ++n;
                }
            ASSERT_GT(n, 1000) << p << " is nearly empty";
            EXPECT_LT(sum / n, previous) << p << " is not darker than the stage before";
            previous = sum / n;
        }
    }
}

TEST(AssetFiles, SoundsDecodeToTheirLengths) {
    struct Sound { const char* path; double lo, hi; };
    const Sound table[] = {
        {"Audios/start.mp3", 0.7, 1.4},  {"Audios/add.mp3", 0.1, 0.35},
        {"Audios/next.mp3", 0.15, 0.5},  {"Audios/reset.mp3", 0.3, 0.75},
        {"Audios/eat.mp3", 0.15, 0.5},   {"Audios/cook.m4a", 10.0, 20.0},
    };
    for (const Sound& s : table) {
        auto buf = engine::AudioDecoder::decodeFile(kAssets + "/" + s.path);
        ASSERT_TRUE(buf) << s.path;
        EXPECT_GE(buf->durationSeconds(), s.lo) << s.path;
        EXPECT_LE(buf->durationSeconds(), s.hi) << s.path;
        EXPECT_GT(buf->peak(), 0.2f) << s.path << " is nearly silent";
    }
}

// The grill music loops: the jump from its last sample back to its first must be no bigger than
// the ordinary steps between neighbouring samples, or every loop would click.
TEST(AssetFiles, GrillMusicLoopsWithoutAJump) {
    auto buf = engine::AudioDecoder::decodeFile(kAssets + "/Audios/cook.m4a");
    ASSERT_TRUE(buf);
    const auto& s = buf->samples;
    const size_t frames = buf->frameCount();
    ASSERT_GT(frames, 1000u);
    double typical = 0;
    for (size_t i = 1; i < frames; ++i) typical += std::abs(s[2 * i] - s[2 * (i - 1)]);
    typical /= frames - 1;
    const double seam = std::abs(s[0] - s[2 * (frames - 1)]);
    EXPECT_LT(seam, 6 * typical + 50) << "typical step " << typical;
    // No silent gap at either end (encoder padding left in would be heard as a dropout).
    auto loud = [&](size_t from, size_t to) {
        int most = 0;
        for (size_t i = from; i < to; ++i) most = std::max(most, std::abs(int(s[2 * i])));
        return most;
    };
    EXPECT_GT(loud(0, 1024), 200);
    EXPECT_GT(loud(frames - 1024, frames), 200);
}

TEST(AssetFiles, FontsAreTheDebianFilesUnchanged) {
    EXPECT_EQ(bytesOf(kAssets + "/fonts/Helvetica_Rounded_LT_Black.ttf"), bytesOf(ASSETGEN_ROUNDED_FONT));
    EXPECT_EQ(bytesOf(kAssets + "/fonts/arial.ttf"), bytesOf(ASSETGEN_SANS_FONT));
    EXPECT_GT(bytesOf(ASSETGEN_ROUNDED_FONT).size(), 10000u);
}

// Running the generator again, with a different number of threads, gives the same bytes: no
// clock, no unseeded randomness, no dependence on which thread drew what.
TEST(AssetGenerator, OutputIsTheSameOnEveryRun) {
    const fs::path out = fs::temp_directory_path() / ("assetgen-rerun-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string cmd = std::string("\"") + ASSETGEN_PROGRAM + "\" --jobs 3 --out \"" + out.string() +
                            "\" --list \"" + HOTDOG_ASSET_LIST + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const std::string& p : listedPaths())
        EXPECT_TRUE(bytesOf((out / p).string()) == bytesOf(kAssets + "/" + p)) << p << " differs between runs";
    fs::remove_all(out);
}

TEST(AssetGenerator, FailsWhenAListedPathHasNoMaker) {
    const fs::path dir = fs::temp_directory_path() / ("assetgen-unknown-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    { std::ofstream(dir / "list.txt") << "UI/btn_next@2x.png\nUI/no_such_picture.png\n"; }
    const std::string cmd = std::string("\"") + ASSETGEN_PROGRAM + "\" --out \"" + (dir / "out").string() +
                            "\" --list \"" + (dir / "list.txt").string() + "\" 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    fs::remove_all(dir);
}

// A picture whose maker throws in a worker thread is reported with its message, the other
// pictures are still made, and the run fails instead of the process aborting.
TEST(AssetGenerator, AMakerThatThrowsIsReportedAndTheOthersAreStillMade) {
    constexpr std::size_t kCount = 40;
    std::vector<std::atomic<int>> made(kCount);
    std::mutex lock;
    std::vector<std::pair<std::size_t, std::string>> reported;
    const bool ok = assetgen::runWorkers(
        4, kCount,
        [&](std::size_t i) {
            if (i == 7) throw std::runtime_error("cannot load font /nowhere.ttf");
            ++made[i];
            return true;
        },
        [&](std::size_t i, const std::string& message) {
            std::lock_guard<std::mutex> guard(lock);
            reported.emplace_back(i, message);
        });
    EXPECT_FALSE(ok);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, 7u);
    EXPECT_EQ(reported[0].second, "cannot load font /nowhere.ttf");
    for (std::size_t i = 0; i < kCount; ++i) EXPECT_EQ(made[i], i == 7 ? 0 : 1) << i;
    // A maker that only returns false fails the run without a report.
    EXPECT_FALSE(assetgen::runWorkers(3, 5, [](std::size_t i) { return i != 2; },
                                      [&](std::size_t, const std::string&) { ADD_FAILURE(); }));
    EXPECT_TRUE(assetgen::runWorkers(3, 5, [](std::size_t) { return true; },
                                     [&](std::size_t, const std::string&) { ADD_FAILURE(); }));
}
