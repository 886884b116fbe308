#include "console/key_decoding.h"

#include <gtest/gtest.h>

#include <climits>

#include "console/keys.h"

namespace {

namespace k = curses_key;

struct KeyCase {
  int status;
  int value;
  std::string expected;
};

std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text)
    out += (c >= 32 && c < 127) ? std::string(1, static_cast<char>(c)) : "\\" + std::to_string(c);
  return out;
}

TEST(KeyDecoding, MapsTerminalKeysToKeyTexts) {
  const KeyCase cases[] = {
      {k::kCodeYes, k::kPpage, keys::kPageUp},
      {k::kCodeYes, k::kNpage, keys::kPageDown},
      {k::kCodeYes, k::kUp, keys::kUp},
      {k::kCodeYes, k::kDown, keys::kDown},
      {k::kCodeYes, k::kLeft, keys::kLeft},
      {k::kCodeYes, k::kRight, keys::kRight},
      {k::kCodeYes, k::kHome, keys::kHome},
      {k::kCodeYes, k::kFind, keys::kHome},
      {k::kCodeYes, k::kEnd, keys::kEnd},
      {k::kCodeYes, k::kSelect, keys::kEnd},
      {k::kCodeYes, k::kIc, keys::kInsert},
      {k::kCodeYes, k::kDc, keys::kDelete},
      {k::kCodeYes, k::kF0 + 1, std::string("\0;", 2)},
      {k::kCodeYes, k::kF0 + 10, std::string("\0D", 2)},
      {k::kCodeYes, k::kF0 + 11, std::string("\0\x85", 2)},
      {k::kCodeYes, k::kF0 + 12, std::string("\0\x86", 2)},
      {k::kCodeYes, k::kF0 + 13, std::string("\0T", 2)},  // Shift+F1
      {k::kCodeYes, k::kF0 + 24, std::string("\0\x88", 2)},
      {k::kCodeYes, k::kEnter, keys::kEnter},
      {k::kCodeYes, k::kBackspace, keys::kBackspace},
      {k::kOk, '\n', keys::kEnter},
      {k::kOk, '\r', keys::kEnter},
      {k::kOk, 127, keys::kBackspace},
      {k::kOk, 8, keys::kBackspace},
      {k::kOk, 27, keys::kEsc},
      {k::kOk, '\t', "\t"},
      {k::kOk, 'a', "a"},
      {k::kOk, ' ', " "},
      {k::kOk, '~', "~"},
      {k::kOk, 0xE9, "\x82"},    // é
      {k::kOk, 0xFC, "\x81"},    // ü
      {k::kOk, 0x2591, "\xB0"},  // ░
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(Printable(DecodeKey(c.status, c.value)), Printable(c.expected))
        << "status " << c.status << " value " << c.value;
  }
}

TEST(KeyDecoding, RefusesWhatCodePage437LacksAndWhatIsNoKey) {
  const KeyCase cases[] = {
      {k::kOk, 0x20AC, ""},  // €
      {k::kOk, 0x4E2D, ""},  // a CJK character
      {k::kOk, 0x263A, ""},  // ☺, the glyph of a control code
      {k::kOk, 0x85, ""},    // a C1 control
      {k::kOk, 0x110000, ""},
      {k::kOk, -1, ""},
      {k::kOk, INT_MIN, ""},
      {k::kOk, INT_MAX, ""},
      {k::kCodeYes, k::kResize, ""},
      {k::kCodeYes, -5, ""},
      {-1, 'a', ""},  // ERR
      {12345, 'a', ""},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(Printable(DecodeKey(c.status, c.value)), "")
        << "status " << c.status << " value " << c.value;
  }
}

// Keys with no meaning here still arrive, so that a key wait takes them (the menu answers
// them with its wrong-number message); entries pass over them.
TEST(KeyDecoding, ControlCharactersAndUnnamedFunctionKeysAreKeysWithoutMeaning) {
  const KeyCase cases[] = {
      {k::kOk, 1, "\x01"},  // Ctrl+A
      {k::kOk, 19, "\x13"},  // Ctrl+S
      {k::kOk, 0, std::string(1, '\0')},
      {k::kCodeYes, k::kF0, keys::kUnknown},
      {k::kCodeYes, k::kF0 + 25, keys::kUnknown},
      {k::kCodeYes, 01000, keys::kUnknown},  // an extended key the library defined at run time
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(Printable(DecodeKey(c.status, c.value)), Printable(c.expected))
        << "status " << c.status << " value " << c.value;
  }
}

