#include "text/upper_case.h"

namespace {
// The code page 437 letters that have a capital there: lower-case byte, then its capital.
constexpr unsigned char kCp437Capitals[][2] = {
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x87, 0x80},  // ç Ç
    {0x91, 0x92},  // æ Æ
    {0x94, 0x99},  // ö Ö
    {0xA4, 0xA5},  // ñ Ñ
};
}  // namespace

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
      continue;
    }
    for (const auto& pair : kCp437Capitals) {
      if (static_cast<unsigned char>(c) == pair[0]) c = static_cast<char>(pair[1]);
    }
  }
  return upper;
}
