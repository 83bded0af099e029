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
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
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
    log("Image: cannot read %s: %s", path.c_str(), errno ? std::strerror(errno) : "too large");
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

// Decodes into pixels; returns false with st.message set. Kept free of C++ objects with
// destructors between setjmp and the libpng calls, as longjmp would skip them.
bool decodePngInto(PngReadState& st, std::vector<uint8_t>& pixels, std::vector<png_bytep>& rows,
                   int& outWidth, int& outHeight) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st, pngError, pngWarning);
    if (!png) {
        std::snprintf(st.message, sizeof st.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(st.message, sizeof st.message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &st, pngRead);
    png_set_user_limits(png, Image::kMaxDimension, Image::kMaxDimension);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);

    if (static_cast<long long>(width) * height > Image::kMaxPixels) png_error(png, "picture too large");

    // Normalise every colour type and depth to 8-bit RGBA.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // no effect when alpha is already there
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        png_error(png, "unexpected row layout");
    }
    sizePixelBuffer(pixels, static_cast<std::size_t>(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    outWidth = static_cast<int>(width);
    outHeight = static_cast<int>(height);
    return true;
}

// What a reduced PNG decode makes: per pixel of the small picture the alpha-weighted colour
// sums, the alpha sum and the number of pixels of its block; and the one decoded row.
struct PngReduction {
    int factor = 1;
    long long maxPixels = 0;
    int width = 0, height = 0;          // of the file
    int outWidth = 0, outHeight = 0;    // of the small picture
    std::vector<uint32_t> sums;         // outWidth × outHeight × 5
    std::vector<uint8_t> row;
    bool tooLarge = false;
};

// Adds one decoded row of pixels (count of them, the i-th at column firstX + i·stepX of row y)
// into the block sums.
void addRow(PngReduction& r, const uint8_t* p, int count, int y, int firstX, int stepX) {
    uint32_t* line = r.sums.data() + static_cast<std::size_t>(y / r.factor) * r.outWidth * 5;
    for (int i = 0, x = firstX; i < count; ++i, x += stepX, p += 4) {
        uint32_t* s = line + static_cast<std::size_t>(x / r.factor) * 5;
        const uint32_t a = p[3];
        s[0] += p[0] * a;
        s[1] += p[1] * a;
        s[2] += p[2] * a;
        s[3] += a;
        s[4] += 1;
    }
}

// Decodes row by row into r's sums, never holding more than one row of the picture. An
// interlaced file is read pass by pass, each pass's pixels added where they stand in the
// picture. False with st.message set; libpng's longjmp rules as for decodePngInto.
bool decodePngReducedInto(PngReadState& st, PngReduction& r) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st, pngError, pngWarning);
    if (!png) {
        std::snprintf(st.message, sizeof st.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(st.message, sizeof st.message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &st, pngRead);
    png_set_user_limits(png, Image::kMaxDimension, Image::kMaxDimension);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    r.width = static_cast<int>(width);
    r.height = static_cast<int>(height);
    if (static_cast<long long>(width) * height > r.maxPixels) {
        r.tooLarge = true;
        png_error(png, "picture too large");
    }

    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // No interlace handling: libpng would want the whole picture to put the passes together.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unexpected row layout");

    r.outWidth = static_cast<int>((width + r.factor - 1) / r.factor);
    r.outHeight = static_cast<int>((height + r.factor - 1) / r.factor);
    r.sums.assign(static_cast<std::size_t>(r.outWidth) * r.outHeight * 5, 0u);
    r.row.resize(static_cast<std::size_t>(width) * 4);
    if (interlace == PNG_INTERLACE_ADAM7) {
        for (int pass = 0; pass < 7; ++pass) {
            const int rows = static_cast<int>(PNG_PASS_ROWS(height, pass));
            const int cols = static_cast<int>(PNG_PASS_COLS(width, pass));
            if (rows == 0 || cols == 0) continue;  // libpng skips empty passes too
            for (int y = 0; y < rows; ++y) {
                png_read_row(png, r.row.data(), nullptr);
                addRow(r, r.row.data(), cols, static_cast<int>(PNG_ROW_FROM_PASS_ROW(y, pass)),
                       static_cast<int>(PNG_PASS_START_COL(pass)), 1 << PNG_PASS_COL_SHIFT(pass));
            }
        }
    } else {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, r.row.data(), nullptr);
            addRow(r, r.row.data(), static_cast<int>(width), static_cast<int>(y), 0, 1);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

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
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    int w = 0, h = 0;
    if (!decodePngInto(st, pixels, rows, w, h) || w <= 0 || h <= 0) {
        log("Image: cannot decode PNG %s: %s", name.c_str(), st.message[0] ? st.message : "no pixels");
        return false;
    }
    _pixels.swap(pixels);
    _knownOpaque = false;
    _width = w;
    _height = h;
    return true;
}

bool Image::decodePNGReduced(const uint8_t* data, std::size_t length, const std::string& name, int factor,
                             long long maxPixels) {
    PngReadState st;
    st.data = data;
    st.length = length;
    PngReduction r;
    r.factor = factor;
    r.maxPixels = maxPixels;
    if (!decodePngReducedInto(st, r) || r.outWidth <= 0 || r.outHeight <= 0) {
        if (r.tooLarge)
            log("Image: %s declares %dx%d, more than the %lld pixels allowed here; not decoded", name.c_str(), r.width,
                r.height, maxPixels);
        else
            log("Image: cannot decode PNG %s: %s", name.c_str(), st.message[0] ? st.message : "no pixels");
        return false;
    }
    // Each pixel as reduce() makes it: colour weighted by alpha, alpha the block's mean.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(r.outWidth) * r.outHeight * 4);
    const uint32_t* s = r.sums.data();
    for (uint8_t* q = pixels.data(); q != pixels.data() + pixels.size(); q += 4, s += 5) {
        const uint32_t a = s[3];
        for (int c = 0; c < 3; ++c) q[c] = a ? static_cast<uint8_t>((s[c] + a / 2) / a) : 0;
        q[3] = s[4] ? static_cast<uint8_t>((a + s[4] / 2) / s[4]) : 0;
    }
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
