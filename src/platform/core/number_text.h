// Numbers read from and written as text the same way on every platform: the whole text must be the
// number (no spaces, no sign but '-', no trailing characters), and a float is written with the fewest
// digits that read back as the same float. The web build's standard library has no float
// `std::from_chars`/`std::to_chars`, so floats go through the C library with these rules on top.
#pragma once

#include <string>
#include <string_view>

namespace orv {

bool ParseWhole(std::string_view text, int& out);
bool ParseWhole(std::string_view text, float& out);  // decimal or exponent form; no hex, inf or nan

// The shortest decimal text that reads back as `value` ("0.1", "1e+30", "-2.5"); "nan", "inf", "-inf".
std::string ShortestText(float value);

}  // namespace orv
