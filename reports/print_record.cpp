/*
 * Prints one golfer on the printer while the screen asks how much of the record to print.
 * PrinterText, PrinterNumber and PrinterTab build the page, PrintText and CenterText the screen,
 * and PrintRecord mixes both. HeadingBlock goes out in either form; ScoreLines follows only in the
 * full one.
 */
#include "reports/print_record.h"

#include <string>

#include "console/entry.h"
#include "console/score_label.h"
#include "console/standard_screen.h"

namespace {

// A rule fills printer columns 7 to 76 with one character.
void Rule(Console& con, char ch) {
  PrinterTab(con, 7);
  PrinterText(con, std::string(70, ch), Ending::NewLine);
}

// After pieces printed with Ending::Continue this ends their line; at the start of a line it gives
// a blank one.
void EndPrinterLine(Console& con) { PrinterText(con, "", Ending::NewLine); }

// Fields sharing a line are set apart by tabs, and only the last piece ends the line. The dashed
// rule at the end is also the last thing the short form prints.
void HeadingBlock(Console& con, const GolferRecord& r) {
  Rule(con, '=');
  PrinterTab(con, 7);
  PrinterText(con, "(1)    Key Name: ", Ending::Continue);
  PrinterText(con, r.KeyName.Text(), Ending::Continue);
  PrinterTab(con, 55);
  PrinterText(con, "(2) Date: ", Ending::Continue);
  PrinterText(con, r.Date.Text(), Ending::NewLine);
  PrinterTab(con, 7);
  PrinterText(con, "(3)   Last Name: ", Ending::Continue);
  PrinterText(con, r.LastName.Text(), Ending::Continue);
  PrinterTab(con, 40);
  PrinterText(con, "(4) First Name: ", Ending::Continue);
  PrinterText(con, r.FirstName.Text(), Ending::NewLine);
  PrinterTab(con, 7);
  PrinterText(con, "(5) Card Number:", Ending::Continue);
  PrinterNumber(con, r.CardNumber, Ending::Continue);
  PrinterTab(con, 40);
  PrinterText(con, "(6) Current Handicap:", Ending::Continue);
  PrinterNumber(con, r.Handicap, Ending::Continue);
  EndPrinterLine(con);
  PrinterTab(con, 7);
  PrinterText(con, "(7) Total Scores:", Ending::Continue);
  PrinterNumber(con, r.TotalScores, Ending::Continue);
  EndPrinterLine(con);
  Rule(con, '-');
}

// Each line pairs score k with score k + 10, so k = 3 prints scores 3 and 13, and ten lines cover
// all 20.
void ScoreLines(Console& con, const GolferRecord& r) {
  for (int k = 1; k <= 10; ++k) {
    PrinterTab(con, 7);
    PrinterText(con, ScoreLabel(k), Ending::Continue);
    PrinterNumber(con, r.Score[k], Ending::Continue);
    PrinterTab(con, 22);
    PrinterText(con, "Course Rating:", Ending::Continue);
    PrinterNumber(con, r.CourseRating[k], Ending::Continue);
    PrinterTab(con, 45);
    PrinterText(con, ScoreLabel(k + 10), Ending::Continue);
    PrinterNumber(con, r.Score[k + 10], Ending::Continue);
    PrinterTab(con, 60);
    PrinterText(con, "Course Rating:", Ending::Continue);
    PrinterNumber(con, r.CourseRating[k + 10], Ending::Continue);
    EndPrinterLine(con);
  }
}

}  // namespace

void PrintRecord(Console& con, const GolferRecord& record) {
  ReportScope report(con);
  ClearScreen(con);
  PrintText(con, "Printing record of ", Ending::Continue);
  PrintText(con, record.FirstName.Text(), Ending::Continue);
  PrintText(con, record.LastName.Text(), Ending::NewLine);
  // These three go to the printer, not the screen, so they are printed before the user has chosen
  // a form.
  EndPrinterLine(con);
  EndPrinterLine(con);
  Rule(con, '-');
  PrintText(con, "Enter <1> to print name and handicap data with scores and course ratings",
            Ending::NewLine);
  PrintText(con, "Enter <2> to print only name and handicap data", Ending::NewLine);
  const int choice = EnterNumber(con, "Enter choice", true);
  ClearScreen(con);
  // Only 2 gives the short form; 1 and any other number print the record in full.
  const bool short_form = choice == 2;
  HeadingBlock(con, record);
  // Drawn before the return below, so that the short form too ends with the frame and title on the
  // screen.
  DrawFrame(con);
  CenterText(con, 2, "  B R O W S E  R E C O R D S  ");
  if (short_form) return;
  ScoreLines(con, record);
  Rule(con, '=');
  EndPrinterLine(con);
  EndPrinterLine(con);
  DrawFrame(con);
  CenterText(con, 2, "  B R O W S E   R E C O R D S  ");
}
