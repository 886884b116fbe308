#include "golfers/handicap_calculation.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "store/int16.h"

namespace {

// Nearest integer, a value halfway between two going to the even one.
int16_t RoundHalfEven(float value) { return CheckedInt16(std::lrint(std::nearbyint(value))); }
}  // namespace

Differentials CalculateDifferentials(const ScoreList& scores, const ScoreList& course_ratings,
                                     int used) {
  Differentials differential{};
  for (int k = 1; k <= used; ++k) {
    differential[k] = CheckedInt16(long{scores[k]} - course_ratings[k]);
  }
  return differential;
}

HandicapWorking HandicapOfDifferentials(Differentials differential, int used) {
  assert(used >= 1 && used <= layout::kMaxScores);
  // Exchange sort that stops each pass at the place of the last exchange.
  int limit = used;
  for (;;) {
    int last = 0;
    for (int i = 1; i <= limit - 1; ++i) {
      if (differential[i] > differential[i + 1]) {
        std::swap(differential[i], differential[i + 1]);
        last = i;
      }
    }
    if (last == 0) break;
    limit = last;
  }

  HandicapWorking w;
  w.used = static_cast<int16_t>(used);
  w.count = static_cast<int16_t>(std::min(used, kScoresCounted));
  for (int k = 1; k <= w.count; ++k) w.sum = CheckedInt16(long{w.sum} + differential[k]);
  w.average = RoundHalfEven(static_cast<float>(w.sum) / static_cast<float>(w.count));
  w.handicap = RoundHalfEven(static_cast<float>(w.average) * kHandicapFactor);
  return w;
}

HandicapWorking CalculateHandicap(const ScoreList& scores, const ScoreList& course_ratings, int n) {
  assert(n >= 1);
  const int used = std::min(n, layout::kMaxScores);
  return HandicapOfDifferentials(CalculateDifferentials(scores, course_ratings, used), used);
}
