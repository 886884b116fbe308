#include "store/archive_line.h"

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

namespace {

// Sets every score and course rating, from `from` on, to 0.
void ClearPairsFrom(GolferRecord& g, int from) {
  for (int k = from; k <= 20; ++k) g.Score[k] = g.CourseRating[k] = 0;
}

}  // namespace

TEST(ArchiveLine, EveryFieldReadsBackAtItsEdges) {
  struct Case {
    const char* what;
    GolferRecord golfer;
    GolferRecord back;  // what the line reads back as
  };
  std::vector<Case> cases;

  // Every text at its full width, the numbers at both ends of 16 bits, all 20 pairs held.
  GolferRecord widest = MakeGolfer(std::string(30, 'K'), "L" + std::string(13, 'a') + "z",
                                   "F" + std::string(8, 'b') + "y", {}, 32767, -32768, "12-31-99");
  widest.Mark.Set("*");
  for (int k = 1; k <= 20; ++k) {
    widest.Score[k] = static_cast<int16_t>(k % 2 ? 32767 : -32768);
    widest.CourseRating[k] = static_cast<int16_t>(k % 2 ? -32768 : 32767);
  }
  widest.TotalScores = 20;
  cases.push_back({"widest", widest, widest});

  // Leading blanks stay and trailing ones come back as padding; quotes and commas inside the
  // texts; TotalScores counts up to the last pair held, whatever the record said, and
  // Reserved comes back zero.
  GolferRecord blanks = MakeGolfer("  LEAD  KEY  ", " O'Brien \"Ob\" ", " Al, Jr", {}, -1, 0, "");
  blanks.Score[2] = 0, blanks.CourseRating[2] = -3;  // pair 1 is 0 and 0, pair 2 is held
  blanks.Score[5] = 5, blanks.CourseRating[5] = 0;
  blanks.TotalScores = 7;
  blanks.Reserved.fill(0x41);
  GolferRecord blanks_back = blanks;
  blanks_back.TotalScores = 5;
  blanks_back.Reserved.fill(0);
  cases.push_back({"blanks", blanks, blanks_back});

  // A damaged record: CR, LF and NUL in every text read back as blanks; a text never written
  // (all NUL bytes) reads back all blanks.
  GolferRecord damaged = MakeGolfer("K\rE\nY\x01", "", "\r\nFirst", {{1, 2}}, 3, 4);
  damaged.Date.Set(std::string_view("01\0" "02", 5));
  damaged.LastName.bytes.fill(0);
  damaged.Mark.bytes[0] = '\n';
  const GolferRecord damaged_back = MakeGolfer("K E Y\x01", "", "  First", {{1, 2}}, 3, 4, "01 02");
  cases.push_back({"damaged", damaged, damaged_back});

  // Nothing in the record at all: empty texts, every number 0.
  GolferRecord empty = MakeGolfer("");
  ClearPairsFrom(empty, 1);
  cases.push_back({"empty", empty, empty});

  for (const Case& c : cases) {
    const std::string line = ArchiveLine(c.golfer);
    ASSERT_EQ(line.substr(line.size() - 2), "\r\n") << c.what;
    const std::optional<GolferRecord> back =
        ParseArchiveLine(std::string_view(line).substr(0, line.size() - 2));
    ASSERT_TRUE(back.has_value()) << c.what << ": " << line;
    EXPECT_EQ(*back, c.back) << c.what << ": " << line;
  }
}

TEST(ArchiveLine, LinesTheFilterDoesNotWriteAreRefused) {
  GolferRecord g = MakeGolfer("KEY", "Last", "First", {{88, 70}}, 17, 12, "01-02-93");
  g.Mark.Set("*");
  std::string good = ArchiveLine(g);
  good.resize(good.size() - 2);  // the line end
  ASSERT_TRUE(ParseArchiveLine(good).has_value());
  const std::string numbers = good.substr(good.find(",17,"));  // ",17,12,88,70,0,...,0"
  const std::string tail = numbers.substr(3);                  // ",12,88,..."
  const std::string lines[] = {
      "",
      good + ",0",                                  // a number too many
      good.substr(0, good.rfind(',')),              // a number short
      "\"KEY\",\"01-02-93\",\"Last\",\"First\"" + numbers,  // a text short
      "\"KEY\",\"\",\"01-02-93\",\"Last\",\"First\",\"*\"" + numbers,  // a text too many
      "KEY\",\"01-02-93\",\"Last\",\"First\",\"*\"" + numbers,  // an opening quote missing
      "\"KEY\",\"01-02-93\",\"Last\",\"First\",\"*" + numbers,  // a closing quote missing
      "\"" + std::string(31, 'K') + "\",\"\",\"\",\"\",\"*\"" + numbers,  // wider than a field
      "\"K\",\"123456789\",\"\",\"\",\"*\"" + numbers,
      "\"K\",\"\",\"" + std::string(16, 'L') + "\",\"\",\"*\"" + numbers,
      "\"K\",\"\",\"\",\"" + std::string(11, 'F') + "\",\"*\"" + numbers,
      "\"K\",\"\",\"\",\"\",\"*\",32768" + tail,   // beyond 16 bits
      "\"K\",\"\",\"\",\"\",\"*\",-32769" + tail,
      "\"K\",\"\",\"\",\"\",\"*\",+5" + tail,      // not plain decimal
      "\"K\",\"\",\"\",\"\",\"*\", 5" + tail,
      "\"K\",\"\",\"\",\"\",\"*\",-" + tail,
      "\"K\",\"\",\"\",\"\",\"*\"," + tail,
      "\"K\",\"\",\"\",\"\",\"*\",1e3" + tail,
      "\"K\",\"\",\"\",\"\",\"*\",0000017" + tail,  // more than six characters
  };
  for (const std::string& line : lines) {
    EXPECT_FALSE(ParseArchiveLine(line).has_value()) << line;
  }
}
