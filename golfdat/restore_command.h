#pragma once
// golfdat restore KEY... [--archive DELETED.DTA] [--file GOLF.DAT] and golfdat restore --list:
// archived golfers brought back into GOLF.DAT, or the archive shown.
#include <string>
#include <vector>

#include "golfdat/golfdat_io.h"
#include "golfdat/shared_options.h"

struct RestoreOptions {
  std::vector<std::string> keys;  // as typed, UTF-8
  std::string archive;            // the DELETED.DTA read
  std::string data;               // the GOLF.DAT added to
  bool list = false;              // shows the archive instead
};

inline constexpr OptionSpec kRestoreOptionTable[] = {
    {"list", "", "shows the archived golfers instead, restoring none"},
    {"archive", "DELETED.DTA", "the archive (DELETED.DTA beside the data file, in any letter case)"},
    kFileOption,
};

// The options of the words after "restore": key names, or none with --list. Throws
// ArgumentError.
RestoreOptions RestoreArguments(ParsedArguments parsed);
// With --list, the archived golfers on io.out. Otherwise each key name (matched as golf
// matches it) is brought back from the archive as a new last record, unmarked, with its
// scores, course ratings, card number and handicap, under golf's lock; a key not in the
// archive, or already in GOLF.DAT, is a fault (status 1, nothing written). Throws
// GolfDatUnreadable and std::system_error.
int RestoreCommand(const RestoreOptions& parsed, const GolfdatIo& io);
