#include "golfers/add_scores.h"

#include <algorithm>

#include "console/entry.h"
#include "console/entry_checks.h"
#include "console/keys.h"
#include "console/standard_screen.h"
#include "golfers/handicap.h"
#include "golfers/show_record.h"

namespace {

// Moves every pair one place on, dropping the last pair held, and empties pair 1 for the new
// score.
void ShiftPairs(WorkLists& lists) {
  for (int k = layout::kMaxScores - 1; k >= 1; --k) lists.Scores[k + 1] = lists.Scores[k];
  for (int k = layout::kMaxScores - 1; k >= 1; --k) {
    lists.CourseRatings[k + 1] = lists.CourseRatings[k];
  }
  lists.Scores[1] = 0;
  lists.CourseRatings[1] = 0;
}

}  // namespace

int AddScores(Console& con, GolferRecord& buffer, WorkLists& lists) {
  CopyScoresFromRecord(buffer, lists);
  // A damaged count is taken at the nearer end of 0 to kMaxScores.
  int held = std::clamp<int>(buffer.TotalScores, 0, layout::kMaxScores);
  int added = 0;

  for (;;) {
    ShiftPairs(lists);
    do {
      ClearRows(con, 21, 23, 1);
      Locate(con, 22, 7);
      lists.Scores[1] = EnterNumber(con, "New Score:", false);
      Locate(con, 23, 7);
      lists.CourseRatings[1] = EnterNumber(con, "New Course Rating:", false);
    } while (!AcceptPair(con, lists.Scores[1], lists.CourseRatings[1]));
    ++held;
    ++added;
    // The entry left the cursor at column 1 of row 24: the calculation line goes there.
    const HandicapResult result = ComputeHandicap(con, lists.Scores, lists.CourseRatings, held);
    buffer.Handicap = result.handicap;
    held = result.used;
    buffer.TotalScores = static_cast<int16_t>(held);
    PrintText(con, "", Ending::NewLine);
    Locate(con, 23, 5);
    PrintText(con, "Press any key to Continue", Ending::NewLine);
    WaitKey(con);

    CopyScoresToRecord(lists, buffer);
    buffer.TotalScores = static_cast<int16_t>(held);
    ClearScreen(con);
    DrawFrame(con);
    ShowRecord(con, buffer);

    ClearRows(con, 21, 23, 1);
    Locate(con, 21, 7);
    PrintText(con, "Enter another Score ? (Y/N)", Ending::NewLine);
    WaitKey(con);
    if (con.LastKey == "N" || con.LastKey == keys::kEsc) return added;
  }
}
