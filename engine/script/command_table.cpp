#include "engine/script/command_table.h"

namespace bw {

// GCC 12 at -O3 takes the standard library's "literal" + string, inlined here, for a copy that
// may overlap itself (-Wrestrict, a false positive of its own char_traits); the copy is sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string echoedWord(std::string_view word) {
  if (word.size() <= kMaxEchoedBytes) return "`" + std::string(word) + "`";
  size_t cut = kMaxEchoedBytes;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
  return "`" + std::string(word.substr(0, cut)) + "…` (" + std::to_string(word.size()) + " bytes)";
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

std::string CommandSpec::usage() const {
  std::string out = name;
  for (const ArgSpec& arg : args) {
    const std::string shown = arg.type == ArgType::Rest ? arg.name + "..." : arg.name;
    // Gives "tap X Y [F]" for an optional finger and "note [TEXT...]" for remaining words.
    out += arg.optional || arg.type == ArgType::Rest ? " [" + shown + "]" : " " + shown;
  }
  return out;
}

void CommandTable::add(CommandSpec definition) {
  // The key is a separate copy, because the definition is moved into the map.
  std::string key = definition.name;
  commands_.insert_or_assign(std::move(key), std::move(definition));
}

const CommandSpec* CommandTable::find(std::string_view name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandTable::names() const {
  std::vector<std::string> out;
  for (const auto& [name, definition] : commands_) out.push_back(name);
  return out;
}

}  // namespace bw
