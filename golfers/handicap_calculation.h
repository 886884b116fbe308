#pragma once
// The handicap arithmetic alone, without the calculation line: shared by the program's
// handicap and by the companion command that checks stored handicaps.
#include <array>
#include <cstdint>

struct HandicapWorking {
  int16_t sum = 0;      // of the count lowest differentials
  int16_t average = 0;  // sum / count, halves to even
  int16_t count = 0;    // min(used, 10)
  int16_t handicap = 0; // average x 0.96 (single precision), halves to even
  int16_t used = 0;     // U = min(n, 20)
};

// Score minus course rating of pairs 1 to used (positions 1 onward; element 0 unused).
// Throws std::overflow_error ("Overflow") when a differential leaves 16 bits.
using Differentials = std::array<int16_t, 21>;
Differentials CalculateDifferentials(const std::array<int16_t, 31>& scores,
                                     const std::array<int16_t, 31>& course_ratings, int used);
// Sorts the differentials and works out the handicap of the lowest min(used, 10). Needs
// 1 <= used <= 20; throws std::overflow_error when the sum leaves 16 bits.
HandicapWorking HandicapOfDifferentials(Differentials differential, int used);
// Both steps for the first min(n, 20) pairs. Needs n >= 1. Writes nothing anywhere.
HandicapWorking CalculateHandicap(const std::array<int16_t, 31>& scores,
                                  const std::array<int16_t, 31>& course_ratings, int n);
