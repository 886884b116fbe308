// golfdat list: the orders, the marked golfers, the pages of the text list and the CSV form.
#include <gtest/gtest.h>

#include <sstream>

#include "golfdat/golfdat_command.h"
#include "golfdat/golfer_selection.h"
#include "golfdat/list_html.h"
#include "golfdat/list_text.h"
#include "golfdat/revisions_report.h"
#include "tests/golfdat_run.h"
#include "tests/store_harness.h"

namespace {

// Checks the golfer list both through the whole command and by direct calls to the functions that
// lay it out. For the command, a test writes golfer records to GOLF.DAT in a temporary directory,
// runs the list through List and compares what it printed; functions such as TextList and HtmlList
// get golfers in memory and a date text chosen by the test. The tests share Fixture and the
// expected kHeading and golfer lines, so a changed fixture golfer must be changed there too. List
// puts the file option first, which leaves a test's own options last on the command line.
GolfdatRun List(const std::string& file, std::vector<std::string> options) {
  options.insert(options.begin(), {"list", "--file", file});
  return Golfdat(options);
}

// Five golfers out of every order, one of them marked, one with an accented name, two with the
// same handicap and two with the same card number.
std::vector<GolferRecord> Fixture() {
  // Each stored handicap, the last argument, must stay what the golfer's scores give: a mismatch
  // would bring a "!" and a note into the lists, and the tests expect the fixture to show neither.
  // Keys and names are held in cp437, where 0x9A is a capital U with umlaut and 0x81 the small
  // one.
  std::vector<GolferRecord> golfers = {
      MakeGolfer("MILLER", "Miller", "Ann", {{83, 70}}, 40, 12),
      MakeGolfer("ADAMS", "Adams", "Al", {{73, 70}}, 7, 3),
      MakeGolfer("M\x9A" "LLER", "M\x81ller", "J\x81rgen", {{83, 70}}, 7, 12),
      MakeGolfer("ZED", "Zed", "Zoe", {{68, 70}}, -5, -2),
      MakeGolfer("BAKER", "Baker-Featherstonehaugh", "Bo", {{101, 70}}, 2, 30)};
  // Marks ZED by its place in the list above. Without --all a marked golfer is left out.
  golfers[3].Mark.Set("*");
  return golfers;
}

// The four lines that open page 1. The rule of 75 dashes is as wide as the fullest golfer line: 73
// columns up to the end of the handicap, then one place for "!" and one for "*".
const std::string kHeading =
    "HANDICAP LIST                      2026-12-23                             Page 1\n"
    "\n"
    "KEY NAME                       LAST NAME       FIRST NAME   CARD HANDICAP\n" +
    std::string(75, '-') + "\n";

const std::string kAdams = "ADAMS                          Adams           Al              7        3";
// The last name is cut to its column of 15 characters, so that a long one does not push the
// numbers to the right.
const std::string kBaker = "BAKER                          Baker-Featherst Bo              2       30";
const std::string kMiller = "MILLER                         Miller          Ann            40       12";
// The output is UTF-8, in which each accented letter takes two bytes. The columns are padded by
// characters, so this line has more bytes than kMiller but lines up with it.
const std::string kMueller = "M\xC3\x9CLLER                         M\xC3\xBCller          J\xC3\xBCrgen          7       12";
const std::string kZed = "ZED                            Zed             Zoe            -5       -2 *";

TEST(GolfdatList, TextListInEachOrderLineForLine) {
  TempDir dir;
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(Fixture()));
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> lines;
  };
  // The key order needs bytes compared as unsigned: 0x9A is 154, above the 73 of "I", while as a
  // signed char it would be negative and come first. Handicap 12 and card 7 are each held by two
  // golfers, and in both ties the smaller key comes first.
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
  // Listing only reads: after all the runs the file still holds the same bytes in the same order.
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), GolfDatBytes(Fixture()));
}

TEST(GolfdatList, PagesOfSixtyLinesWithAHeadingEachAndAFormFeedBetween) {
  TempDir dir;
  std::vector<GolferRecord> golfers;
  for (int i = 0; i < 113; ++i) {  // two full pages of 56 golfers and one more
    // The zeros in front keep key order the same as number order; without them "G10" would sort
    // before "G9".
    char key[8];
    std::snprintf(key, sizeof key, "G%03d", i);
    golfers.push_back(MakeGolfer(key, "Last", "First", {{80, 70}}, i, 10));
  }
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(golfers));
  const GolfdatRun run = List(dir.File("GOLF.DAT"), {});
  ASSERT_EQ(run.status, 0) << run.err;

  std::vector<std::string> pages;
  std::stringstream all(run.out);
  // getline gives no empty last piece when the text ends with its delimiter, so a form feed after
  // the last page would still count as three pages. The check of the last character at the end of
  // this test rules that out.
  for (std::string page; std::getline(all, page, '\f');) pages.push_back(page);
  ASSERT_EQ(pages.size(), 3u);
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::string> lines;
    std::stringstream page(pages[p]);
    for (std::string line; std::getline(page, line);) lines.push_back(line);
    // 60 lines less the 4 of the heading leave 56 golfers, and 113 = 56 + 56 + 1.
    const size_t golfers_on_page = p < 2 ? 56 : 1;
    ASSERT_EQ(lines.size(), 4 + golfers_on_page) << "page " << p + 1;
    EXPECT_EQ(lines[0], "HANDICAP LIST                      2026-12-23                             Page " +
                            std::to_string(p + 1));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2].substr(0, 8), "KEY NAME");
    char first[8];
    // The pages begin with golfers 0, 56 and 112, so no golfer is lost or repeated where a page
    // ends.
    std::snprintf(first, sizeof first, "G%03zu", p * 56);
    EXPECT_EQ(lines[4].substr(0, 5), std::string(first) + " ") << "page " << p + 1;
    // Counts bytes, which equal columns here because this test's names are plain ASCII.
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u);
  }
  EXPECT_EQ(run.out.back(), '\n');
}

