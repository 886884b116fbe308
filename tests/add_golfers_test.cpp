/*
 * Drives the add-golfer operation with scripted keys and checks what it leaves behind: screen
 * rows, the data file's exact bytes, the record count, the key index and the journal. A test opens
 * a harness with some golfers, queues keys, runs the operation and reads the results. Where the
 * keys run out, the operation is stopped at the prompt it had reached, which is how a test looks
 * at a screen in mid-entry. Tests of a refusal therefore often repeat one script in fresh
 * harnesses, each going a step further: the message, the prompt asked again, the golfer stored.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/program.h"
#include "golfers/add_golfers.h"
#include "store/key_index.h"
#include "tests/frame_rows.h"
#include "tests/test_support.h"

namespace {

// One golfer as typed: the entries in the order they are asked.
struct Typed {
  // In the order of the prompts, which ask the last name before the first; the record holds the
  // first name before the last.
  std::string key = "SMITH", date = "12-01-26", last = "Smith", first = "John", card = "123";
  std::vector<std::pair<int, int>> pairs = {{92, 70}, {88, 71}, {95, 72}};

  std::vector<std::string> Entries() const {
    // Six entries come before the pairs: entry 4 is the card number, entry 5 the number of scores,
    // and score k is entry 4 + 2k. The tests cut and replace entries by these positions. The three
    // default pairs make 12 entries.
    std::vector<std::string> e = {key, date, last, first, card, std::to_string(pairs.size())};
    for (const auto& [score, rating] : pairs) {
      e.push_back(std::to_string(score));
      e.push_back(std::to_string(rating));
    }
    return e;
  }
};

// Enter at the start screen, then the first `count` entries (all when count is -1).
void TypeGolfer(Harness& h, const Typed& g, int count = -1) {
  // This Enter is not one of the counted entries: a count of 0 types it alone and leaves the key
  // name being asked, and a count of 5 stops where the number of scores is asked.
  h.keys.Key(keys::kEnter);
  const std::vector<std::string> entries = g.Entries();
  for (int i = 0; i < static_cast<int>(entries.size()) && (count < 0 || i < count); ++i) {
    h.keys.Line(entries[i]);
  }
}

bool Add(Harness& h) {
  // True when the operation came to its own end, false when it still wanted a key and none was
  // left. The harness keeps the store, buffer, lists and screen, so a test can read them after
  // either result and call again; the next run begins at the start screen.
  return h.Run([&] { AddGolfers(h.con, h.store, h.buffer, h.lists); });
}

// The main menu's screen, which the operation draws on.
void OpenAtMenu(Harness& h, const std::vector<GolferRecord>& records) {
  h.OpenWith(records);
  DrawMainMenu(h.con, h.store);
}

// The 214 bytes of a record, laid out here by offset, independently of the codec.
std::string BytesOf(std::string_view key, std::string_view date, std::string_view first,
                    std::string_view last, int card, int total, int handicap,
                    const std::vector<std::pair<int, int>>& pairs) {
  // All zero to begin with, so a new record is expected to have zero in the reserved bytes 64 to
  // 127 and in the pairs after its last one.
  std::string b(214, '\0');
  auto text = [&](size_t offset, size_t width, std::string_view v) {
    for (size_t i = 0; i < width; ++i) b[offset + i] = i < v.size() ? v[i] : ' ';
  };
  // Signed 16-bit, low byte first: 123 becomes 7B 00, and -7 becomes F9 FF.
  auto number = [&](size_t offset, int v) {
    b[offset] = static_cast<char>(v & 0xFF);
    b[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  text(0, 30, key);
  text(30, 8, date);
  text(38, 10, first);
  text(48, 15, last);
  b[63] = ' ';
  number(128, card);
  number(130, total);
  number(132, handicap);
  // Here k counts from 0: the first pair lies at 134 and 136, a twentieth at 210 and 212, which
  // ends the record at byte 214.
  for (size_t k = 0; k < pairs.size(); ++k) {
    number(134 + 4 * k, pairs[k].first);
    number(136 + 4 * k, pairs[k].second);
  }
  return b;
}

std::vector<GolferRecord> Golfers(int n) {
  std::vector<GolferRecord> records;
  char key[16];
  for (int i = 1; i <= n; ++i) {
    // The zeros in front make the names sort in number order, G0001 up to G1000, with no two
    // alike.
    std::snprintf(key, sizeof key, "G%04d", i);
    records.push_back(MakeGolfer(key, "Last", "First", {{80, 70}}, i, 10));
  }
  return records;
}

const std::string kConfirm = "Is this correct and ready to put in file?  (Y/N)";

}  // namespace

// The first run has no keys, so it stops at the start screen and leaves its rows to be read. The
// second begins again and is ended by Esc; neither may touch the file.
TEST(AddGolfers, StartScreenAndEscThere) {
  Harness h;
  OpenAtMenu(h, {MakeGolfer("JONES")});
  const std::string before = h.DataBytes();
  EXPECT_FALSE(Add(h));
  EXPECT_EQ(h.Row(2), TitleRow(23, "       A D D    R E C O R D S       "));
  EXPECT_EQ(h.Row(4), FrameRow({{26, "Press <Enter> to add a record"}}));
  EXPECT_EQ(h.Row(5), FrameRow({{24, "Press <Esc> to return to Main Menu"}}));
  for (int row = 6; row <= 19; ++row) EXPECT_EQ(h.Row(row), FrameRow({})) << row;

  h.keys.Key(keys::kEsc);
  EXPECT_TRUE(Add(h));
  EXPECT_EQ(h.DataBytes(), before);
  EXPECT_EQ(h.store.RecordCount, 1);
}

// The confirmation is left unanswered, so that the whole golfer is still on the screen. The key
// name is typed in small letters and must be shown in capitals.
TEST(AddGolfers, ThreeScoresLeftHalfAndCalculationLineOnRow12) {
  Harness h;
  OpenAtMenu(h, {});
  Typed g;
  g.key = "smith";
  TypeGolfer(h, g);
  EXPECT_FALSE(Add(h));  // waiting at the confirmation
  EXPECT_EQ(h.Row(4), FrameRow({}));
  EXPECT_EQ(h.Row(5), FrameRow({{7, " (1)    Key Name: SMITH"}, {55, " (2) Date: 12-01-26"}}));
  EXPECT_EQ(h.Row(6), FrameRow({{7, " (3)   Last Name: Smith"}, {40, " (4) First Name: John"}}));
  EXPECT_EQ(h.Row(7), FrameRow({{7, " (5) Card Number: 123"}}));
  EXPECT_EQ(h.Row(8), FrameRow({{7, std::string(68, '-')}}));
  EXPECT_EQ(h.Row(9), FrameRow({{7, "Score 1 :92"}, {22, "Course Rating:70"}}));
  EXPECT_EQ(h.Row(10), FrameRow({{7, "Score 2 :88"}, {22, "Course Rating:71"}}));
  EXPECT_EQ(h.Row(11), FrameRow({{7, "Score 3 :95"}, {22, "Course Rating:72"}}));
  // Differentials 22, 17, 23: sum 62, average 20.67 gives 21, handicap 20.16 gives 20.
  EXPECT_EQ(h.Row(12), FrameRow({{1, " 0  62 "}, {15, " 21 "}, {29, " 3 "}, {43, " 20 "}}));
  // The line above shows the sum, the rounded average, how many differentials were used and the
  // handicap; nothing may follow it.
  EXPECT_EQ(h.Row(13), FrameRow({}));
  EXPECT_EQ(h.Row(23), RowWith({{17, kConfirm}}));
  EXPECT_EQ(h.DataBytes(), "");  // nothing written before the answer
}

// The left half holds ten pairs on rows 9 to 18, and pair 11 starts the right half on row 9 again.
// The calculation line goes on the row after the last pair: row 10 for eleven scores, row 19 for
// twenty.
TEST(AddGolfers, ElevenAndTwentyScoresFillTheRightHalf) {
  std::vector<std::pair<int, int>> twenty;
  for (int k = 1; k <= 20; ++k) twenty.push_back({80 + k, 70});
  {
    Harness h;
    OpenAtMenu(h, {});
    Typed g;
    g.pairs.assign(twenty.begin(), twenty.begin() + 11);
    TypeGolfer(h, g);
    EXPECT_FALSE(Add(h));
    EXPECT_EQ(h.Row(9), FrameRow({{7, "Score 1 :81"},
                                  {22, "Course Rating:70"},
                                  {44, "Score 11 :91"},
                                  {59, "Course Rating:70"}}));
    // Lowest ten differentials 11 to 20: sum 155, average 15.5 to the even 16, handicap 15.
    EXPECT_EQ(h.Row(10), FrameRow({{1, " 0  155 "}, {15, " 16 "}, {29, " 10 "}, {43, " 15 "}}));
    // Pair 10 keeps its row, while the calculation line has taken all of row 10, where pair 2
    // stood.
    EXPECT_EQ(h.Row(18), FrameRow({{7, "Score 10 :90"}, {22, "Course Rating:70"}}));
  }
  {
    Harness h;
    OpenAtMenu(h, {});
    Typed g;
    g.pairs = twenty;
    TypeGolfer(h, g);
    h.keys.Key("Y");
    EXPECT_TRUE(Add(h));
    EXPECT_EQ(h.Row(18), FrameRow({{7, "Score 10 :90"},
                                   {22, "Course Rating:70"},
                                   {44, "Score 20 :100"},
                                   {59, "Course Rating:70"}}));
    // Differentials 11 to 30 have the same lowest ten as before, so the figures stay and only the
    // row changes.
    EXPECT_EQ(h.Row(19), FrameRow({{1, " 0  155 "}, {15, " 16 "}, {29, " 10 "}, {43, " 15 "}}));
    EXPECT_EQ(h.DataBytes(),
              BytesOf("SMITH", "12-01-26", "John", "Smith", 123, 20, 15, twenty));
  }
}

// One harness serves all three additions, so each golfer is added with the buffer, lists and index
// the one before left behind. The names are entered out of order to make the index differ from the
// file.
TEST(AddGolfers, AppendsRecordsOneTwoThreeWithExactBytesAndSortsTheIndex) {
  Harness h;
  OpenAtMenu(h, {});
  // Whatever the buffer held before must not leak into the new record.
  h.buffer = MakeGolfer("OLD", "Old", "Old", std::vector<std::pair<int, int>>(20, {55, 55}), 9, 9);
  h.buffer.Mark.Set("*");
  // The bytes expected below have a blank mark, zero reserved bytes and zero pairs 6 to 20, so a
  // star, an AB or a 55 left over would show.
  h.buffer.Reserved.fill(0xAB);

  Typed charlie;
  charlie.key = "CHARLIE";
  charlie.date = "1/2/26";
  charlie.last = "Brown";
  charlie.first = "Charles";
  charlie.card = "-7";
  charlie.pairs = {{90, 70}, {85, 72}, {100, 71}, {77, 70}, {88, 69}};
  TypeGolfer(h, charlie);
  h.keys.Key("Y");
  ASSERT_TRUE(Add(h));
  // Differentials 20, 13, 29, 7, 19: sum 88, average 17.6 gives 18, handicap 17.28 gives 17.
  const std::string first =
      BytesOf("CHARLIE", "1/2/26", "Charles", "Brown", -7, 5, 17, charlie.pairs);
  EXPECT_EQ(h.DataBytes(), first);
  EXPECT_EQ(h.store.RecordCount, 1);

  Typed alpha;
  alpha.key = "alpha";
  // A single differential of 10 gives 9.6 and so handicap 10. Coming after a golfer with five
  // scores, this record also shows that old pairs 2 to 5 are cleared.
  alpha.pairs = {{80, 70}};
  TypeGolfer(h, alpha);
  h.keys.Key(keys::kEnter);  // Enter accepts
  ASSERT_TRUE(Add(h));
  EXPECT_EQ(h.DataBytes().size(), 2u * 214);
  EXPECT_EQ(h.store.RecordCount, 2);

  Typed bravo;
  bravo.key = "BRAVO";
  // Differentials 5 and 4 average 4.5, which goes to the even 4, and 3.84 gives handicap 4.
  // Rounding the half up would make it 5, then 4.8 and handicap 5.
  bravo.pairs = {{75, 70}, {74, 70}};
  TypeGolfer(h, bravo);
  h.keys.Key(keys::kEsc);  // so does Esc
  ASSERT_TRUE(Add(h));
  const std::string bytes = h.DataBytes();
  ASSERT_EQ(bytes.size(), 3u * 214);
  // Records stay in the order they were added, and a later addition must not change the bytes of
  // an earlier one.
  EXPECT_EQ(bytes.substr(0, 214), first);
  EXPECT_EQ(bytes.substr(214, 214),
            BytesOf("ALPHA", "12-01-26", "John", "Smith", 123, 1, 10, alpha.pairs));
  EXPECT_EQ(bytes.substr(428, 214),
            BytesOf("BRAVO", "12-01-26", "John", "Smith", 123, 2, 4, bravo.pairs));
  EXPECT_EQ(h.store.RecordCount, 3);

  // Record number and name at index positions 1 to 3: the index is sorted by name although CHARLIE
  // was written first.
  const std::pair<int, std::string> index[] = {{2, "ALPHA"}, {3, "BRAVO"}, {1, "CHARLIE"}};
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(h.store.KeyIndex[p].RecordNumber, index[p - 1].first) << p;
    const std::string& key = index[p - 1].second;
    EXPECT_EQ(h.store.KeyIndex[p].Key.Text(), key + std::string(35 - key.size(), ' ')) << p;
  }
  GolferRecord found;
  // The index must also lead to the right record: BRAVO is in third place in the file but second
  // in the index.
  ASSERT_TRUE(FindKey(h.store, "BRAVO", found));
  EXPECT_EQ(found.Handicap, 4);
}

TEST(AddGolfers, TheMenuShowsTheNewCountWithTheGolferOnDisk) {
  Harness h;
  h.OpenWith({});
  // Choice 1 of the menu starts the addition. The keys run out when the menu is back, so the row
  // read below was drawn after the golfer was stored.
  h.keys.Key("1");
  TypeGolfer(h, Typed{});
  h.keys.Key("y");
  EXPECT_FALSE(h.Run([&] { MainMenu(h.con, h.store, h.buffer, h.lists); }));
  EXPECT_EQ(h.Row(4), FrameRow({{20, "There are currently 1 records in the file"}}));
  EXPECT_EQ(h.DataBytes().size(), 214u);
}

TEST(AddGolfers, TooLongTextsAreWarnedWithTheirMaximumAndAskedAgainInPlace) {
  struct Case {
    // Also picks the stored field to compare at the end, so the two must keep the same order.
    int entry;  // position among the entries
    int maximum;
    std::string longest;  // accepted; one more character is refused
    std::string row_again;
    int row;
  };
  const std::vector<Case> cases = {
      {0, 30, std::string(30, 'K'), FrameRow({{7, " (1)    Key Name: "}}), 5},
      {1, 8, "12345678", FrameRow({{7, " (1)    Key Name: SMITH"}, {55, " (2) Date: "}}), 5},
      {2, 15, std::string(15, 'L'), FrameRow({{7, " (3)   Last Name: "}}), 6},
      {3, 10, std::string(10, 'F'),
       FrameRow({{7, " (3)   Last Name: Smith"}, {40, " (4) First Name: "}}), 6},
  };
  for (const Case& c : cases) {
    const Typed g;
    std::vector<std::string> entries = g.Entries();
    entries[c.entry] = c.longest;
    // Up to the too long entry; then the key that dismisses the warning; then the rest.
    auto script = [&](Harness& h, int stage) {
      // Stage 1 stops at the warning, stage 2 dismisses it and stops at the prompt asked again,
      // and stage 3 goes on to store the golfer.
      OpenAtMenu(h, {});
      TypeGolfer(h, g, c.entry);
      h.keys.Line(c.longest + "X");
      if (stage >= 2) h.keys.Key("x");
      if (stage < 3) return;
      // Starts with the refused entry itself, typed in full: nothing of the too long text is kept.
      for (size_t i = c.entry; i < entries.size(); ++i) h.keys.Line(entries[i]);
      h.keys.Key("Y");
    };
    Harness warned;
    script(warned, 1);
    EXPECT_FALSE(Add(warned));
    EXPECT_EQ(warned.Row(23), RowWith({{20, " " + std::to_string(c.maximum) +
                                                " characters max.  Press any key to continue"}}))
        << c.maximum;
    EXPECT_EQ(warned.display.bells, 1);

    Harness again;
    script(again, 2);
    EXPECT_FALSE(Add(again));
    EXPECT_EQ(again.Row(c.row), c.row_again) << c.maximum;
    EXPECT_EQ(again.Row(23), RowWith({})) << c.maximum;

    Harness done;
    script(done, 3);
    ASSERT_TRUE(Add(done)) << c.maximum;
    const GolferRecord r = done.RecordInFile(1);
    // Listed in the order of the entries, not of the record. The text compared fills its field to
    // the last character, so no padding blanks have to be allowed for.
    const std::string stored[] = {r.KeyName.Text(), r.Date.Text(), r.LastName.Text(),
                                  r.FirstName.Text()};
    EXPECT_EQ(stored[c.entry], c.longest) << c.maximum;
  }
}

TEST(AddGolfers, DuplicateKeyNamesAreRefusedAlsoInLowerCaseOrWithTrailingBlanks) {
  // All three forms stand for the stored SMITH: the name is compared in capitals, and blanks after
  // it do not make it another name.
  for (const std::string typed : {"SMITH", "smith", "SMITH  "}) {
    Harness h;
    OpenAtMenu(h, {MakeGolfer("SMITH", "Smith", "Ann", {{90, 70}}, 4, 19)});
    const std::string before = h.DataBytes();
    h.keys.Key(keys::kEnter);
    h.keys.Line(typed);
    EXPECT_FALSE(Add(h));
    // The name as typed, upper-cased, trailing blanks and all.
    const std::string shown =
        " SMITH" + std::string(typed.size() - 5, ' ') + " is a duplicate Key Name ";
    // The message is centred: two more blanks in the name move its start one column left, from 25
    // to 24.
    EXPECT_EQ(h.Row(22), RowWith({{typed.size() == 5 ? 25 : 24, shown}})) << typed;
    EXPECT_EQ(h.Row(23), RowWith({{27, " Press any key to continue "}})) << typed;
    EXPECT_EQ(h.display.bells, 1);

    h.keys.Key("x");  // back to the start screen
    h.keys.Key(keys::kEsc);
    EXPECT_TRUE(Add(h));
    EXPECT_EQ(h.DataBytes(), before) << typed;
    EXPECT_EQ(h.store.RecordCount, 1);
  }
}

// A golfer without a key name could never be looked up again: an empty or blank key name
// gets the message and is asked again in its place.
TEST(AddGolfers, EmptyOrBlankKeyNameIsRefusedAndAskedAgain) {
  // Blanks alone count as no name, just as an empty entry does.
  for (const std::string typed : {"", " ", "     "}) {
    SCOPED_TRACE("typed \"" + typed + "\"");
    Harness h;
    OpenAtMenu(h, {});
    h.keys.Key(keys::kEnter);
    h.keys.Line(typed);
    EXPECT_FALSE(Add(h));
    EXPECT_EQ(h.Row(22), RowWith({{27, " You MUST enter a Key Name "}}));
    EXPECT_EQ(h.Row(23), RowWith({{27, " Press any key to continue "}}));
    EXPECT_EQ(h.display.bells, 1);

    Harness again;
    OpenAtMenu(again, {});
    again.keys.Key(keys::kEnter);
    again.keys.Line(typed);
    again.keys.Key("x");  // dismisses the message
    EXPECT_FALSE(Add(again));
    EXPECT_EQ(again.Row(5), FrameRow({{7, " (1)    Key Name: "}}));
    EXPECT_EQ(again.con.screen.row, 5);
    // The prompt starts in column 7 and is 18 characters long, so the cursor waits in column 25
    // with nothing typed yet.
    EXPECT_EQ(again.con.screen.column, 25);
    EXPECT_EQ(again.Row(22), RowWith({}));
    EXPECT_EQ(again.Row(23), RowWith({}));

    Harness full;
    OpenAtMenu(full, {});
    full.keys.Key(keys::kEnter);
    full.keys.Line(typed);
    full.keys.Key("x");
    // The whole golfer is typed from the key name on, without another Enter for the start screen,
    // because the operation never left the entry.
    for (const std::string& entry : Typed{}.Entries()) full.keys.Line(entry);
    full.keys.Key("Y");
    ASSERT_TRUE(Add(full));
    EXPECT_EQ(full.store.RecordCount, 1);
    EXPECT_EQ(full.RecordInFile(1).KeyName.Trimmed(), "SMITH");
  }
}

TEST(AddGolfers, NumberOfScoresOutsideOneToTwentyIsAskedAgain) {
  // The nearest numbers outside the range on both sides, an empty entry and a negative number.
  for (const std::string answer : {"0", "21", "", "-1"}) {
    const Typed g;
    auto script = [&](Harness& h, int stage) {
      OpenAtMenu(h, {});
      TypeGolfer(h, g, 5);
      h.keys.Line(answer);
      if (stage >= 2) h.keys.Key("x");
      if (stage < 3) return;
      // One score this time: 99 less 72 is 27, and 25.92 gives the handicap 26 expected below.
      for (const char* e : {"1", "99", "72"}) h.keys.Line(e);
      h.keys.Key("Y");
    };
    Harness refused;
    script(refused, 1);
    EXPECT_FALSE(Add(refused));
    EXPECT_EQ(refused.Row(22), RowWith({{20, " You must enter a number between 1 and 20 "}}))
        << answer;
    EXPECT_EQ(refused.Row(23), RowWith({{20, "        Press any key to continue         "}}))
        << answer;

    Harness again;
    script(again, 2);
    EXPECT_FALSE(Add(again));
    EXPECT_EQ(again.Row(8), FrameRow({{7, "How many scores to Enter?: "}})) << answer;
    EXPECT_EQ(again.Row(22), RowWith({})) << answer;

    Harness done;
    script(done, 3);
    ASSERT_TRUE(Add(done)) << answer;
    EXPECT_EQ(done.DataBytes(),
              BytesOf("SMITH", "12-01-26", "John", "Smith", 123, 1, 26, {{99, 72}}));
  }
}

// Letters, a comma and a number above 32767 are refused in turn. No key is typed to dismiss
// anything between them: if one were needed, it would swallow the first 7 of the good answer and
// card number 7 would be stored.
TEST(AddGolfers, ACardNumberThatIsNoNumberIsRefusedUntilItIs) {
  Harness h;
  OpenAtMenu(h, {});
  Typed g;
  g.card = "77";
  TypeGolfer(h, g, 4);
  h.keys.Line("12a");
  h.keys.Line("1,2");
  h.keys.Line("40000");
  const std::vector<std::string> entries = g.Entries();
  for (size_t i = 4; i < entries.size(); ++i) h.keys.Line(entries[i]);
  h.keys.Key("Y");
  ASSERT_TRUE(Add(h));
  EXPECT_EQ(h.RecordInFile(1).CardNumber, 77);
  EXPECT_EQ(h.store.RecordCount, 1);
}

// A refused golfer leads back to the start screen instead of ending the operation, so the run is
// still waiting. File, count and index must all be without the golfer.
TEST(AddGolfers, AnswerNInEitherCaseDiscardsTheGolfer) {
  for (const std::string no : {"N", "n"}) {
    Harness h;
    OpenAtMenu(h, {});
    TypeGolfer(h, Typed{});
    h.keys.Key(no);
    EXPECT_FALSE(Add(h));  // the start screen again
    EXPECT_EQ(h.Row(4), FrameRow({{26, "Press <Enter> to add a record"}})) << no;
    EXPECT_EQ(h.Row(9), FrameRow({})) << no;
    EXPECT_EQ(h.DataBytes(), "") << no;
    EXPECT_EQ(h.store.RecordCount, 0) << no;
    EXPECT_FALSE(KeyInIndex(h.store, "SMITH")) << no;
  }
}

TEST(AddGolfers, EscTypedInAnyEntryEndsTheAdditionAtOnceWritingNothing) {
  Typed g;
  const std::vector<std::string> entries = g.Entries();
  // Tries Esc at each of the 12 entries in turn, from the key name to the last course rating.
  for (size_t at = 0; at < entries.size(); ++at) {
    Harness h;
    OpenAtMenu(h, {MakeGolfer("JONES")});
    const std::string before = h.DataBytes();
    TypeGolfer(h, g, static_cast<int>(at));
    // Something is already typed when Esc comes, so the entry is given up half-way and not just
    // when empty.
    h.keys.Type("12");
    h.keys.Key(keys::kEsc);
    h.keys.Line("after");  // must not be read
    EXPECT_TRUE(Add(h)) << at;
    // The five letters of "after" and its Enter: Esc ended the reading at once, with no further
    // prompt.
    EXPECT_EQ(h.keys.Left(), 6u) << at;
    EXPECT_EQ(h.DataBytes(), before) << at;
    EXPECT_EQ(h.store.RecordCount, 1) << at;
  }
}

// Esc pressed at a message only dismisses it, and the entry is asked again. The key is still
// remembered: the entries that follow are read as usual until the first score has been taken, and
// there the addition ends with nothing stored.
TEST(AddGolfers, EscThatDismissedAWarningEndsTheAdditionAfterTheNextScoreEntry) {
  {
    Harness h;
    OpenAtMenu(h, {});
    h.keys.Key(keys::kEnter);
    h.keys.Line(std::string(31, 'K'));
    h.keys.Key(keys::kEsc);  // dismisses the length warning
    Typed g;
    for (const std::string& e : g.Entries()) h.keys.Line(e);
    h.keys.Key("Y");
    EXPECT_TRUE(Add(h));
    // Unread are the other five numbers of the pairs, two digits and an Enter each, which makes
    // 15, and the Y.
    EXPECT_EQ(h.keys.Left(), 16u) << "ends right after the first score";
    EXPECT_EQ(h.DataBytes(), "");
    EXPECT_EQ(h.store.RecordCount, 0);
  }
  {
    Harness h;
    OpenAtMenu(h, {});
    Typed g;
    TypeGolfer(h, g, 5);
    h.keys.Line("0");
    h.keys.Key(keys::kEsc);  // dismisses the range message
    // The number of scores is typed again first, then the pairs.
    for (size_t i = 5; i < g.Entries().size(); ++i) h.keys.Line(g.Entries()[i]);
    h.keys.Key("Y");
    EXPECT_TRUE(Add(h));
    EXPECT_EQ(h.DataBytes(), "");
    EXPECT_EQ(h.store.RecordCount, 0);
  }
}

// One typing slip must not end the session: a pair whose difference a record cannot hold
// gets a message, is wiped and asked again in its place, and the addition goes on.
TEST(AddGolfers, APairWhoseDifferenceLeavesSixteenBitsIsAskedAgain) {
  // Each pair lies just one past the range: 32767 less -1 is 32768, -32768 less 1 is -32769, -2
  // less 32767 is -32769, and 0 less -32768 is 32768. Both numbers of a pair fit in 16 bits by
  // themselves; only their difference does not.
  struct Case {
    int k;  // the refused pair's number: its place on the left or on the right
    std::pair<int, int> refused;
    int row, column;
  } cases[] = {{1, {32767, -1}, 9, 7},
               {1, {-32768, 1}, 9, 7},
               {2, {-2, 32767}, 10, 7},
               {11, {0, -32768}, 9, 44}};
  for (const Case& c : cases) {
    SCOPED_TRACE("pair " + std::to_string(c.k));
    Typed g;
    // The refused pair is made the last one, so that no entries are left over to be taken as the
    // answer to the message.
    g.pairs.assign(static_cast<size_t>(c.k), {90, 70});
    std::vector<std::string> entries = g.Entries();
    const size_t at = entries.size() - 2;  // the entries of pair k
    entries[at] = std::to_string(c.refused.first);
    entries[at + 1] = std::to_string(c.refused.second);

    Harness h;
    OpenAtMenu(h, {MakeGolfer("JONES")});
    const std::string before = h.DataBytes();
    h.keys.Key(keys::kEnter);
    for (const std::string& e : entries) h.keys.Line(e);
    EXPECT_FALSE(Add(h));
    EXPECT_EQ(h.Row(22),
              RowWith({{11, " Score minus Course Rating must be between -32768 and 32767 "}}));
    EXPECT_EQ(h.Row(23), RowWith({{27, " Press any key to continue "}}));
    EXPECT_EQ(h.display.bells, 1);

    Harness again;
    OpenAtMenu(again, {MakeGolfer("JONES")});
    again.keys.Key(keys::kEnter);
    for (const std::string& e : entries) again.keys.Line(e);
    again.keys.Key("x");
    EXPECT_FALSE(Add(again));
    // The refused pair is wiped; on the right, pair 1 beside it stays.
    EXPECT_EQ(again.Row(c.row),
              c.column == 44
                  ? FrameRow({{7, "Score 1 :90"}, {22, "Course Rating:70"}, {44, "Score 11 :"}})
                  : FrameRow({{7, "Score " + std::to_string(c.k) + " :"}}));
    // The cursor stands right after the label: "Score 1 :" takes 9 columns and "Score 11 :" takes
    // 10, giving column 16 on the left and 54 on the right.
    EXPECT_EQ(again.con.screen.column, c.column + (c.k >= 10 ? 10 : 9));
    EXPECT_EQ(again.Row(22), RowWith({}));
    EXPECT_EQ(again.Row(23), RowWith({}));

    Harness full;
    OpenAtMenu(full, {MakeGolfer("JONES")});
    full.keys.Key(keys::kEnter);
    for (const std::string& e : entries) full.keys.Line(e);
    full.keys.Key("x");
    // Only this pair is typed again; the ones before it are kept, and the confirmation comes next.
    full.keys.Line("90");
    full.keys.Line("70");
    full.keys.Key("Y");
    ASSERT_TRUE(Add(full));
    EXPECT_EQ(full.store.RecordCount, 2);
    const GolferRecord added = full.RecordInFile(2);
    EXPECT_EQ(added.TotalScores, c.k);
    EXPECT_EQ(added.Score[c.k], 90);
    EXPECT_EQ(added.CourseRating[c.k], 70);
    EXPECT_EQ(added.Handicap, 19);  // differentials of 20: 19.2
    // The golfer already in the file keeps its bytes; the new one is added after it.
    EXPECT_EQ(full.DataBytes().substr(0, 214), before);
  }
}

// The limit is met as soon as Enter asks for a new golfer, before any entry is typed, so no work
// is lost on a golfer that cannot be stored.
TEST(AddGolfers, AFileOfOneThousandGolfersIsFull) {
  Harness h;
  OpenAtMenu(h, Golfers(1000));
  const std::string before = h.DataBytes();
  h.keys.Key(keys::kEnter);
  EXPECT_FALSE(Add(h));
  EXPECT_EQ(h.Row(22), RowWith({{20, " The file is full: it holds 1000 golfers "}}));
  EXPECT_EQ(h.Row(23), RowWith({{27, " Press any key to continue "}}));
  EXPECT_EQ(h.display.bells, 1);

  // A new run starts at the start screen again, so Enter is needed once more to bring up the
  // message that "x" then dismisses.
  h.keys.Key(keys::kEnter);
  h.keys.Key("x");
  EXPECT_FALSE(Add(h));  // back at the start screen
  EXPECT_EQ(h.Row(4), FrameRow({{26, "Press <Enter> to add a record"}}));
  h.keys.Key(keys::kEsc);
  EXPECT_TRUE(Add(h));
  EXPECT_EQ(h.DataBytes(), before);
  EXPECT_EQ(h.store.RecordCount, 1000);
}

TEST(AddGolfers, EachGolferAddedIsJournalledWithItsHandicapAndNoneBefore) {
  Harness h;
  OpenAtMenu(h, {});
  TypeGolfer(h, Typed{});
  h.keys.Type("Y");
  ASSERT_TRUE(Add(h));
  // A golfer answered with N must leave no line, so the journal below still holds SMITH's alone.
  Typed refused;
  refused.key = "JONES";
  TypeGolfer(h, refused);
  h.keys.Type("N");
  h.keys.Key(keys::kEsc);
  ASSERT_TRUE(Add(h));
  // Fields are parted by tabs: the time, what was done, the key name, an empty field and the
  // handicap, 20 for the default golfer.
  EXPECT_EQ(h.JournalText(), "2026-12-23 09:05:07\tadd\tSMITH\t\t20\n");
}
