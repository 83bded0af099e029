// String: a reference-counted text value, for user objects and retained vectors.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

/// An immutable piece of text owned by reference counting.
class String : public Ref {
public:
    /// A new autoreleased String holding text.
    static String* create(const std::string& text);
    /// A new autoreleased String made with a printf-style format.
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// The text.
    const std::string& getString() const { return _text; }
    /// The text read as a decimal integer (0 when it is not one).
    int intValue() const;

private:
    explicit String(std::string text) : _text(std::move(text)) {}
    std::string _text;
};

/// text in double quotes with JSON escapes (quotes, backslashes, control characters); UTF-8
/// passes through unchanged. Used wherever text must stay on one machine-readable line.
std::string jsonQuote(const std::string& text);

}  // namespace engine
