#pragma once
// The handicap rule worked out the plain way, to check the program's calculation against:
// the differentials sorted, the lowest ten averaged, halves rounded to even, times 0.96.
// Exact integer arithmetic throughout; nothing of the program's calculation is used.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

struct ModelHandicap {
  long sum = 0;
  long average = 0;
  long count = 0;
  long handicap = 0;
  long used = 0;
};

// numerator / denominator (denominator > 0) to the nearest integer, halves to the even one.
inline long RoundHalfToEven(long numerator, long denominator) {
  long quotient = numerator / denominator;
  long remainder = numerator % denominator;
  if (remainder < 0) {
    --quotient;
    remainder += denominator;
  }
  if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0)) {
    ++quotient;
  }
  return quotient;
}

// The handicap of the first min(n, 20) (score, course rating) pairs. The working is exact
// at any size; only the handicap, which the record holds in 16 bits, is held at -32768 or
// 32767.
inline ModelHandicap ModelHandicapOf(const std::vector<std::pair<int, int>>& pairs, int n) {
  ModelHandicap m;
  m.used = std::min(n, 20);
  std::vector<long> differentials;
  for (long k = 0; k < m.used; ++k) {
    differentials.push_back(long{pairs[k].first} - pairs[k].second);
  }
  std::sort(differentials.begin(), differentials.end());
  m.count = std::min(m.used, 10L);
  for (long k = 0; k < m.count; ++k) m.sum += differentials[k];
  m.average = RoundHalfToEven(m.sum, m.count);
  m.handicap = std::clamp<long>(RoundHalfToEven(m.average * 96, 100), INT16_MIN, INT16_MAX);
  return m;
}

// The worked example of the rule: twelve scores whose lowest ten differentials add up to
// 207, an average of 21 and a handicap of 20.
inline std::vector<std::pair<int, int>> WorkedExample() {
  const int scores[] = {92, 88, 95, 90, 101, 87, 93, 99, 85, 96, 89, 94};
  const int ratings[] = {70, 71, 72, 70, 71, 69, 70, 72, 70, 71, 69, 70};
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < 12; ++i) pairs.push_back({scores[i], ratings[i]});
  return pairs;
}

// Random pairs as the handicap tests draw them: now and then values whose differentials and
// sums leave 16 bits.
template <typename Random>
std::vector<std::pair<int, int>> RandomPairs(Random& random, int n, bool wide) {
  std::vector<std::pair<int, int>> pairs;
  for (int k = 0; k < n; ++k) {
    const int score = wide ? static_cast<int>(random() % 65536) - 32768
                           : 60 + static_cast<int>(random() % 80);
    const int rating = wide ? static_cast<int>(random() % 65536) - 32768
                            : 60 + static_cast<int>(random() % 20);
    pairs.push_back({score, rating});
  }
  return pairs;
}
