#pragma once
// Waiting for golf's screens on the benchmark's pseudo-terminal.
#include <chrono>
#include <string>

#include "bench/pty_program.h"

// An update has ended at its last byte before this much silence.
constexpr auto kQuiet = std::chrono::milliseconds(15);

// Reads until the main menu is complete in the output after `from`: its last line drawn and,
// after it, the clock. False on timeout.
bool AwaitMenu(PtyProgram& golf, size_t from);
// Reads until `text` appears after `from`, then until the screen is quiet. Throws
// std::runtime_error when the text never comes.
void AwaitText(PtyProgram& program, const std::string& text, size_t from = 0);
