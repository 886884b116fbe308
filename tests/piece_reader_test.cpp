/*
 * Checks PieceReader on real files in a temporary folder. The pieces it hands out must join up to
 * the file's bytes, and a path it cannot take must make the constructor throw GolfDatUnreadable
 * with that path leading the message.
 */
#include "store/piece_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "store/data_file_reader.h"
#include "tests/temp_dir.h"

TEST(PieceReader, GivesTheWholeFileInPiecesOfAtMostTheirSize) {
  TempDir dir;
  // Numbered bytes, so that a lost or doubled byte shows; the last piece a short one.
  std::string bytes;
  // Three full pieces and 5 bytes over give the four pieces counted below. As 7 and 251 share no
  // factor, the values repeat only after 251 bytes.
  for (size_t i = 0; i < 3 * PieceReader::kPieceBytes + 5; ++i) {
    bytes += static_cast<char>(i * 7 % 251);
  }
  WriteFileBytes(dir.File("in.csv"), bytes);
  PieceReader reader(dir.File("in.csv"), "CSV file");
  std::string piece, all;
  int pieces = 0;
  while (reader.Next(piece)) {
    ++pieces;
    EXPECT_LE(piece.size(), PieceReader::kPieceBytes);
    all += piece;
  }
  EXPECT_EQ(pieces, 4);
  EXPECT_EQ(all, bytes);
  // The end is lasting: asked again after the false that ended the loop, the reader still gives
  // false.
  EXPECT_FALSE(reader.Next(piece));

  WriteFileBytes(dir.File("empty.csv"), "");
  PieceReader empty(dir.File("empty.csv"), "CSV file");
  EXPECT_FALSE(empty.Next(piece));
}

// Anything but a regular file is refused at once, a pipe never waited on.
TEST(PieceReader, RefusesWhatIsNoRegularFileNamingIt) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("folder").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);
  const std::pair<std::string, std::string> cases[] = {
      {dir.File("folder"), dir.File("folder") + ": is a directory, not a CSV file"},
      {dir.File("pipe"), dir.File("pipe") + ": is not a regular file"},
      {"/dev/zero", "/dev/zero: is not a regular file"},
      {dir.File("missing.csv"), ""},
  };
  for (const auto& [path, message] : cases) {
    try {
      PieceReader reader(path, "CSV file");
      ADD_FAILURE() << path;
    } catch (const GolfDatUnreadable& e) {
      if (!message.empty()) {
        EXPECT_EQ(std::string(e.what()), message);
      }
      // With start 0, rfind can match only at the very beginning. The missing file, whose message
      // is empty in the table, is held to this check alone.
      EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
    }
  }
}
