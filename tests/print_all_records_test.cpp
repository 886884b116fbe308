#include "reports/print_all_records.h"

#include <gtest/gtest.h>

#include "tests/frame_rows.h"
#include "tests/test_support.h"

namespace {

// One printer line: the texts at their 1-based columns, blanks between, then CR LF.
std::string PrinterLine(std::initializer_list<std::pair<int, std::string_view>> items) {
  std::string line;
  for (const auto& [column, text] : items) {
    line.resize(static_cast<size_t>(column - 1), ' ');
    line += text;
  }
  return line + "\r\n";
}

const std::string kHeading = PrinterLine(
    {{1, " LAST NAME"}, {15, "FIRST NAME"}, {29, "DATE"}, {43, "HANDICAP"}, {57, "CARD NUMBER"}});
const std::string kRule = std::string(70, '=') + "\r\n";

bool List(Harness& h) { return h.Run([&] { PrintAllRecords(h.con, h.store, h.buffer); }); }

}  // namespace

TEST(PrintAllRecords, StartScreenWaitsAndEscPrintsNothing) {
  Harness h;
  h.OpenWith({MakeGolfer("A", "Able")});
  EXPECT_FALSE(List(h));
  EXPECT_EQ(h.Row(2), TitleRow(25, "P R I N T  E N T I R E  L I S T"));
  EXPECT_EQ(h.Row(4), FrameRow({{19, "Press <Enter> to print a list of all records"}}));
  EXPECT_EQ(h.Row(5), FrameRow({{24, "Press <Esc> to return to Main Menu"}}));
  for (int row = 6; row <= 19; ++row) EXPECT_EQ(h.Row(row), FrameRow({})) << "row " << row;

  h.keys.Key(keys::kEsc);
  EXPECT_TRUE(List(h));
  EXPECT_TRUE(h.printer.lines.empty());
  EXPECT_EQ(h.printer.reports, 0);
}

// Key order (ADAMS, BAKER, CLARK, DUNN, EVANS) differs from file order and from the order
// of last names; a 14- and a 15-character last name push the card number to a line of its
// own; a marked golfer, a blank first name and negative numbers are listed like the rest.
TEST(PrintAllRecords, OneLineInZonesPerGolferInKeyOrderUnderOneHeading) {
  Harness h;
  GolferRecord marked = MakeGolfer("CLARK", "Zeta", "Carl", {}, 3, 9, "03-03-93");
  marked.Mark.Set("*");
  h.OpenWith({MakeGolfer("EVANS", "Fifteen-Letters", "Eve", {}, 5, 18, "05-05-93"),
              MakeGolfer("BAKER", "Fourteen-Chars", "Bo", {}, 2, 12, "02-02-93"), marked,
              MakeGolfer("ADAMS", "Thirteen-Char", "", {}, -7, -3, "01-01-93"),
              MakeGolfer("DUNN", "", "Dee", {}, 32767, 0, "")});
  h.keys.Key(keys::kEnter);
  ASSERT_TRUE(List(h));
  const std::vector<std::string> expected = {
      kHeading,
      kRule,
      PrinterLine({{1, "Thirteen-Char"}, {29, "01-01-93"}, {43, "-3 "}, {57, "-7 "}}),
      PrinterLine({{1, "Fourteen-Chars"}, {29, "Bo"}, {43, "02-02-93"}, {57, " 12 "}}),
      PrinterLine({{1, " 2 "}}),
      PrinterLine({{1, "Zeta"}, {15, "Carl"}, {29, "03-03-93"}, {43, " 9 "}, {57, " 3 "}}),
      PrinterLine({{15, "Dee"}, {43, " 0 "}, {57, " 32767 "}}),
      PrinterLine({{1, "Fifteen-Letters"}, {29, "Eve"}, {43, "05-05-93"}, {57, " 18 "}}),
      PrinterLine({{1, " 5 "}}),
  };
  EXPECT_EQ(h.printer.lines, expected);
  EXPECT_EQ(h.printer.reports, 1);
  EXPECT_EQ(h.Row(14), FrameRow({{27, "Press <Esc> to quit printing"}}));
  for (int row : {4, 5, 13, 15, 21, 22, 23}) {
    EXPECT_EQ(h.Row(row), row < 20 ? FrameRow({}) : std::string(80, ' ')) << "row " << row;
  }
}

// The Esc test comes before each golfer line: a key other than Esc is read and dropped, Esc
// ends the list before the next golfer, and the next list prints its heading again.
TEST(PrintAllRecords, EscStopsBeforeTheNextGolferAndTheNextListHasItsHeading) {
  Harness h;
  h.OpenWith({MakeGolfer("C", "Cox"), MakeGolfer("A", "Ash"), MakeGolfer("B", "Bell")});
  const std::string ash = PrinterLine({{43, " 0 "}, {57, " 0 "}}).replace(0, 3, "Ash");
  const std::string bell = PrinterLine({{43, " 0 "}, {57, " 0 "}}).replace(0, 4, "Bell");
  const std::string cox = PrinterLine({{43, " 0 "}, {57, " 0 "}}).replace(0, 3, "Cox");

  h.keys.Key(keys::kEnter);
  h.keys.Type("x");
  h.keys.Key(keys::kEsc);
  ASSERT_TRUE(List(h));
  EXPECT_EQ(h.printer.lines, (std::vector<std::string>{kHeading, kRule, ash}));

  h.keys.Key(keys::kEnter);
  ASSERT_TRUE(List(h));
  EXPECT_EQ(h.printer.lines,
            (std::vector<std::string>{kHeading, kRule, ash, kHeading, kRule, ash, bell, cox}));
  EXPECT_EQ(h.printer.reports, 2);

  // Esc waiting before the first golfer: not even the heading goes out.
  h.printer.lines.clear();
  h.keys.Key(keys::kEnter);
  h.keys.Key(keys::kEsc);
  ASSERT_TRUE(List(h));
  EXPECT_TRUE(h.printer.lines.empty());
}

TEST(PrintAllRecords, AnEmptyFilePrintsNothingAndReturnsAtOnce) {
  Harness h;
  h.OpenWith({});
  h.keys.Type("z");  // any key, not only Enter, starts the list
  EXPECT_TRUE(List(h));
  EXPECT_TRUE(h.printer.lines.empty());
  EXPECT_TRUE(h.keys.Empty());
  EXPECT_EQ(h.Row(14), FrameRow({}));
}

// Two records with one key name, as an older program could leave them: each golfer is
// listed once, from its own record.
TEST(PrintAllRecords, TwinKeyNamesListEachGolferFromItsOwnRecord) {
  Harness h;
  h.OpenWith({MakeGolfer("SMITH", "First-Smith"), MakeGolfer("ABLE", "Able"),
              MakeGolfer("SMITH", "Second-Smith")});
  h.keys.Key(keys::kEnter);
  ASSERT_TRUE(List(h));
  ASSERT_EQ(h.printer.lines.size(), 5u);
  std::vector<std::string> names;
  for (size_t i = 2; i < 5; ++i) names.push_back(h.printer.lines[i].substr(0, 12));
  EXPECT_EQ(names[0], "Able        ");
  std::sort(names.begin() + 1, names.end());
  EXPECT_EQ(names[1], "First-Smith ");
  EXPECT_EQ(names[2], "Second-Smith");
}
