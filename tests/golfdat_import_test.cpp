// golfdat import: the checks of every row, all or nothing, the round trip with export, and
// a stop at each step of the write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <sstream>

#include "golfdat/csv_export.h"
#include "golfdat/csv_import.h"
#include "golfdat/golfdat_command.h"
#include "tests/generated_golfers.h"
#include "tests/golfdat_run.h"
#include "tests/journal_times.h"
#include "tests/store_harness.h"

namespace {

std::string Repeated(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

bool Exists(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string Header() { return CsvHeader(); }

// What the first text that is not UTF-8 adds to its fault.
const std::string kHint = ": save the file from the spreadsheet as \"CSV UTF-8\", or name its "
                          "encoding with --encoding latin1 or --encoding cp1252";

// A row of the export's form with the given texts and one score.
std::string Row(const std::string& key, const std::string& rest = ",01-02-93,Last,First,,1,1,10,80,70") {
  std::string row = key + rest;
  for (int k = 2; k <= 20; ++k) row += ",0,0";
  return row + "\r\n";
}

TEST(GolfdatImport, EveryBadRowIsReportedWithItsLineAndColumnAndNothingIsWritten) {
  struct Case {
    std::string name;
    std::string csv;
    std::string faults;  // after "FILE:"
  };
  const std::string short_row = "SHORT,01-02-93\r\n";
  const Case cases[] = {
      {"key too long", Header() + Row(std::string(31, 'K')),
       "2:1: KeyName \"" + std::string(31, 'K') + "\" has 31 characters; at most 30\n"},
      {"blank key", Header() + Row("   "), "2:1: KeyName is blank\n"},
      {"key already in GOLF.DAT, in another case", Header() + Row("adams"),
       "2:1: KeyName \"ADAMS\" is already in GOLF.DAT\n"},
      // An older file's key keeps its accented letters small: either spelling is the same key.
      {"older accented key, typed small", Header() + Row("m\xC3\xBCller"),
       "2:1: KeyName \"M\xC3\x9CLLER\" is already in GOLF.DAT\n"},
      {"older accented key, typed in capitals", Header() + Row("M\xC3\x9CLLER"),
       "2:1: KeyName \"M\xC3\x9CLLER\" is already in GOLF.DAT\n"},
      {"key twice in the table", Header() + Row("NEW") + Row("New"),
       "3:1: KeyName \"NEW\" is the same as on line 2\n"},
      {"date too long", Header() + Row("NEW", ",Jan 2 1993,Last,First,,1,1,10,80,70"),
       "2:2: Date \"Jan 2 1993\" has 10 characters; at most 8\n"},
      {"a date of golf's screen that is no day", Header() + Row("NEW", ",02-29-1993,L,F,,1,1,10,80,70"),
       "2:2: Date \"02-29-1993\" is no day of the calendar\n"},
      {"a year-first date that is no day", Header() + Row("NEW", ",1993-13-01,L,F,,1,1,10,80,70"),
       "2:2: Date \"1993-13-01\" is no day of the calendar\n"},
      // Long texts are cut in the message; a field far longer than any golf keeps is counted
      // whole.
      {"a long key cut in its message", Header() + Row(std::string(300, 'K')),
       "2:1: KeyName \"" + std::string(40, 'K') + "...\" has 300 characters; at most 30\n"},
      {"a very long accented name", Header() + Row("NEW", ",,L," + Repeated("\xC3\xA9", 5000) + ",,1,1,10,80,70"),
       "2:4: FirstName \"" + Repeated("\xC3\xA9", 40) + "...\" has 5000 characters; at most 10\n"},
      {"a very long number", Header() + Row("NEW", ",,L,F,," + std::string(5000, '7') + ",1,10,80,70"),
       "2:6: CardNumber \"" + std::string(40, '7') + "...\" is not a whole number from -32768 to 32767\n"},
      // A score held against a rating of 0 would give a handicap of nothing real.
      {"a score with an empty rating", Header() + Row("NEW", ",,L,F,,1,1,10,80,"),
       "2:10: Score1 has no course rating: CourseRating1 is empty\n"},
      {"a score with no rating column", "KeyName,Score1,Score2,CourseRating2\r\nNEW,80,81,70\r\n",
       "2:2: Score1 has no course rating: the table has no CourseRating1 column\n"},
      {"last name too long", Header() + Row("NEW", ",,Featherstonehaugh,F,,1,1,10,80,70"),
       "2:3: LastName \"Featherstonehaugh\" has 17 characters; at most 15\n"},
      {"first name too long, accents counted as one", Header() + Row("NEW", ",,L,\xC3\x89l\xC3\xA9onore-Ann,,1,1,10,80,70"),
       "2:4: FirstName \"\xC3\x89l\xC3\xA9onore-Ann\" has 12 characters; at most 10\n"},
      {"a character cp437 lacks", Header() + Row("NEW", ",,\xE2\x82\xAC" "uro,F,,1,1,10,80,70"),
       "2:3: LastName holds \"\xE2\x82\xAC\", a character golf cannot keep\n"},
      {"not UTF-8", Header() + Row("NEW", ",,M\xFCller,F,,1,1,10,80,70"),
       "2:3: LastName is not UTF-8" + kHint + "\n"},
      {"an over-long form (of A)", Header() + Row("NEW", ",,\xC1\x81" "dams,F,,1,1,10,80,70"),
       "2:3: LastName is not UTF-8" + kHint + "\n"},
      {"a surrogate", Header() + Row("NEW", ",,L,\xED\xA0\x80,,1,1,10,80,70"),
       "2:4: FirstName is not UTF-8" + kHint + "\n"},
      {"a character cut off by the field's end", Header() + Row("NEW\xC3"),
       "2:1: KeyName is not UTF-8" + kHint + "\n"},
      {"mark", Header() + Row("NEW", ",,L,F,x,1,1,10,80,70"),
       "2:5: Mark \"x\" is neither \"*\" nor empty\n"},
      {"card number too big", Header() + Row("NEW", ",,L,F,,32768,1,10,80,70"),
       "2:6: CardNumber \"32768\" is not a whole number from -32768 to 32767\n"},
      {"score not a number", Header() + Row("NEW", ",,L,F,,1,1,10,8O,70"),
       "2:9: Score1 \"8O\" is not a whole number from -32768 to 32767\n"},
      {"a held pair a record cannot hold", Header() + Row("NEW", ",,L,F,,1,1,10,32767,-10"),
       "2:9: Score1 32767 minus CourseRating1 -10 is not between -32768 and 32767\n"},
      {"TotalScores", Header() + Row("NEW", ",,L,F,,1,21,10,80,70"),
       "2:7: TotalScores 21 is outside 0 to 20\n"},
      {"short row", Header() + short_row, "2: the row has 2 fields; the header row has 48\n"},
      {"no KeyName column", "Name,Date\r\nA,B\r\n", "1: the header row has no KeyName column\n"},
      {"column twice", "KeyName,Date,date\r\nA,B,C\r\n",
       "1:3: the column Date stands twice (first as column 2)\n"},
      {"open quote", Header() + "\"NEW,", "2:1: a quoted field is not closed before the end of the file\n"},
      {"several faults, a quoted line break counted",
       Header() + Row("\"TWO\nLINES\"", ",,L,F,*,1,1,10,80,70") + Row("NEW", ",,L,F,?,1,1,10,80,70"),
       "2:1: KeyName holds a control character golf cannot keep\n"
       "4:5: Mark \"?\" is neither \"*\" nor empty\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string old = GolfDatBytes({MakeGolfer("ADAMS", "Adams", "Al", {{80, 70}}, 1, 10),
                                           MakeGolfer("M\x81LLER", "M\x81ller", "Max")});
    WriteFileBytes(dir.File("GOLF.DAT"), old);
    WriteFileBytes(dir.File("in.csv"), c.csv);
    for (const bool dry_run : {false, true}) {
      std::vector<std::string> arguments = {"import", dir.File("in.csv"), dir.File("GOLF.DAT")};
      if (dry_run) arguments.push_back("--dry-run");
      const GolfdatRun run = Golfdat(arguments);
      std::string expected;
      std::stringstream lines(c.faults);
      size_t count = 0;
      for (std::string line; std::getline(lines, line, '\n');) {
        if (line.find(':') < 3) {
          expected += dir.File("in.csv") + ":";
          ++count;
        }
        expected += line + "\n";
      }
      expected += "golfdat: " + std::to_string(count) + (count == 1 ? " fault" : " faults") +
                  "; nothing written\n";
      EXPECT_EQ(run.status, 1) << c.name;
      EXPECT_EQ(run.err, expected) << c.name;
      EXPECT_EQ(run.out, "") << c.name;
      EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), old) << c.name;
      EXPECT_FALSE(Exists(dir.File("GOLFFILT.DAT"))) << c.name;
    }
  }
}

