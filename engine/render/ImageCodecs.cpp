// The desktop's picture codecs of Image: PNG through libpng, JPEG through libjpeg-turbo (its
// TurboJPEG interface for whole pictures, its libjpeg one where only a part is decoded).
// The browser build decodes and encodes through the browser instead (render/web/ImageCodecs.cpp).
#include "engine/render/Image.h"

#include <png.h>
#include <sys/mman.h>
#include <unistd.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

// After <cstdio>: libjpeg's header uses FILE without including it.
#include <jpeglib.h>

namespace engine {

namespace {

// Sizes pixels to bytes. A full-screen picture is megabytes the kernel hands out page by page,
// a fault each, and in a virtual machine those faults outweigh the decode: the memory is asked
// for in huge pages where they fit and mapped in one call (the kernel may decline either, and
// then the faults come as before).
void sizePixelBuffer(std::vector<uint8_t>& pixels, std::size_t bytes) {
    constexpr std::size_t kHugePage = 2u * 1024u * 1024u;
    if (bytes >= kHugePage && pixels.capacity() < bytes) {
        [[maybe_unused]] const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        pixels.clear();
        pixels.shrink_to_fit();
        pixels.reserve(bytes);
        const auto start = reinterpret_cast<std::uintptr_t>(pixels.data());
        [[maybe_unused]] const auto inward = [start, bytes](std::size_t unit, std::uintptr_t& first, std::uintptr_t& end) {
            first = (start + unit - 1) & ~(unit - 1);
            end = (start + bytes) & ~(unit - 1);
            return end > first;
        };
        [[maybe_unused]] std::uintptr_t first = 0, end = 0;
        // Systems whose headers know neither advice fault the pages in as before.
#ifdef MADV_HUGEPAGE
        if (inward(kHugePage, first, end)) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
        if (inward(page, first, end)) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
    }
    pixels.resize(bytes);
}


// A file bigger than this is not one of our pictures; refusing it avoids reading a device or a
// runaway file into memory.
constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;

bool readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    // A FIFO or socket in place of a picture is passed over, not waited on.
    const int fd = FileUtils::openRegularFile(path);
    FILE* f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!f) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    out.clear();
    uint8_t buffer[65536];
    std::size_t n;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        if (out.size() + n > kMaxFileBytes) { ok = false; break; }
        out.insert(out.end(), buffer, buffer + n);
    }
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    return ok;
}

// Reads the file at path whole; false with a log line naming it when it cannot.
bool readPictureFile(const std::string& path, std::vector<uint8_t>& bytes) {
    errno = 0;
    if (readWholeFile(path, bytes)) return true;
    log("Image: cannot read %s: %s", path.c_str(),
        errno == EINVAL ? "not a regular file" : errno ? std::strerror(errno) : "too large");
    return false;
}

bool isJpeg(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The number of pixels a JPEG's header declares; false when the header cannot be read (the
// decode that follows says why).
bool jpegPixels(const std::vector<uint8_t>& bytes, long long& pixels) {
    tjhandle tj = tjInitDecompress();
    if (!tj) return false;
    int w = 0, h = 0, subsamp = 0, colorspace = 0;
    const bool ok =
        tjDecompressHeader3(tj, bytes.data(), static_cast<unsigned long>(bytes.size()), &w, &h, &subsamp, &colorspace) == 0;
    tjDestroy(tj);
    pixels = static_cast<long long>(w) * h;
    return ok;
}

// State shared with libpng's callbacks. libpng reports errors by longjmp; everything that must
// survive the jump lives here, outside the frame that calls setjmp, so no local is clobbered.
struct PngReadState {
    const uint8_t* data = nullptr;
    std::size_t length = 0;
    std::size_t offset = 0;
    char message[256] = {0};
};

void pngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* st = static_cast<PngReadState*>(png_get_io_ptr(png));
    if (count > st->length - st->offset) {
        png_error(png, "file ends early");  // does not return
    }
    std::memcpy(out, st->data + st->offset, count);
    st->offset += count;
}

