/*
 * Checks the store from single bytes up to lookup: the 214-byte record layout, fixed-width texts,
 * the 16-bit range check, opening and recovering GOLF.DAT, and the sorted key index. Each test
 * that touches files gets its own folder from StoreHarness. OpenWith writes the records, opens the
 * file and then builds the index, an order the lookups depend on, while most file tests call
 * OpenDataFile directly to control what is on disk first. Record numbers and index positions count
 * from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include <sys/wait.h>

#include "store/data_file.h"
#include "store/int16.h"
#include "store/key_index.h"
#include "tests/store_harness.h"

namespace {
// Joins two bytes, low one first, into an unsigned value, so negative fields show their two's
// complement form: -4 reads as 0xFFFC.
uint16_t Le16(const RecordBytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
}  // namespace

TEST(GolferRecord, EncodesEveryFieldAtItsOffsetLowByteFirst) {
  GolferRecord r = MakeGolfer("SMITH", "Smith", "John", {{85, 70}, {-3, 72}}, 32767, -4, "01-02-93");
  r.Mark.Set("*");
  r.Score[20] = -32768;
  r.CourseRating[20] = 513;
  // Marking the first and last reserved bytes shows that the block is carried along unchanged and
  // spans offsets 64 to 127.
  r.Reserved[0] = 0xAB;
  r.Reserved[63] = 0xCD;
  const RecordBytes b = EncodeRecord(r);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 30), "SMITH" + std::string(25, ' '));
  EXPECT_EQ(std::string(b.begin() + 30, b.begin() + 38), "01-02-93");
  // In the file the first name stands before the last name, the reverse of MakeGolfer's
  // parameters.
  EXPECT_EQ(std::string(b.begin() + 38, b.begin() + 48), "John      ");
  EXPECT_EQ(std::string(b.begin() + 48, b.begin() + 63), "Smith          ");
  EXPECT_EQ(b[63], '*');
  EXPECT_EQ(b[64], 0xAB);
  EXPECT_EQ(b[127], 0xCD);
  EXPECT_EQ(Le16(b, 128), 32767);
  EXPECT_EQ(Le16(b, 130), 2);
  EXPECT_EQ(Le16(b, 132), 0xFFFC);
  // Pair k starts at 134 + 4 * (k - 1), score before rating, so pair 20 lies at 210 and 212 and
  // the record ends at 214.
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
  // The fixed seed makes a failure repeatable. Random bytes are mostly not valid texts, so
  // decoding must not tidy up anything it reads.
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    RecordBytes b;
    for (auto& x : b) x = static_cast<uint8_t>(rng());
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
  // Trimmed drops only the padding at the end; leading blanks belong to the text.
  r.LastName.Set("  Lead");
  EXPECT_EQ(r.LastName.Trimmed(), "  Lead");
}

TEST(CheckedInt16, OverflowOutsideSixteenBits) {
  EXPECT_EQ(CheckedInt16(-32768), -32768);
  EXPECT_EQ(CheckedInt16(32767), 32767);
  EXPECT_THROW(CheckedInt16(32768), std::overflow_error);
  EXPECT_THROW(CheckedInt16(-32769), std::overflow_error);
}

TEST(DataFile, CreatesAMissingFileEmpty) {
  StoreHarness h;
  OpenDataFile(h.store);
  EXPECT_EQ(h.store.RecordCount, 0);
  EXPECT_EQ(h.DataBytes(), "");
}

TEST(DataFile, StrayBytesAreNotCountedAndTheNextRecordOverwritesThem) {
  StoreHarness h;
  std::vector<GolferRecord> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(MakeGolfer("G" + std::to_string(i)));
  // The file is 10 * 214 + 1 = 2141 bytes, which makes ten whole records. Record 11 starts at
  // offset 2140, on top of the X, so the file ends up at exactly 11 * 214.
  WriteFileBytes(h.dir.File("GOLF.DAT"), GolfDatBytes(ten) + "X");
  OpenDataFile(h.store);
  EXPECT_EQ(h.store.RecordCount, 10);
  WriteRecord(h.store, 11, MakeGolfer("NEW"));
  EXPECT_EQ(h.DataBytes().size(), 11u * 214);
  EXPECT_EQ(h.RecordInFile(11).KeyName.Trimmed(), "NEW");
}

TEST(DataFile, ReadingBeyondTheEndGivesZeros) {
  StoreHarness h;
  h.OpenWith({MakeGolfer("ONE", "Last")});
  // The buffer starts full of other values, so the zeros below can only come from the read.
  GolferRecord r = MakeGolfer("JUNK", "Junk", "Junk", {{1, 2}}, 5, 5);
  ReadRecord(h.store, 2, r);
  EXPECT_EQ(EncodeRecord(r), RecordBytes{});
  // The key is thirty zero bytes, not the blanks that Set pads with.
  EXPECT_EQ(r.KeyName.Text(), std::string(30, '\0'));
  EXPECT_EQ(h.DataBytes().size(), 214u);  // the file is not changed
}

TEST(DataFile, AFileThatCannotBeOpenedThrowsWithErrno) {
  // As root every file opens, so the refusal is tried in a child that has given root up.
  StoreHarness h;
  WriteFileBytes(h.dir.File("GOLF.DAT"), "");
  ::chmod(h.dir.File("GOLF.DAT").c_str(), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit ends the child without running destructors, so it does not delete the temporary folder
  // the parent still uses. The exit code tells the outcome: 0 for EACCES, 3 if root could not be
  // given up, 4 for another error, 5 if nothing was thrown.
  if (child == 0) {
    // The group is changed first, because once the user is no longer root the process may not
    // change it.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    try {
      OpenDataFile(h.store);
    } catch (const std::system_error& e) {
      ::_exit(e.code().value() == EACCES ? 0 : 4);
    }
    ::_exit(5);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  StoreHarness folder;
  ::mkdir(folder.dir.File("GOLF.DAT").c_str(), 0700);  // a folder where the file should be
  EXPECT_THROW(OpenDataFile(folder.store), std::system_error);
}

TEST(DataFile, AFileNamedInOtherLetterCaseIsTheDataFile) {
  StoreHarness h;
  WriteFileBytes(h.dir.File("golf.dat"), GolfDatBytes({MakeGolfer("A"), MakeGolfer("B")}));
  OpenDataFile(h.store);
  // A count of 2 shows that the existing file was opened; a newly created one would give 0.
  EXPECT_EQ(h.store.RecordCount, 2);
}

TEST(DataFile, ALeftOverBackupWithNoDataFileIsTakenBack) {
  StoreHarness h;
  const std::string old = GolfDatBytes({MakeGolfer("A"), MakeGolfer("B")});
  WriteFileBytes(h.dir.File("GOLF.BAK"), old);
  EXPECT_TRUE(RecoverDataFile(h.store));
  EXPECT_EQ(h.DataBytes(), old);
  // The new backup has different content, so copying it over the data file would be noticed.
  WriteFileBytes(h.dir.File("GOLF.BAK"), "other");
  EXPECT_FALSE(RecoverDataFile(h.store));  // a data file exists: the backup is left alone
  EXPECT_EQ(h.DataBytes(), old);
}

TEST(SortIndex, OrdersByUnsignedCodesPrefixFirst) {
  StoreHarness h;
  // A blank sorts before digits and digits before letters, so "SMITH 2" comes before "SMITH1". The
  // byte 0x82 must come last; compared as a signed char it would come first.
  const std::vector<std::string> keys = {"SMITHA", "SMITH", "SMITH 2", "SMITH1", "\x82MILE", "ADAMS", "SMITH B"};
  std::vector<GolferRecord> records;
  for (const auto& k : keys) records.push_back(MakeGolfer(k));
  h.OpenWith(records);
  std::vector<std::string> order;
  std::vector<int> numbers;
  for (int p = 1; p <= h.store.RecordCount; ++p) {
    order.push_back(h.store.KeyIndex[p].Key.Trimmed());
    numbers.push_back(h.store.KeyIndex[p].RecordNumber);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"ADAMS", "SMITH", "SMITH 2", "SMITH B", "SMITH1",
                                             "SMITHA", "\x82MILE"}));
  // Each entry keeps its place in the file: ADAMS, first in the index, is record 6.
  EXPECT_EQ(numbers, (std::vector<int>{6, 2, 3, 7, 4, 1, 5}));
  // An index key is 35 characters wide, five more than the key name in the record.
  EXPECT_EQ(h.store.KeyIndex[1].Key.Text(), "ADAMS" + std::string(30, ' '));
  EXPECT_EQ(h.buffer.KeyName.Trimmed(), "SMITH B");  // the last record read
}

TEST(FindKey, EveryOneOfAThousandRandomKeysIsFoundAtItsOwnRecord) {
  StoreHarness h;
  std::mt19937 rng(42);
  std::set<std::string> seen;
  std::vector<GolferRecord> records;
  // Trailing blanks are cut because they would vanish in the padding, and empty or repeated keys
  // are drawn again. The thousand keys are therefore distinct, which the strict ordering check
  // below needs.
  while (records.size() < 1000) {
    std::string key;
    const int len = 1 + static_cast<int>(rng() % 30);
    for (int i = 0; i < len; ++i) key += "AB Z019"[rng() % 7];
    while (!key.empty() && key.back() == ' ') key.pop_back();
    if (key.empty() || !seen.insert(key).second) continue;
    // The last name holds the record's own number, so the lookup loop can tell that the right
    // record was read.
    records.push_back(MakeGolfer(key, std::to_string(records.size() + 1)));
  }
  h.OpenWith(records);
  for (int p = 1; p < 1000; ++p) {
    ASSERT_LT(h.store.KeyIndex[p].Key.bytes, h.store.KeyIndex[p + 1].Key.bytes) << p;
  }
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string key = records[i].KeyName.Trimmed();
    ASSERT_TRUE(FindKey(h.store, key, h.buffer)) << key;
    EXPECT_EQ(h.buffer.LastName.Trimmed(), std::to_string(i + 1));
    EXPECT_EQ(h.store.KeyIndex[h.store.IndexPosition].RecordNumber, static_cast<int>(i + 1));
  }
}

TEST(FindKey, ExactTextOnlyAndAFailedLookupTouchesNothing) {
  StoreHarness h;
  h.OpenWith({MakeGolfer("JONES", "Jones"), MakeGolfer("SMITH", "Smith")});
  ASSERT_TRUE(FindKey(h.store, "SMITH", h.buffer));
  const int position = h.store.IndexPosition;
  // The stored key is padded with blanks, yet a blank typed at the end still makes it a different
  // key.
  EXPECT_FALSE(FindKey(h.store, "SMITH ", h.buffer));
  EXPECT_FALSE(FindKey(h.store, " SMITH", h.buffer));
  EXPECT_FALSE(FindKey(h.store, "smith", h.buffer));
  EXPECT_FALSE(FindKey(h.store, std::string(31, 'S'), h.buffer));
  EXPECT_FALSE(h.store.Found);
  EXPECT_EQ(h.buffer.LastName.Trimmed(), "Smith");
  // The position is set again so that the next checks speak of KeyInIndex alone: it must find
  // JONES without moving the position or reading that record over Smith.
  h.store.IndexPosition = static_cast<int16_t>(position);
  EXPECT_TRUE(KeyInIndex(h.store, "JONES"));
  EXPECT_EQ(h.store.IndexPosition, position);
  EXPECT_EQ(h.buffer.LastName.Trimmed(), "Smith");
}

TEST(FindKey, AnEmptyIndexFindsNothingAndReadsNothing) {
  StoreHarness h;
  h.OpenWith({});
  h.buffer = MakeGolfer("KEEP");
  // OpenWith skips LoadIndex when there are no records. The position and the KEEP record are set
  // by hand, so any change made by a lookup would show.
  h.store.IndexPosition = 5;
  EXPECT_FALSE(FindKey(h.store, "", h.buffer));
  EXPECT_FALSE(FindKey(h.store, "KEEP", h.buffer));
  EXPECT_FALSE(KeyInIndex(h.store, "KEEP"));
  EXPECT_EQ(h.buffer.KeyName.Trimmed(), "KEEP");
  EXPECT_EQ(h.store.IndexPosition, 5);
}
