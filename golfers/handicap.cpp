#include "golfers/handicap.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "store/int16.h"

namespace {
// The factor as the single-precision constant it has always been.
constexpr float kFactor = 0.96f;

// Nearest integer, a value halfway between two going to the even one.
int16_t RoundHalfEven(float value) { return CheckedInt16(std::lrint(std::nearbyint(value))); }
}  // namespace

HandicapResult ComputeHandicap(Console& con, const std::array<int16_t, 31>& scores,
                               const std::array<int16_t, 31>& course_ratings, int n) {
  assert(n >= 1);  // both callers hold at least one score, so the count is never zero
  const int used = std::min(n, 20);
  std::array<int16_t, 21> differential{};
  for (int k = 1; k <= used; ++k) {
    differential[k] = CheckedInt16(long{scores[k]} - course_ratings[k]);
  }
  PrintNumber(con, 0, Ending::Continue);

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

  const int count = std::min(used, 10);
  int16_t sum = 0;
  for (int k = 1; k <= count; ++k) sum = CheckedInt16(long{sum} + differential[k]);
  const int16_t average = RoundHalfEven(static_cast<float>(sum) / static_cast<float>(count));
  const int16_t handicap = RoundHalfEven(static_cast<float>(average) * kFactor);

  PrintNumber(con, sum, Ending::NextZone);
  PrintNumber(con, average, Ending::NextZone);
  PrintNumber(con, count, Ending::NextZone);
  PrintNumber(con, handicap, Ending::NewLine);
  return {handicap, static_cast<int16_t>(used)};
}
