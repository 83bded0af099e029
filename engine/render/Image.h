// Image: a picture in memory, decoded from or encoded to PNG and JPEG files.
//
// DOES: decode PNG (every colour type and bit depth, transparency chunks, interlacing) and JPEG
// (baseline and progressive) into RGBA8 with straight (not premultiplied) alpha, rows top-down;
// encode RGBA8 as PNG with alpha or as JPEG; write files completely or not at all (temporary
// name in the same folder, then rename). A file that is missing, truncated or not a picture is
// logged and gives no picture; decoding never crashes or hangs on bad bytes.
// Pictures shown small (thumbnails) can be decoded at a fraction of their size: a JPEG through
// the decoder's own scaling, a PNG row by row into sums of the small picture's blocks, so that
// neither ever holds the whole picture (the browser's decoder gives whole pictures only).
// Pictures larger than the screen (backgrounds made for every shape of screen) can be decoded
// in part, the centred rectangle the screen shows: a JPEG decodes only those rows and the
// columns around them, a PNG is decoded whole and cut.
// The codecs are the platform's: libpng and libjpeg-turbo on the desktop (ImageCodecs.cpp), the
// stb_image's decoders and the canvas's encoders in the web build (web/ImageCodecs.cpp).
// DOES NOT: touch GL (Texture2D uploads), scale by other than whole fractions, convert colour
// spaces or read other formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace engine {

/// An RGBA8 picture (straight alpha, first row is the top row).
class Image : public Ref {
public:
    /// File formats that saveToFile can write.
    enum class Format { PNG, JPEG };

    /// The largest width or height accepted from a file; larger headers are refused so that a
    /// hostile file cannot make us allocate gigabytes.
    static constexpr int kMaxDimension = 16384;
    /// The largest number of pixels accepted from a file (256 MiB of RGBA): a small hostile file
    /// can claim a huge size, and is refused before anything that large is allocated.
    static constexpr long long kMaxPixels = 8192LL * 8192LL;

    Image() = default;

    /// Decodes the file at path (PNG or JPEG, told apart by content). False, with a log line
    /// naming the file, when it cannot be read or decoded; the image stays empty then.
    bool initWithImageFile(const std::string& path);
    /// Decodes the file at path at 1/factor of its width and height (each rounded up), each
    /// pixel the alpha-weighted average of its block as reduce makes it: a PNG row by row into
    /// the small picture (what is held is the small picture's block sums and one row); a JPEG
    /// through the decoder's scaling when factor is 2, 4 or 8 (only the small picture is made),
    /// otherwise decoded whole and then reduced. A picture whose
    /// header declares more than maxPixels pixels is refused (logged) before anything of its
    /// size is made. False (logged) like initWithImageFile, or for a factor below 1.
    bool initWithImageFileReduced(const std::string& path, int factor, long long maxPixels = kMaxPixels);
    /// Decodes only the centred part, at least width × height pixels, of the file at path (the
    /// whole of a side that is not larger). The part's margins are equal, and whole multiples
    /// of step pixels (a density copy's pixels per point), so that copies of one picture at
    /// different densities cut the same part in points. False (logged) like initWithImageFile,
    /// or for a width, height or step below 1.
    bool initWithImageFileCentre(const std::string& path, int width, int height, int step = 1);
    /// Decodes an encoded PNG or JPEG held in memory; false (logged) on failure.
    bool initWithImageData(const uint8_t* data, std::size_t length, const std::string& nameForLog = "memory");
    /// Copies width × height RGBA8 pixels (rows top-down); false for empty or null input.
    bool initWithRawData(const uint8_t* rgba, int width, int height);

    /// A new autoreleased image decoded from path, or null (logged).
    static Image* createWithFile(const std::string& path);
    /// A new autoreleased image holding a copy of the RGBA8 pixels, or null.
    static Image* createWithRawData(const uint8_t* rgba, int width, int height);

