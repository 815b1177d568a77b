#pragma once
// UTF-8 to and from UTF-16, for texts crossing to Java. JNI's own "UTF" calls use Java's
// modified UTF-8, which garbles characters outside the BMP (emoji) and which Android's JNI
// checks abort on; converting here keeps any text intact.
#include <string>
#include <string_view>

namespace bw {

// A well-formed but forbidden sequence (overlong, an encoded surrogate, past U+10FFFF) becomes
// one U+FFFD; so does each byte of a broken one (a stray or cut-short byte).
std::u16string utf8ToUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace bw
