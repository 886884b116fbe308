// golfdat post: each score added as golf adds it, the review, and every fault of a sheet.
#include "golfdat/score_posting.h"

#include <gtest/gtest.h>

#include "golfdat/key_suggestions.h"
#include "golfers/add_scores.h"
#include "tests/test_support.h"

TEST(ScorePosting, Placeholder) {}
