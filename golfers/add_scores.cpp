/*
 * Runs one round per score: the working lists, filled once from the buffer, move up a place, the
 * new pair goes into position 1, and the handicap and pairs are stored back in the buffer. Lists
 * and buffer therefore agree when the next round starts.
 */
#include "golfers/add_scores.h"

#include "console/entry.h"
#include "console/keys.h"
#include "console/operation_screen.h"
#include "console/standard_screen.h"
#include "golfers/handicap.h"
#include "golfers/handicap_calculation.h"
#include "golfers/show_record.h"

int AddScores(Console& con, GolferRecord& buffer, WorkLists& lists) {
  CopyScoresFromRecord(buffer, lists);
  int added = 0;

  for (;;) {
    // Stays outside the retry loop: a refused pair is simply typed over in position 1, while a
    // second shift would push out another old pair.
    ShiftPairs(lists);
    do {
      ClearRows(con, 21, 23, 1);
      Locate(con, 22, 7);
      lists.Scores[1] = EnterNumber(con, "New Score:", false);
      Locate(con, 23, 7);
      lists.CourseRatings[1] = EnterNumber(con, "New Course Rating:", false);
    } while (!AcceptPair(con, lists.Scores[1], lists.CourseRatings[1]));
    ++added;
    // The buffer takes the new pairs, count and handicap; the entry left the cursor at column
    // 1 of row 24, where the calculation line goes.
    PrintCalculationLine(con, StoreAddedPair(lists, buffer));
    PrintText(con, "", Ending::NewLine);
    Locate(con, 23, 5);
    PrintText(con, "Press any key to Continue", Ending::NewLine);
    WaitKey(con);

    ClearScreen(con);
    DrawFrame(con);
    ShowRecord(con, buffer);

    ClearRows(con, 21, 23, 1);
    Locate(con, 21, 7);
    PrintText(con, "Enter another Score ? (Y/N)", Ending::NewLine);
    WaitKey(con);
    // Any key other than N or Esc, Enter included, starts another score.
    if (con.LastKey == "N" || con.LastKey == keys::kEsc) return added;
  }
}
