/*
 * Converts between UTF-8 bytes and code points, one per call and without kept state; a caller
 * walks a text by decoding while i is below s.size().
 */
#include "engine/core/utf8.h"

namespace bw {

bool decodeUtf8(std::string_view s, size_t& i, char32_t& cp) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  const size_t extra = lead < 0x80           ? 0
                       : (lead >> 5) == 0x6  ? 1
                       : (lead >> 4) == 0xE  ? 2
                       : (lead >> 3) == 0x1E ? 3
                                             : 4;
  // 4 marks a byte that cannot lead; a sequence running past the end also stops here, before its
  // missing bytes are read.
  if (extra == 4 || i + extra >= s.size()) {
    ++i;
    return false;
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // The mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes: E2 82 AC builds 0x2, 0x82, then
  // 0x20AC.
  char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  // C0 80 gives 0, below 0x80, so it fails with i already past both bytes and cp untouched.
  if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return false;
  }
  cp = value;
  return true;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // U+1F600 becomes F0 9F 98 80.
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace bw
