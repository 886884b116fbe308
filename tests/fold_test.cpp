#include "text/fold.h"

#include <gtest/gtest.h>

#include "text/cp437.h"

TEST(Fold, CodePage437AndTypedUtf8ComeToThePlainCapitals) {
  struct Case {
    const char* utf8;
    const char* folded;
  } cases[] = {
      {"Müller", "MULLER"},
      {"MÜLLER", "MULLER"},
      {"müller", "MULLER"},
      {"Çéâäàåçêëèïîì ÄÅÉæÆôöòûùÿÖÜ", "CEAAAACEEEIII AAEAEAEOOOUUYOU"},
      {"áíóúñÑ", "AIOUNN"},
      {"Straße", "STRASSE"},
      {"O'Brien-Smith 2", "O'BRIEN-SMITH 2"},
      {"αΣ½", "???"},  // no plain letter for these
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoldUtf8(c.utf8), c.folded) << c.utf8;
    EXPECT_EQ(FoldCp437(Utf8ToCp437(c.utf8)), c.folded) << c.utf8;
  }
  // Every byte folds to printable ASCII, whatever a record holds.
  for (int b = 0; b < 256; ++b) {
    for (char c : FoldCp437(std::string(1, static_cast<char>(b)))) {
      EXPECT_TRUE(c >= ' ' && c <= '~') << b;
      EXPECT_FALSE(c >= 'a' && c <= 'z') << b;
    }
  }
}

TEST(Fold, TypedLettersBeyondCodePage437AndBytesThatAreNotUtf8) {
  EXPECT_EQ(FoldUtf8("Øre Łódź Šťastný Œuvre ĳs Þór Ÿ"), "ORE LODZ STASTNY OEUVRE IJS THOR Y");
  EXPECT_EQ(FoldUtf8("Dvořák"), "DVORAK");
  EXPECT_EQ(FoldUtf8("a\xFC"
                     "b"),
            "A?B");                          // a lone cp437 ü is not UTF-8
  EXPECT_EQ(FoldUtf8("x\xC3"), "X?");        // cut short at the end
  EXPECT_EQ(FoldUtf8("\xE2\x82\xAC"), "?");  // the euro sign
}
