// golfdat post and find through the command: a sheet posted to GOLF.DAT and its journal,
// the review first, nothing written at a fault or on a dry run, cards typed at a terminal or
// piped, and a stop at every step of the write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <set>
#include <sstream>

#include "golfdat/post_command.h"
#include "golfers/handicap_calculation.h"
#include "tests/golfdat_run.h"
#include "tests/store_harness.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

// A small club: SMITH (handicap 12), ADAMS and MÜLLER (17), and BROWN, marked, with Reserved
// bytes of its own, whom no sheet names.
std::vector<GolferRecord> Club() {
  GolferRecord brown = MakeGolfer("BROWN", "Brown", "Bo", {{85, 72}}, 4, 12, "01-02-93");
  brown.Mark.Set("*");
  brown.Reserved.fill(0x5A);
  return {MakeGolfer("SMITH", "Smith", "Sam", {{84, 71}, {80, 70}}, 7, 12, "11-20-26"),
          MakeGolfer("ADAMS", "Adams", "Al", {{90, 72}}, 3, 17),
          brown,
          MakeGolfer("M\x9ALLER", "M\x81ller", "Hans", {{88, 70}}, 9, 17)};
}

// The golfer with the pairs added as golf's Add scores adds them, one at a time.
GolferRecord Added(GolferRecord golfer, const std::vector<std::pair<int16_t, int16_t>>& pairs) {
  for (const auto& [score, rating] : pairs) AddScorePair(golfer, score, rating);
  return golfer;
}

// A spreadsheet's save: a byte order mark, CR LF, the columns in another order beside one
// post does not read, quotes, an empty line, a rating left empty for --rating.
const std::string kSheet =
    "\xEF\xBB\xBFNotes,Score,KeyName,CourseRating\r\n"
    "\"medal, round 1\",82,smith,\r\n"
    ",95,\"adams\",72\r\n"
    "\r\n"
    ",79,m\xC3\xBCller,\r\n"
    ",75,SMITH,70\r\n";

// The journal's lines without their times.
std::vector<std::string> JournalLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFileBytes(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find('\t')));
  return lines;
}

// A club in a folder, with the sheet beside it.
struct ClubFolder {
  ClubFolder(const std::string& sheet = kSheet) {
    WriteFileBytes(data, old);
    WriteFileBytes(dir.File("medal.csv"), sheet);
  }
  TempDir dir;
  std::string data = dir.File("GOLF.DAT"), csv = dir.File("medal.csv");
  std::string journal = dir.File("GOLF.LOG");
  std::string old = GolfDatBytes(Club());
};

const char* const kReview =
    "KEY NAME NAME                              SCORE RATING  DIFF LOW 10 HANDICAP\n"
    "SMITH    Smith, Sam                           82     71    11 yes    12 -> 11\n"
    "ADAMS    Adams, Al                            95     72    23 yes    17 -> 19\n"
    "MÜLLER   Müller, Hans                         79     71     8 yes    17 -> 12\n"
    "SMITH    Smith, Sam                           75     70     5 yes    11 -> 10\n"
    "warning: SMITH is on lines 2 and 6; the scores are added in that order\n"
    "4 scores for 3 golfers; handicaps: 2 down, 1 up, 0 the same\n";

TEST(GolfdatPost, ASheetIsReviewedThenEachScoreAddedAndJournalledOncePerGolfer) {
  ClubFolder club;
  const GolfdatRun run = Golfdat({"post", club.csv, "--rating", "71", "--file", club.data});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, std::string(kReview) + "4 scores posted to " + club.data + "\n");

  // Every record in its place, BROWN's untouched, each posted one as golf would add the pairs.
  const std::vector<GolferRecord> old = Club();
  EXPECT_EQ(ReadFileBytes(club.data),
            GolfDatBytes({Added(old[0], {{82, 71}, {75, 70}}), Added(old[1], {{95, 72}}), old[2],
                          Added(old[3], {{79, 71}})}));
  EXPECT_FALSE(Exists(club.dir.File("GOLFFILT.DAT")));
  EXPECT_EQ(JournalLines(club.journal),
            (std::vector<std::string>{"\tscore\tSMITH\t12\t10\t82/71\t75/70",
                                      "\tscore\tADAMS\t17\t19\t95/72",
                                      "\tscore\tM\xC3\x9CLLER\t17\t12\t79/71"}));

  // history shows each posted score; revisions lists the competition's changes at once.
  const GolfdatRun history = Golfdat({"history", "SMITH", "--journal", club.journal});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_NE(history.out.find("handicap 12 -> 10  82/71 75/70"), std::string::npos)
      << history.out;
  const GolfdatRun revisions =
      Golfdat({"revisions", "--since", "2000-01-01", "--format", "csv", "--journal", club.journal});
  EXPECT_EQ(revisions.status, 0) << revisions.err;
  for (const char* row : {"\r\nADAMS,17,19,", "\r\nM\xC3\x9CLLER,17,12,", "\r\nSMITH,12,10,"}) {
    EXPECT_NE(revisions.out.find(row), std::string::npos) << row << revisions.out;
  }
}

