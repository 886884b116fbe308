#pragma once
// The consistency check of a GOLF.DAT: what the program relies on and the file breaks.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "store/golfer_record.h"

struct CheckFinding {
  // A fault makes the check fail; a note (a stored Handicap that its held scores would not
  // give, as after a correction) is only told.
  bool fault = true;
  std::string text;  // one line, no line end; texts of the file as UTF-8
};

// The check of a file taken piece by piece: a length that is not a whole number of records,
// more records than the program takes, and in the records the program could load (the first
// 1000) duplicate key names, TotalScores outside 0 to 20, a Mark other than "*" or a blank
// and the handicap notes. Its memory does not grow with the file.
class GolfDatCheck {
 public:
  // The next whole records of the file, in order.
  void Take(std::string_view records);
  // Whether records still to come would be examined.
  bool WantsMore() const;
  // The findings, the length's first and then the records' in the order of the file, for a
  // file of `size` bytes.
  std::vector<CheckFinding> Finish(uint64_t size) const;

 private:
  void Examine(const GolferRecord& golfer);
  uint64_t records_ = 0;
  // Key name (all 30 bytes) to the first record that holds it.
  std::map<std::string, uint64_t> first_with_key_;
  std::vector<CheckFinding> findings_;
};

// The findings for the bytes of a whole GOLF.DAT held in memory.
std::vector<CheckFinding> CheckGolfDat(std::string_view bytes);
