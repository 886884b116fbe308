/*
 * Lays report lines out on fixed-height text pages and wraps HTML bodies in one shared document.
 * TextColumns fills a line of 80 blanks in cp437, where a byte is a column, and turns it into
 * UTF-8 only in Text(). The flat TextPages makes a block of each line and leaves the page breaks
 * to the block version. HtmlPage escapes the title and date but takes the body as given, so
 * callers escape what they put into it.
 */
#include "golfdat/report_page.h"

#include <algorithm>

#include "text/cp437.h"

namespace {

constexpr size_t kWidth = 80;

constexpr std::string_view kStyle = R"(body{font-family:serif;margin:1.5em;color:#000;background:#fff}
h1{font-size:1.4em;margin:0}
p.date{margin:.2em 0 1em}
figure{margin:0 0 1em}
figcaption{font-size:.9em}
table{border-collapse:collapse}
th,td{border-bottom:1px solid #999;padding:.15em .6em;text-align:left;vertical-align:middle}
td.n,th.n{text-align:right}
thead{display:table-header-group}
tr{page-break-inside:avoid}
.counts{fill:#222}
.other{fill:#fff;stroke:#222;stroke-width:1}
.bar{fill:#555}
@media print{body{margin:0}@page{margin:1.5cm}}
)";

}  // namespace

TextColumns::TextColumns() : line_(kWidth, ' ') {}

void TextColumns::Put(size_t column, std::string_view cp437) {
  // The column turns into a 0-based index: a text put at column 51 starts at index 50 and keeps at
  // most 30 bytes. A later Put overwrites what an earlier one left there.
  for (size_t i = 0; i < cp437.size() && column - 1 + i < kWidth; ++i) {
    line_[column - 1 + i] = cp437[i];
  }
}

void TextColumns::PutRight(size_t last_column, std::string_view cp437) {
  // "12" ending at column 40 starts at 40 + 1 - 2 = 39. The min keeps the start from falling below
  // column 1 when the text is longer than last_column.
  Put(last_column + 1 - std::min(cp437.size(), last_column), cp437);
}

std::string TextColumns::Text() const {
  const size_t end = line_.find_last_not_of(' ');
  return Cp437ToUtf8(end == std::string::npos ? "" : line_.substr(0, end + 1));
}

std::string TextPages(std::string_view title, const std::string& today,
                      const std::string& column_names, size_t rule_width,
                      const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> blocks;
  blocks.reserve(lines.size());
  for (const std::string& line : lines) blocks.push_back({line});
  return TextPages(title, today, column_names, rule_width, blocks);
}

std::string TextPages(std::string_view title, const std::string& today,
                      const std::string& column_names, size_t rule_width,
                      const std::vector<std::vector<std::string>>& blocks) {
  // 60 - 4 = 56 lines of a page are left for the blocks.
  constexpr size_t kPerPage = kReportPageLines - kReportHeadingLines;
  std::string text;
  int page = 0;
  size_t room = 0;  // lines left on the page begun
  const auto begin_page = [&] {
    if (++page > 1) text += '\f';
    TextColumns heading;
    heading.Put(1, title);
    heading.Put(36, today);
    heading.PutRight(kWidth, "Page " + std::to_string(page));
    text += heading.Text() + "\n\n" + column_names + "\n" + std::string(rule_width, '-') + "\n";
    room = kPerPage;
  };
  begin_page();
  for (const std::vector<std::string>& block : blocks) {
    // With 2 lines left, a block of 3 moves to a new page. The second test keeps a block longer
    // than 56 lines from leaving a page with only its heading behind when the page is still fresh.
    if (block.size() > room && room < kPerPage) begin_page();
    for (const std::string& line : block) {
      // The break waits for a line that needs it, so exactly 56 lines end without an empty second
      // page.
      if (room == 0) begin_page();
      text += line + "\n";
      --room;
    }
  }
  return text;
}

std::string HtmlEscaped(std::string_view utf8) {
  std::string out;
  // Going byte by byte is sound for UTF-8, as the bytes of a multibyte character are never ASCII
  // ones.
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string HtmlPage(const std::string& title, const std::string& today,
                     const std::string& body) {
  const std::string heading = HtmlEscaped(title);
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         heading + "</title>\n<style>\n" + std::string(kStyle) + "</style>\n</head>\n<body>\n<h1>" +
         heading + "</h1>\n<p class=\"date\">" + HtmlEscaped(today) + "</p>\n" + body +
         "</body>\n</html>\n";
}