TEST(GolfdatList, EmptyFileIsOnePageWithTheHeadingAlone) {
  TempDir dir;
  WriteFileBytes(dir.File("GOLF.DAT"), "");
  // A file of no bytes is a valid list of no golfers, not an error.
  EXPECT_EQ(List(dir.File("GOLF.DAT"), {}).out, kHeading);
}

TEST(GolfdatList, CsvIsTheExportOfTheListedGolfersInTheirOrder) {
  TempDir dir;
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(Fixture()));
  const GolfdatRun run = List(dir.File("GOLF.DAT"), {"--format", "csv", "--by", "handicap"});
  ASSERT_EQ(run.status, 0);
  std::vector<std::string> keys;
  std::stringstream rows(run.out);
  // getline takes off the LF and leaves the CR, which shows that rows end in CR LF. Splitting at
  // line ends and at the first comma is enough because no key in the fixture holds either.
  for (std::string row; std::getline(rows, row);) {
    EXPECT_EQ(row.back(), '\r');
    keys.push_back(row.substr(0, row.find(',')));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"KeyName", "ADAMS", "MILLER", "M\xC3\x9CLLER", "BAKER"}));
}

// A golfer who holds no score has no handicap yet: "none" where the handicap stands, last in
// the order by handicap, outside the spread; in revisions too.
TEST(GolfdatList, GolferWithoutScoresShowsNoneAndComesLastByHandicap) {
  TempDir dir;
  std::vector<GolferRecord> golfers = Fixture();
  golfers.push_back(MakeGolfer("ABBOT", "Abbot", "Ed", {}, 9, 0));
  golfers.push_back(MakeGolfer("YOUNG", "Young", "Yve", {}, 8, 7));  // a Handicap left over
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(golfers));
  const std::string abbot =
      "ABBOT                          Abbot           Ed              9     none";
  const std::string young =
      "YOUNG                          Young           Yve             8     none";
  // The stored numbers must play no part in the order: by them ABBOT's 0 would come before ADAMS's
  // 3, and YOUNG's 7 between ADAMS and MILLER.
  EXPECT_EQ(List(dir.File("GOLF.DAT"), {"--by", "handicap"}).out,
            kHeading + kAdams + "\n" + kMiller + "\n" + kMueller + "\n" + kBaker + "\n" + abbot +
                "\n" + young + "\n");
  EXPECT_EQ(List(dir.File("GOLF.DAT"), {}).out.find(kHeading + abbot + "\n" + kAdams), 0u);

  const std::string html = HtmlList(SelectGolfers(golfers, ListOrder::ByName, false), "today");
  EXPECT_NE(html.find("<tr><td>ABBOT</td><td>Abbot</td><td>Ed</td><td class=\"n\">9</td>"
                      "<td class=\"n\">none</td><td></td></tr>\n"),
            std::string::npos);
  // Four golfers in the bands, the two without a handicap told apart.
  EXPECT_NE(html.find("<figcaption>How the handicaps spread: golfers per band of 5, by the "
                      "band's lowest handicap; 2 golfers hold no score and have no handicap "
                      "yet</figcaption>"),
            std::string::npos);
  // ZED's -2 would fall in the band from -5, but ZED is marked and SelectGolfers was called
  // without the marked golfers.
  EXPECT_EQ(html.find("\">-5</text>"), std::string::npos);  // no band below 0
  // Index 5 is ABBOT, the first golfer added after the five of the fixture. With no handicap at
  // all to spread, the count is told in a paragraph, here in the singular.
  EXPECT_NE(HtmlList({golfers[5]}, "today")
                .find("<p>1 golfer holds no score and has no handicap yet.</p>"),
            std::string::npos);

  // The first number is the old handicap, the second the new one. The text and HTML forms tell a
  // missing old one ("new") from a missing new one ("none"); the CSV leaves both fields empty.
  const std::vector<Revision> revisions = {{"ABBOT", std::nullopt, std::nullopt, "2026-12-01"},
                                           {"ADAMS", 5, 3, "2026-12-02"}};
  EXPECT_EQ(RevisionsText(revisions, "2026-11-01", "today"),
            "REVISIONS SINCE 2026-11-01         today                                  Page 1\n\n"
            "KEY NAME                             OLD     NEW  CHANGED\n" +
                std::string(60, '-') +
                "\nABBOT                                new    none  2026-12-01\n"
                "ADAMS                                  5       3  2026-12-02\n");
  EXPECT_EQ(RevisionsCsv(revisions),
            "KeyName,OldHandicap,NewHandicap,Changed\r\nABBOT,,,2026-12-01\r\n"
            "ADAMS,5,3,2026-12-02\r\n");
  EXPECT_NE(RevisionsHtml(revisions, "2026-11-01", "today")
                .find("<tr><td>ABBOT</td><td class=\"n\">new</td><td class=\"n\">none</td>"),
            std::string::npos);
}

