/*
 * Runs one table of texts through ReadWholeNumber and checks both halves of each result, the value
 * and the overflow flag. An empty value with overflow false stands for a text that is no number,
 * and with overflow true for a number outside sixteen bits.
 */
#include "text/whole_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(ReadWholeNumber, TheSignsAllowedThenDigitsOnlyWithinSixteenBits) {
  struct Case {
    std::string text;
    Sign sign;
    // Wider than the int16_t it is compared with; the optionals compare by value, and two empty
    // ones are equal.
    std::optional<int> value;
    bool overflow;
  };
  const Case cases[] = {
      {"0", Sign::kNone, 0, false},
      {"0042", Sign::kNone, 42, false},
      {"-1", Sign::kNone, {}, false},
      {"+1", Sign::kNone, {}, false},
      {"-32768", Sign::kMinus, -32768, false},
      {"32767", Sign::kMinus, 32767, false},
      {"+1", Sign::kMinus, {}, false},
      {"+32767", Sign::kPlusOrMinus, 32767, false},
      {"-0", Sign::kPlusOrMinus, 0, false},
      // Out of range however long, but a text that is no number is that first.
      {"32768", Sign::kPlusOrMinus, {}, true},
      {"-32769", Sign::kMinus, {}, true},
      {"000000000000000000032768", Sign::kNone, {}, true},
      {"99999999999999999999", Sign::kNone, {}, true},
      {"99999999999999999999x", Sign::kNone, {}, false},
      // No blanks, no empty text, one sign, no decimal part.
      {"", Sign::kPlusOrMinus, {}, false},
      {"-", Sign::kPlusOrMinus, {}, false},
      {" 1", Sign::kPlusOrMinus, {}, false},
      {"1 ", Sign::kPlusOrMinus, {}, false},
      {"--1", Sign::kPlusOrMinus, {}, false},
      {"+-1", Sign::kPlusOrMinus, {}, false},
      {"1.0", Sign::kPlusOrMinus, {}, false},
      {"1e3", Sign::kPlusOrMinus, {}, false},
  };
  for (const Case& c : cases) {
    const WholeNumber read = ReadWholeNumber(c.text, c.sign);
    // EXPECT_EQ lets the later rows run after a failure, and the quotes make blanks and the empty
    // text visible in the message.
    EXPECT_EQ(read.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(read.overflow, c.overflow) << '"' << c.text << '"';
  }
}

}  // namespace