TEST(GolfdatImport, MoreThanAThousandGolfersInAllIsAFault) {
  TempDir dir;
  std::vector<GolferRecord> golfers;
  for (int i = 0; i < 999; ++i) golfers.push_back(MakeGolfer("G" + std::to_string(i)));
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(golfers));
  WriteFileBytes(dir.File("in.csv"), "KeyName\r\nLAST\r\nONE MORE\r\n");
  const GolfdatRun run = Golfdat({"import", dir.File("in.csv"), dir.File("GOLF.DAT")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, dir.File("in.csv") +
                         ":3: one golfer too many: golf takes at most 1000 golfers in all; reading stops here\n"
                         "golfdat: 1 fault; nothing written\n");
}

TEST(GolfdatImport, ExportThenImportIntoAnEmptyFolderGivesTheSameFile) {
  TempDir from, to;
  std::vector<GolferRecord> golfers = GeneratedGolfers(60);
  // Texts a spreadsheet would take for formulas, which the export guards.
  golfers[1].LastName.Set("=SUM(A1)");
  golfers[2].FirstName.Set("-Dash");
  golfers[3].LastName.Set("'+quoted");
  golfers[4].Date.Set("@home");
  WriteFileBytes(from.File("GOLF.DAT"), GolfDatBytes(golfers));
  const GolfdatRun exported = Golfdat({"export", from.File("GOLF.DAT")});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out.find(",'=SUM(A1),"), std::string::npos);
  // As a spreadsheet saves it: a byte order mark first.
  WriteFileBytes(to.File("golfers.csv"), "\xEF\xBB\xBF" + exported.out);

  const GolfdatRun dry = Golfdat({"import", to.File("golfers.csv"), to.File("GOLF.DAT"), "--dry-run"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.out, "60 golfers checked and fit to add to " + to.File("GOLF.DAT") +
                         "; nothing written (--dry-run)\n");
  EXPECT_FALSE(Exists(to.File("GOLF.DAT")));

  const GolfdatRun imported = Golfdat({"import", to.File("golfers.csv"), to.File("GOLF.DAT")});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, "60 golfers added to " + to.File("GOLF.DAT") + "\n");
  EXPECT_EQ(ReadFileBytes(to.File("GOLF.DAT")), GolfDatBytes(golfers));
  EXPECT_FALSE(Exists(to.File("GOLFFILT.DAT")));
}

