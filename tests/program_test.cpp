#include "app/program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/test_support.h"

// A GOLF.BAK without GOLF.DAT, as an older program stopped between its two renames leaves
// it, is taken back at start-up; beside a GOLF.DAT it is left alone.
TEST(StartUp, TakesBackAGolfBakLeftWithoutGolfDat) {
  const std::string old_data =
      GolfDatBytes({MakeGolfer("G03"), MakeGolfer("G02"), MakeGolfer("G01")});
  {
    Harness h;
    WriteFileBytes(h.dir.File("GOLF.BAK"), old_data);
    StartUp(h.con, h.store, h.buffer);
    EXPECT_EQ(h.store.RecordCount, 3);
    EXPECT_EQ(h.DataBytes(), old_data);
    EXPECT_NE(::access(h.dir.File("GOLF.BAK").c_str(), F_OK), 0);
    EXPECT_TRUE(FindKey(h.store, "G02", h.buffer));
  }
  {
    Harness h;
    WriteFileBytes(h.dir.File("GOLF.DAT"), old_data.substr(0, 214));
    WriteFileBytes(h.dir.File("GOLF.BAK"), old_data);
    StartUp(h.con, h.store, h.buffer);
    EXPECT_EQ(h.store.RecordCount, 1);
    EXPECT_EQ(ReadFileBytes(h.dir.File("GOLF.BAK")), old_data);
  }
}

// RecordCount stops at 32767, but the refusal names the file's real number of records.
TEST(StartUp, RefusesAFileTooLargeNamingItsRealNumberOfRecords) {
  for (const long records : {1001L, 32767L, 32768L, 40000L}) {
    Harness h;
    WriteFileBytes(h.dir.File("GOLF.DAT"), "");
    ASSERT_EQ(::truncate(h.dir.File("GOLF.DAT").c_str(), records * 214 + 5), 0);
    try {
      StartUp(h.con, h.store, h.buffer);
      ADD_FAILURE() << records << ": started";
    } catch (const DataFileTooLarge& e) {
      EXPECT_EQ(e.records, records);
      EXPECT_EQ(std::string(e.what()), "GOLF.DAT holds " + std::to_string(records) +
                                           " records; this program handles at most 1000");
    }
    EXPECT_EQ(h.store.fd, -1);  // closed again
  }
}
