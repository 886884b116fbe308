/*
 * Lays out help text from the command table, so a new row there shows up without a change here.
 * Wrapped does the line breaking for usage, summaries and option rows alike; UsageLines and the
 * two help builders only choose the text before the first line and the indent of the later ones.
 * HelpCommand picks the general help or one command's.
 */
#include "golfdat/command_help.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "golfdat/shared_options.h"

namespace {

constexpr size_t kWidth = 80;  // the columns of a terminal

// The text after `first` in lines of at most kWidth columns, the later ones indented by
// `indent` blanks. It breaks only at blanks outside [ ], so that no option of a usage line is
// parted from its value.
std::string Wrapped(std::string_view text, const std::string& first, size_t indent) {
  std::vector<std::string_view> pieces;
  int depth = 0;
  size_t start = 0;
  // The loop runs one step past the end, so that the last piece is stored like those before it.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '[') ++depth;
    if (i < text.size() && text[i] == ']') --depth;
    if (i == text.size() || (text[i] == ' ' && depth == 0)) {
      // Blanks in a row would give empty pieces; these are dropped, so they come out as one blank.
      if (i > start) pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  std::string wrapped = first;
  size_t column = first.size();
  bool line_empty = true;
  for (const std::string_view piece : pieces) {
    // The 1 is the blank before the piece: at column 75 a piece of 4 still fits (80), one of 5
    // moves to the next line. A piece too wide for any line is not split; it stands first on its
    // line and runs over.
    if (!line_empty && column + 1 + piece.size() > kWidth) {
      wrapped += "\n" + std::string(indent, ' ');
      column = indent;
      line_empty = true;
    }
    if (!line_empty) {
      wrapped += ' ';
      ++column;
    }
    wrapped += piece;
    column += piece.size();
    line_empty = false;
  }
  return wrapped + "\n";
}

// The command's forms, each on a line after "golfdat "; the first after `first`.
std::string UsageLines(const GolfdatCommand& command, const std::string& first) {
  std::string lines;
  std::string_view usage = command.usage;
  while (!usage.empty()) {
    const size_t end = std::min(usage.find('\n'), usage.size());
    // Later forms start with as many blanks as `first` has characters, which puts each "golfdat"
    // under the one above.
    const std::string prefix = (lines.empty() ? first : std::string(first.size(), ' ')) + "golfdat ";
    // Continued lines start under the first word after the command's name: for "usage: " and
    // "list" that is 15 + 4 + 1 = 20 blanks.
    lines += Wrapped(usage.substr(0, end), prefix, prefix.size() + command.name.size() + 1);
    // The last form has no newline after it, and remove_prefix must not go beyond the view's size.
    usage.remove_prefix(std::min(end + 1, usage.size()));
  }
  return lines;
}

}  // namespace

std::string GolfdatHelp() {
  std::string help;
  for (const GolfdatCommand& command : GolfdatCommands()) {
    help += UsageLines(command, help.empty() ? "usage: " : "       ");
  }
  help += "       golfdat --version\n\n";
  help += Wrapped(
      "The companion command of golf over its data file, GOLF.DAT of the current folder unless "
      "--file names another:",
      "", 0);
  // The longest name has to be known before the first row is written. With "revisions" (9) the
  // summaries start after 13 columns: two blanks, the name padded to 9, two blanks.
  size_t name_width = 0;
  for (const GolfdatCommand& command : GolfdatCommands()) {
    name_width = std::max(name_width, command.name.size());
  }
  for (const GolfdatCommand& command : GolfdatCommands()) {
    std::string name = "  " + std::string(command.name);
    name.resize(name_width + 4, ' ');
    help += Wrapped(command.summary, name, name.size());
  }
  help += Wrapped(
      "Each command tells its options with --help or -h, as 'golfdat help COMMAND' does. Every "
      "command names its files with the same options: --file GOLF.DAT, --journal GOLF.LOG, "
      "--archive DELETED.DTA. import and restore take golf's lock: they refuse while golf runs "
      "on the data.",
      "", 0);
  help += Wrapped(
      "Exit status: 0 done, 1 faults found (nothing written), 2 bad arguments, a file that "
      "cannot be read or written, or the data in use.",
      "", 0);
  return help;
}

std::string CommandHelp(const GolfdatCommand& command) {
  std::string summary(command.summary);
  // toupper is undefined for negative values, hence the cast. The summary must not be empty, as
  // its first character is read here.
  summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
  std::string help = UsageLines(command, "usage: ") + "\n" + Wrapped(summary + ".", "", 0) + "\n";
  std::vector<std::pair<std::string, std::string_view>> rows;
  for (const OptionSpec& option : command.options) rows.emplace_back(OptionShown(option), option.help);
  rows.emplace_back("-h, --help", "this help");
  size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.first.size());
  for (const auto& [shown, text] : rows) {
    std::string first = "  " + shown;
    first.resize(width + 4, ' ');
    help += Wrapped(text, first, first.size());
  }
  return help;
}

int HelpCommand(ParsedArguments parsed, const GolfdatIo& io) {
  if (parsed.words.empty()) {
    io.out << GolfdatHelp();
    return kGolfdatOk;
  }
  const GolfdatCommand* command = FindGolfdatCommand(parsed.words[0]);
  if (command == nullptr) throw UnknownCommandError("unknown command '" + parsed.words[0] + "'");
  // Checked after the lookup, so an unknown command is told before a surplus word.
  NoMoreWords(parsed, 1);
  io.out << CommandHelp(*command);
  return kGolfdatOk;
}
