/*
 * Checks blank trimming and number parsing on one arbitrary line. The trimmed text is compared
 * with the line itself, and the parser's answer with that of a small second parser written here,
 * which shares no code with the first. Both see the same untrimmed line, so blank handling is part
 * of the comparison.
 */
#include <string>
#include <string_view>

#include "console/entry.h"
#include "fuzz/fuzz_targets.h"
#include "text/trim.h"

namespace {

// What a number entry takes, written plainly: blanks around, one optional sign, digits;
// empty is 0; beyond -32768 to 32767 is an overflow.
NumberParse ModelNumberEntry(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {int16_t{0}, false};
  const std::string_view text = line.substr(first, line.find_last_not_of(' ') - first + 1);
  const bool negative = text[0] == '-';
  const std::string_view digits = text[0] == '-' || text[0] == '+' ? text.substr(1) : text;
  if (digits.empty()) return {};
  for (char c : digits) {
    if (c < '0' || c > '9') return {};
  }
  // For digits that are all zeros the search gives npos; capping it at the size leaves an empty
  // text, which counts as 0 below. "00042" leaves "42".
  const std::string_view significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  // Six significant digits are at least 100000, so out of range for either sign; stopping here
  // also keeps std::stol from throwing on a very long line.
  if (significant.size() > 5) return {std::nullopt, true};
  long value = significant.empty() ? 0 : std::stol(std::string(significant));
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return {std::nullopt, true};
  return {static_cast<int16_t>(value), false};
}

}  // namespace

void FuzzNumberParse(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);

  const std::string trimmed = TrimBlanks(line);
  if (trimmed.empty()) {
    if (line.find_first_not_of(' ') != std::string_view::npos) {
      throw FuzzFailure("TrimBlanks emptied a line that is not all blanks");
    }
  } else {
    const size_t at = line.find_first_not_of(' ');
    if (trimmed.front() == ' ' || trimmed.back() == ' ' || line.substr(at, trimmed.size()) != trimmed ||
        line.find_first_not_of(' ', at + trimmed.size()) != std::string_view::npos) {
      throw FuzzFailure("TrimBlanks removed more or less than the outer blanks");
    }
  }

  const NumberParse got = ParseNumberEntry(line);
  const NumberParse want = ModelNumberEntry(line);
  if (got.value != want.value || got.overflow != want.overflow) {
    throw FuzzFailure("ParseNumberEntry differs from the model of a number entry");
  }
  if (got.value && got.overflow) throw FuzzFailure("a value and an overflow at once");
}
