// Picture decoding and encoding: every PNG layout the game might meet, JPEG both ways, and
// broken files that must load as nothing with a log line.
#include <gtest/gtest.h>
#include <png.h>
#include <turbojpeg.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"

namespace fs = std::filesystem;
using engine::Color4B;
using engine::Image;

namespace {

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/hotdog-image-XXXXXX";
        _path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(_path); }
    std::string file(const std::string& name) const { return _path + "/" + name; }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

struct LogCapture {
    LogCapture() {
        engine::setLogObserver([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogObserver({}); }
    bool any(const std::string& needle) const {
        for (auto& l : lines) if (l.find(needle) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a PNG with the given layout using libpng directly, so that the decoder is checked
// against files it did not write itself. Rows are packed sample bytes as libpng wants them.
void writeRawPng(const std::string& path, int w, int h, int depth, int colorType, bool interlaced,
                 const std::vector<std::vector<uint8_t>>& rows, const std::vector<png_color>& palette = {},
                 const std::vector<png_byte>& trnsAlpha = {}, const png_color_16* trnsColor = nullptr) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, depth, colorType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!trnsAlpha.empty()) png_set_tRNS(png, info, trnsAlpha.data(), static_cast<int>(trnsAlpha.size()), nullptr);
    if (trnsColor) png_set_tRNS(png, info, nullptr, 0, trnsColor);
    png_write_info(png, info);
    if (depth == 16) png_set_swap(png);  // rows below are little-endian 16-bit samples
    std::vector<png_bytep> ptrs;
    for (auto& r : rows) ptrs.push_back(const_cast<png_bytep>(r.data()));
    png_write_image(png, ptrs.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

std::vector<uint8_t> le16(std::initializer_list<int> samples) {
    std::vector<uint8_t> out;
    for (int s : samples) { out.push_back(static_cast<uint8_t>(s & 0xFF)); out.push_back(static_cast<uint8_t>(s >> 8)); }
    return out;
}

// A 2×2 picture with four distinct known colours, one of them half transparent.
std::vector<uint8_t> quadPixels() {
    return {255, 0, 0, 255,   0, 255, 0, 255,
            0, 0, 255, 255,   255, 255, 255, 128};
}

struct PngCase {
    const char* name;
    int depth;
    int colorType;
    bool interlaced;
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_color> palette;
    std::vector<png_byte> trns;
    bool trnsGray;  // a tRNS colour key of gray level 0 (8-bit)
    // Expected top-left and bottom-right pixels.
    Color4B topLeft, bottomRight;
};

}  // namespace

TEST(Image, DecodesEveryPngLayoutToStraightRgba) {
    TempDir dir;
    png_color_16 grayKey{};
    grayKey.gray = 0;
    std::vector<PngCase> cases = {
        {"gray1", 1, PNG_COLOR_TYPE_GRAY, false, {{0x40}, {0x80}}, {}, {}, false,
         {0, 0, 0, 255}, {0, 0, 0, 255}},  // bits 01 / 10: left column black row 0, right black row 1
        {"gray8_colour_key", 8, PNG_COLOR_TYPE_GRAY, false, {{0, 200}, {90, 0}}, {}, {}, true,
         {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"gray_alpha16", 16, PNG_COLOR_TYPE_GRAY_ALPHA, false,
         {le16({0xFFFF, 0xFFFF, 0x0000, 0x8000}), le16({0x8080, 0xFFFF, 0x4040, 0x0000})}, {}, {}, false,
         {255, 255, 255, 255}, {64, 64, 64, 0}},
        {"palette4_trns", 4, PNG_COLOR_TYPE_PALETTE, false, {{0x01}, {0x12}},
         {{10, 20, 30}, {200, 100, 50}, {1, 2, 3}}, {255, 77}, false,
         {10, 20, 30, 255}, {1, 2, 3, 255}},
        {"rgb16", 16, PNG_COLOR_TYPE_RGB, false,
         {le16({0xFFFF, 0, 0, 0, 0xFFFF, 0}), le16({0, 0, 0xFFFF, 0x1234, 0x5678, 0x9ABC})}, {}, {}, false,
         {255, 0, 0, 255}, {0x12, 0x56, 0x9A, 255}},
        {"rgba8_interlaced", 8, PNG_COLOR_TYPE_RGBA, true,
         {{255, 0, 0, 255, 0, 255, 0, 255}, {0, 0, 255, 255, 255, 255, 255, 128}}, {}, {}, false,
         {255, 0, 0, 255}, {255, 255, 255, 128}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.file(std::string(c.name) + ".png");
        writeRawPng(path, 2, 2, c.depth, c.colorType, c.interlaced, c.rows, c.palette, c.trns,
                    c.trnsGray ? &grayKey : nullptr);
        Image img;
        ASSERT_TRUE(img.initWithImageFile(path));
        ASSERT_EQ(img.getWidth(), 2);
        ASSERT_EQ(img.getHeight(), 2);
        EXPECT_EQ(img.getPixel(0, 0), c.topLeft);
        EXPECT_EQ(img.getPixel(1, 1), c.bottomRight);
    }
}

TEST(Image, PngRoundTripKeepsEveryPixelAndAlpha) {
    TempDir dir;
    std::vector<uint8_t> px = quadPixels();
    Image img;
    ASSERT_TRUE(img.initWithRawData(px.data(), 2, 2));
    std::string path = dir.file("capture.png");
    ASSERT_TRUE(img.saveToFile(path, Image::Format::PNG));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    ASSERT_EQ(back.getDataLen(), px.size());
    EXPECT_EQ(std::vector<uint8_t>(back.getData(), back.getData() + back.getDataLen()), px);
    // Only the finished file is left in the folder: no temporary names.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(Image, JpegRoundTripStaysWithinToleranceAndProgressiveFilesDecode) {
    TempDir dir;
    const int w = 64, h = 48;
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4); p[1] = static_cast<uint8_t>(y * 5); p[2] = 128; p[3] = 255;
        }
    Image img;
    ASSERT_TRUE(img.initWithRawData(px.data(), w, h));
    std::string path = dir.file("album.JPG");
    ASSERT_TRUE(img.saveToFile(path));  // format chosen by extension, any case
    auto bytes = readBytes(path);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);

    // The same picture written progressive by the library directly.
    tjhandle tj = tjInitCompress();
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    ASSERT_EQ(tjCompress2(tj, px.data(), w, 0, h, TJPF_RGBA, &buf, &size, TJSAMP_444, 95, TJFLAG_PROGRESSIVE), 0);
    std::string progressive = dir.file("progressive.jpg");
    writeBytes(progressive, std::vector<uint8_t>(buf, buf + size));
    tjFree(buf);
    tjDestroy(tj);

    for (const std::string& file : {path, progressive}) {
        SCOPED_TRACE(file);
        Image back;
        ASSERT_TRUE(back.initWithImageFile(file));
        ASSERT_EQ(back.getWidth(), w);
        ASSERT_EQ(back.getHeight(), h);
        int worst = 0;
        for (std::size_t i = 0; i < px.size(); ++i) worst = std::max(worst, std::abs(back.getData()[i] - px[i]));
        EXPECT_LE(worst, 24) << "smooth gradient should survive JPEG closely";
        EXPECT_EQ(back.getPixel(5, 5).a, 255);
    }
}

TEST(Image, BrokenFilesLoadAsNothingWithALogLine) {
    TempDir dir;
    std::vector<uint8_t> px = quadPixels();
    std::vector<uint8_t> png, jpeg;
    ASSERT_TRUE(Image::encodePNG(px.data(), 2, 2, png));
    std::vector<uint8_t> big(64 * 64 * 4, 200);
    ASSERT_TRUE(Image::encodeJPEG(big.data(), 64, 64, 90, jpeg));
    std::mt19937 rng(7);
    std::vector<uint8_t> noise(4096);
    for (auto& b : noise) b = static_cast<uint8_t>(rng());
    std::vector<uint8_t> pngHeaderThenNoise = noise;
    std::copy(png.begin(), png.begin() + 8, pngHeaderThenNoise.begin());

    struct Case { const char* name; std::vector<uint8_t> bytes; };
    std::vector<Case> cases = {
        {"empty.png", {}},
        {"truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"truncated.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))},
        {"noise.png", noise},
        {"signature-then-noise.png", pngHeaderThenNoise},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.file(c.name);
        writeBytes(path, c.bytes);
        LogCapture logs;
        engine::AutoreleasePool pool;
        EXPECT_EQ(Image::createWithFile(path), nullptr);
        EXPECT_TRUE(logs.any(path)) << "the log line names the file";
    }
    LogCapture logs;
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile(dir.file("missing.png")));
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_TRUE(logs.any("missing.png"));
}

