#include "golfdat/csv_import.h"
#include "golfdat/csv_rows.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>

#include "golfdat/csv_export.h"
#include "golfdat/text_encoding.h"
#include "golfers/handicap_calculation.h"
#include "store/key_name_match.h"
#include "store/store.h"
#include "text/cp437.h"
#include "text/trim.h"
#include "text/upper_case.h"
#include "text/utf8.h"
#include "text/whole_number.h"

namespace {

struct TableRow {
  int line = 0;
  std::vector<std::string> fields;
};

constexpr std::string_view kNotUtf8 = "is not UTF-8";

// The separator of the fields: a comma, or a semicolon where the header row has one before
// any comma (spreadsheets whose decimal mark is a comma save so). Quoted text is passed over.
char Separator(std::string_view text) {
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == ',' || c == '\n') break;
    if (c == ';') return ';';
  }
  return ',';
}

// Rows of RFC 4180 fields. An unterminated quoted field is a fault and ends the table.
std::vector<TableRow> SplitCsv(std::string_view text, char separator,
                               std::vector<ImportFault>& faults) {
  std::vector<TableRow> rows;
  int line = 1;
  size_t i = 0;
  while (i < text.size()) {
    TableRow row{line, {}};
    std::string field;
    bool row_done = false;
    while (!row_done) {
      if (i < text.size() && text[i] == '"' && field.empty()) {
        const int started = line;
        ++i;
        for (;;) {
          if (i >= text.size()) {
            faults.push_back({started, static_cast<int>(row.fields.size()) + 1,
                              "a quoted field is not closed before the end of the file"});
            return rows;
          }
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (text[i] == '\n') ++line;
          field += text[i++];
        }
      }
      // Up to the next separator or line end (text after a closing quote is kept as it stands).
      while (i < text.size() && text[i] != separator && text[i] != '\n' &&
             !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
        field += text[i++];
      }
      row.fields.push_back(field);
      field.clear();
      if (i < text.size() && text[i] == separator) {
        ++i;
        continue;
      }
      if (i < text.size()) {
        i += text[i] == '\r' ? 2 : 1;
        ++line;
      }
      row_done = true;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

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

bool ReadHeader(const TableRow& header, Columns& columns, std::vector<ImportFault>& faults) {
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
        faults.push_back({header.line, static_cast<int>(c) + 1,
                          "the column " + known_name + " stands twice (first as column " +
                              std::to_string(*place + 1) + ")"});
        good = false;
      } else {
        *place = static_cast<int>(c);
      }
    }
  }
  if (columns.key < 0) {
    faults.push_back({header.line, 0, "the header row has no KeyName column"});
    good = false;
  }
  return good;
}

// Checks one row and builds its golfer; faults go to the list.
class RowReader {
 public:
  RowReader(const TableRow& row, std::vector<ImportFault>& faults) : row_(row), faults_(faults) {}

  // The text of a column as code page 437, within width; empty for a column not there.
  std::string Text(int column, std::string_view name, size_t width) {
    if (column < 0) return "";
    std::string cp437, why;
    const std::string value = UndoSpreadsheetGuard(Field(column));
    if (!ToCp437(value, cp437, why)) {
      Fault(column, std::string(name) + " " + why);
      return "";
    }
    cp437 = TrimTrailingBlanks(cp437);
    if (cp437.size() > width) {
      Fault(column, std::string(name) + " \"" + value + "\" has " + std::to_string(cp437.size()) +
                        " characters; at most " + std::to_string(width));
    }
    return cp437;
  }

  // A 16-bit number; an empty field is nothing.
  std::optional<int16_t> Number(int column, std::string_view name) {
    if (column < 0) return std::nullopt;
    const std::string text = TrimBlanks(Field(column));
    if (text.empty()) return std::nullopt;
    const std::optional<int16_t> value = ReadWholeNumber(text, Sign::kPlusOrMinus).value;
    if (!value) {
      Fault(column, std::string(name) + " \"" + text +
                        "\" is not a whole number from -32768 to 32767");
    }
    return value;
  }

  void Fault(int column, std::string text) {
    faults_.push_back({row_.line, column + 1, std::move(text)});
  }

