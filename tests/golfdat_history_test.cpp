#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "golfdat/golfdat_command.h"
#include "golfdat/journal_history.h"
#include "tests/temp_dir.h"

namespace {

// SMITH is added and renamed SMITH JR, and a new SMITH is added later; JONES changes and is
// archived; BROWN changes before the dates asked and is corrected after; line 7 is damaged.
const char* const kJournal =
    "2026-11-20 08:00:00\tadd\tBROWN\t\t14\n"
    "2026-11-25 09:00:00\tscore\tBROWN\t14\t13\t85/72\n"
    "2026-12-01 10:00:00\tadd\tSMITH\t\t12\n"
    "2026-12-02 10:00:00\tchange\tSMITH JR\t12\t12\tKeyName\tSMITH\tSMITH JR\tDate\t01-02-93\t"
    "02-03-94\n"
    "2026-12-03 11:00:00\tscore\tSMITH JR\t12\t11\t88/70\t85/71\n"
    "2026-12-03 11:30:00\tscore\tJONES\t6\t5\t90/72\n"
    "not a journal line\n"
    "2026-12-03 12:00:00\tmark\tJONES\t5\t5\n"
    "2026-12-04 12:00:00\tadd\tSMITH\t\t20\n"
    "2026-12-05 07:30:00\tcorrect\tBROWN\t13\t13\tScore 1\t85\t86\n"
    "2026-12-06 18:00:00\tkept\tBROWN\t13\t13\n"
    "2026-12-06 18:00:00\tkept\tSMITH\t20\t20\n"
    "2026-12-06 18:00:00\tkept\tSMITH JR\t11\t11\n"
    "2026-12-06 18:00:00\tarchived\tJONES\t5\t5\n";

struct Ran {
  int status;
  std::string out, err;
};

// golfdat run in a folder holding the journal as GOLF.LOG.
class GolfdatHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(dir_.File("GOLF.LOG"), kJournal);
    ASSERT_EQ(::getcwd(cwd_, sizeof cwd_), cwd_);
    ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(::chdir(cwd_), 0); }

  static Ran Golfdat(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = RunGolfdat(arguments, GolfdatIo{out, err, "2026-12-23"});
    return {status, out.str(), err.str()};
  }
  static Ran Revisions(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "revisions");
    return Golfdat(arguments);
  }

  TempDir dir_;
  char cwd_[4096] = {};
};

const std::string kWarning = "golfdat: GOLF.LOG:7: warning: not a journal line, left out\n";

}  // namespace

TEST_F(GolfdatHistory, AllChangesOldestFirstTheDamagedLineLeftOutWithAWarning) {
  const Ran r = Golfdat({"history"});
  EXPECT_EQ(r.status, kGolfdatOk);
  EXPECT_EQ(r.err, kWarning);
  EXPECT_EQ(r.out,
            "2026-11-20 08:00:00  added               BROWN                           handicap 14 (new)\n"
            "2026-11-25 09:00:00  scores added        BROWN                           handicap 14 -> 13  85/72\n"
            "2026-12-01 10:00:00  added               SMITH                           handicap 12 (new)\n"
            "2026-12-02 10:00:00  changed             SMITH JR                        handicap 12  KeyName \"SMITH\" -> \"SMITH JR\"; Date \"01-02-93\" -> \"02-03-94\"\n"
            "2026-12-03 11:00:00  scores added        SMITH JR                        handicap 12 -> 11  88/70 85/71\n"
            "2026-12-03 11:30:00  scores added        JONES                           handicap 6 -> 5  90/72\n"
            "2026-12-03 12:00:00  marked              JONES                           handicap 5\n"
            "2026-12-04 12:00:00  added               SMITH                           handicap 20 (new)\n"
            "2026-12-05 07:30:00  corrected           BROWN                           handicap 13  Score 1 \"85\" -> \"86\"\n"
            "2026-12-06 18:00:00  kept by filter      BROWN                           handicap 13\n"
            "2026-12-06 18:00:00  kept by filter      SMITH                           handicap 20\n"
            "2026-12-06 18:00:00  kept by filter      SMITH JR                        handicap 11\n"
            "2026-12-06 18:00:00  archived by filter  JONES                           handicap 5\n");
}

