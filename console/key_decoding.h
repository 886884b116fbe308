#pragma once
// Turns what the terminal library reports for one key (wget_wch's status and value) into the
// key texts of keys.h. Pure and free of curses headers so that it can be tested and fuzzed
// alone; the terminal checks these codes against <curses.h> at compile time.
#include <string>
#include <vector>

namespace curses_key {
constexpr int kOk = 0;          // wget_wch read a character
constexpr int kCodeYes = 0400;  // wget_wch read a function key
constexpr int kDown = 0402, kUp = 0403, kLeft = 0404, kRight = 0405, kHome = 0406;
constexpr int kBackspace = 0407;
constexpr int kF0 = 0410;  // F1 to F63 are kF0 + n
constexpr int kDc = 0512, kIc = 0513, kNpage = 0522, kPpage = 0523, kEnter = 0527;
constexpr int kA1 = 0534, kA3 = 0535, kB2 = 0536, kC1 = 0537, kC3 = 0540;  // keypad
constexpr int kBtab = 0541, kEnd = 0550, kFind = 0552, kSelect = 0601;
constexpr int kResize = 0632;
constexpr int kMin = 0401;  // the lowest function key code
}  // namespace curses_key

// The key text for one key: status kOk with a Unicode character, or kCodeYes with a function
// key code. "" for a key the program refuses (a character code page 437 lacks, an unknown
// function key, any other status); the caller beeps for those. Defined for every input.
std::string DecodeKey(int status, int value);

// One read of wget_wch.
struct RawKey {
  int status;
  int value;
};
// The key texts of the keys read in one go (everything that was waiting). As DecodeKey, but
// an Esc followed in the same go by the rest of an escape sequence the library did not know,
// or by one more character (Alt with a key), is the one key keys::kUnknown, so that it is a
// wrong key rather than Esc. An Esc followed by another Esc stays Esc. "" means refused.
std::vector<std::string> DecodeKeys(const std::vector<RawKey>& batch);
