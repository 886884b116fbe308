#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "text/cp437.h"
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

  // The whole input as keys read in one go: never more keys than reads, each a key text.
  std::vector<RawKey> batch;
  for (size_t i = 0; i < size; ++i) {
    const int read_status = data[i] < 0x20 && data[i] % 7 == 0 ? curses_key::kCodeYes : curses_key::kOk;
    batch.push_back({read_status, data[i]});
  }
  // The same bytes as a UTF-8 terminal sends them: at most one character or refusal per
  // byte, each a code point or kInvalidCharacter.
  CharacterDecoder characters(true);
  std::vector<RawKey> typed;
  for (size_t i = 0; i < size; ++i) characters.Feed(data[i], typed);
  Check(typed.size() <= size, "more characters than bytes");
  for (const RawKey& c : typed) {
    Check(c.value == kInvalidCharacter || (c.value >= 0 && c.value <= 0x10FFFF &&
                                           !(c.value >= 0xD800 && c.value <= 0xDFFF)),
          "a character that is no code point");
  }
  // The terminal and Utf8ToCp437 read the bytes alike: the same characters and refusals, and
  // at the end perhaps one sequence still open that only the whole text refuses.
  const std::string cp437 = Utf8ToCp437(std::string(reinterpret_cast<const char*>(data), size));
  Check(cp437.size() == typed.size() || (cp437.size() == typed.size() + 1 && cp437.back() == '?'),
        "the terminal and Utf8ToCp437 count the characters differently");
  for (size_t k = 0; k < typed.size(); ++k) {
    const auto byte = typed[k].value == kInvalidCharacter
                          ? std::nullopt
                          : UnicodeToCp437(static_cast<char32_t>(typed[k].value));
    Check(cp437[k] == (byte ? static_cast<char>(*byte) : '?'),
          "the terminal and Utf8ToCp437 read a character differently");
  }
  const std::vector<std::string> decoded = DecodeKeys(batch);
  Check(decoded.size() <= batch.size(), "more keys than were read");
  for (const std::string& k : decoded) Check(k.size() <= 2, "a key text longer than two characters");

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
    const bool mapped = b == '\r' || b == 27 || b == '\b' || b == '\t';
    // Other control characters arrive as typed; entries pass over them.
    const bool control_as_typed = status == curses_key::kOk && b < 32 && value == b;
    Check(mapped || control_as_typed || (b >= 32 && b != 127),
          "a control character that was not typed as one");
    if (status == curses_key::kOk && !mapped && !control_as_typed) {
      Check(Cp437ToUnicode(b) == static_cast<char32_t>(value),
            "a typed character decoded to another cp437 character");
    }
  }
  if (status == curses_key::kOk && value >= 32 && value < 127) {
    Check(key == std::string(1, static_cast<char>(value)), "a plain ASCII key changed");
  }
}
