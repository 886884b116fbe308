#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "golfdat/csv_export.h"
#include "golfdat/file_check.h"
#include "golfdat/golfdat_command.h"
#include "store/archive_line.h"
#include "tests/generated_golfers.h"
#include "tests/golfdat_run.h"
#include "tests/store_harness.h"
#include "text/cp437.h"

namespace {

// A small RFC 4180 reader: rows of fields, CR LF line ends, quoted fields with doubled
// quotes. Fails the test on anything else.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  size_t i = 0;
  bool quoted_field = false;
  while (i < text.size()) {
    const char c = text[i];
    if (field.empty() && !quoted_field && c == '"') {
      quoted_field = true;
      ++i;
      for (;;) {
        if (i >= text.size()) {
          ADD_FAILURE() << "unterminated quoted field";
          return rows;
        }
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
      continue;
    }
    if (c == ',') {
      row.push_back(field);
      field.clear();
      quoted_field = false;
      ++i;
    } else if (c == '\r') {
      EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "CR without LF at " << i;
      row.push_back(field);
      rows.push_back(row);
      row.clear();
      field.clear();
      quoted_field = false;
      i += 2;
    } else {
      EXPECT_FALSE(quoted_field) << "text after a closing quote at " << i;
      EXPECT_NE(c, '\n') << "bare LF at " << i;
      field += c;
      ++i;
    }
  }
  EXPECT_TRUE(row.empty() && field.empty()) << "last row without CR LF";
  return rows;
}

TEST(GolfdatExport, ReadsBackAsTheSameGolfersThroughACsvReader) {
  TempDir dir;
  const std::vector<GolferRecord> golfers = GeneratedGolfers(40);
  const std::string file = dir.File("GOLF.DAT");
  WriteFileBytes(file, GolfDatBytes(golfers));

  const GolfdatRun run = Golfdat({"export", file});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto rows = ParseCsv(run.out);
  ASSERT_EQ(rows.size(), golfers.size() + 1);
  ASSERT_EQ(rows[0].size(), 48u);
  EXPECT_EQ(rows[0][0], "KeyName");
  EXPECT_EQ(rows[0][7], "Handicap");
  EXPECT_EQ(rows[0][8], "Score1");
  EXPECT_EQ(rows[0][47], "CourseRating20");
  for (size_t i = 0; i < golfers.size(); ++i) {
    const GolferRecord& g = golfers[i];
    const auto& row = rows[i + 1];
    ASSERT_EQ(row.size(), 48u) << "golfer " << i;
    EXPECT_EQ(Utf8ToCp437(row[0]), g.KeyName.Trimmed()) << "golfer " << i;
    EXPECT_EQ(Utf8ToCp437(row[1]), g.Date.Trimmed()) << "golfer " << i;
    EXPECT_EQ(Utf8ToCp437(row[2]), g.LastName.Trimmed()) << "golfer " << i;
    EXPECT_EQ(Utf8ToCp437(row[3]), g.FirstName.Trimmed()) << "golfer " << i;
    EXPECT_EQ(row[4], g.IsMarked() ? "*" : "") << "golfer " << i;
    EXPECT_EQ(row[5], std::to_string(g.CardNumber)) << "golfer " << i;
    EXPECT_EQ(row[6], std::to_string(g.TotalScores)) << "golfer " << i;
    EXPECT_EQ(row[7], std::to_string(g.Handicap)) << "golfer " << i;
    for (int k = 1; k <= 20; ++k) {
      EXPECT_EQ(row[6 + 2 * k], std::to_string(g.Score[k])) << "golfer " << i << " pair " << k;
      EXPECT_EQ(row[7 + 2 * k], std::to_string(g.CourseRating[k])) << "golfer " << i;
    }
  }
  // Accents arrive as UTF-8, not as cp437 bytes.
  EXPECT_NE(run.out.find("Ren\xC3\xA9"), std::string::npos);
  EXPECT_NE(run.out.find("M\xC3\xBCller"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(file), GolfDatBytes(golfers)) << "export changed the file";
}

TEST(GolfdatExport, StrayBytesAfterTheLastRecordAreLeftOutWithAWarning) {
  TempDir dir;
  const std::string file = dir.File("GOLF.DAT");
  WriteFileBytes(file, GolfDatBytes({MakeGolfer("ONE", "One", "Ann", {{80, 70}}, 1, 10)}) + "xyz");
  const GolfdatRun run = Golfdat({"export", file});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ParseCsv(run.out).size(), 2u);
  EXPECT_EQ(run.err, "golfdat: " + file + ": warning: the last 3 bytes are no whole record and left out\n");
}

TEST(Golfdat, AnEmptyFileIsAClubWithNoGolfers) {
  TempDir dir;
  const std::string file = dir.File("GOLF.DAT");
  WriteFileBytes(file, "");
  const GolfdatRun check = Golfdat({"check", file});
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out, file + ": no golfers (an empty file)\n");
  EXPECT_EQ(check.err, "");
  const GolfdatRun exported = Golfdat({"export", file});
  EXPECT_EQ(exported.status, 0);
  EXPECT_EQ(exported.out, CsvHeader());
  EXPECT_EQ(exported.err, "");
}

