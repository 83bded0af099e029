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
    ASSERT_EQ(paths.size(), 798u) << "the list the game reads was cut short";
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
        {R"(.*\.jpg)", Exact, 1480, 800},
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
        {R"(other/fork\.png)", About, 300, 84},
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

// Every picture also comes at 2x and 3x density (2x/PATH, 3x/PATH) for dense screens: exactly
// twice and three times the pixels, and the same picture: shrunk back to 1x it matches the 1x
// file. Left out are copies wider or taller than 4096 texels (the full-screen pictures at 3x)
// and copies denser than a picture the grill shows shrunk needs.
TEST(AssetFiles, DenseCopiesAreTheSamePictureInMorePixels) {
    struct Limit { const char* pattern; int densest; };
    const Limit limits[] = {
        {R"(other/hotdog/hotdog\d/hotdog\d_\d\.png)", 1},  // on the fork at 0.3
        {R"(other/(campfire|fire/fire_\d)\.png)", 2},     // at 0.75
    };
    int copies = 0;
    for (const std::string& p : listedPaths()) {
        if (!endsWith(p, ".png") && !endsWith(p, ".jpg")) continue;
        int densest = 3;
        for (const Limit& l : limits)
            if (std::regex_match(p, std::regex(l.pattern))) densest = l.densest;
        auto one = load(p);
        ASSERT_TRUE(one) << p;
        for (int d : {2, 3}) {
            const std::string copy = std::to_string(d) + "x/" + p;
            const bool tooLarge = one->getWidth() * d > 4096 || one->getHeight() * d > 4096;
            if (tooLarge || d > densest) {
                EXPECT_FALSE(fs::exists(kAssets + "/" + copy)) << copy << " should not be made";
                continue;
            }
            auto dense = load(copy);
            ASSERT_TRUE(dense) << copy << " is missing";
            ASSERT_EQ(dense->getWidth(), one->getWidth() * d) << copy;
            ASSERT_EQ(dense->getHeight(), one->getHeight() * d) << copy;
            // Mean difference per channel between the 1x picture and the copy averaged over
            // d × d blocks (alpha-weighted colour, so transparent pixels compare as equal).
            double diff = 0;
            for (int y = 0; y < one->getHeight(); ++y)
                for (int x = 0; x < one->getWidth(); ++x) {
                    double sum[4] = {0, 0, 0, 0};
                    for (int j = 0; j < d; ++j)
                        for (int i = 0; i < d; ++i) {
                            const auto c = dense->getPixel(x * d + i, y * d + j);
                            sum[0] += c.r * c.a / 255.0, sum[1] += c.g * c.a / 255.0;
                            sum[2] += c.b * c.a / 255.0, sum[3] += c.a;
                        }
                    const auto c = one->getPixel(x, y);
                    const double mine[4] = {c.r * c.a / 255.0, c.g * c.a / 255.0, c.b * c.a / 255.0, double(c.a)};
                    for (int k = 0; k < 4; ++k) diff += std::abs(sum[k] / (d * d) - mine[k]);
                }
            diff /= 4.0 * one->getWidth() * one->getHeight();
            EXPECT_LT(diff, 6.0) << copy << " does not show the 1x picture";
            ++copies;
        }
    }
    EXPECT_GT(copies, 1000);
}

