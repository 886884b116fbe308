// Key names with accented letters, typed on the real terminal against a GOLF.DAT of an older
// version (small accented letters in its keys), a blank key name and a pair whose difference
// no record can hold: each is answered on the screen and the session goes on.
#include <gtest/gtest.h>

#include <string>

#include "store/golfer_record.h"
#include "tests/e2e/tmux_session.h"

namespace {

std::string OldStyleGolfDat() {
  GolferRecord g;
  g.KeyName.Set("M\x81LLER");  // MüLLER: only a to z were upper-cased
  g.Date.Set("01-02-26");
  g.FirstName.Set("Max");
  g.LastName.Set("M\x81ller");
  g.Mark.Set(" ");
  g.CardNumber = 4;
  g.TotalScores = 1;
  g.Score[1] = 90;
  g.CourseRating[1] = 70;
  g.Handicap = 19;
  const RecordBytes b = EncodeRecord(g);
  return std::string(b.begin(), b.end());
}

void TypeLine(TmuxSession& golf, const std::string& text) {
  if (!text.empty()) golf.Type(text);
  golf.SendKeys({"Enter"});
}

}  // namespace

TEST(KeyNamesEndToEnd, AccentedOldKeysAreFoundBlankKeysAndOverflowingPairsAskedAgain) {
  TempFolder dir;
  const std::string old_file = OldStyleGolfDat();
  WriteFileBytes(dir.File("GOLF.DAT"), old_file);
  TmuxSession golf(dir.path);
  ASSERT_TRUE(golf.WaitForText("records in the file"));

  // View finds the older key typed with the capital Ü.
  golf.Type("6");
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Key Name:"));
  TypeLine(golf, "MÜLLER");
  ASSERT_TRUE(golf.WaitForText(" (1)    Key Name: MüLLER"));
  golf.SendKeys({"Escape"});
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record"));
  golf.SendKeys({"Escape"});
  ASSERT_TRUE(golf.WaitForText("records in the file"));

  // Add refuses "müller" as the same golfer, and a blank key name with the message.
  golf.Type("1");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to add a record"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText(" (1)    Key Name: "));
  TypeLine(golf, "müller");
  ASSERT_TRUE(golf.WaitForText(" MÜLLER is a duplicate Key Name "));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to add a record"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText(" (1)    Key Name: "));
  TypeLine(golf, "   ");
  ASSERT_TRUE(golf.WaitForText(" You MUST enter a Key Name "));
  golf.SendKeys({"Enter"});

  // A new golfer; its first pair, 32767 at -1, is refused and asked again.
  for (const char* entry : {"ström", "02-02-26", "Ström", "Ola", "5", "1", "32767", "-1"}) {
    TypeLine(golf, entry);
  }
  ASSERT_TRUE(golf.WaitForText(" Score minus Course Rating must be between -32768 and 32767 "));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitUntil([](const std::vector<std::string>& pane) {
    return pane[21].find("Score minus") == std::string::npos;
  }));
  TypeLine(golf, "90");
  TypeLine(golf, "70");
  ASSERT_TRUE(golf.WaitForText("Is this correct and ready to put in file?  (Y/N)"));
  golf.Type("Y");
  ASSERT_TRUE(golf.WaitForText("There are currently 2 records in the file"));
  golf.SendKeys({"Escape"});
  EXPECT_EQ(golf.WaitForExit(), 0);

  const std::string bytes = ReadFileBytes(dir.File("GOLF.DAT")).value_or("");
  ASSERT_EQ(bytes.size(), 2u * 214);
  EXPECT_EQ(bytes.substr(0, 214), old_file);
  EXPECT_EQ(bytes.substr(214, 30), "STR\x99M" + std::string(25, ' '));  // STRÖM
  EXPECT_EQ(bytes.substr(214 + 134, 4), std::string("\x5A\x00\x46\x00", 4));  // 90 at 70
}
