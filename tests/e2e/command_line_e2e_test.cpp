// golf's command line, run as a plain process so that standard output and standard error are
// told apart: --help and --version print on standard output and exit 0, any other argument
// prints the usage on standard error and exits 2, and none of them touches a file. Started
// without a terminal, it refuses with status 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string ReadAll(int fd) {
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) {
      text.append(chunk, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  return text;
}

// golf with the arguments in the folder, standard input from /dev/null; output and error
// through pipes (small enough to be read one after the other).
Outcome RunGolf(const std::string& folder, const std::vector<std::string>& arguments) {
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) _exit(126);
    const int null_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(null_fd, 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close(out[0]);
    ::close(err[0]);
    std::vector<char*> argv = {const_cast<char*>(GOLF_BINARY)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(GOLF_BINARY, argv.data());
    _exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  Outcome outcome;
  outcome.out = ReadAll(out[0]);
  outcome.err = ReadAll(err[0]);
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

bool FolderEmpty(const std::string& folder) {
  return std::filesystem::is_empty(std::filesystem::path(folder));
}

TEST(CommandLineEndToEnd, HelpAndVersionPrintAndExitZero) {
  TempFolder dir;
  const Outcome help = RunGolf(dir.path, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("golf ", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("usage: golf [--help | --version]"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("GOLF_PRINTER"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");

  const Outcome version = RunGolf(dir.path, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "golf 1.0.0\n");
  EXPECT_EQ(version.err, "");
  EXPECT_TRUE(FolderEmpty(dir.path));
}

TEST(CommandLineEndToEnd, AnyOtherArgumentPrintsTheUsageAndExitsTwoTouchingNoFile) {
  const std::vector<std::vector<std::string>> cases = {
      {"-h"}, {"--helpme"}, {"-V"}, {"GOLF.DAT"}, {""}, {"--help", "--version"}, {"--version", "x"}};
  for (const auto& arguments : cases) {
    TempFolder dir;
    const Outcome outcome = RunGolf(dir.path, arguments);
    const std::string name = arguments.front() + (arguments.size() > 1 ? " ..." : "");
    EXPECT_EQ(outcome.status, 2) << name;
    EXPECT_EQ(outcome.out, "") << name;
    EXPECT_EQ(outcome.err, "usage: golf [--help | --version]\n") << name;
    EXPECT_TRUE(FolderEmpty(dir.path)) << name;
  }
}

TEST(CommandLineEndToEnd, WithoutATerminalItRefusesWithStatusTwo) {
  TempFolder dir;
  const Outcome outcome = RunGolf(dir.path, {});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "golf: standard input and output must be a terminal\n");
  EXPECT_TRUE(FolderEmpty(dir.path));
}

}  // namespace
