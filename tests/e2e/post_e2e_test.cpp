// golfdat post beside the real golf: a score it posts is the very record golf's Add scores
// makes of it, cards typed at a terminal are answered one by one before the one question,
// and it is refused while golf runs on the data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/golfer_record.h"
#include "tests/e2e/run_program.h"
#include "tests/e2e/tmux_session.h"

namespace {

// Builds a golfer from (score, course rating) pairs. The handicap is stored as given, not worked
// out from the pairs, so a caller must pass the value that fits them.
GolferRecord Golfer(const std::string& key, const std::string& last, const std::string& first,
                    const std::vector<std::pair<int16_t, int16_t>>& pairs, int16_t handicap) {
  GolferRecord g;
  g.KeyName.Set(key);
  g.Date.Set("03-04-26");
  g.LastName.Set(last);
  g.FirstName.Set(first);
  g.Mark.Set(" ");
  // A pattern of differing bytes (1, 8, 15, ...) rather than zeros, so that a program which
  // cleared or shifted the reserved bytes would fail the comparison of whole files.
  for (size_t i = 0; i < g.Reserved.size(); ++i) g.Reserved[i] = static_cast<uint8_t>(i * 7 + 1);
  g.CardNumber = 12;
  g.TotalScores = static_cast<int16_t>(pairs.size());
  // Scores and ratings are kept from index 1, so pair 0 goes to Score[1] and CourseRating[1];
  // index 0 is left as it was.
  for (size_t k = 0; k < pairs.size(); ++k) {
    g.Score[k + 1] = pairs[k].first;
    g.CourseRating[k + 1] = pairs[k].second;
  }
  g.Handicap = handicap;
  return g;
}

// SMITH holds twelve scores, so that the one added moves the lowest ten; ADAMS one.
std::string Club() {
  // SMITH's ten lowest differences (score less rating) run from 15 to 25 and add up to 207. A 78
  // on a course of 71 gives 7, which pushes out the 25 and brings the sum to 189, so the handicap
  // has to move.
  return EncodeRecords(
      {Golfer("ADAMS", "Adams", "Al", {{90, 72}}, 17),
       Golfer("SMITH", "Smith", "Sam",
              {{92, 70}, {88, 71}, {95, 72}, {90, 70}, {101, 71}, {87, 69}, {93, 70}, {99, 72},
               {85, 70}, {96, 71}, {89, 69}, {94, 70}},
              20)});
}

// Text typed, Enter after it or not, and what the screen then shows.
struct Typed {
  std::string text;
  bool enter;
  std::string wait;
};

// Empty text with enter set sends Enter alone. The result is returned, not asserted here, so that
// the calling loop can name the step that failed.
bool TypeThenWait(TmuxSession& session, const Typed& typed) {
  if (!typed.text.empty()) session.Type(typed.text);
  if (typed.enter) session.SendKeys({"Enter"});
  return session.WaitForText(typed.wait);
}

// Takes off trailing spaces only: the two leading spaces of an answer row are part of what is
// compared.
std::string Trimmed(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

TEST(PostEndToEnd, AScorePostedIsTheRecordGolfsAddScoresMakes) {
  TempFolder by_golf, by_post;
  WriteFileBytes(by_golf.File("GOLF.DAT"), Club());
  WriteFileBytes(by_post.File("GOLF.DAT"), Club());

  // Change records, SMITH, add scores: 78 on a course rated 71, no other, save.
  TmuxSession golf(by_golf.path);
  ASSERT_TRUE(golf.WaitForMenu());
  // Each step waits for the prompt that the next step answers, so no key is typed into a screen
  // that is not up yet. Single-key prompts, such as N and S, get no Enter.
  const Typed steps[] = {
      {"3", false, "Press <Enter> to change records"},
      {"", true, "Key Name:"},
      {"smith", true, "Press any other key to make changes."},
      {"x", false, "Enter <7> to add scores:? "},
      {"7", true, "New Score:"},
      {"78", true, "New Course Rating:"},
      {"71", true, "Press any key to Continue"},
      {"", true, "Enter another Score ? (Y/N)"},
      {"N", false, "Press any other key to make changes."},
      {"S", false, "Press <Enter> to change records"},
  };
  for (const Typed& step : steps) ASSERT_TRUE(TypeThenWait(golf, step)) << step.wait;
  // The first Escape goes back to the main menu and the second ends golf. GOLF.DAT is read only
  // after that exit.
  golf.SendKeys({"Escape"});
  ASSERT_TRUE(golf.WaitForMenu());
  golf.SendKeys({"Escape"});
  ASSERT_EQ(golf.WaitForExit(), 0);

  WriteFileBytes(by_post.File("medal.csv"), "KeyName,Score,CourseRating\r\nsmith,78,71\r\n");
  const Outcome post = RunProgram(GOLFDAT_BINARY, by_post.path, {"post", "medal.csv"});
  ASSERT_EQ(post.status, 0) << post.err;
  EXPECT_NE(post.out.find("SMITH    Smith, Sam                           78     71     7 yes"),
            std::string::npos) << post.out;
  const std::optional<std::string> golfs = ReadFileBytes(by_golf.File("GOLF.DAT"));
  ASSERT_TRUE(golfs);
  // Without this check, two files that neither program had changed would pass as equal.
  EXPECT_NE(*golfs, Club());
  // Compares every byte of the file, so ADAMS, who got no score, must match too.
  EXPECT_EQ(ReadFileBytes(by_post.File("GOLF.DAT")), golfs);
}

TEST(PostEndToEnd, CardsTypedAtATerminalAreAnsweredOneByOneThenTheOneQuestion) {
  TempFolder dir;
  WriteFileBytes(dir.File("GOLF.DAT"), Club());
  TmuxOptions options(dir.path);
  options.program = GOLFDAT_BINARY;
  options.arguments = {"post", "-", "--rating", "71"};
  TmuxSession post(options);
  ASSERT_TRUE(post.WaitForText("An empty line ends."));
  // The first card has no rating and takes 71 from --rating; the third brings its own 72. The
  // misspelt key is turned down without ending the input and is not counted, hence 2 scores in the
  // question.
  const Typed cards[] = {
      {"smith, 78", true, "  SMITH (Smith, Sam): 78 at 71, handicap 20 -> 18"},
      {"adsms, 88, 72", true,
       "  not posted: KeyName \"ADSMS\" is not in GOLF.DAT; the closest: ADAMS"},
      {"adams, 88, 72", true, "  ADAMS (Adams, Al): 88 at 72, handicap 17 -> 16"},
      {"", true, "Save 2 scores to GOLF.DAT? (y/n)"},
  };
  for (const Typed& card : cards) ASSERT_TRUE(TypeThenWait(post, card)) << card.text;
  // The new handicaps have been shown by now, but nothing may reach the file before the question
  // is answered.
  EXPECT_EQ(std::optional<std::string>(Club()), ReadFileBytes(dir.File("GOLF.DAT")));
  post.Type("y");
  post.SendKeys({"Enter"});
  ASSERT_EQ(post.WaitForExit(), 0);

  const std::vector<std::string> rows = post.Capture();
  std::vector<std::string> shown;
  for (const std::string& row : rows) {
    if (!Trimmed(row).empty()) shown.push_back(Trimmed(row));
  }
  // The whole screen is compared, so one extra or missing line fails. The last prompt, "> ",
  // appears as ">" because rows are trimmed, and the table rows are single strings written in two
  // pieces.
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Type a card a line: KEY NAME, SCORE, and a COURSE RATING when not 71.",
                       "An empty line ends.",
                       "> smith, 78",
                       "  SMITH (Smith, Sam): 78 at 71, handicap 20 -> 18",
                       "> adsms, 88, 72",
                       "  not posted: KeyName \"ADSMS\" is not in GOLF.DAT; the closest: ADAMS",
                       "> adams, 88, 72",
                       "  ADAMS (Adams, Al): 88 at 72, handicap 17 -> 16",
                       ">",
                       "KEY NAME NAME                           "
                       "   SCORE RATING  DIFF LOW 10 HANDICAP",
                       "SMITH    Smith, Sam                     "
                       "      78     71     7 yes    20 -> 18",
                       "ADAMS    Adams, Al                      "
                       "      88     72    16 yes    17 -> 16",
                       "2 scores for 2 golfers; handicaps: 2 down, 0 up, 0 the same",
                       "Save 2 scores to GOLF.DAT? (y/n) y",
                       "2 scores posted to GOLF.DAT",
                   }));
  EXPECT_NE(ReadFileBytes(dir.File("GOLF.DAT")), std::optional<std::string>(Club()));
  EXPECT_TRUE(ReadFileBytes(dir.File("GOLF.LOG")));
}

