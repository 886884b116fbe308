/*
 * Writes journal entries as lines and reads them back. Formatting escapes the key and the details,
 * while the time, the action and the numbers go out as they are. Parsing splits at every tab
 * before it undoes any escape, which works because an escaped field holds no raw tab. It then
 * checks the fields and gives no entry as soon as one does not fit.
 */
#include "store/journal_line.h"

#include <cstring>
#include <vector>

#include "text/whole_number.h"

namespace {

constexpr std::string_view kActions[] = {journal::kAdded,   journal::kScoresAdded,
                                         journal::kChanged, journal::kCorrected,
                                         journal::kMarked,  journal::kUnmarked,
                                         journal::kKept,    journal::kArchived,
                                         journal::kImported, journal::kRestored};

void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
}

// Reverses AppendEscaped in one pass, so a backslash that came from a doubled one is never taken
// as the start of another escape.
std::optional<std::string> Unescaped(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
    // A backslash at the very end has no character to go with it.
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// A handicap as golf writes it: an optional '-' and digits, within 16 bits.
std::optional<int16_t> Number(std::string_view text) {
  return ReadWholeNumber(text, Sign::kMinus).value;
}

// The two digits of the text from `at` as a number.
int TwoDigits(std::string_view text, size_t at) { return (text[at] - '0') * 10 + text[at + 1] - '0'; }

// "YYYY-MM-DD HH:MM:SS", a day of the calendar and a time of the clock (a leap second too).
bool IsTime(std::string_view text) {
  constexpr std::string_view kForm = "0000-00-00 00:00:00";
  if (text.size() != kForm.size()) return false;
  for (size_t i = 0; i < kForm.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A '0' in the form stands for any digit; the other characters stand for themselves. TwoDigits
    // checks nothing, so this loop must pass first.
    if (kForm[i] == '0' ? !digit : text[i] != kForm[i]) return false;
  }
  // The year is put together from two pairs: "2024" gives 20 * 100 + 24.
  const int year = TwoDigits(text, 0) * 100 + TwoDigits(text, 2);
  return IsCalendarDate(year, TwoDigits(text, 5), TwoDigits(text, 8)) &&
         TwoDigits(text, 11) <= 23 && TwoDigits(text, 14) <= 59 && TwoDigits(text, 17) <= 60;
}

// Details are triples for a change or a correction, at least one pair for scores, any
// number of pairs for an import, the archive's name for a restore, and none for the rest.
bool DetailsFit(std::string_view action, size_t count) {
  if (action == journal::kChanged || action == journal::kCorrected) {
    return count > 0 && count % 3 == 0;
  }
  if (action == journal::kScoresAdded) return count > 0;
  if (action == journal::kImported) return true;
  if (action == journal::kRestored) return count == 1;
  return count == 0;
}

}  // namespace

bool IsCalendarDate(int year, int month, int day) {
  // February is listed with 29 days; the return below takes the 29th away outside leap years, so
  // 2000-02-29 passes and 1900-02-29 does not.
  constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month is tested before it indexes kDays; month 0 or 13 would read outside the array.
  return month >= 1 && month <= 12 && day >= 1 && day <= kDays[month - 1] &&
         !(month == 2 && day == 29 && !leap);
}

std::string FormatJournalLine(const JournalEntry& entry) {
  std::string line = entry.when;
  line += '\t';
  line += entry.action;
  line += '\t';
  AppendEscaped(line, entry.key);
  line += '\t';
  if (entry.before) line += std::to_string(*entry.before);
  line += '\t';
  line += std::to_string(entry.after);
  for (const std::string& detail : entry.details) {
    line += '\t';
    AppendEscaped(line, detail);
  }
  line += '\n';
  return line;
}

std::optional<JournalEntry> ParseJournalLine(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t at = 0;;) {
    const size_t tab = line.find('\t', at);
    // Two tabs in a row give an empty field, which is how a missing before arrives:
    // "add\tKEY\t\t12" splits into "add", "KEY", "" and "12".
    fields.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
    if (tab == std::string_view::npos) break;
    at = tab + 1;
  }
  if (fields.size() < 5 || !IsTime(fields[0])) return std::nullopt;
  JournalEntry entry;
  entry.when = std::string(fields[0]);
  for (const std::string_view action : kActions) {
    if (fields[1] == action) entry.action = std::string(action);
  }
  // The five fixed fields were counted above, so the subtraction cannot wrap. An action not in
  // kActions is still empty here.
  if (entry.action.empty() || !DetailsFit(entry.action, fields.size() - 5)) return std::nullopt;
  const std::optional<std::string> key = Unescaped(fields[2]);
  const std::optional<int16_t> after = Number(fields[4]);
  if (!key || !after) return std::nullopt;
  entry.key = *key;
  entry.after = *after;
  // An empty before is accepted for additions alone; text that is present must be a valid number
  // whatever the action.
  if (!fields[3].empty()) {
    entry.before = Number(fields[3]);
    if (!entry.before) return std::nullopt;
  } else if (!IsAddition(entry.action)) {
    return std::nullopt;
  }
  for (size_t i = 5; i < fields.size(); ++i) {
    std::optional<std::string> detail = Unescaped(fields[i]);
    if (!detail) return std::nullopt;
    entry.details.push_back(std::move(*detail));
  }
  return entry;
}
