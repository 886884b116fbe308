#pragma once
// golfdat list [--by name|handicap|card] [--format text|csv|html] [--all] [--bom]
// [--file GOLF.DAT]: the golfers with their handicaps, for the noticeboard or a spreadsheet.
#include <string>

#include "golfdat/golfdat_io.h"
#include "golfdat/golfer_selection.h"
#include "golfdat/shared_options.h"

struct ListOptions {
  std::string data;  // the GOLF.DAT read
  ListOrder order = ListOrder::ByName;
  OutputFormat format = OutputFormat::kText;
  bool all = false;  // the golfers marked for deletion too
  bool bom = false;  // the CSV starts with a byte order mark
};

inline constexpr std::string_view kListOrders[] = {"name", "handicap", "card"};
inline constexpr OptionSpec kListOptionTable[] = {
    {"by", "", "the order: key name (the default), handicap (lowest first) or card number",
     kListOrders},
    kFormatOption,
    {"all", "", "the golfers marked for deletion too, shown with a \"*\""},
    kBomOption,
    kFileOption,
};

// The options of the words after "list". Throws ArgumentError.
ListOptions ListArguments(ParsedArguments parsed);
// The list on io.out. Throws GolfDatUnreadable.
int ListCommand(const ListOptions& options, const GolfdatIo& io);
