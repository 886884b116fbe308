// golfdat restore: archived golfers brought back after a real filter, the last archive line
// of a key winning, refusals that write nothing, and the archive listed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>

#include "golfdat/archive_file.h"
#include "golfdat/golfdat_command.h"
#include "maintenance/filter_marked_records.h"
#include "store/archive_line.h"
#include "tests/golfdat_run.h"
#include "tests/journal_times.h"
#include "tests/test_support.h"

namespace {

std::vector<GolferRecord> Golfers() {
  return {MakeGolfer("ADAMS", "Adams", "Al", {{80, 70}}, 1, 10, "01-02-93"),
          MakeGolfer("M\x9A" "LLER, JR", "M\x81ller, Jr.", "J\x81rgen",
                     {{92, 70}, {88, 71}, {-5, 0}, {90, 70}}, -17, 18, "3/4/26"),
          MakeGolfer("CLARK", "Clark", "", {{72, 74}}, 3, -2)};
}

// The golfers of the list filtered by golf itself, those at `marked` archived.
void FilterInGolf(Harness& h, const std::vector<GolferRecord>& golfers, std::vector<size_t> marked) {
  std::vector<GolferRecord> file = golfers;
  for (size_t i : marked) file[i].Mark.Set("*");
  h.OpenWith(file);
  h.keys.Key(keys::kEnter);
  h.keys.Key(keys::kEnter);
  FilterMarkedRecords(h.con, h.store, h.buffer);
  CloseDataFile(h.store);
}

TEST(GolfdatRestore, AfterAFilterTheGolferComesBackByteEqualButUnmarked) {
  Harness h;
  const std::vector<GolferRecord> golfers = Golfers();
  FilterInGolf(h, golfers, {0, 1});
  ASSERT_EQ(h.DataBytes(), GolfDatBytes({golfers[2]}));

  // Typed in lower case, as golf takes a typed key name.
  const GolfdatRun run = Golfdat({"restore", "m\xC3\x9Cller, jr", h.dir.File("GOLF.DAT")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1 golfer restored to " + h.dir.File("GOLF.DAT") + "\n");
  EXPECT_EQ(h.DataBytes(), GolfDatBytes({golfers[2], golfers[1]}));
  // The journal tells of the restore and where the golfer came from: its history goes on
  // after the filter archived it.
  const std::string archive = h.dir.File("DELETED.DTA");
  const GolfdatRun history = Golfdat({"history", "M\xC3\x9CLLER, JR", h.dir.File("GOLF.LOG")});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_EQ(TimesMasked(history.out),
            "<when>  archived by filter  M\xC3\x9CLLER, JR                      handicap 18\n"
            "<when>  restored            M\xC3\x9CLLER, JR                      handicap 18  from " +
                archive + "\n");
  const std::string journal = TimesMasked(h.JournalText());
  const std::string restore_line = "<when>\trestore\tM\xC3\x9CLLER, JR\t18\t18\t" + archive + "\n";
  ASSERT_GT(journal.size(), restore_line.size());
  EXPECT_EQ(journal.substr(journal.size() - restore_line.size()), restore_line);

  // Already back: refused, nothing written.
  const GolfdatRun again = Golfdat({"restore", "M\xC3\x9CLLER, JR", h.dir.File("GOLF.DAT")});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "golfdat: \"M\xC3\x9CLLER, JR\" is already in " + h.dir.File("GOLF.DAT") +
                           "\ngolfdat: nothing written\n");
  EXPECT_EQ(h.DataBytes(), GolfDatBytes({golfers[2], golfers[1]}));
}

TEST(GolfdatRestore, TheLastArchiveLineOfAKeyWinsAndAnyFaultWritesNothing) {
  TempDir dir;
  std::vector<GolferRecord> golfers = Golfers();
  GolferRecord earlier = golfers[0];
  earlier.CardNumber = 99;
  earlier.Mark.Set("*");
  golfers[0].Mark.Set("*");
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes({golfers[2]}));
  WriteFileBytes(dir.File("DELETED.DTA"),
                 ArchiveLine(earlier) + "not an archive line\r\n" + ArchiveLine(golfers[0]));
  golfers[0].Mark.Set("");

  const GolfdatRun refused = Golfdat({"restore", "ADAMS", "NOBODY", "clark", dir.File("GOLF.DAT")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "golfdat: " + dir.File("DELETED.DTA") + ":2: not an archive line; passed over\n"
            "golfdat: \"NOBODY\" is not in " + dir.File("DELETED.DTA") + "\n"
            "golfdat: \"CLARK\" is already in " + dir.File("GOLF.DAT") + "\n"
            "golfdat: nothing written\n");
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), GolfDatBytes({golfers[2]}));