 private:
  const std::string& Field(int column) const { return row_.fields[static_cast<size_t>(column)]; }
  const TableRow& row_;
  std::vector<ImportFault>& faults_;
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

// The file's text in UTF-8; nothing, with the fault, when a byte is no character of the
// encoding named.
std::optional<std::string> Utf8Text(std::string_view csv, CsvEncoding encoding,
                                    std::vector<ImportFault>& faults) {
  if (encoding == CsvEncoding::kUtf8) return std::string(csv);
  const bool latin1 = encoding == CsvEncoding::kLatin1;
  CharsetConversion conversion("UTF-8", latin1 ? "ISO-8859-1" : "WINDOWS-1252");
  size_t stopped = 0;
  std::optional<std::string> utf8 = conversion.Convert(csv, stopped);
  if (!utf8) {
    const auto line = std::count(csv.begin(), csv.begin() + static_cast<long>(stopped), '\n');
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(csv[stopped]));
    faults.push_back({static_cast<int>(line) + 1, 0,
                      std::string("the byte ") + byte + " is no " +
                          (latin1 ? "Latin-1" : "Windows-1252") + " character"});
  }
  return utf8;
}

// The first field that is not UTF-8 tells how to read the file; the others only say so.
void HintAtEncoding(std::vector<ImportFault>& faults) {
  for (ImportFault& fault : faults) {
    if (!fault.text.ends_with(kNotUtf8)) continue;
    fault.text += ": save the file from the spreadsheet as \"CSV UTF-8\", or name its "
                  "encoding with --encoding latin1 or --encoding cp1252";
    return;
  }
}

}  // namespace

ImportedGolfers ReadImportCsv(std::string_view file, const std::vector<GolferRecord>& existing,
                              CsvEncoding encoding) {
  ImportedGolfers result;
  std::vector<ImportFault>& faults = result.faults;
  const std::optional<std::string> utf8 = Utf8Text(file, encoding, faults);
  if (!utf8) return result;
  std::string_view csv = *utf8;
  if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
  const std::vector<TableRow> rows = SplitCsv(csv, Separator(csv), faults);
  if (rows.empty()) {
    if (faults.empty()) faults.push_back({1, 0, "the file holds no header row"});
    return result;
  }
  Columns columns;
  if (!ReadHeader(rows[0], columns, faults)) return result;

  // Each key name, in the form a typed key is compared with, to where it stands; the rows'
  // keys are upper-cased already.
  std::map<std::string, std::string> key_seen;
  for (const GolferRecord& g : existing) {
    key_seen.emplace(ComparableKeyName(g.KeyName.Text()), "already in GOLF.DAT");
  }
  const size_t width = rows[0].fields.size();
  for (size_t r = 1; r < rows.size(); ++r) {
    const TableRow& row = rows[r];
    if (row.fields.size() == 1 && row.fields[0].empty()) continue;  // an empty line
    if (row.fields.size() != width) {
      faults.push_back({row.line, 0, "the row has " + std::to_string(row.fields.size()) +
                                         " fields; the header row has " + std::to_string(width)});
      continue;
    }
    RowReader reader(row, faults);
    GolferRecord g;
    const size_t faults_before = faults.size();
    const std::string key = UpperCase(reader.Text(columns.key, "KeyName", layout::kKeyNameWidth));
    const bool key_read = faults.size() == faults_before;
    g.KeyName.Set(key);
    g.Date.Set(reader.Text(columns.date, "Date", layout::kDateWidth));
    g.LastName.Set(reader.Text(columns.last, "LastName", layout::kLastNameWidth));
    g.FirstName.Set(reader.Text(columns.first, "FirstName", layout::kFirstNameWidth));
    // Any length: a mark other than "*" is told as such, not as too long.
    const std::string mark =
        TrimBlanks(reader.Text(columns.mark, "Mark", std::string::npos));
    if (mark != "" && mark != "*") {
      reader.Fault(columns.mark, "Mark \"" + Cp437ToUtf8(mark) + "\" is neither \"*\" nor empty");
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
        reader.Fault(columns.key, "KeyName \"" + Cp437ToUtf8(key) + "\" is " + seen->second);
      }
    }
    if (existing.size() + result.golfers.size() + 1 > static_cast<size_t>(kMaxRecords)) {
      reader.Fault(-1, "one golfer too many: golf takes at most " +
                           std::to_string(kMaxRecords) + " golfers in all");
    }
    result.golfers.push_back(g);
  }
  HintAtEncoding(faults);
  return result;
}

std::vector<CsvTableRow> ReadCsvRows(std::string_view csv, std::vector<ImportFault>& faults) {
  if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
  std::vector<CsvTableRow> rows;
  for (TableRow& row : SplitCsv(csv, Separator(csv), faults)) {
    rows.push_back({row.line, std::move(row.fields)});
  }
  return rows;
}
