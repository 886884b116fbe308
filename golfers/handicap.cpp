#include "golfers/handicap.h"

#include <algorithm>
#include <cassert>

#include "golfers/handicap_calculation.h"

HandicapResult ComputeHandicap(Console& con, const ScoreList& scores,
                               const ScoreList& course_ratings, int n) {
  assert(n >= 1);
  const int used = std::min(n, layout::kMaxScores);
  // A differential outside 16 bits fails before the line is begun, a sum outside after its 0.
  const Differentials differentials = CalculateDifferentials(scores, course_ratings, used);
  PrintNumber(con, 0, Ending::Continue);
  const HandicapWorking w = HandicapOfDifferentials(differentials, used);
  PrintNumber(con, w.sum, Ending::NextZone);
  PrintNumber(con, w.average, Ending::NextZone);
  PrintNumber(con, w.count, Ending::NextZone);
  PrintNumber(con, w.handicap, Ending::NewLine);
  return {w.handicap, w.used};
}