TEST(GolfdatExport, BomStartsTheFileWithAByteOrderMarkAndChangesNothingElse) {
  TempDir dir;
  const std::string file = dir.File("GOLF.DAT");
  WriteFileBytes(file, GolfDatBytes({MakeGolfer("ONE", "M\x81ller", "=Ann", {{80, 70}}, 1, 10)}));
  const GolfdatRun plain = Golfdat({"export", file});
  const GolfdatRun bom = Golfdat({"export", "--bom", file});
  EXPECT_EQ(bom.status, 0);
  EXPECT_EQ(bom.out, "\xEF\xBB\xBF" + plain.out);
  // The mark goes with --raw too, in either order, and the texts stay raw.
  const GolfdatRun raw = Golfdat({"export", "--raw", file});
  ASSERT_NE(raw.out, plain.out);
  EXPECT_EQ(Golfdat({"export", "--bom", "--raw", file}).out, "\xEF\xBB\xBF" + raw.out);
  EXPECT_EQ(Golfdat({"export", "--raw", "--bom", file}).out, "\xEF\xBB\xBF" + raw.out);
}

TEST(GolfdatExport, OutputThatCannotBeWrittenIsAnErrorNotASilentlyShortFile) {
  TempDir dir;
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes({MakeGolfer("ONE", "One", "Ann", {{80, 70}}, 1, 10)}));
  std::ostream full(nullptr);  // every write fails, as on a full disk
  std::ostringstream err;
  EXPECT_EQ(RunGolfdat({"export", dir.File("GOLF.DAT")}, full, err), 2);
  EXPECT_EQ(err.str(), "golfdat: cannot write to standard output\n");
}

TEST(CsvField, QuotesExactlyWhatRfc4180AndSpreadsheetsNeed) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"Smith", "Smith"},
      {"O'Brien", "O'Brien"},
      {"Smith, Jr.", "\"Smith, Jr.\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"line\nfeed", "\"line\nfeed\""},
      {" lead", "\" lead\""},
      {"trail ", "\"trail \""},
      {"in side", "in side"},
      {"Ren\xC3\xA9", "Ren\xC3\xA9"},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(CsvField(text), field) << "[" << text << "]";
}

// A clean file of golfers whose handicaps are those their scores give.
std::vector<GolferRecord> CleanGolfers() {
  return {MakeGolfer("ADAMS", "Adams", "Al", {{80, 70}}, 1, 10),
          MakeGolfer("BAKER", "Baker", "Bo", {{75, 70}, {74, 70}}, 2, 4),
          MakeGolfer("CLARK", "Clark", "Cy", {}, 3, 0),
          MakeGolfer("DAVIS", "Davis", "Di", {{72, 74}, {71, 72}}, 4, -2)};
}

