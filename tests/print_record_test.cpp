/*
 * Prints a golfer's record through PrintRecord and compares the printer lines, the screen rows and
 * a printer file with text put together here. Golfer supplies the common record, HeadLines the
 * short printout, and FullLines adds the scores to it. Answers must be queued before Print is
 * called: it returns false when PrintRecord is still waiting for one.
 */
#include <gtest/gtest.h>

#include "console/standard_screen.h"
#include "devices/printer_sinks.h"
#include "reports/print_record.h"
#include "tests/test_support.h"

namespace {

// A printed line: each text starts at its column (blanks before it), then CR LF.
std::string Line(std::initializer_list<std::pair<int, std::string>> items) {
  std::string line;
  for (const auto& [column, text] : items) {
    // Columns must rise and leave room for the text before them, since resize also shortens: a
    // text reaching past the next column would lose its end here.
    line.resize(static_cast<size_t>(column - 1), ' ');
    line += text;
  }
  return line + "\r\n";
}

// The text must not be longer than width: the unsigned difference would wrap to a huge count and
// std::string would throw. Width counts bytes, not characters.
std::string Pad(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// The arrays count from 0 but the record's scores from 1, so scores[10] = 89 with ratings[10] = 69
// is printed as Score 11. Both arrays need the 12 entries the loop reads.
GolferRecord Golfer() {
  const int scores[] = {92, 88, 95, 90, 101, 87, 93, 99, 85, 96, 89, 94};
  const int ratings[] = {70, 71, 72, 70, 71, 69, 70, 72, 70, 71, 69, 70};
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < 12; ++i) pairs.push_back({scores[i], ratings[i]});
  return MakeGolfer("SMITH", "Smith", "John", pairs, 123, 20, "12-01-26");
}

// Card number, handicap and total are fixed at Golfer's 123, 20 and 12, so a record with other
// values there needs its own expected text. The names, the key name and the date are taken from r.
std::vector<std::string> HeadLines(const GolferRecord& r) {
  const std::string dashes = Line({{7, std::string(70, '-')}});
  return {
      "\r\n",
      "\r\n",
      dashes,
      Line({{7, std::string(70, '=')}}),
      Line({{7, "(1)    Key Name: " + r.KeyName.Text()}, {55, "(2) Date: " + r.Date.Text()}}),
      Line({{7, "(3)   Last Name: " + r.LastName.Text()},
            {40, "(4) First Name: " + r.FirstName.Text()}}),
      Line({{7, "(5) Card Number: 123 "}, {40, "(6) Current Handicap: 20 "}}),
      Line({{7, "(7) Total Scores: 12 "}}),
      dashes,
  };
}

// Nine head lines, ten score rows, a rule and two blank lines make 22, with score row k at index 8
// + k. The first row is written out with Golfer's numbers and does not follow a changed
// r.Score[1].
std::vector<std::string> FullLines(const GolferRecord& r) {
  std::vector<std::string> lines = HeadLines(r);
  lines.push_back(
      "      Score  1: 92   Course Rating: 70      Score 11: 89   Course Rating: 69 \r\n");
  // The leading blank stands where a minus would go, so this form fits only numbers of zero or
  // more; a handicap of -3 is printed as "-3 " with no blank before it.
  auto field = [](int v) { return " " + std::to_string(v) + " "; };
  for (int k = 2; k <= 10; ++k) {
    lines.push_back(Line({{7, (k < 10 ? "Score  " : "Score ") + std::to_string(k) + ":" +
                                  field(r.Score[k])},
                          {22, "Course Rating:" + field(r.CourseRating[k])},
                          {45, "Score " + std::to_string(k + 10) + ":" + field(r.Score[k + 10])},
                          {60, "Course Rating:" + field(r.CourseRating[k + 10])}}));
  }
  lines.push_back(Line({{7, std::string(70, '=')}}));
  lines.push_back("\r\n");
  lines.push_back("\r\n");
  return lines;
}

bool Print(Harness& h, const GolferRecord& r) {
  return h.Run([&] { PrintRecord(h.con, r); });
}

// The screen that should be left: the frame and the title, nothing else.
void ExpectFrameAndTitleOnly(const Harness& h, int column, const std::string& title) {
  // A second harness draws the expected screen, so rows can be compared whole, frame included.
  Harness reference;
  DrawFrame(reference.con);
  CenterText(reference.con, 2, title);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(h.Row(row), reference.Row(row)) << row;
  // Checks the title's column apart from CenterText. In cp437 one byte is one column, while the
  // frame's characters take several bytes in UTF-8 and would shift the offset. On 80 columns a
  // title of 31 characters has 24 blanks before it and starts at column 25; one of 30 starts at
  // 26.
  EXPECT_EQ(Utf8ToCp437(h.Row(2)).substr(static_cast<size_t>(column - 1), title.size()), title);
}

}  // namespace

