// golfdat list: the orders, the marked golfers, the pages of the text list and the CSV form.
#include <gtest/gtest.h>

#include <sstream>

#include "golfdat/golfdat_command.h"
#include "tests/golfdat_run.h"
#include "tests/store_harness.h"

namespace {

GolfdatRun List(const std::string& file, std::vector<std::string> options) {
  options.insert(options.begin(), {"list", "--file", file});
  return Golfdat(options);
}

// Five golfers out of every order, one of them marked, one with an accented name, two with the
// same handicap and two with the same card number.
std::vector<GolferRecord> Fixture() {
  std::vector<GolferRecord> golfers = {
      MakeGolfer("MILLER", "Miller", "Ann", {{80, 70}}, 40, 12),
      MakeGolfer("ADAMS", "Adams", "Al", {{80, 70}}, 7, 3),
      MakeGolfer("M\x9A" "LLER", "M\x81ller", "J\x81rgen", {{80, 70}}, 7, 12),
      MakeGolfer("ZED", "Zed", "Zoe", {{80, 70}}, -5, -2),
      MakeGolfer("BAKER", "Baker-Featherstonehaugh", "Bo", {{80, 70}}, 2, 30)};
  golfers[3].Mark.Set("*");
  return golfers;
}

const std::string kHeading =
    "HANDICAP LIST                      2026-12-23                             Page 1\n"
    "\n"
    "KEY NAME                       LAST NAME       FIRST NAME   CARD HANDICAP\n" +
    std::string(75, '-') + "\n";

const std::string kAdams = "ADAMS                          Adams           Al              7        3";
const std::string kBaker = "BAKER                          Baker-Featherst Bo              2       30";
const std::string kMiller = "MILLER                         Miller          Ann            40       12";
const std::string kMueller = "M\xC3\x9CLLER                         M\xC3\xBCller          J\xC3\xBCrgen          7       12";
const std::string kZed = "ZED                            Zed             Zoe            -5       -2 *";

TEST(GolfdatList, TextListInEachOrderLineForLine) {
  TempDir dir;
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(Fixture()));
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Key order is by character code: "M" then 0x9A sorts after "MILLER".
      {{}, {kAdams, kBaker, kMiller, kMueller}},
      {{"--by", "name"}, {kAdams, kBaker, kMiller, kMueller}},
      {{"--by", "handicap"}, {kAdams, kMiller, kMueller, kBaker}},
      {{"--by", "card"}, {kBaker, kAdams, kMueller, kMiller}},
      {{"--by", "handicap", "--all"}, {kZed, kAdams, kMiller, kMueller, kBaker}},
      {{"--all", "--by", "card", "--format", "text"}, {kZed, kBaker, kAdams, kMueller, kMiller}},
  };
  for (const Case& c : cases) {
    std::string expected = kHeading;
    for (const std::string& line : c.lines) expected += line + "\n";
    const GolfdatRun run = List(dir.File("GOLF.DAT"), c.options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected) << ::testing::PrintToString(c.options);
  }
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), GolfDatBytes(Fixture()));
}

TEST(GolfdatList, PagesOfSixtyLinesWithAHeadingEachAndAFormFeedBetween) {
  TempDir dir;
  std::vector<GolferRecord> golfers;
  for (int i = 0; i < 113; ++i) {  // two full pages of 56 golfers and one more
    char key[8];
    std::snprintf(key, sizeof key, "G%03d", i);
    golfers.push_back(MakeGolfer(key, "Last", "First", {{80, 70}}, i, 10));
  }
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(golfers));
  const GolfdatRun run = List(dir.File("GOLF.DAT"), {});
  ASSERT_EQ(run.status, 0) << run.err;

  std::vector<std::string> pages;
  std::stringstream all(run.out);
  for (std::string page; std::getline(all, page, '\f');) pages.push_back(page);
  ASSERT_EQ(pages.size(), 3u);
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::string> lines;
    std::stringstream page(pages[p]);
    for (std::string line; std::getline(page, line);) lines.push_back(line);
    const size_t golfers_on_page = p < 2 ? 56 : 1;
    ASSERT_EQ(lines.size(), 4 + golfers_on_page) << "page " << p + 1;
    EXPECT_EQ(lines[0], "HANDICAP LIST                      2026-12-23                             Page " +
                            std::to_string(p + 1));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2].substr(0, 8), "KEY NAME");
    char first[8];
    std::snprintf(first, sizeof first, "G%03zu", p * 56);
    EXPECT_EQ(lines[4].substr(0, 5), std::string(first) + " ") << "page " << p + 1;
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u);
  }
  EXPECT_EQ(run.out.back(), '\n');
}

TEST(GolfdatList, EmptyFileIsOnePageWithTheHeadingAlone) {
  TempDir dir;
  WriteFileBytes(dir.File("GOLF.DAT"), "");
  EXPECT_EQ(List(dir.File("GOLF.DAT"), {}).out, kHeading);
}

TEST(GolfdatList, CsvIsTheExportOfTheListedGolfersInTheirOrder) {
  TempDir dir;
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(Fixture()));
  const GolfdatRun run = List(dir.File("GOLF.DAT"), {"--format", "csv", "--by", "handicap"});
  ASSERT_EQ(run.status, 0);
  std::vector<std::string> keys;
  std::stringstream rows(run.out);
  for (std::string row; std::getline(rows, row);) {
    EXPECT_EQ(row.back(), '\r');
    keys.push_back(row.substr(0, row.find(',')));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"KeyName", "ADAMS", "MILLER", "M\xC3\x9CLLER", "BAKER"}));
}

TEST(GolfdatList, BadOptionsAreNamed) {
  TempDir dir;
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(Fixture()));
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--by"}, "option '--by' needs a value"},
      {{"--by", "date"}, "bad value 'date' for --by: name, handicap or card"},
      {{"--format", "pdf"}, "bad value 'pdf' for --format: text, csv or html"},
      {{"--marked"}, "unknown option '--marked'"},
      {{"second"}, "unexpected argument 'second'"},
  };
  for (const auto& [options, line] : cases) {
    const GolfdatRun run = List(dir.File("GOLF.DAT"), options);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(options);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "golfdat: " + line + "\nTry 'golfdat list --help'.\n");
  }
}

}  // namespace
