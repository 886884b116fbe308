#pragma once
// The handicap arithmetic alone, without the calculation line: shared by the program's
// handicap and by the companion command that checks stored handicaps. Worked out in 32 bits,
// so that no stored scores can make it fail.
#include <array>
#include <cstdint>

#include "store/record_layout.h"
#include "store/score_lists.h"

// The lowest differentials that count towards the handicap.
constexpr int kScoresCounted = 10;
// The average of the counted differentials is multiplied by this single-precision factor.
constexpr float kHandicapFactor = 0.96f;

struct HandicapWorking {
  int32_t sum = 0;      // of the count lowest differentials
  int32_t average = 0;  // sum / count, halves to even
  int16_t count = 0;    // min(used, kScoresCounted)
  int16_t handicap = 0; // average x kHandicapFactor, halves to even, held to 16 bits
  int16_t used = 0;     // U = min(n, kMaxScores)
};

// Score minus course rating of pairs 1 to used (positions 1 onward; element 0 unused).
using Differentials = std::array<int32_t, layout::kMaxScores + 1>;
Differentials CalculateDifferentials(const ScoreList& scores, const ScoreList& course_ratings,
                                     int used);
// Sorts the differentials and works out the handicap of the lowest min(used, kScoresCounted).
// Needs 1 <= used <= kMaxScores. A handicap beyond 16 bits (only differentials beyond 16
// bits give one, which no entry lets in) is held at -32768 or 32767.
HandicapWorking HandicapOfDifferentials(Differentials differential, int used);
// Both steps for the first min(n, kMaxScores) pairs. Needs n >= 1. Writes nothing anywhere.
HandicapWorking CalculateHandicap(const ScoreList& scores, const ScoreList& course_ratings, int n);
// Whether score minus course rating fits the record's 16 bits; the entries refuse a pair
// that does not.
bool DifferentialFits(int16_t score, int16_t course_rating);

// Golf's addition of a score to a record, from lists that hold the record's pairs moved up
// (ShiftPairs) with the new pair in position 1: the handicap over the pairs the record held
// (TotalScores taken at the nearer end of 0 to kMaxScores when damaged) and the new one, the
// used count as TotalScores, and pairs 1 to kMaxScores into the record. Returns the working.
HandicapWorking StoreAddedPair(const WorkLists& lists, GolferRecord& record);
// One score and its course rating added to the record as golf's Add scores adds it: the
// pairs move up, the oldest of kMaxScores drops out, then StoreAddedPair. Every other field
// stays. Needs DifferentialFits(score, course_rating).
HandicapWorking AddScorePair(GolferRecord& record, int16_t score, int16_t course_rating);
