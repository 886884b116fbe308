#pragma once
// `golfdat history [KEY] [--since DATE] [GOLF.LOG]` and
// `golfdat revisions --since DATE [--format text|csv|html] [GOLF.LOG]`: GOLF.LOG read,
// never written.
#include <string>
#include <vector>

#include "golfdat/golfdat_io.h"

// The arguments are those after the command's name. Throw GolfdatUsageError and
// GolfDatUnreadable; return the exit status.
int HistoryCommand(const std::vector<std::string>& arguments, const GolfdatIo& io);
// The report is headed with io.today.
int RevisionsCommand(const std::vector<std::string>& arguments, const GolfdatIo& io);