// Each imported golfer gets its journal line with its held scores, earliest first: history
// shows it, and revisions counts it as new.
TEST(GolfdatImport, EachImportedGolferIsInTheJournalAsNew) {
  TempDir dir;
  WriteFileBytes(dir.File("GOLF.LOG"), "2026-12-01 10:00:00\tadd\tADAMS\t\t10\n");
  WriteFileBytes(dir.File("GOLF.DAT"),
                 GolfDatBytes({MakeGolfer("ADAMS", "Adams", "Al", {{80, 70}}, 1, 10)}));
  WriteFileBytes(dir.File("in.csv"),
                 "KeyName,Score1,CourseRating1,Score2,CourseRating2\r\n"
                 "baker,74,70,75,71\r\nclark,,,,\r\n");
  const GolfdatRun run = Golfdat({"import", dir.File("in.csv"), dir.File("GOLF.DAT")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string log = dir.File("GOLF.LOG");
  // Pair 1 is the newest: 74/70 was the last score played.
  EXPECT_EQ(ReadFileBytes(log).rfind("2026-12-01 10:00:00\tadd\tADAMS\t\t10\n", 0), 0u);
  EXPECT_EQ(TimesMasked(ReadFileBytes(log)),
            "<when>\tadd\tADAMS\t\t10\n"
            "<when>\timport\tBAKER\t\t4\t75/71\t74/70\n"
            "<when>\timport\tCLARK\t\t0\n");
  const GolfdatRun history = Golfdat({"history", "Baker", log});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_EQ(TimesMasked(history.out),
            "<when>  imported            BAKER                           handicap 4 (new)  75/71 74/70\n");
  const GolfdatRun revisions = Golfdat({"revisions", "--since", "2026-12-02", "--format", "csv", log});
  EXPECT_EQ(revisions.status, 0) << revisions.err;
  const std::string journal = ReadFileBytes(log);
  const std::string today = journal.substr(journal.find('\n') + 1, 10);  // the import's date
  EXPECT_EQ(revisions.out, "KeyName,OldHandicap,NewHandicap,Changed\r\nBAKER,,4," + today +
                               "\r\nCLARK,,," + today + "\r\n");  // no scores: no handicap yet
}

// A journal golfdat may not write: the golfers stay added, and the failure is told with
// status 2 so that a script sees the line missing.
TEST(GolfdatImport, AJournalItCannotWriteIsTroubleButTheGolfersStand) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("GOLF.LOG").c_str(), 0755), 0);
  WriteFileBytes(dir.File("in.csv"), "KeyName\r\nBAKER\r\n");
  const GolfdatRun run = Golfdat({"import", dir.File("in.csv"), dir.File("GOLF.DAT")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "1 golfer added to " + dir.File("GOLF.DAT") + "\n");
  EXPECT_EQ(run.err.rfind("golfdat: " + dir.File("GOLF.LOG") +
                              ": saved, but the journal could not be written: ",
                          0),
            0u)
      << run.err;
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), GolfDatBytes({MakeGolfer("BAKER")}));
}

