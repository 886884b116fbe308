#pragma once
// One line of DELETED.DTA, written by golf's filter and read back by golfdat. The archive is
// read by other programs too, so its form is fixed byte for byte:
//
//   "key name","Date","LastName","FirstName","Mark",CardNumber,Handicap,Score 1,Course 1,...
//
// 47 fields joined by single commas and ended by CR LF: the five texts without their trailing
// blanks (leading blanks stay) in double quotes, nothing escaped; the numbers in plain decimal,
// the 20 score and course-rating pairs last. TotalScores is not written.
#include <optional>
#include <string>
#include <string_view>

#include "store/golfer_record.h"

// The text fields of a golfer's archive line, each without its trailing blanks (leading
// blanks stay): its key name, Date, LastName, FirstName and Mark.
struct ArchiveFields {
  std::string KeyName;
  std::string Date;
  std::string LastName;
  std::string FirstName;
  std::string Mark;
};

// Takes the text fields of the golfer in the buffer for its archive line.
ArchiveFields CopyForExport(const GolferRecord& buffer);

// The golfer's archive line, CR LF included. A CR, LF or NUL byte in a text is written as a
// blank, so that every golfer is one line.
std::string ArchiveLine(const GolferRecord& buffer);

// The golfer a line holds (without its line end), or nothing when it is not an archive line:
// a wrong field count, a text longer than its field or a number that is not plain decimal
// within 16 bits. The texts are padded back to their widths, Reserved is zero and TotalScores
// is the number of pairs up to the last one that is not 0 and 0.
std::optional<GolferRecord> ParseArchiveLine(std::string_view line);
