#pragma once
// golfdat import FILE.csv [--dry-run] [--file GOLF.DAT]: golfers from a spreadsheet's CSV
// added to GOLF.DAT, all of them or, at the first fault, none.
#include <string>

#include "golfdat/golfdat_io.h"
#include "golfdat/shared_options.h"

struct ImportOptions {
  std::string csv;   // the CSV read
  std::string data;  // the GOLF.DAT added to
  bool dry_run = false;  // checks and tells only
};

inline constexpr OptionSpec kImportOptionTable[] = {
    {"dry-run", "", "checks every row and tells how many golfers would be added; writes nothing"},
    kFileOption,
};

// The options of the words after "import". Throws ArgumentError.
ImportOptions ImportArguments(ParsedArguments parsed);

// Checks every row and reports each fault on io.err with its line and column (status 1,
// nothing written); otherwise adds the golfers as new last records under golf's lock and says
// how many on io.out. --dry-run checks and reports only. Throws GolfDatUnreadable and
// std::system_error.
int ImportCommand(const ImportOptions& options, const GolfdatIo& io);
