#pragma once
// The help golfdat prints, made from its table of commands and their options.
#include <string>

#include "golfdat/command_table.h"

// The usage of every command, what each does, and what is common to them.
std::string GolfdatHelp();
// One command's usage, what it does and each of its options.
std::string CommandHelp(const GolfdatCommand& command);
// golfdat help [COMMAND]: one of the two on io.out. Throws UnknownCommandError for a word
// that is no command, ArgumentError for a second word.
int HelpCommand(ParsedArguments parsed, const GolfdatIo& io);