TEST(Image, FailedSaveLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    std::vector<uint8_t> px = quadPixels();
    Image img;
    ASSERT_TRUE(img.initWithRawData(px.data(), 2, 2));
    // A folder that does not exist: nothing is written and the failure is reported.
    LogCapture logs;
    EXPECT_FALSE(img.saveToFile(dir.file("no/such/folder/x.png")));
    EXPECT_FALSE(logs.lines.empty());
    // An empty image is refused rather than written as a broken file.
    std::string path = dir.file("keep.png");
    ASSERT_TRUE(img.saveToFile(path));
    auto before = readBytes(path);
    Image empty;
    EXPECT_FALSE(empty.saveToFile(path));
    EXPECT_EQ(readBytes(path), before);
}

// A relative path is the working folder's (the script's shots), never the writable folder's,
// and the folder holds the picture alone afterwards.
TEST(Image, ARelativePathIsSavedInTheWorkingFolder) {
    TempDir work, data;
    engine::FileUtils::setWritablePath(data.path());
    const fs::path before = fs::current_path();
    fs::current_path(work.path());
    std::vector<uint8_t> px = quadPixels();
    Image img;
    ASSERT_TRUE(img.initWithRawData(px.data(), 2, 2));
    const bool saved = img.saveToFile("shot.png");
    fs::current_path(before);
    engine::FileUtils::setWritablePath("");
    ASSERT_TRUE(saved);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"shot.png"});
    EXPECT_TRUE(fs::is_empty(data.path()));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(work.file("shot.png")));
    EXPECT_EQ(back.getPixel(1, 1), img.getPixel(1, 1));
}

