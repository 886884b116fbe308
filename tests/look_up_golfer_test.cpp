// The key-name entry of View, Change and Correct: Esc on a name typed clears it, Esc on the
// empty entry goes back to the operation's start screen at once (no message, no bell).
#include <gtest/gtest.h>

#include <functional>

#include "golfers/change_record.h"
#include "golfers/correct_scores.h"
#include "golfers/view_record.h"
#include "tests/test_support.h"

TEST(KeyNameEntry, EscOnTheEmptyEntryGoesBackToTheStartScreen) {
  struct Case {
    const char* name;
    std::function<void(Harness&)> operation;
    const char* title;  // the start screen's title row shows again
  };
  const Case cases[] = {
      {"view", [](Harness& h) { ViewRecord(h.con, h.store, h.buffer); },
       "V I E W   A   G O L F   R E C O R D"},
      {"change", [](Harness& h) { ChangeRecord(h.con, h.store, h.buffer, h.lists); },
       "C H A N G E    R E C O R D S"},
      {"correct", [](Harness& h) { CorrectScores(h.con, h.store, h.buffer, h.lists); },
       "C O R R E C T   S C O R E  D A T A"},
  };
  for (const Case& c : cases) {
    Harness h;
    h.OpenWith({MakeGolfer("ADAMS", "Adams", "Ann", {{80, 70}}, 7, 10, "01-02-26")});
    const std::string before = h.DataBytes();
    h.keys.Key(keys::kEnter);  // past the start screen
    h.keys.Type("AD");
    h.keys.Key(keys::kEsc);    // clears "AD"
    h.keys.Key(keys::kEsc);    // on the empty entry: the start screen again
    h.keys.Key(keys::kEsc);    // and Esc there leaves the operation
    EXPECT_TRUE(h.Run([&] { c.operation(h); })) << c.name;
    EXPECT_TRUE(h.keys.Empty()) << c.name;
    EXPECT_NE(h.Row(2).find(c.title), std::string::npos) << c.name << ": " << h.Row(2);
    EXPECT_EQ(h.Row(22), RowWith({})) << c.name << ": no message";
    EXPECT_EQ(h.display.bells, 0) << c.name;
    EXPECT_EQ(h.DataBytes(), before) << c.name;
  }
}
