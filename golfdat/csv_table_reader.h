#pragma once
// A spreadsheet's CSV table read a row at a time from pieces of its file, in memory that
// does not grow with the file, for every command that takes one (import, post).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "golfdat/text_encoding.h"

struct ImportFault {
  int line = 0;    // of the CSV file, from 1; where the row starts
  int column = 0;  // the field's place in its row, from 1; 0 for the row as a whole
  std::string text;  // no line end; texts of the file as UTF-8
};

// The bytes of a field kept, a few more where a character would be cut; far beyond any
// field golf keeps.
inline constexpr size_t kCsvFieldKept = 256;
// The most fields a row may have: a row with more ends the table.
inline constexpr size_t kCsvMostFields = 1024;

struct CsvTableRow {
  int line = 0;                     // of the file, from 1; where the row starts
  std::vector<std::string> fields;  // as in the file, quotes undone; a long one only its start
  // Per field: the characters after its kept start that were not kept, blanks at its end
  // not counted; 0 for a field kept whole (up to trailing blanks).
  std::vector<uint64_t> dropped;
};

// Reads RFC 4180 rows, empty lines passed over: a UTF-8 byte order mark allowed; LF, CR LF
// or CR line ends; fields separated by commas, or by semicolons where the header row has one
// before any comma; converted to UTF-8 from Latin-1 or Windows-1252 when the encoding says so.
class CsvTableReader {
 public:
  // The next piece of the file in its argument; false at the end.
  using PieceSource = std::function<bool(std::string&)>;
  CsvTableReader(PieceSource next_piece, CsvEncoding encoding);
  ~CsvTableReader();

  // The next row, the header row first; false at the end of the table: the end of the file,
  // or a fault that ends it (fault() then tells): a quoted field not closed, a byte that is
  // no character of the encoding, a row of more than kCsvMostFields fields, more lines than
  // a line number holds.
  bool Next(CsvTableRow& row);
  const std::optional<ImportFault>& fault() const { return fault_; }

 private:
  // Makes text_ hold unread text from pos_ on; false at the end of the file.
  bool Fill();
  // Passes over the line ends before a row; false at the end of the file.
  bool SkipEmptyLines();
  // Passes over the bytes of a field cut short up to its end or a quote, counting them.
  void DropRun(bool quoted);
  // Ends the table with the fault.
  bool Fail(int column, std::string text);
  // The fault of the byte the encoding has no character for.
  std::string BadByteText() const;
  // Adds one byte to the field being read, as far as it is kept.
  void Keep(char c);
  void EndField(CsvTableRow& row);

  PieceSource next_piece_;
  CsvEncoding encoding_;
  std::unique_ptr<CharsetConversion> conversion_;  // for Latin-1 and Windows-1252
  std::string piece_, text_;  // the file's last piece; its text as UTF-8
  size_t pos_ = 0;            // in text_
  bool started_ = false, ended_ = false;
  std::optional<unsigned char> bad_byte_;  // where the encoding stopped
  char separator_ = 0;                     // 0 until the header row tells
  int64_t line_ = 1;                       // the line of the next byte
  bool after_cr_ = false;                  // the row before ended at a CR
  std::optional<ImportFault> fault_;
  // The field being read.
  std::string field_;
  uint64_t dropped_ = 0, dropped_to_last_nonblank_ = 0;
  bool cut_ = false;
};
