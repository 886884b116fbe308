// golfdat explain: the handicap's working for one golfer, found by key name as golf finds it.
#include <gtest/gtest.h>

#include <sstream>

#include "golfdat/explain_command.h"
#include "golfdat/golfdat_command.h"
#include "tests/golfdat_run.h"
#include "tests/store_harness.h"

namespace {

GolfdatRun Explain(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "explain");
  return Golfdat(arguments);
}

// The twelve scores of the worked example, the first typed as pair 1.
GolferRecord WorkedExample(int stored_handicap) {
  return MakeGolfer("SMITH", "Smith", "John",
                    {{92, 70}, {88, 71}, {95, 72}, {90, 70}, {101, 71}, {87, 69}, {93, 70},
                     {99, 72}, {85, 70}, {96, 71}, {89, 69}, {94, 70}},
                    17, stored_handicap);
}

const std::string kWorkedExample =
    "Key name: SMITH\n"
    "Golfer: John Smith, card number 17\n"
    "Scores held: 12 (pair 1 is the most recent)\n"
    "\n"
    "Pair  Score  Course rating  Differential  Counts\n"
    "   1     92             70            22  yes\n"
    "   2     88             71            17  yes\n"
    "   3     95             72            23  yes\n"
    "   4     90             70            20  yes\n"
    "   5    101             71            30  no\n"
    "   6     87             69            18  yes\n"
    "   7     93             70            23  yes\n"
    "   8     99             72            27  no\n"
    "   9     85             70            15  yes\n"
    "  10     96             71            25  yes\n"
    "  11     89             69            20  yes\n"
    "  12     94             70            24  yes\n"
    "\n"
    "The lowest 10 of the 12 differentials count: the handicap counts the lowest\n"
    "ten of the last twenty scores, so the 2 highest do not count.\n"
    "Sum: 22 + 17 + 23 + 20 + 18 + 23 + 15 + 25 + 20 + 24 = 207\n"
    "Average: 207 / 10 = 20.7, rounded (a half to the even number): 21\n"
    "Handicap: 21 x 0.96 = 20.16, rounded the same way: 20\n";

