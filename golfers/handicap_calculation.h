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

// The working of the handicap of the first min(n, 20) score and course-rating pairs
// (positions 1 onward). Needs n >= 1; throws std::overflow_error ("Overflow") when a
// differential or the sum leaves 16 bits. Writes nothing anywhere.
HandicapWorking CalculateHandicap(const std::array<int16_t, 31>& scores,
                                  const std::array<int16_t, 31>& course_ratings, int n);
