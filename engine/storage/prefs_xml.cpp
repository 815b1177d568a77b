/*
 * Turns a map of typed settings into XML text and back. Writing appends each entry through one
 * function, which the size functions also use, so a predicted size matches what is written.
 * Reading first checks the encoding of the whole text, then moves a single cursor forward through
 * root, entries and set items, filling a map as it goes. The first failure is noted with its byte
 * position and passed up as false, and the partly filled map is never handed out. The writer does
 * not check its text, so callers test it with unstorableTextReason beforehand.
 */
#include "engine/storage/prefs_xml.h"

#include "engine/core/number_text.h"
#include "engine/core/utf8.h"

#include <charconv>
#include <cmath>

namespace bw {
namespace {

constexpr std::string_view kXmlDeclaration =
    "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";
// writePrefsXml emits these pieces and prefsFileBytes adds up their lengths, so a change to the
// wording here reaches both.
constexpr std::string_view kEmptyMap = "<map />\n";
constexpr std::string_view kMapOpen = "<map>\n";
constexpr std::string_view kMapClose = "</map>\n";

// ---- UTF-8 and XML characters -----------------------------------------------------------------

// The characters XML 1.0 allows in a document, as text or as a character reference.
bool isXmlChar(char32_t cp) {
  // The gaps leave out the surrogates 0xD800 to 0xDFFF, and 0xFFFE and 0xFFFF, as well as most
  // control characters.
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// ---- Writing ----------------------------------------------------------------------------------

// Escapes text for an attribute value in double quotes or for element content. Whitespace other
// than the plain space becomes a character reference, because a reader would otherwise fold it
// into a space (attributes) or turn "\r\n" into "\n" (content).
void appendEscaped(std::string& out, std::string_view text) {
  // Going byte by byte is enough for UTF-8: every byte of a multi-byte character is 0x80 or above,
  // so none can match a case here.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
}

// Floats as Java's Float.toString would accept and mostly write them: the shortest form that
// reads back exactly, with ".0" on whole numbers and Java's names for the special values.
std::string formatFloat(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  std::string s = shortestText(v);
  // A bare "3" becomes "3.0", while text with a point or an exponent is left alone. The special
  // values have returned by now, so they never get the suffix.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// An entry's text depends only on its own key and value, not on its neighbours. That is what lets
// a store add and subtract entry sizes instead of writing the whole file again.
void appendEntry(std::string& out, const std::string& key, const PrefValue& value) {
  auto open = [&](std::string_view tag) {
    out += "    <";
    out += tag;
    out += " name=\"";
    appendEscaped(out, key);
    out += '"';
  };
  // The text goes in unescaped, which holds because the callers pass only true, false or a
  // formatted number.
  auto scalar = [&](std::string_view tag, const std::string& text) {
    open(tag);
    out += " value=\"" + text + "\" />\n";
  };
  if (auto* b = std::get_if<bool>(&value)) {
    scalar("boolean", *b ? "true" : "false");
  } else if (auto* i = std::get_if<int32_t>(&value)) {
    scalar("int", std::to_string(*i));
  } else if (auto* l = std::get_if<int64_t>(&value)) {
    scalar("long", std::to_string(*l));
  } else if (auto* f = std::get_if<float>(&value)) {
    scalar("float", formatFloat(*f));
  } else if (auto* s = std::get_if<std::string>(&value)) {
    open("string");
    out += '>';
    appendEscaped(out, *s);
    out += "</string>\n";
  } else if (auto* set = std::get_if<PrefStringSet>(&value)) {
    open("set");
    // An empty set is written as one self-closing tag, which readEntry turns back into an empty
    // set rather than a missing key.
    if (set->empty()) {
      out += " />\n";
      return;
    }
    out += ">\n";
    for (const std::string& item : *set) {
      out += "        <string>";
      appendEscaped(out, item);
      out += "</string>\n";
    }
    out += "    </set>\n";
  }
}

// ---- Reading ----------------------------------------------------------------------------------

// A strict reader for the one shape of file above. Any surprise is a failure: the caller treats
// the file as corrupt rather than guess at half of it.
class PrefsReader {
 public:
  // Only a view is kept, so the text must outlive the reader.
  explicit PrefsReader(std::string_view xml) : s_(xml) {}

  std::optional<PrefMap> read() {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a byte-order mark
    // Checking everything up front lets the parsing below work on single bytes. The cursor does
    // not move when the check passes.
    if (!checkEncoding()) return std::nullopt;
    skipMisc();
    if (startsWith("<?xml")) {
      size_t end = s_.find("?>", pos_);
      if (end == std::string_view::npos) {
        fail("unterminated XML declaration");
        return std::nullopt;
      }
      // The declaration is skipped unread: whatever encoding it names, the text has already been
      // checked as UTF-8.
      pos_ = end + 2;
    }
    skipMisc();
    if (!readMap()) return std::nullopt;
    skipMisc();
    if (pos_ != s_.size()) {
      fail("text after </map>");
      return std::nullopt;
    }
    // Moving the map out avoids a copy but empties the member, so a reader is good for one read.
    return std::move(map_);
  }

  const std::string& error() const { return error_; }

 private:
  struct Tag {
    std::string name;
    std::map<std::string, std::string, std::less<>> attributes;
    bool selfClosing = false;
  };

  // Notes the first reason the file is unreadable; always false, so callers can return it.
  bool fail(std::string why) {
    // The position is the cursor's, not always the exact fault: decode works ahead of the cursor,
    // so a bad entity is reported at the start of the text that holds it.
    if (error_.empty()) error_ = std::move(why) + " at byte " + std::to_string(pos_);
    return false;
  }

  bool checkEncoding() {
    for (size_t i = pos_; i < s_.size();) {
      size_t at = i;
      char32_t cp;
      bool valid = decodeUtf8(s_, i, cp);
      if (!valid || !isXmlChar(cp)) {
        // decodeUtf8 moves the index on, so the saved start of the character is what the error
        // should point at.
        pos_ = at;
        return fail(valid ? "a character XML does not allow" : "invalid UTF-8");
      }
    }
    return true;
  }

  // At the end of the text the view is empty and no prefix matches, so callers need no bounds
  // check of their own.
  bool startsWith(std::string_view prefix) const {
    return s_.substr(pos_, prefix.size()) == prefix;
  }

  static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  void skipSpace() {
    while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
  }

  // Whitespace and comments between elements.
  void skipMisc() {
    for (;;) {
      skipSpace();
      if (!startsWith("<!--")) return;
      // The search starts after the four opening characters, so the dashes of "<!-->" cannot also
      // serve as the end of the comment.
      size_t end = s_.find("-->", pos_ + 4);
      pos_ = end == std::string_view::npos ? s_.size() : end + 3;
    }
  }

  // Stops at a delimiter without checking which characters a name may hold. The result may be
  // empty, which both uses in readTag refuse.
  std::string readName() {
    size_t start = pos_;
    while (pos_ < s_.size() && !isSpace(s_[pos_]) && s_[pos_] != '=' && s_[pos_] != '/' &&
           s_[pos_] != '>' && s_[pos_] != '<') {
      ++pos_;
    }
    return std::string(s_.substr(start, pos_ - start));
  }

  // Appends the decoded text of s_[from, to): entities and character references resolved, line
  // ends normalised, and inside attributes every whitespace character folded into a space.
  bool decode(size_t from, size_t to, bool attribute, std::string& out) {
    for (size_t i = from; i < to; ++i) {
      char c = s_[i];
      if (c == '<') return fail("'<' inside text");
      if (c == '\r') {
        if (i + 1 < to && s_[i + 1] == '\n') ++i;
        c = '\n';
      }
      // Only literal whitespace is folded. A reference such as "&#10;" is appended by decodeEntity
      // and stays a newline, which is how escaped keys survive a round trip.
      if (attribute && isSpace(c)) c = ' ';
      if (c != '&') {
        out += c;
        continue;
      }
      size_t semi = s_.find(';', i);
      // The search for ';' runs over the rest of the file, so a hit at or past the end of this
      // range belongs to later text.
      if (semi == std::string_view::npos || semi >= to) return fail("unterminated entity");
      if (!decodeEntity(s_.substr(i + 1, semi - i - 1), out)) return false;
      // Landing on the ';' lets the loop's own increment step past it.
      i = semi;
    }
    return true;
  }

  bool decodeEntity(std::string_view name, std::string& out) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (auto [entity, c] : kNamed) {
      if (name == entity) {
        out += c;
        return true;
      }
    }
    if (name.size() < 2 || name[0] != '#') return fail("unknown entity");
    bool hex = name[1] == 'x';
    std::string_view digits = name.substr(hex ? 2 : 1);
    uint32_t cp = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp,
                                     hex ? 16 : 10);
    // The whole of the digits must be used, so "12a" fails, as do an empty "#x" and a number too
    // big for 32 bits. The character test stops a reference such as "&#0;" from bringing in what
    // checkEncoding refuses in plain form. For "#x41" the digits are "41" in base 16, giving 65,
    // the letter A.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
        !isXmlChar(cp)) {
      return fail("bad character reference");
    }
    appendUtf8(out, cp);
    return true;
  }