    /// Width in pixels (0 when empty).
    int getWidth() const { return _width; }
    /// Height in pixels (0 when empty).
    int getHeight() const { return _height; }
    /// The RGBA8 pixels, width × height × 4 bytes, rows top-down; null when empty.
    const uint8_t* getData() const { return _pixels.empty() ? nullptr : _pixels.data(); }
    /// Mutable pixels, for code that fills an image in place (the image is no longer known to
    /// be opaque: the caller may change alpha).
    uint8_t* getMutableData() {
        _knownOpaque = false;
        return _pixels.empty() ? nullptr : _pixels.data();
    }
    /// True when every pixel is known to be opaque without looking (a JPEG just decoded), so
    /// an upload need not scan megabytes of alpha; false when unknown.
    bool isKnownOpaque() const { return _knownOpaque && !_pixels.empty(); }
    /// Number of bytes in getData().
    std::size_t getDataLen() const { return _pixels.size(); }
    /// True when the image holds no picture.
    bool isEmpty() const { return _pixels.empty(); }
    /// The pixel at column x, row y counted from the top; transparent black outside.
    Color4B getPixel(int x, int y) const;
    /// Shrinks the picture in place to 1/factor of its width and height (each rounded up), each
    /// new pixel the average of its factor × factor block (fewer at the right and bottom edges),
    /// weighted by alpha so that transparent pixels lend no colour. A factor of 1 or less does
    /// nothing.
    void reduce(int factor);
    /// What reduce keeps per pixel of the small picture while it adds up a block: the colour
    /// sums weighted by alpha, the alpha sum, the number of pixels.
    static constexpr int kBlockSums = 5;
    /// Adds count RGBA pixels of one row (the i-th at column firstX + i·stepX) into the sums of
    /// the blocks factor wide of one row of the small picture (kBlockSums per block).
    static void addToBlockSums(const uint8_t* rgba, int count, int firstX, int stepX, int factor, uint32_t* sums);
    /// Swaps rows so that the first row becomes the last (GL reads rows bottom-up).
    void flipVertically();

    /// Writes the image to path as PNG (RGBA, alpha kept) or JPEG (alpha dropped), completely or
    /// not at all. False (logged) when the image is empty or the file cannot be written.
    bool saveToFile(const std::string& path, Format format, int jpegQuality = 90) const;
    /// Writes to path choosing the format by extension: ".jpg"/".jpeg" (any case) JPEG, else PNG.
    bool saveToFile(const std::string& path) const;
    /// Writes the image as a new file of folder under the first name of nameFor that nothing
    /// in the folder has (FileUtils::writeNewFileIn): complete or not at all, never in the place
    /// of anything. Returns 0 with placed set to its full path, EEXIST when nameFor gave up, or
    /// the errno of the write; every failure but EEXIST is logged.
    int saveToNewFile(const std::string& folder, const std::function<std::string(int attempt)>& nameFor, Format format,
                      std::string& placed, int jpegQuality = 90) const;

    /// Encodes RGBA8 pixels as a PNG file image in memory; false on encoder failure.
    static bool encodePNG(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out);
    /// Encodes RGBA8 pixels as a JPEG (alpha ignored) in memory; false on encoder failure.
    static bool encodeJPEG(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out);
    /// Writes a picture file already encoded (PNG or JPEG bytes) to path, as given (a relative
    /// path from the working folder), through the storage's atomic writer
    /// (FileUtils::writeAtomicallyAt), and drops a texture cached from the old file. False
    /// (logged) on failure.
    static bool writePictureFile(const std::string& path, const std::vector<uint8_t>& bytes);

private:
    bool decodePNG(const uint8_t* data, std::size_t length, const std::string& name);
    bool decodePNGReduced(const uint8_t* data, std::size_t length, const std::string& name, int factor,
                          long long maxPixels);
    bool decodeJPEG(const uint8_t* data, std::size_t length, const std::string& name, int factor = 1);
    bool decodeJPEGCentre(const uint8_t* data, std::size_t length, const std::string& name, int width, int height,
                          int step);
    /// Where the centred part of a side of length whole lies when at least wanted long, with
    /// margins of whole steps: first and length.
    static void centredSpan(int whole, int wanted, int step, int& first, int& length);
    /// Cuts the picture in place to its centred part (see initWithImageFileCentre).
    void keepCentre(int width, int height, int step);
    /// Writes the pixel of each of blocks block sums into out (RGBA): the colour weighted by
    /// alpha, so that transparent pixels lend none, and the alpha the block's mean.
    static void averageBlocks(const uint32_t* sums, std::size_t blocks, uint8_t* out);
    /// Tells the codec that this picture now is the file at path (the browser keeps a decoded
    /// copy, so that the file can be read back at once); nothing on the desktop.
    void rememberWritten(const std::string& path) const;

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    bool _knownOpaque = false;  // set by the JPEG decoder only, cleared by every other change
};

}  // namespace engine
