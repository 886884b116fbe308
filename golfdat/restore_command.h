#pragma once
// golfdat restore KEY... [--archive DELETED.DTA] [GOLF.DAT] and golfdat restore --list:
// archived golfers brought back into GOLF.DAT, or the archive shown.
#include <string>
#include <vector>

#include "golfdat/golfdat_io.h"

// With --list, the archived golfers on io.out. Otherwise each key name (matched as golf
// matches it) is brought back from the archive as a new last record, unmarked, with its
// scores, course ratings, card number and handicap, under golf's lock; a key not in the
// archive, or already in GOLF.DAT, is a fault (status 1, nothing written). The last argument
// is taken as the data file when it holds a "/" or ends in ".DAT" in any letter case.
// Throws GolfdatUsageError, GolfDatUnreadable and std::system_error.
int RestoreCommand(const std::vector<std::string>& arguments, const GolfdatIo& io);
