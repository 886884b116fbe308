/*
 * Holds the fixed table that ties each command word to its help texts, its options and the
 * function that runs it. Dispatch looks a row up by name and calls its run pointer, while the help
 * walks the same rows, so the two cannot list different commands. Run adapts the pairs of argument
 * reader and command to the one signature the table needs.
 */
#include "golfdat/command_table.h"

#include <algorithm>
#include <utility>

#include "golfdat/check_command.h"
#include "golfdat/command_help.h"
#include "golfdat/explain_command.h"
#include "golfdat/export_command.h"
#include "golfdat/find_command.h"
#include "golfdat/history_command.h"
#include "golfdat/import_command.h"
#include "golfdat/list_command.h"
#include "golfdat/post_command.h"
#include "golfdat/restore_command.h"
#include "golfdat/revisions_command.h"

namespace {

// A command whose words are turned into its options by Arguments, then done by Command.
template <auto Arguments, auto Command>
int Run(ParsedArguments parsed, const GolfdatIo& io) {
  // The argument reader finishes before the command starts, so an ArgumentError leaves the command
  // not begun. Both functions are template arguments, which makes each pair a function of its own
  // whose address fits GolfdatCommand::run.
  return Command(Arguments(std::move(parsed)), io);
}

// The help depends on the form of these texts. A summary starts in lower case and has no full
// stop, since CommandHelp adds both. A newline in a usage parts two forms, and an option with its
// value stays in [ ] so that it is not broken across lines. Each form must begin with the row's
// own name, whose length sets the indent. The help row needs no Run, as HelpCommand takes the
// parsed words itself, and its empty option list leaves only -h, --help to show.
constexpr GolfdatCommand kCommands[] = {
    {"export",
     "every golfer as CSV (UTF-8, a header row, CR LF) on standard output; a text that starts "
     "with = + - @, a tab or a CR gets a leading apostrophe so that a spreadsheet does not take "
     "it for a formula",
     "export [--bom] [--raw] [--file GOLF.DAT]", kExportOptionTable,
     Run<ExportArguments, ExportCommand>},
    {"check", "each fault of the data file on a line; notes are told but are no fault",
     "check [--file GOLF.DAT]", kCheckOptionTable, Run<CheckArguments, CheckCommand>},
    {"list",
     "the golfers with their handicaps, by key name, handicap or card number, as pages for a "
     "printer, CSV or an HTML page; marked golfers only with --all",
     "list [--by name|handicap|card] [--format text|csv|html] [--all] [--bom] [--file GOLF.DAT]",
     kListOptionTable, Run<ListArguments, ListCommand>},
    {"explain", "how one golfer's handicap is worked out, step by step",
     "explain KEY [--file GOLF.DAT]", kExplainOptionTable, Run<ExplainArguments, ExplainCommand>},
    {"find",
     "the golfers whose key name, last name or first name holds every word, in any case and "
     "with or without accents, best first, to learn the key name to type in golf",
     "find TEXT... [--file GOLF.DAT]", kFindOptionTable, Run<FindArguments, FindCommand>},
    {"import", "adds the golfers of a CSV table as export writes it, or none at a fault",
     "import FILE.csv [--dry-run] [--encoding latin1|cp1252] [--file GOLF.DAT]", kImportOptionTable,
     Run<ImportArguments, ImportCommand>},
    {"post",
     "adds a competition's scores to their golfers, from a CSV sheet or typed cards (-), and "
     "shows the new handicaps for review before saving; none at a fault",
     "post SHEET.csv [--rating N] [--dry-run] [--file GOLF.DAT]\n"
     "post - [--rating N] [--dry-run] [--file GOLF.DAT]",
     kPostOptionTable, Run<PostArguments, PostCommand>},
    {"restore", "brings archived golfers back from DELETED.DTA; --list shows the archive",
     "restore KEY... [--archive DELETED.DTA] [--file GOLF.DAT]\n"
     "restore --list [--archive DELETED.DTA] [--file GOLF.DAT]",
     kRestoreOptionTable, Run<RestoreArguments, RestoreCommand>},
    {"history",
     "the changes golf wrote to its journal GOLF.LOG, oldest first, of one golfer or of all",
     "history [KEY] [--since DATE] [--journal GOLF.LOG]", kHistoryOptionTable,
     Run<HistoryArguments, HistoryCommand>},
    {"revisions",
     "the golfers whose handicap changed since DATE, old and new, as pages, CSV or an HTML page",
     "revisions --since DATE [--format text|csv|html] [--bom] [--journal GOLF.LOG]",
     kRevisionsOptionTable, Run<RevisionsArguments, RevisionsCommand>},
    {"help", "this help, or the help of one command", "help [COMMAND]", {}, HelpCommand},
};

}  // namespace

// The span refers to a static array, so callers may keep it, and pointers to its rows, as long as
// the program runs.
std::span<const GolfdatCommand> GolfdatCommands() { return kCommands; }

// The match is exact and minds case: "list" is found, "List" gives nullptr.
const GolfdatCommand* FindGolfdatCommand(std::string_view name) {
  const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                               [&](const GolfdatCommand& c) { return c.name == name; });
  return it == std::end(kCommands) ? nullptr : &*it;
}
