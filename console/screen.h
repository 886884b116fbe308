#pragma once
// The in-memory screen: 25 rows by 80 columns of cp437 characters with colours, the cursor
// and the current colours. All printing rules live here, free of any I/O, so that the
// terminal only ever copies this model.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;
constexpr int kTextRows = 24;  // printing and scrolling happen on rows 1 to 24 only
constexpr int kZoneWidth = 14;

// How a printed item ends: the cursor stays after it, moves to the next print zone, or
// moves to column 1 of the next row.
enum class Ending { Continue, NextZone, NewLine };

struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 3, "a row of cells compares as one block of bytes");

using ScreenRow = std::array<Cell, kScreenColumns>;

class Screen {
 public:
  Screen();

  // Blanks all 25 rows in the current colours and homes the cursor.
  void Clear();
  // Moves the cursor; rows are held to 1..24 and columns to 1..80.
  void Locate(int row, int column);
  // Writes a cp437 text by the PrintText rules: a text that does not fit in the rest of the
  // row starts on the next one unless the cursor is at column 1; then the ending.
  void Print(std::string_view text, Ending ending);
  // Writes one character at the cursor and advances it (wrapping past column 80).
  void Put(uint8_t ch);
  // Cursor to column 1 of the next row; on row 24 rows 1 to 24 scroll up by one.
  void LineFeed();

  const Cell& At(int row, int column) const { return cells_[row - 1][column - 1]; }
  Cell& At(int row, int column) { return cells_[row - 1][column - 1]; }
  // The 80 cells of a row (1 to 25).
  const ScreenRow& Row(int row) const { return cells_[row - 1]; }
  ScreenRow& Row(int row) { return cells_[row - 1]; }

  // The 80 characters of a row as UTF-8, for tests and diagnostics.
  std::string RowText(int row) const;
  // The 80 cp437 bytes of a row.
  std::string RowBytes(int row) const;

  int row = 1;
  // 1..80, or 81 after a character was written in column 80 (the wrap is pending).
  int column = 1;
  bool cursor_visible = true;
  bool cursor_block = false;  // false: scan lines 11 to 13; true: 0 to 13
  uint8_t fg = 7;
  uint8_t bg = 0;
  uint8_t border = 0;

 private:
  void ScrollUp();
  std::array<ScreenRow, kScreenRows> cells_;
};

// The fit rule of printing, shared by the screen and the printer: a text that does not fit
// in the rest of the 80 columns starts on the next line, unless it already stands at
// column 1.
bool StartsOnNextLine(int column, int length);
// The zone rule: the blanks from the column to the next 14-column print zone, or nothing
// when that zone would leave fewer than 14 columns on the line (the item ends the line).
std::optional<int> BlanksToNextZone(int column);

// The printed form of a 16-bit number: sign position, digits, one blank.
std::string NumberField(int value);
