#pragma once
// golfdat check [--file GOLF.DAT]: the faults of the data file, each on a line.
#include <string>

#include "golfdat/golfdat_io.h"
#include "golfdat/shared_options.h"

struct CheckOptions {
  std::string data;  // the GOLF.DAT examined
};

inline constexpr OptionSpec kCheckOptionTable[] = {kFileOption};

// The options of the words after "check". Throws ArgumentError.
CheckOptions CheckArguments(ParsedArguments parsed);
// Each finding on io.out, starting with the file's name; status 1 when one is a fault, 0
// for notes only or none. Throws GolfDatUnreadable.
int CheckCommand(const CheckOptions& options, const GolfdatIo& io);