TEST(GolfdatExplain, WorkedExampleStepByStep) {
  TempDir dir;
  WriteFileBytes(dir.File("GOLF.DAT"),
                 GolfDatBytes({MakeGolfer("ADAMS", "Adams", "Al", {{80, 70}}, 1, 10),
                               WorkedExample(20)}));
  // The key is upper-cased as golf upper-cases a typed key name.
  const GolfdatRun run = Explain({"smith", dir.File("GOLF.DAT")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kWorkedExample + "Stored handicap: 20\n");
}

TEST(GolfdatExplain, StoredHandicapThatDiffersIsNamedWithItsReason) {
  TempDir dir;
  GolferRecord corrected = WorkedExample(18);
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes({corrected}));
  const GolfdatRun run = Explain({"SMITH", dir.File("GOLF.DAT")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kWorkedExample +
                         "Stored handicap: 18, not the 20 worked out here: correcting a score "
                         "or a course\nrating leaves the handicap as it was until the next "
                         "score is added\n");
}

TEST(GolfdatExplain, FewScoresHalvesAndNegativeDifferentials) {
  struct Case {
    GolferRecord golfer;
    std::string tail;  // from the line after the table
  };
  const Case cases[] = {
      {MakeGolfer("ONE", "", "", {{80, 70}}, 0, 10),
       "The one differential counts: fewer than ten scores are held.\n"
       "Sum: 10\n"
       "Average: 10 / 1 = 10, rounded (a half to the even number): 10\n"
       "Handicap: 10 x 0.96 = 9.6, rounded the same way: 10\n"
       "Stored handicap: 10\n"},
      {MakeGolfer("HALF", "", "", {{75, 70}, {74, 70}}, 0, 4),
       "All 2 differentials count: fewer than ten scores are held.\n"
       "Sum: 5 + 4 = 9\n"
       "Average: 9 / 2 = 4.5, rounded (a half to the even number): 4\n"
       "Handicap: 4 x 0.96 = 3.84, rounded the same way: 4\n"
       "Stored handicap: 4\n"},
      {MakeGolfer("UNDER", "", "", {{68, 70}, {70, 71}, {70, 70}}, 0, -1),
       "All 3 differentials count: fewer than ten scores are held.\n"
       "Sum: -2 - 1 + 0 = -3\n"
       "Average: -3 / 3 = -1, rounded (a half to the even number): -1\n"
       "Handicap: -1 x 0.96 = -0.96, rounded the same way: -1\n"
       "Stored handicap: -1\n"},
      {MakeGolfer("THIRDS", "", "", {{80, 70}, {80, 70}, {81, 70}}, 0, 10),
       "All 3 differentials count: fewer than ten scores are held.\n"
       "Sum: 10 + 10 + 11 = 31\n"
       "Average: 31 / 3 = 10.33..., rounded (a half to the even number): 10\n"
       "Handicap: 10 x 0.96 = 9.6, rounded the same way: 10\n"
       "Stored handicap: 10\n"},
  };
  for (const Case& c : cases) {
    const std::string text = ExplainHandicap(c.golfer);
    const size_t after_table = text.find("\n\n", text.find("Pair  Score"));
    ASSERT_NE(after_table, std::string::npos) << text;
    EXPECT_EQ(text.substr(after_table + 2), c.tail) << c.golfer.KeyName.Trimmed();
  }
}

// Equal differentials across the edge of the lowest ten: the more recent count, and the
// explanation says which. Ties wholly inside the ten, or all held counting, say nothing.
TEST(GolfdatExplain, TiesAtTheEdgeOfTheLowestTenAreToldByRecency) {
  std::vector<std::pair<int, int>> pairs;
  for (const int d : {9, 1, 2, 9, 3, 4, 5, 6, 9, 7, 8, 9}) pairs.push_back({70 + d, 70});
  const std::string text = ExplainHandicap(MakeGolfer("TIE", "", "", pairs, 0, 5));
  EXPECT_NE(text.find("\nThe differential 9 stands at the edge of the lowest ten more than once: "
                      "the more recent\nrounds count (pairs 1, 4), the older not (pairs 9, 12); "
                      "the sum is the same either way.\nSum: "),
            std::string::npos)
      << text;
  for (const GolferRecord& quiet :
       {WorkedExample(20), MakeGolfer("ALL", "", "", {{75, 70}, {75, 70}}, 0, 5)}) {
    EXPECT_EQ(ExplainHandicap(quiet).find("edge of the lowest ten"), std::string::npos);
  }
}

TEST(GolfdatExplain, NoScoresHeldAndAHandicapBeyondARecord) {
  // No handicap yet, whatever the record's Handicap holds (0 would read as a scratch player).
  for (const int stored : {0, 14}) {
    EXPECT_EQ(ExplainHandicap(MakeGolfer("NONE", "Nobody", "No", {}, 3, stored)),
              "Key name: NONE\nGolfer: No Nobody, card number 3\n"
              "Scores held: 0 (pair 1 is the most recent)\n\n"
              "No scores are held, so the golfer has no handicap yet: golf works one out when\n"
              "the first score is added. The lists show none (the record's Handicap holds " +
                  std::to_string(stored) + ").\n");
  }
  // Pairs no entry lets in, from an older file: the working goes on in wide numbers and the
  // handicap is held at the end of the record's 16 bits, as golf holds it.
  const std::string big =
      ExplainHandicap(MakeGolfer("BIG", "", "", {{32767, -32768}, {32767, -10}}, 0, 32767));
  const size_t table = big.find("Pair  Score");
  ASSERT_NE(table, std::string::npos) << big;
  EXPECT_EQ(big.substr(table),
            "Pair  Score  Course rating  Differential  Counts\n"
            "   1  32767         -32768         65535  yes\n"
            "   2  32767            -10         32777  yes\n"
            "\n"
            "All 2 differentials count: fewer than ten scores are held.\n"
            "Sum: 65535 + 32777 = 98312\n"
            "Average: 98312 / 2 = 49156, rounded (a half to the even number): 49156\n"
            "Handicap: 49156 x 0.96 = 47189.76, rounded the same way and held to what a record "
            "holds: 32767\n"
            "Stored handicap: 32767\n");
}

// An older file's key keeps its accented letters small ("MüLLER"); typed either way it is
// found, and where a file holds both spellings the one the typed key is exactly wins.
TEST(GolfdatExplain, AccentedKeysAreFoundTypedInEitherCase) {
  GolferRecord older = WorkedExample(20);
  older.KeyName.Set("M\x81LLER");
  const GolferRecord newer = MakeGolfer("M\x9ALLER", "Newer", "Nat", {}, 5, 0);
  const struct {
    std::vector<GolferRecord> file;
    std::string typed;  // UTF-8
    std::string first_line;
  } cases[] = {
      {{older}, "m\xC3\xBCller", "Key name: M\xC3\xBCLLER\n"},
      {{older}, "M\xC3\x9CLLER", "Key name: M\xC3\xBCLLER\n"},
      {{older, newer}, "m\xC3\xBCller", "Key name: M\xC3\x9CLLER\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(c.file));
    const GolfdatRun run = Explain({c.typed, dir.File("GOLF.DAT")});
    EXPECT_EQ(run.status, 0) << c.typed << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), c.first_line) << c.typed;
  }
}

TEST(GolfdatExplain, KeyIsMatchedAsGolfMatchesIt) {
  TempDir dir;
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes({WorkedExample(20)}));
  // A trailing blank or a part of the key finds nobody, as in golf's lookup.
  for (const std::string key : {"SMITH ", "SMIT", " SMITH", "JONES"}) {
    const GolfdatRun run = Explain({key, dir.File("GOLF.DAT")});
    EXPECT_EQ(run.status, 1) << "[" << key << "]";
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "golfdat: " + dir.File("GOLF.DAT") + ": no golfer has the key name \"" +
                           key + "\"\n");
  }
  EXPECT_EQ(Explain({}).status, 2);
  EXPECT_EQ(Explain({"A", "B", "C"}).status, 2);
}

}  // namespace
