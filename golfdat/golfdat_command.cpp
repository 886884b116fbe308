#include "golfdat/golfdat_command.h"

#include <ctime>
#include <system_error>

#include "golfdat/csv_export.h"
#include "golfdat/explain_command.h"
#include "golfdat/file_check.h"
#include "golfdat/history_command.h"
#include "golfdat/import_command.h"
#include "golfdat/list_command.h"
#include "golfdat/locale_text.h"
#include "golfdat/restore_command.h"
#include "store/data_file_reader.h"

namespace {

constexpr const char* kUsage =
    "usage: golfdat export [--bom] [--raw] FILE\n"
    "       golfdat check FILE\n"
    "       golfdat list [GOLF.DAT] [--by name|handicap|card] [--format text|csv|html] [--all]\n"
    "       golfdat explain KEY [GOLF.DAT]\n"
    "       golfdat import FILE.csv [GOLF.DAT] [--dry-run]\n"
    "       golfdat restore KEY... [--archive DELETED.DTA] [GOLF.DAT]\n"
    "       golfdat restore --list [--archive DELETED.DTA] [GOLF.DAT]\n"
    "       golfdat history [KEY] [--since DATE] [GOLF.LOG]\n"
    "       golfdat revisions --since DATE [--format text|csv|html] [GOLF.LOG]\n";

constexpr const char* kHelp =
    "\n"
    "The companion command of golf over its data file (GOLF.DAT in the current folder unless\n"
    "named):\n"
    "  export   every golfer as CSV (UTF-8, a header row, CR LF) on standard output; a text\n"
    "           that starts with = + - @, a tab or a CR gets a leading apostrophe so that a\n"
    "           spreadsheet does not take it for a formula (--raw: the texts as they are);\n"
    "           --bom starts it with a byte order mark for spreadsheets that need one\n"
    "  check    each fault of the file on a line; notes are told but are no fault\n"
    "  list     the golfers with their handicaps, by key name, handicap or card number, as\n"
    "           pages for a printer, CSV or an HTML page; marked golfers only with --all\n"
    "  explain  how one golfer's handicap is worked out\n"
    "  import   adds the golfers of a CSV table as export writes it, or none at a fault\n"
    "  restore  brings archived golfers back from DELETED.DTA; --list shows the archive\n"
    "  history  the changes golf wrote to its journal GOLF.LOG, oldest first, of one golfer\n"
    "           or of all; a lone word is the journal when it holds a / or ends in .LOG\n"
    "  revisions\n"
    "           the golfers whose handicap changed since DATE, old and new, as pages, CSV\n"
    "           or an HTML page; DATE is YYYY-MM-DD or MM-DD-YYYY\n"
    "import and restore take golf's lock: they refuse while golf runs on the data.\n"
    "Exit status: 0 done, 1 faults found (nothing written), 2 bad arguments, a file that\n"
    "cannot be read or written, or the data in use.\n";

// Bytes after the last whole record are left out, as the program leaves them out, with a
// warning so that nobody takes the CSV for the whole file unawares.
int Export(const std::string& path, GolfDatReader& reader, bool bom, CsvTexts texts,
           std::ostream& out, std::ostream& err) {
  std::string piece;
  bool more = reader.Next(piece);
  // An empty file is a club with no golfers: the header row alone.
  KeepUtf8(out);
  if (bom) out << "\xEF\xBB\xBF";
  out << CsvHeader();
  while (more && out) {
    for (const GolferRecord& golfer : DecodeRecords(piece)) out << CsvRow(golfer, texts);
    more = reader.Next(piece);
  }
  if (const size_t stray = reader.stray(); stray != 0) {
    err << "golfdat: " << path << ": warning: the last " << stray
        << (stray == 1 ? " byte is" : " bytes are") << " no whole record and left out\n";
  }
  return kGolfdatOk;
}

int Check(const std::string& path, GolfDatReader& reader, std::ostream& out) {
  GolfDatCheck check;
  std::string piece;
  // Past the records golf could load nothing is examined, so the rest is not read.
  while (check.WantsMore() && reader.Next(piece)) check.Take(piece);
  // An empty file is what golf leaves on its first start: a club with no golfers yet.
  if (reader.bytes_read() == 0) {
    out << path << ": no golfers (an empty file)\n";
    return kGolfdatOk;
  }
  bool faults = false;
  for (const CheckFinding& finding : check.Finish(reader.Length())) {
    out << path << ": " << finding.text << '\n';
    faults = faults || finding.fault;
  }
  return faults ? kGolfdatFaults : kGolfdatOk;
}

// export and check: exactly one file, read in pieces; export may be told --bom and --raw
// first, in either order.
int ReadOnlyCommand(const std::string& command, const std::vector<std::string>& arguments,
                    const GolfdatIo& io) {
  bool bom = false;
  bool raw = false;
  size_t first = 0;
  for (; command == "export" && first + 1 < arguments.size(); ++first) {
    if (arguments[first] == "--bom" && !bom) {
      bom = true;
    } else if (arguments[first] == "--raw" && !raw) {
      raw = true;
    } else {
      break;
    }
  }
  if (arguments.size() != first + 1) throw GolfdatUsageError{};
  const std::string& path = arguments.back();
  GolfDatReader reader(path);
  if (command == "check") return Check(path, reader, io.out);
  return Export(path, reader, bom, raw ? CsvTexts::kRaw : CsvTexts::kGuarded, io.out, io.err);
}

int Dispatch(const std::vector<std::string>& arguments, const GolfdatIo& io) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    io.out << kUsage << kHelp;
    return kGolfdatOk;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    io.out << "golfdat " << GOLF_VERSION << '\n';
    return kGolfdatOk;
  }
  if (arguments.empty()) throw GolfdatUsageError{};
  const std::string& command = arguments[0];
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (command == "export" || command == "check") return ReadOnlyCommand(command, rest, io);
  if (command == "list") return ListCommand(rest, io);
  if (command == "explain") return ExplainCommand(rest, io);
  if (command == "import") return ImportCommand(rest, io);
  if (command == "restore") return RestoreCommand(rest, io);
  if (command == "history") return HistoryCommand(rest, io);
  if (command == "revisions") return RevisionsCommand(rest, io);
  throw GolfdatUsageError{};
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

}  // namespace

int RunGolfdat(const std::vector<std::string>& arguments, const GolfdatIo& io) {
  int status;
  try {
    status = Dispatch(arguments, io);
  } catch (const GolfdatUsageError&) {
    io.err << kUsage;
    return kGolfdatTrouble;
  } catch (const GolfDatUnreadable& e) {
    io.err << "golfdat: " << e.what() << '\n';
    return kGolfdatTrouble;
  } catch (const std::system_error& e) {
    io.err << "golfdat: " << e.what() << '\n';
    return kGolfdatTrouble;
  }
  if (!io.out.flush()) {
    io.err << "golfdat: cannot write to standard output\n";
    return kGolfdatTrouble;
  }
  return status;
}

int RunGolfdat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return RunGolfdat(arguments, GolfdatIo{out, err, Today()});
}