TEST(GolfdatCheck, CleanFileHasNoFindingsAndExitsZero) {
  TempDir dir;
  std::vector<GolferRecord> golfers = CleanGolfers();
  golfers[3].Mark.Set("*");
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(golfers));
  const GolfdatRun run = Golfdat({"check", dir.File("GOLF.DAT")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

struct Damage {
  const char* name;
  std::function<void(std::vector<GolferRecord>&)> records;  // damage to the golfers
  std::vector<std::string> findings;  // each a line of the output, after "FILE: "
  int status;
  std::function<void(std::string&)> bytes = nullptr;  // then damage to the file's bytes
};

TEST(GolfdatCheck, FindsEachPlantedFault) {
  const Damage damages[] = {
      {"stray byte", [](auto&) {},
       {"length 857 bytes is not a whole number of 214-byte records (1 byte after record 4)"},
       1, [](std::string& b) { b += 'x'; }},
      {"half a record", [](auto&) {},
       {"length 756 bytes is not a whole number of 214-byte records (114 bytes after record 3)"},
       1, [](std::string& b) { b.resize(b.size() - 100); }},
      {"duplicate key", [](auto& g) { g[2].KeyName.Set("ADAMS"); },
       {"record 3 (\"ADAMS\"): duplicate key name, the same as record 1"}, 1},
      {"three alike",
       [](auto& g) {
         g[1].KeyName.Set("ADAMS");
         g[3].KeyName.Set("ADAMS");
       },
       {"record 2 (\"ADAMS\"): duplicate key name, the same as record 1",
        "record 4 (\"ADAMS\"): duplicate key name, the same as record 1"},
       1},
      {"too many scores",
       [](auto& g) { g[0].TotalScores = 21; },
       {"record 1 (\"ADAMS\"): TotalScores 21 is outside 0 to 20"}, 1},
      {"negative scores",
       [](auto& g) { g[1].TotalScores = -1; },
       {"record 2 (\"BAKER\"): TotalScores -1 is outside 0 to 20"}, 1},
      {"letter mark", [](auto& g) { g[2].Mark.Set("x"); },
       {"record 3 (\"CLARK\"): Mark is byte 0x78, neither \"*\" nor a blank"}, 1},
      {"zero mark", [](auto& g) { g[0].Mark.bytes[0] = 0; },
       {"record 1 (\"ADAMS\"): Mark is byte 0x00, neither \"*\" nor a blank"}, 1},
      {"corrected score: a note only",
       [](auto& g) { g[1].Score[2] = 90; },
       {"note: record 2 (\"BAKER\"): stored Handicap 4, its 2 held scores give 12"}, 0},
      {"scores beyond 16 bits: a note only",
       [](auto& g) {
         g[0].Score[1] = 32767;
         g[0].CourseRating[1] = -10;
       },
       {"note: record 1 (\"ADAMS\"): stored Handicap 10, its 1 held scores give 31466"}, 0},
      {"accented key in a finding",
       [](auto& g) {
         g[0].KeyName.Set("M\x9A" "LLER");
         g[1].KeyName.Set("M\x9A" "LLER");
       },
       {"record 2 (\"M\xC3\x9CLLER\"): duplicate key name, the same as record 1"}, 1},
      {"fault and note together",
       [](auto& g) {
         g[3].Mark.Set("?");
         g[3].Handicap = 7;
       },
       {"record 4 (\"DAVIS\"): Mark is byte 0x3F, neither \"*\" nor a blank",
        "note: record 4 (\"DAVIS\"): stored Handicap 7, its 2 held scores give -2"},
       1},
  };
  for (const Damage& damage : damages) {
    TempDir dir;
    std::vector<GolferRecord> golfers = CleanGolfers();
    damage.records(golfers);
    std::string file_bytes = GolfDatBytes(golfers);
    if (damage.bytes) damage.bytes(file_bytes);
    const std::string file = dir.File("GOLF.DAT");
    WriteFileBytes(file, file_bytes);
    const GolfdatRun run = Golfdat({"check", file});
    std::string expected;
    for (const std::string& line : damage.findings) expected += file + ": " + line + "\n";
    EXPECT_EQ(run.out, expected) << damage.name;
    EXPECT_EQ(run.status, damage.status) << damage.name;
    EXPECT_EQ(ReadFileBytes(file), file_bytes) << damage.name << ": check changed the file";
  }
}

TEST(GolfdatCheck, TooManyRecordsForTheProgramIsAFaultAndOnlyTheFirst1000AreExamined) {
  TempDir dir;
  std::vector<GolferRecord> golfers;
  for (int i = 0; i < 1002; ++i) {
    golfers.push_back(MakeGolfer("G" + std::to_string(i), "", "", {{80, 70}}, i, 10));
  }
  golfers[999].Mark.Set("?");   // record 1000: told
  golfers[1000].Mark.Set("?");  // record 1001: beyond what golf could load, not examined
  golfers[1001].KeyName = golfers[0].KeyName;
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(golfers));
  const GolfdatRun run = Golfdat({"check", dir.File("GOLF.DAT")});
  const std::string file = dir.File("GOLF.DAT") + ": ";
  EXPECT_EQ(run.out, file + "1002 records; golf takes at most 1000\n" + file +
                         "note: the records after record 1000 are not examined\n" + file +
                         "record 1000 (\"G999\"): Mark is byte 0x3F, neither \"*\" nor a blank\n");
  EXPECT_EQ(run.status, 1);
}

TEST(Golfdat, BadFilesAndArgumentsGetOneLineOnStandardErrorAndStatusTwo) {
  TempDir dir;
  WriteFileBytes(dir.File("EMPTY.DAT"), "");
  ::mkdir(dir.File("FOLDER").c_str(), 0755);
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const Case cases[] = {
      {{"check", dir.File("NONE.DAT")},
       "golfdat: " + dir.File("NONE.DAT") + ": No such file or directory\n"},
      {{"export", dir.File("NONE.DAT")},
       "golfdat: " + dir.File("NONE.DAT") + ": No such file or directory\n"},
      {{"export", dir.File("FOLDER")},
       "golfdat: " + dir.File("FOLDER") + ": is a directory, not a GOLF.DAT file\n"},
      {{"check", "--file=" + dir.File("FOLDER")},
       "golfdat: " + dir.File("FOLDER") + ": is a directory, not a GOLF.DAT file\n"},
      {{"repair", dir.File("EMPTY.DAT")}, "golfdat: unknown command 'repair'\nTry 'golfdat help'.\n"},
      {{"check", "--raw", dir.File("EMPTY.DAT")},
       "golfdat: unknown option '--raw'\nTry 'golfdat check --help'.\n"},
  };
  for (const Case& c : cases) {
    const GolfdatRun run = Golfdat(c.arguments);
    EXPECT_EQ(run.status, 2) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "") << c.err;
  }
  EXPECT_EQ(ReadFileBytes(dir.File("EMPTY.DAT")), "");
}

