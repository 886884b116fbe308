/*
 * Fits the input to one record's size, then checks that decoding and encoding undo each other,
 * once on bytes and once on records.
 */
#include <algorithm>
#include <cstring>

#include "fuzz/fuzz_targets.h"
#include "store/golfer_record.h"

void FuzzRecordRoundTrip(const uint8_t* data, size_t size) {
  RecordBytes bytes{};
  std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
  const GolferRecord record = DecodeRecord(bytes);
  if (EncodeRecord(record) != bytes) throw FuzzFailure("encode(decode(bytes)) != bytes");
  if (!(DecodeRecord(EncodeRecord(record)) == record)) {
    throw FuzzFailure("decode(encode(record)) != record");
  }
}
