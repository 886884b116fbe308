#include "golfdat/check_command.h"

#include "golfdat/file_check.h"
#include "store/data_file_reader.h"

namespace {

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

}  // namespace

CheckOptions CheckArguments(ParsedArguments parsed) {
  CheckOptions options;
  options.data = DataFileArgument(parsed, 0);
  NoMoreWords(parsed, 0);
  return options;
}

int CheckCommand(const CheckOptions& options, const GolfdatIo& io) {
  GolfDatReader reader(options.data);
  return Check(options.data, reader, io.out);
}