void pngError(png_structp png, png_const_charp msg) {
    auto* st = static_cast<PngReadState*>(png_get_error_ptr(png));
    if (st) std::snprintf(st->message, sizeof st->message, "%s", msg);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {
    // Warnings (unknown chunks, bad gamma values) do not stop decoding and are not worth a line.
}

struct PngWriteState {
    std::vector<uint8_t>* out = nullptr;
    char message[256] = {0};
};

void pngWrite(png_structp png, png_bytep data, png_size_t count) {
    auto* st = static_cast<PngWriteState*>(png_get_io_ptr(png));
    st->out->insert(st->out->end(), data, data + count);
}

void pngFlush(png_structp) {}

void pngWriteError(png_structp png, png_const_charp msg) {
    auto* st = static_cast<PngWriteState*>(png_get_error_ptr(png));
    if (st) std::snprintf(st->message, sizeof st->message, "%s", msg);
    png_longjmp(png, 1);
}

// Makes libpng's read and info structures, reading from and reporting into st, within the
// engine's size limits; false (st.message set) when out of memory.
bool createPngReader(PngReadState& st, png_structp& png, png_infop& info) {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st, pngError, pngWarning);
    if (!png) {
        std::snprintf(st.message, sizeof st.message, "out of memory");
        return false;
    }
    info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(st.message, sizeof st.message, "out of memory");
        return false;
    }
    png_set_read_fn(png, &st, pngRead);
    png_set_user_limits(png, Image::kMaxDimension, Image::kMaxDimension);
    return true;
}

// Has libpng give every colour type and depth as 8-bit RGBA rows. Called under the caller's
// setjmp, after png_read_info.
void setRgba8Output(png_structp png, png_infop info, int bitDepth, int colorType) {
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // no effect when alpha is already there
}

// Where a PNG's rows go as they are decoded: the whole picture, or the sums of a reduced one.
class PngRowSink {
public:
    /// The header is read: false refuses the picture as too large.
    virtual bool start(png_uint_32 width, png_uint_32 height, bool interlaced) = 0;
    /// Where the next decoded row goes (room for a whole row of RGBA).
    virtual uint8_t* row() = 0;
    /// The row just decoded holds count pixels, the i-th at column firstX + i·stepX of row y.
    virtual void put(int y, int firstX, int stepX, int count) = 0;

protected:
    ~PngRowSink() = default;
};

