#include "console/key_decoding.h"

#include <algorithm>

#include "console/keys.h"
#include "text/cp437.h"

namespace {

std::string Extended(int scan_code) { return std::string(1, '\0') + static_cast<char>(scan_code); }

std::string FunctionKey(int code) {
  namespace k = curses_key;
  switch (code) {
    case k::kPpage:
    case k::kA3:
      return keys::kPageUp;
    case k::kNpage:
    case k::kC3:
      return keys::kPageDown;
    case k::kUp:
      return keys::kUp;
    case k::kDown:
      return keys::kDown;
    case k::kLeft:
      return keys::kLeft;
    case k::kRight:
      return keys::kRight;
    // Home and End arrive as Find and Select where the terminal description names the
    // ESC [1~ and ESC [4~ that tmux, screen and the Linux console send.
    case k::kHome:
    case k::kFind:
    case k::kA1:
      return keys::kHome;
    case k::kEnd:
    case k::kSelect:
    case k::kC1:
      return keys::kEnd;
    case k::kB2:
      return Extended(76);  // keypad 5
    case k::kIc:
      return keys::kInsert;
    case k::kDc:
      return keys::kDelete;
    case k::kEnter:
      return keys::kEnter;
    case k::kBackspace:
      return keys::kBackspace;
    case k::kBtab:
      return Extended(15);  // Shift+Tab
    default:
      break;
  }
  if (code > k::kF0 && code <= k::kF0 + 12) return keys::Function(code - k::kF0);
  // Shift+F1 to Shift+F10 are scan codes 84 to 93, Shift+F11 and Shift+F12 135 and 136.
  if (code > k::kF0 + 12 && code <= k::kF0 + 22) return Extended(code - k::kF0 - 12 + 83);
  if (code > k::kF0 + 22 && code <= k::kF0 + 24) return Extended(code - k::kF0 - 22 + 134);
  // Any other key the library names is still a key, only one without a meaning.
  return code >= k::kMin && code != k::kResize ? keys::kUnknown : "";
}

std::string Character(int value) {
  switch (value) {
    case '\n':
    case '\r':
      return keys::kEnter;
    case 8:
    case 127:
      return keys::kBackspace;
    case 27:
      return keys::kEsc;
    case '\t':
      return "\t";
    default:
      break;
  }
  // Other control characters (Ctrl+letter) are keys as well: a key wait takes them, and the
  // entries pass over them, so none is ever stored in a text.
  if (value >= 0 && value < 32) return std::string(1, static_cast<char>(value));
  if (value < 32 || value > 0x10FFFF) return "";
  const auto byte = UnicodeToCp437(static_cast<char32_t>(value));
  if (!byte) return "";
  return std::string(1, static_cast<char>(*byte));
}

}  // namespace

std::vector<std::string> DecodeKeys(const std::vector<RawKey>& batch) {
  const auto is_character = [&](size_t i, int low, int high) {
    return i < batch.size() && batch[i].status == curses_key::kOk && batch[i].value >= low &&
           batch[i].value <= high;
  };
  // The three bytes of an X10 mouse report (button, column, row) after its ESC [ M.
  const auto past_mouse_bytes = [&](size_t next) { return std::min(next + 3, batch.size()); };
  std::vector<std::string> out;
  for (size_t i = 0; i < batch.size(); ++i) {
    if (batch[i].status == curses_key::kCodeYes && batch[i].value == curses_key::kMouse) {
      // The library knew the report's start; the rest is still to come as characters.
      size_t next = i + 1;
      if (is_character(next, '<', '<')) {
        while (is_character(next, 0x20, 0x3F)) ++next;
        if (is_character(next, 'M', 'M') || is_character(next, 'm', 'm')) ++next;
      } else {
        next = past_mouse_bytes(next);
      }
      out.push_back(keys::kUnknown);
      i = next - 1;
      continue;
    }
    const bool esc = is_character(i, 27, 27);
    if (!esc || !is_character(i + 1, 0, 0x10FFFF) || is_character(i + 1, 27, 27)) {
      out.push_back(DecodeKey(batch[i].status, batch[i].value));
      continue;
    }
    // Esc with more behind it in the same read: the rest of a sequence the library did not
    // know (ESC [ parameters final, ESC O x), a string (ESC ] ... BEL or ESC \), or Alt with
    // a key. One key, and not Esc.
    size_t next = i + 1;
    const int introducer = batch[next++].value;
    if (introducer == '[') {
      const size_t parameters = next;
      while (is_character(next, 0x20, 0x3F)) ++next;  // parameters and intermediates
      if (is_character(next, 0x40, 0x7E)) ++next;     // the final byte
      if (next == parameters + 1 && batch[parameters].value == 'M') next = past_mouse_bytes(next);
    } else if (introducer == 'O') {
      if (is_character(next, 0x20, 0x7E)) ++next;
    } else if (introducer == ']' || introducer == 'P' || introducer == '_' ||
               introducer == '^' || introducer == 'X') {
      while (next < batch.size() && !is_character(next, 7, 7) && !is_character(next, 27, 27)) {
        ++next;
      }
      if (is_character(next, 7, 7)) {
        ++next;
      } else if (is_character(next, 27, 27) && is_character(next + 1, '\\', '\\')) {
        next += 2;
      }
    }
    out.push_back(keys::kUnknown);
    i = next - 1;
  }
  return out;
}

void CharacterDecoder::Feed(unsigned char byte, std::vector<RawKey>& out) {
  if (utf8_) {
    FeedUtf8(byte, out);
  } else {
    FeedLocale(byte, out);
  }
}

void CharacterDecoder::FeedUtf8(unsigned char byte, std::vector<RawKey>& out) {
  for (;;) {
    switch (utf8_decoder_.Feed(byte)) {
      case Utf8Step::kMore:
        return;
      case Utf8Step::kCharacter:
        out.push_back({curses_key::kOk, static_cast<int>(utf8_decoder_.Character())});
        return;
      case Utf8Step::kRefused:
        out.push_back({curses_key::kOk, kInvalidCharacter});
        return;
      case Utf8Step::kBrokenOff:  // refused, and this byte starts afresh
        out.push_back({curses_key::kOk, kInvalidCharacter});
        break;
    }
  }
}

void CharacterDecoder::FeedLocale(unsigned char byte, std::vector<RawKey>& out) {
  const char c = static_cast<char>(byte);
  wchar_t wide = 0;
  const size_t n = std::mbrtowc(&wide, &c, 1, &state_);
  if (n == static_cast<size_t>(-2)) {
    partial_ = true;
    return;
  }
  if (n == static_cast<size_t>(-1)) {
    state_ = std::mbstate_t{};
    out.push_back({curses_key::kOk, kInvalidCharacter});
    // A byte that broke off a character may begin the next one.
    if (partial_) {
      partial_ = false;
      FeedLocale(byte, out);
    }
    return;
  }
  partial_ = false;
  out.push_back({curses_key::kOk, static_cast<int>(wide)});
}

std::string DecodeKey(int status, int value) {
  if (status == curses_key::kOk) return Character(value);
  if (status == curses_key::kCodeYes) return FunctionKey(value);
  return "";
}
