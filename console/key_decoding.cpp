#include "console/key_decoding.h"

#include <optional>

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

namespace {

// The bytes of one read batch and where the pieces of a terminal's own reports end in it.
class Batch {
 public:
  explicit Batch(const std::vector<RawKey>& keys) : keys_(keys) {}

  bool Character(size_t i, int low, int high) const {
    return i < keys_.size() && keys_[i].status == curses_key::kOk && keys_[i].value >= low &&
           keys_[i].value <= high;
  }
  // Just past the CSI sequence whose parameters start at i: parameter and intermediate
  // bytes, then the final byte; nothing when the final byte has not come.
  std::optional<size_t> ControlSequenceEnd(size_t i) const {
    while (Character(i, 0x20, 0x3F)) ++i;
    if (!Character(i, 0x40, 0x7E)) return std::nullopt;
    return i + 1;
  }
  // Just past the three bytes of an X10 mouse report (button, column, row), each 32 or
  // more, also past 127 where the locale cannot read them; nothing when they have not come.
  std::optional<size_t> X10ReportEnd(size_t i) const {
    for (size_t end = i + 3; i < end; ++i) {
      if (!Character(i, 0x20, 0x10FFFF) && !Character(i, kInvalidCharacter, kInvalidCharacter)) {
        return std::nullopt;
      }
    }
    return i;
  }
  // Just past the body of an SGR mouse report, three numbers between semicolons and M or m
  // (the whole report is ESC [ < body).
  std::optional<size_t> SgrReportEnd(size_t i) const {
    for (int number = 0; number < 3; ++number) {
      if (number > 0 && !Character(i++, ';', ';')) return std::nullopt;
      if (!Character(i, '0', '9')) return std::nullopt;
      while (Character(i, '0', '9')) ++i;
    }
    if (!Character(i, 'M', 'M') && !Character(i, 'm', 'm')) return std::nullopt;
    return i + 1;
  }
  // Just past the terminator of the OSC, DCS, SOS, PM or APC string whose text starts at i:
  // printable characters, then BEL or ESC \. Nothing when a key comes first or the
  // terminator has not come, for then this is no string a terminal sent.
  std::optional<size_t> TerminalStringEnd(size_t i) const {
    while (Character(i, 0x20, 0x7E) || Character(i, 0xA0, 0x10FFFF)) ++i;
    if (Character(i, 7, 7)) return i + 1;
    if (Character(i, 27, 27) && Character(i + 1, '\\', '\\')) return i + 2;
    return std::nullopt;
  }

 private:
  const std::vector<RawKey>& keys_;
};

bool IntroducesTerminalString(int value) {
  return value == ']' || value == 'P' || value == 'X' || value == '^' || value == '_';
}

}  // namespace

std::vector<std::string> DecodeKeys(const std::vector<RawKey>& raw) {
  const Batch batch(raw);
  std::vector<std::string> out;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i].status == curses_key::kCodeYes && raw[i].value == curses_key::kMouse) {
      // The library knew the report's start (ESC [ M or ESC [ <); the rest is still to
      // come as characters. Without it the mouse key stands alone and the rest are keys.
      const size_t body = batch.Character(i + 1, '<', '<') ? i + 2 : i + 1;
      const auto end = batch.SgrReportEnd(body).value_or(batch.X10ReportEnd(i + 1).value_or(i + 1));
      out.push_back(keys::kUnknown);
      i = end - 1;
      continue;
    }
    const bool esc = batch.Character(i, 27, 27);
    if (!esc || !batch.Character(i + 1, 0, 0x10FFFF) || batch.Character(i + 1, 27, 27)) {
      out.push_back(DecodeKey(raw[i].status, raw[i].value));
      continue;
    }
    // Esc with more behind it in the same read is one key, and not Esc: the whole of a
    // sequence or report the library did not know when all of it is here (ESC [ parameters
    // final, ESC [ M and a mouse report's three bytes, ESC O x, a string ended by BEL or
    // ESC \), otherwise Esc and the next character alone (Alt with a key); what follows
    // them is keys.
    const int introducer = raw[i + 1].value;
    std::optional<size_t> end;
    if (introducer == '[') {
      end = batch.ControlSequenceEnd(i + 2);
      if (end == i + 3 && raw[i + 2].value == 'M') end = batch.X10ReportEnd(i + 3);
    } else if (introducer == 'O' && batch.Character(i + 2, 0x20, 0x7E)) {
      end = i + 3;
    } else if (IntroducesTerminalString(introducer)) {
      end = batch.TerminalStringEnd(i + 2);
    }
    out.push_back(keys::kUnknown);
    i = end.value_or(i + 2) - 1;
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
