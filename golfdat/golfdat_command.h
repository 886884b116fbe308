#pragma once
// golfdat, the companion command over GOLF.DAT: export and check read it; list and explain
// show the golfers and their handicaps; import and restore add golfers to it, under the lock
// golf takes, by a new file renamed into place; history and revisions read GOLF.LOG, the
// journal of golf's changes.
#include <ostream>
#include <string>
#include <vector>

#include "golfdat/golfdat_io.h"

// Runs the command with the arguments after the program name; the product and the help go
// to io.out, errors and faults to io.err. A mistake in the arguments is one line naming it
// and a line pointing to the help, with status 2. Returns the exit status.
int RunGolfdat(const std::vector<std::string>& arguments, const GolfdatIo& io);
// The same with today's date from the system clock.
int RunGolfdat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