  // Reads "<name attr="…" …>" or "…/>" at pos_.
  bool readTag(Tag& tag) {
    if (!startsWith("<")) return fail("expected an element");
    ++pos_;
    tag.name = readName();
    if (tag.name.empty()) return fail("element without a name");
    for (;;) {
      skipSpace();
      if (startsWith("/>")) {
        pos_ += 2;
        tag.selfClosing = true;
        return true;
      }
      if (startsWith(">")) {
        ++pos_;
        return true;
      }
      std::string attr = readName();
      skipSpace();
      if (attr.empty() || !startsWith("=")) return fail("malformed attribute");
      ++pos_;
      skipSpace();
      if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) {
        return fail("unquoted attribute");
      }
      char quote = s_[pos_++];
      // Only the same kind of quote ends the value, so the other kind may stand inside it.
      size_t end = s_.find(quote, pos_);
      if (end == std::string_view::npos) return fail("unterminated attribute");
      std::string value;
      if (!decode(pos_, end, true, value)) return false;
      pos_ = end + 1;
      if (!tag.attributes.emplace(std::move(attr), std::move(value)).second) {
        return fail("repeated attribute");
      }
    }
  }

  // Reads the text up to "</name>" and the closing tag itself.
  bool readContentAndClose(const std::string& name, std::string& text) {
    // The text ends at the first '<', and readClose then insists on the closing tag, so a nested
    // element or a comment inside a string is a failure.
    size_t end = s_.find('<', pos_);
    if (end == std::string_view::npos) return fail("unterminated <" + name + ">");
    if (!decode(pos_, end, false, text)) return false;
    pos_ = end;
    return readClose(name);
  }