TEST(GolfdatImport, ColumnsFoundByNameAndWhatIsLeftOutAsGolfAddsIt) {
  TempDir dir;
  const GolferRecord adams = MakeGolfer("ADAMS", "Adams", "Al", {{80, 70}}, 1, 10);
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes({adams}));
  // Columns moved and some missing, an unknown one, LF line ends, a blank line.
  WriteFileBytes(dir.File("in.csv"),
                 "Notes,CourseRating2,Score2,Score1,CourseRating1,FirstName,keyname\n"
                 "member since 1990,70,75,74,70,Bo,baker\n"
                 "\n"
                 ",,,,,Cy,clark\n");
  const GolfdatRun run = Golfdat({"import", dir.File("in.csv"), dir.File("GOLF.DAT")});
  ASSERT_EQ(run.status, 0) << run.err;
  // TotalScores from the pairs present, the handicap worked out as golf works it out.
  GolferRecord baker = MakeGolfer("BAKER", "", "Bo", {{74, 70}, {75, 70}}, 0, 4);
  GolferRecord clark = MakeGolfer("CLARK", "", "Cy", {}, 0, 0);
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), GolfDatBytes({adams, baker, clark}));
}

// The export of an empty file is the template the manual names: its header row, a golfer
// filled in under it, imports.
TEST(GolfdatImport, TheEmptyFilesExportIsATemplateToFillIn) {
  TempDir dir;
  WriteFileBytes(dir.File("EMPTY.DAT"), "");
  const GolfdatRun exported = Golfdat({"export", dir.File("EMPTY.DAT")});
  ASSERT_EQ(exported.out, Header());
  WriteFileBytes(dir.File("in.csv"), exported.out + Row("new", ",01-02-93,Nash,Nat,,5,1,,83,70"));
  const GolfdatRun run = Golfdat({"import", dir.File("in.csv"), dir.File("GOLF.DAT")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")),
            GolfDatBytes({MakeGolfer("NEW", "Nash", "Nat", {{83, 70}}, 5, 12, "01-02-93")}));
}

// Semicolons where the header row has them (a European spreadsheet's CSV), quoted fields
// that hold the other separator, and a header row of commas that a semicolon in a name does
// not turn.
TEST(GolfdatImport, SemicolonsAreTheSeparatorWhenTheHeaderRowHasThem) {
  const GolferRecord baker = MakeGolfer("BAKER", "Baker; Jr", "Bo", {{74, 70}, {75, 70}}, 3, 4);
  const GolferRecord clark = MakeGolfer("CLARK", "Clark, Sr", "Cy", {}, 0, 0);
  const std::string cases[] = {
      "KeyName;LastName;FirstName;CardNumber;Score1;CourseRating1;Score2;CourseRating2\r\n"
      "baker;\"Baker; Jr\";Bo;3;74;70;75;70\r\n"
      "clark;Clark, Sr;Cy;0;;;;\r\n",
      "\xEF\xBB\xBF\"KeyName\";LastName;FirstName;CardNumber;Score1;CourseRating1;Score2;"
      "CourseRating2\n"
      "BAKER;\"Baker; Jr\";Bo;3;74;70;75;70\n"
      "CLARK;\"Clark, Sr\";Cy;;;;;\n",
      "KeyName,LastName,FirstName,CardNumber,Score1,CourseRating1,Score2,CourseRating2\n"
      "BAKER,Baker; Jr,Bo,3,74,70,75,70\n"
      "CLARK,\"Clark, Sr\",Cy,,,,,\n",
  };
  for (const std::string& csv : cases) {
    const ImportedGolfers read = ReadImportCsv(csv, {});
    ASSERT_TRUE(read.faults.empty()) << read.faults[0].text << "\n" << csv;
    EXPECT_EQ(GolfDatBytes(read.golfers), GolfDatBytes({baker, clark})) << csv;
  }
}

// A Latin-1 or Windows-1252 file read with its encoding named: the letters arrive as golf
// keeps them; a byte Windows-1252 leaves undefined is a fault with its line.
TEST(GolfdatImport, Latin1AndWindows1252FilesAreConvertedWhenNamed) {
  const std::string csv = "KeyName;LastName;FirstName\r\nM\xDCLLER;M\xFCller;J\xFCrgen\r\n";
  const GolferRecord mueller = MakeGolfer("M\x9ALLER", "M\x81ller", "J\x81rgen");
  for (const CsvEncoding encoding : {CsvEncoding::kLatin1, CsvEncoding::kCp1252}) {
    const ImportedGolfers read = ReadImportCsv(csv, {}, encoding);
    ASSERT_TRUE(read.faults.empty()) << read.faults[0].text;
    EXPECT_EQ(GolfDatBytes(read.golfers), GolfDatBytes({mueller}));
  }
  // The Windows letters beyond Latin-1: the florin golf keeps, the euro sign it cannot.
  const ImportedGolfers florin =
      ReadImportCsv("KeyName,LastName\nF,\x83oo\n", {}, CsvEncoding::kCp1252);
  ASSERT_TRUE(florin.faults.empty());
  EXPECT_EQ(florin.golfers[0].LastName.Trimmed(), "\x9Foo");
  const ImportedGolfers euro =
      ReadImportCsv("KeyName,LastName\n\x80UR,O\n", {}, CsvEncoding::kCp1252);
  ASSERT_EQ(euro.faults.size(), 1u);
  EXPECT_EQ(euro.faults[0].text, "KeyName holds \"\xE2\x82\xAC\", a character golf cannot keep");
  const ImportedGolfers undefined =
      ReadImportCsv("KeyName\nA\nB\x81\n", {}, CsvEncoding::kCp1252);
  ASSERT_EQ(undefined.faults.size(), 1u);
  EXPECT_EQ(undefined.faults[0].line, 3);
  EXPECT_EQ(undefined.faults[0].text, "the byte 0x81 is no Windows-1252 character");
  EXPECT_TRUE(undefined.golfers.empty());
  // Unnamed, the same file is not UTF-8, and only the first such text says what to do.
  const ImportedGolfers unnamed = ReadImportCsv(csv, {});
  ASSERT_EQ(unnamed.faults.size(), 3u);
  EXPECT_EQ(unnamed.faults[0].text, "KeyName is not UTF-8" + kHint);
  EXPECT_EQ(unnamed.faults[1].text, "LastName is not UTF-8");
  EXPECT_EQ(CsvEncodingNamed("CP1252"), CsvEncoding::kCp1252);
  EXPECT_EQ(CsvEncodingNamed("latin1"), CsvEncoding::kLatin1);
  EXPECT_EQ(CsvEncodingNamed("utf8"), CsvEncoding::kUtf8);
  EXPECT_EQ(CsvEncodingNamed("latin-1"), std::nullopt);

  // The same through the command's --encoding.
  TempDir dir;
  WriteFileBytes(dir.File("in.csv"), csv);
  const GolfdatRun wrong =
      Golfdat({"import", dir.File("in.csv"), "--encoding", "latin-1", "--file", dir.File("GOLF.DAT")});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err, "golfdat: bad value 'latin-1' for --encoding: utf8, latin1 or cp1252\n"
                       "Try 'golfdat import --help'.\n");
  const GolfdatRun run =
      Golfdat({"import", dir.File("in.csv"), "--encoding=latin1", "--file", dir.File("GOLF.DAT")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), GolfDatBytes({mueller}));
}