// A golfer's history follows it back through a change of key name and stops at its
// addition, so the later SMITH and the earlier one stay apart.
TEST_F(GolfdatHistory, OneGolferThroughARenameAndSinceADate) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  const std::string smith_jr_from_dec_3 =
      "2026-12-03 11:00:00  scores added        SMITH JR                        handicap 12 -> 11  88/70 85/71\n"
      "2026-12-06 18:00:00  kept by filter      SMITH JR                        handicap 11\n";
  const Case cases[] = {
      {{"history", "smith jr"},
       "2026-12-01 10:00:00  added               SMITH                           handicap 12 (new)\n"
       "2026-12-02 10:00:00  changed             SMITH JR                        handicap 12  KeyName \"SMITH\" -> \"SMITH JR\"; Date \"01-02-93\" -> \"02-03-94\"\n" +
           smith_jr_from_dec_3},
      {{"history", "SMITH"},
       "2026-12-04 12:00:00  added               SMITH                           handicap 20 (new)\n"
       "2026-12-06 18:00:00  kept by filter      SMITH                           handicap 20\n"},
      {{"history", "SMITH JR", "--since", "2026-12-03", "GOLF.LOG"}, smith_jr_from_dec_3},
      {{"history", "--since", "12-03-2026", "SMITH JR"}, smith_jr_from_dec_3},
      {{"history", "--since", "12-03-26", "SMITH JR"}, smith_jr_from_dec_3},
  };
  for (const Case& c : cases) {
    const Ran r = Golfdat(c.arguments);
    EXPECT_EQ(r.status, kGolfdatOk) << c.arguments[1];
    EXPECT_EQ(r.out, c.out) << c.arguments[1];
  }
  // Accented letters are upper-cased as golf upper-cases them.
  WriteFileBytes(dir_.File("GOLF.LOG"), "2026-12-01 10:00:00\tadd\tÉLAN\t\t12\n");
  EXPECT_EQ(Golfdat({"history", "élan"}).out,
            "2026-12-01 10:00:00  added               ÉLAN                            handicap 12 (new)\n");
  WriteFileBytes(dir_.File("GOLF.LOG"), kJournal);
  const Ran none = Golfdat({"history", "nobody"});
  EXPECT_EQ(none.status, kGolfdatFaults);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, kWarning + "golfdat: GOLF.LOG: no change of NOBODY\n");
}

// Golfers added since count as new; one whose handicap came back to where it was, or who
// was archived since, is no revision; the filter's lines do not date one.
TEST_F(GolfdatHistory, RevisionsSinceADateAsTextAndCsv) {
  const Ran text = Revisions({"--since", "2026-11-22"});
  EXPECT_EQ(text.status, kGolfdatOk);
  EXPECT_EQ(text.out,
            "REVISIONS SINCE 2026-11-22         2026-12-23                             Page 1\n"
            "\n"
            "KEY NAME                             OLD     NEW  CHANGED\n"
            "------------------------------------------------------------\n"
            "BROWN                                 14      13  2026-11-25\n"
            "SMITH                                new      20  2026-12-04\n"
            "SMITH JR                             new      11  2026-12-03\n");
  const Ran csv = Revisions({"--since", "2026-12-02", "--format", "csv", "GOLF.LOG"});
  EXPECT_EQ(csv.status, kGolfdatOk);
  EXPECT_EQ(csv.out,
            "KeyName,OldHandicap,NewHandicap,Changed\r\n"
            "SMITH,,20,2026-12-04\r\n"
            "SMITH JR,12,11,2026-12-03\r\n");
  // The page escapes what HTML would read as markup, and holds a row per golfer.
  WriteFileBytes(dir_.File("GOLF.LOG"), "2026-12-01 10:00:00\tadd\tA<B & \"C\"\t\t12\n");
  const Ran html = Revisions({"--since", "2026-12-01", "--format", "html"});
  EXPECT_EQ(html.status, kGolfdatOk);
  EXPECT_NE(html.out.find("<tr><td>A&lt;B &amp; &quot;C&quot;</td><td class=\"n\">new</td>"
                          "<td class=\"n\">12</td><td>2026-12-01</td></tr>\n"),
            std::string::npos)
      << html.out;
  EXPECT_EQ(html.out.find("src="), std::string::npos);  // nothing from outside
  WriteFileBytes(dir_.File("GOLF.LOG"), kJournal);
  EXPECT_EQ(Revisions({"--since", "2026-12-07"}).out,
            "REVISIONS SINCE 2026-12-07         2026-12-23                             Page 1\n\n"
            "KEY NAME                             OLD     NEW  CHANGED\n"
            "------------------------------------------------------------\n");
}

