/*
 * Turns the text of an XML property list into a tree of PlistValue in one forward pass. parsePlist
 * runs a PlistParser: parseDocument steps over the prolog, reads the first tag and hands it to
 * parseValue, which builds leaves itself and sends containers to parseDict or parseArray, and
 * these come back to it for their contents. The readers share one cursor, pos_, and on success
 * leave it just past what they consumed, so the order of their calls is the grammar. A failure
 * records a message in error_ and travels up as false, ending the parse.
 */
#include "engine/particles/plist.h"

#include "engine/core/number_text.h"
#include "engine/core/utf8.h"

#include <charconv>
#include <cmath>

namespace bw {

PlistValue PlistValue::string(std::string text) {
  PlistValue v;
  v.type_ = Type::String;
  v.text_ = std::move(text);
  return v;
}

PlistValue PlistValue::real(double value) {
  PlistValue v;
  v.type_ = Type::Real;
  v.number_ = value;
  return v;
}

// The number is held as a double, which is exact for whole numbers up to 2^53: 9007199254740993 is
// stored as 9007199254740992.
PlistValue PlistValue::integer(int64_t value) {
  PlistValue v;
  v.type_ = Type::Integer;
  v.number_ = double(value);
  return v;
}

// Held as 1 or 0 in number_, so toNumber reads it by the same path as a Real.
PlistValue PlistValue::boolean(bool value) {
  PlistValue v;
  v.type_ = Type::Boolean;
  v.number_ = value ? 1 : 0;
  return v;
}

PlistValue PlistValue::array() {
  PlistValue v;
  v.type_ = Type::Array;
  return v;
}

PlistValue PlistValue::dict() {
  PlistValue v;
  v.type_ = Type::Dict;
  return v;
}

namespace {

std::string_view trimmed(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool parseReal(std::string_view s, double& out) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  return parseNumber(s, out);
}

// std::from_chars takes neither surrounding space nor a leading '+', so both are removed first.
// The end check refuses leftovers: "1.5" stops at the point and fails. A value too large for
// int64_t fails through ec.
bool parseInteger(std::string_view s, int64_t& out) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// Only a String is parsed, anew on each call; the other scalars already hold their number. `out`
// is written only on success, so a caller's preset default survives a failure.
bool PlistValue::toNumber(double& out) const {
  double value = number_;
  if (type_ == Type::String) {
    if (!parseReal(text_, value)) return false;
  } else if (type_ == Type::Array || type_ == Type::Dict) {
    return false;
  }
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

const PlistValue* PlistValue::find(std::string_view key) const {
  // Going from the back meets the later of two equal keys first, and testing before the decrement
  // stops the unsigned index at 0 without wrapping. An Array has no keys, so it yields null. The
  // pointer leads into items_, so a later insert or append may invalidate it.
  for (size_t i = keys_.size(); i-- > 0;) {
    if (keys_[i] == key) return &items_[i];
  }
  return nullptr;
}

// Both vectors grow together, which keeps keys_[i] the key of items_[i]; calling append on a Dict
// would break that pairing. A repeated key is added beside the earlier one, not put in its place.
void PlistValue::insert(std::string key, PlistValue value) {
  keys_.push_back(std::move(key));
  items_.push_back(std::move(value));
}

namespace {

// Deeper nesting than this is refused, so hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// The name is a view into the parsed text, not a copy, so a Tag is valid only while that text
// lives.
struct Tag {
  std::string_view name;
  bool closing = false;      // </name>
  bool selfClosing = false;  // <name/>
};

// Keeps only a view of the text, which must outlive the parser. It serves one document, since pos_
// and error_ are not reset between calls.
class PlistParser {
 public:
  explicit PlistParser(std::string_view text) : text_(text) {}

  bool parseDocument(PlistValue& out) {
    skipProlog();
    Tag tag;
    if (!readTag(tag) || tag.closing) return fail("expected an element");
    // The wrapper is optional, but when present it holds exactly one value: a second one makes
    // expectClose fail.
    if (tag.name == "plist") {
      if (tag.selfClosing) return fail("empty <plist>");
      if (!parseNextValue(out, 1)) return false;
      if (!expectClose("plist")) return false;
    } else if (!parseValue(tag, out, 1)) {
      return false;
    }
    skipMisc();
    if (pos_ != text_.size()) return fail("text after the document");
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  // Keeps the first message only, so the cause is not overwritten by the vaguer failures that
  // follow from it. An unclosed comment in the prolog, for example, is still reported as such
  // after parseDocument adds "expected an element". It returns false so that callers can report
  // and leave in one statement.
  bool fail(std::string message) {
    if (error_.empty()) error_ = message + " at offset " + std::to_string(pos_);
    return false;
  }

  // Relies on pos_ never passing text_.size(), since substr throws beyond that; at the very end it
  // compares against an empty view.
  bool startsWith(std::string_view s) const { return text_.substr(pos_).starts_with(s); }

  bool skipPast(std::string_view terminator) {
    const size_t at = text_.find(terminator, pos_);
    if (at == std::string_view::npos) {
      pos_ = text_.size();
      return false;
    }
    pos_ = at + terminator.size();
    return true;
  }

  void skipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }

  // Whitespace and comments between elements. False if a comment is left open.
  bool skipMisc() {
    for (;;) {
      skipSpace();
      if (!startsWith("<!--")) return true;
      if (!skipPast("-->")) return fail("unclosed comment");
    }
  }

  // The XML declaration, processing instructions, the doctype (with any internal subset).
  void skipProlog() {
    if (startsWith("\xEF\xBB\xBF")) pos_ += 3;
    for (;;) {
      if (!skipMisc()) return;
      if (startsWith("<?")) {
        if (!skipPast("?>")) return;
      } else if (startsWith("<!DOCTYPE")) {
        // An internal subset in [ ] holds declarations with their own '>', so only a '>' outside
        // the brackets ends the doctype. If none comes, the cursor stops at the end of the text
        // and the next readTag fails.
        int brackets = 0;
        for (; pos_ < text_.size(); ++pos_) {
          const char c = text_[pos_];
          if (c == '[') ++brackets;
          if (c == ']' && brackets > 0) --brackets;
          if (c == '>' && brackets == 0) break;
        }
        if (pos_ < text_.size()) ++pos_;
      } else {
        return;
      }
    }
  }

  static bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
  }

  // Reads <name attrs>, <name attrs/> or </name> at the cursor.
  bool readTag(Tag& tag) {
    if (pos_ >= text_.size() || text_[pos_] != '<') return fail("expected '<'");
    ++pos_;
    tag = Tag{};
    if (pos_ < text_.size() && text_[pos_] == '/') {
      tag.closing = true;
      ++pos_;
    }
    const size_t nameStart = pos_;
    while (pos_ < text_.size() && isNameChar(text_[pos_])) ++pos_;
    tag.name = text_.substr(nameStart, pos_ - nameStart);
    if (tag.name.empty()) return fail("expected a tag name");
    // Attributes are skipped; quoted values may hold '>' or '/'.
    char quote = 0;
    for (; pos_ < text_.size(); ++pos_) {
      const char c = text_[pos_];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        // Only a '/' directly before the '>' counts, so <true /> is self-closing, while a '/'
        // inside a quoted attribute value is not mistaken for one.
        tag.selfClosing = pos_ > nameStart && text_[pos_ - 1] == '/';
        if (tag.selfClosing && tag.closing) return fail("malformed closing tag");
        ++pos_;
        return true;
      }
    }
    return fail("unclosed tag");
  }

  // Allows only whitespace and comments before the closing tag; other text fails in readTag
  // because it does not start with '<'.
  bool expectClose(std::string_view name) {
    if (!skipMisc()) return false;
    Tag tag;
    if (!readTag(tag)) return false;
    if (!tag.closing || tag.name != name) return fail("expected </" + std::string(name) + ">");
    return true;
  }

  // Decodes the entity at the cursor ('&' ... ';') onto `out`.
  bool readEntity(std::string& out) {
    const size_t semicolon = text_.find(';', pos_);
    // The limit leaves at most 11 characters between '&' and ';', so a stray '&' is not paired
    // with a semicolon far away. The longest plain form, &#x10FFFF;, has 8.
    if (semicolon == std::string_view::npos || semicolon - pos_ > 12) return fail("bad entity");
    const std::string_view name = text_.substr(pos_ + 1, semicolon - pos_ - 1);
    pos_ = semicolon + 1;
    if (name == "lt")
      out += '<';
    else if (name == "gt")
      out += '>';
    else if (name == "amp")
      out += '&';
    else if (name == "quot")
      out += '"';
    else if (name == "apos")
      out += '\'';
    else if (name.size() >= 2 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      uint32_t cp = 0;
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp,
                                             hex ? 16 : 10);
      // The digits must be used up entirely and name a code point that UTF-8 can carry, so
      // surrogates and values above 0x10FFFF are refused, and zero too. Both &#x41; and &#65; give
      // 65, an "A".
      const bool valid = !digits.empty() && ec == std::errc() &&
                         end == digits.data() + digits.size() && cp != 0 && cp <= 0x10FFFF &&
                         !(cp >= 0xD800 && cp <= 0xDFFF);
      if (!valid) return fail("bad character reference");
      appendUtf8(out, cp);
    } else {
      return fail("unknown entity");
    }
    return true;
  }

