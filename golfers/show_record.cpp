/*
 * Draws one golfer by moving to a fixed spot for each item and printing a label and its value
 * there. Since every item sets its own position, none depends on where the one before it ended.
 */
#include "golfers/show_record.h"

#include <string>

#include "console/score_label.h"

namespace {

void TextItem(Console& con, int row, int column, const char* label, const std::string& value) {
  Locate(con, row, column);
  PrintText(con, label, Ending::Continue);
  PrintText(con, value, Ending::NewLine);
}

void NumberItem(Console& con, int row, int column, const std::string& label, int value) {
  Locate(con, row, column);
  PrintText(con, label, Ending::Continue);
  PrintNumber(con, value, Ending::NewLine);
}

}  // namespace

void ShowRecord(Console& con, const GolferRecord& record) {
  TextItem(con, 5, 7, " (1)    Key Name: ", record.KeyName.Text());
  TextItem(con, 5, 55, " (2) Date: ", record.Date.Text());
  TextItem(con, 6, 7, " (3)   Last Name: ", record.LastName.Text());
  TextItem(con, 6, 40, " (4) First Name: ", record.FirstName.Text());
  NumberItem(con, 7, 7, " (5) Card Number:", record.CardNumber);
  NumberItem(con, 7, 40, " (6) Total Scores to date:", record.TotalScores);
  Locate(con, 8, 7);
  PrintText(con, std::string(68, '-'), Ending::NewLine);
  // Rows 9 to 18 hold score k on the left and k + 10 on the right: k = 3 puts scores 3 and 13 on
  // row 11. Both arrays are read at 1 to 20.
  for (int k = 1; k <= 10; ++k) {
    const int row = 8 + k;
    NumberItem(con, row, 7, ScoreLabel(k), record.Score[k]);
    NumberItem(con, row, 22, "Course Rating:", record.CourseRating[k]);
    NumberItem(con, row, 43, ScoreLabel(k + 10), record.Score[k + 10]);
    NumberItem(con, row, 58, "Course Rating:", record.CourseRating[k + 10]);
  }
  // Stays last: its line end on row 19 is what moves the cursor to its final place.
  NumberItem(con, 19, 7, "Current Handicap is:", record.Handicap);
}
