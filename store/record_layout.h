#pragma once
// The 214-byte golfer record of GOLF.DAT, the one place that draws it:
//
//   offset  width  field
//        0     30  KeyName      text, capitals, blank padded
//       30      8  Date         text
//       38     10  FirstName    text
//       48     15  LastName     text
//       63      1  Mark         "*" marked for deletion, blank otherwise
//       64     64  Reserved     kept byte for byte, zero in a new record
//      128      2  CardNumber   signed 16-bit, low byte first
//      130      2  TotalScores  0 to 20
//      132      2  Handicap
//      134     80  20 pairs: Score k at 134 + 4(k-1), CourseRating k at 136 + 4(k-1)
#include <cstddef>

namespace layout {
constexpr size_t kRecordSize = 214;
constexpr size_t kKeyName = 0, kKeyNameWidth = 30;
constexpr size_t kDate = 30, kDateWidth = 8;
constexpr size_t kFirstName = 38, kFirstNameWidth = 10;
constexpr size_t kLastName = 48, kLastNameWidth = 15;
constexpr size_t kMark = 63, kMarkWidth = 1;
constexpr size_t kReserved = 64, kReservedWidth = 64;
constexpr size_t kCardNumber = 128;
constexpr size_t kTotalScores = 130;
constexpr size_t kHandicap = 132;
constexpr size_t kPairs = 134;
constexpr int kMaxScores = 20;
constexpr size_t ScoreOffset(int k) { return kPairs + 4 * static_cast<size_t>(k - 1); }
constexpr size_t CourseRatingOffset(int k) { return ScoreOffset(k) + 2; }
static_assert(CourseRatingOffset(kMaxScores) + 2 == kRecordSize);
}  // namespace layout
