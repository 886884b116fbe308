#include "maintenance/archive_line.h"

#include <gtest/gtest.h>

#include "tests/store_harness.h"

TEST(ArchiveLine, FieldsQuotedNumbersPlainCommasAndCrLf) {
  GolferRecord example =
      MakeGolfer("KEY A", "Last", "First", {{88, 70}, {91, 71}}, 17, 12, "01-02-93");
  example.Mark.Set("*");
  std::string zeros;
  for (int i = 0; i < 36; ++i) zeros += ",0";
  EXPECT_EQ(ArchiveLine(example),
            "\"KEY A\",\"01-02-93\",\"Last\",\"First\",\"*\",17,12,88,70,91,71" + zeros + "\r\n");

  GolferRecord odd = MakeGolfer("  LEAD", " O'Brien \"Ob\"", "", {}, -5, -3, "");
  odd.Mark.Set("*");
  odd.TotalScores = 7;  // not written
  for (int k = 1; k <= 20; ++k) {
    odd.Score[k] = static_cast<int16_t>(k == 20 ? 32767 : -k);
    odd.CourseRating[k] = static_cast<int16_t>(k == 20 ? -32768 : 60 + k);
  }
  std::string pairs;
  for (int k = 1; k <= 19; ++k) pairs += "," + std::to_string(-k) + "," + std::to_string(60 + k);
  EXPECT_EQ(ArchiveLine(odd), "\"  LEAD\",\"\",\" O'Brien \"Ob\"\",\"\",\"*\",-5,-3" + pairs +
                                  ",32767,-32768\r\n");
  int commas = 0;
  for (char c : ArchiveLine(example)) commas += c == ',';
  EXPECT_EQ(commas, 46);
}

TEST(ArchiveLine, LineBreaksAndNulBytesInADamagedRecordBecomeBlanks) {
  GolferRecord damaged = MakeGolfer("KEY", "", "Fi\rrst", {}, 1, 2, "01\n02");
  damaged.Mark.Set("*");
  damaged.LastName.bytes.fill(0);  // a field never written: all NUL bytes
  damaged.KeyName.bytes[1] = '\r';
  damaged.KeyName.bytes[2] = '\n';
  std::string zeros;
  for (int i = 0; i < 40; ++i) zeros += ",0";
  const std::string line = ArchiveLine(damaged);
  EXPECT_EQ(line, "\"K  \",\"01 02\",\"" + std::string(15, ' ') + "\",\"Fi rst\",\"*\",1,2" +
                      zeros + "\r\n");
  EXPECT_EQ(line.find('\n'), line.size() - 1);
}
