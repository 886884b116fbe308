#include "golfdat/golfdat_command.h"

#include "golfdat/csv_export.h"
#include "golfdat/file_check.h"
#include "golfdat/golf_dat_bytes.h"

namespace {

constexpr const char* kUsage = "usage: golfdat export FILE | golfdat check FILE\n";

constexpr const char* kHelp =
    "usage: golfdat export FILE | golfdat check FILE\n"
    "\n"
    "Reads a golf data file (GOLF.DAT) and never writes it.\n"
    "  export  writes every golfer as CSV (UTF-8, a header row, CR LF) to standard output\n"
    "  check   tells each fault of the file on a line; notes are told but are no fault\n"
    "Exit status: 0 done and no fault, 1 faults found, 2 bad arguments or unreadable file.\n";

// Bytes after the last whole record are left out, as the program leaves them out, with a
// warning so that nobody takes the CSV for the whole file unawares.
int Export(const std::string& path, const std::string& bytes, std::ostream& out,
           std::ostream& err) {
  const size_t stray = bytes.size() % layout::kRecordSize;
  if (stray != 0) {
    err << "golfdat: " << path << ": warning: the last " << stray
        << (stray == 1 ? " byte is" : " bytes are") << " no whole record and left out\n";
  }
  out << CsvHeader();
  for (const GolferRecord& golfer : DecodeRecords(bytes)) out << CsvRow(golfer);
  return kGolfdatOk;
}

int Check(const std::string& path, const std::string& bytes, std::ostream& out) {
  bool faults = false;
  for (const CheckFinding& finding : CheckGolfDat(bytes)) {
    out << path << ": " << finding.text << '\n';
    faults = faults || finding.fault;
  }
  return faults ? kGolfdatFaults : kGolfdatOk;
}

}  // namespace

int RunGolfdat(const std::vector<std::string>& arguments, std::ostream& out,
               std::ostream& err) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    out << kHelp;
    return out.flush() ? kGolfdatOk : kGolfdatTrouble;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    out << "golfdat " << GOLF_VERSION << '\n';
    return out.flush() ? kGolfdatOk : kGolfdatTrouble;
  }
  if (arguments.size() != 2 || (arguments[0] != "export" && arguments[0] != "check")) {
    err << kUsage;
    return kGolfdatTrouble;
  }
  const std::string& path = arguments[1];
  std::string bytes;
  try {
    bytes = ReadGolfDat(path);
  } catch (const GolfDatUnreadable& e) {
    err << "golfdat: " << e.what() << '\n';
    return kGolfdatTrouble;
  }
  const int status = arguments[0] == "export" ? Export(path, bytes, out, err) : Check(path, bytes, out);
  if (!out.flush()) {
    err << "golfdat: cannot write to standard output\n";
    return kGolfdatTrouble;
  }
  return status;
}
