#pragma once
// UTF-8, the form of every text that comes from outside (the terminal, CSV files, command
// lines). One strict decoder for all of them: only the shortest form of a code point is a
// character; over-long forms, surrogates, values above U+10FFFF and stray bytes are refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What one byte fed to a Utf8Decoder gives.
enum class Utf8Step {
  kMore,       // the byte went on a character that is not complete yet
  kCharacter,  // the byte completed a character: Utf8Decoder::Character
  kRefused,    // the byte, and the sequence it ended, are no character
  kBrokenOff,  // the open sequence is no character and the byte was not taken: feed it again
};

// Puts bytes together into characters one at a time, so that a character split across reads
// still arrives whole. A sequence is refused as a whole once its last byte is in; a byte that
// cannot go on the open sequence breaks it off and then starts afresh, never eaten with it.
class Utf8Decoder {
 public:
  // Takes one byte; see Utf8Step.
  Utf8Step Feed(uint8_t byte);
  // The character the last kCharacter completed.
  char32_t Character() const { return value_; }

 private:
  char32_t value_ = 0;
  int due_ = 0;          // the continuation bytes still due
  char32_t lowest_ = 0;  // the lowest value the open sequence may give (no over-long forms)
};

// One character of a text, or one refused stretch of it.
struct Utf8Character {
  bool valid = false;
  char32_t value = 0;  // when valid
  size_t size = 0;     // the bytes it takes, at least 1
};

// The character that starts text[at] (at < text.size()), by Utf8Decoder; a sequence the text
// ends inside is one refused stretch.
Utf8Character Utf8CharacterAt(std::string_view text, size_t at);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t ch);