  bool readClose(const std::string& name) {
    std::string close = "</" + name;
    if (!startsWith(close)) return fail("expected " + close + ">");
    pos_ += close.size();
    skipSpace();
    // This also rejects longer names: "</strings>" starts with "</string" but has no '>' next.
    if (!startsWith(">")) return fail("expected " + close + ">");
    ++pos_;
    return true;
  }

  bool readMap() {
    Tag tag;
    if (!readTag(tag)) return false;
    if (tag.name != "map") return fail("the root is not <map>");
    if (tag.selfClosing) return true;
    for (;;) {
      skipMisc();
      if (pos_ >= s_.size()) return fail("missing </map>");
      if (startsWith("</")) return readClose("map");
      if (!readEntry()) return false;
    }
  }

  // When a key comes twice the last entry wins, and a later null removes an earlier value. Storing
  // before the closing tag is checked does no harm, since a failure discards the whole map.
  bool readEntry() {
    Tag tag;
    if (!readTag(tag)) return false;
    auto name = tag.attributes.find("name");
    if (name == tag.attributes.end()) return fail("<" + tag.name + "> without a name");
    const std::string key = name->second;

    if (tag.name == "string") {
      std::string text;
      if (!tag.selfClosing && !readContentAndClose("string", text)) return false;
      map_[key] = std::move(text);
      return true;
    }
    if (tag.name == "set") {
      PrefStringSet items;
      if (!tag.selfClosing && !readSetItems(items)) return false;
      map_[key] = std::move(items);
      return true;
    }
    if (tag.name == "null") {  // the host's way of saying "no value": nothing to keep
      map_.erase(key);
      return tag.selfClosing || readClose("null");
    }

    if (tag.name != "boolean" && tag.name != "int" && tag.name != "long" && tag.name != "float") {
      return fail("unknown element <" + tag.name + ">");
    }
    auto value = tag.attributes.find("value");
    if (value == tag.attributes.end()) return fail("<" + tag.name + "> without a value");
    std::optional<PrefValue> parsed = parseScalar(tag.name, value->second);
    if (!parsed) return fail("bad <" + tag.name + "> value");
    map_[key] = std::move(*parsed);
    // No whitespace is skipped here, so a scalar that is not self-closing must be followed
    // directly by its closing tag.
    return tag.selfClosing || readClose(tag.name);
  }