// A restored golfer's history goes on after the filter archived it, and it counts again in
// the revisions; an imported golfer is new. A restore that names no archive is no line golf
// writes.
TEST_F(GolfdatHistory, ImportedAndRestoredGolfers) {
  WriteFileBytes(dir_.File("GOLF.LOG"),
                 "2026-12-01 10:00:00\tadd\tJONES\t\t6\n"
                 "2026-12-06 18:00:00\tarchived\tJONES\t6\t6\n"
                 "2026-12-10 09:00:00\trestore\tJONES\t6\t6\n"
                 "2026-12-10 09:00:00\trestore\tJONES\t6\t6\tclub/DELETED.DTA\n"
                 "2026-12-11 09:00:00\tscore\tJONES\t6\t5\t90/72\n"
                 "2026-12-12 09:00:00\timport\tBAKER\t\t4\t75/71\t74/70\n");
  const Ran history = Golfdat({"history", "jones"});
  EXPECT_EQ(history.status, kGolfdatOk);
  EXPECT_EQ(history.err, "golfdat: GOLF.LOG:3: warning: not a journal line, left out\n");
  EXPECT_EQ(history.out,
            "2026-12-01 10:00:00  added               JONES                           handicap 6 (new)\n"
            "2026-12-06 18:00:00  archived by filter  JONES                           handicap 6\n"
            "2026-12-10 09:00:00  restored            JONES                           handicap 6  from club/DELETED.DTA\n"
            "2026-12-11 09:00:00  scores added        JONES                           handicap 6 -> 5  90/72\n");
  EXPECT_EQ(Revisions({"--since", "2026-12-05", "--format", "csv"}).out,
            "KeyName,OldHandicap,NewHandicap,Changed\r\n"
            "BAKER,,4,2026-12-12\r\n"
            "JONES,6,5,2026-12-11\r\n");
  // Restored and nothing since: back in the club, added since the date.
  WriteFileBytes(dir_.File("GOLF.LOG"),
                 "2026-12-01 10:00:00\tadd\tJONES\t\t6\n"
                 "2026-12-06 18:00:00\tarchived\tJONES\t6\t6\n"
                 "2026-12-10 09:00:00\trestore\tJONES\t6\t6\tDELETED.DTA\n");
  EXPECT_EQ(Revisions({"--since", "2026-12-01", "--format", "csv"}).out,
            "KeyName,OldHandicap,NewHandicap,Changed\r\nJONES,,6,2026-12-01\r\n");
}