// The same sheet saved with semicolons, as a spreadsheet whose decimal mark is a comma does.
TEST(GolfdatPost, ADryRunShowsTheReviewAndWritesNothing) {
  const std::string semicolons =
      "\xEF\xBB\xBFNotes;Score;KeyName;CourseRating\r\n"
      "\"medal, round 1\";82;smith;\r\n"
      ";95;\"adams\";72\r\n"
      "\r\n"
      ";79;m\xC3\xBCller;\r\n"
      ";75;SMITH;70\r\n";
  for (const std::string& sheet : {kSheet, semicolons}) {
    ClubFolder club(sheet);
    const GolfdatRun run =
        Golfdat({"post", club.csv, "--dry-run", "--rating=71", "--file", club.data});
    EXPECT_EQ(run.status, 0) << run.err << sheet;
    EXPECT_EQ(run.out, std::string(kReview) + "4 scores checked and fit to post to " +
                           club.data + "; nothing written (--dry-run)\n");
    EXPECT_EQ(ReadFileBytes(club.data), club.old);
    EXPECT_FALSE(Exists(club.journal));
    EXPECT_FALSE(Exists(club.dir.File("GOLFFILT.DAT")));
  }
}

TEST(GolfdatPost, EveryFaultOfASheetIsNamedWithItsPlaceAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::string sheet;
    std::vector<std::string> rating;  // the --rating option, when given
    std::string faults;               // after "FILE:"
  };
  const std::vector<std::string> r71 = {"--rating", "71"};
  const Case cases[] = {
      {"a key name not found, the closest named",
       "KeyName,Score\r\nSMITH,80\r\nsmiht,80\r\nWATSON,90\r\n", r71,
       "3:1: KeyName \"SMIHT\" is not in GOLF.DAT; the closest: SMITH\n"
       "4:1: KeyName \"WATSON\" is not in GOLF.DAT, nor any key name close to it\n"},
      {"a blank key name", "KeyName,Score\r\n  ,80\r\n", r71, "2:1: KeyName is blank\n"},
      {"bad numbers, the key of their row checked too",
       "Score,KeyName,CourseRating\r\n8O,SMITH,\r\n80,ADAMS,7l\r\n,ADAMZ,70\r\n", r71,
       "2:1: Score \"8O\" is not a whole number from -32768 to 32767\n"
       "3:3: CourseRating \"7l\" is not a whole number from -32768 to 32767\n"
       "4:1: Score \"\" is not a whole number from -32768 to 32767\n"
       "4:2: KeyName \"ADAMZ\" is not in GOLF.DAT; the closest: ADAMS\n"},
      {"no rating and no --rating", "KeyName,Score,CourseRating\r\nSMITH,80,70\r\nADAMS,90,\r\n",
       {}, "3:3: no CourseRating for score 90, and no --rating\n"},
      {"no rating column and no --rating", "KeyName,Score\r\nSMITH,80\r\n", {},
       "2:2: no CourseRating for score 80, and no --rating\n"},
      {"a difference golf refuses", "KeyName,Score,CourseRating\r\nSMITH,32767,-1\r\n", {},
       "2:2: Score 32767 minus CourseRating -1 is not between -32768 and 32767\n"},
      {"no Score column", "KeyName,Rating\r\nSMITH,80\r\n", r71,
       "1: the header row has no Score column\n"},
      {"no column at all", "", r71, "1: the file holds no header row\n"},
      {"a column twice", "KeyName,Score,score\r\nSMITH,80,81\r\n", r71,
       "1:3: the column Score stands twice (first as column 2)\n"},
      {"a short row", "KeyName,Score,CourseRating\r\nSMITH,80\r\n", r71,
       "2: the row has 2 fields; the header row has 3\n"},
      {"an open quote", "KeyName,Score\r\nSMITH,80\r\n\"ADAMS,90\r\n", r71,
       "3:1: a quoted field is not closed before the end of the file\n"},
  };
  for (const Case& c : cases) {
    for (const bool dry_run : {false, true}) {
      ClubFolder club(c.sheet);
      std::vector<std::string> arguments = {"post", club.csv, club.data};
      arguments.insert(arguments.end(), c.rating.begin(), c.rating.end());
      if (dry_run) arguments.push_back("--dry-run");
      const GolfdatRun run = Golfdat(arguments);
      std::string expected;
      size_t count = 0;
      std::istringstream lines(c.faults);
      for (std::string line; std::getline(lines, line); ++count) {
        expected += club.csv + ":" + line + "\n";
      }
      expected += "golfdat: " + std::to_string(count) + (count == 1 ? " fault" : " faults") +
                  "; nothing written\n";
      EXPECT_EQ(run.status, 1) << c.name;
      EXPECT_EQ(run.err, expected) << c.name;
      EXPECT_EQ(run.out, "") << c.name;
      EXPECT_EQ(ReadFileBytes(club.data), club.old) << c.name;
      EXPECT_FALSE(Exists(club.journal)) << c.name;
      EXPECT_FALSE(Exists(club.dir.File("GOLFFILT.DAT"))) << c.name;
    }
  }
}

