#pragma once
// Code page 437, the character set of every text the program keeps: the screen model, the
// records and the printer all hold cp437 bytes; Unicode appears only at the terminal and in
// the printer's UTF-8 output.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The Unicode character shown for a cp437 byte. Controls 1 to 31 and 127 map to their
// glyphs (so no data byte can drive a terminal) and 0 to a blank.
char32_t Cp437ToUnicode(uint8_t byte);

// The cp437 byte of a typed character, or nothing when cp437 lacks it. Control characters
// and their glyphs are not typeable.
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

// A cp437 text as UTF-8, each byte through Cp437ToUnicode.
std::string Cp437ToUtf8(std::string_view cp437);

// UTF-8 (as typed or in tests) to cp437; characters cp437 lacks become '?', and so does
// each stretch that is no UTF-8 (see Utf8CharacterAt).
std::string Utf8ToCp437(std::string_view utf8);