TEST(Image, FlipVerticallySwapsRows) {
    std::vector<uint8_t> px = quadPixels();
    Image img;
    ASSERT_TRUE(img.initWithRawData(px.data(), 2, 2));
    img.flipVertically();
    EXPECT_EQ(img.getPixel(0, 0), Color4B(0, 0, 255, 255));
    EXPECT_EQ(img.getPixel(1, 1), Color4B(0, 255, 0, 255));
}

TEST(Image, ReduceAveragesBlocksWeightedByAlphaAndRoundsTheSizeUp) {
    // 3 × 2 by a factor of 2: blocks of 2 × 2 and, at the right edge, 1 × 2.
    const std::vector<uint8_t> px = {
        255, 0, 0, 255,   0, 0, 0, 0,         10, 20, 30, 255,
        255, 0, 0, 255,   0, 255, 0, 255,     10, 20, 30, 51,
    };
    Image img;
    ASSERT_TRUE(img.initWithRawData(px.data(), 3, 2));
    img.reduce(2);
    ASSERT_EQ(img.getWidth(), 2);
    ASSERT_EQ(img.getHeight(), 1);
    // The transparent pixel lends no black: red × 2 and green × 1 by alpha, alpha 765 / 4.
    EXPECT_EQ(img.getPixel(0, 0), Color4B(170, 85, 0, 191));
    // The edge block averages its two pixels only.
    EXPECT_EQ(img.getPixel(1, 0), Color4B(10, 20, 30, 153));

    Image clear;
    const std::vector<uint8_t> none(4 * 4 * 4, 0);
    ASSERT_TRUE(clear.initWithRawData(none.data(), 4, 4));
    clear.reduce(4);
    EXPECT_EQ(clear.getPixel(0, 0), Color4B(0, 0, 0, 0)) << "a fully transparent block stays transparent";
}