// post - from a pipe or a file: the cards a line each, empty lines passed over, never a
// question; any fault writes nothing.
TEST(GolfdatPost, CardsPipedInArePostedWithoutAQuestion) {
  ClubFolder club;
  std::ostringstream out, err;
  std::istringstream piped("smith, 84\r\n\nadams, 90, 72\n");
  PostOptions options{"-", club.data, int16_t{71}, false};
  EXPECT_EQ(PostCards(options, piped, false, GolfdatIo{out, err, "2026-12-23"}), 0) << err.str();
  EXPECT_EQ(out.str(),
            "KEY NAME NAME                              SCORE RATING  DIFF LOW 10 HANDICAP\n"
            "SMITH    Smith, Sam                           84     71    13 yes    12 -> 12\n"
            "ADAMS    Adams, Al                            90     72    18 yes    17 -> 17\n"
            "2 scores for 2 golfers; handicaps: 0 down, 0 up, 2 the same\n"
            "2 scores posted to " + club.data + "\n");
  const std::vector<GolferRecord> old = Club();
  EXPECT_EQ(ReadFileBytes(club.data),
            GolfDatBytes({Added(old[0], {{84, 71}}), Added(old[1], {{90, 72}}), old[2], old[3]}));

  std::ostringstream faulty_out, faulty_err;
  std::istringstream faulty("smith, 84\nsmith 84\nadams, 9x\n");
  EXPECT_EQ(PostCards(options, faulty, false, GolfdatIo{faulty_out, faulty_err, "2026-12-23"}), 1);
  EXPECT_EQ(faulty_err.str(),
            "-:2: a card is a key name and a score, a comma between them\n"
            "-:3:2: Score \"9x\" is not a whole number from -32768 to 32767\n"
            "golfdat: 2 faults; nothing written\n");
  EXPECT_EQ(faulty_out.str(), "");
  EXPECT_EQ(JournalLines(club.journal).size(), 2u);  // only the first posting's

  // Of many faults a screenful is told, the rest counted.
  std::string many;
  for (int i = 0; i < 15; ++i) many += "nobody, 80\n";
  std::ostringstream many_out, many_err;
  std::istringstream many_in(many);
  EXPECT_EQ(PostCards(options, many_in, false, GolfdatIo{many_out, many_err, "2026-12-23"}), 1);
  std::istringstream told(many_err.str());
  std::vector<std::string> lines;
  for (std::string line; std::getline(told, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 12u) << many_err.str();
  EXPECT_EQ(lines[9], "-:10:1: KeyName \"NOBODY\" is not in GOLF.DAT, nor any key name close to it");
  EXPECT_EQ(lines[10], "golfdat: and 5 more faults");
  EXPECT_EQ(lines[11], "golfdat: 15 faults; nothing written");
}

// At a terminal each card is answered at once, a wrong one left out to be typed again, and
// the review ends in the one question.
TEST(GolfdatPost, CardsTypedAtATerminalAreAnsweredEachAndSavedOnlyWhenTheAnswerIsYes) {
  for (const std::string answer : {"y", "n", ""}) {
    SCOPED_TRACE(answer);
    ClubFolder club;
    std::ostringstream out, err;
    std::istringstream typed("smith, 84\nsmiht, 80\nadams, 90, 72\n\n" + answer + "\n");
    const PostOptions options{"-", club.data, int16_t{71}, false};
    EXPECT_EQ(PostCards(options, typed, true, GolfdatIo{out, err, "2026-12-23"}), 0);
    EXPECT_EQ(err.str(), "");
    const bool saved = answer == "y";
    EXPECT_EQ(out.str(),
              "Type a card a line: KEY NAME, SCORE, and a COURSE RATING when not 71.\n"
              "An empty line ends.\n"
              "> "
              "  SMITH (Smith, Sam): 84 at 71, handicap 12 -> 12\n"
              "> "
              "  not posted: KeyName \"SMIHT\" is not in GOLF.DAT; the closest: SMITH\n"
              "> "
              "  ADAMS (Adams, Al): 90 at 72, handicap 17 -> 17\n"
              "> "
              "KEY NAME NAME                              SCORE RATING  DIFF LOW 10 HANDICAP\n"
              "SMITH    Smith, Sam                           84     71    13 yes    12 -> 12\n"
              "ADAMS    Adams, Al                            90     72    18 yes    17 -> 17\n"
              "2 scores for 2 golfers; handicaps: 0 down, 0 up, 2 the same\n"
              "Save 2 scores to " + club.data + "? (y/n) " +
                  (saved ? "2 scores posted to " + club.data : std::string("nothing written")) +
                  "\n");
    EXPECT_EQ(ReadFileBytes(club.data) != club.old, saved);
    EXPECT_EQ(Exists(club.journal), saved);
  }
}

// Bytes after the last whole record would be dropped by the replacement: the post refuses.
TEST(GolfdatPost, AGolfDatWithStrayBytesIsRefusedAndLeftAsItIs) {
  ClubFolder club;
  WriteFileBytes(club.data, club.old + "stray");
  const GolfdatRun run = Golfdat({"post", club.csv, "--rating", "71", "--file", club.data});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.rfind("golfdat: " + club.data, 0), 0u) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFileBytes(club.data), club.old + "stray");
  EXPECT_FALSE(Exists(club.journal));
}

