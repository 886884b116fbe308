/*
 * Posts sheet rows to golfer records held in memory and words the result; nothing here writes a
 * file. The constructor keeps one copy of the golfers as given and one that is changed, with two
 * indexes from key name to position. Post checks a row, then either files its faults or adds the
 * score and appends a PostedScore. The review, the handicap moves and the journal entries are
 * worked out from those PostedScores, the per-golfer counts and the two copies, so they can be
 * asked for after any row.
 */
#include "golfdat/score_posting.h"

#include <algorithm>

#include "golfdat/held_scores.h"
#include "golfdat/key_suggestions.h"
#include "golfdat/golfer_selection.h"
#include "golfdat/listed_handicap.h"
#include "golfers/handicap_calculation.h"
#include "store/key_name_match.h"
#include "text/cp437.h"
#include "text/trim.h"

namespace {

// A cp437 line laid out in columns counted from 1, as long as its texts need.
class ReviewColumns {
 public:
  // Columns count from 1, so column must be at least 1: with 0, column - 1 would wrap. The line
  // grows with blanks up to the end of the text, and what stood in those columns is overwritten.
  void Put(size_t column, std::string_view cp437) {
    if (line_.size() < column - 1 + cp437.size()) line_.resize(column - 1 + cp437.size(), ' ');
    line_.replace(column - 1, cp437.size(), cp437);
  }
  // A text of 2 characters ending at column 48 starts at 48 + 1 - 2 = 47. The min makes a text
  // longer than last_column start at column 1 and run past its end column, where the bare
  // subtraction would wrap.
  void PutRight(size_t last_column, std::string_view cp437) {
    Put(last_column + 1 - std::min(cp437.size(), last_column), cp437);
  }
  // Converted only once the line is laid out: a cp437 character is one byte, so bytes and columns
  // agree until here.
  std::string Utf8() const { return Cp437ToUtf8(TrimTrailingBlanks(line_)); }

 private:
  std::string line_;
};

// Where the review's columns stand within 80: the numbers ending at theirs, the texts from
// theirs; the key name from column 1 and the name after it, up to kNameEnd.
constexpr size_t kNameEnd = 42, kScoreEnd = 48, kRatingEnd = 55, kDiffEnd = 61, kCountsAt = 63,
                 kHandicapAt = 70;

// "Last, First", or the one of them that is given (cp437).
std::string Name(const GolferRecord& g) {
  const std::string last = g.LastName.Trimmed(), first = g.FirstName.Trimmed();
  if (last.empty() || first.empty()) return last + first;
  return last + ", " + first;
}

// "12 -> 11", or "none -> 17" for a golfer who held no score, and so no handicap, before.
std::string Handicaps(const PostedScore& p) {
  return HandicapText(p.had_handicap ? std::optional<int>(p.handicap_before) : std::nullopt) +
         " -> " + std::to_string(p.handicap_after);
}

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "3", "3 and 7", "3, 5 and 7".
std::string Lines(const std::vector<int>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The last item takes " and ", the ones between a comma; a single line number gets neither, as
    // i is then 0.
    if (i > 0) text += i + 1 == lines.size() ? " and " : ", ";
    text += std::to_string(lines[i]);
  }
  return text;
}

// The key comes in cp437 and is converted here; the close names must be UTF-8 already.
std::string UnknownKeyText(const std::string& key, const std::vector<std::string>& close) {
  std::string text = "KeyName \"" + Cp437ToUtf8(key) + "\" is not in GOLF.DAT";
  if (close.empty()) return text + ", nor any key name close to it";
  text += "; the closest: ";
  for (size_t i = 0; i < close.size(); ++i) text += (i > 0 ? ", " : "") + close[i];
  return text;
}

// A sheet's key as golf takes a typed one: cp437, upper-cased, trailing blanks dropped.
std::string TypedKey(std::string_view utf8) {
  return TrimTrailingBlanks(TypedKeyName(utf8));
}

}  // namespace

std::string FaultLine(std::string_view file, const SheetFault& fault) {
  // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) of "file + ':'" when optimizing.
  std::string line(file);
  line += ':';
  line += std::to_string(fault.line);
  if (fault.column > 0) line += ":" + std::to_string(fault.column);
  return line + ": " + fault.text;
}

// before_ copies the golfers before golfers_ takes them over by move, and scores_posted_ takes its
// size from golfers_. This rests on the order in which the class declares the members, so keep
// that order.
ScorePosting::ScorePosting(std::vector<GolferRecord> golfers, std::optional<int16_t> default_rating)
    : before_(golfers),
      golfers_(std::move(golfers)),
      default_rating_(default_rating),
      scores_posted_(golfers_.size(), 0) {
  // The first golfer of each key, as FindKeyName would find it; keys never change here.
  for (size_t i = 0; i < golfers_.size(); ++i) {
    // emplace leaves an existing entry alone, so of two golfers with the same key the earlier in
    // the file is found.
    by_key_.emplace(golfers_[i].KeyName.Trimmed(), i);
    by_comparable_key_.emplace(ComparableKeyName(golfers_[i].KeyName.Text()), i);
  }
}