  // The text content of an element whose start tag was just read, up to its closing tag.
  bool readText(std::string_view name, std::string& out) {
    // Each turn consumes one piece: an entity, a run of plain text, a CDATA section or a comment.
    // Pieces are joined without a gap, so a<!--x-->b reads as "ab", and whitespace is kept as
    // written.
    for (;;) {
      if (pos_ >= text_.size()) return fail("unclosed <" + std::string(name) + ">");
      const char c = text_[pos_];
      if (c == '&') {
        if (!readEntity(out)) return false;
      } else if (c != '<') {
        const size_t next = text_.find_first_of("<&", pos_);
        const size_t end = next == std::string_view::npos ? text_.size() : next;
        out.append(text_.substr(pos_, end - pos_));
        pos_ = end;
      } else if (startsWith("<![CDATA[")) {
        // The 9 is the length of the opener, which contains no ']', so the terminator cannot be
        // found before start and the length below cannot underflow. An empty section gives length
        // 0.
        const size_t start = pos_ + 9;
        if (!skipPast("]]>")) return fail("unclosed CDATA");
        out.append(text_.substr(start, pos_ - 3 - start));
      } else if (startsWith("<!--")) {
        if (!skipPast("-->")) return fail("unclosed comment");
      } else {
        Tag tag;
        if (!readTag(tag)) return false;
        if (!tag.closing || tag.name != name) return fail("unexpected tag in text");
        return true;
      }
    }
  }

