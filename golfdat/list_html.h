#pragma once
// The handicap list as one self-contained HTML page (no outside files, scripts or fonts)
// that prints well: a chart of how the handicaps spread, then a table of the golfers, each
// with a small chart of the differentials held (the most recent round on the left, a scale of
// the highest and lowest on the left), those that count drawn solid and the others as
// outlines. A golfer who holds no score shows "none" and is left out of the spread; one whose
// held scores give another handicap than the stored one is marked "!" with a row saying so.
#include <string>
#include <vector>

#include "store/golfer_record.h"

// The page, UTF-8. today is shown as given under the title.
std::string HtmlList(const std::vector<GolferRecord>& golfers, const std::string& today);
