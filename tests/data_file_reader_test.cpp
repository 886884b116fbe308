#include "store/data_file_reader.h"

#include <gtest/gtest.h>

#include "store/record_layout.h"
#include "tests/temp_dir.h"

TEST(DataFileReader, PiecesHoldWholeRecordsAcrossTheFileAndTheStrayBytesAreCounted) {
  TempDir dir;
  // Records that a piece of 256 KiB cuts, numbered in their bytes so that a lost or doubled
  // byte shows; three stray bytes after the last whole record.
  const size_t records = 3000;
  std::string bytes;
  for (size_t i = 0; i < records * layout::kRecordSize + 3; ++i) {
    bytes += static_cast<char>(i * 7 % 251);
  }
  WriteFileBytes(dir.File("GOLF.DAT"), bytes);

  GolfDatReader reader(dir.File("GOLF.DAT"));
  EXPECT_EQ(reader.Length(), bytes.size());
  std::string piece, all;
  int pieces = 0;
  while (reader.Next(piece)) {
    ++pieces;
    EXPECT_EQ(piece.size() % layout::kRecordSize, 0u);
    EXPECT_LE(piece.size(), 256u * 1024);
    all += piece;
  }
  EXPECT_EQ(pieces, 3);
  EXPECT_EQ(all, bytes.substr(0, records * layout::kRecordSize));
  EXPECT_EQ(reader.stray(), 3u);
  EXPECT_EQ(reader.bytes_read(), bytes.size());
  EXPECT_EQ(reader.Length(), bytes.size());
}

TEST(DataFileReader, AMissingFileIsNoBytesOnlyWhereThatIsAsked) {
  TempDir dir;
  EXPECT_EQ(ReadRegularFile(dir.File("GOLF.DAT"), true, "GOLF.DAT file"), "");
  try {
    ReadRegularFile(dir.File("GOLF.LOG"), false, "GOLF.LOG file");
    ADD_FAILURE() << "a missing file read";
  } catch (const GolfDatUnreadable& e) {
    EXPECT_EQ(std::string(e.what()), dir.File("GOLF.LOG") + ": No such file or directory");
  }
}