  const GolfdatRun run = Golfdat({"restore", "ADAMS", "adams", dir.File("GOLF.DAT")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), GolfDatBytes({golfers[2], golfers[0]}));
}

// Keys of older files keep their accented letters small, in GOLF.DAT and in the archive: a
// typed key names them in either case, so such a golfer is found in the archive and is
// already in GOLF.DAT whichever way it is typed.
TEST(GolfdatRestore, OlderAccentedKeysMatchTypedInEitherCase) {
  TempDir dir;
  const GolferRecord in_file = MakeGolfer("M\x81LLER", "M\x81ller", "Max", {{90, 70}}, 5, 19);
  GolferRecord archived = MakeGolfer("STR\x94M", "Str\x94m", "Sven", {{80, 72}}, 6, 8);
  archived.Mark.Set("*");
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes({in_file}));
  WriteFileBytes(dir.File("DELETED.DTA"),
                 ArchiveLine(archived) + ArchiveLine(MakeGolfer("M\x9ALLER", "", "", {}, 0, 0)));
  archived.Mark.Set("");
  for (const std::string typed : {"m\xC3\xBCller", "M\xC3\x9CLLER"}) {
    const GolfdatRun refused = Golfdat({"restore", typed, dir.File("GOLF.DAT")});
    EXPECT_EQ(refused.status, 1) << typed;
    EXPECT_EQ(refused.err, "golfdat: \"M\xC3\x9CLLER\" is already in " + dir.File("GOLF.DAT") +
                               "\ngolfdat: nothing written\n");
  }
  const GolfdatRun run = Golfdat({"restore", "STR\xC3\x96M", dir.File("GOLF.DAT")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), GolfDatBytes({in_file, archived}));
}

