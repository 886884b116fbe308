/*
 * Connects the handicap arithmetic, which writes nothing, to the screen: the line printed and the
 * result returned come from the same working.
 */
#include "golfers/handicap.h"

#include <cassert>

#include "console/operation_screen.h"
#include "golfers/handicap_calculation.h"

HandicapResult ComputeHandicap(Console& con, const ScoreList& scores,
                               const ScoreList& course_ratings, int n) {
  assert(n >= 1);
  const HandicapWorking w = CalculateHandicap(scores, course_ratings, n);
  PrintCalculationLine(con, w);
  // With 15 pairs, used is 15 although only 10 differentials are averaged.
  return {w.handicap, w.used};
}

void PrintCalculationLine(Console& con, const HandicapWorking& w) {
  PrintNumber(con, 0, Ending::Continue);
  PrintNumber(con, w.sum, Ending::NextZone);
  PrintNumber(con, w.average, Ending::NextZone);
  PrintNumber(con, w.count, Ending::NextZone);
  PrintNumber(con, w.handicap, Ending::NewLine);
}

bool AcceptPair(Console& con, int16_t score, int16_t course_rating) {
  // For example, 30000 and -3000 differ by 33000, above 32767, so the pair is refused.
  if (DifferentialFits(score, course_rating)) return true;
  MsgDifferenceRange(con);
  return false;
}
