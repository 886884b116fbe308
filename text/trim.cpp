/*
 * Copies the span between the outermost non-blank characters into a new string, so the result
 * outlives the viewed text.
 */
#include "text/trim.h"

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(' ');
  // Both ends are inclusive: " ab " has first 1, last 2 and so length 2.
  return std::string(text.substr(first, last - first + 1));
}

std::string TrimTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? "" : std::string(text.substr(0, last + 1));
}
