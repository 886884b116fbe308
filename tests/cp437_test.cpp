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

TEST(Utf8ToCp437, EachStretchThatIsNoUtf8IsOneQuestionMarkAndEatsNothingBehindIt) {
  EXPECT_EQ(Utf8ToCp437("M\xc3x\xc3\xbc"), "M?x\x81");           // broken off by a letter
  EXPECT_EQ(Utf8ToCp437("\xc1\x81" "A\xe0\x81\x81"), "??A?");   // over-long A, twice
  EXPECT_EQ(Utf8ToCp437("\xed\xa0\x80\xed\xbf\xbf" "x"), "??x");  // surrogates
  EXPECT_EQ(Utf8ToCp437("\xff\x80\xe2\x82"), "???");              // strays, cut off at the end
}
