#pragma once
// A reader for XML property lists, the format particle designers save their effects in. It knows
// the subset those files use (dict, key, string, real, integer, true, false, array, and data or
// date read as text), the five named entities and numeric character references, comments and
// CDATA. Anything else makes the whole file malformed: a particle file is either read completely
// or not at all. The reader never trusts its input (it is fuzzed): nesting is bounded and every
// read is checked against the end of the text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class PlistValue {
 public:
  enum class Type { String, Real, Integer, Boolean, Array, Dict };

  static PlistValue string(std::string text);
  static PlistValue real(double value);
  static PlistValue integer(int64_t value);
  static PlistValue boolean(bool value);
  static PlistValue array();
  static PlistValue dict();

  Type type() const { return type_; }
  bool isDict() const { return type_ == Type::Dict; }

  // The string of a String value (empty for others).
  const std::string& text() const { return text_; }
  // A Real, Integer or Boolean as a number; a String holding a number is read too, since some
  // tools write numbers as strings. False if the value is not a finite number.
  bool toNumber(double& out) const;

  // Items of an Array, or the values of a Dict in file order.
  const std::vector<PlistValue>& items() const { return items_; }
  // Keys of a Dict, parallel to items().
  const std::vector<std::string>& keys() const { return keys_; }
  // The value of a Dict's key (the last one if a key repeats); null if absent or not a Dict.
  const PlistValue* find(std::string_view key) const;

  void append(PlistValue item) { items_.push_back(std::move(item)); }
  void insert(std::string key, PlistValue value);

 private:
  Type type_ = Type::String;
  std::string text_;
  double number_ = 0;
  std::vector<std::string> keys_;
  std::vector<PlistValue> items_;
};

// Parses a whole property list (an optional XML declaration and doctype, then one value, usually
// inside <plist>). On failure returns false and describes the first problem in `error`.
bool parsePlist(std::string_view text, PlistValue& out, std::string& error);

}  // namespace bw