// Golf shows dates as MM-DD-YYYY and golfers' dates are typed MM-DD-YY: a real day in either
// of the spreadsheets' long forms is kept in the short one, any other text as it stands.
TEST(GolfdatImport, LongDatesAreKeptAsGolfersTypeThem) {
  const std::pair<std::string, std::string> cases[] = {
      {"12-31-1999", "12-31-99"}, {"2024-02-29", "02-29-24"}, {"01-02-2003", "01-02-03"},
      {"2000-02-29", "02-29-00"}, {" 07-04-1976 ", "07-04-76"},
      {"12-31-99", "12-31-99"},   {"Xmas 99", "Xmas 99"},      {"", ""},
      {"1-2-1993", "1-2-1993"},
  };
  for (const auto& [typed, kept] : cases) {
    const ImportedGolfers read = ReadImportCsv("KeyName,Date\nA," + typed + "\n", {});
    ASSERT_EQ(read.faults.size(), 0u) << typed << ": " << read.faults[0].text;
    EXPECT_EQ(read.golfers[0].Date.Trimmed(), kept) << typed;
  }
  for (const char* no_day : {"1900-02-29", "04-31-2020", "00-10-2020", "2020-10-00"}) {
    const ImportedGolfers read = ReadImportCsv("KeyName,Date\nA," + std::string(no_day) + "\n", {});
    ASSERT_EQ(read.faults.size(), 1u) << no_day;
    EXPECT_EQ(read.faults[0].text, "Date \"" + std::string(no_day) + "\" is no day of the calendar");
  }
}