// A journal that cannot be written: the scores stand, and the status tells of the line lost.
TEST(GolfdatPost, AJournalThatCannotBeWrittenIsTroubleWithTheScoresSaved) {
  ClubFolder club;
  ASSERT_EQ(::mkdir(club.journal.c_str(), 0700), 0);
  const GolfdatRun run = Golfdat({"post", club.csv, "--rating", "71", "--file", club.data});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.rfind("golfdat: " + club.journal + ": saved, but the journal could not be "
                          "written: ", 0), 0u) << run.err;
  EXPECT_NE(ReadFileBytes(club.data), club.old);
}

// The post stopped dead at each step of its write: GOLF.DAT is the old file or the new one,
// and the journal holds nothing of the sheet or all of it, never without the new file.
TEST(GolfdatPost, KilledAtAnyStepLeavesTheOldOrTheNewFileAndTheJournalNothingOrAll) {
  std::vector<std::string> steps;
  std::string new_data;
  std::vector<std::string> new_journal;
  {
    ClubFolder club;
    const auto record = [&](std::string_view step) {
      if (std::find(steps.begin(), steps.end(), step) == steps.end()) steps.emplace_back(step);
    };
    const GolfdatRun run = Golfdat({"post", club.csv, "--rating", "71", club.data}, record);
    ASSERT_EQ(run.status, 0) << run.err;
    new_data = ReadFileBytes(club.data);
    new_journal = JournalLines(club.journal);
  }
  ASSERT_GE(steps.size(), 5u);
  for (const std::string& step : steps) {
    ClubFolder club;
    const pid_t pid = ::fork();
    if (pid == 0) {
      Golfdat({"post", club.csv, "--rating", "71", club.data}, [&](std::string_view at) {
        if (at == step) ::raise(SIGKILL);
      });
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << step;
    const std::string data = ReadFileBytes(club.data);
    EXPECT_TRUE(data == club.old || data == new_data) << step;
    const std::vector<std::string> journal = JournalLines(club.journal);
    EXPECT_TRUE(journal.empty() || (journal == new_journal && data == new_data)) << step;
  }
}

TEST(GolfdatFind, TheGolfersWhoseNamesHoldEveryWordBestFirst) {
  ClubFolder club;
  const GolfdatRun run = Golfdat({"find", "MULLER", "--file", club.data});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "KEY NAME                       LAST NAME       FIRST NAME   CARD HANDICAP\n"
            "---------------------------------------------------------------------------\n"
            "MÜLLER                         Müller          Hans            9       17\n");
  const GolfdatRun marked = Golfdat({"find", "bo", club.data});  // the last-word rule
  EXPECT_EQ(marked.status, 0) << marked.err;
  EXPECT_EQ(marked.out.substr(marked.out.rfind('-') + 2),
            "BROWN                          Brown           Bo              4       12 *\n");

  const GolfdatRun none = Golfdat({"find", "smith", "jo", "--file", club.data});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "golfdat: no golfer's key name or name holds \"smith jo\"\n");
  EXPECT_EQ(Golfdat({"find", "--file", club.data}).status, 2);
}

}  // namespace
