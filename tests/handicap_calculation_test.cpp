#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "golfers/handicap.h"
#include "golfers/handicap_calculation.h"
#include "tests/test_support.h"

namespace {

// The pure calculation and the program's ComputeHandicap must never disagree: the companion
// command's handicap notes rest on it.
TEST(CalculateHandicap, AgreesWithComputeHandicapOnRandomScoreLists) {
  std::mt19937 random(4242);
  Harness h;
  for (int round = 0; round < 3000; ++round) {
    std::array<int16_t, 31> scores{}, ratings{};
    const int n = 1 + static_cast<int>(random() % 21);
    const bool wide = round % 10 == 0;  // now and then values that overflow
    for (int k = 1; k <= n; ++k) {
      scores[k] = static_cast<int16_t>(wide ? static_cast<int>(random() % 65536) - 32768
                                            : 60 + static_cast<int>(random() % 80));
      ratings[k] = static_cast<int16_t>(wide ? static_cast<int>(random() % 65536) - 32768
                                             : 60 + static_cast<int>(random() % 20));
    }
    ClearScreen(h.con);
    Locate(h.con, 12, 1);
    std::optional<HandicapResult> shown;
    std::optional<HandicapWorking> pure;
    try {
      shown = ComputeHandicap(h.con, scores, ratings, n);
    } catch (const std::overflow_error&) {
    }
    try {
      pure = CalculateHandicap(scores, ratings, n);
    } catch (const std::overflow_error&) {
    }
    ASSERT_EQ(shown.has_value(), pure.has_value()) << "round " << round;
    if (!pure) continue;
    ASSERT_EQ(shown->handicap, pure->handicap) << "round " << round;
    ASSERT_EQ(shown->used, pure->used) << "round " << round;
    // The calculation line shows the same working.
    Screen expected;
    expected.Locate(12, 1);
    expected.Print(NumberField(0), Ending::Continue);
    expected.Print(NumberField(pure->sum), Ending::NextZone);
    expected.Print(NumberField(pure->average), Ending::NextZone);
    expected.Print(NumberField(pure->count), Ending::NextZone);
    expected.Print(NumberField(pure->handicap), Ending::NewLine);
    ASSERT_EQ(h.Row(12), expected.RowText(12)) << "round " << round;
  }
}

TEST(CalculateHandicap, WorkedExample) {
  const int s[] = {92, 88, 95, 90, 101, 87, 93, 99, 85, 96, 89, 94};
  const int r[] = {70, 71, 72, 70, 71, 69, 70, 72, 70, 71, 69, 70};
  std::array<int16_t, 31> scores{}, ratings{};
  for (int i = 0; i < 12; ++i) {
    scores[i + 1] = static_cast<int16_t>(s[i]);
    ratings[i + 1] = static_cast<int16_t>(r[i]);
  }
  const HandicapWorking w = CalculateHandicap(scores, ratings, 12);
  EXPECT_EQ(w.sum, 207);
  EXPECT_EQ(w.average, 21);
  EXPECT_EQ(w.count, 10);
  EXPECT_EQ(w.handicap, 20);
  EXPECT_EQ(w.used, 12);
}

}  // namespace
