#pragma once
// The golfers whose handicap was revised since a date, for the noticeboard, on the report
// pages and in the HTML style of the handicap list.
#include <string>
#include <vector>

#include "golfdat/journal_history.h"

// Text pages headed "REVISIONS SINCE date", today and the page number; a line per
// golfer: key name from column 1, old handicap ("new" for a golfer added) right-aligned to
// 40, new handicap to 48 ("none" for a golfer who holds no score yet), the date it changed
// from 51.
std::string RevisionsText(const std::vector<Revision>& revisions, const std::string& since,
                          const std::string& today);
// CSV as export writes it, the key name guarded for spreadsheets: a header row, then
// KeyName, OldHandicap (empty for a golfer added), NewHandicap (empty while no score is
// held), Changed.
std::string RevisionsCsv(const std::vector<Revision>& revisions);
// One self-contained page: the title, today and the revisions as a table.
std::string RevisionsHtml(const std::vector<Revision>& revisions, const std::string& since,
                          const std::string& today);
