// Our own floating-point text against the standard library's, where the standard one exists:
// the web build writes and reads the settings file with ours, and must match the desktop's.
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace bw {
namespace {

// The standard library's text for a value, used as the reference. Without a format argument,
// to_chars writes the shortest text that reads back as the same value, at most 24 characters for a
// double, so the 64-byte buffer cannot overflow and the error code is left alone. It adds no
// terminating zero, hence the string is built up to the returned end.
template <typename T>
std::string standard(T v) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

// Bits must be as wide as T, or bit_cast does not compile. Random bit patterns, unlike random
// values, reach all exponents, subnormals, infinities and NaNs alike. The fixed seed makes a
// failure repeatable, and the loop gives up after five mismatches to keep the output readable.
template <typename T, typename Bits>
void expectSameTextForRandomBits(int count) {
  std::mt19937_64 random(7);
  int mismatches = 0;
  for (int i = 0; i < count && mismatches < 5; ++i) {
    const T v = std::bit_cast<T>(static_cast<Bits>(random()));
    if (portable::shortestText(v) != standard(v)) {
      ++mismatches;
      ADD_FAILURE() << "ours " << portable::shortestText(v) << ", standard " << standard(v);
    }
  }
}

TEST(NumberText, WritesWhatTheStandardLibraryWrites) {
  const double doubles[] = {0.0,
                            -0.0,
                            1.0,
                            1.5,
                            0.1,
                            1e22,
                            1e23,
                            123456789.0,
                            5e-324,
                            1e-7,
                            0.0001,
                            100.0,
                            1e16,
                            1e21,
                            2.5e-5,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  for (double d : doubles) {
    EXPECT_EQ(portable::shortestText(d), standard(d)) << standard(d);
    // Narrowing gives new cases rather than the same ones again: 5e-324, for example, becomes zero
    // as a float.
    EXPECT_EQ(portable::shortestText(float(d)), standard(float(d))) << standard(float(d));
  }
  // The ends of the range go past normal floats: 1e-45 rounds to the smallest subnormal and 1e39
  // overflows to infinity.
  for (int e = -45; e <= 39; ++e) {
    const float f = std::pow(10.0f, float(e));
    EXPECT_EQ(portable::shortestText(f), standard(f));
  }
  expectSameTextForRandomBits<float, uint32_t>(50000);
  expectSameTextForRandomBits<double, uint64_t>(50000);
}

TEST(NumberText, ReadsWhatTheStandardLibraryReads) {
  const char* texts[] = {
      "1",        "-1",      "1.5",    ".5",           "5.",   "1e5",      "1E5",   "1e+5",
      "1e-5",     "-0",      "0.1",    "inf",          "-INF", "Infinity", "nan",   "NaN",
      "nan(123)", "1e400",   "1e-400", "3.4028236e38", "+1",   " 1",       "1 ",    "",
      "-",        ".",       "e5",     "1e",           "1e+",  "0x1p3",    "1.2.3", "12abc",
      "in",       "infinit", "1,5",    "00012.5000"};
  for (const char* text : texts) {
    for (int asFloat = 0; asFloat < 2; ++asFloat) {
      double ours = 42, theirs = 42;
      bool oursOk, theirsOk;
      if (asFloat) {
        float a = 42, b = 42;
        oursOk = portable::parseNumber(text, a);
        const std::string_view s(text);
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), b);
        // from_chars stops at the first character it cannot use and still reports success, so a
        // whole match also needs the end pointer at the end of the text: "12abc" yields 12 but
        // stops after two characters and counts as refused. "3.4028236e38" is out of range as a
        // float yet fine as a double, which is why both types are tried.
        theirsOk = !s.empty() && ec == std::errc() && end == s.data() + s.size();
        ours = a;
        theirs = theirsOk ? b : 42;
      } else {
        oursOk = portable::parseNumber(text, ours);
        const std::string_view s(text);
        double b = 42;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), b);
        theirsOk = !s.empty() && ec == std::errc() && end == s.data() + s.size();
        theirs = theirsOk ? b : 42;
      }
      EXPECT_EQ(oursOk, theirsOk) << '"' << text << "\" as " << (asFloat ? "float" : "double");
      // NaN compares unequal even to itself, so for those texts only the acceptance is compared.
      if (oursOk && theirsOk && !std::isnan(theirs)) {
        EXPECT_EQ(ours, theirs) << text;
      }
    }
  }
}

TEST(NumberText, EveryFloatWrittenReadsBackExactly) {
  std::mt19937 random(3);
  for (int i = 0; i < 100000; ++i) {
    const float v = std::bit_cast<float>(static_cast<uint32_t>(random()));
    // Infinities are left out along with NaN, so this covers finite values only, subnormals
    // included.
    if (!std::isfinite(v)) continue;
    float back = 0;
    ASSERT_TRUE(portable::parseNumber(portable::shortestText(v), back))
        << portable::shortestText(v);
    EXPECT_EQ(back, v);
  }
}

}  // namespace
}  // namespace bw
