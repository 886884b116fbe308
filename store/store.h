#pragma once
// The golfer data store of one run: the open data file, RecordCount, the key-name index and
// the results of the last lookup. Created once at start-up and passed by reference.
#include <array>
#include <cstdint>
#include <string>

#include "store/golfer_record.h"
#include "store/score_lists.h"  // the work lists passed along with the store

constexpr int kMaxRecords = 1000;
constexpr size_t kIndexKeyWidth = 35;

struct IndexEntry {
  int16_t RecordNumber = 0;
  FixedText<kIndexKeyWidth> Key;  // the record's 30-character KeyName and 5 blanks
};

class InstanceLock;

struct Store {
  // The folder that holds GOLF.DAT and the filter's files.
  std::string directory = ".";
  int fd = -1;
  // The program's lock, extended to each data file opened; none in tests of one store.
  InstanceLock* lock = nullptr;
  int16_t RecordCount = 0;
  // Positions 1 to kMaxRecords; element 0 is not used.
  std::array<IndexEntry, kMaxRecords + 1> KeyIndex{};
  int16_t IndexPosition = 0;
  bool Found = false;
};
