/*
 * Turns the parsed words into ListOptions, then reads the data file, has the golfers selected and
 * ordered, and writes them as CSV, HTML or text pages.
 */
#include "golfdat/list_command.h"

#include "golfdat/csv_export.h"
#include "golfdat/golfer_selection.h"
#include "golfdat/list_html.h"
#include "golfdat/list_text.h"
#include "golfdat/locale_text.h"
#include "store/data_file_reader.h"

ListOptions ListArguments(ParsedArguments parsed) {
  ListOptions options;
  options.data = DataFileArgument(parsed, 0);
  NoMoreWords(parsed, 0);
  const std::string by = parsed.Value("by").value_or("name");
  // Anything but handicap and card, the default included, means by name.
  options.order = by == "handicap" ? ListOrder::ByHandicap
                  : by == "card"   ? ListOrder::ByCard
                                   : ListOrder::ByName;
  options.format = FormatArgument(parsed);
  options.all = parsed.Has("all");
  options.bom = parsed.Has(kBomOption.name);
  return options;
}

int ListCommand(const ListOptions& options, const GolfdatIo& io) {
  const std::vector<GolferRecord> golfers = SelectGolfers(
      ReadWholeRecords(options.data, false), options.order,
      options.all);
  // This has to come before the first output, because a converting buffer has already changed
  // whatever it was given earlier.
  if (options.format != OutputFormat::kText) KeepUtf8(io.out);
  if (options.format == OutputFormat::kCsv) {
    // The mark goes before the header, and the option has no effect on the other formats.
    if (options.bom) io.out << kByteOrderMark;
    io.out << CsvHeader();
    for (const GolferRecord& g : golfers) io.out << CsvRow(g);
  } else if (options.format == OutputFormat::kHtml) {
    io.out << HtmlList(golfers, io.today);
  } else {
    io.out << TextList(golfers, io.today);
  }
  return kGolfdatOk;
}