  bool parseNextValue(PlistValue& out, int depth) {
    if (!skipMisc()) return false;
    Tag tag;
    if (!readTag(tag)) return false;
    if (tag.closing) return fail("expected a value");
    return parseValue(tag, out, depth);
  }

  // Text of a leaf element, empty for <name/>.
  bool leafText(const Tag& tag, std::string& text) {
    return tag.selfClosing || readText(tag.name, text);
  }

  bool parseValue(const Tag& tag, PlistValue& out, int depth) {
    // The outermost value has depth 1 and contents are one deeper than their container, so a value
    // at depth 64 is read and one at 65 refused.
    if (depth > kMaxDepth) return fail("nesting too deep");
    const std::string_view name = tag.name;
    if (name == "dict") return parseDict(tag, out, depth);
    if (name == "array") return parseArray(tag, out, depth);
    if (name == "true" || name == "false") {
      out = PlistValue::boolean(name == "true");
      return tag.selfClosing || expectClose(name);
    }
    std::string text;
    // The text is read before the element name is checked, so an unknown element with children
    // fails with "unexpected tag in text" instead of "unknown element".
    if (!leafText(tag, text)) return false;
    if (name == "string" || name == "data" || name == "date") {
      out = PlistValue::string(std::move(text));
      return true;
    }
    if (name == "integer") {
      int64_t whole = 0;
      double value = 0;
      // Text that is not a whole int64_t, such as a fraction or a larger number, gets a second
      // chance as a Real, so an <integer> element can yield either type.
      if (parseInteger(text, whole))
        out = PlistValue::integer(whole);
      else if (parseReal(text, value))
        out = PlistValue::real(value);
      else
        return fail("bad integer");
      return true;
    }
    if (name == "real") {
      double value = 0;
      if (!parseReal(text, value)) return fail("bad real");
      out = PlistValue::real(value);
      return true;
    }
    return fail("unknown element <" + std::string(name) + ">");
  }

  bool parseDict(const Tag& tag, PlistValue& out, int depth) {
    out = PlistValue::dict();
    if (tag.selfClosing) return true;
    for (;;) {
      if (!skipMisc()) return false;
      Tag keyTag;
      if (!readTag(keyTag)) return false;
      if (keyTag.closing) {
        if (keyTag.name != "dict") return fail("expected </dict>");
        return true;
      }
      if (keyTag.name != "key") return fail("expected <key>");
      std::string key;
      if (!leafText(keyTag, key)) return false;
      PlistValue value;
      // A value must follow its key: a </dict> here fails with "expected a value" instead of
      // ending the dict.
      if (!parseNextValue(value, depth + 1)) return false;
      out.insert(std::move(key), std::move(value));
    }
  }

  bool parseArray(const Tag& tag, PlistValue& out, int depth) {
    out = PlistValue::array();
    if (tag.selfClosing) return true;
    for (;;) {
      if (!skipMisc()) return false;
      Tag itemTag;
      // The tag is read here and not through parseNextValue, because a closing tag at this point
      // is the normal end of the array.
      if (!readTag(itemTag)) return false;
      if (itemTag.closing) {
        if (itemTag.name != "array") return fail("expected </array>");
        return true;
      }
      PlistValue item;
      if (!parseValue(itemTag, item, depth + 1)) return false;
      out.append(std::move(item));
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace

bool parsePlist(std::string_view text, PlistValue& out, std::string& error) {
  PlistParser parser(text);
  // Parsed into a local first, so a failure halfway leaves the caller's `out` untouched.
  PlistValue value;
  if (!parser.parseDocument(value)) {
    error = parser.error();
    return false;
  }
  out = std::move(value);
  error.clear();
  return true;
}

}  // namespace bw
