/*
 * Works out each held score's differential, marks the lowest ten and hands the same pairs to the
 * handicap calculation.
 */
#include "golfdat/held_scores.h"

#include <algorithm>
#include <array>
#include <numeric>

HeldScores WorkHeldScores(const GolferRecord& golfer) {
  HeldScores held;
  const int used = std::clamp<int>(golfer.TotalScores, 0, layout::kMaxScores);
  std::array<int16_t, 31> scores{}, ratings{};
  for (int k = 1; k <= used; ++k) {
    scores[k] = golfer.Score[k];
    ratings[k] = golfer.CourseRating[k];
    held.scores.push_back(
        {k, golfer.Score[k], golfer.CourseRating[k], golfer.Score[k] - golfer.CourseRating[k]});
  }
  if (used == 0) return held;

  std::vector<size_t> order(held.scores.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorts positions, not the scores, so held.scores keeps pair 1 first. Being stable, it leaves
  // the more recent of two equal differentials ahead; with 12 held, the first 10 positions count.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return held.scores[a].differential < held.scores[b].differential;
  });
  const size_t counted = std::min<size_t>(order.size(), 10);
  for (size_t i = 0; i < counted; ++i) held.scores[order[i]].counts = true;

  held.working = CalculateHandicap(scores, ratings, used);
  return held;
}