std::optional<size_t> ScorePosting::FindGolfer(const std::string& key) const {
  // The exact keys are searched to the end before the comparable ones, so an exact match late in
  // the file wins over a comparable one near its start. The key is looked up as it stands in both.
  for (const auto* index : {&by_key_, &by_comparable_key_}) {
    if (const auto it = index->find(key); it != index->end()) return it->second;
  }
  return std::nullopt;
}

std::optional<SheetFault> ScorePosting::KeyFault(const SheetRow& row) const {
  const std::string key = TypedKey(row.key);
  if (TrimBlanks(key).empty()) {
    return SheetFault{row.line, row.key_column, SheetFaultKind::kBlankKey, "KeyName is blank", {}};
  }
  if (FindGolfer(key)) return std::nullopt;
  std::vector<std::string> close;
  // The search runs on the cp437 key, while a fault's texts are UTF-8, so each name found is
  // converted.
  for (const std::string& k : ClosestKeyNames(golfers_, key)) close.push_back(Cp437ToUtf8(k));
  return SheetFault{row.line, row.key_column, SheetFaultKind::kUnknownKey,
                    UnknownKeyText(key, close), close};
}

// The checks don't stop at the first fault: a row with an unknown key and no rating returns both.
// No golfer, count or posted score is touched until all of them have passed, so a refused row
// leaves only its faults behind.
std::vector<SheetFault> ScorePosting::Post(const SheetRow& row) {
  std::vector<SheetFault> faults;
  const auto fault = [&](int column, SheetFaultKind kind, std::string text) {
    faults.push_back({row.line, column, kind, std::move(text), {}});
  };
  if (std::optional<SheetFault> key_fault = KeyFault(row)) faults.push_back(std::move(*key_fault));
  // Presence decides, not value: a course rating of 0 in the row still takes precedence over the
  // default.
  const std::optional<int16_t> rating = row.course_rating ? row.course_rating : default_rating_;
  if (!rating) {
    // Points at the sheet's rating column when there is one, else at the score that lacks its
    // rating.
    fault(row.rating_column > 0 ? row.rating_column : row.score_column,
          SheetFaultKind::kMissingRating,
          "no CourseRating for score " + std::to_string(row.score) + ", and no --rating");
  } else if (!DifferentialFits(row.score, *rating)) {
    // For example, score -32700 with rating 72 gives -32772, which is refused.
    fault(row.score_column, SheetFaultKind::kRefusedDifference,
          "Score " + std::to_string(row.score) + " minus CourseRating " + std::to_string(*rating) +
              " is not between -32768 and 32767");
  }
  if (!faults.empty()) {
    faults_.insert(faults_.end(), faults.begin(), faults.end());
    return faults;
  }

  PostedScore posted;
  posted.line = row.line;
  // The lookup can't come back empty here, since KeyFault has just made the same one with the same
  // key.
  posted.golfer = *FindGolfer(TypedKey(row.key));
  // Counted only after the checks, so refused rows take no number: the golfer's second accepted
  // row gets nth 2 even if a faulty one stood between.
  posted.nth = ++scores_posted_[posted.golfer];
  GolferRecord& golfer = golfers_[posted.golfer];
  posted.score = row.score;
  posted.course_rating = *rating;
  posted.differential = row.score - *rating;
  // Both values describe the golfer before this score and must be read before AddScorePair changes
  // the record. For a golfer's second row they already include the first.
  posted.handicap_before = golfer.Handicap;
  posted.had_handicap = HasHandicap(golfer);
  posted.handicap_after = AddScorePair(golfer, row.score, *rating).handicap;
  // Reads the front of the held scores as the score just added, so it has to follow AddScorePair.
  posted.counts = WorkHeldScores(golfer).scores.front().counts;
  posted_.push_back(posted);
  return faults;
}

void ScorePosting::AddFault(SheetFault fault) { faults_.push_back(std::move(fault)); }

std::string ScorePosting::PostedLine(const PostedScore& p) const {
  const GolferRecord& g = golfers_[p.golfer];
  std::string name = Name(g);
  if (!name.empty()) name = " (" + name + ")";
  std::string line = Cp437ToUtf8(g.KeyName.Trimmed() + name) + ": " + std::to_string(p.score) +
                     " at " + std::to_string(p.course_rating) + ", handicap " +
                     Handicaps(p);
  if (p.nth > 1) line += " (score " + std::to_string(p.nth) + " of this golfer)";
  return line;
}

