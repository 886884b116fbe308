/*
 * Checks that CheckedInt16 returns both 16-bit limits unchanged and throws one step beyond either.
 */
#include "store/int16.h"

#include <gtest/gtest.h>

TEST(CheckedInt16, OverflowOutsideSixteenBits) {
  EXPECT_EQ(CheckedInt16(-32768), -32768);
  EXPECT_EQ(CheckedInt16(32767), 32767);
  EXPECT_THROW(CheckedInt16(32768), std::overflow_error);
  EXPECT_THROW(CheckedInt16(-32769), std::overflow_error);
}
