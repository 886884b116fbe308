/*
 * Pins the stored byte layout by encoding a known record, checks that random bytes survive a
 * decode and encode, and exercises the fixed-width text fields.
 */
#include "store/golfer_record.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/store_harness.h"

namespace {
// The result is unsigned, so a negative field reads as its two's complement: -4 as 0xFFFC, -32768
// as 0x8000.
uint16_t Le16(const RecordBytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
}  // namespace

TEST(GolferRecord, EncodesEveryFieldAtItsOffsetLowByteFirst) {
  GolferRecord r = MakeGolfer("SMITH", "Smith", "John", {{85, 70}, {-3, 72}}, 32767, -4, "01-02-93");
  r.Mark.Set("*");
  r.Score[20] = -32768;
  // 513 is 0x0201, so swapped bytes would read as 258. Position 20 starts at 134 + 19 * 4 = 210,
  // score first, rating two bytes on.
  r.CourseRating[20] = 513;
  r.Reserved[0] = 0xAB;
  r.Reserved[63] = 0xCD;
  const RecordBytes b = EncodeRecord(r);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 30), "SMITH" + std::string(25, ' '));
  EXPECT_EQ(std::string(b.begin() + 30, b.begin() + 38), "01-02-93");
  EXPECT_EQ(std::string(b.begin() + 38, b.begin() + 48), "John      ");
  EXPECT_EQ(std::string(b.begin() + 48, b.begin() + 63), "Smith          ");
  EXPECT_EQ(b[63], '*');
  EXPECT_EQ(b[64], 0xAB);
  EXPECT_EQ(b[127], 0xCD);
  EXPECT_EQ(Le16(b, 128), 32767);
  EXPECT_EQ(Le16(b, 130), 2);
  EXPECT_EQ(Le16(b, 132), 0xFFFC);
  EXPECT_EQ(b[134], 0x55);  // 85
  EXPECT_EQ(b[135], 0x00);
  EXPECT_EQ(Le16(b, 136), 70);
  EXPECT_EQ(b[138], 0xFD);  // -3
  EXPECT_EQ(b[139], 0xFF);
  EXPECT_EQ(Le16(b, 210), 0x8000);
  EXPECT_EQ(Le16(b, 212), 513);
  EXPECT_EQ(DecodeRecord(b), r);
}

TEST(GolferRecord, DecodeThenEncodeKeepsEveryByte) {
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    RecordBytes b;
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    // Holds only if decoding neither trims text nor corrects odd numbers.
    EXPECT_EQ(EncodeRecord(DecodeRecord(b)), b);
  }
}

TEST(FixedText, CutsPadsAndReadsBackWhole) {
  GolferRecord r;
  r.KeyName.Set("ABCDE");
  EXPECT_EQ(r.KeyName.Text(), "ABCDE" + std::string(25, ' '));
  r.KeyName.Set(std::string(35, 'K'));
  EXPECT_EQ(r.KeyName.Text(), std::string(30, 'K'));
  r.Date.Set("");
  EXPECT_EQ(r.Date.Text(), std::string(8, ' '));
  EXPECT_EQ(r.Date.Trimmed(), "");
  r.LastName.Set("  Lead");
  // Only trailing blanks are dropped; leading ones belong to the text.
  EXPECT_EQ(r.LastName.Trimmed(), "  Lead");
}
