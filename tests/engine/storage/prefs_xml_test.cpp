// The settings file format: what we write, what we accept from the host, what we refuse.
#include "engine/storage/prefs_xml.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bw {
namespace {

// Entries come out in byte order of their keys, not in the order given: capitals sort before small
// letters, so AdScaleRatio and IsFirstTime precede count.
TEST(PrefsXml, WritesTheSharedPreferencesShape) {
  PrefMap values{{"IsFirstTime", true},
                 {"AdScaleRatio", 1.0f},
                 {"count", int32_t{3}},
                 {"name", std::string("a<b")}};
  // The comparison is exact, so indentation, attribute order and the final newline are part of the
  // format. A whole float keeps its decimal point: 1.0f is written as 1.0, not 1.
  EXPECT_EQ(writePrefsXml(values),
            "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
            "<map>\n"
            "    <float name=\"AdScaleRatio\" value=\"1.0\" />\n"
            "    <boolean name=\"IsFirstTime\" value=\"true\" />\n"
            "    <int name=\"count\" value=\"3\" />\n"
            "    <string name=\"name\">a&lt;b</string>\n"
            "</map>\n");
  EXPECT_EQ(writePrefsXml({}),
            "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map />\n");
}

TEST(PrefsXml, EveryKindAndAwkwardTextRoundTrips) {
  // The values sit where a careless conversion loses something. 9007199254740993 is 2^53 + 1,
  // which a double would round to ...992. The lowest int32_t is spelled as a subtraction because
  // 2147483648 does not fit an int literal. A raw carriage return and newline would read back as
  // one newline, so the writer has to escape the carriage return, in keys as well as in text.
  PrefMap values{
      {"b", false},
      {"i", int32_t{-2147483647 - 1}},
      {"l", int64_t{9007199254740993}},
      {"f small", 1e-7f},
      {"f fifth", 0.2f},
      {"f inf", -HUGE_VALF},
      {"s markup", std::string("</string><boolean name=\"x\" value=\"true\" />")},
      {"s quotes & ws", std::string("'\"\t\r\n\r \n  ")},
      {"s unicode", std::string("caf\xC3\xA9 \xF0\x9F\x9A\x97")},
      {"s empty", std::string()},
      {"set", PrefStringSet{"one", "<two>", ""}},
      {"empty set", PrefStringSet{}},
      {"key \"with\" <all> & 'sorts'\n\tof\r things", true},
  };
  std::string error;
  std::optional<PrefMap> back = readPrefsXml(writePrefsXml(values), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, values);

  // NaN is unequal to itself, so inside the map above it would fail the comparison even after a
  // perfect round trip.
  std::optional<PrefMap> nan = readPrefsXml(writePrefsXml({{"n", std::nanf("")}}));
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(std::get<float>(nan->at("n"))));

  // The sizes a store keeps without writing are the sizes written, escapes and all.
  for (const PrefMap& map : {values, PrefMap{}, PrefMap{{"one", true}}}) {
    // The empty map checks a special case: with no entries the body is the 8 bytes of "<map />"
    // and its newline, not the 13 of an opening and a closing line.
    size_t entries = 0;
    // Sizes are counted after escaping: the text a<b is 3 bytes in memory but 6 in the file.
    for (const auto& [key, value] : map) entries += prefsEntryBytes(key, value);
    EXPECT_EQ(prefsFileBytes(entries), writePrefsXml(map).size());
  }
}

TEST(PrefsXml, ReadsWhatTheHostWrites) {
  // The host's own serializer: single quotes in places, CRLF line ends, a long, a set, a null,
  // a comment, Java's float spelling and a repeated key (the later one wins).
  const char* host =
      "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\r\n"
      "<map>\r\n"
      "    <!-- written by the host -->\r\n"
      "    <boolean name='WatchAdLevel3' value='true' />\r\n"
      "    <long name=\"installTime\" value=\"1700000000000\" />\r\n"
      "    <float name=\"AdScaleRatio\" value=\"1.0E-7\" />\r\n"
      "    <set name=\"tags\">\r\n        <string>a&amp;b</string>\r\n        <string />\r\n"
      "    </set>\r\n"
      "    <null name=\"gone\" />\r\n"
      "    <string name=\"multi\">line one\r\nline two &#x1F697;</string>\r\n"
      "    <int name=\"n\" value=\"1\"></int>\r\n"
      "    <int name=\"n\" value=\"2\" />\r\n"
      "</map>\r\n";
  std::string error;
  std::optional<PrefMap> map = readPrefsXml(host, &error);
  ASSERT_TRUE(map) << error;
  // "gone" is absent because a null element is accepted but makes no entry. The self-closed string
  // in the set is an empty member, the line end inside "multi" becomes a single newline, and the
  // reference &#x1F697; becomes four UTF-8 bytes.
  PrefMap expected{{"WatchAdLevel3", true},
                   {"installTime", int64_t{1700000000000}},
                   {"AdScaleRatio", 1e-7f},
                   {"tags", PrefStringSet{"a&b", ""}},
                   {"multi", std::string("line one\nline two \xF0\x9F\x9A\x97")},
                   {"n", int32_t{2}}};
  EXPECT_EQ(*map, expected);

  std::optional<PrefMap> empty = readPrefsXml("<map />");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST(PrefsXml, RefusesAnythingElse) {
  // A valid file to spoil: one case cuts it in half, another appends a second root element.
  const std::string good = writePrefsXml({{"a", true}, {"b", std::string("text")}});
  // Each case breaks one rule. 2147483648 is one past the largest int32_t and must be refused, not
  // wrapped or widened; in the UTF-8 case, C3 announces a continuation byte that 28 is not.
  const struct {
    const char* what;
    std::string xml;
  } cases[] = {
      {"empty file", ""},
      {"not XML", "hello world"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"no closing map", "<map><boolean name=\"a\" value=\"true\" />"},
      {"other root", "<prefs><boolean name=\"a\" value=\"true\" /></prefs>"},
      {"unknown element", "<map><double name=\"a\" value=\"1\" /></map>"},
      {"no name", "<map><boolean value=\"true\" /></map>"},
      {"no value", "<map><int name=\"a\" /></map>"},
      {"bad boolean", "<map><boolean name=\"a\" value=\"yes\" /></map>"},
      {"bad int", "<map><int name=\"a\" value=\"12abc\" /></map>"},
      {"int overflow", "<map><int name=\"a\" value=\"2147483648\" /></map>"},
      {"bad float", "<map><float name=\"a\" value=\"one\" /></map>"},
      {"unknown entity", "<map><string name=\"a\">&nbsp;</string></map>"},
      {"NUL reference", "<map><string name=\"a\">&#0;</string></map>"},
      {"raw control byte", std::string("<map><string name=\"a\">\x01</string></map>")},
      {"invalid UTF-8", "<map><string name=\"\xC3\x28\">x</string></map>"},
      {"unquoted attribute", "<map><boolean name=a value=\"true\" /></map>"},
      {"mismatched close", "<map><string name=\"a\">x</int></map>"},
      {"text after map", good + "<map />"},
      {"element inside a string", "<map><string name=\"a\"><b/></string></map>"},
  };
  for (const auto& c : cases) {
    // Declared afresh for each case, so a message left by an earlier one cannot satisfy the check
    // that a refusal gives its reason.
    std::string error;
    EXPECT_FALSE(readPrefsXml(c.xml, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace bw
