/*
 * Builds JSON text by appending to one string as calls arrive. Each key, value or opening bracket
 * first passes through separate(), which decides whether a comma is due from a stack holding one
 * flag per open container. Begin and end calls must pair up, since each end pops that stack, and
 * inside an object key() must come before each value.
 */
#include "engine/core/json.h"

#include "engine/core/utf8.h"

#include <cmath>
#include <cstdio>

namespace bw {

void JsonWriter::separate() {
  // A value right after its key takes no comma; clearing the flag lets the next key get one, as in
  // {"a":1,"b":2}.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}

JsonWriter& JsonWriter::beginObject() {
  separate();
  out_ += '{';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  out_ += '}';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  separate();
  out_ += '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  out_ += ']';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view k) {
  separate();
  appendEscaped(out_, k);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view s) {
  separate();
  appendEscaped(out_, s);
  return *this;
}

JsonWriter& JsonWriter::value(bool b) {
  separate();
  out_ += b ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::value(int64_t v) {
  separate();
  out_ += std::to_string(v);
  return *this;
}

JsonWriter& JsonWriter::value(double v, int decimals) {
  separate();
  if (!std::isfinite(v)) {
    out_ += "null";
    return *this;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s(buf);
  // Only text with a point is trimmed, so 100 with no decimals keeps its zeros. With three
  // decimals, 1.500 becomes 1.5 and 2.000 becomes 2.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A small negative such as -0.0001 rounds to -0.000 and is trimmed to -0 before this.
  if (s == "-0") s.erase(0, 1);  // no negative zero
  out_ += s;
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  out_ += "null";
  return *this;
}

JsonWriter& JsonWriter::raw(std::string_view json) {
  // The text is inserted unchecked, so it must be exactly one complete value.
  separate();
  out_ += json;
  return *this;
}

void JsonWriter::appendEscaped(std::string& out, std::string_view s) {
  out += '"';
  // The loop has no step of its own and relies on decodeUtf8 to move i forward, even on failure.
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t start = i;
    char32_t cp = 0;
    char buf[8];
    if (!decodeUtf8(s, i, cp)) {
      for (size_t k = start; k < i; ++k) {  // bytes that are no character, kept visible
        std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(s[k]));
        out += buf;
      }
      continue;
    }
    // Multi-byte characters are valid in JSON strings and are copied unchanged.
    if (i - start > 1) {
      out.append(s.substr(start, i - start));
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

}  // namespace bw
