#include "text/fold.h"

#include "text/cp437.h"

namespace {

// The plain capitals of U+00C0 to U+00FF; '?' for the two signs among them (x and ÷), and
// '2' for the letters that fold to two (Æ, Þ, ß; see TwoLetters).
constexpr std::string_view kLatin1 =
    "AAAAAA2CEEEEIIIIDNOOOOO?OUUUUY22"
    "AAAAAA2CEEEEIIIIDNOOOOO?OUUUUY2Y";
// The plain capitals of U+0100 to U+017F, with '2' for Ĳ ĳ Œ œ.
constexpr std::string_view kLatinExtendedA =
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII22JJKKKLLLLLLLLLLNNNNNNNNNOOOOOO22RRRRRR"
    "SSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS";

std::string_view TwoLetters(char32_t ch) {
  if (ch == U'\u00C6' || ch == U'\u00E6') return "AE";
  if (ch == U'\u00DE' || ch == U'\u00FE') return "TH";
  if (ch == U'\u00DF') return "SS";
  if (ch == U'\u0132' || ch == U'\u0133') return "IJ";
  return "OE";  // U+0152, U+0153
}

void AppendFolded(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : static_cast<char>(ch);
    return;
  }
  char plain = '?';
  if (ch >= 0xC0 && ch <= 0xFF) plain = kLatin1[ch - 0xC0];
  if (ch >= 0x100 && ch <= 0x17F) plain = kLatinExtendedA[ch - 0x100];
  if (ch == U'\u0192') plain = 'F';  // ƒ
  if (ch == U'\u00A0') plain = ' ';  // the no-break space
  if (plain == '2') {
    out += TwoLetters(ch);
  } else {
    out += plain;
  }
}

}  // namespace

std::string FoldCp437(std::string_view cp437) {
  std::string out;
  for (char c : cp437) AppendFolded(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string FoldUtf8(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    const size_t extra = lead < 0x80    ? 0
                         : lead >= 0xF0 ? 3
                         : lead >= 0xE0 ? 2
                         : lead >= 0xC0 ? 1
                                        : 4;
    bool whole = extra < 4 && i + extra < utf8.size();
    char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
    for (size_t k = 1; whole && k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(utf8[i + k]);
      whole = (next >> 6) == 2;
      ch = (ch << 6) | (next & 0x3F);
    }
    if (!whole) {
      out += '?';
      ++i;
      continue;
    }
    AppendFolded(out, ch);
    i += extra + 1;
  }
  return out;
}