// Bytes after the last whole record are no golfer, and more records than golf holds are no
// file of golf's: a command that shows golfers or writes GOLF.DAT anew refuses such a file
// rather than show garbage or drop them (reading no further than golf would), and leaves it
// as it was; check tells the fault and export warns that it left the stray bytes out.
TEST(Golfdat, AFileThatIsNoWholeNumberOfRecordsIsRefusedWhereItWouldMislead) {
  TempDir dir;
  const GolferRecord adams = MakeGolfer("ADAMS", "Adams", "Al", {{80, 70}}, 1, 10);
  GolferRecord clark = MakeGolfer("CLARK", "Clark", "Cy", {{72, 74}}, 3, -2);
  const std::string bytes = GolfDatBytes({adams}) + "xyz";
  clark.Mark.Set("*");
  WriteFileBytes(dir.File("DELETED.DTA"), ArchiveLine(clark));
  WriteFileBytes(dir.File("CLEAN.DAT"), GolfDatBytes({MakeGolfer("BAKER", "Baker", "Bo", {{80, 70}}, 2, 9)}));
  WriteFileBytes(dir.File("NEW.csv"), Golfdat({"export", dir.File("CLEAN.DAT")}).out);
  WriteFileBytes(dir.File("CARDS.csv"), "KeyName,Score,CourseRating\nADAMS,80,70\n");
  const std::string too_many = GolfDatBytes(GeneratedGolfers(1001));
  const std::pair<std::string, std::string> files[] = {
      {bytes, ": 3 bytes after record 1 make no whole 214-byte record; nothing done (golfdat "
              "check tells more)\n"},
      {too_many, ": holds more than 1000 records, more than golf takes; nothing done (golfdat "
                 "check tells more)\n"},
  };
  for (const auto& [file, refused] : files) {
    WriteFileBytes(dir.File("GOLF.DAT"), file);
    const std::string refusal = "golfdat: " + dir.File("GOLF.DAT") + refused;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"list"}, {"list", "--format", "csv"}, {"explain", "ADAMS"},
          {"find", "adams"}, {"restore", "CLARK"}, {"import", dir.File("NEW.csv")},
          {"post", dir.File("CARDS.csv")}}) {
      std::vector<std::string> with_file = arguments;
      with_file.insert(with_file.end(), {"--file", dir.File("GOLF.DAT")});
      const GolfdatRun run = Golfdat(with_file);
      EXPECT_EQ(run.status, 2) << arguments[0];
      EXPECT_EQ(run.out, "") << arguments[0];
      EXPECT_EQ(run.err, refusal) << arguments[0];
      EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), file) << arguments[0];
    }
  }
  WriteFileBytes(dir.File("GOLF.DAT"), bytes);
  const GolfdatRun check = Golfdat({"check", dir.File("GOLF.DAT")});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("is not a whole number of 214-byte records (3 bytes after record 1)"),
            std::string::npos)
      << check.out;
  const GolfdatRun exported = Golfdat({"export", dir.File("GOLF.DAT")});
  EXPECT_EQ(exported.status, 0);
  EXPECT_NE(exported.err.find("warning: the last 3 bytes are no whole record and left out"),
            std::string::npos);
}

