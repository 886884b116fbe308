#pragma once
// `golfdat revisions --since DATE [--format text|csv|html] [--bom] [--journal GOLF.LOG]`:
// the golfers whose handicap changed since the date, old and new. GOLF.LOG is read, never
// written.
#include <string>

#include "golfdat/golfdat_io.h"
#include "golfdat/history_command.h"
#include "golfdat/shared_options.h"

struct RevisionsOptions {
  std::string since;    // "YYYY-MM-DD"
  OutputFormat format = OutputFormat::kText;
  bool bom = false;     // the CSV starts with a byte order mark
  std::string journal;  // the GOLF.LOG read
};

inline constexpr OptionSpec kRevisionsSinceOption{
    "since", "DATE",
    "the golfers whose handicap changed on or after the date (YYYY-MM-DD, MM-DD-YYYY or "
    "MM-DD-YY); needed",
    {}, SinceDate, kDateWanted};
inline constexpr OptionSpec kRevisionsOptionTable[] = {
    kRevisionsSinceOption, kFormatOption, kBomOption, kJournalOption};

// The options of the words after "revisions"; --since is needed. Throws ArgumentError.
RevisionsOptions RevisionsArguments(ParsedArguments parsed);
// The report on io.out, headed with io.today; status 1 with one line on io.err when there
// is no journal yet. Throws GolfDatUnreadable.
int RevisionsCommand(const RevisionsOptions& parsed, const GolfdatIo& io);
