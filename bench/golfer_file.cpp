/*
 * Builds a repeatable golfer file in memory and writes it in one go. One generator, seeded from
 * the count, supplies the names, dates, scores and final order, so adding or moving a draw changes
 * every later value. Marking comes after the shuffle and draws nothing, so marked and unmarked
 * files hold the same golfers in the same order.
 */
#include "bench/golfer_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "store/golfer_record.h"

namespace {

constexpr const char* kLastNames[] = {
    "SMITH",    "JOHNSON",  "WILLIAMS", "BROWN",   "JONES",     "GARCIA",  "MILLER",
    "DAVIS",    "RODRIGUEZ", "MARTINEZ", "HERNANDEZ", "LOPEZ",  "GONZALEZ", "WILSON",
    "ANDERSON", "THOMAS",   "TAYLOR",   "MOORE",   "JACKSON",   "MARTIN",  "LEE",
    "PEREZ",    "THOMPSON", "WHITE",    "HARRIS",  "SANCHEZ",   "CLARK",   "RAMIREZ",
    "LEWIS",    "ROBINSON", "WALKER",   "YOUNG",   "ALLEN",     "KING",    "WRIGHT",
    "SCOTT",    "TORRES",   "NGUYEN",   "HILL",    "FLORES",    "GREEN",   "ADAMS",
    "NELSON",   "BAKER",    "HALL",     "RIVERA",  "CAMPBELL",  "MITCHELL", "O'CONNOR",
    "VAN DER BERG"};
constexpr const char* kFirstNames[] = {
    "JAMES", "MARY",  "ROBERT", "PATRICIA", "JOHN",   "JENNIFER", "MICHAEL", "LINDA",
    "DAVID", "ELIZABETH", "WILLIAM", "BARBARA", "RICHARD", "SUSAN", "JOSEPH", "JESSICA",
    "TOM",   "SARAH", "CHRIS",  "KAREN",    "ED",     "NANCY",    "AL",      "LISA",
    "JO",    "BETTY", "SAM",    "HELEN",    "PAT",    "SANDRA"};

}  // namespace

void WriteGolfers(const std::string& path, int count, bool half_marked) {
  std::mt19937 random(static_cast<unsigned>(count) * 7919u + 1u);
  // Both ends are included, which is why the name picks stop at size - 1.
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::vector<GolferRecord> golfers;
  std::set<std::string> keys;
  for (int i = 1; i <= count; ++i) {
    GolferRecord record{};
    const std::string last = kLastNames[pick(0, std::size(kLastNames) - 1)];
    const std::string first = kFirstNames[pick(0, std::size(kFirstNames) - 1)];
    std::string key = last + " " + first;
    // Keys stay unique when names repeat: a second SMITH TOM gets the key SMITH TOM 2, a third
    // SMITH TOM 3. LastName and FirstName keep the plain names.
    for (int n = 2; keys.count(key) != 0; ++n) key = last + " " + first + " " + std::to_string(n);
    keys.insert(key);
    record.KeyName.Set(key);
    record.LastName.Set(last);
    record.FirstName.Set(first);
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%02d", pick(1, 12), pick(1, 28), pick(0, 99));
    record.Date.Set(date);
    record.Mark.Set("");
    record.CardNumber = static_cast<int16_t>(pick(1, 9999));
    record.TotalScores = static_cast<int16_t>(pick(0, 20));
    // Scores are stored from index 1; entry 0 and those past TotalScores keep the zeros of
    // record{}.
    for (int k = 1; k <= record.TotalScores; ++k) {
      record.Score[k] = static_cast<int16_t>(pick(68, 115));
      record.CourseRating[k] = static_cast<int16_t>(pick(67, 74));
    }
    record.Handicap = static_cast<int16_t>(record.TotalScores == 0 ? 0 : pick(0, 36));
    golfers.push_back(record);
  }
  std::shuffle(golfers.begin(), golfers.end(), random);
  if (half_marked) {
    // Indexes 1, 3, 5 and so on, by place in the shuffled file: of five golfers, the second and
    // fourth are marked.
    for (size_t i = 1; i < golfers.size(); i += 2) golfers[i].Mark.Set("*");
  }
  const std::string bytes = EncodeRecords(golfers);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here too, since the stream stays in its failed state through the
  // write.
  if (!out) throw std::runtime_error("cannot write " + path);
}