TEST(Image, ReducedDecodingGivesAQuarterOfEachSideForPngAndJpeg) {
    TempDir dir;
    // 10 × 6: a quarter is 3 × 2 (rounded up). Left half red, right half blue.
    std::vector<uint8_t> px(10 * 6 * 4);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            uint8_t* p = &px[(y * 10 + x) * 4];
            p[0] = x < 5 ? 255 : 0;
            p[2] = x < 5 ? 0 : 255;
            p[3] = 255;
        }
    Image source;
    ASSERT_TRUE(source.initWithRawData(px.data(), 10, 6));
    ASSERT_TRUE(source.saveToFile(dir.file("p.png"), Image::Format::PNG));
    // A JPEG large enough for the decoder's own scaling: 64 × 40 of one grey.
    std::vector<uint8_t> grey(64 * 40 * 4, 128);
    Image greyImage;
    ASSERT_TRUE(greyImage.initWithRawData(grey.data(), 64, 40));
    ASSERT_TRUE(greyImage.saveToFile(dir.file("g.jpg"), Image::Format::JPEG));

    Image png;
    ASSERT_TRUE(png.initWithImageFileReduced(dir.file("p.png"), 4));
    EXPECT_EQ(png.getWidth(), 3);
    EXPECT_EQ(png.getHeight(), 2);
    EXPECT_EQ(png.getPixel(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(png.getPixel(2, 1), Color4B(0, 0, 255, 255));

    Image jpeg;
    ASSERT_TRUE(jpeg.initWithImageFileReduced(dir.file("g.jpg"), 4));
    EXPECT_EQ(jpeg.getWidth(), 16);
    EXPECT_EQ(jpeg.getHeight(), 10);
    EXPECT_NEAR(jpeg.getPixel(8, 5).g, 128, 3);

    LogCapture log;
    Image bad;
    EXPECT_FALSE(bad.initWithImageFileReduced(dir.file("p.png"), 0));
    EXPECT_FALSE(bad.initWithImageFileReduced(dir.file("missing.png"), 4));
    EXPECT_TRUE(log.any("missing.png"));
    EXPECT_TRUE(bad.isEmpty());
}

// A PNG reduced while it is read, row by row (and pass by pass when interlaced), gives exactly
// the pixels of the whole picture reduced, whatever its size against the factor; a header that
// declares more pixels than allowed is refused before decoding, with a line naming the file.
TEST(Image, PngsReducedRowByRowMatchTheWholePictureReduced) {
    TempDir dir;
    std::mt19937 random(7);
    for (bool interlaced : {false, true}) {
        for (auto [w, h, factor] : {std::tuple{37, 23, 4}, std::tuple{8, 8, 4}, std::tuple{5, 3, 8}, std::tuple{16, 9, 1}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + "/" + std::to_string(factor) +
                         (interlaced ? " interlaced" : ""));
            std::vector<std::vector<uint8_t>> rows(static_cast<std::size_t>(h));
            for (auto& row : rows)
                for (int i = 0; i < w * 4; ++i) row.push_back(static_cast<uint8_t>(random() % 256));
            const std::string path = dir.file("r.png");
            writeRawPng(path, w, h, 8, PNG_COLOR_TYPE_RGBA, interlaced, rows);
            Image whole;
            ASSERT_TRUE(whole.initWithImageFile(path));
            whole.reduce(factor);
            Image reduced;
            ASSERT_TRUE(reduced.initWithImageFileReduced(path, factor));
            ASSERT_EQ(reduced.getWidth(), (w + factor - 1) / factor);
            ASSERT_EQ(reduced.getHeight(), (h + factor - 1) / factor);
            if (factor > 1) {
                ASSERT_EQ(reduced.getWidth(), whole.getWidth());
                EXPECT_EQ(std::vector<uint8_t>(reduced.getData(), reduced.getData() + reduced.getDataLen()),
                          std::vector<uint8_t>(whole.getData(), whole.getData() + whole.getDataLen()));
            } else {
                EXPECT_EQ(reduced.getPixel(w - 1, h - 1).a, whole.getPixel(w - 1, h - 1).a);
            }
        }
    }

    // 4096 × 4096 declared by a small file: refused under a limit of 2048 × 2048, read under none.
    writeRawPng(dir.file("big.png"), 4096, 4096, 1, PNG_COLOR_TYPE_GRAY, false,
                std::vector<std::vector<uint8_t>>(4096, std::vector<uint8_t>(512, 0)));
    LogCapture log;
    Image refused;
    EXPECT_FALSE(refused.initWithImageFileReduced(dir.file("big.png"), 4, 2048LL * 2048));
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_TRUE(log.any("big.png declares 4096x4096, more than the 4194304 pixels allowed here"));
    Image read;
    ASSERT_TRUE(read.initWithImageFileReduced(dir.file("big.png"), 4));
    EXPECT_EQ(read.getWidth(), 1024);
    EXPECT_EQ(read.getPixel(500, 500), Color4B(0, 0, 0, 255));
}

// Full-screen pictures take the decoder's large-buffer path: every row, the last ones too, must
// hold its own pixels, and a second decode into the same image must not keep the first's.
TEST(Image, FullScreenPicturesDecodeWholeInEitherFormat) {
    TempDir dir;
    const int w = 1500, h = 1000;
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(y < h / 2 ? 240 : 10);
            p[1] = static_cast<uint8_t>(x < w / 2 ? 200 : 30);
            p[2] = 90;
            p[3] = 255;
        }
    Image source;
    ASSERT_TRUE(source.initWithRawData(px.data(), w, h));
    Image small;
    ASSERT_TRUE(small.initWithRawData(px.data(), 2, 2));
    const std::string smallPath = dir.file("small.png");
    ASSERT_TRUE(small.saveToFile(smallPath));
    for (const char* name : {"screen.png", "screen.jpg"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        ASSERT_TRUE(source.saveToFile(path));
        Image back;
        ASSERT_TRUE(back.initWithImageFile(path));
        ASSERT_EQ(back.getWidth(), w);
        ASSERT_EQ(back.getHeight(), h);
        ASSERT_EQ(back.getDataLen(), px.size());
        for (auto [x, y] : {std::pair{3, 3}, std::pair{w - 4, 3}, std::pair{3, h - 4}, std::pair{w - 4, h - 4}}) {
            const uint8_t* want = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            const Color4B got = back.getPixel(x, y);
            EXPECT_NEAR(got.r, want[0], 8) << x << "," << y;
            EXPECT_NEAR(got.g, want[1], 8) << x << "," << y;
            EXPECT_EQ(got.a, 255);
        }
        ASSERT_TRUE(back.initWithImageFile(smallPath));
        EXPECT_EQ(back.getWidth(), 2);
        EXPECT_EQ(back.getDataLen(), 16u);
    }
}

// A background larger than the screen decodes only its centred part: the part holds exactly the
// pixels of that rectangle of the whole picture (a JPEG within its decoder's rounding), with
// equal margins of whole steps, and the whole picture along a side that is not larger.
TEST(Image, ACentredPartHoldsThatRectangleOfTheWholePicture) {
    TempDir dir;
    // 200 × 120 of grey waves each way, which JPEG keeps well and in which a part shifted by a
    // pixel or two is off by tens of levels.
    const int W = 200, H = 120;
    std::vector<uint8_t> px(static_cast<std::size_t>(W) * H * 4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = &px[(static_cast<std::size_t>(y) * W + x) * 4];
            const double v = 128 + 60 * std::sin(x * 2 * M_PI / 16) + 60 * std::sin(y * 2 * M_PI / 12);
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(v));
            p[3] = 255;
        }
    Image source;
    ASSERT_TRUE(source.initWithRawData(px.data(), W, H));
    struct Case {
        int wantW, wantH, step;
        int w, h;  // what comes back
    };
    const Case cases[] = {
        {100, 60, 1, 100, 60},   // even margins: exactly what was asked
        {101, 61, 1, 102, 62},   // odd margins grow the part by one so that it stays centred
        {100, 60, 4, 104, 64},   // margins of whole steps (2 × 4 = 8 apart)
        {300, 50, 1, 200, 50},   // wider than the picture: the whole width
        {200, 120, 1, 200, 120}, // the whole picture
    };
    for (const char* name : {"bg.png", "bg.jpg"}) {
        const std::string path = dir.file(name);
        ASSERT_TRUE(source.saveToFile(path));
        Image whole;
        ASSERT_TRUE(whole.initWithImageFile(path));
        const bool jpeg = std::string(name).find(".jpg") != std::string::npos;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(c.wantW) + "x" + std::to_string(c.wantH) + " step " +
                         std::to_string(c.step));
            Image part;
            ASSERT_TRUE(part.initWithImageFileCentre(path, c.wantW, c.wantH, c.step));
            ASSERT_EQ(part.getWidth(), c.w);
            ASSERT_EQ(part.getHeight(), c.h);
            EXPECT_EQ(part.isKnownOpaque(), jpeg);
            const int x0 = (W - c.w) / 2, y0 = (H - c.h) / 2;
            int worst = 0;
            for (int y = 0; y < c.h; y += 3)
                for (int x = 0; x < c.w; x += 3) {
                    const Color4B a = part.getPixel(x, y), b = whole.getPixel(x0 + x, y0 + y);
                    worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                    ASSERT_EQ(a.a, 255);
                }
            EXPECT_LE(worst, jpeg ? 3 : 0);
        }
    }

    // A JPEG cut short above the part's last row fails with a log line, as a whole decode does.
    const std::string jpg = dir.file("bg.jpg");
    std::vector<uint8_t> bytes = readBytes(jpg);
    writeBytes(dir.file("short.jpg"), std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 3));
    LogCapture log;
    Image bad;
    EXPECT_FALSE(bad.initWithImageFileCentre(dir.file("short.jpg"), 150, 100));
    EXPECT_TRUE(log.any("short.jpg"));
    EXPECT_FALSE(bad.initWithImageFileCentre(jpg, 0, 10));
    EXPECT_FALSE(bad.initWithImageFileCentre(dir.file("missing.jpg"), 10, 10));
    EXPECT_TRUE(log.any("missing.jpg"));
    EXPECT_TRUE(bad.isEmpty());
}