TEST(PrintRecord, FullPrintoutLineForLineAndTheScreensAroundIt) {
  Harness h;
  const GolferRecord r = Golfer();
  EXPECT_FALSE(Print(h, r));  // waiting for the choice
  EXPECT_EQ(h.Row(1), RowWith({{1, "Printing record of John      Smith"}}));
  EXPECT_EQ(h.Row(2), RowWith({{1, "Enter <1> to print name and handicap data with scores and "
                                   "course ratings"}}));
  EXPECT_EQ(h.Row(3), RowWith({{1, "Enter <2> to print only name and handicap data"}}));
  EXPECT_EQ(h.Row(4), RowWith({{1, "Enter choice? "}}));
  const std::vector<std::string> head = HeadLines(r);
  // The two blank lines and the first dash rule are at the printer before the choice is made.
  EXPECT_EQ(h.printer.lines, std::vector<std::string>(head.begin(), head.begin() + 3));

  // A fresh harness, because the first one's printer already holds those three lines.
  Harness full;
  full.keys.Line("1");
  ASSERT_TRUE(Print(full, r));
  EXPECT_EQ(full.printer.lines, FullLines(r));
  EXPECT_EQ(full.printer.reports, 1);
  ExpectFrameAndTitleOnly(full, 25, "  B R O W S E   R E C O R D S  ");
}

TEST(PrintRecord, ShortPrintoutIsTheNineLinesUpToTheHeadingsDashRule) {
  Harness h;
  const GolferRecord r = Golfer();
  h.keys.Line("2");
  ASSERT_TRUE(Print(h, r));
  EXPECT_EQ(h.printer.lines, HeadLines(r));
  EXPECT_EQ(h.printer.reports, 1);
  ExpectFrameAndTitleOnly(h, 26, "  B R O W S E  R E C O R D S  ");
}

TEST(PrintRecord, EveryChoiceButTwoPrintsInFullAndARefusedAnswerRepeatsNoLine) {
  const GolferRecord r = Golfer();
  // Of these answers none is refused, not even the empty line, and each gives the full printout.
  // The "x" further down is refused and asked again, so the "2" after it decides.
  for (const std::string choice : {"0", "3", "-1", ""}) {
    Harness h;
    h.keys.Line(choice);
    ASSERT_TRUE(Print(h, r)) << choice;
    EXPECT_EQ(h.printer.lines, FullLines(r)) << choice;
  }
  Harness h;
  h.keys.Line("x");
  h.keys.Line("2");
  ASSERT_TRUE(Print(h, r));
  EXPECT_EQ(h.printer.lines, HeadLines(r));
}

TEST(PrintRecord, AFiveDigitScorePushesCourseRatingToANewLine) {
  Harness h;
  GolferRecord r = Golfer();
  // "Score  1: 12345 " is 16 characters from column 7 and fills columns 7 to 22. Column 22 is then
  // already passed, so the tab to it ends the line: 23 lines instead of 22, with row 2 moved from
  // index 10 to 11. A score of 92 ends at column 19 and leaves room.
  r.Score[1] = 12345;
  h.keys.Line("1");
  ASSERT_TRUE(Print(h, r));
  ASSERT_EQ(h.printer.lines.size(), 23u);
  EXPECT_EQ(h.printer.lines[9], Line({{7, "Score  1: 12345 "}}));
  EXPECT_EQ(h.printer.lines[10],
            Line({{22, "Course Rating: 70 "}, {45, "Score 11: 89 "}, {60, "Course Rating: 69 "}}));
  EXPECT_EQ(h.printer.lines[11], FullLines(r)[10]);
}

TEST(PrintRecord, AFullFirstNameRunsIntoTheLastNameOnRowOne) {
  Harness h;
  GolferRecord r = Golfer();
  // Ten letters take the whole width that "John" and its six blanks fill on row 1, so no blank is
  // left between the names.
  r.FirstName.Set("Maximilian");
  EXPECT_FALSE(Print(h, r));
  EXPECT_EQ(h.Row(1), RowWith({{1, "Printing record of MaximilianSmith"}}));
}

TEST(PrintRecord, PrinterTxtIsAppendedInUtf8WithCrLf) {
  Harness h;
  FilePrinterSink sink(h.dir.File("PRINTER.TXT"));
  // The harness's keys and screen with a file sink as the printer; Print would use h.con and its
  // own printer, so PrintRecord is called directly.
  Console con{h.display, h.keys, h.clock, sink};
  GolferRecord r = Golfer();
  r.FirstName.Set("Jos\x82");  // cp437 e acute
  r.Handicap = -3;
  for (int i = 0; i < 2; ++i) {
    h.keys.Line("2");
    PrintRecord(con, r);
  }
  // The accented letter is one byte in the record but two in the file, so Pad gets 11 to make ten
  // columns: four letters and six blanks.
  std::string one = "\r\n\r\n" + std::string(6, ' ') + std::string(70, '-') + "\r\n" +
                    std::string(6, ' ') + std::string(70, '=') + "\r\n" +
                    "      (1)    Key Name: " + Pad("SMITH", 30) + " (2) Date: 12-01-26\r\n" +
                    "      (3)   Last Name: " + Pad("Smith", 15) + " (4) First Name: " +
                    Pad("Jos\xC3\xA9", 11) + "\r\n" +
                    "      (5) Card Number: 123" + std::string(13, ' ') +
                    "(6) Current Handicap:-3 \r\n" +
                    "      (7) Total Scores: 12 \r\n" + std::string(6, ' ') +
                    std::string(70, '-') + "\r\n";
  EXPECT_EQ(ReadFileBytes(h.dir.File("PRINTER.TXT")), one + one);
}