// The full-screen pictures are scenery to their very edges (a scene that stops short leaves
// the white that JPEG flattening puts behind it, seen as bars on wide screens): no edge column
// is white from top to bottom.
TEST(AssetFiles, FullScreenPicturesReachTheirEdges) {
    for (const std::string& p : pictures(".jpg")) {
        auto img = load(p);
        ASSERT_TRUE(img) << p;
        for (int x : {0, 3, img->getWidth() - 4, img->getWidth() - 1}) {
            int white = 0;
            for (int y = 0; y < img->getHeight(); ++y) {
                const auto c = img->getPixel(x, y);
                white += c.r > 248 && c.g > 248 && c.b > 248;
            }
            EXPECT_LT(white, img->getHeight() / 2) << p << " is blank at column " << x;
        }
    }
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

// The bite brush stamps its shape: solid in the middle, nothing outside, and an edge of teeth
// marks: walking round it, the edge (where it is half opaque) swings out and in again (a tooth,
// the notch beside it) by a tenth of its half-size at least eight times (a plain oval, or one
// barely rippled, does not). The edge is smooth: nowhere does a fully opaque pixel touch a fully
// clear one (a stencil's stair-steps), so the soft rim mixes the food into the plate.
TEST(AssetFiles, BiteBrushIsAMouthfulWithTeethMarks) {
    auto img = load("UI/solid_brush.png");
    ASSERT_TRUE(img);
    const int w = img->getWidth(), h = img->getHeight();
    EXPECT_EQ(img->getPixel(w / 2, h / 2).a, 255);
    EXPECT_EQ(img->getPixel(w / 4, h / 2).a, 255);
    EXPECT_EQ(img->getPixel(0, 0).a, 0);
    // The edge's distance from the middle along 360 rays, as a fraction of the half-size.
    std::vector<double> edge;
    for (int k = 0; k < 360; ++k) {
        const double a = 2 * M_PI * k / 360, dx = std::cos(a) * w / 2, dy = std::sin(a) * h / 2;
        double last = 0;
        for (double t = 0; t <= 1; t += 0.002) {
            const int x = int(w / 2.0 + dx * t), y = int(h / 2.0 + dy * t);
            if (x >= 0 && y >= 0 && x < w && y < h && img->getPixel(x, y).a >= 128) last = t;
        }
        edge.push_back(last);
    }
    // Teeth: swings between a rise and a fall of the edge of a tenth of the half-size or more.
    constexpr double kSwing = 0.10;
    int teeth = 0;
    bool rising = true;
    double low = edge[0], high = edge[0];
    for (int k = 0; k < 2 * 360; ++k) {
        const double e = edge[k % 360];
        if (rising) {
            high = std::max(high, e);
            if (high - e >= kSwing) rising = false, low = e, teeth += k >= 360;
        } else {
            low = std::min(low, e);
            if (e - low >= kSwing) rising = true, high = e;
        }
    }
    EXPECT_GE(teeth, 8) << "the bite's edge is not scalloped";
    int hardSteps = 0, rim = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = img->getPixel(x, y).a;
            rim += a > 0 && a < 255;
            if (a != 255) continue;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                hardSteps += nx < 0 || ny < 0 || nx >= w || ny >= h || img->getPixel(nx, ny).a == 0;
            }
        }
    EXPECT_EQ(hardSteps, 0) << "opaque pixels of the bite next to clear ones";
    EXPECT_GT(rim, 2 * (w + h)) << "the rim is not soft all round";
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

// Running the generator again, with a different number of threads, gives the same files with
// the same bytes, dense copies included: no clock, no unseeded randomness, no dependence on
// which thread drew what; and it removes density copies it no longer makes.
TEST(AssetGenerator, OutputIsTheSameOnEveryRun) {
    const fs::path out = fs::temp_directory_path() / ("assetgen-rerun-" + std::to_string(::getpid()));
    fs::remove_all(out);
    // A 3x flame left by an older generator would be loaded in place of the 2x one: it goes.
    const fs::path stale = out / "3x/other/fire/fire_0.png";
    fs::create_directories(stale.parent_path());
    std::ofstream(stale) << "stale";
    const std::string cmd = std::string("\"") + ASSETGEN_PROGRAM + "\" --jobs 5 --out \"" + out.string() +
                            "\" --list \"" + HOTDOG_ASSET_LIST + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), out);
        EXPECT_TRUE(bytesOf(entry.path().string()) == bytesOf((fs::path(kAssets) / rel).string()))
            << rel << " differs between runs";
        ++files;
    }
    for (const std::string& p : listedPaths()) EXPECT_TRUE(fs::exists(out / p)) << p << " was not made again";
    EXPECT_GT(files, static_cast<int>(listedPaths().size()));
    EXPECT_FALSE(fs::exists(stale)) << "a copy the generator no longer makes was left behind";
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

namespace {

// An icon as a child sees it from arm's length: 16 × 16 blocks of its colour over the grey of
// the grid, and where its ink is.
struct Thumb {
    static constexpr int kSide = 16;
    float rgb[kSide * kSide][3];
    float ink[kSide * kSide];
};

Thumb thumbOf(const engine::Image& img) {
    Thumb t{};
    const int w = img.getWidth(), h = img.getHeight();
    for (int by = 0; by < Thumb::kSide; ++by)
        for (int bx = 0; bx < Thumb::kSide; ++bx) {
            const int x0 = bx * w / Thumb::kSide, x1 = (bx + 1) * w / Thumb::kSide;
            const int y0 = by * h / Thumb::kSide, y1 = (by + 1) * h / Thumb::kSide;
            double sum[3] = {0, 0, 0}, alpha = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const auto c = img.getPixel(x, y);
                    const double a = c.a / 255.0;
                    sum[0] += c.r * a + 128 * (1 - a), sum[1] += c.g * a + 128 * (1 - a);
                    sum[2] += c.b * a + 128 * (1 - a);
                    alpha += a;
                }
            const double n = std::max(1, (x1 - x0) * (y1 - y0));
            const int i = by * Thumb::kSide + bx;
            for (int k = 0; k < 3; ++k) t.rgb[i][k] = static_cast<float>(sum[k] / n);
            t.ink[i] = static_cast<float>(alpha / n);
        }
    return t;
}

