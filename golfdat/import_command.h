#pragma once
// golfdat import FILE.csv [--dry-run] [--encoding E] [--file GOLF.DAT]: golfers from a spreadsheet's CSV
// added to GOLF.DAT, all of them or, at the first fault, none.
#include <string>

#include "golfdat/golfdat_io.h"
#include "golfdat/shared_options.h"
#include "golfdat/text_encoding.h"

struct ImportOptions {
  std::string csv;   // the CSV read
  std::string data;  // the GOLF.DAT added to
  bool dry_run = false;  // checks and tells only
  CsvEncoding encoding = CsvEncoding::kUtf8;  // what the CSV's bytes are
};

inline constexpr std::string_view kImportEncodings[] = {"utf8", "latin1", "cp1252"};

inline constexpr OptionSpec kImportOptionTable[] = {
    {"dry-run", "", "checks every row and tells how many golfers would be added; writes nothing"},
    {"encoding", "", "reads a CSV not saved as UTF-8: latin1 (ISO-8859-1) or cp1252 (Windows)",
     kImportEncodings},
    kFileOption,
};

// The options of the words after "import". Throws ArgumentError.
ImportOptions ImportArguments(ParsedArguments parsed);

// Reads the CSV a piece at a time and checks every row; reports the first faults on io.err
// with their line and column and counts the rest (status 1, nothing written); otherwise adds
// the golfers as new last records under golf's lock, writing nothing when there are none,
// and says how many on io.out. --dry-run checks and reports only. Throws GolfDatUnreadable
// and std::system_error.
int ImportCommand(const ImportOptions& options, const GolfdatIo& io);
