/*
 * Checks the handicap arithmetic alone, without a screen, against the plain model on random lists
 * and against one fixed example.
 */
#include "golfers/handicap_calculation.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/handicap_model.h"

namespace {

WorkLists ListsOf(const std::vector<std::pair<int, int>>& pairs) {
  WorkLists lists;
  for (size_t i = 0; i < pairs.size(); ++i) {
    // Positions count from 1, so pair 0 goes to slot 1.
    lists.Scores[i + 1] = static_cast<int16_t>(pairs[i].first);
    lists.CourseRatings[i + 1] = static_cast<int16_t>(pairs[i].second);
  }
  return lists;
}

HandicapWorking Calculate(const std::vector<std::pair<int, int>>& pairs, int n) {
  const WorkLists lists = ListsOf(pairs);
  return CalculateHandicap(lists.Scores, lists.CourseRatings, n);
}

void ExpectSameAsModel(const std::vector<std::pair<int, int>>& pairs, int n,
                       const std::string& name) {
  const ModelHandicap model = ModelHandicapOf(pairs, n);
  const HandicapWorking w = Calculate(pairs, n);
  EXPECT_EQ(w.sum, model.sum) << name;
  EXPECT_EQ(w.average, model.average) << name;
  EXPECT_EQ(w.count, model.count) << name;
  EXPECT_EQ(w.handicap, model.handicap) << name;
  EXPECT_EQ(w.used, model.used) << name;
}

TEST(CalculateHandicap, AgreesWithThePlainRuleOnRandomScoreLists) {
  std::mt19937 random(4242);
  for (int round = 0; round < 3000; ++round) {
    // n runs from 1 to 21: 21 checks the cap at 20 positions, and 0 is left out because the model
    // divides by the count.
    const int n = 1 + static_cast<int>(random() % 21);
    const auto pairs = RandomPairs(random, n, round % 10 == 0);
    ExpectSameAsModel(pairs, n, "round " + std::to_string(round));
  }
}

TEST(CalculateHandicap, WorkedExample) {
  const HandicapWorking w = Calculate(WorkedExample(), 12);
  // Of the twelve differentials 30 and 27 drop out, leaving 207; 20.7 rounds to 21, and 21 * 0.96
  // = 20.16 to 20.
  EXPECT_EQ(w.sum, 207);
  EXPECT_EQ(w.average, 21);
  EXPECT_EQ(w.count, 10);
  EXPECT_EQ(w.handicap, 20);
  EXPECT_EQ(w.used, 12);
}

}  // namespace
