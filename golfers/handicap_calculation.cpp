#include "golfers/handicap_calculation.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>

namespace {
// Nearest integer, a value halfway between two going to the even one. The values here lie
// within +-65535, which single precision holds to far better than the distance of any
// quotient or product from a halfway value. The whole part and the fraction of a float are
// exact as doubles, so the halfway test is exact; done here rather than with the maths
// library, which golf would load for this alone.
int32_t RoundHalfEven(float value) {
  const double v = value;
  auto whole = static_cast<int32_t>(v);  // toward zero
  const double fraction = v - static_cast<double>(whole);
  if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) {
    ++whole;
  } else if (fraction < -0.5 || (fraction == -0.5 && whole % 2 != 0)) {
    --whole;
  }
  return whole;
}
}  // namespace

Differentials CalculateDifferentials(const ScoreList& scores, const ScoreList& course_ratings,
                                     int used) {
  Differentials differential{};
  for (int k = 1; k <= used; ++k) {
    differential[k] = int32_t{scores[k]} - course_ratings[k];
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
  // At most kScoresCounted differentials of at most 65535 each: the sum stays well inside 32
  // bits, and single precision holds it exactly.
  for (int k = 1; k <= w.count; ++k) w.sum += differential[k];
  w.average = RoundHalfEven(static_cast<float>(w.sum) / static_cast<float>(w.count));
  w.handicap = static_cast<int16_t>(std::clamp<int32_t>(
      RoundHalfEven(static_cast<float>(w.average) * kHandicapFactor), INT16_MIN, INT16_MAX));
  return w;
}

HandicapWorking CalculateHandicap(const ScoreList& scores, const ScoreList& course_ratings, int n) {
  assert(n >= 1);
  const int used = std::min(n, layout::kMaxScores);
  return HandicapOfDifferentials(CalculateDifferentials(scores, course_ratings, used), used);
}

bool DifferentialFits(int16_t score, int16_t course_rating) {
  const int32_t differential = int32_t{score} - course_rating;
  return differential >= INT16_MIN && differential <= INT16_MAX;
}

HandicapWorking StoreAddedPair(const WorkLists& lists, GolferRecord& record) {
  const int held = std::clamp<int>(record.TotalScores, 0, layout::kMaxScores) + 1;
  const HandicapWorking w = CalculateHandicap(lists.Scores, lists.CourseRatings, held);
  record.Handicap = w.handicap;
  record.TotalScores = w.used;
  CopyScoresToRecord(lists, record);
  return w;
}

HandicapWorking AddScorePair(GolferRecord& record, int16_t score, int16_t course_rating) {
  WorkLists lists;
  CopyScoresFromRecord(record, lists);
  ShiftPairs(lists);
  lists.Scores[1] = score;
  lists.CourseRatings[1] = course_rating;
  return StoreAddedPair(lists, record);
}
