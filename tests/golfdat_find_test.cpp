// golfdat find: the golfers whose names hold every typed word, whatever the case and accents,
// best matches first.
#include <gtest/gtest.h>

#include "golfdat/golfer_search.h"
#include "tests/store_harness.h"
#include "text/cp437.h"

namespace {

GolferRecord Golfer(const std::string& key_utf8, const std::string& last,
                    const std::string& first) {
  return MakeGolfer(Utf8ToCp437(key_utf8), Utf8ToCp437(last), Utf8ToCp437(first));
}

const std::vector<GolferRecord> kGolfers = {
    Golfer("SMITHERS", "Smithers", "Joan"),
    Golfer("MÜLLER", "Müller", "Hans"),
    Golfer("SMITH", "Smith", "John"),
    Golfer("AJAX", "Smith", "Ann"),
    Golfer("BLACKSMITH", "Blacksmith", "Tom"),
    Golfer("MULLINS", "Mullins", "Anne"),
    Golfer("JOHNSON", "Johnson", "Peter"),
    // A key of an older file, its accented letter kept small.
    Golfer("MüLLER K", "Müller", "Käthe"),
};

std::vector<std::string> Found(const std::vector<std::string>& typed) {
  std::vector<std::string> keys;
  for (const GolferRecord& g : SearchGolfers(kGolfers, typed)) {
    keys.push_back(Cp437ToUtf8(g.KeyName.Trimmed()));
  }
  return keys;
}

}  // namespace

TEST(GolferSearch, EveryWordHeldInAnyCaseAndWithOrWithoutAccentsBestFirst) {
  struct Case {
    std::vector<std::string> typed;
    std::vector<std::string> found;
  } cases[] = {
      // The exact key first, then whole words of the names, then the keys that hold it.
      {{"müller"}, {"MÜLLER", "MüLLER K"}},
      {{"MULLER"}, {"MÜLLER", "MüLLER K"}},
      {{"Müller"}, {"MÜLLER", "MüLLER K"}},
      {{"MÜLLER"}, {"MÜLLER", "MüLLER K"}},
      {{"kathe"}, {"MüLLER K"}},
      // The start of a word, ties in golf's key order (accented capitals after the plain).
      {{"mull"}, {"MULLINS", "MüLLER K", "MÜLLER"}},
      // The exact key before another golfer of that last name, then a start, then within.
      {{"smith"}, {"SMITH", "AJAX", "SMITHERS", "BLACKSMITH"}},
      {{"john"}, {"SMITH", "JOHNSON"}},
      // Each word may stand in another field; all must stand somewhere.
      {{"jo", "smith"}, {"SMITH", "SMITHERS"}},
      {{"smith john"}, {"SMITH"}},
      {{"ann", "smith"}, {"AJAX"}},
      {{"smith", "xyz"}, {}},
      {{"xyz"}, {}},
      // No word: every golfer, in key order.
      {{"  "},
       {"AJAX", "BLACKSMITH", "JOHNSON", "MULLINS", "MüLLER K", "MÜLLER", "SMITH", "SMITHERS"}},
  };
  for (const Case& c : cases) {
    std::string typed;
    for (const std::string& w : c.typed) typed += "[" + w + "]";
    EXPECT_EQ(Found(c.typed), c.found) << typed;
  }
}

TEST(GolferSearch, TheWholeRecordOfEachGolferFound) {
  GolferRecord g = MakeGolfer("M\x9ALLER", "M\x81ller", "Hans", {{80, 70}}, 312, 14);
  g.Mark.Set("*");
  const std::vector<GolferRecord> found = SearchGolfers({g}, {"muller"});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], g);
}
