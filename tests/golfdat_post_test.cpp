// golfdat post: each score added exactly as golf's Add scores adds it, the review the
// secretary reads before the save, and every fault of a sheet with the closest key names.
#include <gtest/gtest.h>

#include "golfdat/key_suggestions.h"
#include "golfdat/score_posting.h"
#include "golfdat/typed_card.h"
#include "golfers/add_scores.h"
#include "tests/test_support.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

const Pairs kThree = {{90, 70}, {88, 70}, {92, 71}};  // differentials 20, 18, 21: handicap 19
// The worked example of golf's handicap: differentials 22, 17, 23, 20, 30, 18, 23, 27, 15,
// 25, 20, 24, handicap 20.
const Pairs kTwelve = {{92, 70}, {88, 71}, {95, 72}, {90, 70}, {101, 71}, {87, 69},
                       {93, 70}, {99, 72}, {85, 70}, {96, 71}, {89, 69},  {94, 70}};

SheetRow Row(int line, const std::string& key, int score, std::optional<int> rating = {}) {
  SheetRow row;
  row.line = line;
  row.key = key;
  row.score = static_cast<int16_t>(score);
  if (rating) row.course_rating = static_cast<int16_t>(*rating);
  row.rating_column = 3;
  return row;
}

// The record golf's Add scores leaves after these pairs are typed, one at a time.
GolferRecord AddedByGolf(const GolferRecord& golfer, const Pairs& added) {
  Harness h;
  h.buffer = golfer;
  for (size_t i = 0; i < added.size(); ++i) {
    h.keys.Line(std::to_string(added[i].first));
    h.keys.Line(std::to_string(added[i].second));
    h.keys.Key(keys::kEnter);  // "Press any key to Continue"
    h.keys.Type(i + 1 < added.size() ? "Y" : "N");
  }
  EXPECT_TRUE(h.Run([&] { AddScores(h.con, h.buffer, h.lists); }));
  return h.buffer;
}

// A braced list of texts, for the comparisons below.
std::vector<std::string> Texts(std::vector<std::string> texts) { return texts; }

}  // namespace

