#pragma once
// GOLF.DAT as the companion command sees it: the whole file read once, never written; the
// store cuts it into its records (DecodeRecords).
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "store/golfer_record.h"

// A file that cannot be examined at all: what() is one line naming the file and why.
class GolfDatUnreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole content of the file. Throws GolfDatUnreadable for a missing, unreadable or
// empty file and for a directory. Opens it read-only.
std::string ReadGolfDat(const std::string& path);

// A record's text field as the user reads it: without its trailing blanks, as UTF-8.
std::string FieldText(std::string_view cp437_field);
