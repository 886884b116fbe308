#pragma once
// The handicap arithmetic alone, without the calculation line: shared by the program's
// handicap and by the companion command that checks stored handicaps.
#include <array>
#include <cstdint>

#include "store/record_layout.h"
#include "store/score_lists.h"

// The lowest differentials that count towards the handicap.
constexpr int kScoresCounted = 10;
// The average of the counted differentials is multiplied by this single-precision factor.
constexpr float kHandicapFactor = 0.96f;

struct HandicapWorking {
  int16_t sum = 0;      // of the count lowest differentials
  int16_t average = 0;  // sum / count, halves to even
  int16_t count = 0;    // min(used, kScoresCounted)
  int16_t handicap = 0; // average x kHandicapFactor, halves to even
  int16_t used = 0;     // U = min(n, kMaxScores)
};

// Score minus course rating of pairs 1 to used (positions 1 onward; element 0 unused).
// Throws std::overflow_error ("Overflow") when a differential leaves 16 bits.
using Differentials = std::array<int16_t, layout::kMaxScores + 1>;
Differentials CalculateDifferentials(const ScoreList& scores, const ScoreList& course_ratings,
                                     int used);
// Sorts the differentials and works out the handicap of the lowest min(used, kScoresCounted).
// Needs 1 <= used <= kMaxScores; throws std::overflow_error when the sum leaves 16 bits.
HandicapWorking HandicapOfDifferentials(Differentials differential, int used);
// Both steps for the first min(n, kMaxScores) pairs. Needs n >= 1. Writes nothing anywhere.
HandicapWorking CalculateHandicap(const ScoreList& scores, const ScoreList& course_ratings, int n);
