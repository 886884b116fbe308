#pragma once
// A competition's cards posted to the golfers of GOLF.DAT in memory, each score added as
// golf's Add scores adds it, with the review the secretary reads before anything is saved.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/golfer_record.h"
#include "store/journal_entry.h"

// One card of the sheet: a golfer's key name and score, and the course rating when it
// differs from the default. Columns count from 1; 0 for a column the sheet lacks.
struct SheetRow {
  int line = 0;     // of the sheet, from 1
  std::string key;  // UTF-8, as in the sheet
  int16_t score = 0;
  std::optional<int16_t> course_rating;  // none: the default rating
  int key_column = 1;
  int score_column = 2;
  int rating_column = 0;
};

enum class SheetFaultKind {
  kNotACard,  // a typed line without a key name and a score
  kBadNumber,
  kBlankKey,
  kUnknownKey,
  kMissingRating,
  kRefusedDifference,
};

// What is wrong at a place of the sheet.
struct SheetFault {
  int line = 0;
  int column = 0;  // 0 for the row as a whole
  SheetFaultKind kind = SheetFaultKind::kBadNumber;
  std::string text;                     // UTF-8, no line end
  std::vector<std::string> close_keys;  // an unknown key's closest key names, UTF-8
  bool operator==(const SheetFault&) const = default;
};

// "FILE:LINE:COLUMN: text" (the column left out when 0), as import names its faults.
std::string FaultLine(std::string_view file, const SheetFault& fault);

// A score as posted, with the golfer's handicap before and after it.
struct PostedScore {
  int line = 0;
  size_t golfer = 0;  // index among the golfers given
  int nth = 1;        // the golfer's first, second... score of the sheet
  int16_t score = 0;
  int16_t course_rating = 0;
  int differential = 0;
  bool counts = false;  // among the lowest ten after the addition
  int16_t handicap_before = 0;
  bool had_handicap = true;  // the golfer held a score before this one
  int16_t handicap_after = 0;
};

// How many golfers' handicaps the sheet took down, up, or left as they were, and how many
// golfers got their first one.
struct HandicapMoves {
  int down = 0;
  int up = 0;
  int same = 0;
  int first = 0;  // golfers who held no score before: their first handicap
  bool operator==(const HandicapMoves&) const = default;
};

// The posting of a sheet row by row, so that a terminal can say after each row what it
// did. Rows are matched as golf matches a typed key name (upper-cased, exact key first,
// then ComparableKeyName); trailing blanks of a sheet's key are dropped.
class ScorePosting {
 public:
  // The golfers of GOLF.DAT in file order, and the course rating of a row that gives none
  // (--rating); without it such a row is a fault.
  ScorePosting(std::vector<GolferRecord> golfers, std::optional<int16_t> default_rating);

  // Checks the row and, when it is fit, adds its score to its golfer (after any earlier
  // row's score for the same golfer). Returns the row's faults, also kept in Faults(); none
  // means the score is posted and is Posted().back().
  std::vector<SheetFault> Post(const SheetRow& row);
  // A fault found before the row could be read (a bad number), kept in the order given.
  void AddFault(SheetFault fault);
  // The fault of the row's key name (blank, or found by no golfer, with the closest key
  // names), as Post finds it; for a row whose numbers cannot be read. Nothing is kept.
  std::optional<SheetFault> KeyFault(const SheetRow& row) const;

  // Every golfer as given, with the posted scores added; the rest of each record as it was.
  const std::vector<GolferRecord>& Golfers() const { return golfers_; }
  // The scores posted, in the order of their rows.
  const std::vector<PostedScore>& Posted() const { return posted_; }
  // Every fault so far, in the order the rows and AddFault gave them; the sheet is written
  // only when there is none.
  const std::vector<SheetFault>& Faults() const { return faults_; }

  // After a posted row, for the terminal: whom it found and the new handicap, and which of
  // the golfer's scores of the sheet it is when not the first.
  std::string PostedLine(const PostedScore& posted) const;
  // The review (UTF-8 lines, no line ends, within 80 columns, a name cut to fit): the column
  // names, a line per posted score in sheet order, a warning for each golfer on more than
  // one row, and the handicap moves.
  std::vector<std::string> Review() const;
  // Per golfer posted, handicap before the first of the golfer's scores to after the last.
  HandicapMoves Moves() const;
  // One journal entry per golfer posted, in the order of the golfer's first row.
  std::vector<JournalEntry> JournalEntries(const std::string& when) const;

 private:
  // The golfers posted, each once, in the order of their first row.
  std::vector<size_t> GolfersPosted() const;
  // The golfer a typed key (cp437, upper-cased) finds as golf finds it: the first whose key
  // is that exactly, else the first whose ComparableKeyName is.
  std::optional<size_t> FindGolfer(const std::string& key) const;

  std::vector<GolferRecord> before_;
  std::vector<GolferRecord> golfers_;
  std::optional<int16_t> default_rating_;
  std::vector<PostedScore> posted_;
  std::vector<SheetFault> faults_;
  std::vector<int> scores_posted_;  // per golfer, how many of the sheet's scores
  std::unordered_map<std::string, size_t> by_key_, by_comparable_key_;
};
