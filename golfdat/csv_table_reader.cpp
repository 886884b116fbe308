/*
 * Splits the pieces of a CSV file into rows with a state machine that mostly goes byte by byte.
 * Next passes over empty lines, then hands bytes to Keep until a separator or a line end calls
 * EndField; whenever text_ is used up, Fill fetches and converts the next piece, so a row may span
 * pieces. A field past its kept length is only counted, in bulk by DropRun. Fail stores the fault
 * that ends the table, and later calls of Next return false at once.
 */
#include "golfdat/csv_table_reader.h"

#include <cstdio>
#include <limits>

namespace {

// line_ has 64 bits and can pass this bound without overflow; Next tests it before a row's line is
// narrowed to int.
constexpr int64_t kMostLines = std::numeric_limits<int>::max();

// True for the second and later bytes of a UTF-8 character: é is C3 A9, and A9 & C0 is 80.
// Counting the other bytes counts characters.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

CsvTableReader::CsvTableReader(PieceSource next_piece, CsvEncoding encoding)
    : next_piece_(std::move(next_piece)), encoding_(encoding) {
  if (encoding_ != CsvEncoding::kUtf8) {
    conversion_ = std::make_unique<CharsetConversion>(
        "UTF-8", encoding_ == CsvEncoding::kLatin1 ? "ISO-8859-1" : "WINDOWS-1252");
  }
}

CsvTableReader::~CsvTableReader() = default;

bool CsvTableReader::Fill() {
  text_.clear();
  pos_ = 0;
  // At the start, enough of the file to tell a byte order mark.
  while (text_.empty() || (!started_ && text_.size() < 3)) {
    if (ended_ || bad_byte_ || !next_piece_(piece_)) {
      ended_ = true;
      break;
    }
    if (!conversion_) {
      text_ += piece_;
    } else {
      // Both encodings give one character a byte, so that each piece converts by itself.
      size_t stopped = 0;
      std::optional<std::string> utf8 = conversion_->Convert(piece_, stopped);
      if (!utf8) {
        // The text before the bad byte is still handed out, so the rows ahead of it are read; the
        // next Fill finds bad_byte_ set and ends the file.
        bad_byte_ = static_cast<unsigned char>(piece_[stopped]);
        utf8 = conversion_->Convert(std::string_view(piece_).substr(0, stopped), stopped);
      }
      text_ += utf8.value_or("");
    }
    if (!started_ && text_.size() >= 3) {
      started_ = true;
      if (text_.starts_with("\xEF\xBB\xBF")) text_.erase(0, 3);
    }
  }
  return !text_.empty();
}

std::string CsvTableReader::BadByteText() const {
  char byte[8];
  std::snprintf(byte, sizeof byte, "0x%02X", bad_byte_.value_or(0));
  return std::string("the byte ") + byte + " is no " +
         (encoding_ == CsvEncoding::kLatin1 ? "Latin-1" : "Windows-1252") + " character";
}

bool CsvTableReader::Fail(int column, std::string text) {
  fault_ = ImportFault{static_cast<int>(std::min(line_, kMostLines)), column, std::move(text)};
  return false;
}

void CsvTableReader::Keep(char c) {
  // A character begun within the kept bytes is kept whole.
  if (!cut_ && (field_.size() < kCsvFieldKept ||
                (Continuation(c) && field_.size() < kCsvFieldKept + 3))) {
    field_ += c;
    return;
  }
  // Once cut, a field takes nothing more until EndField, not even a continuation byte, which would
  // land behind a character it does not belong to.
  cut_ = true;
  if (!Continuation(c)) ++dropped_;
  if (c != ' ') dropped_to_last_nonblank_ = dropped_;
}

void CsvTableReader::EndField(CsvTableRow& row) {
  row.fields.push_back(std::move(field_));
  row.dropped.push_back(dropped_to_last_nonblank_);
  field_.clear();
  dropped_ = dropped_to_last_nonblank_ = 0;
  cut_ = false;
}

// Counts as Keep does for a cut field, but over a whole run. It stops in front of line ends even
// inside quotes, because Next must count the lines.
void CsvTableReader::DropRun(bool quoted) {
  const char* p = text_.data() + pos_;
  const char* const end = text_.data() + text_.size();
  for (; p < end; ++p) {
    const char c = *p;
    if (c == '\r' || c == '\n') break;
    if (quoted ? c == '"' : c == separator_ || (separator_ == 0 && (c == ',' || c == ';'))) break;
    if (Continuation(c)) continue;
    ++dropped_;
    if (c != ' ') dropped_to_last_nonblank_ = dropped_;
  }
  pos_ = static_cast<size_t>(p - text_.data());
}

bool CsvTableReader::SkipEmptyLines() {
  for (;;) {
    if (pos_ >= text_.size() && !Fill()) return false;
    const char* p = text_.data() + pos_;
    const char* const end = text_.data() + text_.size();
    for (; p < end && (*p == '\r' || *p == '\n'); ++p) {
      // The LF of a CR LF ends no other line.
      if (*p == '\r' || !after_cr_) ++line_;
      // Held in a member, so that a CR LF split between two pieces, or between a row's end and
      // this call, counts as one line.
      after_cr_ = *p == '\r';
    }
    pos_ = static_cast<size_t>(p - text_.data());
    if (p < end) {
      after_cr_ = false;
      return true;
    }
  }
}

bool CsvTableReader::Next(CsvTableRow& row) {
  row.fields.clear();
  row.dropped.clear();
  if (fault_) return false;
  if (!SkipEmptyLines()) {
    if (bad_byte_) return Fail(0, BadByteText());
    return false;
  }
  if (line_ > kMostLines) return Fail(0, "the file has more lines than can be counted");
  row.line = static_cast<int>(line_);
  enum class State { kFieldStart, kUnquoted, kQuoted, kQuoteSeen } state = State::kFieldStart;
  int quote_line = 0;
  bool any = false;  // a byte of this row read
  bool quoted_cr = false;  // the byte before, in a quoted field, was a CR
  const auto row_done = [&] {
    EndField(row);
    // A header row of one column shows no separator; the comma is then settled, so a semicolon in
    // a later row is plain text.
    if (separator_ == 0) separator_ = ',';
    return true;
  };
  for (;;) {
    if (pos_ >= text_.size() && !Fill()) {
      if (bad_byte_) return Fail(0, BadByteText());
      if (state == State::kQuoted) {
        // Fail reports line_, so it goes back to where the quote opened. With two fields finished
        // the column is 3.
        line_ = quote_line;
        return Fail(static_cast<int>(row.fields.size()) + 1,
                    "a quoted field is not closed before the end of the file");
      }
      return any && row_done();
    }
    if (cut_ && (state == State::kQuoted || state == State::kUnquoted)) {
      DropRun(state == State::kQuoted);
      if (pos_ >= text_.size()) continue;
    }
    const char c = text_[pos_];
    any = true;
    switch (state) {
      case State::kQuoted:
        ++pos_;
        if (c == '"') {
          state = State::kQuoteSeen;
          continue;
        }
        if (c == '\r' || (c == '\n' && !quoted_cr)) ++line_;
        quoted_cr = c == '\r';
        Keep(c);
        continue;
      case State::kQuoteSeen:
        if (c == '"') {
          ++pos_;
          Keep('"');
          state = State::kQuoted;
          continue;
        }
        // Text after a closing quote is kept as it stands.
        state = State::kUnquoted;
        // The byte is not used up: the unquoted state looks at it again, so "ab"c gives abc and a
        // separator ends the field.
        continue;
      case State::kFieldStart:
        if (c == '"') {
          ++pos_;
          quote_line = static_cast<int>(line_);
          quoted_cr = false;
          state = State::kQuoted;
          continue;
        }
        state = State::kUnquoted;
        [[fallthrough]];
      case State::kUnquoted:
        ++pos_;
        if (separator_ == 0 && (c == ',' || c == ';')) separator_ = c;
        if (c == separator_) {
          EndField(row);
          // A separator ended this field, so another follows: 1024 fields here mean at least 1025.
          if (row.fields.size() == kCsvMostFields) {
            line_ = row.line;
            return Fail(0, "the row has more than " + std::to_string(kCsvMostFields) + " fields");
          }
          state = State::kFieldStart;
          continue;
        }
        if (c == '\r' || c == '\n') {
          ++line_;
          after_cr_ = c == '\r';
          return row_done();
        }
        Keep(c);
        continue;
    }
  }
}
