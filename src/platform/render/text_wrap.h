// Breaking a label's text into lines that fit its box: at spaces, keeping explicit line breaks; a word
// wider than the box stands on a line of its own rather than being cut. Pure, so it is tested with any
// measure; the renderer measures with the label's font and size.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// `width` answers the width of one line of text (UTF-8) in the same units as `maxWidth`.
std::vector<std::string> WrapText(std::string_view text, float maxWidth,
                                  const std::function<float(std::string_view)>& width);

}  // namespace orv
