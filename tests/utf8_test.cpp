#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A text walked character by character: each a code point, or -1 for a refused stretch,
// with the bytes it took.
std::vector<std::pair<long, size_t>> Walk(std::string_view text) {
  std::vector<std::pair<long, size_t>> out;
  for (size_t i = 0; i < text.size();) {
    const Utf8Character ch = Utf8CharacterAt(text, i);
    out.emplace_back(ch.valid ? static_cast<long>(ch.value) : -1L, ch.size);
    i += ch.size;
  }
  return out;
}

TEST(Utf8CharacterAt, TakesOnlyTheShortestFormOfACodePointAndRefusesEachBadStretchOnce) {
  struct Case {
    std::string bytes;
    std::vector<std::pair<long, size_t>> expected;
  };
  const long bad = -1;
  const Case cases[] = {
      {"a\xc3\xbc", {{'a', 1}, {0xFC, 2}}},
      {"\xe2\x82\xac\xf0\x9f\x98\x80", {{0x20AC, 3}, {0x1F600, 4}}},
      {"\xf4\x8f\xbf\xbf", {{0x10FFFF, 4}}},
      {"\xed\x9f\xbf\xee\x80\x80", {{0xD7FF, 3}, {0xE000, 3}}},  // either side of the surrogates
      {"\xf4\x90\x80\x80", {{bad, 4}}},                           // above U+10FFFF
      {"\xed\xa0\x80\xed\xbf\xbf", {{bad, 3}, {bad, 3}}},         // surrogates
      // Over-long forms: C0 and C1 can only start one, so they are refused alone; longer
      // ones are refused when they are complete.
      {"\xc0\xaf", {{bad, 1}, {bad, 1}}},
      {"\xe0\x80\xaf", {{bad, 3}}},
      {"\xf0\x80\x80\xaf", {{bad, 4}}},
      // Broken: a stray continuation byte, a lead no character has, a sequence broken off
      // by the next character (which is not eaten) or by the end of the text.
      {"\x80x", {{bad, 1}, {'x', 1}}},
      {"\xf5\xff", {{bad, 1}, {bad, 1}}},
      {"\xc3x", {{bad, 1}, {'x', 1}}},
      {"\xe2\x82\xc3\xbc", {{bad, 2}, {0xFC, 2}}},
      {"x\xe2\x82", {{'x', 1}, {bad, 2}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Walk(c.bytes), c.expected) << ::testing::PrintToString(c.bytes);
  }
}

TEST(Utf8Decoder, ACharacterSplitAcrossFeedsArrivesWholeAndABreakGivesTheByteBack) {
  Utf8Decoder decoder;
  EXPECT_EQ(decoder.Feed(0xE2), Utf8Step::kMore);
  EXPECT_EQ(decoder.Feed(0x82), Utf8Step::kMore);
  EXPECT_EQ(decoder.Feed(0xAC), Utf8Step::kCharacter);
  EXPECT_EQ(decoder.Character(), U'€');
  // The break refuses the open sequence and leaves the byte untaken: fed again, it counts.
  EXPECT_EQ(decoder.Feed(0xC3), Utf8Step::kMore);
  EXPECT_EQ(decoder.Feed('A'), Utf8Step::kBrokenOff);
  EXPECT_EQ(decoder.Feed('A'), Utf8Step::kCharacter);
  EXPECT_EQ(decoder.Character(), U'A');
}

TEST(AppendUtf8, EveryCodePointGoesOutInItsShortestFormAndReadsBack) {
  for (char32_t ch = 0; ch <= 0x10FFFF; ++ch) {
    if (ch == 0xD800) ch = 0xE000;
    std::string bytes;
    AppendUtf8(bytes, ch);
    const size_t shortest = ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
    const Utf8Character back = Utf8CharacterAt(bytes, 0);
    ASSERT_TRUE(back.valid && back.value == ch && back.size == shortest && bytes.size() == shortest)
        << static_cast<long>(ch);
  }
}

}  // namespace