// Revisions hold a row per golfer changed and not archived since the date: golfers
// archived again go, and more than ten full files of golfers at once are no journal of golf's.
TEST_F(GolfdatHistory, RevisionsHoldOnlyTheGolfersStillThere) {
  std::string journal;
  for (size_t i = 0; i <= RevisionsTally::kMostGolfers; ++i) {
    journal += "2026-12-01 10:00:00\tadd\tG" + std::to_string(i) + "\t\t12\n";
    journal += "2026-12-02 10:00:00\tarchived\tG" + std::to_string(i) + "\t12\t12\n";
  }
  WriteFileBytes(dir_.File("GOLF.LOG"), journal + "2026-12-03 10:00:00\tadd\tG1\t\t7\n");
  const Ran kept = Revisions({"--since", "2026-12-01", "--format", "csv"});
  EXPECT_EQ(kept.status, kGolfdatOk) << kept.err;
  EXPECT_EQ(kept.out, "KeyName,OldHandicap,NewHandicap,Changed\r\nG1,,7,2026-12-03\r\n");
  journal.clear();
  for (size_t i = 0; i <= RevisionsTally::kMostGolfers; ++i) {
    journal += "2026-12-01 10:00:00\tadd\tG" + std::to_string(i) + "\t\t12\n";
  }
  WriteFileBytes(dir_.File("GOLF.LOG"), journal);
  const Ran refused = Revisions({"--since", "2026-12-01"});
  EXPECT_EQ(refused.status, kGolfdatTrouble);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "golfdat: GOLF.LOG: more than 10000 golfers changed since 2026-12-01 and "
                         "not archived; golf holds 1000 at a time\n");
}

// A wrong date, format or word gets one line saying what is wrong and the hint to the help.
TEST_F(GolfdatHistory, BadArgumentsAndAMissingJournalAreTrouble) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"revisions", "--since", "2026-02-30"},
       "golfdat: bad value '2026-02-30' for --since: a date as YYYY-MM-DD, MM-DD-YYYY or MM-DD-YY\n"
       "Try 'golfdat revisions --help'.\n"},
      {{"revisions", "--since", "2026-12-01", "--format", "pdf"},
       "golfdat: bad value 'pdf' for --format: text, csv or html\n"
       "Try 'golfdat revisions --help'.\n"},
      {{"history", "missing/GOLF.LOG"},
       "golfdat: missing/GOLF.LOG: No such file or directory\n"},
      {{"revisions"}, "golfdat: missing option '--since'\nTry 'golfdat revisions --help'.\n"},
      {{"history", "--since"},
       "golfdat: option '--since' needs a value\nTry 'golfdat history --help'.\n"},
      {{"history", "--frobnicate"},
       "golfdat: unknown option '--frobnicate'\nTry 'golfdat history --help'.\n"},
      {{"history", "A", "B", "C"},
       "golfdat: unexpected argument 'B'\nTry 'golfdat history --help'.\n"},
  };
  for (const auto& [arguments, err] : cases) {
    const Ran r = Golfdat(arguments);
    EXPECT_EQ(r.status, kGolfdatTrouble) << arguments.back();
    EXPECT_EQ(r.out, "") << arguments.back();
    EXPECT_EQ(r.err, err);
  }
}

// Golf writes GOLF.LOG with its first change: before that there is nothing to tell, as for
// a key with no change.
TEST_F(GolfdatHistory, AJournalNotWrittenYetHoldsNoChanges) {
  ASSERT_EQ(::unlink("GOLF.LOG"), 0);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"history"}, {"history", "SMITH"}, {"revisions", "--since", "12-01-26"},
        {"history", "--journal", "other.log"}}) {
    const Ran r = Golfdat(arguments);
    EXPECT_EQ(r.status, kGolfdatFaults) << arguments.back();
    EXPECT_EQ(r.out, "") << arguments.back();
    EXPECT_EQ(r.err, "golfdat: " + std::string(arguments.back() == "other.log" ? "other.log" : "GOLF.LOG") +
                         ": no changes are recorded yet\n");
  }
}

