#include "store/data_file_reader.h"

#include <gtest/gtest.h>

#include <vector>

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

// Lines that pieces of 64 KiB cut, empty ones, one too long to keep whole and a last one
// without its LF, read from either end: the same lines at the same places, one order the
// reverse of the other.
TEST(LineReader, GivesTheSameLinesAndPlacesForwardsAndBackwards) {
  TempDir dir;
  std::vector<std::string> lines = {"", "first"};
  for (int i = 0; i < 3000; ++i) lines.push_back("line " + std::to_string(i * 7919));
  lines.push_back(std::string(kMaxLineBytes + 5, 'L'));
  lines.insert(lines.end(), {"", "", "last, without LF"});
  std::string text;
  std::vector<uint64_t> starts;
  for (const std::string& line : lines) {
    starts.push_back(text.size());
    text += line + "\n";
  }
  text.pop_back();
  WriteFileBytes(dir.File("GOLF.LOG"), text);

  for (const auto direction : {LineReader::Direction::kForward, LineReader::Direction::kBackward}) {
    LineReader reader(dir.File("GOLF.LOG"), "GOLF.LOG file", false, direction);
    const bool forward = direction == LineReader::Direction::kForward;
    std::string line;
    for (size_t n = 0; n < lines.size(); ++n) {
      const size_t i = forward ? n : lines.size() - 1 - n;
      ASSERT_TRUE(reader.Next(line)) << i;
      const bool too_long = lines[i].size() > kMaxLineBytes;
      EXPECT_EQ(reader.cut(), too_long) << i;
      EXPECT_EQ(line, too_long ? lines[i].substr(0, kMaxLineBytes) : lines[i]) << i;
      EXPECT_EQ(reader.line_start(), starts[i]) << i;
    }
    EXPECT_FALSE(reader.Next(line));
    EXPECT_FALSE(reader.Next(line));
  }
  // An LF that ends the file starts no line after it; an empty file has none.
  for (const auto& [bytes, count] : {std::pair<std::string, int>{"a\nb\n", 2}, {"\n", 1}, {"", 0}}) {
    WriteFileBytes(dir.File("SMALL.LOG"), bytes);
    for (const auto direction : {LineReader::Direction::kForward, LineReader::Direction::kBackward}) {
      LineReader reader(dir.File("SMALL.LOG"), "GOLF.LOG file", false, direction);
      int got = 0;
      for (std::string line; reader.Next(line);) ++got;
      EXPECT_EQ(got, count) << bytes;
    }
  }
}

// A file not there yet in a folder that is holds no lines when that is asked; in a folder
// that is not there it is a wrong name.
TEST(LineReader, AMissingFileIsNoLinesOnlyInAFolderThatIsThere) {
  TempDir dir;
  LineReader missing(dir.File("GOLF.LOG"), "GOLF.LOG file", true);
  EXPECT_TRUE(missing.missing());
  std::string line;
  EXPECT_FALSE(missing.Next(line));
  for (const auto& [path, missing_is_empty] :
       {std::pair<std::string, bool>{dir.File("GOLF.LOG"), false}, {dir.File("NO/GOLF.LOG"), true}}) {
    try {
      LineReader reader(path, "GOLF.LOG file", missing_is_empty);
      ADD_FAILURE() << path << " read";
    } catch (const GolfDatUnreadable& e) {
      EXPECT_EQ(std::string(e.what()), path + ": No such file or directory");
    }
  }
}
