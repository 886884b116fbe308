#pragma once
// golfdat find TEXT... [--file GOLF.DAT]: the golfers whose names hold the words typed, so
// that the secretary learns the key name to type in golf.
#include <string>
#include <vector>

#include "golfdat/golfdat_io.h"
#include "golfdat/shared_options.h"

struct FindOptions {
  std::vector<std::string> words;  // as typed, UTF-8
  std::string data;                // the GOLF.DAT read
};

inline constexpr OptionSpec kFindOptionTable[] = {kFileOption};

// The options of the words after "find". Throws ArgumentError.
FindOptions FindArguments(ParsedArguments parsed);

// Writes the golfers whose key name, last name or first name holds every word (any case,
// accents or none), best first, as list lines (key name, names, card number, handicap) on
// io.out; status 1 with one line on io.err when none does. Throws GolfDatUnreadable.
int FindCommand(const FindOptions& options, const GolfdatIo& io);
