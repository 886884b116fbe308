#pragma once
// The upper-casing of keys and typed key names.
#include <string>
#include <string_view>

// The letters a to z, and the code page 437 letters that have a capital there (ü é ä å ç æ ö
// ñ), in capitals; every other character as it is. Keys and typed key names are compared
// this way.
std::string UpperCase(std::string_view text);