// A line golf could not have written: an impossible date or time, or a line far too long.
// Past ten of them only their count is told; the lines between are read as ever.
TEST_F(GolfdatHistory, ImpossibleTimesAndOverlongLinesAreWarnedAndTheRestCounted) {
  const std::string good = "2026-12-01 10:00:00\tadd\tSMITH\t\t12\n";
  const char* const bad_times[] = {"2026-13-45 99:99:99", "2026-00-10 10:00:00", "2026-12-00 10:00:00",
                                   "2026-02-29 10:00:00", "2100-02-29 10:00:00", "2026-04-31 10:00:00",
                                   "2026-12-01 24:00:00", "2026-12-01 10:60:00", "2026-12-01 10:00:61"};
  std::string journal = good;
  for (const char* when : bad_times) journal += std::string(when) + "\tadd\tJONES\t\t12\n";
  journal += "2024-02-29 23:59:60\tadd\tLEAP\t\t3\n";  // a leap day and a leap second
  journal += "2026-12-02 10:00:00\tadd\t" + std::string(70000, 'X') + "\t\t1\n";
  for (int i = 0; i < 5; ++i) journal += "junk\n";
  journal += "2026-12-03 10:00:00\tmark\tSMITH\t12\t12";  // no LF at the end
  WriteFileBytes(dir_.File("GOLF.LOG"), journal);
  const Ran r = Golfdat({"history"});
  EXPECT_EQ(r.status, kGolfdatOk);
  EXPECT_EQ(r.out,
            "2026-12-01 10:00:00  added               SMITH                           handicap 12 (new)\n"
            "2024-02-29 23:59:60  added               LEAP                            handicap 3 (new)\n"
            "2026-12-03 10:00:00  marked              SMITH                           handicap 12\n");
  std::string warnings;
  for (int line : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
    warnings += "golfdat: GOLF.LOG:" + std::to_string(line) + ": warning: not a journal line, left out\n";
  }
  EXPECT_EQ(r.err, warnings + "golfdat: GOLF.LOG: warning: and 5 more lines that are not journal lines, left out\n");
  EXPECT_EQ(Golfdat({"history", "smith"}).out,
            "2026-12-01 10:00:00  added               SMITH                           handicap 12 (new)\n"
            "2026-12-03 10:00:00  marked              SMITH                           handicap 12\n");
}

// A journal of many pieces: the golfer's start is found walking back across them, and its
// lines are shown in order with the other golfers' in between left out.
TEST_F(GolfdatHistory, AGolferIsFollowedAcrossAJournalOfManyPieces) {
  std::string journal = "2026-01-01 08:00:00\tadd\tSMITH\t\t30\n";
  std::string expected =
      "2026-01-01 08:00:00  added               SMITH                           handicap 30 (new)\n";
  for (int i = 0; i < 4000; ++i) {
    journal += "2026-02-01 08:00:00\tscore\tOTHER " + std::to_string(i) + "\t10\t10\t80/72\n";
    if (i % 1000 == 999) {
      const std::string from = i == 999 ? "SMITH" : "SMITH " + std::to_string(i - 1000);
      const std::string to = "SMITH " + std::to_string(i);
      journal += "2026-03-01 08:00:00\tchange\t" + to + "\t30\t30\tKeyName\t" + from + "\t" + to + "\n";
      expected += "2026-03-01 08:00:00  changed             " + Padded(to, 30) +
                  "  handicap 30  KeyName \"" + from + "\" -> \"" + to + "\"\n";
    }
  }
  ASSERT_GT(journal.size(), 2u * 64 * 1024);  // three pieces
  WriteFileBytes(dir_.File("GOLF.LOG"), journal);
  const Ran r = Golfdat({"history", "smith 3999"});
  EXPECT_EQ(r.status, kGolfdatOk);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, expected);
}

TEST(SinceDate, TakesEachFormOfARealDateOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"2026-12-01", "2026-12-01"}, {"12-01-2026", "2026-12-01"}, {"2024-02-29", "2024-02-29"},
      {"12-01-26", "2026-12-01"},   {"02-29-24", "2024-02-29"},   {"02-29-23", ""},
      {"01-01-69", "1969-01-01"},   {"12-31-68", "2068-12-31"},   {"13-01-26", ""},
      {"12-01-2", ""},              {"2026-12-1", ""},
      {"2023-02-29", ""},           {"2100-02-29", ""},           {"2026-13-01", ""},
      {"2026-12-32", ""},           {"2026-1-01", ""},            {"12/01/2026", ""},
      {"", ""},
  };
  for (const auto& [argument, expected] : cases) {
    EXPECT_EQ(SinceDate(argument).value_or(""), expected) << argument;
  }
}
