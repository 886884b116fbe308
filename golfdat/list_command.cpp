#include "golfdat/list_command.h"

#include "golfdat/csv_export.h"
#include "golfdat/golfer_selection.h"
#include "golfdat/list_html.h"
#include "golfdat/list_text.h"
#include "golfdat/locale_text.h"
#include "store/data_file_reader.h"

namespace {

// The value after an option such as --by, which must be one of the choices.
std::string OptionValue(const std::vector<std::string>& arguments, size_t& i,
                        std::initializer_list<std::string> choices) {
  if (i + 1 >= arguments.size()) throw GolfdatUsageError{};
  const std::string& value = arguments[++i];
  for (const std::string& choice : choices) {
    if (value == choice) return value;
  }
  throw GolfdatUsageError{};
}

}  // namespace

int ListCommand(const std::vector<std::string>& arguments, const GolfdatIo& io) {
  std::string path, by = "name", format = "text";
  bool all = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--by") {
      by = OptionValue(arguments, i, {"name", "handicap", "card"});
    } else if (a == "--format") {
      format = OptionValue(arguments, i, {"text", "csv", "html"});
    } else if (a == "--all") {
      all = true;
    } else if (a.rfind("--", 0) == 0 || !path.empty()) {
      throw GolfdatUsageError{};
    } else {
      path = a;
    }
  }
  if (path.empty()) path = DefaultGolfDat();

  const ListOrder order = by == "handicap" ? ListOrder::ByHandicap
                          : by == "card"   ? ListOrder::ByCard
                                           : ListOrder::ByName;
  const std::vector<GolferRecord> golfers =
      SelectGolfers(DecodeRecords(ReadRegularFile(path, false, "GOLF.DAT file")), order, all);
  if (format != "text") KeepUtf8(io.out);
  if (format == "csv") {
    io.out << CsvHeader();
    for (const GolferRecord& g : golfers) io.out << CsvRow(g);
  } else if (format == "html") {
    io.out << HtmlList(golfers, io.today);
  } else {
    io.out << TextList(golfers, io.today);
  }
  return kGolfdatOk;
}
