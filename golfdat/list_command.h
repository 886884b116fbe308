#pragma once
// golfdat list [GOLF.DAT] [--by name|handicap|card] [--format text|csv|html] [--all]: the
// golfers with their handicaps, for the noticeboard or a spreadsheet.
#include <string>
#include <vector>

#include "golfdat/golfdat_io.h"

// The list on io.out; the arguments are those after "list". Throws GolfdatUsageError and
// GolfDatUnreadable.
int ListCommand(const std::vector<std::string>& arguments, const GolfdatIo& io);
