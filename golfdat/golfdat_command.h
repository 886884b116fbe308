#pragma once
// golfdat, the read-only companion command: `golfdat export FILE` writes the golfers as CSV,
// `golfdat check FILE` tells the faults of the file. It never writes the file.
#include <ostream>
#include <string>
#include <vector>

// Exit statuses.
constexpr int kGolfdatOk = 0;         // export done, or check found no fault (notes allowed)
constexpr int kGolfdatFaults = 1;     // check found at least one fault
constexpr int kGolfdatTrouble = 2;    // bad arguments, a file that cannot be read, a write error

// Runs the command with the arguments after the program name; the CSV, the findings and
// --help go to out, one-line errors to err. Returns the exit status.
int RunGolfdat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
