#pragma once
// One line of DELETED.DTA: the archive of filtered-out golfers, read by other programs, so
// its form is fixed byte for byte.
#include <string>

#include "store/golfer_record.h"

// The text fields of a golfer's archive line, each without its trailing blanks (leading
// blanks stay): its key name, Date, LastName, FirstName and Mark.
struct ExportFields {
  std::string KeyName;
  std::string Date;
  std::string LastName;
  std::string FirstName;
  std::string Mark;
};

// Takes the text fields of the golfer in the buffer for its archive line.
ExportFields CopyForExport(const GolferRecord& buffer);

// The golfer's archive line: the five texts in double quotes (nothing escaped), CardNumber,
// Handicap and the 20 score and course-rating pairs in plain decimal, 47 fields joined by
// single commas, ended by CR LF. TotalScores is not written. A CR, LF or NUL byte in a text
// is written as a blank, so that every golfer is one line.
std::string ArchiveLine(const GolferRecord& buffer);
