#pragma once
// Floating-point numbers to and from text, exactly as std::to_chars and std::from_chars do
// them: the shortest text that reads back to the same value, and reading that accepts the whole
// text or nothing. The settings file, the particle files and the scripts all go through here, so
// they read and write the same on every platform.
//
// Some standard libraries the game builds with (the web's) have the integer forms of
// std::from_chars / std::to_chars but not the floating-point ones; there the `portable`
// versions below take over. They are tested against the standard ones where both exist.
#include <string>
#include <string_view>

namespace bw {

// The shortest text that reads back as `v`, as std::to_chars(first, last, v) writes it: fixed or
// scientific, whichever is shorter (fixed on a tie), "inf", "-inf" and "nan" for the rest.
std::string shortestText(float v);
std::string shortestText(double v);

// Reads the whole of `text` as std::from_chars does in its general format (no leading '+' or
// space; "inf", "infinity" and "nan" in any case); false, and `out` untouched, when the text is
// not a number or its value is out of range.
bool parseNumber(std::string_view text, float& out);
bool parseNumber(std::string_view text, double& out);

namespace portable {
std::string shortestText(float v);
std::string shortestText(double v);
bool parseNumber(std::string_view text, float& out);
bool parseNumber(std::string_view text, double& out);
}  // namespace portable

}  // namespace bw
