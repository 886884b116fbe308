#pragma once
// Comparing a GOLF.DAT image with what it held before, record by record.
#include <gtest/gtest.h>

#include <string>

#include "tests/store_harness.h"

// Expects `after` to be `before` record for record, except record `changed` (numbered from
// 1), which must now hold exactly `expected`. With changed 0 the file must be as before.
inline void ExpectOnlyRecordChanged(const std::string& before, const std::string& after,
                                    int changed, const GolferRecord& expected = {}) {
  ASSERT_EQ(after.size(), before.size());
  for (size_t n = 1; n <= before.size() / 214; ++n) {
    const std::string now = after.substr((n - 1) * 214, 214);
    if (static_cast<int>(n) == changed) {
      EXPECT_EQ(now, GolferBytes(expected)) << "record " << n;
    } else {
      EXPECT_EQ(now, before.substr((n - 1) * 214, 214)) << "record " << n;
    }
  }
}
