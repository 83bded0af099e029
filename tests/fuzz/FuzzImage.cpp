// Fuzz target: picture decoding (PNG and JPEG through libpng and libjpeg-turbo) from bytes, as a
// picture file on disk would reach it. A decoded picture holds exactly width × height RGBA
// pixels within the decoder's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image image;
    if (!image.initWithImageData(data, size, "fuzz")) return 0;
    const long long pixels = static_cast<long long>(image.getWidth()) * image.getHeight();
    if (pixels <= 0 || pixels > engine::Image::kMaxPixels) std::abort();
    if (image.getDataLen() != static_cast<std::size_t>(pixels) * 4) std::abort();
    // Reading the last pixel lets the address sanitizer see a buffer shorter than it claims.
    volatile uint8_t last = image.getData()[image.getDataLen() - 1];
    (void)last;
    return 0;
}
