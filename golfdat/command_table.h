#pragma once
// golfdat's commands, a row each, from which its usage, its help and its dispatch are made.
#include <span>
#include <string_view>

#include "golfdat/golfdat_io.h"
#include "golfdat/option_parser.h"

struct GolfdatCommand {
  std::string_view name;
  std::string_view summary;  // what it does, in a sentence without its full stop
  std::string_view usage;    // its forms, each starting with its name, one a line
  std::span<const OptionSpec> options;
  // Runs it on the parsed words; throws ArgumentError for words the command does not take.
  int (*run)(ParsedArguments parsed, const GolfdatIo& io);
};

// Every command, in the order the help shows them.
std::span<const GolfdatCommand> GolfdatCommands();
// The command of that name, or nullptr.
const GolfdatCommand* FindGolfdatCommand(std::string_view name);
