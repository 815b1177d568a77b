#include "engine/core/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace bw {
namespace portable {
namespace {

template <typename T>
T readBack(const char* text) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// The shortest digits that read back as v (positive, finite, not 0) and the decimal exponent of
// the first one: v is about d[0].d[1]d[2]... x 10^exponent.
template <typename T>
void shortestDigits(T v, std::string& digits, int& exponent) {
  char buf[64];
  for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, double(v));
    if (readBack<T>(buf) == v) break;
  }
  const std::string text(buf);
  const size_t e = text.find('e');
  digits.clear();
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') digits += text[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  exponent = std::atoi(text.c_str() + e + 1);
}

// GCC 12 at -O3 takes the standard library's "literal" + string, inlined here, for a copy that
// may overlap itself (-Wrestrict, a false positive of its own char_traits); the copy is sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string scientific(const std::string& digits, int exponent) {
  std::string out(1, digits[0]);
  if (digits.size() > 1) out += "." + digits.substr(1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Where the shortest digits end before the units, every text of that length reads back as v;
// the standard picks the one nearest to v, which is v's own whole value.
std::string fixed(double v, const std::string& digits, int exponent) {
  const int count = int(digits.size());
  // Digits "12" with exponent -3 get two zeros in front: 0.0012.
  if (exponent < 0) return "0." + std::string(size_t(-exponent - 1), '0') + digits;
  if (exponent + 1 >= count) {
    // Room for the largest double, which has 309 digits. The float 2^30 has shortest digits
    // 10737418, but this prints 1073741824 instead of padding with zeros.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", v);
    return whole;
  }
  return digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
}

template <typename T>
std::string shortest(T v) {
  // Taken from the sign bit, so negative zero gives "-0".
  const std::string sign = std::signbit(v) ? "-" : "";
  if (std::isnan(v)) return sign + "nan";
  if (std::isinf(v)) return sign + "inf";
  if (v == 0) return sign + "0";
  std::string digits;
  int exponent = 0;
  shortestDigits(std::fabs(v), digits, exponent);
  const std::string f = fixed(std::fabs(double(v)), digits, exponent);
  const std::string s = scientific(digits, exponent);
  // A tie goes to fixed: 0.001 and 1e-03 both have 5 characters. 100000 has 6 against 5 for 1e+05,
  // so it turns scientific.
  return sign + (f.size() <= s.size() ? f : s);
}

bool startsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if ((text[i] | 0x20) != word[i]) return false;
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the whole text is one number of std::from_chars's general format.
bool wholeNumber(std::string_view text) {
  // strtod would also take leading spaces, a plus sign and hex, so this check decides what is
  // allowed; only a minus may lead.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  // Tested before "inf", which would match too and then fail on the length.
  if (startsWithWord(text, "infinity")) return text.size() == 8;
  if (startsWithWord(text, "inf")) return text.size() == 3;
  if (startsWithWord(text, "nan")) {
    text.remove_prefix(3);
    if (text.empty()) return true;
    if (text.front() != '(' || text.back() != ')') return false;
    for (char c : text.substr(1, text.size() - 2))
      if (!isDigit(c) && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && c != '_') return false;
    return true;
  }
  size_t i = 0, digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  // A digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] | 0x20) == 'e') {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t expStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == expStart) return false;
  }
  return i == text.size();
}

template <typename T>
bool parse(std::string_view text, T& out) {
  if (!wholeNumber(text)) return false;
  // strtod needs a terminating zero, which a string_view need not have.
  const std::string copy(text);
  // strtod sets errno on a range error but does not clear it on success.
  errno = 0;
  const T v = readBack<T>(copy.c_str());
  // Out of range is an overflow or an underflow to 0; a subnormal result is a value like any.
  if (errno == ERANGE && (v == 0 || std::isinf(v))) return false;
  out = v;
  return true;
}

}  // namespace

std::string shortestText(float v) { return shortest(v); }
std::string shortestText(double v) { return shortest(v); }
bool parseNumber(std::string_view text, float& out) { return parse(text, out); }
bool parseNumber(std::string_view text, double& out) { return parse(text, out); }

}  // namespace portable

// The web's standard library (emscripten 3.1.6) has no floating-point charconv.
#if defined(__EMSCRIPTEN__)

std::string shortestText(float v) { return portable::shortestText(v); }
std::string shortestText(double v) { return portable::shortestText(v); }
bool parseNumber(std::string_view text, float& out) { return portable::parseNumber(text, out); }
bool parseNumber(std::string_view text, double& out) { return portable::parseNumber(text, out); }

#else

namespace {

template <typename T>
std::string standardShortest(T v) {
  // The longest shortest form of a double takes 24 characters, so to_chars has room and ec needs
  // no check.
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

template <typename T>
bool standardParse(std::string_view text, T& out) {
  T v{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so "12x" is caught by end falling short
  // of the text's end.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

}  // namespace

std::string shortestText(float v) { return standardShortest(v); }
std::string shortestText(double v) { return standardShortest(v); }
bool parseNumber(std::string_view text, float& out) { return standardParse(text, out); }
bool parseNumber(std::string_view text, double& out) { return standardParse(text, out); }

#endif

}  // namespace bw
