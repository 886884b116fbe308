#pragma once
// golfdat explain KEY [--file GOLF.DAT]: how one golfer's handicap is worked out, step by
// step, as a member would want it explained.
#include <string>

#include "golfdat/golfdat_io.h"
#include "golfdat/shared_options.h"
#include "store/golfer_record.h"

struct ExplainOptions {
  std::string key;   // as typed, UTF-8
  std::string data;  // the GOLF.DAT read
};

inline constexpr OptionSpec kExplainOptionTable[] = {kFileOption};

// The explanation of the golfer's handicap, UTF-8, lines ended by LF: none yet for a golfer
// who holds no score; equal differentials at the edge of the lowest ten are told apart.
std::string ExplainHandicap(const GolferRecord& golfer);

// Finds the golfer by key name as golf does (upper-cased, the stored key without its trailing
// blanks) and writes the explanation on io.out; status 1 with one line on io.err when no
// golfer has the key. Throws GolfDatUnreadable.
int ExplainCommand(const ExplainOptions& options, const GolfdatIo& io);
// The options of the words after "explain". Throws ArgumentError.
ExplainOptions ExplainArguments(ParsedArguments parsed);
