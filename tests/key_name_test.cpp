/*
 * Checks that key names match whatever the case of their accented letters, both in the lookup
 * functions and in the look-up, add and change operations. Literals are written in UTF-8 and
 * turned into code page 437 for the file, while the harness types them as a user would. Run
 * returns false when the operation still wants a key after the scripted ones are used up, which is
 * how a test stops with a message on the screen.
 */
#include "golfers/key_name.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "text/upper_case.h"
#include "golfers/add_golfers.h"
#include "golfers/change_record.h"
#include "golfers/look_up_golfer.h"
#include "tests/test_support.h"

namespace {

std::string Cp(std::string_view utf8) { return Utf8ToCp437(utf8); }

// The file holds CARTER, the golfer under test, then ADAMS, so that the lookup has to search.
std::vector<GolferRecord> GolfersWith(const std::string& key) {
  return {MakeGolfer("CARTER", "Carter", "Cy", {{80, 70}}, 3, 10, "01-03-26"),
          MakeGolfer(key, "M\x81ller", "Max", {{90, 70}}, 5, 19, "01-01-26"),
          MakeGolfer("ADAMS", "Adams", "Al", {{88, 70}}, 2, 17, "01-02-26")};
}

}  // namespace

// Keys stored by this program hold capitals; files of older versions hold the accented
// letters as typed. Either is found, and refused as a duplicate, whichever way it is typed.
TEST(KeyName, AccentedKeyNamesMatchWithoutRegardToCase) {
  struct Case {
    const char* stored;  // UTF-8
    const char* typed;   // UTF-8
  } cases[] = {
      {"MÜLLER", "müller"},           {"MÜLLER", "MÜLLER"},     {"MÜLLER", "Müller"},
      {"MüLLER", "müller"},           {"MüLLER", "MÜLLER"},     {"JOSé NUñEZ", "José Nuñez"},
      {"JOSé NUñEZ", "JOSÉ NUÑEZ"},   {"ÇA VA", "ça va"},       {"STRöM", "Ström"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " typed " + c.typed);
    const std::string stored = Cp(c.stored);
    // The screen shows the name as capitalised from the typing, not as stored: with MüLLER in the
    // file, typing müller is refused as MÜLLER.
    const std::string typed = UpperCase(Cp(c.typed));
    // These bytes are built apart from the harnesses below, so a refused add or rename can be
    // compared with a file nobody has worked on.
    const std::string before = GolfDatBytes(GolfersWith(stored));

    Harness look;
    look.OpenWith(GolfersWith(stored));
    look.keys.TypeUtf8(c.typed);
    look.keys.Key(keys::kEnter);
    bool found = false;
    EXPECT_TRUE(look.Run([&] { found = LookUpGolfer(look.con, look.store, look.buffer); }));
    EXPECT_TRUE(found);
    EXPECT_EQ(look.buffer.KeyName.Trimmed(), stored);
    // IndexPosition is a place in key order, so it has to go through the index to give the record
    // number, 2 for the golfer under test.
    EXPECT_EQ(look.store.KeyIndex[static_cast<size_t>(look.store.IndexPosition)].RecordNumber,
              2);
    EXPECT_TRUE(KeyNameInIndex(look.store, typed));

    Harness add;
    add.OpenWith(GolfersWith(stored));
    DrawMainMenu(add.con, add.store);
    add.keys.Key(keys::kEnter);
    add.keys.TypeUtf8(c.typed);
    add.keys.Key(keys::kEnter);
    EXPECT_FALSE(add.Run([&] { AddGolfers(add.con, add.store, add.buffer, add.lists); }));
    const std::string message = " " + typed + " is a duplicate Key Name ";
    // The message is centred by its code page 437 length, one byte a letter, and only then
    // converted for comparison. For MÜLLER it has 32 characters, so it starts at column (80 - 32)
    // / 2 + 1 = 25.
    EXPECT_EQ(add.Row(22), RowWith({{(80 - static_cast<int>(message.size())) / 2 + 1,
                                     Cp437ToUtf8(message)}}));
    EXPECT_EQ(add.DataBytes(), before);

    // Renaming CARTER to the typed name is refused: the key stays, nothing is written.
    Harness change;
    change.OpenWith(GolfersWith(stored));
    change.keys.Key(keys::kEnter);
    change.keys.Line("carter");
    change.keys.Type("X");
    change.keys.Line("1");
    change.keys.TypeUtf8(c.typed);
    change.keys.Key(keys::kEnter);
    EXPECT_FALSE(change.Run(
        [&] { ChangeRecord(change.con, change.store, change.buffer, change.lists); }));
    EXPECT_EQ(change.Row(22), RowWith({{(80 - static_cast<int>(message.size())) / 2 + 1,
                                        Cp437ToUtf8(message)}}));
    EXPECT_EQ(change.buffer.KeyName.Trimmed(), "CARTER");
    EXPECT_EQ(change.DataBytes(), before);
  }
}

TEST(KeyName, ANewKeyNameIsStoredInCapitalsAndAnUnknownOneIsNotFound) {
  Harness h;
  h.OpenWith(GolfersWith(Cp("MüLLER")));
  DrawMainMenu(h.con, h.store);
  h.keys.Key(keys::kEnter);
  for (const char* entry : {"strömberg", "", "", "", "1", "1", "90", "70"}) {
    h.keys.TypeUtf8(entry);
    h.keys.Key(keys::kEnter);
  }
  h.keys.Key("Y");
  ASSERT_TRUE(h.Run([&] { AddGolfers(h.con, h.store, h.buffer, h.lists); }));
  // The three golfers already there are records 1 to 3, so the new one is appended as record 4.
  EXPECT_EQ(h.RecordInFile(4).KeyName.Trimmed(), Cp("STRÖMBERG"));

  GolferRecord buffer = h.buffer;
  // The first name was added after the store was opened, so finding it shows the index was kept up
  // to date. The second is stored with a small ü and is found by its capitals.
  for (const char* typed : {"STRÖMBERG", "MÜLLER"}) {
    EXPECT_TRUE(FindKeyName(h.store, Cp(typed), buffer)) << typed;
  }
  // Nothing of the golfer last found is touched by a miss.
  const GolferRecord last = buffer;
  // Only case is forgiven: a plain U is another letter, and a longer name, a trailing blank or a
  // mere beginning of the name all miss.
  for (const char* typed : {"MULLER", "MÜLLERS", "MÜLLER ", "MÜL"}) {
    EXPECT_FALSE(FindKeyName(h.store, Cp(typed), buffer)) << typed;
    EXPECT_FALSE(KeyNameInIndex(h.store, Cp(typed))) << typed;
    EXPECT_FALSE(h.store.Found) << typed;
    EXPECT_EQ(buffer, last) << typed;
  }
}
