#pragma once
// Expected rows of the standard screen for the golfer operations' screen tests.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "text/cp437.h"

// A row of the work area: the frame's sides at columns 5 and 76 and the given UTF-8 texts at
// their columns (a text may cover a side, as the calculation line does).
inline std::string FrameRow(std::initializer_list<std::pair<int, std::string_view>> items) {
  std::string row(80, ' ');
  row[4] = row[75] = '\xB3';
  for (const auto& [column, text] : items) {
    const std::string cp = Utf8ToCp437(text);
    for (size_t i = 0; i < cp.size() && column - 1 + i < 80; ++i) row[column - 1 + i] = cp[i];
  }
  return Cp437ToUtf8(row);
}

// Row 2 while a key is awaited: the frame's top line with the fixed clock's date and time
// (12-23-26, 09:05:07) and the title at its column inside the title box.
inline std::string TitleRow(int column, std::string_view title) {
  std::string line = "┌";
  for (int i = 0; i < 14; ++i) line += "─";
  line += "╢";
  std::string right = "╟";
  for (int i = 0; i < 14; ++i) right += "─";
  right += "┐";
  std::string row(80, ' ');
  const std::string left_cp = Utf8ToCp437(line), right_cp = Utf8ToCp437(right);
  row.replace(4, left_cp.size(), left_cp);
  row.replace(60, right_cp.size(), right_cp);
  row.replace(7, 10, " 12-23-26 ");
  row.replace(63, 10, " 09:05:07 ");
  const std::string t = Utf8ToCp437(title);
  row.replace(static_cast<size_t>(column - 1), t.size(), t);
  return Cp437ToUtf8(row);
}