// Golfers holding 0, 5 and 20 scores (the oldest of the 20 dropping out and taking the
// handicap with it), a damaged count either side, and pairs kept beyond the count: each
// record, every other field included, the very bytes golf's Add scores makes of them.
TEST(ScorePosting, EachRecordIsTheOneGolfsAddScoresMakesByteForByte) {
  Pairs twenty(19, {80, 70});
  twenty.push_back({50, 70});  // pair 20, differential -20: its dropping out raises the handicap
  struct Case {
    const char* name;
    Pairs held;
    int total;
    Pairs added;
  } cases[] = {
      {"none held", {}, 0, {{85, 71}}},
      {"five held", {{90, 70}, {88, 70}, {92, 71}, {99, 72}, {84, 69}}, 5, {{95, 72}}},
      {"twenty held, the oldest drops out", twenty, 20, {{100, 70}}},
      {"two rows for one golfer", kThree, 3, {{95, 72}, {81, 70}}},
      {"a damaged count below", kThree, -4, {{95, 72}}},
      {"a damaged count above", twenty, 97, {{100, 70}}},
      {"pairs beyond the count move up too", kTwelve, 6, {{77, 70}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GolferRecord golfer = MakeGolfer("SMITH", "Smith", "John", c.held, 7, 55, "12-01-26");
    golfer.TotalScores = static_cast<int16_t>(c.total);
    golfer.Reserved.fill(0x5A);
    golfer.Mark.Set("*");
    const GolferRecord other = MakeGolfer("ADAMS", "Adams", "Ann", kThree, 3, 19);

    ScorePosting posting({other, golfer}, std::nullopt);
    int line = 2;
    for (const auto& [score, rating] : c.added) {
      EXPECT_EQ(posting.Post(Row(line++, "smith", score, rating)), std::vector<SheetFault>{});
    }
    ASSERT_EQ(posting.Golfers().size(), 2u);
    EXPECT_EQ(GolferBytes(posting.Golfers()[1]), GolferBytes(AddedByGolf(golfer, c.added)));
    EXPECT_EQ(GolferBytes(posting.Golfers()[0]), GolferBytes(other));
  }
}

TEST(ScorePosting, TheReviewShowsEveryScoreTheWarningsAndTheHandicapsMoved) {
  const std::vector<GolferRecord> golfers = {
      MakeGolfer("JONES", "Jones", "", Pairs(10, {80, 70}), 4, 10),
      MakeGolfer("M\x9ALLER", "M\x81ller", "Hans", kTwelve, 12, 20),
      MakeGolfer("NEWMAN", "Newman", "Ned", {}, 5, 0),  // no score yet: no handicap
      MakeGolfer("SMITH", "Smith", "John", kThree, 7, 19),
  };
  ScorePosting posting(golfers, int16_t{70});
  EXPECT_TRUE(posting.Post(Row(2, "SMITH", 95, 72)).empty());
  EXPECT_TRUE(posting.Post(Row(3, "m\xC3\xBCller", 80)).empty());  // typed small, accent and all
  EXPECT_TRUE(posting.Post(Row(4, "smith", 110)).empty());
  EXPECT_TRUE(posting.Post(Row(5, "JONES ", 100)).empty());  // a trailing blank of a cell
  EXPECT_TRUE(posting.Post(Row(6, "newman", 88)).empty());

  EXPECT_EQ(posting.Review(),
            Texts({
                "KEY NAME NAME                              SCORE RATING  DIFF LOW 10 HANDICAP",
                "SMITH    Smith, John                          95     72    23 yes    19 -> 19",
                "MÜLLER   Müller, Hans                         80     70    10 yes    20 -> 18",
                "SMITH    Smith, John                         110     70    40 yes    19 -> 23",
                "JONES    Jones                               100     70    30 no     10 -> 10",
                "NEWMAN   Newman, Ned                          88     70    18 yes    none -> 17",
                "warning: SMITH is on lines 2 and 4; the scores are added in that order",
                "5 scores for 4 golfers; handicaps: 1 down, 1 up, 1 the same, 1 first",
            }));
  EXPECT_EQ(posting.Moves(), (HandicapMoves{1, 1, 1, 1}));
  ASSERT_EQ(posting.Posted().size(), 5u);
  EXPECT_EQ(posting.PostedLine(posting.Posted()[1]),
            "MÜLLER (Müller, Hans): 80 at 70, handicap 20 -> 18");
  EXPECT_EQ(
      posting.PostedLine(posting.Posted()[2]),
      "SMITH (Smith, John): 110 at 70, handicap 19 -> 23 (score 2 of this golfer)");
  EXPECT_EQ(posting.PostedLine(posting.Posted()[3]), "JONES (Jones): 100 at 70, handicap 10 -> 10");

  // One journal entry per golfer, in the order of the first rows, the earliest score first.
  const std::vector<JournalEntry> entries = posting.JournalEntries("2026-12-25 09:00:00");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(
      entries[0],
      (JournalEntry{
          "2026-12-25 09:00:00", journal::kScoresAdded, "SMITH", 19, 23, {"95/72", "110/70"}}));
  EXPECT_EQ(entries[1],
            (JournalEntry{
                "2026-12-25 09:00:00", journal::kScoresAdded, "M\xC3\x9CLLER", 20, 18, {"80/70"}}));
  EXPECT_EQ(entries[2].key, "JONES");
  EXPECT_EQ(entries[2].details, std::vector<std::string>{"100/70"});
  EXPECT_EQ(entries[3].key, "NEWMAN");
  EXPECT_EQ(entries[3].after, 17);
}

// A secretary's terminal is 80 columns: the key name is never cut, the name gives way.
TEST(ScorePosting, TheReviewOfTheWidestKeyAndNamesFits80Columns) {
  const std::string key(30, 'K');
  ScorePosting posting({MakeGolfer(key, "Featherstonhaw", "Maximilian", kTwelve, 1, 20)},
                       std::nullopt);
  EXPECT_TRUE(posting.Post(Row(2, key, 101, 72)).empty());
  EXPECT_EQ(posting.Review()[0], "KEY NAME" + std::string(23, ' ') +
                                     "NAME        SCORE RATING  DIFF LOW 10 HANDICAP");
  EXPECT_EQ(posting.Review()[1],
            key + " Featherston   101     72    29 no     20 -> 20");
  for (const std::string& line : posting.Review()) EXPECT_LE(line.size(), 80u) << line;
}

TEST(ScorePosting, AnEmptySheetReviewsNothingAndJournalsNothing) {
  ScorePosting posting({MakeGolfer("SMITH", "Smith", "John", kThree, 7, 19)}, int16_t{70});
  EXPECT_EQ(posting.Review().back(), "0 scores for 0 golfers; handicaps: 0 down, 0 up, 0 the same");
  EXPECT_EQ(posting.Review().size(), 2u);
  EXPECT_TRUE(posting.JournalEntries("2026-12-25 09:00:00").empty());
}

// Every fault of every row is named; a faulty row adds nothing, the rows around it are
// still checked and posted in memory (the command then writes nothing).
TEST(ScorePosting, EveryFaultOfASheetIsNamedWithItsPlace) {
  const std::vector<GolferRecord> golfers = {
      MakeGolfer("SMITH", "Smith", "John", kThree, 7, 19),
      MakeGolfer("SMYTHE", "Smythe", "Ann", kThree, 8, 19),
      MakeGolfer("BROWN", "Brown", "Tom", kThree, 9, 19),
  };
  struct Case {
    const char* name;
    std::optional<int16_t> rating;
    SheetRow row;
    std::vector<std::string> faults;
    SheetFaultKind kind;
  };
  SheetRow no_rating_column = Row(4, "BROWN", 88);
  no_rating_column.rating_column = 0;
  const Case cases[] = {
      {"an unknown key with the close ones",
       70,
       Row(2, "smithe", 90),
       {"cards.csv:2:1: KeyName \"SMITHE\" is not in GOLF.DAT; the closest: SMITH, SMYTHE"},
       SheetFaultKind::kUnknownKey},
      {"an unknown key with none close",
       70,
       Row(2, "WATSON", 90),
       {"cards.csv:2:1: KeyName \"WATSON\" is not in GOLF.DAT, nor any key name close to it"},
       SheetFaultKind::kUnknownKey},
      {"a blank key",
       70,
       Row(2, "   ", 90),
       {"cards.csv:2:1: KeyName is blank"},
       SheetFaultKind::kBlankKey},
      {"no rating and no default",
       std::nullopt,
       Row(3, "SMITH", 88),
       {"cards.csv:3:3: no CourseRating for score 88, and no --rating"},
       SheetFaultKind::kMissingRating},
      {"no rating column and no default",
       std::nullopt,
       no_rating_column,
       {"cards.csv:4:2: no CourseRating for score 88, and no --rating"},
       SheetFaultKind::kMissingRating},
      {"a difference golf refuses",
       std::nullopt,
       Row(2, "SMITH", 32767, -1),
       {"cards.csv:2:2: Score 32767 minus CourseRating -1 is not between -32768 and 32767"},
       SheetFaultKind::kRefusedDifference},
      {"refused with the default rating",
       1,
       Row(2, "SMITH", -32768),
       {"cards.csv:2:2: Score -32768 minus CourseRating 1 is not between -32768 and 32767"},
       SheetFaultKind::kRefusedDifference},
      {"two faults of one row",
       std::nullopt,
       Row(5, "BRWN", 88),
       {"cards.csv:5:1: KeyName \"BRWN\" is not in GOLF.DAT; the closest: BROWN",
        "cards.csv:5:3: no CourseRating for score 88, and no --rating"},
       SheetFaultKind::kUnknownKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScorePosting posting(golfers, c.rating);
    const std::vector<SheetFault> faults = posting.Post(c.row);
    EXPECT_EQ(faults, posting.Faults());
    std::vector<std::string> lines;
    for (const SheetFault& f : faults) lines.push_back(FaultLine("cards.csv", f));
    EXPECT_EQ(lines, c.faults);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0].kind, c.kind);
    EXPECT_TRUE(posting.Posted().empty());
    EXPECT_EQ(posting.Golfers(), golfers);
  }

  // The closest key names come with the fault, for the terminal to offer; a fault the CSV
  // layer finds keeps its place among the others.
  ScorePosting posting(golfers, int16_t{70});
  EXPECT_TRUE(posting.Post(Row(2, "SMITH", 90)).empty());
  posting.AddFault({3, 2, SheetFaultKind::kBadNumber, "Score \"9x\" is not a whole number", {}});
  EXPECT_EQ(posting.Post(Row(4, "SMTIH", 90))[0].close_keys, Texts({"SMITH"}));
  EXPECT_TRUE(posting.Post(Row(5, "BROWN", 90)).empty());
  ASSERT_EQ(posting.Faults().size(), 2u);
  EXPECT_EQ(posting.Faults()[0].line, 3);
  EXPECT_EQ(posting.Faults()[1].line, 4);
  EXPECT_EQ(posting.Posted().size(), 2u);
}

TEST(KeySuggestions, TheClosestKeyNamesBestFirst) {
  std::vector<GolferRecord> golfers;
  for (const char* key : {"SMITH", "SMYTHE", "SMITHERS", "VAN DER BERG", "M\x9ALLER", "SCHMIDT",
                          "BROWN", "BRAUN", "JONES", "SMITH"}) {
    golfers.push_back(MakeGolfer(key));
  }
  struct Case {
    const char* typed;  // cp437, upper-cased as a typed key is
    std::vector<std::string> closest;
  } cases[] = {
      {"SMIHT", {"SMITH"}},                         // two letters swapped
      {"SMITHE", {"SMITH", "SMYTHE", "SMITHERS"}},  // one off each, then the same start
      {"SMI", {"SMITH", "SMITHERS"}},               // the start of both
      {"SMITHERSON", {"SMITHERS", "SMITH"}},        // typed too long: both are its start
      {"BERG VAN DER", {"VAN DER BERG"}},           // the words in another order
      {"MULLER", {"M\x9ALLER"}},                    // only the accent differs
      {"BRWN", {"BROWN", "BRAUN"}},                 // one off, then two off
      {"JONSE", {"JONES"}},
      {"WATSON", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClosestKeyNames(golfers, c.typed), c.closest) << c.typed;
  }
  EXPECT_EQ(ClosestKeyNames(golfers, "SMITHE", 2), Texts({"SMITH", "SMYTHE"}));
}

TEST(KeySuggestions, LettersOffCountsChangesAndSwapsUpToTheLimit) {
  struct Case {
    const char* a;
    const char* b;
    int off;
  } cases[] = {
      {"SMITH", "SMITH", 0},  {"SMITH", "SMIHT", 1}, {"SMITH", "SMYTH", 1},
      {"SMITH", "SMITHS", 1}, {"SMITH", "SMTH", 1},  {"SMITH", "SMYHT", 2},
      {"", "AB", 2},          {"SMITH", "JONES", 3}, {"AB", "ABCDEF", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LettersOff(c.a, c.b, 2), c.off) << c.a << " " << c.b;
    EXPECT_EQ(LettersOff(c.b, c.a, 2), c.off) << c.b << " " << c.a;
  }
}

TEST(TypedCard, AKeyNameAndAScoreWithACourseRatingOrWithout) {
  struct Case {
    const char* typed;
    std::string key;
    int score;
    std::optional<int> rating;
  } cards[] = {
      {"SMITH, 95", "SMITH", 95, std::nullopt},
      {"smith,95,72", "smith", 95, 72},
      {"M\xC3\xBCller , -3 , +71 ", "M\xC3\xBCller ", -3, 71},
      {"SMITH, J, 88", "SMITH, J", 88, std::nullopt},  // a key name may hold a comma
      {"O'NEIL, J, 88, 70", "O'NEIL, J", 88, 70},
  };
  for (const Case& c : cards) {
    SCOPED_TRACE(c.typed);
    const TypedCard card = ReadTypedCard(c.typed, 4);
    EXPECT_TRUE(card.faults.empty());
    ASSERT_TRUE(card.row);
    EXPECT_EQ(card.row->line, 4);
    EXPECT_EQ(card.row->key, c.key);
    EXPECT_EQ(card.row->score, c.score);
    EXPECT_EQ(card.row->course_rating,
              c.rating ? std::optional<int16_t>(static_cast<int16_t>(*c.rating)) : std::nullopt);
    EXPECT_EQ(card.row->rating_column, c.rating ? 3 : 0);
  }

  struct Faulty {
    const char* typed;
    std::vector<std::string> faults;
  } faulty[] = {
      {"SMITH 95", {"-:4: a card is a key name and a score, a comma between them"}},
      {"SMITH, 9x", {"-:4:2: Score \"9x\" is not a whole number from -32768 to 32767"}},
      {"SMITH, ", {"-:4:2: Score \"\" is not a whole number from -32768 to 32767"}},
      {"SMITH, 95, 32768",
       {"-:4:3: CourseRating \"32768\" is not a whole number from -32768 to 32767"}},
  };
  for (const Faulty& f : faulty) {
    const TypedCard card = ReadTypedCard(f.typed, 4);
    EXPECT_FALSE(card.row) << f.typed;
    std::vector<std::string> lines;
    for (const SheetFault& fault : card.faults) lines.push_back(FaultLine("-", fault));
    EXPECT_EQ(lines, f.faults) << f.typed;
  }
}
