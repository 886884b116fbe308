#include "text/cp437.h"

#include <gtest/gtest.h>

#include <string>

TEST(Cp437, ControlBytesShowAsGlyphsNeverAsControls) {
  EXPECT_EQ(Cp437ToUtf8(std::string("\x00\x01\x1b\x7f", 4)), " ☺←⌂");
  EXPECT_EQ(Cp437ToUtf8("\xB6\xC7\x82\x81\xDA\xCD"), "╢╟éü┌═");
  EXPECT_EQ(Utf8ToCp437("é€"), "\x82?");
  EXPECT_FALSE(UnicodeToCp437(U'\u263A'));  // glyphs of controls are not typeable
  EXPECT_EQ(UnicodeToCp437(U'ü'), 0x81);
}
