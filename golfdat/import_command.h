#pragma once
// golfdat import FILE.csv [GOLF.DAT] [--dry-run]: golfers from a spreadsheet's CSV added to
// GOLF.DAT, all of them or, at the first fault, none.
#include <string>
#include <vector>

#include "golfdat/golfdat_io.h"

// Checks every row and reports each fault on io.err with its line and column (status 1,
// nothing written); otherwise adds the golfers as new last records under golf's lock and says
// how many on io.out. --dry-run checks and reports only. Throws GolfdatUsageError,
// GolfDatUnreadable and std::system_error.
int ImportCommand(const std::vector<std::string>& arguments, const GolfdatIo& io);
