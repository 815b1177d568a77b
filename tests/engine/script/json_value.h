/*
 * Parses a text into a tree of Value nodes by recursive descent. parse() runs a temporary Reader,
 * whose document() calls value(); that looks at the next character and hands over to the method
 * for that kind, and arrays and objects call value() again for what they contain. The methods
 * share one cursor, i_, which moves only forward, and a false from one of them is passed up until
 * document() returns an empty optional.
 */
#pragma once
// A small JSON reader for checking trace lines in tests: the whole grammar, strict (a line that
// is not exactly one JSON value fails), numbers kept with their text so formats can be checked.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw::testjson {

struct Value {
  enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
  bool boolean = false;
  double number = 0;
  std::string text;  // a string's value, or a number as written
  std::vector<Value> items;
  std::map<std::string, Value> fields;
  // The map sorts its keys, so the order in which they were written is kept here.
  std::vector<std::string> keyOrder;

  bool has(const std::string& key) const { return fields.count(key) > 0; }
  // A missing key, or a value that is not an object, gives a shared Null value, so lookups can be
  // chained without checks. A key written with null looks the same; has() tells the two apart.
  const Value& operator[](const std::string& key) const {
    static const Value missing;
    auto it = fields.find(key);
    return it == fields.end() ? missing : it->second;
  }
  // Unlike a lookup by key, an index past the end throws std::out_of_range.
  const Value& operator[](size_t i) const { return items.at(i); }
};

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  std::optional<Value> document() {
    Value v;
    if (!value(v)) return std::nullopt;
    space();
    // Anything but whitespace after the value fails the whole text, as in "1 2".
    if (i_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  void space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
      ++i_;
  }
  bool literal(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  bool value(Value& v) {
    space();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '{') return object(v);
    if (c == '[') return array(v);
    if (c == '"') return v.kind = Value::String, string(v.text);
    if (literal("true")) return v.kind = Value::Bool, v.boolean = true, true;
    // The flag keeps its default of false, since callers pass in a fresh Value.
    if (literal("false")) return v.kind = Value::Bool, true;
    if (literal("null")) return v.kind = Value::Null, true;
    return number(v);
  }
  bool number(Value& v) {
    const size_t start = i_;
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    if (i_ >= s_.size() || !isdigit(s_[i_])) return false;
    // A leading zero stands alone: "01" stops after the 0, and the leftover 1 then makes the
    // caller fail.
    if (s_[i_] == '0')
      ++i_;
    else
      while (i_ < s_.size() && isdigit(s_[i_])) ++i_;
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      if (i_ >= s_.size() || !isdigit(s_[i_])) return false;
      while (i_ < s_.size() && isdigit(s_[i_])) ++i_;
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (i_ >= s_.size() || !isdigit(s_[i_])) return false;
      while (i_ < s_.size() && isdigit(s_[i_])) ++i_;
    }
    v.kind = Value::Number;
    // Keeps the spelling that the double loses: "1.50" stays "1.50" here while number becomes 1.5.
    v.text = std::string(s_.substr(start, i_ - start));
    v.number = std::stod(v.text);
    return true;
  }
  static bool isdigit(char c) { return c >= '0' && c <= '9'; }
  bool string(std::string& out) {
    ++i_;  // opening quote
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == '"') return true;
      // Raw control characters must be escaped. Without the cast, bytes from 0x80 up would be
      // negative where char is signed and would be refused too.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return false;
      const char e = s_[i_++];
      switch (e) {
        case '"':
        case '\\':
        case '/': out += e; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          if (i_ + 4 > s_.size()) return false;
          const unsigned code = std::stoul(std::string(s_.substr(i_, 4)), nullptr, 16);
          i_ += 4;
          if (code < 0x80)
            out += char(code);
          else
            out += "?";  // tests only look at ASCII escapes
          break;
        }
        default: return false;
      }
    }
    return false;
  }
  bool array(Value& v) {
    v.kind = Value::Array;
    ++i_;
    space();
    if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
    while (true) {
      Value item;
      if (!value(item)) return false;
      v.items.push_back(std::move(item));
      space();
      if (i_ >= s_.size()) return false;
      if (s_[i_] == ',') {
        ++i_;
        // Another value must follow the comma, so "[1,]" fails when value() meets the bracket.
        continue;
      }
      if (s_[i_] == ']') return ++i_, true;
      return false;
    }
  }
  bool object(Value& v) {
    v.kind = Value::Object;
    ++i_;
    space();
    if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
    while (true) {
      space();
      std::string key;
      // This check also refuses a trailing comma, since a closing brace after one is not a quote.
      if (i_ >= s_.size() || s_[i_] != '"' || !string(key)) return false;
      space();
      if (i_ >= s_.size() || s_[i_++] != ':') return false;
      Value item;
      if (!value(item)) return false;
      if (v.fields.count(key)) return false;  // duplicate keys are a writer's fault
      v.keyOrder.push_back(key);
      v.fields.emplace(key, std::move(item));
      space();
      if (i_ >= s_.size()) return false;
      if (s_[i_] == ',') {
        ++i_;
        continue;
      }
      if (s_[i_] == '}') return ++i_, true;
      return false;
    }
  }

  std::string_view s_;
  size_t i_ = 0;
};

inline std::optional<Value> parse(std::string_view text) { return Reader(text).document(); }

}  // namespace bw::testjson
