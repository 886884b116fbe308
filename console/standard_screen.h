#pragma once
// The standard screen every operation shares: the single-line frame (rows 2 to 20, columns 5
// to 76), the double-line title box (rows 1 to 3, columns 20 to 61), centred lines, and the
// key wait that keeps the date and time running in the frame's top line.
#include <string_view>

struct Console;

// Box characters (code page 437).
namespace box {
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0',
               kBottomRight = '\xD9', kSide = '\xB3', kEdge = '\xC4';
constexpr char kDoubleTopLeft = '\xC9', kDoubleTopRight = '\xBB', kDoubleBottomLeft = '\xC8',
               kDoubleBottomRight = '\xBC', kDoubleSide = '\xBA', kDoubleEdge = '\xCD';
constexpr char kJoinLeft = '\xB6', kJoinRight = '\xC7';  // 182 and 199
}  // namespace box

// Writes the text centred on the row (one column further left when it cannot be exact).
void CenterText(Console& con, int row, std::string_view text);
void DrawBox(Console& con, int left, int right, int top, int bottom);
void DrawDoubleBox(Console& con, int left, int right, int top, int bottom);
// Draws the frame and the title box and blanks the inside of the title box.
void DrawFrame(Console& con);
// Blanks the title row inside the title box (row 2, columns 21 to 60), so that a shorter
// title leaves nothing of a longer one beside it.
void ClearTitle(Console& con);
// Waits for a key with the cursor hidden while the date and time are kept up to date in
// row 2; leaves the key, upper-cased, in LastKey. Sleeps between seconds: no busy wait.
void WaitKey(Console& con);
