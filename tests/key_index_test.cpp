/*
 * Checks that opening a store sorts its keys into an index by unsigned byte value, each entry
 * keeping the record number it came from, and that lookups work through that index. The harness
 * writes the records and opens the store; the tests then read KeyIndex from position 1 or call
 * FindKey. A hit sets IndexPosition and fills the buffer, while KeyInIndex only answers yes or no
 * and leaves both alone.
 */
#include "store/key_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "tests/store_harness.h"

TEST(SortIndex, OrdersByUnsignedCodesPrefixFirst) {
  StoreHarness h;
  // Blank (32) sorts before '1' (49) and '1' before 'A' (65), which puts SMITH B ahead of SMITH1.
  // Byte 82 hex is 130 unsigned and comes last; compared as a signed char it would be -126 and
  // come first.
  const std::vector<std::string> keys = {"SMITHA", "SMITH", "SMITH 2", "SMITH1", "\x82MILE", "ADAMS", "SMITH B"};
  std::vector<GolferRecord> records;
  for (const auto& k : keys) records.push_back(MakeGolfer(k));
  h.OpenWith(records);
  std::vector<std::string> order;
  std::vector<int> numbers;
  for (int p = 1; p <= h.store.RecordCount; ++p) {
    order.push_back(h.store.KeyIndex[p].Key.Trimmed());
    numbers.push_back(h.store.KeyIndex[p].RecordNumber);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"ADAMS", "SMITH", "SMITH 2", "SMITH B", "SMITH1",
                                             "SMITHA", "\x82MILE"}));
  // Record numbers count from 1 in file order: ADAMS was written sixth, so the first entry holds
  // 6.
  EXPECT_EQ(numbers, (std::vector<int>{6, 2, 3, 7, 4, 1, 5}));
  EXPECT_EQ(h.store.KeyIndex[1].Key.Text(), "ADAMS" + std::string(30, ' '));
  EXPECT_EQ(h.buffer.KeyName.Trimmed(), "SMITH B");  // the last record read
}

TEST(FindKey, EveryOneOfAThousandRandomKeysIsFoundAtItsOwnRecord) {
  StoreHarness h;
  std::mt19937 rng(42);
  std::set<std::string> seen;
  std::vector<GolferRecord> records;
  while (records.size() < 1000) {
    std::string key;
    const int len = 1 + static_cast<int>(rng() % 30);
    for (int i = 0; i < len; ++i) key += "AB Z019"[rng() % 7];
    while (!key.empty() && key.back() == ' ') key.pop_back();
    // A repeated key would break the strict ordering checked below, so it is drawn again.
    if (key.empty() || !seen.insert(key).second) continue;
    records.push_back(MakeGolfer(key, std::to_string(records.size() + 1)));
  }
  h.OpenWith(records);
  for (int p = 1; p < 1000; ++p) {
    ASSERT_LT(h.store.KeyIndex[p].Key.bytes, h.store.KeyIndex[p + 1].Key.bytes) << p;
  }
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string key = records[i].KeyName.Trimmed();
    ASSERT_TRUE(FindKey(h.store, key, h.buffer)) << key;
    EXPECT_EQ(h.buffer.LastName.Trimmed(), std::to_string(i + 1));
    EXPECT_EQ(h.store.KeyIndex[h.store.IndexPosition].RecordNumber, static_cast<int>(i + 1));
  }
}

TEST(FindKey, ExactTextOnlyAndAFailedLookupTouchesNothing) {
  StoreHarness h;
  h.OpenWith({MakeGolfer("JONES", "Jones"), MakeGolfer("SMITH", "Smith")});
  ASSERT_TRUE(FindKey(h.store, "SMITH", h.buffer));
  const int position = h.store.IndexPosition;
  EXPECT_FALSE(FindKey(h.store, "SMITH ", h.buffer));
  EXPECT_FALSE(FindKey(h.store, " SMITH", h.buffer));
  EXPECT_FALSE(FindKey(h.store, "smith", h.buffer));
  EXPECT_FALSE(FindKey(h.store, std::string(31, 'S'), h.buffer));
  EXPECT_FALSE(h.store.Found);
  EXPECT_EQ(h.buffer.LastName.Trimmed(), "Smith");
  // The failed lookups are not held to leaving IndexPosition alone, so it is put back before
  // KeyInIndex is tested for that.
  h.store.IndexPosition = static_cast<int16_t>(position);
  EXPECT_TRUE(KeyInIndex(h.store, "JONES"));
  EXPECT_EQ(h.store.IndexPosition, position);
  EXPECT_EQ(h.buffer.LastName.Trimmed(), "Smith");
}

TEST(FindKey, AnEmptyIndexFindsNothingAndReadsNothing) {
  StoreHarness h;
  h.OpenWith({});
  h.buffer = MakeGolfer("KEEP");
  h.store.IndexPosition = 5;
  EXPECT_FALSE(FindKey(h.store, "", h.buffer));
  EXPECT_FALSE(FindKey(h.store, "KEEP", h.buffer));
  EXPECT_FALSE(KeyInIndex(h.store, "KEEP"));
  EXPECT_EQ(h.buffer.KeyName.Trimmed(), "KEEP");
  EXPECT_EQ(h.store.IndexPosition, 5);
}