TEST(PostEndToEnd, RefusedWhileGolfRunsOnTheData) {
  TempFolder dir;
  WriteFileBytes(dir.File("GOLF.DAT"), Club());
  // This file has no CourseRating column, so the runs below pass --rating.
  WriteFileBytes(dir.File("medal.csv"), "KeyName,Score\r\nSMITH,78\r\n");
  TmuxSession golf(dir.path);
  // golf must be up on the data before post is tried, or there would be nothing to refuse.
  ASSERT_TRUE(golf.WaitForMenu());

  const Outcome refused =
      RunProgram(GOLFDAT_BINARY, dir.path, {"post", "medal.csv", "--rating", "71"});
  EXPECT_EQ(refused.status, 2);
  // rfind from position 0 finds the text only at the very start, so this is a prefix check. What
  // stands between the two checked pieces is left open.
  EXPECT_EQ(refused.err.rfind("golfdat: .: golf ", 0), 0u) << refused.err;
  EXPECT_NE(refused.err.find(" is running on this data"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "");
  // The review alone needs no lock.
  EXPECT_EQ(RunProgram(GOLFDAT_BINARY, dir.path, {"post", "medal.csv", "--rating", "71",
                                                  "--dry-run"}).status, 0);
  // Checked after both runs: neither the refused post nor the dry run may change the golfers or
  // start a log.
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), std::optional<std::string>(Club()));
  EXPECT_FALSE(ReadFileBytes(dir.File("GOLF.LOG")));

  golf.SendKeys({"Escape"});
  ASSERT_EQ(golf.WaitForExit(), 0);
  // The same command now succeeds, which shows that the running golf was the reason for the
  // refusal, not the file or the arguments.
  EXPECT_EQ(RunProgram(GOLFDAT_BINARY, dir.path, {"post", "medal.csv", "--rating", "71"}).status,
            0);
}

}  // namespace
