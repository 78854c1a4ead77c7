/*
 * Splits the text at line breaks, then fills each line greedily with words for as long as the
 * measured line fits. An empty paragraph still gives an empty line, so "a\n" yields "a" and "".
 */
#include "platform/render/text_wrap.h"

namespace orv {

std::vector<std::string> WrapText(std::string_view text, float maxWidth,
                                  const std::function<float(std::string_view)>& width) {
  std::vector<std::string> lines;
  size_t paragraphStart = 0;
  while (true) {
    const size_t end = text.find('\n', paragraphStart);
    const std::string_view paragraph = text.substr(paragraphStart, end == std::string_view::npos ? end : end - paragraphStart);
    std::string line;
    size_t i = 0;
    bool any = false;
    while (i <= paragraph.size()) {
      const size_t space = paragraph.find(' ', i);
      const std::string_view word = paragraph.substr(i, space == std::string_view::npos ? space : space - i);
      // One past the size ends the loop after the last word; the size alone would still pass its
      // test.
      i = space == std::string_view::npos ? paragraph.size() + 1 : space + 1;
      if (word.empty()) continue;  // runs of spaces collapse at a break
      // A paragraph's first word is taken unmeasured, so a too wide one never leaves an empty line
      // before it.
      if (!any) {
        line = std::string(word);
        any = true;
        continue;
      }
      std::string longer = line + " " + std::string(word);
      if (width(longer) <= maxWidth) {
        line = std::move(longer);
      } else {
        lines.push_back(std::move(line));
        line = std::string(word);
      }
    }
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    paragraphStart = end + 1;
  }
  return lines;
}

}  // namespace orv
