/*
 * Drives the program through a tmux session from an empty folder: two golfers are added, one is
 * viewed, marked and printed twice, and the program is left with Esc. Each step waits for the text
 * that the next key depends on, so keys never outrun the screens. Only after the program has ended
 * are GOLF.DAT and PRINTER.TXT read and compared with values worked out by hand. The data file is
 * cut into 214-byte pieces that RecordView reads by offset, so the check does not lean on the
 * program's own record code.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace {

// GOLF.DAT read by its offsets alone: 214-byte records, texts blank padded, 16-bit numbers
// low byte first.
struct RecordView {
  // Must hold one whole record, since the accessors index it without a length check.
  std::string bytes;

  std::string Text(size_t offset, size_t width) const { return bytes.substr(offset, width); }
  // Both bytes become unsigned before they are joined, or a byte of 0x80 and above could carry its
  // sign into the result. The last cast restores the sign of the 16-bit value: FE FF gives 65534
  // and then -2.
  int Number(size_t offset) const {
    const auto lo = static_cast<uint8_t>(bytes[offset]);
    const auto hi = static_cast<uint8_t>(bytes[offset + 1]);
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  }
  std::string Key() const { return Text(0, 30); }
  std::string Date() const { return Text(30, 8); }
  std::string First() const { return Text(38, 10); }
  std::string Last() const { return Text(48, 15); }
  char Mark() const { return bytes[63]; }
  std::string Reserved() const { return Text(64, 64); }
  int Card() const { return Number(128); }
  int Total() const { return Number(130); }
  int Handicap() const { return Number(132); }
  // k counts from 1 to 20. Each pair takes four bytes, score first, so score 20 is at 134 + 76 =
  // 210 and its rating at 212, the last two bytes of the record.
  int Score(int k) const { return Number(134 + 4 * static_cast<size_t>(k - 1)); }
  int Rating(int k) const { return Number(136 + 4 * static_cast<size_t>(k - 1)); }
};

// The text must not be longer than width: the subtraction is unsigned and would wrap to a huge
// count.
std::string Pad(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// An empty text sends Enter alone, which leaves the field blank.
void TypeLine(TmuxSession& golf, const std::string& text) {
  if (!text.empty()) golf.Type(text);
  golf.SendKeys({"Enter"});
}

// Menu choice 1 with one golfer typed through the real keys, accepted with Y.
void AddGolfer(TmuxSession& golf, const std::vector<std::string>& entries,
               int calculation_row, const std::string& calculation_line) {
  // A failed ASSERT here returns from this helper only; the test itself goes on to its next wait.
  golf.Type("1");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to add a record"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText(" (1)    Key Name: "));
  // The entries follow the order of the form: key, date, last name, first name, card, number of
  // scores, then a score and a rating for each.
  for (const std::string& entry : entries) TypeLine(golf, entry);
  ASSERT_TRUE(golf.WaitForText("Is this correct and ready to put in file?  (Y/N)"));
  // The row is read only once the question is up, and before the answer takes the form away.
  EXPECT_EQ(golf.Row(calculation_row), calculation_line);
  golf.Type("y");
}

}  // namespace

TEST(GolfersEndToEnd, AddViewMarkAndPrintThroughTheRealKeys) {
  TempFolder dir;
  TmuxSession golf(dir.path);
  ASSERT_TRUE(golf.WaitForText("There are currently 0 records in the file"));

  // Differentials 22 and 17: sum 39, average 19.5 to the even 20, handicap 19.2 gives 19.
  AddGolfer(golf, {"smith", "12-01-26", "Smith", "John", "123", "2", "92", "70", "88", "71"}, 11,
            ExpectedRow({{1, " 0  39 "}, {15, " 20 "}, {29, " 2 "}, {43, " 19 "}, {76, "│"}}));
  ASSERT_TRUE(golf.WaitForText("There are currently 1 records in the file"));
  // One score fewer than SMITH puts the calculation one row higher, at 10. The differential is 80
  // - 70 = 10, and the factor that takes 20 to 19.2 gives 9.6, shown as 10.
  AddGolfer(golf, {"ADAMS", "01-02-26", "Adams", "Ann", "7", "1", "80", "70"}, 10,
            ExpectedRow({{1, " 0  10 "}, {15, " 10 "}, {29, " 1 "}, {43, " 10 "}, {76, "│"}}));
  ASSERT_TRUE(golf.WaitForText("There are currently 2 records in the file"));

  golf.Type("6");
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("(1)  Key Name:  "));
  // Typed in small letters on purpose: the key was stored as SMITH and must still be found.
  TypeLine(golf, "smith");
  ASSERT_TRUE(golf.WaitForText(" Press <P> to print, <M> to Mark, <U> to unmark "));
  EXPECT_EQ(golf.Row(5), ExpectedRow({{5, "│"},
                                      {7, " (1)    Key Name: SMITH"},
                                      {55, " (2) Date: 12-01-26"},
                                      {76, "│"}}));
  EXPECT_EQ(golf.Row(9), ExpectedRow({{5, "│"},
                                      {7, "Score  1: 92"},
                                      {22, "Course Rating: 70"},
                                      {43, "Score 11: 0"},
                                      {58, "Course Rating: 0"},
                                      {76, "│"}}));
  EXPECT_EQ(golf.Row(19), ExpectedRow({{5, "│"}, {7, "Current Handicap is: 19"}, {76, "│"}}));

  golf.Type("m");
  ASSERT_TRUE(golf.WaitForText("Record is now marked for deletion"));
  golf.Type("x");
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record"));

  // Choice 2 comes first so that the order of the two printouts in PRINTER.TXT tells them apart.
  for (const std::string choice : {"2", "1"}) {
    golf.SendKeys({"Enter"});
    ASSERT_TRUE(golf.WaitForText("(1)  Key Name:  "));
    TypeLine(golf, "smith");
    ASSERT_TRUE(golf.WaitForText(" Press <P> to print, <M> to Mark, <U> to unmark "));
    golf.Type("p");
    ASSERT_TRUE(golf.WaitForText("Enter choice? "));
    TypeLine(golf, choice);
    ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record"));
  }
  golf.SendKeys({"Escape"});
  ASSERT_TRUE(golf.WaitForText("records in the file"));
  golf.SendKeys({"Escape"});
  // The program has ended and closed GOLF.DAT. (Its exit status is the harness's own test:
  // tmux does not always report it.)
  ASSERT_TRUE(golf.WaitForExit().has_value());

  // A missing file becomes an empty string, which the size check stops before the substr calls
  // could throw.
  const std::string data = ReadFileBytes(dir.File("GOLF.DAT")).value_or("");
  ASSERT_EQ(data.size(), 2u * 214);
  // Records stand in the order they were added, not in key order, so SMITH comes before ADAMS.
  const RecordView smith{data.substr(0, 214)};
  const RecordView adams{data.substr(214, 214)};
  EXPECT_EQ(smith.Key(), Pad("SMITH", 30));
  EXPECT_EQ(smith.Date(), "12-01-26");
  EXPECT_EQ(smith.First(), Pad("John", 10));
  EXPECT_EQ(smith.Last(), Pad("Smith", 15));
  EXPECT_EQ(smith.Mark(), '*');
  EXPECT_EQ(smith.Reserved(), std::string(64, '\0'));
  EXPECT_EQ(smith.Card(), 123);
  EXPECT_EQ(smith.Total(), 2);
  EXPECT_EQ(smith.Handicap(), 19);
  EXPECT_EQ(smith.Score(1), 92);
  EXPECT_EQ(smith.Rating(1), 70);
  EXPECT_EQ(smith.Score(2), 88);
  EXPECT_EQ(smith.Rating(2), 71);
  for (int k = 3; k <= 20; ++k) {
    EXPECT_EQ(smith.Score(k), 0) << k;
    EXPECT_EQ(smith.Rating(k), 0) << k;
  }
  EXPECT_EQ(adams.Key(), Pad("ADAMS", 30));
  EXPECT_EQ(adams.Mark(), ' ');
  EXPECT_EQ(adams.Reserved(), std::string(64, '\0'));
  EXPECT_EQ(adams.Card(), 7);
  EXPECT_EQ(adams.Total(), 1);
  EXPECT_EQ(adams.Handicap(), 10);
  EXPECT_EQ(adams.Score(1), 80);
  EXPECT_EQ(adams.Rating(1), 70);
  EXPECT_EQ(adams.Score(2), 0);

  const std::string dashes = std::string(6, ' ') + std::string(70, '-') + "\r\n";
  const std::string equals = std::string(6, ' ') + std::string(70, '=') + "\r\n";
  // The key is padded to 31: its 30 columns and one blank before the date.
  const std::string head = "\r\n\r\n" + dashes + equals +
                           "      (1)    Key Name: " + Pad("SMITH", 31) +
                           "(2) Date: 12-01-26\r\n"
                           "      (3)   Last Name: Smith           (4) First Name: John      \r\n"
                           "      (5) Card Number: 123             (6) Current Handicap: 19 \r\n"
                           "      (7) Total Scores: 2 \r\n" +
                           dashes;
  std::string scores =
      "      Score  1: 92   Course Rating: 70      Score 11: 0    Course Rating: 0 \r\n"
      "      Score  2: 88   Course Rating: 71      Score 12: 0    Course Rating: 0 \r\n";
  // Scores 3 to 10 were never entered and print as 0 beside 13 to 20. Numbers below 10 take a
  // second blank so that the columns line up.
  for (int k = 3; k <= 10; ++k) {
    scores += (k < 10 ? "      Score  " : "      Score ") + std::to_string(k) +
              ": 0    Course Rating: 0       Score " + std::to_string(k + 10) +
              ": 0    Course Rating: 0 \r\n";
  }
  // Choice 2 leaves the head alone; choice 1 adds a second head with the scores, the closing rule
  // and two empty lines.
  EXPECT_EQ(ReadFileBytes(dir.File("PRINTER.TXT")).value_or(""),
            head + head + scores + equals + "\r\n\r\n");
}