// How different two icons look: the mean colour distance over the blocks where either has ink
// (0: the same picture; about 20 is a shade apart; a new shape or colour is far more).
double lookApart(const Thumb& a, const Thumb& b) {
    double sum = 0;
    int n = 0;
    for (int i = 0; i < Thumb::kSide * Thumb::kSide; ++i) {
        if (a.ink[i] < 0.1f && b.ink[i] < 0.1f) continue;
        double d = 0;
        for (int k = 0; k < 3; ++k) d += (a.rgb[i][k] - b.rgb[i][k]) * (a.rgb[i][k] - b.rgb[i][k]);
        sum += std::sqrt(d);
        ++n;
    }
    return n ? sum / n : 0;
}

// Where an icon's edges are, whatever their colours: the brightness steps of the icon over the
// grid's grey, summed in 16 × 16 blocks, as shares of all its steps.
std::vector<double> edgesOf(const engine::Image& img) {
    const int w = img.getWidth(), h = img.getHeight(), n = Thumb::kSide;
    auto bright = [&](int x, int y) {
        const auto c = img.getPixel(x, y);
        const double a = c.a / 255.0;
        return (0.3 * c.r + 0.59 * c.g + 0.11 * c.b) * a + 128 * (1 - a);
    };
    std::vector<double> out(n * n, 0.0);
    double total = 0;
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const double b = bright(x, y);
            const double step = std::abs(bright(x + 1, y) - b) + std::abs(bright(x, y + 1) - b);
            out[(y * n / h) * n + x * n / w] += step;
            total += step;
        }
    for (double& v : out) v /= std::max(total, 1.0);
    return out;
}

// How different two icons' shapes are, colour aside: 0 for the same edges, 1 for edges in
// wholly different places.
double shapesApart(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
    return d / 2;
}

struct IconFamily {
    const char* prefix;
    int count;
    // The icons differ in shape, not only in colour (the sauces, which are all one kind of thing).
    bool shapesDiffer = false;
};
const IconFamily kIconFamilies[] = {
    {"icons/icon_plates/icon_plate", 15},
    {"icons/icon_buns/icon_buns", 22},
    {"icons/icon_meat/icon_meat", 18},
    {"icons/icon_sauce/icon_sauce", 33, true},
    {"icons/icon_veggies/icon_veggies", 78},
    {"icons/icon_extras/icon_extras", 82},
    {"icons/icon_sides/icon_sides", 93},
    {"icons/icon_background/icon_background", 12},
};

}  // namespace

// In the item grid a child picks by look alone: every icon differs from every other of its
// category in shape, colour or count, not by a shade; and where the icons are all one kind of
// thing, each has a shape of its own (two lines of sauce that differ only in colour are twins).
TEST(AssetFiles, IconsOfACategoryDoNotLookAlike) {
    constexpr double kNearTwins = 30;
    // Two lines of sauce of one squeeze, whatever their colours, stay below a tenth apart.
    constexpr double kSameShape = 0.12;
    for (const IconFamily& f : kIconFamilies) {
        std::vector<Thumb> thumbs;
        std::vector<std::vector<double>> edges;
        for (int i = 0; i < f.count; ++i) {
            auto img = load(std::string(f.prefix) + std::to_string(i) + ".png");
            ASSERT_TRUE(img) << f.prefix << i;
            thumbs.push_back(thumbOf(*img));
            edges.push_back(edgesOf(*img));
        }
        for (int i = 0; i < f.count; ++i)
            for (int j = i + 1; j < f.count; ++j) {
                const double d = lookApart(thumbs[i], thumbs[j]);
                EXPECT_GE(d, kNearTwins) << f.prefix << i << " and " << j << " look alike (" << d << ")";
                if (!f.shapesDiffer) continue;
                const double s = shapesApart(edges[i], edges[j]);
                EXPECT_GE(s, kSameShape) << f.prefix << i << " and " << j << " have one shape (" << s << ")";
            }
    }
}

