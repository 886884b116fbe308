#pragma once
// The files the companion command reads, each read whole and once; the store cuts GOLF.DAT
// into its records (DecodeRecords).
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

// The whole content of the file (none for an empty one). Throws GolfDatUnreadable for a
// missing or unreadable file and for a directory. Opens it read-only.
std::string ReadGolfDat(const std::string& path);
// The whole content of a regular file, opened read-only; a missing file reads as no bytes
// when missing_is_empty. Throws GolfDatUnreadable otherwise, and for anything that is not a
// regular file (a folder, a pipe, a device); kind names what was expected ("CSV file").
std::string ReadRegularFile(const std::string& path, bool missing_is_empty,
                            const std::string& kind);

// A record's text field as the user reads it: without its trailing blanks, as UTF-8.
std::string FieldText(std::string_view cp437_field);
