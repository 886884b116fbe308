#pragma once
// Every sum, difference and count on record values is a signed 16-bit integer; a result
// outside -32768 to 32767 is the "Overflow" failure.
#include <cstdint>
#include <stdexcept>

inline int16_t CheckedInt16(long value) {
  if (value < INT16_MIN || value > INT16_MAX) throw std::overflow_error("Overflow");
  return static_cast<int16_t>(value);
}
