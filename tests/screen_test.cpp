#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/test_support.h"

TEST(NumberField, WidthsFollowSignDigitsAndOneBlank) {
  const std::pair<int, std::string> cases[] = {
      {0, " 0 "}, {9, " 9 "}, {-1, "-1 "}, {-12, "-12 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberField(value), text) << value;
}

TEST(PrintText, ZonesStartAtFifteenColumnSteps) {
  Harness h;
  for (const char* item : {"A", "B", "C", "D", "E", "F"}) PrintText(h.con, item, Ending::NextZone);
  EXPECT_EQ(h.Row(1), RowWith({{1, "A"}, {15, "B"}, {29, "C"}, {43, "D"}, {57, "E"}}));
  EXPECT_EQ(h.Row(2), RowWith({{1, "F"}}));
}
