#pragma once
// The upper-casing of keys and typed key names.
#include <string>
#include <string_view>

// The letters a to z in capitals, every other character as it is (keys and typed key names
// are compared this way).
std::string UpperCase(std::string_view text);
