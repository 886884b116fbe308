/*
 * Keeps the cell grid and the cursor that printing works on. Print applies the fit rule, writes
 * the cells in the current colours, then applies the ending; its moves to a new row go through
 * LineFeed, which scrolls once row 24 is reached. The fit rule, the zone rule and NumberField use
 * no screen state.
 */
#include "console/screen.h"

#include <algorithm>

#include "text/cp437.h"

Screen::Screen() { Clear(); }

void Screen::Clear() {
  for (auto& r : cells_) r.fill(Cell{' ', fg, bg});
  row = 1;
  column = 1;
}

void Screen::Locate(int r, int c) {
  row = std::clamp(r, 1, kTextRows);
  column = std::clamp(c, 1, kScreenColumns);
}

// Row 25 takes no part and keeps its cells.
void Screen::ScrollUp() {
  for (int r = 0; r + 1 < kTextRows; ++r) cells_[r] = cells_[r + 1];
  cells_[kTextRows - 1].fill(Cell{' ', fg, bg});
}

void Screen::LineFeed() {
  column = 1;
  if (row < kTextRows) {
    ++row;
  } else {
    ScrollUp();
  }
}

void Screen::Put(uint8_t ch) {
  if (column > kScreenColumns) LineFeed();
  cells_[row - 1][column - 1] = Cell{ch, fg, bg};
  ++column;
}

void Screen::Print(std::string_view text, Ending ending) {
  const int length = static_cast<int>(text.size());
  if (StartsOnNextLine(column, length)) LineFeed();
  if (column + length - 1 <= kScreenColumns) {
    // The whole text fits on the row: no wrap can fall inside it.
    Cell* out = &cells_[row - 1][column - 1];
    for (char c : text) *out++ = Cell{static_cast<uint8_t>(c), fg, bg};
    column += length;
  } else {
    // Only a text longer than 80 characters that starts at column 1 comes here; Put wraps it.
    for (char c : text) Put(static_cast<uint8_t>(c));
  }
  switch (ending) {
    case Ending::Continue:
      break;
    case Ending::NewLine:
      LineFeed();
      break;
    case Ending::NextZone:
      if (const std::optional<int> blanks = BlanksToNextZone(column)) {
        for (int i = 0; i < *blanks; ++i) Put(' ');
      } else {
        LineFeed();
      }
      break;
  }
}

bool StartsOnNextLine(int column, int length) {
  return column != 1 && column + length - 1 > kScreenColumns;
}

std::optional<int> BlanksToNextZone(int column) {
  // From column 20 the gap is 14 - 19 % 14 = 9, which leads to column 29. From column 57 the next
  // zone would start at 71, and 71 + 13 = 84 is past 80, so there is none.
  const int blanks = kZoneWidth - (column - 1) % kZoneWidth;
  if (column + blanks + kZoneWidth - 1 > kScreenColumns) return std::nullopt;
  return blanks;
}

std::string Screen::RowText(int r) const { return Cp437ToUtf8(RowBytes(r)); }

std::string Screen::RowBytes(int r) const {
  std::string out;
  for (const Cell& cell : cells_[r - 1]) out += static_cast<char>(cell.ch);
  return out;
}

std::string NumberField(int value) {
  char text[16];
  char* const end = text + sizeof text;
  char* p = end;
  *--p = ' ';
  long magnitude = value < 0 ? -static_cast<long>(value) : value;
  // Digits come out last first, so the text is filled from its end; the loop runs at least once,
  // which gives 0 its digit.
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  *--p = value < 0 ? '-' : ' ';
  return std::string(p, end);
}
