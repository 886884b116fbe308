#pragma once
// The page and HTML style golfdat's reports share: text pages of 80 columns and 60 lines
// for a printer, each under a heading with the title, the date and the page number, and one
// self-contained HTML page (no outside files, scripts or fonts) that prints well.
#include <string>
#include <string_view>
#include <vector>

constexpr int kReportPageLines = 60;
constexpr int kReportHeadingLines = 4;  // title line, empty line, column names, rule

// A line of cp437 text being laid out in columns, counted from 1, up to column 80.
class TextColumns {
 public:
  TextColumns();
  // The text from the column on (cut at column 80).
  void Put(size_t column, std::string_view cp437);
  // The text ending at last_column.
  void PutRight(size_t last_column, std::string_view cp437);
  // UTF-8, trailing blanks removed.
  std::string Text() const;

 private:
  std::string line_;
};

// The lines (UTF-8, no line ends) on as many pages as they take, each page headed by the
// title, today and its number, the column names and a rule of rule_width dashes; a form feed
// between pages, lines ended by LF. One page with the heading alone when there are no lines.
std::string TextPages(std::string_view title, const std::string& today,
                      const std::string& column_names, size_t rule_width,
                      const std::vector<std::string>& lines);
// The same with lines that belong together (a golfer and its note) kept on one page; a
// block longer than a page starts a page of its own and runs on.
std::string TextPages(std::string_view title, const std::string& today,
                      const std::string& column_names, size_t rule_width,
                      const std::vector<std::vector<std::string>>& blocks);

// A UTF-8 text with the characters HTML reads as markup escaped.
std::string HtmlEscaped(std::string_view utf8);

// The whole page: the title (UTF-8, escaped here) as its heading, today under it, then the
// body as given, in the shared style.
std::string HtmlPage(const std::string& title, const std::string& today, const std::string& body);
