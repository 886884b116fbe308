#pragma once
#include <string>

// Writes a GOLF.DAT of 1000 golfers with random 12-letter key names (in no key order), each
// with 20 scores. Throws std::runtime_error when it cannot.
void WriteThousandGolfers(const std::string& path);
