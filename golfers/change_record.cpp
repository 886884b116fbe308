#include "golfers/change_record.h"

#include <string>
#include <vector>

#include "console/entry.h"
#include "console/keys.h"
#include "console/operation_screen.h"
#include "console/standard_screen.h"
#include "golfers/add_scores.h"
#include "golfers/key_name.h"
#include "golfers/look_up_golfer.h"
#include "golfers/show_record.h"
#include "store/journal_entry.h"
#include "store/key_index.h"
#include "store/saved_change.h"
#include "text/trim.h"
#include "text/upper_case.h"

namespace {

// The golfer being changed: its record number, fixed at the lookup, its index entry, the
// record as found and the scores added since.
struct Golfer {
  int record_number = 0;
  int position = 0;
  GolferRecord found;
  int scores_added = 0;
};

// An entry at row 22, column 7, asked again until it fits in `maximum` characters.
std::string EnterField(Console& con, int first_cleared, int last_cleared, const char* prompt,
                       int maximum) {
  std::string text;
  do {
    ClearRows(con, first_cleared, last_cleared, 1);
    Locate(con, 22, 7);
    text = EnterLine(con, prompt);
    CheckLength(con, 22, 7, text, maximum);
  } while (con.TooLong);
  return text;
}

void ChangeKeyName(Console& con, const Store& store, GolferRecord& buffer) {
  std::string text = UpperCase(EnterField(con, 21, 23, "(1) New Key Name: ", 30));
  // A golfer without a key name could never be looked up again.
  while (IsBlankKeyName(text)) {
    MsgNeedKeyName(con);
    text = UpperCase(EnterField(con, 21, 23, "(1) New Key Name: ", 30));
  }
  // Trailing blanks are dropped for the check: the field pads with blanks anyway, so
  // "SMITH " would be stored exactly as an existing "SMITH".
  if (KeyNameInIndex(store, TrimTrailingBlanks(text))) {
    ClearRows(con, 21, 23, 1);
    Beep(con);
    SetColor(con, 0, 7, 0);
    CenterText(con, 22, " " + text + " is a duplicate Key Name ");
    CenterText(con, 23, " Press any key to continue ");
    SetColor(con, 0, 1, 0);
    WaitKey(con);
    return;
  }
  buffer.KeyName.Set(text);
  ShowRecord(con, buffer);
}

// The journal's lines for a save: the changed fields first, then the scores added with the
// handicap they give.
std::vector<JournalEntry> SavedEntries(Console& con, const Golfer& golfer,
                                       const GolferRecord& buffer) {
  const std::string when = TimestampText(con);
  std::vector<JournalEntry> entries;
  for (auto entry : {ChangeEntry(when, golfer.found, buffer),
                     ScoresEntry(when, golfer.found, buffer, golfer.scores_added)}) {
    if (entry) entries.push_back(*entry);
  }
  return entries;
}

// Writes the golfer back with the journal's entries, returning the journal's failure; a new
// key name also goes into its index entry at once, so that the golfer is found by it and no
// later addition or change can take it a second time.
std::error_code Save(Store& store, const Golfer& golfer, const GolferRecord& buffer,
                     const std::vector<JournalEntry>& entries) {
  const std::error_code journal_failure =
      SaveChange(store, golfer.record_number, buffer, entries);
  FixedText<kIndexKeyWidth> key;
  key.Set(buffer.KeyName.Text());
  if (key == store.KeyIndex[static_cast<size_t>(golfer.position)].Key) return journal_failure;
  SetIndexEntry(store, golfer.position, golfer.record_number, buffer);
  SortIndex(store);
  for (int p = 1; p <= store.RecordCount && p <= kMaxRecords; ++p) {
    if (store.KeyIndex[static_cast<size_t>(p)].RecordNumber == golfer.record_number) {
      store.IndexPosition = static_cast<int16_t>(p);
      break;
    }
  }
  return journal_failure;
}

// The choice and the field entries, until S or Esc at the choice.
void ChangeGolfer(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists,
                  Golfer& golfer) {
  for (;;) {
    ClearRows(con, 21, 23, 1);
    Locate(con, 21, 7);
    PrintText(con, "Press <S> to save this record as shown.", Ending::NewLine);
    Locate(con, 22, 7);
    PrintText(con, "Press <Esc> to quit without saving changes.", Ending::NewLine);
    Locate(con, 23, 7);
    PrintText(con, "Press any other key to make changes.", Ending::NewLine);
    WaitKey(con);
    ClearRows(con, 21, 23, 1);
    if (con.LastKey == keys::kEsc) return;
    if (con.LastKey == "S") {
      ReportJournalFailure(con, Save(store, golfer, buffer, SavedEntries(con, golfer, buffer)));
      return;
    }

    Locate(con, 21, 7);
    PrintText(con, "Enter the number of the field to change or", Ending::NewLine);
    Locate(con, 22, 7);
    const std::string field = EnterText(con, "Enter <7> to add scores:", true);
    if (field == "1") {
      ChangeKeyName(con, store, buffer);
    } else if (field == "2") {
      buffer.Date.Set(EnterField(con, 21, 22, "(2) New Date: ", 8));
      ShowRecord(con, buffer);
    } else if (field == "3") {
      buffer.LastName.Set(EnterField(con, 21, 22, "(3) New Last Name: ", 15));
      ShowRecord(con, buffer);
    } else if (field == "4") {
      buffer.FirstName.Set(EnterField(con, 21, 22, "(4) New First Name: ", 10));
      ShowRecord(con, buffer);
    } else if (field == "5") {
      ClearRows(con, 21, 22, 1);
      Locate(con, 22, 7);
      buffer.CardNumber = EnterNumber(con, "(5) New Card Number: ", false);
      ShowRecord(con, buffer);
    } else if (field == "7") {
      golfer.scores_added += AddScores(con, buffer, lists);
    }
  }
}

}  // namespace

void ChangeRecord(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists) {
  for (;;) {
    if (!OperationStartScreen(con, "   C H A N G E    R E C O R D S   ",
                              "Press <Enter> to change records",
                              "Press <Esc> to return to Main Menu")) {
      return;
    }
    if (!LookUpGolfer(con, store, buffer)) continue;
    Golfer golfer{store.KeyIndex[static_cast<size_t>(store.IndexPosition)].RecordNumber,
                  store.IndexPosition, buffer, 0};
    ChangeGolfer(con, store, buffer, lists, golfer);
  }
}