TEST(KeyDecoding, AnEscWithAWholeSequenceReportOrStringOrAKeyBehindItIsOneUnknownKey) {
  auto chars = [](const std::string& text) {
    std::vector<RawKey> batch;
    for (unsigned char c : text) batch.push_back({k::kOk, c});
    return batch;
  };
  struct Case {
    std::vector<RawKey> batch;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {chars("\x1b"), {keys::kEsc}},
      {chars("\x1b\x1b"), {keys::kEsc, keys::kEsc}},
      {chars("\x1b[99~"), {keys::kUnknown}},
      {chars("\x1b[1;5Ax"), {keys::kUnknown, "x"}},
      {chars("\x1bOMa"), {keys::kUnknown, "a"}},
      {chars("\x1bx1"), {keys::kUnknown, "1"}},  // Alt+x, then 1
      {chars("\x1b["), {keys::kUnknown}},
      {chars("\x1b[12"), {keys::kUnknown, "1", "2"}},  // Alt+[, 1, 2: no final byte came
      {chars("a\x1b"), {"a", keys::kEsc}},
      {{{k::kOk, 27}, {k::kCodeYes, k::kNpage}}, {keys::kEsc, keys::kPageDown}},
      {{{k::kOk, 27}, {k::kOk, 0x20AC}}, {keys::kUnknown}},
      // Mouse reports: X10 (whose bytes may be anything from 32 up), SGR, and the two after
      // the start the library knew (ESC [ M or ESC [ <).
      {chars("\x1b[M !!a"), {keys::kUnknown, "a"}},
      {{{k::kOk, 27}, {k::kOk, '['}, {k::kOk, 'M'}, {k::kOk, ' '}, {k::kOk, kInvalidCharacter},
        {k::kOk, 0xFF}, {k::kOk, 'a'}},
       {keys::kUnknown, "a"}},
      {chars("\x1b[<0;12;5Mb"), {keys::kUnknown, "b"}},
      {chars("\x1b[<64;80;25m"), {keys::kUnknown}},
      {{{k::kCodeYes, k::kMouse}, {k::kOk, ' '}, {k::kOk, kInvalidCharacter}, {k::kOk, '!'},
        {k::kOk, 'c'}},
       {keys::kUnknown, "c"}},
      {{{k::kCodeYes, k::kMouse}, {k::kOk, '<'}, {k::kOk, '0'}, {k::kOk, ';'}, {k::kOk, '1'},
        {k::kOk, ';'}, {k::kOk, '2'}, {k::kOk, 'm'}},
       {keys::kUnknown}},
      {{{k::kCodeYes, k::kMouse}, {k::kOk, '0'}, {k::kOk, ';'}, {k::kOk, '1'}, {k::kOk, '2'},
        {k::kOk, ';'}, {k::kOk, '5'}, {k::kOk, 'M'}, {k::kOk, 'd'}},
       {keys::kUnknown, "d"}},
      // Reports cut short: Esc and the next character are the wrong key, the rest are keys.
      {chars("\x1b[M !"), {keys::kUnknown, "M", " ", "!"}},
      {chars("\x1b[<0;12"), {keys::kUnknown, "<", "0", ";", "1", "2"}},
      {{{k::kCodeYes, k::kMouse}, {k::kOk, '1'}, {k::kOk, '\r'}},
       {keys::kUnknown, "1", keys::kEnter}},
      // OSC, DCS, APC, PM and SOS strings, whole with BEL or ESC \ after them.
      {chars("\x1b]11;rgb:0000/0000/0000\x07" "d"), {keys::kUnknown, "d"}},
      {chars("\x1bP1$r0m\x1b\\e"), {keys::kUnknown, "e"}},
      {chars("\x1bP>|tmux 3.4\x1b\\"), {keys::kUnknown}},
      {chars("\x1b_Gi=1;OK\x1b\\" "\x1b^x\x07" "\x1bX\x07" "f"),
       {keys::kUnknown, keys::kUnknown, keys::kUnknown, "f"}},
      {{{k::kOk, 27}, {k::kOk, ']'}, {k::kOk, '2'}, {k::kOk, ';'}, {k::kOk, 0xFC}, {k::kOk, 7}},
       {keys::kUnknown}},  // a title with a letter beyond ASCII
      // No terminator, or a key before it: Alt with the introducer, then the keys typed.
      {chars("\x1bP12"), {keys::kUnknown, "1", "2"}},  // Alt+Shift+P, 1, 2
      {chars("\x1bX1"), {keys::kUnknown, "1"}},
      {chars("\x1b]52;c;"), {keys::kUnknown, "5", "2", ";", "c", ";"}},
      {chars("\x1b^3\r4\x07"), {keys::kUnknown, "3", keys::kEnter, "4", "\x07"}},
      {chars("\x1b_9\x1b"), {keys::kUnknown, "9", keys::kEsc}},
      {chars("\x1bP\x1b\\"), {keys::kUnknown}},  // an empty string
  };
  for (const Case& c : cases) {
    const std::vector<std::string> got = DecodeKeys(c.batch);
    std::vector<std::string> printable, expected;
    for (const auto& key : got) printable.push_back(Printable(key));
    for (const auto& key : c.expected) expected.push_back(Printable(key));
    EXPECT_EQ(printable, expected) << ::testing::PrintToString(expected);
  }
}

