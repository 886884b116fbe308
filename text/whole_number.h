#pragma once
// The one reader of a whole number written out in a text: an entry, a CSV field, a journal
// or archive field, a date's digits. Blanks and empty texts are the callers' to judge.
#include <cstdint>
#include <optional>
#include <string_view>

// The signs a whole number may begin with.
enum class Sign {
  kNone,         // digits only
  kMinus,        // an optional '-', as the program writes numbers
  kPlusOrMinus,  // an optional '+' or '-', as people type them
};

// A read whole number: the value, or nothing, with overflow telling a number out of range
// from a text that is no number.
struct WholeNumber {
  std::optional<int16_t> value;
  bool overflow = false;
};

// The text as one whole number: the sign allowed, then one or more digits and nothing else.
// A number outside -32768 to 32767 is an overflow, however many digits it has.
WholeNumber ReadWholeNumber(std::string_view text, Sign sign);
