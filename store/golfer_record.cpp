/*
 * Converts golfers between GolferRecord and the 214 stored bytes, singly or as a run of records.
 * Encoding and decoding visit the same fields at the same offsets from layout, so a change to one
 * must be made in the other. Values are copied unchecked, which lets odd stored contents survive a
 * round trip.
 */
#include "store/golfer_record.h"

#include <algorithm>
#include <cstring>

namespace {

// Stores the low byte first, whatever the machine's own order: 300 becomes 2C 01, and -2 becomes
// FE FF.
void PutInt16(RecordBytes& out, size_t offset, int16_t value) {
  const auto u = static_cast<uint16_t>(value);
  out[offset] = static_cast<uint8_t>(u & 0xFF);
  out[offset + 1] = static_cast<uint8_t>(u >> 8);
}

// The bytes are joined as an unsigned value before the sign is applied: FE FF gives 65534, then
// -2.
int16_t GetInt16(const RecordBytes& in, size_t offset) {
  return static_cast<int16_t>(static_cast<uint16_t>(in[offset] | (in[offset + 1] << 8)));
}

// Copies exactly N bytes without padding, so zero bytes stay zero and are not turned into blanks.
template <size_t N>
void PutText(RecordBytes& out, size_t offset, const FixedText<N>& text) {
  std::copy(text.bytes.begin(), text.bytes.end(), out.begin() + static_cast<long>(offset));
}

template <size_t N>
void GetText(const RecordBytes& in, size_t offset, FixedText<N>& text) {
  std::copy_n(in.begin() + static_cast<long>(offset), N, text.bytes.begin());
}

}  // namespace

RecordBytes EncodeRecord(const GolferRecord& r) {
  RecordBytes out{};
  PutText(out, layout::kKeyName, r.KeyName);
  PutText(out, layout::kDate, r.Date);
  PutText(out, layout::kFirstName, r.FirstName);
  PutText(out, layout::kLastName, r.LastName);
  PutText(out, layout::kMark, r.Mark);
  std::copy(r.Reserved.begin(), r.Reserved.end(),
            out.begin() + static_cast<long>(layout::kReserved));
  PutInt16(out, layout::kCardNumber, r.CardNumber);
  PutInt16(out, layout::kTotalScores, r.TotalScores);
  PutInt16(out, layout::kHandicap, r.Handicap);
  // Positions count from 1 as in the record; element 0 has no place in the file, and whatever it
  // holds is not stored.
  for (int k = 1; k <= layout::kMaxScores; ++k) {
    PutInt16(out, layout::ScoreOffset(k), r.Score[k]);
    PutInt16(out, layout::CourseRatingOffset(k), r.CourseRating[k]);
  }
  return out;
}

GolferRecord DecodeRecord(const RecordBytes& in) {
  // Element 0 of both score arrays keeps its initial 0, so two decoded records compare equal
  // whenever their stored fields do.
  GolferRecord r;
  GetText(in, layout::kKeyName, r.KeyName);
  GetText(in, layout::kDate, r.Date);
  GetText(in, layout::kFirstName, r.FirstName);
  GetText(in, layout::kLastName, r.LastName);
  GetText(in, layout::kMark, r.Mark);
  std::copy_n(in.begin() + static_cast<long>(layout::kReserved), layout::kReservedWidth,
              r.Reserved.begin());
  r.CardNumber = GetInt16(in, layout::kCardNumber);
  r.TotalScores = GetInt16(in, layout::kTotalScores);
  r.Handicap = GetInt16(in, layout::kHandicap);
  for (int k = 1; k <= layout::kMaxScores; ++k) {
    r.Score[k] = GetInt16(in, layout::ScoreOffset(k));
    r.CourseRating[k] = GetInt16(in, layout::CourseRatingOffset(k));
  }
  return r;
}

std::string EncodeRecords(const std::vector<GolferRecord>& records) {
  std::string bytes;
  bytes.reserve(records.size() * layout::kRecordSize);
  for (const GolferRecord& record : records) {
    const RecordBytes b = EncodeRecord(record);
    bytes.append(b.begin(), b.end());
  }
  return bytes;
}

std::vector<GolferRecord> DecodeRecords(std::string_view bytes) {
  std::vector<GolferRecord> records;
  // Rounds down: 500 bytes give 2 records and the last 72 are passed over, so a caller that must
  // notice them has to check the length itself.
  const size_t count = bytes.size() / layout::kRecordSize;
  records.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    RecordBytes raw{};
    std::memcpy(raw.data(), bytes.data() + i * layout::kRecordSize, raw.size());
    records.push_back(DecodeRecord(raw));
  }
  return records;
}
