#pragma once
// The handicap list as plain text for a printer or lp, on the report pages of
// report_page.h: 80 columns and 60 lines, each under a heading with the title, the date and
// the page number, a form feed between pages, lines ended by LF, UTF-8.
#include <string>
#include <vector>

#include "store/golfer_record.h"

// The column names of a golfer line, no line end.
std::string ListColumnNames();
// One golfer as a list line, no line end, trailing blanks removed: key name from column 1,
// last name from 32, first name from 48, card number right-aligned to 64, handicap to 73
// ("none" while no score is held), "!" in column 74 when the held scores give another
// handicap, "*" in column 75 for a golfer marked for deletion.
std::string ListLine(const GolferRecord& golfer);

// The whole list, on as many pages as it takes (one page with the heading alone when there
// are no golfers). Under a golfer marked "!" a line from column 3 tells what the held scores
// give; the two stay on one page. today is printed as given.
std::string TextList(const std::vector<GolferRecord>& golfers, const std::string& today);
