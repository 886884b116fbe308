#pragma once
// GOLF.LOG as golfdat reads it: the changes golf wrote, a golfer's history among them and
// the handicaps revised since a date.
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "golfdat/fault_messages.h"
#include "store/data_file_reader.h"
#include "store/journal_entry.h"

// GOLF.LOG read from its first line to its last, a line at a time, so that a journal of any
// size takes small, fixed memory. A line that is not one golf writes (a damaged file, a line
// cut short) is left out with a warning on err naming its number; past BoundedFaults' most
// only their count is told, at the end.
class JournalReading {
 public:
  // Opens the journal at the path; a missing one holds no entries (missing() tells). Throws
  // GolfDatUnreadable.
  JournalReading(const std::string& path, std::ostream& err);
  // The next entry; false at the end. Throws GolfDatUnreadable.
  bool Next(JournalEntry& entry);
  // Whether there is no journal at the path.
  bool missing() const { return lines_.missing(); }
  // Where the line of the last entry given starts in the file, in bytes.
  uint64_t entry_start() const { return lines_.line_start(); }

 private:
  LineReader lines_;
  std::string path_;
  BoundedFaults left_out_;
  std::string line_;
  uint64_t number_ = 0;
};

// The date of a --since argument as "YYYY-MM-DD", from that form, golf's "MM-DD-YYYY" or
// "MM-DD-YY" (a year 69 to 99 of the 1900s, 00 to 68 of the 2000s); nothing for any other
// text or an impossible date.
std::optional<std::string> SinceDate(std::string_view argument);

// Whether the entry was written on or after the date ("YYYY-MM-DD").
bool IsSince(const JournalEntry& entry, const std::string& since);

// Where one golfer's history starts: the line of its addition (or the journal's first line
// when none is there), and the key name it had then.
struct HistoryStart {
  uint64_t offset = 0;  // in bytes
  std::string key;
};

// The start of the history of the golfer who has the key now (as golf matches it:
// upper-cased), found by walking the journal at the path from its last line back through
// the golfer's changes of key name to its addition; nothing when no entry has the key.
// Throws GolfDatUnreadable.
std::optional<HistoryStart> FindHistoryStart(const std::string& path, const std::string& key);

// One golfer's entries picked as the journal is read in file order: those from its start on
// under the key name it had at each point, a change of key name carrying it to the new one.
class GolferHistory {
 public:
  explicit GolferHistory(HistoryStart start) : start_(std::move(start)) {}
  // Whether the entry, whose line starts at `offset`, is one of the golfer's.
  bool Takes(const JournalEntry& entry, uint64_t offset);

 private:
  HistoryStart start_;  // its key is the golfer's key name as the journal goes
};

// A UTF-8 text padded with blanks to `width` characters (a longer one as it is).
std::string Padded(const std::string& text, size_t width);

// The entry as one line of `golfdat history`, LF included.
std::string HistoryLine(const JournalEntry& entry);

// A golfer whose handicap differs from what it was on the date.
struct Revision {
  std::string key;
  std::optional<int> old_handicap;  // none for a golfer added since the date
  std::optional<int> new_handicap = 0;  // none for a golfer who holds no score yet
  std::string changed;  // the date of the last change, "YYYY-MM-DD"
};

// The golfers, by key name, whose handicap at the end of the journal differs from the one
// before their first entry on or after the date, worked out as the entries come in file
// order; golfers archived since are left out. A change of key name carries a golfer over to
// its new key. Holds a row per golfer changed since the date and not archived.
class RevisionsTally {
 public:
  // More golfers than this changed and not archived are no journal of golf's.
  static constexpr size_t kMostGolfers = 10 * 1000;
  explicit RevisionsTally(std::string since) : since_(std::move(since)) {}
  // Takes the next entry. Throws GolfDatUnreadable, naming the journal at the path, when
  // more than kMostGolfers would be held.
  void Take(const JournalEntry& entry, const std::string& path);
  // The revisions by key name.
  std::vector<Revision> Revisions() const;

 private:
  struct Tally {
    Revision revision;
    bool scoreless = false;  // imported without scores, none added since
  };
  std::string since_;
  std::map<std::string, Tally> golfers_;   // by the key name each golfer has now
  std::map<std::string, Tally> archived_;  // archived since the date, at most kMostGolfers
};