// Icons fill their grid cell (126 points on its shorter side) to 70-80 % in their larger
// extent and are no thin strips across it.
TEST(AssetFiles, IconsFillTheirCell) {
    constexpr double kCell = 126;
    for (const IconFamily& f : kIconFamilies)
        for (int i = 0; i < f.count; ++i) {
            const std::string p = std::string(f.prefix) + std::to_string(i) + ".png";
            auto img = load(p);
            ASSERT_TRUE(img) << p;
            int x0 = img->getWidth(), x1 = -1, y0 = img->getHeight(), y1 = -1;
            for (int y = 0; y < img->getHeight(); ++y)
                for (int x = 0; x < img->getWidth(); ++x)
                    if (img->getPixel(x, y).a > 24) {
                        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                    }
            const double w = x1 - x0 + 1, h = y1 - y0 + 1;
            EXPECT_GE(std::max(w, h), 0.70 * kCell) << p << " is " << w << "x" << h;
            EXPECT_LE(std::max(w, h), 0.80 * kCell + 1) << p << " is " << w << "x" << h;
            EXPECT_GE(std::min(w, h), 0.36 * kCell) << p << " is a strip, " << w << "x" << h;
        }
}

// Every category's icons are drawn to fill their canvas: its median icon is opaque over at least
// 40 % of its 112 × 112 canvas (a thin line of sauce or a strip of bacon across it covered a
// sixth, a candle or a row of slices a quarter). The toys' floor is 35 %: each is shown whole,
// never close up in a cut window, and many are scattered or thin (sparkles, confetti, a flag).
TEST(AssetFiles, IconsDrawnToFillTheirCanvasDo) {
    constexpr int kCanvas = 112;
    for (const IconFamily& f : kIconFamilies) {
        std::vector<double> covered;
        for (int i = 0; i < f.count; ++i) {
            auto img = load(std::string(f.prefix) + std::to_string(i) + ".png");
            ASSERT_TRUE(img) << f.prefix << i;
            int opaque = 0;
            for (int y = 0; y < img->getHeight(); ++y)
                for (int x = 0; x < img->getWidth(); ++x) opaque += img->getPixel(x, y).a >= 224;
            covered.push_back(double(opaque) / (kCanvas * kCanvas));
        }
        std::sort(covered.begin(), covered.end());
        const double median = covered[covered.size() / 2];
        const double floor = std::string(f.prefix) == "icons/icon_extras/icon_extras" ? 0.35 : 0.40;
        EXPECT_GE(median, floor) << f.prefix << ": the median icon covers " << median << " of its canvas";
    }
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

// Every icon shows its subject whole: nothing of it lies in the icon's outer two pixels, and no
// side of it is cut straight. Every drawing has a dark outline all round, so where its outermost
// column or row (on any side) runs through many opaque bright pixels, that is its inside cut
// off by a window (a star without its points, a lollipop without its top) and not its edge.
TEST(AssetFiles, EveryIconShowsItsSubjectWhole) {
    constexpr int kBorder = 2, kMostBrightOnTheEdge = 5;
    for (const IconFamily& f : kIconFamilies)
        for (int i = 0; i < f.count; ++i) {
            const std::string path = std::string(f.prefix) + std::to_string(i) + ".png";
            auto img = load(path);
            ASSERT_TRUE(img) << path;
            const int w = img->getWidth(), h = img->getHeight();
            int x0 = w, x1 = -1, y0 = h, y1 = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (img->getPixel(x, y).a > 16)
                        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            ASSERT_GE(x1, 0) << path << " is empty";
            EXPECT_TRUE(x0 >= kBorder && y0 >= kBorder && x1 < w - kBorder && y1 < h - kBorder)
                << path << " reaches its edge: ink from " << x0 << "," << y0 << " to " << x1 << "," << y1;
            auto bright = [&](int x, int y) {
                const engine::Color4B c = img->getPixel(x, y);
                return c.a >= 200 && 30 * c.r + 59 * c.g + 11 * c.b >= 100 * 110;
            };
            const struct { int x, y, dx, dy, n; } edges[] = {
                {x0, 0, 0, 1, h}, {x1, 0, 0, 1, h}, {0, y0, 1, 0, w}, {0, y1, 1, 0, w}};
            for (const auto& e : edges) {
                int cut = 0;
                for (int t = 0; t < e.n; ++t) cut += bright(e.x + e.dx * t, e.y + e.dy * t);
                EXPECT_LE(cut, kMostBrightOnTheEdge) << path << " is cut straight along " << (e.dx ? "row " : "column ")
                                                     << (e.dx ? e.y : e.x);
            }
        }
}
