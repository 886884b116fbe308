#pragma once
// A store on a temporary folder, and golfers to fill it with.
#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/data_file.h"
#include "store/golfer_record.h"
#include "store/key_index.h"
#include "store/store.h"
#include "tests/temp_dir.h"

// A golfer with the given texts and score pairs; unmarked, zero Reserved.
inline GolferRecord MakeGolfer(std::string_view key, std::string_view last = "",
                               std::string_view first = "",
                               std::vector<std::pair<int, int>> pairs = {}, int card = 0,
                               int handicap = 0, std::string_view date = "") {
  GolferRecord r;
  r.KeyName.Set(key);
  r.LastName.Set(last);
  r.FirstName.Set(first);
  r.Date.Set(date);
  r.Mark.Set("");
  r.CardNumber = static_cast<int16_t>(card);
  r.Handicap = static_cast<int16_t>(handicap);
  r.TotalScores = static_cast<int16_t>(pairs.size());
  for (size_t k = 0; k < pairs.size() && k < 20; ++k) {
    r.Score[k + 1] = static_cast<int16_t>(pairs[k].first);
    r.CourseRating[k + 1] = static_cast<int16_t>(pairs[k].second);
  }
  return r;
}

// The bytes of a GOLF.DAT holding these records in this order.
inline std::string GolfDatBytes(const std::vector<GolferRecord>& records) {
  return EncodeRecords(records);
}

// The 214 bytes of one golfer.
inline std::string GolferBytes(const GolferRecord& record) { return EncodeRecords({record}); }

// The store and the buffers of one run on a temporary folder.
struct StoreHarness {
  StoreHarness() { store.directory = dir.path(); }
  ~StoreHarness() {
    if (store.fd >= 0) ::close(store.fd);
  }

  // Writes GOLF.DAT with these records, opens it and builds the index, as start-up does.
  void OpenWith(const std::vector<GolferRecord>& records) {
    WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(records));
    OpenDataFile(store);
    if (store.RecordCount != 0) LoadIndex(store, buffer);
  }
  std::string DataBytes() const { return ReadFileBytes(dir.File("GOLF.DAT")); }
  // GOLF.LOG as it stands; empty when there is none.
  std::string JournalText() const { return ReadFileBytes(dir.File("GOLF.LOG")); }
  GolferRecord RecordInFile(int n) const {
    const std::string bytes = DataBytes();
    RecordBytes b{};
    for (size_t i = 0; i < b.size() && (n - 1) * 214 + i < bytes.size(); ++i) {
      b[i] = static_cast<uint8_t>(bytes[(n - 1) * 214 + i]);
    }
    return DecodeRecord(b);
  }

  TempDir dir;
  Store store;
  GolferRecord buffer;
  WorkLists lists;
};
