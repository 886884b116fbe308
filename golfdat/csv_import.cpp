#include "golfdat/csv_import.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>

#include "golfdat/csv_export.h"
#include "golfdat/fault_messages.h"
#include "golfdat/text_encoding.h"
#include "golfers/handicap_calculation.h"
#include "store/journal_line.h"
#include "store/key_name_match.h"
#include "store/store.h"
#include "text/cp437.h"
#include "text/trim.h"
#include "text/upper_case.h"
#include "text/utf8.h"
#include "text/whole_number.h"

namespace {

constexpr std::string_view kNotUtf8 = "is not UTF-8";

// The faults of one import: the first ones kept, the others counted. The first text that is
// not UTF-8 tells how to read the file; the others only say so.
class FaultList {
 public:
  explicit FaultList(ImportedGolfers& result) : result_(result) {}
  void Add(ImportFault fault) {
    ++result_.fault_count;
    if (result_.faults.size() >= ImportedGolfers::kMostFaultsKept) return;
    if (!hinted_ && fault.text.ends_with(kNotUtf8)) {
      fault.text += ": save the file from the spreadsheet as \"CSV UTF-8\", or name its "
                    "encoding with --encoding latin1 or --encoding cp1252";
      hinted_ = true;
    }
    result_.faults.push_back(std::move(fault));
  }
  // The fault after which the table cannot be valid: kept whatever came before.
  void Stop(ImportFault fault) {
    ++result_.fault_count;
    result_.faults.push_back(std::move(fault));
    result_.stopped = true;
  }
  size_t count() const { return result_.fault_count; }

 private:
  ImportedGolfers& result_;
  bool hinted_ = false;
};

// Code page 437 for the Unicode characters it has, the glyphs of its control bytes included.
std::optional<uint8_t> Cp437Byte(char32_t ch) {
  static const std::map<char32_t, uint8_t> table = [] {
    std::map<char32_t, uint8_t> t;
    for (int b = 1; b < 256; ++b) t.emplace(Cp437ToUnicode(static_cast<uint8_t>(b)), b);
    return t;
  }();
  const auto it = table.find(ch);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

// UTF-8 to code page 437; on failure, the reason (UTF-8 as in the file where it can be).
bool ToCp437(std::string_view utf8, std::string& cp437, std::string& why) {
  cp437.clear();
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Character character = Utf8CharacterAt(utf8, i);
    if (!character.valid) {
      why = kNotUtf8;
      return false;
    }
    const char32_t ch = character.value;
    const std::optional<uint8_t> byte = ch == 0 ? std::nullopt : Cp437Byte(ch);
    if (!byte) {
      why = "holds \"" + std::string(utf8.substr(i, character.size)) +
            "\", a character golf cannot keep";
      if (ch < 32) why = "holds a control character golf cannot keep";
      return false;
    }
    cp437 += static_cast<char>(*byte);
    i += character.size;
  }
  return true;
}

// The columns a row's values are taken from, by header name; -1 for a column not there.
struct Columns {
  int key = -1, date = -1, last = -1, first = -1, mark = -1, card = -1, total = -1,
      handicap = -1;
  std::array<int, layout::kMaxScores + 1> score{}, rating{};
};

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool ReadHeader(const CsvTableRow& header, Columns& columns, FaultList& faults) {
  std::vector<std::pair<std::string, int*>> known = {
      {"KeyName", &columns.key},       {"Date", &columns.date},
      {"LastName", &columns.last},     {"FirstName", &columns.first},
      {"Mark", &columns.mark},         {"CardNumber", &columns.card},
      {"TotalScores", &columns.total}, {"Handicap", &columns.handicap}};
  columns.score.fill(-1);
  columns.rating.fill(-1);
  for (int k = 1; k <= layout::kMaxScores; ++k) {
    known.emplace_back("Score" + std::to_string(k), &columns.score[static_cast<size_t>(k)]);
    known.emplace_back("CourseRating" + std::to_string(k),
                       &columns.rating[static_cast<size_t>(k)]);
  }
  bool good = true;
  for (size_t c = 0; c < header.fields.size(); ++c) {
    const std::string name = TrimBlanks(header.fields[c]);
    for (auto& [known_name, place] : known) {
      if (!SameName(name, known_name)) continue;
      if (*place >= 0) {
        faults.Add({header.line, static_cast<int>(c) + 1,
                    "the column " + known_name + " stands twice (first as column " +
                        std::to_string(*place + 1) + ")"});
        good = false;
      } else {
        *place = static_cast<int>(c);
      }
    }
  }
  if (columns.key < 0) {
    faults.Add({header.line, 0, "the header row has no KeyName column"});
    good = false;
  }
  return good;
}

// A date of the form MM-DD-YYYY or YYYY-MM-DD in the form golfers' dates are typed in,
// MM-DD-YY; empty when the text has that form but is no day of the calendar; nothing for
// any other text.
std::optional<std::string> ShortDate(std::string_view text) {
  if (text.size() != 10) return std::nullopt;
  const auto number = [&](size_t at, size_t digits) {
    return ReadWholeNumber(text.substr(at, digits), Sign::kNone).value.value_or(-1);
  };
  int year = -1, month = -1, day = -1;
  if (text[2] == '-' && text[5] == '-') {
    month = number(0, 2), day = number(3, 2), year = number(6, 4);
  } else if (text[4] == '-' && text[7] == '-') {
    year = number(0, 4), month = number(5, 2), day = number(8, 2);
  }
  if (year < 0 || month < 0 || day < 0) return std::nullopt;
  if (!IsCalendarDate(year, month, day)) return "";
  char shown[32];
  std::snprintf(shown, sizeof shown, "%02d-%02d-%02d", month, day, year % 100);
  return shown;
}

// Checks one row and builds its golfer; faults go to the list.
class RowReader {
 public:
  RowReader(const CsvTableRow& row, FaultList& faults) : row_(row), faults_(faults) {}

