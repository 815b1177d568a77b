/*
 * Feeds plist text to parsePlist and checks the resulting value tree, or the refusal of bad input.
 * Two helpers cover the good cases: parsed() turns text into a value and reports the parser's
 * error, and numberOf() reads a number from a pointer that may be null. Rejected documents are run
 * through one loop that also checks that the output value is left alone. Converting to a number is
 * a separate step from parsing, and it can fail on a value that parsed well.
 */
#include "engine/particles/plist.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

PlistValue parsed(const std::string& text) {
  PlistValue value;
  std::string error;
  EXPECT_TRUE(parsePlist(text, value, error)) << error << "\nin: " << text;
  return value;
}

double numberOf(const PlistValue* v) {
  // An unlikely number is returned when the value is missing or not numeric, so the caller's
  // comparison fails too instead of reading through a null pointer.
  double n = -12345;
  EXPECT_NE(v, nullptr);
  if (v) {
    EXPECT_TRUE(v->toNumber(n));
  }
  return n;
}

TEST(Plist, ReadsEveryValueTypeInsideADict) {
  const PlistValue root = parsed(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>name</key> <string>Soap &amp; &lt;water&gt; &quot;&apos; &#65;&#x263A;</string>
  <!-- comments may sit anywhere between elements -->
  <key>real</key> <real> -2.5e1 </real>
  <key>int</key> <integer>+42</integer>
  <key>intAsReal</key> <integer>1.5</integer>
  <key>yes</key> <true/>
  <key>no</key> <false></false>
  <key>empty</key> <string/>
  <key>raw</key> <string><![CDATA[a<b&c]]></string>
  <key>list</key> <array><real>1</real><array/><dict><key>k</key><string>v</string></dict></array>
  <key>number as text</key> <string>3.25</string>
  <key>real</key> <real>7</real>
</dict>
</plist>)");
  ASSERT_TRUE(root.isDict());
  // Named, decimal and hexadecimal references are all decoded, and the last one, U+263A, comes out
  // as three UTF-8 bytes.
  EXPECT_EQ(root.find("name")->text(), "Soap & <water> \"' A\xE2\x98\xBA");
  EXPECT_EQ(numberOf(root.find("real")), 7);  // a repeated key: the last one counts
  EXPECT_EQ(root.find("int")->type(), PlistValue::Type::Integer);
  EXPECT_EQ(numberOf(root.find("int")), 42);
  // The element name sets the type, but an <integer> may still hold a fraction, and it is not cut
  // to 1.
  EXPECT_EQ(numberOf(root.find("intAsReal")), 1.5);
  EXPECT_EQ(numberOf(root.find("yes")), 1);
  EXPECT_EQ(numberOf(root.find("no")), 0);
  EXPECT_EQ(root.find("empty")->text(), "");
  EXPECT_EQ(root.find("raw")->text(), "a<b&c");
  // Text converts when all of it is a number; "1.5x" in the last test does not.
  EXPECT_EQ(numberOf(root.find("number as text")), 3.25);
  EXPECT_EQ(root.find("missing"), nullptr);

  const PlistValue* list = root.find("list");
  ASSERT_EQ(list->type(), PlistValue::Type::Array);
  // ASSERT stops the test here, so the indexing below cannot run past a shorter list.
  ASSERT_EQ(list->items().size(), 3u);
  EXPECT_EQ(list->items()[1].type(), PlistValue::Type::Array);
  EXPECT_EQ(list->items()[2].find("k")->text(), "v");
}

TEST(Plist, AcceptsABareValueWithoutThePlistWrapper) {
  EXPECT_EQ(numberOf(parsed("<dict><key>a</key><real>2</real></dict>").find("a")), 2);
  // The three leading bytes are a UTF-8 byte order mark, which is skipped; a newline after the
  // value is fine too.
  EXPECT_EQ(parsed("\xEF\xBB\xBF<string>x</string>\n").text(), "x");
}

TEST(Plist, RejectsMalformedDocumentsWithAReason) {
  const std::string deep = std::string(200, '<') + "array>";  // nothing a designer writes
  // Well-formed and balanced, so depth alone is the reason to refuse it: the parser's nesting
  // limit must lie below 100.
  std::string nested;
  for (int i = 0; i < 100; ++i) nested += "<array>";
  for (int i = 0; i < 100; ++i) nested += "</array>";
  // Among the less obvious ones, 1e999 is too large for a double, 0xD800 is half of a surrogate
  // pair, and 0x110000 is one past the last Unicode code point.
  const std::vector<std::string> broken = {
      "",
      "   ",
      "just text",
      "<plist>",
      "<plist/>",
      "<plist><dict></plist>",
      "<plist><dict><key>a</key></dict></plist>",      // a key without a value
      "<dict><real>1</real></dict>",                   // a value without a key
      "<dict><key>a</key><real>1</real>stray</dict>",  // text between elements
      "<dict><key>a</key><real>one</real></dict>",
      "<dict><key>a</key><real></real></dict>",
      "<dict><key>a</key><real>1e999</real></dict>",
      "<dict><key>a</key><integer>12abc</integer></dict>",
      "<dict><key>a</key><string>x &bogus; y</string></dict>",
      "<dict><key>a</key><string>x & y</string></dict>",
      "<dict><key>a</key><string>&#0;</string></dict>",
      "<dict><key>a</key><string>&#xD800;</string></dict>",
      "<dict><key>a</key><string>&#x110000;</string></dict>",
      "<dict><key>a</key><string>x</strin></dict>",
      "<dict><key>a</key><string>x<b/></string></dict>",
      "<dict><key>a</key><thing>x</thing></dict>",
      "<dict><key>a</key><true>x</true></dict>",
      "<dict><key>a</key><string>x</string>",
      "<dict><key>a</key><string><![CDATA[x</string></dict>",
      "<dict><!-- never closed </dict>",
      "<dict attr=\"unclosed></dict>",
      "<string>x</string><string>y</string>",
      "</dict>",
      deep,
      nested,
  };
  for (const std::string& text : broken) {
    // The nested document is 1500 characters long, so only its start goes into the failure
    // message.
    SCOPED_TRACE(text.substr(0, 80));
    // A value set beforehand shows that a failed parse writes nothing to its output, even when the
    // error comes late in the text.
    PlistValue value = PlistValue::string("untouched");
    std::string error;
    EXPECT_FALSE(parsePlist(text, value, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(value.text(), "untouched");
  }
}

TEST(Plist, NumbersThatAreNotFiniteAreNotNumbers) {
  const PlistValue root = parsed(
      "<dict><key>n</key><real>nan</real><key>s</key><string>1.5x</string></dict>");
  double n = 0;
  // The document with nan parses, and only the conversion refuses it. A dict has no number at all,
  // so the root refuses as well.
  EXPECT_FALSE(root.find("n")->toNumber(n));
  EXPECT_FALSE(root.find("s")->toNumber(n));
  EXPECT_FALSE(root.toNumber(n));
}

}  // namespace
}  // namespace bw
