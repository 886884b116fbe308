/*
 * Builds the golfers in memory from a fixed random seed, encodes them in one go and replaces the
 * file at the path with the bytes.
 */
#include "bench/thousand_golfers.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "store/golfer_record.h"

void WriteThousandGolfers(const std::string& path) {
  // The constant seed gives each run of the same build the same key names, so runs work on equal
  // data.
  std::mt19937 random(1000);
  std::uniform_int_distribution<int> letter('A', 'Z');
  std::vector<GolferRecord> golfers;
  for (int i = 1; i <= 1000; ++i) {
    GolferRecord record{};
    std::string key;
    for (int k = 0; k < 12; ++k) key += static_cast<char>(letter(random));
    record.KeyName.Set(key);
    record.LastName.Set(key.substr(0, 8));
    record.FirstName.Set("PAT");
    record.Date.Set("12-23-26");
    record.Mark.Set("");
    record.CardNumber = static_cast<int16_t>(i);
    record.TotalScores = layout::kMaxScores;
    for (int k = 1; k <= layout::kMaxScores; ++k) {
      // Scores run from 80 to 94: golfer 1 has 82 in slot 1 and 80 in slot 14, where i + k is 15.
      // Slots count from 1.
      record.Score[k] = static_cast<int16_t>(80 + (i + k) % 15);
      record.CourseRating[k] = 71;
    }
    golfers.push_back(record);
  }
  const std::string bytes = EncodeRecords(golfers);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}
