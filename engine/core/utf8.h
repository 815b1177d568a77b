#pragma once
// UTF-8, strictly: the settings file, the trace, property lists and texts for the Java host all
// read and write it the same way.
#include <string>
#include <string_view>

namespace bw {

// Decodes the code point at s[i] and moves i past it. An invalid sequence returns false: one that
// is well formed but names no character (an overlong form, a surrogate, a value above U+10FFFF)
// is skipped whole; a stray or missing continuation byte skips just the first byte.
bool decodeUtf8(std::string_view s, size_t& i, char32_t& cp);

// Appends the UTF-8 form of a code point (which the caller has checked is one).
void appendUtf8(std::string& out, char32_t cp);

}  // namespace bw
