// The filter and the printed list through the real program: golfers marked with the real
// keys in View and Browse, the filter started with Enter, and GOLF.DAT, DELETED.DTA and
// PRINTER.TXT read back by their byte layout, independently of the program's own code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace {

constexpr int kGolfers = 300;

// One golfer as the test knows it; texts in code page 437.
struct Golfer {
  int number = 0;
  std::string key, date, first, last;
  int card = 0, handicap = 0, score = 0, rating = 0;
  bool marked = false;
};

Golfer MakeGolfer(int number) {
  char key[8];
  std::snprintf(key, sizeof key, "K%03d", number);
  Golfer g;
  g.number = number;
  g.key = key;
  g.date = "01-02-93";
  g.first = number % 50 == 0 ? "" : "First";
  g.last = "Last" + std::string(key + 1);
  if (number == 100) g.last = "Fifteen-Letters";
  if (number == 200) g.last = "M\x81ller";  // Müller
  g.card = number;
  g.handicap = number % 30 - 5;
  g.score = 70 + number % 20;
  g.rating = 70;
  return g;
}

void PutText(std::string& record, size_t offset, size_t width, const std::string& text) {
  for (size_t i = 0; i < width; ++i) record[offset + i] = i < text.size() ? text[i] : ' ';
}

void PutNumber(std::string& record, size_t offset, int value) {
  const auto u = static_cast<unsigned>(value) & 0xFFFFu;
  record[offset] = static_cast<char>(u & 0xFF);
  record[offset + 1] = static_cast<char>(u >> 8);
}

