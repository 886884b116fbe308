#pragma once
// One change to a golfer as GOLF.LOG keeps it, and the entries the operations make of the
// records they write. Texts are UTF-8 here, as in the file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/golfer_record.h"

// What was done to the golfer; the words are those of the file.
namespace journal {
constexpr const char* kAdded = "add";
constexpr const char* kScoresAdded = "score";
constexpr const char* kChanged = "change";
constexpr const char* kCorrected = "correct";
constexpr const char* kMarked = "mark";
constexpr const char* kUnmarked = "unmark";
constexpr const char* kKept = "kept";
constexpr const char* kArchived = "archived";
constexpr const char* kImported = "import";
constexpr const char* kRestored = "restore";
}  // namespace journal

// Whether the action is a golfer's first entry, with no handicap before (add, import).
bool IsAddition(std::string_view action);

struct JournalEntry {
  std::string when;    // local time, "YYYY-MM-DD HH:MM:SS"
  std::string action;  // one of the journal:: words
  std::string key;     // the key name without its trailing blanks (after a change: the new one)
  std::optional<int> before;  // the handicap before; none for a golfer added or imported
  int after = 0;              // the handicap after
  // change and correct: name, old value, new value for each field that changed;
  // score: one "score/rating" per score added, the earliest first; import: one per score
  // held, the earliest first; restore: the archive the golfer came from.
  std::vector<std::string> details;
  bool operator==(const JournalEntry&) const = default;
};

// The golfer as it stands, with its handicap as both before and after (mark, unmark, kept,
// archived).
JournalEntry GolferEntry(const std::string& when, const char* action, const GolferRecord& golfer);
// The golfer as added: no handicap before.
JournalEntry AddedEntry(const std::string& when, const GolferRecord& golfer);
// The golfer as imported: no handicap before, and every held score (pairs 1 to TotalScores,
// at most 20), the earliest first.
JournalEntry ImportedEntry(const std::string& when, const GolferRecord& golfer);
// The golfer as restored from the archive named `from`, its handicap as both before and after.
JournalEntry RestoredEntry(const std::string& when, const GolferRecord& golfer,
                           const std::string& from);
// The change saved: the key name, Date, LastName, FirstName and CardNumber that differ,
// the handicap as it was. No entry when none of them differs.
std::optional<JournalEntry> ChangeEntry(const std::string& when, const GolferRecord& before,
                                        const GolferRecord& after);
// The `added` newest score pairs of `after` (at most the 20 held), the handicap from
// before to after. No entry when added is 0.
std::optional<JournalEntry> ScoresEntry(const std::string& when, const GolferRecord& before,
                                        const GolferRecord& after, int added);
// The corrected scores and course ratings ("Score 3", "CourseRating 4"), the handicap as it
// was. No entry when none differs.
std::optional<JournalEntry> CorrectionEntry(const std::string& when, const GolferRecord& before,
                                            const GolferRecord& after);