TEST(GolfdatRestore, ListShowsEachArchivedGolferOnceFromAnotherArchive) {
  TempDir dir;
  std::vector<GolferRecord> golfers = Golfers();
  for (GolferRecord& g : golfers) g.Mark.Set("*");
  GolferRecord earlier = golfers[2];
  earlier.Handicap = 40;
  WriteFileBytes(dir.File("OLD.DTA"),
                 ArchiveLine(earlier) + ArchiveLine(golfers[0]) + ArchiveLine(golfers[2]));
  const GolfdatRun run = Golfdat({"restore", "--list", "--archive", dir.File("OLD.DTA")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "KEY NAME                       LAST NAME       FIRST NAME   CARD HANDICAP\n" +
                std::string(75, '-') + "\n"
                "ADAMS                          Adams           Al              1       10\n"
                "CLARK                          Clark                           3       -2\n");
  EXPECT_EQ(run.err, "");
  // --list with key names, or no key names without it, is the usage.
  EXPECT_EQ(Golfdat({"restore", "--list", "ADAMS", "--archive", dir.File("OLD.DTA")}).status, 2);
  EXPECT_EQ(Golfdat({"restore"}).status, 2);
}

// A damaged archive and many wrong keys give a screenful: ten of each told, the rest
// counted, and a key name too long for any golfer cut short in its line.
TEST(GolfdatRestore, FaultsPastTenAreCountedAndLongKeysCut) {
  TempDir dir;
  std::string archive;
  for (int i = 0; i < 13; ++i) archive += "not an archive line\r\n";
  archive += std::string(70000, ',') + "\r\n";  // longer than any line is read whole
  WriteFileBytes(dir.File("DELETED.DTA"), archive);
  std::vector<std::string> arguments = {"restore", "--file", dir.File("GOLF.DAT"),
                                        std::string(50, 'k') + "\xC3\xA9"};
  for (int i = 1; i <= 14; ++i) arguments.push_back("NOBODY " + std::to_string(i));
  const GolfdatRun run = Golfdat(arguments);
  EXPECT_EQ(run.status, 1);
  std::string expected;
  for (int line = 1; line <= 10; ++line) {
    expected += "golfdat: " + dir.File("DELETED.DTA") + ":" + std::to_string(line) +
                ": not an archive line; passed over\n";
  }
  expected += "golfdat: " + dir.File("DELETED.DTA") +
              ": and 4 more lines that are no archive lines, passed over\n";
  expected += "golfdat: \"" + std::string(40, 'K') + "...\" is not in " + dir.File("DELETED.DTA") + "\n";
  for (int i = 1; i <= 9; ++i) {
    expected += "golfdat: \"NOBODY " + std::to_string(i) + "\" is not in " + dir.File("DELETED.DTA") + "\n";
  }
  expected += "golfdat: and 5 more faults\ngolfdat: nothing written\n";
  EXPECT_EQ(run.err, expected);
  EXPECT_FALSE(::access(dir.File("GOLF.DAT").c_str(), F_OK) == 0);
}

// Only the golfers a typed key names are kept from the archive, so an archive of more key
// names than ten full files restores as ever; listing it all would keep too many and is
// refused.
TEST(GolfdatRestore, AnArchiveOfMoreKeysThanTenFullFilesIsListedNeverButRestoredFrom) {
  TempDir dir;
  std::string archive;
  for (size_t i = 0; i <= kMostArchivedKeys; ++i) {
    GolferRecord g = MakeGolfer("GOLFER " + std::to_string(i), "", "", {{80, 70}}, 1, 10);
    g.Mark.Set("*");
    archive += ArchiveLine(g);
  }
  WriteFileBytes(dir.File("DELETED.DTA"), archive);
  const GolfdatRun list = Golfdat({"restore", "--list", "--file", dir.File("GOLF.DAT")});
  EXPECT_EQ(list.status, 2);
  EXPECT_EQ(list.out, "");
  EXPECT_EQ(list.err, "golfdat: " + dir.File("DELETED.DTA") +
                          ": more than 10000 archived key names; too many to read\n");
  const GolfdatRun run = Golfdat({"restore", "golfer 10000", "--file", dir.File("GOLF.DAT")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")),
            GolfDatBytes({MakeGolfer("GOLFER 10000", "", "", {{80, 70}}, 1, 10)}));
}

TEST(ArchiveFile, ReadsTheFiltersLinesBackFieldForField) {
  std::vector<GolferRecord> golfers = Golfers();
  // Texts with commas and quotes, extreme numbers, a last pair that is held.
  golfers[0].LastName.Set("O\"Brien, Jr");
  golfers[0].Score[20] = -32768;
  golfers[0].CourseRating[20] = 32767;
  std::string text;
  for (GolferRecord& g : golfers) {
    g.Mark.Set("*");
    text += ArchiveLine(g);
  }
  TempDir dir;
  WriteFileBytes(dir.File("DELETED.DTA"), text);
  std::ostringstream err;
  const std::vector<ArchivedGolfer> read = ReadArchive(dir.File("DELETED.DTA"), {}, err);
  EXPECT_EQ(err.str(), "");
  ASSERT_EQ(read.size(), 3u);
  golfers[0].TotalScores = 20;  // the number of pairs is taken from the pairs present
  for (size_t i = 0; i < golfers.size(); ++i) {
    golfers[i].Mark.Set("");
    EXPECT_EQ(read[i].golfer, golfers[i]) << i;
    EXPECT_EQ(read[i].line, i + 1);
  }
}

}  // namespace
