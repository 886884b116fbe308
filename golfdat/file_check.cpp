/*
 * Gathers findings about a GOLF.DAT while its records pass through in pieces. Take cuts each piece
 * into records and hands them, up to kMaxRecords, to Examine, which appends to findings_; Finish
 * puts the length findings, worked out from the file size alone, in front of those. records_ runs
 * on across calls to Take, so the pieces must come in file order and each must start on a record
 * boundary.
 */
#include "golfdat/file_check.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <map>

#include "golfdat/field_text.h"
#include "golfers/handicap_calculation.h"
#include "store/score_lists.h"
#include "store/store.h"

namespace {

// "record 4 (SMITH)": how a finding names a golfer.
std::string RecordName(uint64_t number, const GolferRecord& golfer) {
  return "record " + std::to_string(number) + " (\"" + FieldText(golfer.KeyName.Text()) +
         "\")";
}

// Two hex digits even for small values, so a zero byte shows as 0x00.
std::string ByteText(uint8_t byte) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return hex;
}

void CheckLength(uint64_t size, std::vector<CheckFinding>& findings) {
  // For a file of 650 bytes this gives 3 records and 8 stray bytes, as 3 times 214 is 642.
  const uint64_t records = size / layout::kRecordSize;
  const uint64_t stray = size % layout::kRecordSize;
  if (stray != 0) {
    findings.push_back({true, "length " + std::to_string(size) +
                                  " bytes is not a whole number of 214-byte records (" +
                                  std::to_string(stray) + (stray == 1 ? " byte" : " bytes") +
                                  " after record " +
                                  std::to_string(records) + ")"});
  }
  if (records > static_cast<uint64_t>(kMaxRecords)) {
    findings.push_back({true, std::to_string(records) + " records; golf takes at most " +
                                  std::to_string(kMaxRecords)});
    findings.push_back({false, "note: the records after record " + std::to_string(kMaxRecords) +
                                   " are not examined"});
  }
}

void CheckHandicap(uint64_t number, const GolferRecord& golfer,
                   std::vector<CheckFinding>& findings) {
  const int held = golfer.TotalScores;
  if (held < 1 || held > layout::kMaxScores) return;  // no scores, or a fault told already
  WorkLists lists;
  CopyScoresFromRecord(golfer, lists);
  const int16_t computed = CalculateHandicap(lists.Scores, lists.CourseRatings, held).handicap;
  if (computed == golfer.Handicap) return;
  findings.push_back({false, "note: " + RecordName(number, golfer) + ": stored Handicap " +
                                 std::to_string(golfer.Handicap) + ", its " +
                                 std::to_string(held) + " held scores give " +
                                 std::to_string(computed)});
}

}  // namespace

void GolfDatCheck::Take(std::string_view records) {
  // A tail shorter than a record is passed over without a finding here; Finish reports it from the
  // size.
  for (size_t at = 0; at + layout::kRecordSize <= records.size(); at += layout::kRecordSize) {
    ++records_;
    // Beyond what the program can load, no record is examined, so that neither the findings
    // nor the key names grow with the file.
    if (records_ > static_cast<uint64_t>(kMaxRecords)) continue;
    RecordBytes raw{};
    std::memcpy(raw.data(), records.data() + at, raw.size());
    Examine(DecodeRecord(raw));
  }
}

// Strictly less, since once record 1000 is examined the next one would be skipped. A caller may
// stop reading then, but must still give Finish the full file size, or the length findings come
// out wrong.
bool GolfDatCheck::WantsMore() const { return records_ < static_cast<uint64_t>(kMaxRecords); }

void GolfDatCheck::Examine(const GolferRecord& golfer) {
  const uint64_t number = records_;
  // emplace leaves an existing entry alone, so a third record with the same key is reported
  // against the first holder, not the second.
  const auto [first, inserted] = first_with_key_.emplace(golfer.KeyName.Text(), number);
  if (!inserted) {
    findings_.push_back({true, RecordName(number, golfer) +
                                   ": duplicate key name, the same as record " +
                                   std::to_string(first->second)});
  }
  // CheckHandicap returns early on these same values, so a bad count gives this one finding and
  // the work lists are not filled from it.
  if (golfer.TotalScores < 0 || golfer.TotalScores > layout::kMaxScores) {
    findings_.push_back({true, RecordName(number, golfer) + ": TotalScores " +
                                   std::to_string(golfer.TotalScores) + " is outside 0 to 20"});
  }
  const uint8_t mark = golfer.Mark.bytes[0];
  if (mark != '*' && mark != ' ') {
    findings_.push_back({true, RecordName(number, golfer) + ": Mark is byte " + ByteText(mark) +
                                   ", neither \"*\" nor a blank"});
  }
  CheckHandicap(number, golfer, findings_);
}

std::vector<CheckFinding> GolfDatCheck::Finish(uint64_t size) const {
  std::vector<CheckFinding> findings;
  CheckLength(size, findings);
  findings.insert(findings.end(), findings_.begin(), findings_.end());
  return findings;
}

std::vector<CheckFinding> CheckGolfDat(std::string_view bytes) {
  GolfDatCheck check;
  check.Take(bytes);
  return check.Finish(bytes.size());
}
