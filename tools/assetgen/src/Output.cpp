/*
 * Saves a cairo surface as JPEG or PNG under a temporary name beside the target, then renames it
 * over the target. writePicture runs the whole sequence and removes the temporary file if writing
 * fails, while commitFile does so if the rename fails.
 */
#include "Output.h"

#include <turbojpeg.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

namespace assetgen {

namespace fs = std::filesystem;

std::string tempNameFor(const std::string& path) {
    // Keep the extension last: some writers (the M4A muxer) look at it.
    const size_t slash = path.rfind('/'), dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/pic" becomes "a.b/pic.tmpN", while
    // "a.b/pic.png" becomes "a.b/pic.tmpN.png".
    const size_t cut = (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? path.size() : dot;
    std::ostringstream s;
    s << path.substr(0, cut) << ".tmp" << std::hash<std::thread::id>()(std::this_thread::get_id())
      << path.substr(cut);
    return s.str();
}

bool commitFile(const std::string& tmp, const std::string& path) {
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot move %s into place: %s\n", path.c_str(),
                     ec.message().c_str());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

namespace {

bool writeJpeg(cairo_surface_t* s, const std::string& path) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Cairo keeps premultiplied native-endian ARGB; flatten onto white into packed RGB.
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by stride, as cairo may pad them beyond w × 4 bytes.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            unsigned char* o = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            // Colours are already multiplied by alpha, so adding the missing white is enough and
            // cannot pass 255: half-transparent red (a = 128, r = 128) gives 255, 127, 127.
            o[0] = static_cast<unsigned char>(r + (255 - a));
            o[1] = static_cast<unsigned char>(g + (255 - a));
            o[2] = static_cast<unsigned char>(b + (255 - a));
        }
    }
    tjhandle tj = tjInitCompress();
    if (!tj) return false;
    // Starting from null lets the library allocate the buffer, which tjFree must then release.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    int rc = tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90,
                         TJFLAG_ACCURATEDCT);
    bool ok = rc == 0;
    if (!ok) std::fprintf(stderr, "assetgen: JPEG encoding failed: %s\n", tjGetErrorStr2(tj));
    if (ok) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ok = f && std::fwrite(jpeg, 1, size, f) == size;
        // Closing flushes buffered data, so a full disk may only show here; fclose stands first so
        // that it runs even after a failed write.
        if (f) ok = (std::fclose(f) == 0) && ok;
    }
    tjFree(jpeg);
    tjDestroy(tj);
    return ok;
}

}  // namespace

bool writePicture(cairo_surface_t* s, const std::string& path) {
    std::error_code ec;
    // The error is not checked, as a bare file name has no parent folder; a folder that is really
    // missing makes the write below fail.
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string tmp = tempNameFor(path);
    // The match is case-sensitive, and every other ending gets PNG data.
    const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    bool ok = jpeg ? writeJpeg(s, tmp) : cairo_surface_write_to_png(s, tmp.c_str()) == CAIRO_STATUS_SUCCESS;
    if (!ok) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        fs::remove(tmp, ec);
        return false;
    }
    return commitFile(tmp, path);
}

}  // namespace assetgen
