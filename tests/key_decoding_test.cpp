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

TEST(KeyDecoding, AnEscWithAnUnknownSequenceOrAKeyBehindItIsOneUnknownKey) {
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
      {chars("\x1b["), {keys::kUnknown}},  // a sequence cut short
      {chars("a\x1b"), {"a", keys::kEsc}},
      {{{k::kOk, 27}, {k::kCodeYes, k::kNpage}}, {keys::kEsc, keys::kPageDown}},
      {{{k::kOk, 27}, {k::kOk, 0x20AC}}, {keys::kUnknown}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> got = DecodeKeys(c.batch);
    std::vector<std::string> printable, expected;
    for (const auto& key : got) printable.push_back(Printable(key));
    for (const auto& key : c.expected) expected.push_back(Printable(key));
    EXPECT_EQ(printable, expected) << ::testing::PrintToString(expected);
  }
}

}  // namespace
