/*
 * Runs one golfdat command and turns its outcome into an exit status. RunGolfdat calls Dispatch,
 * which finds the command by the first word, parses the rest against that command's options and
 * runs it. Mistakes in those later words are answered in Dispatch; an unknown or missing command
 * and an unreadable file are thrown up to RunGolfdat, which prints the message and returns
 * kGolfdatTrouble.
 */
#include "golfdat/golfdat_command.h"

#include <system_error>

#include "golfdat/command_help.h"
#include "golfdat/command_table.h"
#include "golfdat/shared_options.h"
#include "store/data_file_reader.h"

namespace {

// The command named first, run on the words after it; a mistake in those words is told
// with the hint to the command's own help.
int Dispatch(const std::vector<std::string>& arguments, const GolfdatIo& io) {
  if (arguments.empty()) throw UnknownCommandError("missing command");
  const std::string& first = arguments[0];
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (first == "--version") {
    if (!rest.empty()) throw UnknownCommandError("unexpected argument '" + rest[0] + "'");
    io.out << "golfdat " << GOLF_VERSION << '\n';
    return kGolfdatOk;
  }
  // golfdat --help COMMAND is golfdat help COMMAND.
  const GolfdatCommand* command =
      FindGolfdatCommand(first == "--help" || first == "-h" ? "help" : first);
  // A lone "-" is too short for this branch and is reported as an unknown command instead.
  if (command == nullptr && first.size() > 1 && first[0] == '-') {
    throw UnknownCommandError("unknown option '" + first + "'");
  }
  if (command == nullptr) throw UnknownCommandError("unknown command '" + first + "'");
  try {
    ParsedArguments parsed = ParseArguments(rest, command->options);
    if (parsed.help) {
      io.out << CommandHelp(*command);
      return kGolfdatOk;
    }
    return command->run(std::move(parsed), io);
  } catch (const UnknownCommandError&) {
    // Passed on to RunGolfdat, whose hint points to the general help and not to this command's
    // own.
    throw;
  } catch (const ArgumentError& e) {
    io.err << "golfdat: " << e.what() << "\nTry 'golfdat " << command->name << " --help'.\n";
    return kGolfdatTrouble;
  }
}

}  // namespace

int RunGolfdat(const std::vector<std::string>& arguments, const GolfdatIo& io) {
  int status;
  try {
    status = Dispatch(arguments, io);
  } catch (const UnknownCommandError& e) {
    io.err << "golfdat: " << e.what() << "\nTry 'golfdat help'.\n";
    return kGolfdatTrouble;
  } catch (const GolfDatUnreadable& e) {
    io.err << "golfdat: " << e.what() << '\n';
    return kGolfdatTrouble;
  } catch (const std::system_error& e) {
    io.err << "golfdat: " << e.what() << '\n';
    return kGolfdatTrouble;
  }
  // Output may sit in the stream's buffer, so a full disk can show only at this flush; the failure
  // then overrides the status the command returned.
  if (!io.out.flush()) {
    io.err << "golfdat: cannot write to standard output\n";
    return kGolfdatTrouble;
  }
  return status;
}

int RunGolfdat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return RunGolfdat(arguments, GolfdatIo{out, err, LocalTimeText("%Y-%m-%d")});
}
