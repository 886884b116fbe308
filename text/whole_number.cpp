/*
 * Takes off one allowed sign, gathers the digits into a capped magnitude and checks the range
 * last, so a stray character after too many digits still makes the text no number.
 */
#include "text/whole_number.h"

#include <algorithm>

WholeNumber ReadWholeNumber(std::string_view text, Sign sign) {
  // A sign that is not allowed stays in digits and fails the digit check.
  const bool signed_text = !text.empty() && ((text[0] == '-' && sign != Sign::kNone) ||
                                             (text[0] == '+' && sign == Sign::kPlusOrMinus));
  const bool negative = signed_text && text[0] == '-';
  const std::string_view digits = signed_text ? text.substr(1) : text;
  if (digits.empty()) return {};
  long magnitude = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return {};
    // The cap is one more than 32768, the magnitude of the lowest value, so it is out of range
    // with either sign, and magnitude cannot overflow.
    magnitude = std::min(magnitude * 10 + (c - '0'), 32769L);  // past the range stays past it
  }
  const long value = negative ? -magnitude : magnitude;
  if (value < INT16_MIN || value > INT16_MAX) return {std::nullopt, true};
  return {static_cast<int16_t>(value), false};
}
