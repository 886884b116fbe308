#pragma once
// GolferRecord: the golfer as the program holds it, decoded from and encoded to the exact
// 214 bytes of record_layout.h.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/record_layout.h"
#include "text/trim.h"

// A text of fixed width: a stored value is cut to the width or padded with blanks; it is
// read back whole. The bytes are cp437 with no terminator; a record read beyond the end of
// the file holds zero bytes here.
template <size_t N>
struct FixedText {
  std::array<uint8_t, N> bytes{};

  void Set(std::string_view value) {
    for (size_t i = 0; i < N; ++i) {
      bytes[i] = i < value.size() ? static_cast<uint8_t>(value[i]) : uint8_t{' '};
    }
  }
  // All N characters, trailing blanks included.
  std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
  // Without the trailing blanks (character 32 only).
  std::string Trimmed() const { return TrimTrailingBlanks(Text()); }
  bool operator==(const FixedText&) const = default;
};

struct GolferRecord {
  FixedText<layout::kKeyNameWidth> KeyName;
  FixedText<layout::kDateWidth> Date;
  FixedText<layout::kFirstNameWidth> FirstName;
  FixedText<layout::kLastNameWidth> LastName;
  FixedText<layout::kMarkWidth> Mark;
  std::array<uint8_t, layout::kReservedWidth> Reserved{};
  int16_t CardNumber = 0;
  int16_t TotalScores = 0;
  int16_t Handicap = 0;
  // Positions 1 to 20; element 0 is not used.
  std::array<int16_t, layout::kMaxScores + 1> Score{};
  std::array<int16_t, layout::kMaxScores + 1> CourseRating{};

  bool IsMarked() const { return Mark.bytes[0] == '*'; }
  bool operator==(const GolferRecord&) const = default;
};

using RecordBytes = std::array<uint8_t, layout::kRecordSize>;

RecordBytes EncodeRecord(const GolferRecord& record);
GolferRecord DecodeRecord(const RecordBytes& bytes);

// The bytes of a data file holding these records in this order.
std::string EncodeRecords(const std::vector<GolferRecord>& records);
// The whole records of the bytes in file order; bytes after the last whole record are left
// out, as the program leaves them out.
std::vector<GolferRecord> DecodeRecords(std::string_view bytes);
