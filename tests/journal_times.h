#pragma once
// Journal lines written at the time of the run (golfdat's import and restore), compared with
// their times left out.
#include <regex>
#include <string>

// The text with each line's leading "YYYY-MM-DD HH:MM:SS" written "<when>".
inline std::string TimesMasked(const std::string& text) {
  static const std::regex kTime("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}",
                                std::regex::multiline);
  return std::regex_replace(text, kTime, "<when>");
}
