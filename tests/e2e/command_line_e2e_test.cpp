// golf's command line, run as a plain process so that standard output and standard error are
// told apart: --help and --version print on standard output and exit 0 (1 when that output
// fails), any other argument is named before the usage on standard error and exits 2, and
// none of them touches a file. Started without a terminal, it refuses with status 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"
#include "tests/e2e/tmux_session.h"

namespace {

Outcome RunGolf(const std::string& folder, const std::vector<std::string>& arguments,
                Output output = Output::Pipe) {
  return RunProgram(GOLF_BINARY, folder, arguments, output);
}

// An entry of whatever kind counts, hidden ones too, so a data file or log left behind by a run
// makes this false.
bool FolderEmpty(const std::string& folder) {
  return std::filesystem::is_empty(std::filesystem::path(folder));
}

TEST(CommandLineEndToEnd, HelpAndVersionPrintAndExitZero) {
  TempFolder dir;
  const Outcome help = RunGolf(dir.path, {"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can match only at the very start, so this is a starts-with check.
  EXPECT_EQ(help.out.rfind("golf ", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("usage: golf [-h | --help | --version]"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("GOLF_PRINTER"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");
  const Outcome short_help = RunGolf(dir.path, {"-h"});
  EXPECT_EQ(short_help.status, 0);
  EXPECT_EQ(short_help.out, help.out);

  const Outcome version = RunGolf(dir.path, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "golf 1.0.0\n");
  EXPECT_EQ(version.err, "");
  // The three runs share one folder, so this one check covers them all.
  EXPECT_TRUE(FolderEmpty(dir.path));
}

TEST(CommandLineEndToEnd, HelpAndVersionThatCannotBeWrittenExitNonZero) {
  TempFolder dir;
  for (const char* option : {"--help", "--version"}) {
    for (const Output output : {Output::Full, Output::Closed}) {
      const Outcome outcome = RunGolf(dir.path, {option}, output);
      const std::string name = std::string(option) + (output == Output::Full ? " full" : " closed");
      EXPECT_EQ(outcome.status, 1) << name;
      // Only the start is compared, because the reason after the colon may differ between a full
      // and a closed output.
      EXPECT_EQ(outcome.err.rfind("golf: cannot write to standard output: ", 0), 0u)
          << name << ": " << outcome.err;
    }
  }
}

TEST(CommandLineEndToEnd, AnyOtherArgumentIsNamedWithTheUsageAndExitsTwoTouchingNoFile) {
  struct Case {
    std::vector<std::string> arguments;
    std::string wrong;
  };
  // The argument named is the first one that does not fit: -h, --help and --version are accepted
  // only on their own. So "y --help" names y, while "--help --version" names the second, though it
  // is valid alone. An empty argument is named too, as a pair of quotes with nothing between.
  const std::vector<Case> cases = {{{"-h", "x"}, "x"},
                                   {{"--helpme"}, "--helpme"},
                                   {{"-V"}, "-V"},
                                   {{"GOLF.DAT"}, "GOLF.DAT"},
                                   {{""}, ""},
                                   {{"--help", "--version"}, "--version"},
                                   {{"--version", "x"}, "x"},
                                   {{"y", "--help"}, "y"}};
  for (const auto& [arguments, wrong] : cases) {
    // A new folder for each case, so that a stray file is blamed on the arguments that made it.
    TempFolder dir;
    const Outcome outcome = RunGolf(dir.path, arguments);
    // front() needs at least one argument, so a case with an empty list does not belong in the
    // table.
    const std::string name = arguments.front() + (arguments.size() > 1 ? " ..." : "");
    EXPECT_EQ(outcome.status, 2) << name;
    EXPECT_EQ(outcome.out, "") << name;
    EXPECT_EQ(outcome.err, "golf: unknown argument \"" + wrong +
                               "\"\nusage: golf [-h | --help | --version]\n")
        << name;
    EXPECT_TRUE(FolderEmpty(dir.path)) << name;
  }
}

TEST(CommandLineEndToEnd, WithoutATerminalItRefusesWithStatusTwo) {
  TempFolder dir;
  const Outcome outcome = RunGolf(dir.path, {});
  // A wrong argument exits with 2 as well; the message below is what tells the two refusals apart.
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "golf: standard input and output must be a terminal\n");
  EXPECT_TRUE(FolderEmpty(dir.path));
}

}  // namespace
