#pragma once
// GOLF.LOG as golfdat reads it: the changes golf wrote, a golfer's history among them and
// the handicaps revised since a date.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "store/journal_entry.h"

// The entries of the journal's text in file order. A line that is not one golf writes (a
// damaged file, a line cut short) is left out with a warning on err naming its number.
std::vector<JournalEntry> ReadJournalText(std::string_view text, const std::string& path,
                                          std::ostream& err);

// The date of a --since argument as "YYYY-MM-DD", from that form or golf's "MM-DD-YYYY";
// nothing for any other text or an impossible date.
std::optional<std::string> SinceDate(std::string_view argument);

// The entries on or after the date ("YYYY-MM-DD"; empty for all).
std::vector<JournalEntry> EntriesSince(const std::vector<JournalEntry>& entries,
                                       const std::string& since);

// One golfer's entries, oldest first: those under the key (as golf matches it: upper-cased)
// back to the golfer's addition, and before a change of key name those under the old key.
std::vector<JournalEntry> GolferHistory(const std::vector<JournalEntry>& entries,
                                        const std::string& key);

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
// before their first entry on or after the date; golfers archived since are left out. A
// change of key name carries a golfer over to its new key.
std::vector<Revision> RevisionsSince(const std::vector<JournalEntry>& entries,
                                     const std::string& since);
