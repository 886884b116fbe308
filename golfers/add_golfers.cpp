#include "golfers/add_golfers.h"

#include <string>
#include <string_view>
#include <utility>

#include "console/entry.h"
#include "console/keys.h"
#include "console/operation_screen.h"
#include "console/standard_screen.h"
#include "golfers/handicap.h"
#include "golfers/key_name.h"
#include "store/journal_entry.h"
#include "store/key_index.h"
#include "store/saved_change.h"
#include "text/trim.h"
#include "text/upper_case.h"

namespace {

enum class Outcome { Added, Again, Leave };

// A text entry at (row, column), asked again at the same place while it is too long.
std::string EnterField(Console& con, int row, int column, std::string_view prompt,
                       int maximum, bool upper_case) {
  for (;;) {
    Locate(con, row, column);
    std::string text = EnterLine(con, prompt, EscInEntry::Cancel);
    if (upper_case) text = UpperCase(text);
    CheckLength(con, row, column, text, maximum);
    if (!con.TooLong) return text;
  }
}

bool StartScreen(Console& con) {
  return OperationStartScreen(con, "       A D D    R E C O R D S       ",
                              "Press <Enter> to add a record", "Press <Esc> to return to Main Menu");
}

// The index has room for kMaxRecords golfers; one more would have no entry.
void MsgFileFull(Console& con) {
  Beep(con);
  CenterText(con, 22, " The file is full: it holds 1000 golfers ");
  CenterText(con, 23, " Press any key to continue ");
  WaitKey(con);
}

void MsgDuplicate(Console& con, const std::string& key) {
  Beep(con);
  CenterText(con, 22, " " + key + " is a duplicate Key Name ");
  CenterText(con, 23, " Press any key to continue ");
  WaitKey(con);
}

// Position k of the score entries: rows 9 to 18 on the left, then the same rows on the right.
int ScoreRow(int k) { return k <= 10 ? k + 8 : k - 2; }
int ScoreColumn(int k) { return k <= 10 ? 7 : 44; }

// Takes one golfer from the start screen's key on. Esc typed in an entry throws
// EntryCancelled.
Outcome TakeGolfer(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists) {
  if (store.RecordCount >= kMaxRecords) {
    MsgFileFull(con);
    return Outcome::Again;
  }
  ClearWorkArea(con);
  std::string key = EnterField(con, 5, 7, " (1)    Key Name: ", 30, true);
  // A golfer without a key name could never be looked up again.
  while (IsBlankKeyName(key)) {
    MsgNeedKeyName(con);
    ClearRows(con, 22, 23, 1);
    key = EnterField(con, 5, 7, " (1)    Key Name: ", 30, true);
  }
  // Trailing blanks are padding once stored, so "SMITH  " is the key SMITH.
  if (FindKeyName(store, TrimTrailingBlanks(key), buffer)) {
    MsgDuplicate(con, key);
    return Outcome::Again;
  }
  buffer.KeyName.Set(key);
  Locate(con, 5, 7);
  PrintText(con, " (1)    Key Name: " + buffer.KeyName.Text(), Ending::NewLine);

  buffer.Date.Set(EnterField(con, 5, 55, " (2) Date: ", 8, false));
  buffer.LastName.Set(EnterField(con, 6, 7, " (3)   Last Name: ", 15, false));
  buffer.FirstName.Set(EnterField(con, 6, 40, " (4) First Name: ", 10, false));

  Locate(con, 7, 7);
  buffer.CardNumber = EnterNumber(con, " (5) Card Number: ", false, EscInEntry::Cancel);

  int count = 0;
  for (;;) {
    Locate(con, 8, 7);
    count = EnterNumber(con, "How many scores to Enter?: ", false, EscInEntry::Cancel);
    if (count >= 1 && count <= layout::kMaxScores) break;
    MsgScoreRange(con);
  }
  Locate(con, 8, 7);
  PrintText(con, std::string(68, '-'), Ending::NewLine);

  for (int k = 1; k <= count; ++k) {
    const int row = ScoreRow(k);
    const int column = ScoreColumn(k);
    for (;;) {
      Locate(con, row, column);
      PrintText(con, "Score", Ending::Continue);
      PrintNumber(con, k, Ending::Continue);
      lists.Scores[k] = EnterNumber(con, ":", false, EscInEntry::Cancel);
      // Esc that dismissed a warning earlier in this addition ends it here.
      if (con.LastKey == keys::kEsc) return Outcome::Leave;
      Locate(con, row, column + 15);
      PrintText(con, "Course Rating", Ending::Continue);
      lists.CourseRatings[k] = EnterNumber(con, ":", false, EscInEntry::Cancel);
      if (con.LastKey == keys::kEsc) return Outcome::Leave;
      if (AcceptPair(con, lists.Scores[k], lists.CourseRatings[k])) break;
      // The refused pair is wiped and asked again in its place.
      WipeEntry(con, row, column);
    }
  }
  for (int k = count + 1; k <= layout::kMaxScores; ++k) {
    lists.Scores[k] = 0;
    lists.CourseRatings[k] = 0;
  }
  CopyScoresToRecord(lists, buffer);

  const HandicapResult result = ComputeHandicap(con, lists.Scores, lists.CourseRatings, count);
  buffer.Handicap = result.handicap;
  buffer.TotalScores = result.used;
  buffer.Mark.Set("");
  buffer.Reserved.fill(0);

  CenterText(con, 23, "Is this correct and ready to put in file?  (Y/N)");
  WaitKey(con);
  if (con.LastKey == "N") return Outcome::Again;

  // The record is on disk before the count and the index know of it.
  const int number = store.RecordCount + 1;
  const std::error_code journal_failure =
      SaveChange(store, number, buffer, {AddedEntry(TimestampText(con), buffer)});
  store.RecordCount = static_cast<int16_t>(number);
  SetIndexEntry(store, number, number, buffer);
  SortIndex(store);
  ReportJournalFailure(con, journal_failure);
  return Outcome::Added;
}

}  // namespace

void AddGolfers(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists) {
  for (;;) {
    if (!StartScreen(con)) return;
    try {
      if (TakeGolfer(con, store, buffer, lists) != Outcome::Again) return;
    } catch (const EntryCancelled&) {
      return;
    }
  }
}