  // The text of a column as code page 437, within width; empty for a column not there.
  std::string Text(int column, std::string_view name, size_t width) {
    if (column < 0) return "";
    std::string cp437, why;
    const std::string value = UndoSpreadsheetGuard(Field(column));
    if (!ToCp437(value, cp437, why)) {
      Fault(column, std::string(name) + " " + why);
      return "";
    }
    // Of a field cut short, the characters not kept count too.
    const uint64_t dropped = Dropped(column);
    if (dropped == 0) cp437 = TrimTrailingBlanks(cp437);
    const uint64_t length = cp437.size() + dropped;
    if (length > width) {
      Fault(column, std::string(name) + " \"" + MessageText(value) + "\" has " +
                        std::to_string(length) + " characters; at most " + std::to_string(width));
    }
    return cp437;
  }

  // The Date: MM-DD-YYYY and YYYY-MM-DD as MM-DD-YY, other texts as they stand.
  std::string Date(int column) {
    if (column < 0) return "";
    const std::string typed = TrimBlanks(UndoSpreadsheetGuard(Field(column)));
    const std::optional<std::string> shown = ShortDate(typed);
    if (!shown || Dropped(column) > 0) return Text(column, "Date", layout::kDateWidth);
    if (shown->empty()) Fault(column, "Date \"" + typed + "\" is no day of the calendar");
    return *shown;
  }

  // A 16-bit number; an empty field is nothing.
  std::optional<int16_t> Number(int column, std::string_view name) {
    if (column < 0) return std::nullopt;
    const std::string text = TrimBlanks(Field(column));
    if (text.empty()) return std::nullopt;
    std::optional<int16_t> value;
    if (Dropped(column) == 0) value = ReadWholeNumber(text, Sign::kPlusOrMinus).value;
    if (!value) {
      Fault(column, std::string(name) + " \"" + MessageText(text) +
                        "\" is not a whole number from -32768 to 32767");
    }
    return value;
  }

  // Whether the column is missing or its field is blank.
  bool Blank(int column) const {
    return column < 0 || (Dropped(column) == 0 && TrimBlanks(Field(column)).empty());
  }

  void Fault(int column, std::string text) {
    faults_.Add({row_.line, column + 1, std::move(text)});
  }

 private:
  const std::string& Field(int column) const { return row_.fields[static_cast<size_t>(column)]; }
  uint64_t Dropped(int column) const { return row_.dropped[static_cast<size_t>(column)]; }
  const CsvTableRow& row_;
  FaultList& faults_;
};

int16_t WorkedHandicap(const GolferRecord& g) {
  if (g.TotalScores < 1) return 0;
  WorkLists lists;
  CopyScoresFromRecord(g, lists);
  return CalculateHandicap(lists.Scores, lists.CourseRatings, g.TotalScores).handicap;
}

// The held pairs are refused as golf refuses them when they are entered: a score minus its
// course rating must fit what a record holds. Pairs beyond TotalScores are only kept.
void CheckHeldPairs(const GolferRecord& g, const Columns& columns, RowReader& reader) {
  for (int k = 1; k <= g.TotalScores; ++k) {
    const auto K = static_cast<size_t>(k);
    if (DifferentialFits(g.Score[K], g.CourseRating[K])) continue;
    const std::string n = std::to_string(k);
    reader.Fault(columns.score[K] >= 0 ? columns.score[K] : columns.rating[K],
                 "Score" + n + " " + std::to_string(g.Score[K]) + " minus CourseRating" + n +
                     " " + std::to_string(g.CourseRating[K]) +
                     " is not between -32768 and 32767");
  }
}

}  // namespace