TEST(Golfdat, UnreadableFileIsRefused) {
  // A file that opens and then fails to read, for root as for anyone.
  const GolfdatRun failing = Golfdat({"check", "/proc/self/mem"});
  EXPECT_EQ(failing.status, 2);
  EXPECT_EQ(failing.err, "golfdat: /proc/self/mem: Input/output error\n");
  EXPECT_EQ(failing.out, "");
  if (::geteuid() == 0) return;  // root opens every file whatever its mode
  TempDir dir;
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(CleanGolfers()));
  ::chmod(dir.File("GOLF.DAT").c_str(), 0);
  const GolfdatRun denied = Golfdat({"export", dir.File("GOLF.DAT")});
  EXPECT_EQ(denied.status, 2);
  EXPECT_EQ(denied.err, "golfdat: " + dir.File("GOLF.DAT") + ": Permission denied\n");
}

TEST(Golfdat, HelpAndVersionExitZero) {
  const GolfdatRun help = Golfdat({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: golfdat export [--bom] [--raw] [--file GOLF.DAT]\n", 0), 0u);
  const GolfdatRun version = Golfdat({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("golfdat ", 0), 0u);
}

}  // namespace

namespace {

TEST(GolfdatExport, TextsASpreadsheetWouldTakeForFormulasGetAnApostropheUnlessRaw) {
  const std::pair<std::string, std::string> cases[] = {
      {"=1+2", "'=1+2"}, {"+SUM(A1)", "'+SUM(A1)"}, {"-3", "'-3"}, {"@cmd", "'@cmd"},
      {"\tx", "'\tx"},   {"\rx", "'\rx"},         {"O'Neil", "O'Neil"}, {"1=2", "1=2"},
      {" =x", " =x"},    {"", ""},              {"'=x", "''=x"},      {"'a", "'a"},
  };
  for (const auto& [text, guarded] : cases) {
    EXPECT_EQ(GuardForSpreadsheet(text), guarded) << text;
    EXPECT_EQ(UndoSpreadsheetGuard(guarded), text) << text;
  }

  TempDir dir;
  const GolferRecord g = MakeGolfer("=1+2", "+SUM(A1)", "-3", {{-5, 70}}, -7, -1, "@cmd");
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes({g}));
  for (const bool raw : {false, true}) {
    const GolfdatRun run = raw ? Golfdat({"export", "--raw", dir.File("GOLF.DAT")})
                               : Golfdat({"export", dir.File("GOLF.DAT")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = ParseCsv(run.out);
    ASSERT_EQ(rows.size(), 2u);
    const std::string q = raw ? "" : "'";
    const std::vector<std::string> texts = {q + "=1+2", q + "@cmd", q + "+SUM(A1)", q + "-3", ""};
    EXPECT_EQ(std::vector<std::string>(rows[1].begin(), rows[1].begin() + 5), texts) << raw;
    // Numbers, negative ones too, are never changed.
    EXPECT_EQ(std::vector<std::string>(rows[1].begin() + 5, rows[1].begin() + 10),
              (std::vector<std::string>{"-7", "1", "-1", "-5", "70"}));
  }
}

// Runs the command on the file in a child that gives up after a minute rather than hang the
// suite; the outcome with the child's own peak memory.
struct ChildRun {
  int status = -1;     // exit status, or -1 when it did not exit by itself
  long peak_kib = 0;   // VmHWM at its exit (ru_maxrss where it cannot be traced)
};

// The peak resident memory of a process, from /proc; 0 when it cannot be read.
long PeakKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

// The child is traced only to be held at its exit while its peak is read: wait4's ru_maxrss
// would count this process's memory at the fork too, and hide what the command itself took.
ChildRun GolfdatChild(const std::vector<std::string>& arguments) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(60);
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(null_fd, STDOUT_FILENO);
    ::dup2(null_fd, STDERR_FILENO);
    // The sanitizers' quarantine would keep every freed piece in memory and hide whether
    // the command itself holds on to them; the leak check would trace the traced child.
    ::setenv("ASAN_OPTIONS", "quarantine_size_mb=0:thread_local_quarantine_size_kb=0:detect_leaks=0", 1);
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    std::vector<char*> argv{const_cast<char*>(GOLFDAT_BINARY)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(GOLFDAT_BINARY, argv.data());
    ::_exit(127);
  }
  ChildRun run;
  int status = 0;
  struct rusage usage{};
  for (;;) {
    if (::wait4(pid, &status, 0, &usage) != pid) return run;
    if (!WIFSTOPPED(status)) break;
    int signal = WSTOPSIG(status);
    if (signal == SIGTRAP) {
      if (status >> 16 == PTRACE_EVENT_EXIT) {
        run.peak_kib = PeakKib(pid);
      } else {  // stopped by its exec
        ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
      }
      signal = 0;
    }
    ::ptrace(PTRACE_CONT, pid, nullptr, signal);
  }
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  if (run.peak_kib == 0) run.peak_kib = usage.ru_maxrss;
  return run;
}

TEST(Golfdat, APipeIsRefusedAtOnceNeverWaitedOn) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("GOLF.DAT").c_str(), 0644), 0);
  for (const char* command : {"check", "export"}) {
    const GolfdatRun run = Golfdat({command, dir.File("GOLF.DAT")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "golfdat: " + dir.File("GOLF.DAT") + ": is not a regular file\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(GolfdatChild({"check", "/dev/zero"}).status, 2);
}

// A sparse file takes no disk; read whole, it would take its size in memory.
TEST(Golfdat, AFileOfAnySizeIsReadInSmallFixedMemory) {
  TempDir dir;
  WriteFileBytes(dir.File("SMALL.DAT"), GolfDatBytes(CleanGolfers()));
  const auto sparse = [&](const std::string& name, off_t size) {
    const int fd = ::open(dir.File(name).c_str(), O_WRONLY | O_CREAT, 0644);
    EXPECT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
    return dir.File(name);
  };
  const std::string huge = sparse("HUGE.DAT", off_t{5} << 30);  // 5 GiB: beyond 32-bit sizes
  const std::string big = sparse("BIG.DAT", off_t{16} << 20);   // 78,000 golfers to export
  const long baseline = GolfdatChild({"export", dir.File("SMALL.DAT")}).peak_kib;
  const ChildRun check = GolfdatChild({"check", huge});
  const ChildRun exported = GolfdatChild({"export", big});
  EXPECT_EQ(check.status, 1);  // faults: the length, the count and the zero records
  EXPECT_EQ(exported.status, 0);
  EXPECT_LT(check.peak_kib - baseline, 4 * 1024) << "baseline " << baseline << " KiB";
  EXPECT_LT(exported.peak_kib - baseline, 4 * 1024) << "baseline " << baseline << " KiB";
}

// Writes a file of `head` and then `chunk` again and again, at least `size` bytes in all.
void RepeatedFile(const std::string& path, const std::string& head, const std::string& chunk,
                  size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  for (size_t written = head.size(); written < size; written += chunk.size()) {
    EXPECT_EQ(::write(fd, chunk.data(), chunk.size()), static_cast<ssize_t>(chunk.size()));
  }
  ::close(fd);
}

// The journal and the archive are read a line at a time: a hundred times the file takes no
// more memory, for each command that reads them and each way it reads them.
TEST(Golfdat, JournalAndArchiveOfAnySizeAreReadInSmallFixedMemory) {
  TempDir dir;
  // Mostly one long line that is none of golf's, so that few lines need parsing; between
  // them a golfer whose handicap keeps changing, one that keeps his, and in the archive two
  // golfers archived again and again.
  const std::string junk = std::string(60000, '#') + "\n";
  const std::string journal_head = "2026-11-01 10:00:00\tadd\tSMITH\t\t12\n";
  const std::string journal_block =
      junk + "2026-12-01 10:00:00\tchange\tSMITH\t12\t12\tLastName\tSmith\tSmyth\n"
             "2026-12-02 10:00:00\tscore\tJONES\t9\t10\t88/72\n";
  GolferRecord archived = MakeGolfer("ADAMS", "Adams", "Al", {{80, 70}}, 1, 10);
  archived.Mark.Set("*");
  const std::string archive_block = junk + ArchiveLine(archived) + ArchiveLine(MakeGolfer("CLARK"));
  // Made once: the child's peak counts this process's memory at the fork, which must not grow
  // between the runs.
  std::string journal_chunk, archive_chunk;
  while (journal_chunk.size() < (1u << 20)) journal_chunk += journal_block;
  while (archive_chunk.size() < (1u << 20)) archive_chunk += archive_block;
  const std::vector<std::vector<std::string>> commands = {
      {"history", "--journal", dir.File("GOLF.LOG")},
      {"history", "smith", "--journal", dir.File("GOLF.LOG")},
      {"revisions", "--since", "2026-11-15", "--journal", dir.File("GOLF.LOG")},
      {"restore", "--list", "--archive", dir.File("DELETED.DTA")},
      {"restore", "ADAMS", "--file", dir.File("GOLF.DAT"), "--archive", dir.File("DELETED.DTA")},
  };
  std::vector<long> small_kib;  // for each command, on files of 1 MiB
  for (const size_t size : {size_t{1} << 20, size_t{100} << 20}) {
    RepeatedFile(dir.File("GOLF.LOG"), journal_head, journal_chunk, size);
    RepeatedFile(dir.File("DELETED.DTA"), "", archive_chunk, size);
    for (size_t i = 0; i < commands.size(); ++i) {
      const ChildRun run = GolfdatChild(commands[i]);
      ::unlink(dir.File("GOLF.DAT").c_str());  // the one a restore wrote
      const std::string shown = commands[i][0] + " " + commands[i][1];
      EXPECT_EQ(run.status, 0) << shown;
      if (small_kib.size() < commands.size()) {
        small_kib.push_back(run.peak_kib);
      } else {
        EXPECT_LT(run.peak_kib - small_kib[i], 4 * 1024) << shown << ": " << small_kib[i]
                                                         << " KiB on 1 MiB";
      }
    }
  }
}

// A CSV is read a piece at a time: a file of 100 MB takes what one of 1 MB takes, whether
// its bytes are one field passed over or blank lines with CR line ends.
TEST(GolfdatImport, ACsvOfAnySizeIsReadInSmallFixedMemory) {
  TempDir dir;
  const auto csv = [&](const std::string& name, const std::string& head, char filler,
                       size_t size) {
    const int fd = ::open(dir.File(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string piece = head;
    for (size_t written = 0; written < size; written += piece.size()) {
      EXPECT_EQ(::write(fd, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
      piece.assign(1 << 20, filler);
    }
    EXPECT_EQ(::write(fd, "\r\n", 2), 2);
    ::close(fd);
    return dir.File(name);
  };
  const auto peak = [&](const std::string& path) {
    const ChildRun run = GolfdatChild({"import", path, dir.File("GOLF.DAT"), "--dry-run"});
    EXPECT_EQ(run.status, 0) << path;
    return run.peak_kib;
  };
  for (const auto& [head, filler] : {std::pair<std::string, char>{"KeyName,Notes\r\nA,", 'x'},
                                     std::pair<std::string, char>{"KeyName\r", '\r'}}) {
    const long small = peak(csv("small.csv", head, filler, size_t{1} << 20));
    const long big = peak(csv("big.csv", head, filler, size_t{100} << 20));
    EXPECT_LT(big - small, 4 * 1024) << "1 MB: " << small << " KiB, 100 MB: " << big << " KiB";
  }
}

}  // namespace
