#include "text/upper_case.h"

#include <gtest/gtest.h>

#include <string>

#include "text/cp437.h"

namespace {
std::string Cp(std::string_view utf8) { return Utf8ToCp437(utf8); }
}  // namespace

TEST(UpperCase, CapitalsForTheLettersOfCodePage437ThatHaveThem) {
  EXPECT_EQ(UpperCase(Cp("müller éäåçæöñ")), Cp("MÜLLER ÉÄÅÇÆÖÑ"));
  // Capitals, and letters without a capital in code page 437, stay as they are.
  EXPECT_EQ(UpperCase(Cp("ÜÉÄÅÇÆÖÑ àèìòùâêîôûëïÿáíóúß")), Cp("ÜÉÄÅÇÆÖÑ àèìòùâêîôûëïÿáíóúß"));
  EXPECT_EQ(UpperCase("a-z 09 {}"), "A-Z 09 {}");
}
