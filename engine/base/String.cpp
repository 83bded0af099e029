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

int String::intValue() const { return std::atoi(_text.c_str()); }

}  // namespace engine
