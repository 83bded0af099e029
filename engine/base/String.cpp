/*
 * Builds autoreleased text objects, with the formatted variant ending in the plain one, and quotes
 * text for JSON in a single pass over its bytes.
 */
#include "engine/base/String.h"

#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {

String* String::create(const std::string& text) {
    auto* s = new String(text);
    s->autorelease();
    return s;
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatStringV(format, args);
    va_end(args);
    return create(text);
}

// Leading digits count even when other text follows, so "12px" gives 12. The number must fit an
// int, as atoi defines no result beyond that.
int String::intValue() const { return std::atoi(_text.c_str()); }

std::string jsonQuote(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass the c < 0x20 test.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);  // UTF-8 passes through: JSON allows it
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace engine
