#pragma once
// The handicap list as one self-contained HTML page (no outside files, scripts or fonts)
// that prints well: a chart of how the handicaps spread, then a table of the golfers, each
// with a small chart of the differentials held, those that count drawn solid and the
// others as outlines.
#include <string>
#include <vector>

#include "store/golfer_record.h"

// The page, UTF-8. today is shown as given under the title.
std::string HtmlList(const std::vector<GolferRecord>& golfers, const std::string& today);
