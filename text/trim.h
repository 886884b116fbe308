#pragma once
// The one rule for blanks around a text: only character 32 counts as a blank.
#include <string>
#include <string_view>

// Leading and trailing blanks removed.
std::string TrimBlanks(std::string_view text);
// Trailing blanks removed; a stored key name is the same with or without them.
std::string TrimTrailingBlanks(std::string_view text);
