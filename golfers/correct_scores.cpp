#include "golfers/correct_scores.h"

#include <string>
#include <vector>

#include "console/entry.h"
#include "console/keys.h"
#include "console/operation_screen.h"
#include "console/standard_screen.h"
#include "golfers/look_up_golfer.h"
#include "golfers/show_record.h"
#include "store/journal_entry.h"
#include "store/saved_change.h"
#include "text/trim.h"
#include "text/upper_case.h"

namespace {

// Thrown inside a pass when the user types ESCAPE at a prompt or the Esc key in an entry.
struct PassEnded {};

void Line(Console& con, std::string_view text) { PrintText(con, text, Ending::NewLine); }

bool IsEscape(const std::string& answer) { return UpperCase(answer) == "ESCAPE"; }

// A text question of the pass (EnterText with the question mark).
std::string Ask(Console& con, std::string_view prompt) {
  std::string answer;
  try {
    answer = EnterText(con, prompt, true, EscInEntry::Cancel);
  } catch (const EntryCancelled&) {
    throw PassEnded{};
  }
  if (IsEscape(answer)) throw PassEnded{};
  return answer;
}

bool IsNo(Console& con) { return Ask(con, "Enter Yes or No ") == "No"; }

// A number question of the pass: EnterNumber's refusals, but ESCAPE ends the pass.
int16_t AskNumber(Console& con, std::string_view prompt) {
  const std::string full = std::string(prompt) + "? ";
  for (;;) {
    std::string line;
    try {
      line = EnterLine(con, full, EscInEntry::Cancel);
    } catch (const EntryCancelled&) {
      throw PassEnded{};
    }
    if (IsEscape(TrimBlanks(line))) throw PassEnded{};
    const NumberParse parse = ParseNumberEntry(line);
    if (parse.value) return *parse.value;
    if (parse.overflow) Line(con, "Overflow");
    Line(con, "Redo from start");
  }
}

// The number an answer begins with (sign, digits, decimal part), rounded half to even; 0
// when it begins with no number. Large values are held at 32767 in size: only 1 to 20 count.
// Not ReadWholeNumber: here text may follow the number, a decimal part rounds, and an answer
// that is no number gives 0 instead of a refusal.
int LeadingNumber(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long whole = 0;
  const size_t digits_from = i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (whole < 32767) whole = whole * 10 + (text[i] - '0');
  }
  if (i == digits_from) return 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    // Decide the rounding from the decimal digits exactly: above, at or below one half.
    const size_t first = i;
    bool more = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (i > first && text[i] != '0') more = true;
    }
    if (i > first) {
      const char d = text[first];
      const bool up = d > '5' || (d == '5' && (more || whole % 2 == 1));
      if (up && whole < 32767) ++whole;
    }
  }
  if (whole > 32767) whole = 32767;
  return static_cast<int>(negative ? -whole : whole);
}

// Asks for the number of a score or course rating until it lies in 1 to kMaxScores. Returns 0 for
// an empty answer: nothing to correct in this phase.
int AskPosition(Console& con, std::string_view prompt) {
  for (;;) {
    const std::string answer = Ask(con, prompt);
    if (answer.empty()) return 0;
    const int n = LeadingNumber(answer);
    if (n >= 1 && n <= layout::kMaxScores) return n;
    const int row = con.screen.row;
    MsgScoreRange(con);
    Locate(con, row, 1);
  }
}

void ScorePhase(Console& con, WorkLists& lists) {
  Line(con, "");
  Line(con, "");
  Line(con, "To exit score correction routine, enter ESCAPE at any prompt ");
  Line(con, " At prompt, enter number of score to be corrected ");
  Line(con, " If no correction of score, enter Carriage Return ");
  const int n = AskPosition(con, "Enter number of score to be corrected: ");
  if (n == 0) return;
  for (;;) {
    Line(con, "");
    const int16_t score = AskNumber(con, "Corrected Score is:");
    PrintText(con, "Is this correct?", Ending::Continue);
    PrintNumber(con, score, Ending::NewLine);
    if (IsNo(con)) continue;
    lists.Scores[static_cast<size_t>(n)] = score;
    return;
  }
}

void CourseRatingPhase(Console& con, WorkLists& lists) {
  Line(con, "");
  Line(con, "At prompt, enter number of course rating to be corrected ");
  Line(con, "");
  Line(con, "If no correction of course rating, enter Carriage Return ");
  Line(con, "");
  const int m = AskPosition(con, "Enter number of the course rating to be corrected:");
  if (m == 0) return;
  for (;;) {
    const int16_t rating = AskNumber(con, "Corrected Course Rating is:");
    PrintText(con, "Is this correct?", Ending::Continue);
    PrintNumber(con, rating, Ending::NewLine);
    if (IsNo(con)) continue;
    PrintText(con, "Is this the correct new course rating?", Ending::Continue);
    PrintNumber(con, rating, Ending::NewLine);
    if (IsNo(con)) continue;
    lists.CourseRatings[static_cast<size_t>(m)] = rating;
    return;
  }
}

// One pass: at most one score and one course rating. A value goes into the working lists
// only once confirmed, so ending the pass early keeps what was confirmed and drops the rest.
void CorrectionPass(Console& con, GolferRecord& buffer, WorkLists& lists) {
  ShowRecord(con, buffer);
  CopyScoresFromRecord(buffer, lists);
  try {
    ScorePhase(con, lists);
    CourseRatingPhase(con, lists);
  } catch (const PassEnded&) {
  }
  ClearScreen(con);
  CopyScoresToRecord(lists, buffer);
}

// The choice and the passes, until S or Esc at the choice.
void CorrectGolfer(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists,
                   int record_number) {
  const GolferRecord found = buffer;
  for (;;) {
    ClearRows(con, 21, 23, 1);
    DrawFrame(con);
    ShowRecord(con, buffer);
    Locate(con, 21, 7);
    Line(con, "Press <S> to save this record as shown.");
    Locate(con, 22, 7);
    Line(con, "Press <Esc> to quit without saving changes.");
    Locate(con, 23, 7);
    Line(con, "Press any other key to make correction (s) ");
    WaitKey(con);
    ClearRows(con, 21, 23, 1);
    if (con.LastKey == keys::kEsc) return;
    if (con.LastKey == "S") {
      std::vector<JournalEntry> entries;
      if (auto entry = CorrectionEntry(TimestampText(con), found, buffer)) entries.push_back(*entry);
      ReportJournalFailure(con, SaveChange(store, record_number, buffer, entries));
      return;
    }
    CorrectionPass(con, buffer, lists);
  }
}

}  // namespace

void CorrectScores(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists) {
  for (;;) {
    if (!OperationStartScreen(con, "   C O R R E C T   S C O R E  D A T A   ",
                              "Press <Enter> to correct records",
                              "Press <Esc> to return to Main Menu")) {
      return;
    }
    if (!LookUpGolfer(con, store, buffer)) continue;
    CorrectGolfer(con, store, buffer, lists,
                  store.KeyIndex[static_cast<size_t>(store.IndexPosition)].RecordNumber);
  }
}
