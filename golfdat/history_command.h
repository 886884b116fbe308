#pragma once
// `golfdat history [KEY] [--since DATE] [--journal GOLF.LOG]`: the changes golf wrote to its
// journal, oldest first. GOLF.LOG is read, never written.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "golfdat/golfdat_io.h"
#include "golfdat/journal_history.h"
#include "golfdat/shared_options.h"

struct HistoryOptions {
  std::optional<std::string> key;    // one golfer's changes only, as typed
  std::optional<std::string> since;  // "YYYY-MM-DD": the changes on or after it only
  std::string journal;               // the GOLF.LOG read
};

// What a --since value that is no date is told it should be.
inline constexpr std::string_view kDateWanted = "a date as YYYY-MM-DD, MM-DD-YYYY or MM-DD-YY";
inline constexpr OptionSpec kSinceOption{
    "since", "DATE", "the changes on or after the date (YYYY-MM-DD, MM-DD-YYYY or MM-DD-YY) only", {},
    SinceDate, kDateWanted};
inline constexpr OptionSpec kHistoryOptionTable[] = {kSinceOption, kJournalOption};

// The options of the words after "history". Throws ArgumentError.
HistoryOptions HistoryArguments(ParsedArguments parsed);
// The changes on io.out; status 1 with one line on io.err when the key has none or there is
// no journal yet. Throws GolfDatUnreadable.
int HistoryCommand(const HistoryOptions& parsed, const GolfdatIo& io);

// True, with one line on err, when there is no journal at the path yet: golf writes it with
// its first change.
bool NoJournalYet(const JournalReading& journal, const std::string& path, std::ostream& err);
