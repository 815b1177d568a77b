#pragma once
// A small streaming JSON writer for the script trace (JSON Lines) and node-tree dumps.
// Commas are placed automatically; strings are escaped (control characters and invalid UTF-8
// bytes become \u escapes, so any log line or hostile key stays one valid line).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  // The key of the next value inside an object.
  JsonWriter& key(std::string_view k);

  JsonWriter& value(std::string_view s);
  JsonWriter& value(const char* s) { return value(std::string_view(s)); }
  JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
  JsonWriter& value(bool b);
  JsonWriter& value(int v) { return value(static_cast<int64_t>(v)); }
  JsonWriter& value(unsigned v) { return value(static_cast<int64_t>(v)); }
  JsonWriter& value(int64_t v);
  // Numbers with up to `decimals` places, trailing zeros dropped; NaN and infinities as null.
  JsonWriter& value(double v, int decimals = 3);
  JsonWriter& null();
  // An already encoded JSON value.
  JsonWriter& raw(std::string_view json);

  // key(k).value(v) in one call.
  template <typename T>
  JsonWriter& field(std::string_view k, const T& v) {
    key(k);
    return value(v);
  }

  const std::string& str() const { return out_; }

  static void appendEscaped(std::string& out, std::string_view s);

 private:
  void separate();
  std::string out_;
  std::vector<bool> first_;  // per open container: no element written yet
  bool afterKey_ = false;
};

}  // namespace bw