ImportedGolfers ReadImportCsv(CsvTableReader& table, const std::vector<GolferRecord>& existing) {
  ImportedGolfers result;
  FaultList faults(result);
  CsvTableRow header;
  if (!table.Next(header)) {
    faults.Add(table.fault() ? *table.fault() : ImportFault{1, 0, "the file holds no header row"});
    return result;
  }
  Columns columns;
  if (!ReadHeader(header, columns, faults)) return result;

  // Each key name, in the form a typed key is compared with, to where it stands; the rows'
  // keys are upper-cased already.
  std::map<std::string, std::string> key_seen;
  for (const GolferRecord& g : existing) {
    key_seen.emplace(ComparableKeyName(g.KeyName.Text()), "already in GOLF.DAT");
  }
  const size_t width = header.fields.size();
  size_t rows = existing.size();  // the golfers there would be, faulty rows counted
  CsvTableRow row;
  while (table.Next(row)) {
    if (row.fields.size() == 1 && row.fields[0].empty()) continue;  // an empty line
    if (++rows > static_cast<size_t>(kMaxRecords)) {
      faults.Stop({row.line, 0, "one golfer too many: golf takes at most " +
                                    std::to_string(kMaxRecords) +
                                    " golfers in all; reading stops here"});
      break;
    }
    if (row.fields.size() != width) {
      faults.Add({row.line, 0, "the row has " + std::to_string(row.fields.size()) +
                                   " fields; the header row has " + std::to_string(width)});
      continue;
    }
    RowReader reader(row, faults);
    GolferRecord g;
    const size_t faults_before = faults.count();
    const std::string key = UpperCase(reader.Text(columns.key, "KeyName", layout::kKeyNameWidth));
    const bool key_read = faults.count() == faults_before;
    g.KeyName.Set(key);
    g.Date.Set(reader.Date(columns.date));
    g.LastName.Set(reader.Text(columns.last, "LastName", layout::kLastNameWidth));
    g.FirstName.Set(reader.Text(columns.first, "FirstName", layout::kFirstNameWidth));
    // Any length: a mark other than "*" is told as such, not as too long.
    const std::string mark =
        TrimBlanks(reader.Text(columns.mark, "Mark", std::string::npos));
    if (mark != "" && mark != "*") {
      reader.Fault(columns.mark, "Mark \"" + MessageText(Cp437ToUtf8(mark)) +
                                     "\" is neither \"*\" nor empty");
    }
    g.Mark.Set(mark);
    g.CardNumber = reader.Number(columns.card, "CardNumber").value_or(0);
    int last_pair = 0;
    for (int k = 1; k <= layout::kMaxScores; ++k) {
      const auto K = static_cast<size_t>(k);
      const std::string n = std::to_string(k);
      g.Score[K] = reader.Number(columns.score[K], "Score" + n).value_or(0);
      g.CourseRating[K] = reader.Number(columns.rating[K], "CourseRating" + n).value_or(0);
      if (g.Score[K] != 0 || g.CourseRating[K] != 0) last_pair = k;
      // A score without its rating would be held against a rating of 0.
      if (!reader.Blank(columns.score[K]) && reader.Blank(columns.rating[K])) {
        reader.Fault(columns.rating[K] >= 0 ? columns.rating[K] : columns.score[K],
                     "Score" + n + " has no course rating: " +
                         (columns.rating[K] >= 0 ? "CourseRating" + n + " is empty"
                                                 : "the table has no CourseRating" + n +
                                                       " column"));
      }
    }
    g.TotalScores = reader.Number(columns.total, "TotalScores").value_or(
        columns.total < 0 ? static_cast<int16_t>(last_pair) : int16_t{0});
    if (g.TotalScores < 0 || g.TotalScores > layout::kMaxScores) {
      reader.Fault(columns.total, "TotalScores " + std::to_string(g.TotalScores) +
                                      " is outside 0 to 20");
      g.TotalScores = 0;
    }
    const std::optional<int16_t> handicap = reader.Number(columns.handicap, "Handicap");
    CheckHeldPairs(g, columns, reader);
    g.Handicap = handicap ? *handicap : WorkedHandicap(g);

    if (!key_read) {
      // Its fault is told; a blank or duplicate key would only repeat it.
    } else if (TrimBlanks(key).empty()) {
      reader.Fault(columns.key, "KeyName is blank");
    } else {
      const auto [seen, is_new] =
          key_seen.emplace(key, "the same as on line " + std::to_string(row.line));
      if (!is_new) {
        reader.Fault(columns.key,
                     "KeyName \"" + MessageText(Cp437ToUtf8(key)) + "\" is " + seen->second);
      }
    }
    result.golfers.push_back(g);
  }
  if (table.fault()) faults.Stop(*table.fault());
  if (result.fault_count > 0) result.golfers.clear();
  return result;
}

ImportedGolfers ReadImportCsv(std::string_view csv, const std::vector<GolferRecord>& existing,
                              CsvEncoding encoding) {
  bool given = false;
  CsvTableReader table(
      [&](std::string& piece) {
        if (given) return false;
        given = true;
        piece.assign(csv);
        return !piece.empty();
      },
      encoding);
  return ReadImportCsv(table, existing);
}
