// The program killed outright (SIGKILL: no handler, no clean-up) just after it has told the
// user that a change is made: the change is in GOLF.DAT. And a full disk (a file-size limit)
// during an addition and during a filter: the run-time error report, and every golfer kept.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "store/journal_line.h"
#include "tests/e2e/golfer_files.h"
#include "tests/e2e/newcomer_entry.h"
#include "tests/e2e/tmux_session.h"

namespace {

constexpr int kGolfers = 40;

std::vector<GolferRecord> RecordsIn(const std::string& bytes) {
  std::vector<GolferRecord> records;
  for (size_t at = 0; at + 214 <= bytes.size(); at += 214) {
    RecordBytes b{};
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(bytes[at + i]);
    records.push_back(DecodeRecord(b));
  }
  return records;
}

// Golfer `key` as GOLF.DAT now holds it; fails the test when it is not there once.
GolferRecord InFile(const std::string& bytes, const std::string& key) {
  std::vector<GolferRecord> found;
  for (const GolferRecord& g : RecordsIn(bytes)) {
    if (g.KeyName.Trimmed() == key) found.push_back(g);
  }
  EXPECT_EQ(found.size(), 1u) << key;
  return found.empty() ? GolferRecord{} : found.front();
}

void KillNow(TmuxSession& golf) {
  ASSERT_EQ(::kill(golf.ProgramPid(), SIGKILL), 0);
  const std::optional<int> status = golf.WaitForExit();
  ASSERT_TRUE(status.has_value());
  if (*status != -1) {
    EXPECT_EQ(*status, 128 + SIGKILL);
  }
}

struct KillCase {
  const char* name;
  // Drives golf from the main menu to the moment the change is reported.
  std::function<void(TmuxSession&, const GolferRecord& first)> drive;
  // Checks GOLF.DAT after the kill against the golfers before.
  std::function<void(const std::string& golf_dat, const std::vector<GolferRecord>& before)> check;
  // The one line the journal must hold: what was done, to which golfer, and the details.
  const char* action;
  std::function<std::string(const std::vector<GolferRecord>& before)> key;
  std::vector<std::string> details;
};

std::string LowestKey(const std::vector<GolferRecord>& golfers) {
  const GolferRecord* lowest = &golfers[0];
  for (const GolferRecord& g : golfers) {
    if (g.KeyName.bytes < lowest->KeyName.bytes) lowest = &g;
  }
  return lowest->KeyName.Trimmed();
}

std::string FirstKey(const std::vector<GolferRecord>& golfers) {
  return golfers[0].KeyName.Trimmed();
}

TEST(KillEndToEnd, EveryReportedChangeIsOnDiskWhenTheProgramIsKilled) {
  const KillCase cases[] = {
      {"mark in browse",
       [](TmuxSession& golf, const GolferRecord&) {
         golf.Type("2");
         ASSERT_TRUE(golf.WaitForText("Press <Enter> to Browse through Records"));
         golf.SendKeys({"Enter"});
         ASSERT_TRUE(golf.WaitForText("Record Number: 1 of 40"));
         golf.Type("m");
         ASSERT_TRUE(golf.WaitForText("Record is now marked for deletion"));
       },
       [](const std::string& data, const std::vector<GolferRecord>& before) {
         // Browse starts at the first key name.
         const std::string lowest_key = LowestKey(before);
         const GolferRecord& lowest = *std::find_if(before.begin(), before.end(), [&](const auto& g) {
           return g.KeyName.Trimmed() == lowest_key;
         });
         const GolferRecord now = InFile(data, lowest_key);
         EXPECT_TRUE(now.IsMarked());
         GolferRecord unmarked = now;
         unmarked.Mark = lowest.Mark;
         EXPECT_TRUE(unmarked == lowest);
       },
       journal::kMarked, LowestKey, {}},
      {"addition back at the menu",
       [](TmuxSession& golf, const GolferRecord&) {
         ASSERT_NO_FATAL_FAILURE(EnterNewcomer(golf));
         golf.Type("y");
         ASSERT_TRUE(golf.WaitForText("There are currently 41 records in the file"));
       },
       [](const std::string& data, const std::vector<GolferRecord>& before) {
         ASSERT_EQ(data.size(), 41u * 214);
         EXPECT_EQ(data.substr(0, 40 * 214), BytesOf(before));
         const GolferRecord g = InFile(data, "NEWCOMER");
         EXPECT_EQ(g.LastName.Trimmed(), "Novak");
         EXPECT_EQ(g.CardNumber, 41);
         EXPECT_EQ(g.Score[1], 90);
         EXPECT_EQ(g.Handicap, 19);
       },
       journal::kAdded, [](const std::vector<GolferRecord>&) { return std::string("NEWCOMER"); },
       {}},
      {"S in change",
       [](TmuxSession& golf, const GolferRecord& first) {
         golf.Type("3");
         ASSERT_TRUE(golf.WaitForText("Press <Enter> to change records"));
         golf.SendKeys({"Enter"});
         ASSERT_TRUE(golf.WaitForText("Key Name:"));
         TypeLine(golf, first.KeyName.Trimmed());
         ASSERT_TRUE(golf.WaitForText("Press any other key to make changes."));
         golf.Type("x");
         ASSERT_TRUE(golf.WaitForText("Enter <7> to add scores:? "));
         TypeLine(golf, "3");
         ASSERT_TRUE(golf.WaitForText("(3) New Last Name: "));
         TypeLine(golf, "Changed");
         ASSERT_TRUE(golf.WaitForText("Press any other key to make changes."));
         golf.Type("s");
         ASSERT_TRUE(golf.WaitForText("Press <Enter> to change records"));
       },
       [](const std::string& data, const std::vector<GolferRecord>& before) {
         ASSERT_EQ(data.size(), 40u * 214);
         GolferRecord expected = before[0];
         expected.LastName.Set("Changed");
         EXPECT_TRUE(RecordsIn(data)[0] == expected);
         EXPECT_EQ(data.substr(214), BytesOf(before).substr(214));
       },
       journal::kChanged, FirstKey, {"LastName", "<old>", "Changed"}},
      {"S in correct",
       [](TmuxSession& golf, const GolferRecord& first) {
         golf.Type("4");
         ASSERT_TRUE(golf.WaitForText("Press <Enter> to correct records"));
         golf.SendKeys({"Enter"});
         ASSERT_TRUE(golf.WaitForText("Key Name:"));
         TypeLine(golf, first.KeyName.Trimmed());
         ASSERT_TRUE(golf.WaitForText("Press any other key to make correction (s)"));
         golf.Type("x");
         ASSERT_TRUE(golf.WaitForText("Enter number of score to be corrected: ? "));
         golf.SendKeys({"Enter"});
         ASSERT_TRUE(golf.WaitForText("Enter number of the course rating to be corrected:? "));
         TypeLine(golf, "1");
         ASSERT_TRUE(golf.WaitForText("Corrected Course Rating is:? "));
         TypeLine(golf, "68");
         ASSERT_TRUE(golf.WaitForText("Is this correct? 68 "));
         golf.SendKeys({"Enter"});
         ASSERT_TRUE(golf.WaitForText("Is this the correct new course rating? 68 "));
         golf.SendKeys({"Enter"});
         ASSERT_TRUE(golf.WaitForText("Press any other key to make correction (s)"));
         golf.Type("s");
         ASSERT_TRUE(golf.WaitForText("Press <Enter> to correct records"));
       },
       [](const std::string& data, const std::vector<GolferRecord>& before) {
         ASSERT_EQ(data.size(), 40u * 214);
         GolferRecord expected = before[0];
         expected.CourseRating[1] = 68;
         EXPECT_TRUE(RecordsIn(data)[0] == expected);
         EXPECT_EQ(data.substr(214), BytesOf(before).substr(214));
       },
       journal::kCorrected, FirstKey, {"CourseRating 1", "<old>", "68"}},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::vector<GolferRecord> before = TaggedGolfers(kGolfers, 77);
    WriteFileBytes(dir.File("GOLF.DAT"), BytesOf(before));
    TmuxSession golf(dir.path);
    ASSERT_TRUE(golf.WaitForText("There are currently 40 records in the file"));
    ASSERT_NO_FATAL_FAILURE(c.drive(golf, before[0]));
    ASSERT_NO_FATAL_FAILURE(KillNow(golf));
    c.check(ReadFileBytes(dir.File("GOLF.DAT")).value_or(""), before);

    // The change was on the screen after its journal line was synced: the kill lost no line.
    const std::string journal = ReadFileBytes(dir.File("GOLF.LOG")).value_or("");
    ASSERT_FALSE(journal.empty());
    ASSERT_EQ(journal.find('\n'), journal.size() - 1) << journal;
    const std::optional<JournalEntry> line = ParseJournalLine(journal.substr(0, journal.size() - 1));
    ASSERT_TRUE(line.has_value()) << journal;
    EXPECT_EQ(line->action, c.action);
    EXPECT_EQ(line->key, c.key(before));
    std::vector<std::string> details = c.details;
    if (details.size() == 3) {  // the old value is that of the first golfer before
      details[1] = details[0] == "LastName" ? before[0].LastName.Trimmed()
                                            : std::to_string(before[0].CourseRating[1]);
    }
    EXPECT_EQ(line->details, details);
  }
}

// golf with no file allowed to grow past `bytes`. golf ignores SIGXFSZ itself, so a write past
// the limit fails with EFBIG as on a full disk instead of killing the program.
TmuxOptions WithFileSizeLimit(const std::string& folder, size_t bytes) {
  TmuxOptions options(folder);
  options.program = "/bin/sh";
  options.arguments = {"-c", "exec prlimit --fsize=" + std::to_string(bytes) + " " +
                                 GOLF_BINARY};
  return options;
}

void ExpectDiskFullReport(TmuxSession& golf) {
  ASSERT_TRUE(golf.WaitForText("Hit any key to return to system", std::chrono::seconds(10)));
  EXPECT_TRUE(golf.WaitForText("Disk full"));
  golf.Type("x");
  const std::optional<int> status = golf.WaitForExit();
  ASSERT_TRUE(status.has_value());
  if (*status != -1) {
    EXPECT_EQ(*status, 1);
  }
}

TEST(FullDiskEndToEnd, AdditionThatCannotBeWrittenShowsTheReportAndKeepsEveryGolfer) {
  TempFolder dir;
  const std::vector<GolferRecord> before = TaggedGolfers(kGolfers, 78);
  WriteFileBytes(dir.File("GOLF.DAT"), BytesOf(before));
  TmuxSession golf(WithFileSizeLimit(dir.path, 40 * 214));
  ASSERT_TRUE(golf.WaitForText("There are currently 40 records in the file"));
  ASSERT_NO_FATAL_FAILURE(EnterNewcomer(golf));
  golf.Type("y");
  ASSERT_NO_FATAL_FAILURE(ExpectDiskFullReport(golf));
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")).value_or(""), BytesOf(before));

  // The next run finds the same golfers.
  TmuxSession again(dir.path);
  EXPECT_TRUE(again.WaitForText("There are currently 40 records in the file"));
}

TEST(FullDiskEndToEnd, FilterThatCannotWriteTheNewFileShowsTheReportAndKeepsEveryGolfer) {
  TempFolder dir;
  const std::vector<GolferRecord> before = TaggedGolfers(kGolfers, 79);
  const std::string bytes = BytesOf(before);
  WriteFileBytes(dir.File("GOLF.DAT"), bytes);
  // Room for half of the 36 golfers the filter keeps; the archive lines fit.
  TmuxSession golf(WithFileSizeLimit(dir.path, 18 * 214));
  ASSERT_TRUE(golf.WaitForText("There are currently 40 records in the file"));
  golf.Type("7");
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to delete the marked file(s) "));
  golf.SendKeys({"Enter"});
  ASSERT_NO_FATAL_FAILURE(ExpectDiskFullReport(golf));
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")).value_or(""), bytes);

  // The next run finds the same golfers, and a filter with room to spare then completes:
  // the four marked golfers archived once each, the others kept.
  TmuxSession again(dir.path);
  ASSERT_TRUE(again.WaitForText("There are currently 40 records in the file"));
  again.Type("7");
  ASSERT_TRUE(again.WaitForText("Press <ENTER> to delete the marked file(s) "));
  again.SendKeys({"Enter"});
  ASSERT_TRUE(again.WaitForText("Press any key to continue...", std::chrono::seconds(10)));
  const std::string golf_dat = ReadFileBytes(dir.File("GOLF.DAT")).value_or("");
  EXPECT_EQ(golf_dat.size(), 36u * 214);
  for (const std::string& problem :
       LostOrDamagedGolfers(before, golf_dat, ReadFileBytes(dir.File("DELETED.DTA")).value_or(""))) {
    ADD_FAILURE() << problem;
  }
}

}  // namespace
