// Browsing, renaming, adding scores and correcting a course rating in the real program, with
// the real Page Up and Page Down keys; GOLF.DAT is then read back byte by byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace {

constexpr int kGolfers = 36;
constexpr size_t kRecordSize = 214;

void PutInt16(std::string& record, size_t offset, int value) {
  record[offset] = static_cast<char>(value & 0xFF);
  record[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

int Int16At(const std::string& record, size_t offset) {
  return static_cast<int16_t>(static_cast<uint8_t>(record[offset]) |
                              static_cast<uint8_t>(record[offset + 1]) << 8);
}

void PutText(std::string& record, size_t offset, size_t width, const std::string& text) {
  std::string field = text;
  field.resize(width, ' ');
  record.replace(offset, width, field);
}

// One 214-byte record, laid out by hand: key 0/30, date 30/8, first 38/10, last 48/15,
// mark 63, reserved 64/64, card 128, total 130, handicap 132, pairs from 134.
std::string Record(const std::string& key, int card, const std::vector<std::pair<int, int>>& pairs,
                   int handicap) {
  std::string record(kRecordSize, '\0');
  PutText(record, 0, 30, key);
  PutText(record, 30, 8, "03-04-26");
  PutText(record, 38, 10, "First" + std::to_string(card));
  PutText(record, 48, 15, "Last" + std::to_string(card));
  record[63] = ' ';
  for (size_t i = 0; i < 64; ++i) record[64 + i] = static_cast<char>(i * 3 + card);
  PutInt16(record, 128, card);
  PutInt16(record, 130, static_cast<int>(pairs.size()));
  PutInt16(record, 132, handicap);
  for (size_t k = 0; k < pairs.size(); ++k) {
    PutInt16(record, 134 + 4 * k, pairs[k].first);
    PutInt16(record, 136 + 4 * k, pairs[k].second);
  }
  return record;
}

std::string KeyOf(int n) { return std::string("GOLFER") + (n < 10 ? "0" : "") + std::to_string(n); }

// Golfer n stands at record FileNumber(n): the file order is not the key order.
int FileNumber(int n) { return (n * 7) % kGolfers + 1; }

// GOLFER05 holds five scores of 90 on courses rated 70 (handicap 19); the others one each.
std::string GolfDat() {
  std::vector<std::string> records(kGolfers + 1);
  for (int n = 1; n <= kGolfers; ++n) {
    const std::vector<std::pair<int, int>> pairs =
        n == 5 ? std::vector<std::pair<int, int>>(5, {90, 70})
               : std::vector<std::pair<int, int>>{{80 + n, 70}};
    records[FileNumber(n)] = Record(KeyOf(n), n, pairs, n == 5 ? 19 : n);
  }
  std::string bytes;
  for (int r = 1; r <= kGolfers; ++r) bytes += records[r];
  return bytes;
}

bool RowHas(const TmuxSession& golf, int row, const std::string& text) {
  return golf.WaitUntil([&](const std::vector<std::string>& pane) {
    return pane[row - 1].find(text) != std::string::npos;
  });
}

std::string Counter(int position) {
  return "   Record Number: " + std::to_string(position) + " of " + std::to_string(kGolfers) + " ";
}

// The record on show is golfer n at position p of the browse.
void ExpectBrowsing(const TmuxSession& golf, int position, const std::string& key) {
  ASSERT_TRUE(RowHas(golf, 4, Counter(position))) << position;
  ASSERT_TRUE(RowHas(golf, 5, " (1)    Key Name: " + key + " ")) << position;
}

}  // namespace

TEST(BrowseChangeCorrectEndToEnd, BrowseWrapRenameAddScoresAndCorrectACourseRating) {
  TempFolder dir;
  const std::string before = GolfDat();
  WriteFileBytes(dir.File("GOLF.DAT"), before);
  TmuxSession golf(dir.path);
  ASSERT_TRUE(golf.WaitForText("There are currently 36 records in the file"));

  // Browse: back past the start, then forwards through every golfer and past the end.
  golf.Type("2");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to Browse through Records"));
  golf.SendKeys({"Enter"});
  ExpectBrowsing(golf, 1, "GOLFER01");
  EXPECT_EQ(golf.Row(21),
            ExpectedRow({{15, "Press <PgUp> for Previous or <PgDn> for Next record"}}));
  golf.SendKeys({"PPage"});
  ExpectBrowsing(golf, 36, "GOLFER36");
  for (int n = 1; n <= kGolfers; ++n) {
    golf.SendKeys({"NPage"});
    ExpectBrowsing(golf, n, KeyOf(n));
  }
  golf.SendKeys({"NPage"});
  ExpectBrowsing(golf, 1, "GOLFER01");
  golf.SendKeys({"Escape"});
  ASSERT_TRUE(golf.WaitForText("records in the file"));

  // Rename GOLFER05 and save.
  golf.Type("3");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to change records"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Key Name:"));
  golf.Type("golfer05");
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Press any other key to make changes."));
  golf.Type("x");
  ASSERT_TRUE(golf.WaitForText("Enter <7> to add scores:? "));
  golf.Type("1");
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("(1) New Key Name: "));
  golf.Type("zeta");
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(RowHas(golf, 5, " (1)    Key Name: ZETA "));
  golf.Type("s");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to change records"));

  // Found by the new name at once; add a score of 100 on a course rated 70 and save.
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Key Name:"));
  golf.Type("ZETA");
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(RowHas(golf, 5, " (1)    Key Name: ZETA "));
  golf.Type("x");
  ASSERT_TRUE(golf.WaitForText("Enter <7> to add scores:? "));
  golf.Type("7");
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("New Score:"));
  golf.Type("100");
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("New Course Rating:"));
  golf.Type("70");
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Press any key to Continue"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Enter another Score ? (Y/N)"));
  ASSERT_TRUE(RowHas(golf, 19, "Current Handicap is: 21 "));
  golf.Type("n");
  ASSERT_TRUE(golf.WaitForText("Press any other key to make changes."));
  golf.Type("S");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to change records"));
  golf.SendKeys({"Escape"});
  ASSERT_TRUE(golf.WaitForText("records in the file"));

  // Correct course rating 2 (the former first pair) to 68, confirmed twice, and save.
  golf.Type("4");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to correct records"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Key Name:"));
  golf.Type("zeta");
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Press any other key to make correction (s)"));
  golf.Type("x");
  ASSERT_TRUE(golf.WaitForText("Enter number of score to be corrected: ? "));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Enter number of the course rating to be corrected:? "));
  golf.Type("2");
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Corrected Course Rating is:? "));
  golf.Type("68");
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Is this correct? 68 "));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Is this the correct new course rating? 68 "));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Press any other key to make correction (s)"));
  ASSERT_TRUE(RowHas(golf, 10, "Course Rating: 68 "));
  golf.Type("s");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to correct records"));
  golf.SendKeys({"Escape"});
  ASSERT_TRUE(golf.WaitForText("records in the file"));

  // The renamed golfer now browses last, in its new key order.
  golf.Type("2");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to Browse through Records"));
  golf.SendKeys({"Enter"});
  ExpectBrowsing(golf, 1, "GOLFER01");
  golf.SendKeys({"PPage"});
  ExpectBrowsing(golf, 36, "ZETA");
  golf.SendKeys({"PPage"});
  ExpectBrowsing(golf, 35, "GOLFER36");
  golf.SendKeys({"Escape"});
  ASSERT_TRUE(golf.WaitForText("records in the file"));
  golf.SendKeys({"Escape"});
  // The program has ended. The harness gives -1 when tmux shows the pane dead but has not
  // reaped the program yet, which happens on a busy machine; any other status must be 0.
  const std::optional<int> status = golf.WaitForExit();
  ASSERT_TRUE(status.has_value());
  if (*status != -1) {
    EXPECT_EQ(*status, 0);
  }

  const std::optional<std::string> after = ReadFileBytes(dir.File("GOLF.DAT"));
  ASSERT_TRUE(after.has_value());
  ASSERT_EQ(after->size(), before.size());
  const int changed = FileNumber(5);
  for (int r = 1; r <= kGolfers; ++r) {
    const std::string now = after->substr((r - 1) * kRecordSize, kRecordSize);
    const std::string was = before.substr((r - 1) * kRecordSize, kRecordSize);
    if (r != changed) {
      EXPECT_EQ(now, was) << "record " << r;
      continue;
    }
    EXPECT_EQ(now.substr(0, 30), "ZETA" + std::string(26, ' '));
    EXPECT_EQ(now.substr(30, 100), was.substr(30, 100));  // date, names, mark, reserved, card
    EXPECT_EQ(Int16At(now, 130), 6);                      // total scores
    EXPECT_EQ(Int16At(now, 132), 21);                     // handicap
    const std::pair<int, int> pairs[] = {{100, 70}, {90, 68}, {90, 70},
                                         {90, 70},  {90, 70}, {90, 70}};
    for (size_t k = 0; k < 20; ++k) {
      const std::pair<int, int> expected = k < 6 ? pairs[k] : std::pair<int, int>{0, 0};
      EXPECT_EQ(Int16At(now, 134 + 4 * k), expected.first) << "score " << k + 1;
      EXPECT_EQ(Int16At(now, 136 + 4 * k), expected.second) << "course rating " << k + 1;
    }
  }
}
