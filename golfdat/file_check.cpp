#include "golfdat/file_check.h"

#include <array>
#include <cstdio>
#include <map>

#include "golfdat/golf_dat_bytes.h"
#include "golfers/handicap_calculation.h"
#include "store/score_lists.h"
#include "store/store.h"

namespace {

// "record 4 (SMITH)": how a finding names a golfer.
std::string RecordName(size_t number, const GolferRecord& golfer) {
  return "record " + std::to_string(number) + " (\"" + FieldText(golfer.KeyName.Text()) +
         "\")";
}

std::string ByteText(uint8_t byte) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return hex;
}

void CheckLength(size_t size, std::vector<CheckFinding>& findings) {
  const size_t records = size / layout::kRecordSize;
  const size_t stray = size % layout::kRecordSize;
  if (stray != 0) {
    findings.push_back({true, "length " + std::to_string(size) +
                                  " bytes is not a whole number of 214-byte records (" +
                                  std::to_string(stray) + (stray == 1 ? " byte" : " bytes") +
                                  " after record " +
                                  std::to_string(records) + ")"});
  }
  if (records > static_cast<size_t>(kMaxRecords)) {
    findings.push_back({true, std::to_string(records) + " records; golf takes at most " +
                                  std::to_string(kMaxRecords)});
  }
}

void CheckHandicap(size_t number, const GolferRecord& golfer,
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

std::vector<CheckFinding> CheckGolfDat(std::string_view bytes) {
  std::vector<CheckFinding> findings;
  CheckLength(bytes.size(), findings);
  const std::vector<GolferRecord> golfers = DecodeRecords(bytes);
  // Key name (all 30 bytes) to the first record that holds it.
  std::map<std::string, size_t> first_with_key;
  for (size_t i = 0; i < golfers.size(); ++i) {
    const GolferRecord& golfer = golfers[i];
    const size_t number = i + 1;
    const auto [first, inserted] = first_with_key.emplace(golfer.KeyName.Text(), number);
    if (!inserted) {
      findings.push_back({true, RecordName(number, golfer) +
                                    ": duplicate key name, the same as record " +
                                    std::to_string(first->second)});
    }
    if (golfer.TotalScores < 0 || golfer.TotalScores > layout::kMaxScores) {
      findings.push_back({true, RecordName(number, golfer) + ": TotalScores " +
                                    std::to_string(golfer.TotalScores) +
                                    " is outside 0 to 20"});
    }
    const uint8_t mark = golfer.Mark.bytes[0];
    if (mark != '*' && mark != ' ') {
      findings.push_back({true, RecordName(number, golfer) + ": Mark is byte " +
                                    ByteText(mark) + ", neither \"*\" nor a blank"});
    }
    CheckHandicap(number, golfer, findings);
  }
  return findings;
}
