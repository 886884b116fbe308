/*
 * Turns a list of revisions into a paged text report, a CSV table or an HTML page, one row for
 * each revision in the order given. The text and HTML reports leave page layout and document frame
 * to the shared report functions. An empty list still gives the column headings.
 */
#include "golfdat/revisions_report.h"

#include "golfdat/csv_export.h"
#include "golfdat/listed_handicap.h"
#include "golfdat/report_page.h"
#include "text/cp437.h"

namespace {

// The test is for a missing handicap, not for zero: an old handicap of 0 shows as "0", and only
// none at all shows as "new".
std::string OldHandicap(const Revision& r) {
  return r.old_handicap ? std::to_string(*r.old_handicap) : "new";
}

// A handicap in the CSV: empty for none.
std::string CsvNumber(std::optional<int> handicap) {
  return handicap ? std::to_string(*handicap) : "";
}

// Key names are kept in UTF-8 by the journal; the columns lay out cp437.
std::string Line(const std::string& key, const std::string& old_handicap,
                 const std::string& new_handicap, const std::string& changed) {
  // Numbers are set by their last column so that their units line up: an old handicap of 12 fills
  // columns 39 and 40, a new one of 9 column 48. The key goes in first, so the later columns
  // overwrite a key long enough to reach them.
  TextColumns line;
  line.Put(1, Utf8ToCp437(key));
  line.PutRight(40, old_handicap);
  line.PutRight(48, new_handicap);
  line.Put(51, changed);
  return line.Text();
}

}  // namespace

std::string RevisionsText(const std::vector<Revision>& revisions, const std::string& since,
                          const std::string& today) {
  std::vector<std::string> lines;
  for (const Revision& r : revisions) {
    lines.push_back(Line(r.key, OldHandicap(r), HandicapText(r.new_handicap), r.changed));
  }
  // The headings go through Line as well, so they stay above their columns when the positions
  // change.
  return TextPages("REVISIONS SINCE " + since, today,
                   Line("KEY NAME", "OLD", "NEW", "CHANGED"), 60, lines);
}

std::string RevisionsCsv(const std::vector<Revision>& revisions) {
  std::string csv = "KeyName,OldHandicap,NewHandicap,Changed\r\n";
  for (const Revision& r : revisions) {
    // The guard is applied before the quoting, so that whatever it adds becomes part of the quoted
    // field.
    csv += CsvField(GuardForSpreadsheet(r.key)) + "," + CsvNumber(r.old_handicap) + "," +
           CsvNumber(r.new_handicap) + "," + r.changed + "\r\n";
  }
  return csv;
}

std::string RevisionsHtml(const std::vector<Revision>& revisions, const std::string& since,
                          const std::string& today) {
  std::string body =
      "<table>\n<thead><tr><th>Key name</th><th class=\"n\">Old handicap</th>"
      "<th class=\"n\">New handicap</th><th>Changed</th></tr></thead>\n<tbody>\n";
  for (const Revision& r : revisions) {
    body += "<tr><td>" + HtmlEscaped(r.key) + "</td><td class=\"n\">" + OldHandicap(r) +
            "</td><td class=\"n\">" + HandicapText(r.new_handicap) + "</td><td>" + r.changed +
            "</td></tr>\n";
  }
  // The date goes in unescaped because HtmlPage escapes the title; doing it here too would escape
  // it twice.
  return HtmlPage("Handicap revisions since " + since, today, body + "</tbody>\n</table>\n");
}