// Decodes the PNG in st row by row into sink, as 8-bit RGBA; an interlaced file pass by pass,
// each pass's pixels put where they stand in the picture. False with st.message set. Kept free
// of C++ objects with destructors between setjmp and the libpng calls, as longjmp would skip
// them.
bool decodePngRows(PngReadState& st, PngRowSink& sink) {
    png_structp png = nullptr;
    png_infop info = nullptr;
    if (!createPngReader(st, png, info)) return false;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    const bool interlaced = interlace == PNG_INTERLACE_ADAM7;
    if (!sink.start(width, height, interlaced)) png_error(png, "picture too large");
    setRgba8Output(png, info, bitDepth, colorType);
    // No interlace handling: libpng would want the whole picture to put the passes together.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unexpected row layout");
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        const int rows = static_cast<int>(interlaced ? PNG_PASS_ROWS(height, pass) : height);
        const int cols = static_cast<int>(interlaced ? PNG_PASS_COLS(width, pass) : width);
        if (rows == 0 || cols == 0) continue;  // libpng skips empty passes too
        for (int y = 0; y < rows; ++y) {
            png_read_row(png, sink.row(), nullptr);
            if (interlaced)
                sink.put(static_cast<int>(PNG_ROW_FROM_PASS_ROW(y, pass)), static_cast<int>(PNG_PASS_START_COL(pass)),
                         1 << PNG_PASS_COL_SHIFT(pass), cols);
            else
                sink.put(y, 0, 1, cols);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// The whole picture: rows decoded in place, or a pass's pixels scattered to theirs.
class WholePng final : public PngRowSink {
public:
    bool start(png_uint_32 width, png_uint_32 height, bool interlaced) override {
        if (static_cast<long long>(width) * height > Image::kMaxPixels) return false;
        this->width = static_cast<int>(width);
        this->height = static_cast<int>(height);
        this->interlaced = interlaced;
        sizePixelBuffer(pixels, static_cast<std::size_t>(width) * height * 4);
        if (interlaced) scratch.resize(static_cast<std::size_t>(width) * 4);
        return true;
    }
    uint8_t* row() override {
        return interlaced ? scratch.data() : pixels.data() + static_cast<std::size_t>(next) * width * 4;
    }
    void put(int y, int firstX, int stepX, int count) override {
        ++next;
        if (!interlaced) return;  // decoded in place
        const uint8_t* from = scratch.data();
        uint8_t* line = pixels.data() + static_cast<std::size_t>(y) * width * 4;
        for (int i = 0, x = firstX; i < count; ++i, x += stepX, from += 4) std::memcpy(line + x * 4, from, 4);
    }

    std::vector<uint8_t> pixels;
    std::vector<uint8_t> scratch;
    int width = 0, height = 0, next = 0;
    bool interlaced = false;
};

// A picture 1/factor of the file each way: per pixel the sums of its block (Image::kBlockSums),
// one decoded row besides.
class ReducedPng final : public PngRowSink {
public:
    bool start(png_uint_32 width, png_uint_32 height, bool) override {
        this->width = static_cast<int>(width);
        this->height = static_cast<int>(height);
        if (static_cast<long long>(width) * height > maxPixels) {
            tooLarge = true;
            return false;
        }
        outWidth = static_cast<int>((width + factor - 1) / factor);
        outHeight = static_cast<int>((height + factor - 1) / factor);
        sums.assign(static_cast<std::size_t>(outWidth) * outHeight * Image::kBlockSums, 0u);
        scratch.resize(static_cast<std::size_t>(width) * 4);
        return true;
    }
    uint8_t* row() override { return scratch.data(); }
    void put(int y, int firstX, int stepX, int count) override {
        Image::addToBlockSums(scratch.data(), count, firstX, stepX, factor,
                              sums.data() + static_cast<std::size_t>(y / factor) * outWidth * Image::kBlockSums);
    }

    int factor = 1;
    long long maxPixels = 0;
    int width = 0, height = 0;        // of the file
    int outWidth = 0, outHeight = 0;  // of the small picture
    std::vector<uint32_t> sums;
    std::vector<uint8_t> scratch;
    bool tooLarge = false;
};

bool encodePngInto(PngWriteState& st, const uint8_t* rgba, int width, int height,
                   std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &st, pngWriteError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &st, pngWrite, pngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Fast compression: captures are written while the player waits for the next screen.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool Image::initWithImageFile(const std::string& path) {
    _width = _height = 0;
    _pixels.clear();
    _knownOpaque = false;
    std::vector<uint8_t> bytes;
    if (!readPictureFile(path, bytes)) return false;
    return initWithImageData(bytes.data(), bytes.size(), path);
}

bool Image::initWithImageFileReduced(const std::string& path, int factor, long long maxPixels) {
    _width = _height = 0;
    _pixels.clear();
    _knownOpaque = false;
    if (factor < 1) {
        log("Image: cannot reduce %s by a factor of %d", path.c_str(), factor);
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!readPictureFile(path, bytes)) return false;
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0)
        return decodePNGReduced(bytes.data(), bytes.size(), path, factor, maxPixels);
    if (isJpeg(bytes)) {
        long long pixels = 0;
        if (jpegPixels(bytes, pixels) && pixels > maxPixels) {
            log("Image: %s declares %lld pixels, more than the %lld allowed here; not decoded", path.c_str(), pixels,
                maxPixels);
            return false;
        }
        // The JPEG decoder scales by eighths while it decodes, so the whole picture is never made.
        if (factor == 2 || factor == 4 || factor == 8) return decodeJPEG(bytes.data(), bytes.size(), path, factor);
    }
    if (!initWithImageData(bytes.data(), bytes.size(), path)) return false;
    reduce(factor);
    return true;
}

bool Image::initWithImageFileCentre(const std::string& path, int width, int height, int step) {
    _width = _height = 0;
    _pixels.clear();
    _knownOpaque = false;
    if (width < 1 || height < 1 || step < 1) {
        log("Image: cannot decode a %dx%d part of %s", width, height, path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!readPictureFile(path, bytes)) return false;
    if (isJpeg(bytes)) return decodeJPEGCentre(bytes.data(), bytes.size(), path, width, height, step);
    if (!initWithImageData(bytes.data(), bytes.size(), path)) return false;
    keepCentre(width, height, step);
    return true;
}

bool Image::initWithImageData(const uint8_t* data, std::size_t length, const std::string& name) {
    _width = _height = 0;
    _pixels.clear();
    _knownOpaque = false;
    if (!data || length == 0) {
        log("Image: %s is empty", name.c_str());
        return false;
    }
    if (length >= 8 && png_sig_cmp(data, 0, 8) == 0) return decodePNG(data, length, name);
    if (length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return decodeJPEG(data, length, name);
    log("Image: %s is neither a PNG nor a JPEG picture", name.c_str());
    return false;
}

bool Image::decodePNG(const uint8_t* data, std::size_t length, const std::string& name) {
    PngReadState st;
    st.data = data;
    st.length = length;
    WholePng whole;
    if (!decodePngRows(st, whole) || whole.width <= 0 || whole.height <= 0) {
        log("Image: cannot decode PNG %s: %s", name.c_str(), st.message[0] ? st.message : "no pixels");
        return false;
    }
    _pixels.swap(whole.pixels);
    _knownOpaque = false;
    _width = whole.width;
    _height = whole.height;
    return true;
}

bool Image::decodePNGReduced(const uint8_t* data, std::size_t length, const std::string& name, int factor,
                             long long maxPixels) {
    PngReadState st;
    st.data = data;
    st.length = length;
    ReducedPng r;
    r.factor = factor;
    r.maxPixels = maxPixels;
    if (!decodePngRows(st, r) || r.outWidth <= 0 || r.outHeight <= 0) {
        if (r.tooLarge)
            log("Image: %s declares %dx%d, more than the %lld pixels allowed here; not decoded", name.c_str(), r.width,
                r.height, maxPixels);
        else
            log("Image: cannot decode PNG %s: %s", name.c_str(), st.message[0] ? st.message : "no pixels");
        return false;
    }
    // Each pixel as reduce() makes it.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(r.outWidth) * r.outHeight * 4);
    averageBlocks(r.sums.data(), static_cast<std::size_t>(r.outWidth) * r.outHeight, pixels.data());
    _pixels.swap(pixels);
    _knownOpaque = false;
    _width = r.outWidth;
    _height = r.outHeight;
    return true;
}

bool Image::decodeJPEG(const uint8_t* data, std::size_t length, const std::string& name, int factor) {
    tjhandle tj = tjInitDecompress();
    if (!tj) {
        log("Image: cannot start the JPEG decoder for %s", name.c_str());
        return false;
    }
    int w = 0, h = 0, subsamp = 0, colorspace = 0;
    bool ok = tjDecompressHeader3(tj, data, static_cast<unsigned long>(length), &w, &h, &subsamp, &colorspace) == 0;
    if (ok && (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension ||
               static_cast<long long>(w) * h > kMaxPixels)) {
        log("Image: JPEG %s has unusable size %dx%d", name.c_str(), w, h);
        tjDestroy(tj);
        return false;
    }
    if (factor > 1) {
        // Rounded up, as the decoder's own scaled sizes are.
        w = (w + factor - 1) / factor;
        h = (h + factor - 1) / factor;
    }
    std::vector<uint8_t> pixels;
    if (ok) {
        sizePixelBuffer(pixels, static_cast<std::size_t>(w) * h * 4);
        // Stop on warnings: libjpeg only warns about a file that ends early and fills the rest
        // with grey, which would show a broken picture as if it were whole. The fast transform
        // differs from the accurate one by a level or two at most, which nobody sees, and
        // decodes the full-screen backgrounds markedly sooner.
        ok = tjDecompress2(tj, data, static_cast<unsigned long>(length), pixels.data(), w, 0, h, TJPF_RGBA,
                           TJFLAG_STOPONWARNING | TJFLAG_FASTDCT) == 0;
    }
    if (!ok) {
        log("Image: cannot decode JPEG %s: %s", name.c_str(), tjGetErrorStr2(tj));
        tjDestroy(tj);
        return false;
    }
    tjDestroy(tj);
    _pixels.swap(pixels);
    _width = w;
    _height = h;
    _knownOpaque = true;  // JPEG has no alpha: the decoder writes 255 into every pixel
    return true;
}

namespace {

// State shared with libjpeg's callbacks, which report errors by longjmp: everything that must
// survive the jump lives here, outside the frame that calls setjmp.
struct JpegPartState {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {0};
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> row;
    int width = 0, height = 0;
};

void jpegFail(j_common_ptr cinfo) {
    auto* st = static_cast<JpegPartState*>(cinfo->client_data);
    cinfo->err->format_message(cinfo, st->message);
    std::longjmp(st->jump, 1);
}

// Warnings stop the decode as they do for whole pictures: libjpeg only warns about a file that
// ends early, and would fill the rest with grey.
void jpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0) jpegFail(cinfo);
}

// Decodes the part of first columns / rows and lengths given (a checked centred part of the
// picture) into st.pixels; false with st.message on failure.
bool decodeJpegPartInto(JpegPartState& st, const uint8_t* data, std::size_t length, int wantW, int wantH, int step,
                        void (*span)(int, int, int, int&, int&)) {
    st.cinfo.err = jpeg_std_error(&st.errors);
    st.errors.error_exit = jpegFail;
    st.errors.emit_message = jpegMessage;
    st.cinfo.client_data = &st;
    jpeg_create_decompress(&st.cinfo);
    if (setjmp(st.jump)) {
        jpeg_destroy_decompress(&st.cinfo);
        return false;
    }
    jpeg_mem_src(&st.cinfo, data, static_cast<unsigned long>(length));
    jpeg_read_header(&st.cinfo, TRUE);
    const auto w = static_cast<long long>(st.cinfo.image_width), h = static_cast<long long>(st.cinfo.image_height);
    if (w <= 0 || h <= 0 || w > Image::kMaxDimension || h > Image::kMaxDimension || w * h > Image::kMaxPixels) {
        std::snprintf(st.message, sizeof st.message, "unusable size %lldx%lld", w, h);
        jpeg_destroy_decompress(&st.cinfo);
        return false;
    }
    st.cinfo.out_color_space = JCS_EXT_RGBA;  // alpha 255 in every pixel
    st.cinfo.dct_method = JDCT_IFAST;         // as whole pictures decode: a level or two at most
    jpeg_start_decompress(&st.cinfo);
    int x0 = 0, y0 = 0;
    span(static_cast<int>(w), wantW, step, x0, st.width);
    span(static_cast<int>(h), wantH, step, y0, st.height);
    // The decoder crops to whole blocks: it may start further left and decode a wider row.
    JDIMENSION first = static_cast<JDIMENSION>(x0), columns = static_cast<JDIMENSION>(st.width);
    jpeg_crop_scanline(&st.cinfo, &first, &columns);
    const std::size_t shift = static_cast<std::size_t>(x0) - first;
    st.row.resize(static_cast<std::size_t>(st.cinfo.output_width) * 4);
    sizePixelBuffer(st.pixels, static_cast<std::size_t>(st.width) * st.height * 4);
    if (y0 > 0) jpeg_skip_scanlines(&st.cinfo, static_cast<JDIMENSION>(y0));
    const std::size_t rowBytes = static_cast<std::size_t>(st.width) * 4;
    for (int y = 0; y < st.height; ++y) {
        JSAMPROW row = st.row.data();
        if (jpeg_read_scanlines(&st.cinfo, &row, 1) != 1) {
            std::snprintf(st.message, sizeof st.message, "the picture ends at row %d", y0 + y);
            jpeg_destroy_decompress(&st.cinfo);
            return false;
        }
        std::memcpy(st.pixels.data() + static_cast<std::size_t>(y) * rowBytes, st.row.data() + shift * 4, rowBytes);
    }
    // The rows below the part are not wanted: the decode stops here.
    jpeg_destroy_decompress(&st.cinfo);
    return true;
}

}  // namespace

bool Image::decodeJPEGCentre(const uint8_t* data, std::size_t length, const std::string& name, int width, int height,
                             int step) {
    JpegPartState st;
    if (!decodeJpegPartInto(st, data, length, width, height, step, &Image::centredSpan)) {
        log("Image: cannot decode JPEG %s: %s", name.c_str(), st.message);
        return false;
    }
    _pixels.swap(st.pixels);
    _width = st.width;
    _height = st.height;
    _knownOpaque = true;
    return true;
}

bool Image::encodePNG(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0) return false;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[y] = const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * width * 4);
    }
    PngWriteState st;
    st.out = &out;
    if (!encodePngInto(st, rgba, width, height, rows)) {
        log("Image: PNG encoder failed: %s", st.message);
        out.clear();
        return false;
    }
    return true;
}

bool Image::encodeJPEG(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0) return false;
    tjhandle tj = tjInitCompress();
    if (!tj) return false;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    int rc = tjCompress2(tj, rgba, width, 0, height, TJPF_RGBA, &buffer, &size, TJSAMP_420,
                         std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT);
    if (rc == 0) {
        out.assign(buffer, buffer + size);
    } else {
        log("Image: JPEG encoder failed: %s", tjGetErrorStr2(tj));
    }
    tjFree(buffer);
    tjDestroy(tj);
    return rc == 0;
}

void Image::rememberWritten(const std::string&) const {}

}  // namespace engine
