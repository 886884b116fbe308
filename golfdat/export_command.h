#pragma once
// golfdat export [--bom] [--raw] [--file GOLF.DAT]: every golfer as CSV, for a spreadsheet.
#include <string>

#include "golfdat/golfdat_io.h"
#include "golfdat/shared_options.h"

struct ExportOptions {
  std::string data;  // the GOLF.DAT read
  bool bom = false;  // the byte order mark first
  bool raw = false;  // the texts without the guard against spreadsheet formulas
};

inline constexpr OptionSpec kExportOptionTable[] = {
    kBomOption,
    {"raw", "", "the texts as they are, without the apostrophe put before a text that "
                "starts with = + - @, a tab or a CR"},
    kFileOption,
};

// The options of the words after "export". Throws ArgumentError.
ExportOptions ExportArguments(ParsedArguments parsed);
// Reads the file in pieces and writes every golfer on io.out; bytes after the last whole
// record are left out with a warning on io.err. Throws GolfDatUnreadable.
int ExportCommand(const ExportOptions& options, const GolfdatIo& io);