// Older spreadsheets end lines with a CR alone; quoted fields keep theirs and count them as
// line ends.
TEST(GolfdatImport, CrLineEndsAreLineEnds) {
  const ImportedGolfers read = ReadImportCsv(
      "KeyName,LastName,Score1,CourseRating1,Notes\r\rbaker,Baker,74,70,\r\"CLARK\",Clark,,,\"a\rb\"\r"
      "DAVIS,,,,\r", {});
  ASSERT_EQ(read.faults.size(), 0u) << read.faults[0].text;
  EXPECT_EQ(GolfDatBytes(read.golfers),
            GolfDatBytes({MakeGolfer("BAKER", "Baker", "", {{74, 70}}, 0, 4),
                          MakeGolfer("CLARK", "Clark"), MakeGolfer("DAVIS")}));
  const ImportedGolfers faulty = ReadImportCsv("KeyName,CardNumber\r\"A\r\",1\rB,x\r", {});
  ASSERT_EQ(faulty.faults.size(), 2u);
  EXPECT_EQ(faulty.faults[0].line, 2);
  EXPECT_EQ(faulty.faults[1].line, 4);
  EXPECT_EQ(faulty.faults[1].text, "CardNumber \"x\" is not a whole number from -32768 to 32767");
}

// A table of no golfers adds nothing, and GOLF.DAT is not replaced by a copy of itself.
TEST(GolfdatImport, AnImportThatAddsNothingWritesNothing) {
  TempDir dir;
  const std::string old = GolfDatBytes({MakeGolfer("ADAMS")});
  WriteFileBytes(dir.File("GOLF.DAT"), old);
  struct stat before{};
  ASSERT_EQ(::stat(dir.File("GOLF.DAT").c_str(), &before), 0);
  for (const std::string& csv : {Header(), std::string("KeyName\r\r\r"), std::string("KeyName")}) {
    WriteFileBytes(dir.File("in.csv"), csv);
    const GolfdatRun run = Golfdat({"import", dir.File("in.csv"), dir.File("GOLF.DAT")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "0 golfers added to " + dir.File("GOLF.DAT") + "; nothing written\n");
    struct stat after{};
    ASSERT_EQ(::stat(dir.File("GOLF.DAT").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "GOLF.DAT was replaced";
    EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), old);
    EXPECT_FALSE(Exists(dir.File("GOLF.LOG")));
  }
  // Nor is a GOLF.DAT made where there was none.
  TempDir empty;
  WriteFileBytes(empty.File("in.csv"), Header());
  EXPECT_EQ(Golfdat({"import", empty.File("in.csv"), empty.File("GOLF.DAT")}).status, 0);
  EXPECT_FALSE(Exists(empty.File("GOLF.DAT")));
}

// A file of any number of bad rows gives a screenful: the first faults, a count of the
// others, and the row after which no table could be taken.
TEST(GolfdatImport, ManyFaultsAreCountedAndTheReadingStopsWhereNoTableCouldBeValid) {
  TempDir dir;
  std::string csv = "KeyName,Date,LastName\n";
  for (int i = 0; i < 5000; ++i) csv += "SHORT\n";
  WriteFileBytes(dir.File("in.csv"), csv);
  const GolfdatRun run = Golfdat({"import", dir.File("in.csv"), dir.File("GOLF.DAT")});
  EXPECT_EQ(run.status, 1);
  std::string expected;
  for (int line = 2; line <= 11; ++line) {
    expected += dir.File("in.csv") + ":" + std::to_string(line) +
                ": the row has 1 fields; the header row has 3\n";
  }
  expected += "golfdat: and 990 more faults\n" + dir.File("in.csv") +
              ":1002: one golfer too many: golf takes at most 1000 golfers in all; reading "
              "stops here\ngolfdat: 1001 faults; nothing written\n";
  EXPECT_EQ(run.err, expected);

  // A header row of nothing but separators is refused at its 1025th field, not read on.
  WriteFileBytes(dir.File("commas.csv"), std::string(1 << 20, ',') + "\nA\n");
  const GolfdatRun commas = Golfdat({"import", dir.File("commas.csv"), dir.File("GOLF.DAT")});
  EXPECT_EQ(commas.status, 1);
  EXPECT_EQ(commas.err, dir.File("commas.csv") + ":1: the row has more than 1024 fields\n"
                                                 "golfdat: 1 fault; nothing written\n");
  EXPECT_FALSE(Exists(dir.File("GOLF.DAT")));
}

// The rows are the same however the file comes in pieces: a piece may end inside a byte
// order mark, a quoted field, a doubled quote or a CR LF.
TEST(CsvTableReader, RowsDoNotDependOnWherePiecesEnd) {
  const auto rows = [](const std::string& file, size_t piece_size, CsvEncoding encoding) {
    size_t at = 0;
    CsvTableReader table(
        [&](std::string& piece) {
          piece = file.substr(at, piece_size);
          at += piece.size();
          return !piece.empty();
        },
        encoding);
    std::string seen;
    CsvTableRow row;
    while (table.Next(row)) {
      seen += std::to_string(row.line) + ":";
      for (size_t i = 0; i < row.fields.size(); ++i) {
        seen += "[" + row.fields[i] + "/" + std::to_string(row.dropped[i]) + "]";
      }
      seen += "\n";
    }
    if (table.fault()) seen += std::to_string(table.fault()->line) + "! " + table.fault()->text;
    return seen;
  };
  const std::string long_field = std::string(kCsvFieldKept - 1, 'x') + "\xC3\xA9yz   ";
  const std::string files[] = {
      "\xEF\xBB\xBFKeyName;B\r\n\"a;\"\"b\"\"\";c\r\n\r\n\"x\r\ny\"z;" + long_field + "\r\n",
      "A,B\rC,\"D\r\nE\"\nF,G",
      "A,B\n\"open,",
  };
  for (const std::string& file : files) {
    const std::string whole = rows(file, file.size(), CsvEncoding::kUtf8);
    for (size_t piece_size : {1, 2, 3, 5}) {
      EXPECT_EQ(rows(file, piece_size, CsvEncoding::kUtf8), whole) << piece_size;
    }
  }
  EXPECT_EQ(rows(files[0], 1, CsvEncoding::kUtf8),
            "1:[KeyName/0][B/0]\n2:[a;\"b\"/0][c/0]\n4:[x\r\nyz/0][" +
                long_field.substr(0, kCsvFieldKept + 1) + "/2]\n");
  EXPECT_EQ(rows(files[2], 1, CsvEncoding::kUtf8),
            "1:[A/0][B/0]\n2! a quoted field is not closed before the end of the file");
  EXPECT_EQ(rows("A\nB\n\xFC\x81\n", 1, CsvEncoding::kCp1252),
            "1:[A/0]\n2:[B/0]\n3! the byte 0x81 is no Windows-1252 character");
}

// The import stopped dead after each step of its write: GOLF.DAT is the old file before the
// rename and the new one from then on, never anything between; GOLF.LOG tells of the import
// only once the new file is in place.
TEST(GolfdatImport, KilledAtAnyStepLeavesTheOldOrTheNewFile) {
  const std::string old = GolfDatBytes({MakeGolfer("ADAMS", "Adams", "Al", {{80, 70}}, 1, 10)});
  const std::string added = old + GolfDatBytes({MakeGolfer("BAKER", "", "Bo", {{80, 70}}, 0, 10)});
  const std::vector<std::pair<std::string, bool>> steps = {
      {"GOLFFILT.DAT created", false}, {"record written to GOLFFILT.DAT", false},
      {"GOLFFILT.DAT synced", false},  {"GOLF.DAT replaced", true},
      {"lines written to GOLF.LOG", true}, {"folder synced after the rename", true},
      {"GOLF.LOG synced", true}};
  for (const auto& [step, is_new] : steps) {
    TempDir dir;
    WriteFileBytes(dir.File("GOLF.DAT"), old);
    WriteFileBytes(dir.File("in.csv"), "KeyName,FirstName,Score1,CourseRating1\r\nBAKER,Bo,80,70\r\n");
    const pid_t pid = ::fork();
    if (pid == 0) {
      Golfdat({"import", dir.File("in.csv"), dir.File("GOLF.DAT")}, [&](std::string_view at) {
        if (at == step) ::raise(SIGKILL);
      });
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << step;
    EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), is_new ? added : old) << step;
    const std::string journal = ReadFileBytes(dir.File("GOLF.LOG"));
    const bool lines_written = step != "GOLF.DAT replaced" && is_new;
    EXPECT_EQ(journal.find("\timport\tBAKER\t\t10\t80/70\n") != std::string::npos, lines_written)
        << step << ": " << journal;
    // A leftover work file is removed by the next run, which then does the whole import.
    const GolfdatRun again = Golfdat({"import", dir.File("in.csv"), dir.File("GOLF.DAT")});
    if (is_new) {
      EXPECT_EQ(again.status, 1) << step;  // BAKER is in already
    } else {
      EXPECT_EQ(again.status, 0) << step << again.err;
      EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), added) << step;
    }
    EXPECT_FALSE(Exists(dir.File("GOLFFILT.DAT"))) << step;
  }
}

}  // namespace
