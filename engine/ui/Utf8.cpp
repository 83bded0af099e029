/*
 * Converts text between UTF-8 bytes and code points. Decoding reads the sequence length from each
 * lead byte and gathers six bits from each following byte; encoding picks the length from the size
 * of the code point.
 */
#include "engine/ui/Utf8.h"

namespace engine {

// Malformed bytes become U+FFFD so that bad text shows a mark, not garbage.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        // The high bits of the lead byte give the number of bytes to follow: 0xE2 >> 4 is 14, so
        // two. A stray continuation byte matches no pattern and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            ++i;
        } else if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size()) {
            i = s.size();  // a sequence cut off by the end of the text
        } else {
            cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
            bool ok = true;
            for (int k = 1; k <= extra; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
                if ((cc >> 6) != 2) { ok = false; break; }
                cp = (cp << 6) | (cc & 0x3F);
            }
            // After a bad continuation byte only the lead is skipped, so the byte that broke the
            // sequence is read afresh: E2 41 42 yields U+FFFD, 'A', 'B'.
            i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
            if (!ok) cp = 0xFFFD;
        }
        out.push_back(cp);
    }
    return out;
}

std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // U+20AC becomes E2 82 AC: the top 4 bits, then 6, then 6.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
