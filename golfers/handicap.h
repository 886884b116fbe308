#pragma once
#include <cstdint>

#include "console/console.h"
#include "store/score_lists.h"

struct HandicapWorking;

struct HandicapResult {
  int16_t handicap = 0;
  int16_t used = 0;  // U = min(N, kMaxScores), the TotalScores to store
};

// The handicap of the first min(n, kMaxScores) scores and course ratings (positions 1 onward of the
// lists): the average of the lowest ten differentials, halves to even, times 0.96. Writes
// the calculation line at the cursor, which must stand at column 1. Needs n >= 1. Never
// fails: the working is wide (see CalculateHandicap), and a sum beyond 16 bits is shown as
// it is.
HandicapResult ComputeHandicap(Console& con, const ScoreList& scores,
                               const ScoreList& course_ratings, int n);
// The calculation line of a working at the cursor, which must stand at column 1: 0, the sum,
// the average, the count and the handicap.
void PrintCalculationLine(Console& con, const HandicapWorking& w);
// True when score minus course rating fits the record's 16 bits; otherwise shows
// MsgDifferenceRange and returns false, and the caller asks for the pair again.
bool AcceptPair(Console& con, int16_t score, int16_t course_rating);