  // Items are kept in file order, duplicates included.
  bool readSetItems(PrefStringSet& items) {
    for (;;) {
      skipMisc();
      if (startsWith("</")) return readClose("set");
      Tag item;
      if (!readTag(item)) return false;
      if (item.name != "string") return fail("a set holds only <string>");
      std::string text;
      if (!item.selfClosing && !readContentAndClose("string", text)) return false;
      items.push_back(std::move(text));
    }
  }

  template <typename T>
  static std::optional<T> parseNumber(std::string_view text) {
    T v{};
    // The integer branch is discarded for floats, whose std::from_chars some libraries lack.
    if constexpr (std::is_floating_point_v<T>) {
      // The namespace is needed: the plain name would find this member template instead.
      if (!bw::parseNumber(text, v)) return std::nullopt;
      return v;
    } else {
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      // Trailing characters and values out of range for T are refused, so "2147483648" fails as an
      // int but is fine as a long.
      if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
      return v;
    }
  }

  // The element name picks the variant's alternative, and the store's getters match it exactly: a
  // value read as long is not seen by getInt.
  static std::optional<PrefValue> parseScalar(const std::string& type, std::string_view text) {
    if (type == "boolean") {
      if (text == "true") return PrefValue(true);
      if (text == "false") return PrefValue(false);
      return std::nullopt;
    }
    if (type == "int") {
      if (auto v = parseNumber<int32_t>(text)) return PrefValue(*v);
      return std::nullopt;
    }
    if (type == "long") {
      if (auto v = parseNumber<int64_t>(text)) return PrefValue(*v);
      return std::nullopt;
    }
    if (type == "float") {
      if (text == "NaN") return PrefValue(std::nanf(""));
      if (text == "Infinity") return PrefValue(HUGE_VALF);
      if (text == "-Infinity") return PrefValue(-HUGE_VALF);
      if (auto v = parseNumber<float>(text)) return PrefValue(*v);
      return std::nullopt;
    }
    return std::nullopt;
  }

  std::string_view s_;
  // Never goes past the end of s_, which startsWith relies on because substr throws beyond it.
  size_t pos_ = 0;
  PrefMap map_;
  std::string error_;
};

}  // namespace

std::string writePrefsXml(const PrefMap& values) {
  std::string out(kXmlDeclaration);
  if (values.empty()) return out.append(kEmptyMap);
  out += kMapOpen;
  for (const auto& [key, value] : values) appendEntry(out, key, value);
  out += kMapClose;
  return out;
}

// Measures the entry by really writing it, so escapes count at full length: "a&b" takes 7 bytes as
// "a&amp;b".
size_t prefsEntryBytes(const std::string& key, const PrefValue& value) {
  std::string entry;
  appendEntry(entry, key, value);
  return entry.size();
}

// Zero can only mean no entries, since every entry takes some bytes. It must follow the branches
// of writePrefsXml: an empty map adds 8 bytes to the declaration, while one int entry with key "a"
// and value 1 takes 31 bytes and adds 6 + 31 + 7 = 44.
size_t prefsFileBytes(size_t entryBytes) {
  if (entryBytes == 0) return kXmlDeclaration.size() + kEmptyMap.size();
  return kXmlDeclaration.size() + kMapOpen.size() + entryBytes + kMapClose.size();
}

std::optional<PrefMap> readPrefsXml(std::string_view xml, std::string* error) {
  PrefsReader reader(xml);
  std::optional<PrefMap> map = reader.read();
  // On success the caller's string is left as it was.
  if (!map && error) *error = reader.error();
  return map;
}

// Applies the same two tests as checkEncoding, so text accepted here cannot make the file
// unreadable on those grounds. Empty text is accepted.
std::optional<std::string_view> unstorableTextReason(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    if (!decodeUtf8(text, i, cp)) return "not UTF-8";
    if (!isXmlChar(cp)) return "holds a control character";
  }
  return std::nullopt;
}

}  // namespace bw