TEST(CharacterDecoder, Utf8BytesMakeCharactersAndABadByteIsRefusedWithoutEatingTheNext) {
  struct Case {
    std::string bytes;
    std::vector<int> expected;
  };
  const int bad = kInvalidCharacter;
  const Case cases[] = {
      {"M\xc3\xbcller", {'M', 0xFC, 'l', 'l', 'e', 'r'}},
      {"\xe2\x82\xac", {0x20AC}},
      {"\xfcx", {bad, 'x'}},                 // a Latin-1 byte on a UTF-8 terminal
      {"\xc3x", {bad, 'x'}},                 // a sequence broken off by a key
      {"\xc3\xc3\xbc", {bad, 0xFC}},         // ... or by the start of the next one
      {"\x80\xbf" "a", {bad, bad, 'a'}},    // continuation bytes alone
      {"\xc0\xaf", {bad, bad}},               // an over-long form
      {"\xe0\x81\x81x", {bad, 'x'}},          // ... refused whole when it is three bytes
      {"\xed\xa0\x80", {bad}},               // a surrogate
      {"\xf4\x90\x80\x80", {bad}},           // above U+10FFFF
      {"\xf0\x9f\x98\x80", {0x1F600}},
  };
  for (const Case& c : cases) {
    CharacterDecoder decoder(true);
    std::vector<RawKey> out;
    for (unsigned char b : c.bytes) decoder.Feed(b, out);
    std::vector<int> values;
    for (const RawKey& key : out) {
      EXPECT_EQ(key.status, k::kOk);
      values.push_back(key.value);
    }
    EXPECT_EQ(values, c.expected) << ::testing::PrintToString(c.bytes);
    // What a refused byte decodes to: the empty key text, which the terminal beeps for.
    for (int value : values) {
      if (value == bad) {
        EXPECT_EQ(DecodeKey(k::kOk, value), "");
      }
    }
  }
}

TEST(CharacterDecoder, ACharacterSplitAcrossReadsArrivesWithTheReadThatEndsIt) {
  CharacterDecoder decoder(true);
  std::vector<RawKey> out;
  decoder.Feed(0xF0, out);
  decoder.Feed(0x9F, out);
  EXPECT_TRUE(out.empty());
  decoder.Feed(0x98, out);
  decoder.Feed(0x80, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].value, 0x1F600);
}

TEST(CharacterDecoder, TheCLocaleRefusesEveryByteAbove127) {
  // The tests run in the C locale for LC_CTYPE (nothing here calls setlocale).
  CharacterDecoder decoder(false);
  std::vector<RawKey> out;
  for (unsigned char b : std::string("M\xfcl")) decoder.Feed(b, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].value, 'M');
  EXPECT_EQ(out[1].value, kInvalidCharacter);
  EXPECT_EQ(out[2].value, 'l');
}

}  // namespace
