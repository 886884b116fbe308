#include <cstring>
#include <string>

#include "console/cp437.h"
#include "console/key_decoding.h"
#include "fuzz/fuzz_targets.h"

namespace {

void Check(bool holds, const char* what) {
  if (!holds) throw FuzzFailure(what);
}

}  // namespace

// Byte 0 picks the status (a character, a function key, or any other value from bytes
// 5 to 8); bytes 1 to 4 are the value.
void FuzzKeyDecoding(const uint8_t* data, size_t size) {
  uint8_t bytes[9] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  int32_t value = 0, other_status = 0;
  std::memcpy(&value, bytes + 1, 4);
  std::memcpy(&other_status, bytes + 5, 4);
  const int status = bytes[0] % 3 == 0   ? curses_key::kOk
                     : bytes[0] % 3 == 1 ? curses_key::kCodeYes
                                         : other_status;

  const std::string key = DecodeKey(status, value);
  if (status != curses_key::kOk && status != curses_key::kCodeYes) {
    Check(key.empty(), "a key from a failed read");
    return;
  }
  Check(key.size() <= 2, "a key text longer than two characters");
  if (key.size() == 2) {
    Check(key[0] == '\0', "a two-character key that is not an extended key");
    return;
  }
  if (key.size() == 1) {
    const auto b = static_cast<uint8_t>(key[0]);
    const bool control = b == '\r' || b == 27 || b == '\b' || b == '\t';
    Check(control || (b >= 32 && b != 127), "a control character other than Enter, Esc, "
                                            "Backspace or Tab");
    if (status == curses_key::kOk && !control) {
      Check(Cp437ToUnicode(b) == static_cast<char32_t>(value),
            "a typed character decoded to another cp437 character");
    }
  }
  if (status == curses_key::kOk && value >= 32 && value < 127) {
    Check(key == std::string(1, static_cast<char>(value)), "a plain ASCII key changed");
  }
}