// A correction leaves the stored handicap as it was: the list marks it "!" and says under
// the golfer what the held scores give, the two lines kept on one page.
TEST(GolfdatList, StoredHandicapTheScoresNoLongerGiveIsMarkedWithANote) {
  GolferRecord corrected = MakeGolfer("CORR", "Corr", "Cy", {{90, 70}, {95, 70}}, 4, 12);
  corrected.Mark.Set("*");
  // The "!" takes the place of the blank that otherwise stands between handicap and "*", as in
  // kZed, so the columns do not move.
  EXPECT_EQ(ListLine(corrected),
            "CORR                           Corr            Cy              4       12!*");
  const std::string note = "  ! its held scores give 21; adding a score in golf works it out again";
  std::vector<GolferRecord> golfers;
  // 55 lines leave room for one more on the page: the golfer's own line would fit as the 56th, but
  // its note would be the 57th.
  for (int i = 0; i < 55; ++i) golfers.push_back(MakeGolfer("G", "", "", {{80, 70}}, i, 10));
  golfers.push_back(corrected);
  const std::string text = TextList(golfers, "2026-12-23");
  const size_t page_two = text.find('\f');
  ASSERT_NE(page_two, std::string::npos);
  // Both searches end at the same place only if no "CORR" stands before the form feed.
  EXPECT_EQ(text.find("CORR"), text.find("CORR", page_two));  // moved on with its note
  EXPECT_EQ(text.substr(text.size() - note.size() - 1), note + "\n");

  const std::string html = HtmlList({corrected}, "today");
  EXPECT_NE(html.find("<td class=\"n\">12 !</td>"), std::string::npos);
  EXPECT_NE(html.find("<tr><td colspan=\"6\">! its held scores give 21; adding a score in golf "
                      "works it out again</td></tr>\n"),
            std::string::npos);
  // Where the scores give the stored handicap, nothing is marked.
  EXPECT_EQ(HtmlList(Fixture(), "today").find(" !"), std::string::npos);
  // In the text list the mark follows the number directly, so a bare "!" is searched for; the HTML
  // cell reads "12 !", hence the blank in the search above.
  EXPECT_EQ(TextList(Fixture(), "today").find('!'), std::string::npos);
}

// Each golfer's chart has a scale of its highest and lowest values, with 0 between when the
// bars go below it, and says that the most recent round is on the left.
TEST(GolfdatList, DifferentialChartsHaveAScaleAndTheMostRecentRoundOnTheLeft) {
  const std::string html =
      HtmlList({MakeGolfer("UP", "", "", {{85, 70}, {80, 70}}, 1, 12),
                MakeGolfer("DOWN", "", "", {{60, 70}, {90, 70}}, 2, 5)},
               "today");
  EXPECT_NE(html.find("<th>Differentials, the most recent round on the left (solid: they "
                      "count)</th>"),
            std::string::npos);
  // Builds the scale label for a value at height y. Joining labels in one search text also checks
  // that they follow each other directly, in the order highest, lowest, zero.
  const auto label = [](int y, int value) {
    return "<text x=\"27\" y=\"" + std::to_string(y) +
           "\" font-size=\"8\" text-anchor=\"end\">" + std::to_string(value) + "</text>";
  };
  // UP's differentials are 85 - 70 = 15 and 80 - 70 = 10. No bar goes below 0, so 0 is itself the
  // foot of the scale and gets no third label.
  EXPECT_NE(html.find("aria-label=\"differentials, the most recent round on the left\">" +
                      label(8, 15) + label(36, 0) + "<line"),
            std::string::npos)
      << html;
  // From 20 down to -10: the zero line two thirds of the way down, labelled.
  EXPECT_NE(html.find(label(8, 20) + label(36, -10) + label(27, 0)), std::string::npos);
  EXPECT_NE(html.find("<title>Pair 1, the most recent: score 85, course rating 70: 15 counts"
                      "</title>"),
            std::string::npos);
  // Pair 1 stands first, just right of the scale.
  EXPECT_NE(html.find("<rect class=\"counts\" x=\"31\""), std::string::npos);
}

// A usage error ends with status 2, prints nothing on standard output, and gives one line naming
// the fault and one pointing to the help.
TEST(GolfdatList, BadOptionsAreNamed) {
  TempDir dir;
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(Fixture()));
  // "--by" lacks its value only because List puts it last. "second" is refused because the file is
  // already named with --file.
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
