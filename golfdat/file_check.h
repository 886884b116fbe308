#pragma once
// The consistency check of a GOLF.DAT: what the program relies on and the file breaks.
#include <string>
#include <string_view>
#include <vector>

struct CheckFinding {
  // A fault makes the check fail; a note (a stored Handicap that its held scores would not
  // give, as after a correction) is only told.
  bool fault = true;
  std::string text;  // one line, no line end; texts of the file as UTF-8
};

// The findings for the bytes of a GOLF.DAT, in the order of the file: a length that is not
// a whole number of records, more records than the program takes, duplicate key names,
// TotalScores outside 0 to 20, a Mark other than "*" or a blank, and the handicap notes.
std::vector<CheckFinding> CheckGolfDat(std::string_view bytes);
