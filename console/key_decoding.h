#pragma once
// Turns what the terminal library reports for one key (wget_wch's status and value) into the
// key texts of keys.h. Pure and free of curses headers so that it can be tested and fuzzed
// alone; the terminal checks these codes against <curses.h> at compile time.
#include <cwchar>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace curses_key {
constexpr int kOk = 0;          // wget_wch read a character
constexpr int kCodeYes = 0400;  // wget_wch read a function key
constexpr int kDown = 0402, kUp = 0403, kLeft = 0404, kRight = 0405, kHome = 0406;
constexpr int kBackspace = 0407;
constexpr int kF0 = 0410;  // F1 to F63 are kF0 + n
constexpr int kDc = 0512, kIc = 0513, kNpage = 0522, kPpage = 0523, kEnter = 0527;
constexpr int kA1 = 0534, kA3 = 0535, kB2 = 0536, kC1 = 0537, kC3 = 0540;  // keypad
constexpr int kBtab = 0541, kEnd = 0550, kFind = 0552, kSelect = 0601;
constexpr int kMouse = 0631, kResize = 0632;
constexpr int kMin = 0401;  // the lowest function key code
}  // namespace curses_key

// The key text for one key: status kOk with a Unicode character, or kCodeYes with a function
// key code. "" for a key the program refuses (a character code page 437 lacks, an unknown
// function key, any other status); the caller beeps for those. Defined for every input.
std::string DecodeKey(int status, int value);

// One read of wget_wch, or a character put together from the bytes of wgetch.
struct RawKey {
  int status;
  int value;
};

// Marks a byte that is no character of the locale: DecodeKey refuses it, so it beeps.
constexpr int kInvalidCharacter = -1;

// Puts the bytes typed together into characters: UTF-8 by its rules, any other locale by
// the locale's own multibyte conversion (mbrtowc), so a Latin-1 terminal's ü arrives as ü
// and the C locale refuses every byte above 127. A byte that cannot go on a character
// gives kInvalidCharacter and is then taken afresh, so it never eats the key behind it.
class CharacterDecoder {
 public:
  explicit CharacterDecoder(bool utf8) : utf8_(utf8) {}
  // Appends to out what the byte completes: nothing, a character, or kInvalidCharacter
  // (followed by a character when the byte starts or is one itself).
  void Feed(unsigned char byte, std::vector<RawKey>& out);

 private:
  void FeedUtf8(unsigned char byte, std::vector<RawKey>& out);
  void FeedLocale(unsigned char byte, std::vector<RawKey>& out);
  bool utf8_;
  Utf8Decoder utf8_decoder_;
  // Other locales: the conversion state and whether a character is half read.
  std::mbstate_t state_{};
  bool partial_ = false;
};
// The key texts of the keys read in one go (everything that was waiting). As DecodeKey, but
// an Esc with more behind it in the same go is one key, keys::kUnknown, a wrong key rather
// than Esc: with the whole rest of an escape sequence the library did not know, of a mouse
// report, or of an OSC, DCS, SOS, PM or APC string up to its BEL or ESC \ when all of it
// came; otherwise with the one character behind it (Alt with a key), and what follows is
// keys. An Esc followed by another Esc stays Esc. "" means refused.
std::vector<std::string> DecodeKeys(const std::vector<RawKey>& batch);