// The 214 bytes: key 0/30, date 30/8, first name 38/10, last name 48/15, mark 63, reserved
// 64/64, card 128, total 130, handicap 132, then score and course-rating pairs from 134.
std::string RecordBytes(const Golfer& g) {
  std::string r(214, '\0');
  PutText(r, 0, 30, g.key);
  PutText(r, 30, 8, g.date);
  PutText(r, 38, 10, g.first);
  PutText(r, 48, 15, g.last);
  r[63] = g.marked ? '*' : ' ';
  std::fill(r.begin() + 64, r.begin() + 128, static_cast<char>(g.number & 0x7F));
  PutNumber(r, 128, g.card);
  PutNumber(r, 130, 1);
  PutNumber(r, 132, g.handicap);
  PutNumber(r, 134, g.score);
  PutNumber(r, 136, g.rating);
  return r;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The archive line of a marked golfer: five quoted texts, card, handicap, 20 pairs.
std::string ArchiveLineOf(const Golfer& g) {
  std::string line = Quoted(g.key) + "," + Quoted(g.date) + "," + Quoted(g.last) + "," +
                     Quoted(g.first) + ",\"*\"," + std::to_string(g.card) + "," +
                     std::to_string(g.handicap) + "," + std::to_string(g.score) + "," +
                     std::to_string(g.rating);
  for (int k = 2; k <= 20; ++k) line += ",0,0";
  return line + "\r\n";
}

std::string Field(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

std::string PadTo(std::string text, size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// The list's line(s) of a golfer in 14-column zones; a 15-letter last name moves the rest
// one zone on and the card number to a line of its own.
std::string ListLines(const Golfer& g) {
  std::string line = PadTo(g.last, g.last.size() < 14 ? 14 : 28) + PadTo(g.first, 14) +
                     PadTo(g.date, 14);
  if (g.last.size() < 14) return line + PadTo(Field(g.handicap), 14) + Field(g.card) + "\r\n";
  return line + Field(g.handicap) + "\r\n" + Field(g.card) + "\r\n";
}

std::string Utf8(std::string cp437) {
  std::string out;
  for (char c : cp437) out += c == '\x81' ? std::string("\xC3\xBC") : std::string(1, c);
  return out;
}

std::string FrameRow(int column, const std::string& text) {
  return ExpectedRow({{5, "│"}, {column, text}, {76, "│"}});
}

bool AtMenu(const TmuxSession& golf) {
  return golf.WaitUntil([](const std::vector<std::string>& pane) {
    return pane[1].find("G O L F   H A N D I C A P") != std::string::npos &&
           pane[4].find("Enter a Selection") != std::string::npos;
  });
}

// Marks a golfer through View, typing its key name in lower case.
void MarkInView(TmuxSession& golf, const std::string& key) {
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Key Name:"));
  std::string lower = key;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  golf.Type(lower);
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("<M> to Mark"));
  golf.Type("m");
  ASSERT_TRUE(golf.WaitForText("Record is now marked for deletion"));
  golf.SendKeys({"Space"});
}

}  // namespace

TEST(ReportsEndToEnd, FilterMarkedGolfersThenPrintTheList) {
  TempFolder dir;
  std::vector<Golfer> golfers;
  for (int n = 0; n < kGolfers; ++n) golfers.push_back(MakeGolfer(n));
  std::string data;
  for (int j = 0; j < kGolfers; ++j) data += RecordBytes(golfers[(j * 7) % kGolfers]);
  WriteFileBytes(dir.File("GOLF.DAT"), data);
  WriteFileBytes(dir.File("DELETED.DTA"), "\"EARLIER\"\r\n");

  TmuxSession golf(dir.path);
  ASSERT_TRUE(AtMenu(golf));
  EXPECT_EQ(golf.Row(4), FrameRow(20, "There are currently 300 records in the file"));

  golf.Type("6");
  for (const char* key : {"K150", "K200", "K299"}) MarkInView(golf, key);
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record"));
  golf.SendKeys({"Escape"});
  ASSERT_TRUE(AtMenu(golf));

  // Browse: position 1 is K000, two Page Downs on is K002.
  golf.Type("2");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to Browse through Records"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Record Number: 1 of 300"));
  golf.Type("M");
  ASSERT_TRUE(golf.WaitForText("Record is now marked for deletion"));
  golf.SendKeys({"Space"});
  golf.SendKeys({"NPage", "NPage"});
  ASSERT_TRUE(golf.WaitForText("Record Number: 3 of 300"));
  golf.Type("M");
  ASSERT_TRUE(golf.WaitForText("Record is now marked for deletion"));
  golf.SendKeys({"Space"});
  ASSERT_TRUE(golf.WaitForText("Record Number: 3 of 300"));
  golf.SendKeys({"Escape"});
  ASSERT_TRUE(AtMenu(golf));
  for (int n : {0, 2, 150, 200, 299}) golfers[n].marked = true;
  {
    std::string marked_data;
    for (int j = 0; j < kGolfers; ++j) marked_data += RecordBytes(golfers[(j * 7) % kGolfers]);
    ASSERT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), marked_data);
  }

  // The filter: other keys do nothing on the warning, Enter starts it.
  golf.Type("7");
  ASSERT_TRUE(golf.WaitForText(">>> W A R N I N G <<<"));
  golf.Type("x");
  golf.SendKeys({"NPage"});
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("records have been sorted and indexed"));
  EXPECT_EQ(golf.Row(6), FrameRow(20, "Checking Record Number:  300 "));
  EXPECT_EQ(golf.Row(8), FrameRow(20, "Putting 5 records in DELETED.DTA"));
  EXPECT_EQ(golf.Row(10), FrameRow(20, "GOLF.DAT now contains 295 records"));
  EXPECT_EQ(golf.Row(16), FrameRow(20, " 295 records have been sorted and indexed"));
  EXPECT_EQ(golf.Row(23), ExpectedRow({{27, "Press any key to continue..."}}));

  std::string kept;
  std::string archive = "\"EARLIER\"\r\n";
  for (const Golfer& g : golfers) {  // numbered, so in key order
    if (g.marked) {
      archive += ArchiveLineOf(g);
    } else {
      kept += RecordBytes(g);
    }
  }
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), kept);
  EXPECT_EQ(ReadFileBytes(dir.File("DELETED.DTA")), archive);
  EXPECT_FALSE(ReadFileBytes(dir.File("GOLFFILT.DAT")).has_value());

  // The folder's lock outlives the replacement of GOLF.DAT.
  {
    TmuxSession second(dir.path);
    EXPECT_EQ(second.WaitForExit(), 1);
    const std::string pid = std::to_string(golf.ProgramPid());
    EXPECT_TRUE(second.WaitForText("another copy of golf (pid " + pid +
                                   ") is already running in this folder"));
  }
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), kept);

  golf.SendKeys({"Space"});
  ASSERT_TRUE(AtMenu(golf));
  EXPECT_EQ(golf.Row(4), FrameRow(20, "There are currently 295 records in the file"));

  golf.Type("5");
  ASSERT_TRUE(golf.WaitForText("P R I N T  E N T I R E  L I S T"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(AtMenu(golf));
  std::string listed = " LAST NAME    FIRST NAME    DATE          HANDICAP      CARD NUMBER\r\n" +
                       std::string(70, '=') + "\r\n";
  for (const Golfer& g : golfers) {
    if (!g.marked) listed += Utf8(ListLines(g));
  }
  EXPECT_EQ(ReadFileBytes(dir.File("PRINTER.TXT")), listed);

  golf.SendKeys({"Escape"});
  EXPECT_EQ(golf.WaitForExit(), 0);
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), kept);
}