std::vector<std::string> ScorePosting::Review() const {
  // The key column as wide as the longest key posted, so that the name keeps what is left.
  const std::string key_heading = "KEY NAME";
  // Starting from the heading's 8 characters keeps "KEY NAME" clear of "NAME" when the keys are
  // short.
  size_t key_width = key_heading.size();
  for (const PostedScore& p : posted_) {
    key_width = std::max(key_width, golfers_[p.golfer].KeyName.Trimmed().size());
  }
  // One blank parts key and name. With a key width of 8 the name starts at column 10 and has 43 -
  // 10 = 33 columns; with 30 it starts at 32 and has 11. The width must stay below 42, or name_at
  // passes kNameEnd.
  const size_t name_at = key_width + 2, name_width = kNameEnd + 1 - name_at;
  std::vector<std::string> lines;
  ReviewColumns names;
  names.Put(1, key_heading);
  names.Put(name_at, "NAME");
  names.PutRight(kScoreEnd, "SCORE");
  names.PutRight(kRatingEnd, "RATING");
  names.PutRight(kDiffEnd, "DIFF");
  names.Put(kCountsAt, "LOW 10");
  names.Put(kHandicapAt, "HANDICAP");
  lines.push_back(names.Utf8());
  for (const PostedScore& p : posted_) {
    const GolferRecord& g = golfers_[p.golfer];
    ReviewColumns line;
    line.Put(1, g.KeyName.Trimmed());
    // Cut while still cp437, so that the cut counts columns and can't split a UTF-8 sequence.
    line.Put(name_at, Name(g).substr(0, name_width));
    line.PutRight(kScoreEnd, std::to_string(p.score));
    line.PutRight(kRatingEnd, std::to_string(p.course_rating));
    line.PutRight(kDiffEnd, std::to_string(p.differential));
    line.Put(kCountsAt, p.counts ? "yes" : "no");
    line.Put(kHandicapAt, Handicaps(p));
    lines.push_back(line.Utf8());
  }
  const std::vector<size_t> golfers = GolfersPosted();
  std::unordered_map<size_t, std::vector<int>> lines_of;  // of the golfers on several rows
  for (const PostedScore& p : posted_) {
    if (scores_posted_[p.golfer] > 1) lines_of[p.golfer].push_back(p.line);
  }
  // Walks the golfers in the order of their first row, because the unordered map would give the
  // warnings in no fixed order.
  for (size_t i : golfers) {
    const auto rows = lines_of.find(i);
    if (rows == lines_of.end()) continue;
    lines.push_back("warning: " + Cp437ToUtf8(golfers_[i].KeyName.Trimmed()) + " is on lines " +
                    Lines(rows->second) + "; the scores are added in that order");
  }
  const HandicapMoves moves = Moves();
  lines.push_back(Counted(static_cast<int>(posted_.size()), "score", "scores") + " for " +
                  Counted(static_cast<int>(golfers.size()), "golfer", "golfers") +
                  "; handicaps: " + std::to_string(moves.down) + " down, " +
                  std::to_string(moves.up) + " up, " + std::to_string(moves.same) + " the same" +
                  (moves.first > 0 ? ", " + std::to_string(moves.first) + " first" : ""));
  return lines;
}

// Compares the two copies and not the single postings: a golfer who goes from 12 to 11 and back to
// 12 counts once, as the same. One without a handicap before counts as first, whatever the new
// value.
HandicapMoves ScorePosting::Moves() const {
  HandicapMoves moves;
  for (size_t i : GolfersPosted()) {
    const int before = before_[i].Handicap, after = golfers_[i].Handicap;
    if (!HasHandicap(before_[i])) {
      ++moves.first;
    } else {
      // The conditional yields the counter itself, not a copy, so the increment lands in moves.
      ++(after < before ? moves.down : after > before ? moves.up : moves.same);
    }
  }
  return moves;
}

std::vector<JournalEntry> ScorePosting::JournalEntries(const std::string& when) const {
  std::vector<JournalEntry> entries;
  for (size_t i : GolfersPosted()) {
    // A golfer for whom ScoresEntry yields nothing is left out. The entry covers all of the
    // golfer's scores from the sheet, as many as scores_posted_ tells.
    if (auto entry = ScoresEntry(when, before_[i], golfers_[i], scores_posted_[i])) {
      entries.push_back(std::move(*entry));
    }
  }
  return entries;
}

// Each golfer posted has exactly one score with nth 1, since the count only grows, so no search
// for duplicates is needed.
std::vector<size_t> ScorePosting::GolfersPosted() const {
  std::vector<size_t> golfers;
  for (const PostedScore& p : posted_) {
    if (p.nth == 1) golfers.push_back(p.golfer);
  }
  return golfers;
}
