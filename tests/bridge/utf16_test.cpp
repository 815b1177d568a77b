// Texts crossing to Java and back keep every character; bad bytes become U+FFFD.
#include "bridge/utf16.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(Utf16, ValidTextSurvivesTheRoundTrip) {
  for (std::string text :
       {"", "WatchAdLevel5", "stra\u00dfe", "\u20ac 5", "\U0001F600 smile", "\U0010FFFF"}) {
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
  }
  EXPECT_EQ(utf8ToUtf16("\U0001F600"), u"\U0001F600");  // one surrogate pair
  const std::string withNul("a\0b", 3);
  EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(withNul)), withNul);
}

TEST(Utf16, BadInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  } fromUtf8[] = {
      {"a\xff"
       "b",
       u"a\uFFFDb"},
      {"\xc0\xaf", u"\uFFFD"},        // overlong '/'
      {"\xed\xa0\x80", u"\uFFFD"},    // an encoded surrogate
      {"\xe2\x82", u"\uFFFD\uFFFD"},  // cut short at the end
      {"\xe2\x82"
       "A",
       u"\uFFFD\uFFFDA"},               // cut short before a letter
      {"\xf4\x90\x80\x80", u"\uFFFD"},  // past U+10FFFF
  };
  for (const Case& c : fromUtf8)
    EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << ::testing::PrintToString(c.utf8);

  EXPECT_EQ(utf16ToUtf8(u"k\xD800y"), "k\uFFFDy");  // lone high surrogate
  EXPECT_EQ(utf16ToUtf8(u"\xDC00"), "\uFFFD");      // lone low surrogate
  EXPECT_EQ(utf16ToUtf8(u"\xD83D"), "\uFFFD");      // high surrogate at the end
}

}  // namespace
}  // namespace bw
