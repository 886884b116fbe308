#pragma once
// Texts in other character sets than UTF-8, converted by the C library's iconv: the CSV files
// of spreadsheets that save in Latin-1 or Windows-1252, and the output for a terminal whose
// locale is not UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One conversion from one character set to another, as iconv names them.
class CharsetConversion {
 public:
  // Throws std::system_error when iconv knows no such conversion.
  CharsetConversion(const std::string& to, const std::string& from);
  ~CharsetConversion();
  CharsetConversion(const CharsetConversion&) = delete;
  CharsetConversion& operator=(const CharsetConversion&) = delete;

  // The whole text converted, or nothing when a sequence in it cannot be: `stopped` is then
  // where that sequence starts in `text`.
  std::optional<std::string> Convert(std::string_view text, size_t& stopped);

 private:
  void* handle_;
};

// The encodings a CSV file is read in: UTF-8 unless named.
enum class CsvEncoding { kUtf8, kLatin1, kCp1252 };

// The encoding of an --encoding value: "utf8", "latin1" or "cp1252" (any letter case);
// nothing for another word.
std::optional<CsvEncoding> CsvEncodingNamed(std::string_view name);
