/*
 * Runs a program in a detached tmux session of its own and lets a test type into it and read its
 * screen as rows of characters. Each action is a separate tmux command sent to a private socket,
 * while the wrapper shell in the pane passes the process id and exit status back through files in
 * a temporary folder. Nothing is pushed to the test, so the waiting methods poll the screen or
 * those files until a deadline. Keys are sent without waiting for the program to act on them, so a
 * wait belongs between sending keys and checking their effect.
 */
#include "tests/e2e/tmux_session.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

struct Result {
  int status = -1;
  std::string out;
};

// Runs a program with its arguments (no shell), standard input from /dev/null, and returns
// its exit status and standard output.
Result RunProgram(const std::vector<std::string>& argv) {
  int pipe_fds[2];
  // With close-on-exec only the copy on descriptor 1 survives execvp. A stray write end in a
  // long-lived child would keep the read loop from ever seeing the end.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, 0);
    dup2(pipe_fds[1], 1);
    dup2(null_fd, 2);
    // Tests may themselves be run inside tmux; the commands must not take that outer session for
    // theirs.
    unsetenv("TMUX");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // execvp returns only on failure. _exit then leaves without flushing output buffers copied
    // from the parent, which would print their text twice.
    execvp(args[0], args.data());
    _exit(127);
  }
  // The parent's own write end has to go first, or read would never return 0.
  close(pipe_fds[1]);
  Result result;
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(pipe_fds[0], chunk, sizeof chunk);
    if (n > 0) {
      result.out.append(chunk, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipe_fds[0]);
  int status = 0;
  // Waiting comes after the output is drained: a child blocked on a full pipe would never end.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Splits UTF-8 text into its characters (one code point each, continuation bytes kept).
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> chars;
  for (char c : text) {
    // Continuation bytes have the form 10xxxxxx and join the character before them, so the four
    // bytes of "│A" give two entries. One at the very start has nothing to join and stands alone.
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !chars.empty()) {
      chars.back() += c;
    } else {
      chars.emplace_back(1, c);
    }
  }
  return chars;
}

// Pads or cuts by characters, not bytes, so a row of box lines still has exactly the given number
// of columns.
std::string FitRow(const std::string& line, int columns) {
  std::vector<std::string> chars = Characters(line);
  chars.resize(static_cast<size_t>(columns), " ");
  std::string row;
  for (const std::string& c : chars) row += c;
  return row;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void RemoveTree(const std::string& path) {
  // FTW_DEPTH visits a folder's contents before the folder, which remove can delete only when
  // empty. FTW_PHYS does not follow symbolic links, so a link is removed and its target stays.
  if (!path.empty()) nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string MakeTempFolder(const char* prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "XXXXXX";
  // mkdtemp writes the chosen name over the six X's in place, so pattern holds the real path
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

// The pane runs the program under a shell that records the program's process id and, when it
// has ended, its exit status, and then stays: the pane keeps showing what the program left
// (tmux itself would scroll a dead pane and sometimes never reports the status). The shell
// outlives the keyboard's Ctrl+C and Ctrl+\ (caught, so the program gets them as usual).
constexpr const char* kWrapper =
    "trap : INT QUIT; pid_file=$1; status_file=$2; shift 2; "
    "/bin/sh -c 'echo $$ > \"$0\"; exec \"$@\"' \"$pid_file\" \"$@\"; "
    "status=$?; echo $status > \"$status_file.new\"; mv \"$status_file.new\" \"$status_file\"; "
    "exec sleep 86400";

TmuxSession::TmuxSession(TmuxOptions options) : options_(std::move(options)) {
  static std::atomic<int> counter{0};
  // Process id and counter give each session its own server, so parallel test processes do not
  // meet and kill-server ends just this one.
  socket_ = "golf-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  config_dir_ = MakeTempFolder("golf-tmux-");
  const std::string config = config_dir_ + "/tmux.conf";
  WriteFileBytes(config,
                 "set -g status off\n"
                 "set -g remain-on-exit on\n"
                 "set -g history-limit 0\n");

  // LC_ALL and LC_CTYPE would override LANG, so env removes them to let options_.lang decide. TERM
  // is set here because tmux puts its own value into the pane.
  std::vector<std::string> command = {"tmux",
                                      "-L",
                                      socket_,
                                      "-f",
                                      config,
                                      "new-session",
                                      "-d",
                                      "-s",
                                      "golf",
                                      "-x",
                                      std::to_string(options_.columns),
                                      "-y",
                                      std::to_string(options_.rows),
                                      "-c",
                                      options_.folder,
                                      "/usr/bin/env",
                                      "-u",
                                      "LC_ALL",
                                      "-u",
                                      "LC_CTYPE",
                                      "-u",
                                      "GOLF_PRINTER",
                                      "-u",
                                      "TMUX",
                                      "TERM=" + options_.term,
                                      "LANG=" + options_.lang};
  // These follow the removals, so a GOLF_PRINTER given in the options still reaches the program
  // while an inherited one does not.
  for (const auto& [name, value] : options_.environment) command.push_back(name + "=" + value);
  // After -c the word "sh" becomes $0 and the two files $1 and $2; what is left after the
  // wrapper's shift is the program and its arguments.
  command.insert(command.end(), {"/bin/sh", "-c", kWrapper, "sh", config_dir_ + "/pid",
                                 config_dir_ + "/status", options_.program});
  for (const std::string& a : options_.arguments) command.push_back(a);
  // The destructor does not run when a constructor throws, so the folder is removed here. Status 0
  // means only that the session exists; a program that cannot be started shows up later as an exit
  // status.
  if (RunProgram(command).status != 0) {
    RemoveTree(config_dir_);
    throw std::runtime_error("tmux could not start " + options_.program);
  }
}

TmuxSession::~TmuxSession() {
  // The server goes first, since the wrapper in its pane may still write into the folder.
  RunProgram({"tmux", "-L", socket_, "kill-server"});
  RemoveTree(config_dir_);
}

// A failing tmux command is not reported; the caller just gets whatever output there was, often
// none.
std::string TmuxSession::Tmux(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {"tmux", "-L", socket_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProgram(command).out;
}

// tmux looks each string up as a key name, so "Enter" presses the key. Type sends the same word as
// five letters.
void TmuxSession::SendKeys(const std::vector<std::string>& key_names) {
  std::vector<std::string> arguments = {"send-keys", "-t", "golf"};
  arguments.insert(arguments.end(), key_names.begin(), key_names.end());
  Tmux(arguments);
}

void TmuxSession::Type(const std::string& text) {
  // -l turns off the key name lookup, and -- lets the text begin with a dash.
  Tmux({"send-keys", "-t", "golf", "-l", "--", text});
}

void TmuxSession::SendBytes(const std::string& bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", "golf", "-H"};
  // Going through unsigned char keeps bytes from 0x80 up at two digits: "\xC3" gives "c3". A
  // negative char would be widened to eight digits and cut.
  for (unsigned char c : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", c);
    arguments.emplace_back(hex);
  }
  Tmux(arguments);
}

// Only output from now on is recorded. With -o a second call closes the running pipe instead of
// opening another. The file name must not contain a single quote.
void TmuxSession::RecordOutput(const std::string& file) {
  Tmux({"pipe-pane", "-t", "golf", "-o", "cat >> '" + file + "'"});
}

std::string TmuxSession::RowWithAttributes(int r) const {
  // tmux counts visible rows from 0 and r from 1. The escape sequences kept by -e take up
  // characters, so the row is not fitted to the column count.
  const std::string text = Tmux({"capture-pane", "-p", "-e", "-N", "-t", "golf", "-S",
                                 std::to_string(r - 1), "-E", std::to_string(r - 1)});
  return text.substr(0, text.find('\n'));
}

std::vector<std::string> TmuxSession::Capture() const {
  const std::string text = Tmux({"capture-pane", "-p", "-N", "-t", "golf"});
  std::vector<std::string> rows;
  std::istringstream lines(text);
  std::string line;
  while (static_cast<int>(rows.size()) < options_.rows && std::getline(lines, line)) {
    rows.push_back(FitRow(line, options_.columns));
  }
  // Short or failed captures are filled with blank rows, so callers can index any row of the
  // screen without checking the size.
  rows.resize(static_cast<size_t>(options_.rows),
              std::string(static_cast<size_t>(options_.columns), ' '));
  return rows;
}

std::string TmuxSession::Row(int r) const {
  const std::vector<std::string> rows = Capture();
  if (r < 1 || r > static_cast<int>(rows.size())) return "";
  return rows[static_cast<size_t>(r - 1)];
}

bool TmuxSession::WaitUntil(const std::function<bool(const std::vector<std::string>&)>& done,
                            std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The screen is tested before the clock, so even a zero timeout gets one look.
    if (done(Capture())) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// The text must lie within a single row; a phrase wrapped over two rows is not found.
bool TmuxSession::WaitForText(const std::string& text, std::chrono::milliseconds timeout) const {
  return WaitUntil(
      [&](const std::vector<std::string>& rows) {
        for (const std::string& row : rows) {
          if (row.find(text) != std::string::npos) return true;
        }
        return false;
      },
      timeout);
}

// The wrapper renames a finished file into place, so its mere existence means that the status is
// complete.
bool TmuxSession::Exited() const { return ReadFileBytes(config_dir_ + "/status").has_value(); }

std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (const auto status = ReadFileBytes(config_dir_ + "/status"))
      return std::atoi(status->c_str());
    // No value means the time ran out, which keeps a program still running apart from any exit
    // status.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "golf", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  // Capture cuts and pads to these sizes, so they must follow the window. The program may not have
  // redrawn yet on return.
  options_.columns = columns;
  options_.rows = rows;
}

int TmuxSession::ProgramPid() const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    const std::string pid = ReadFileBytes(config_dir_ + "/pid").value_or("");
    // The shell creates the file before writing to it, so the closing newline is the sign that the
    // number is whole. The shell then execs the program, which keeps that process id.
    if (!pid.empty() && pid.back() == '\n') return std::atoi(pid.c_str());
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string TmuxSession::Format(const std::string& format) const {
  std::string out = Tmux({"display-message", "-p", "-t", "golf", format});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

TempFolder::TempFolder() : path(MakeTempFolder("golf-e2e-")) {}

TempFolder::~TempFolder() { RemoveTree(path); }

std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives no value, while an empty one gives an empty string; tests
  // rely on this to check that a file is absent.
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Buffered bytes may reach the disk only on closing, so the check comes after it to catch a full
  // disk as well.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Columns count from 1 and characters, not bytes: {20, "╔"} fills chars[19]. Later pieces
// overwrite earlier ones, and what runs past the right edge is dropped.
std::string ExpectedRow(const std::vector<std::pair<int, std::string>>& pieces, int columns) {
  std::vector<std::string> chars(static_cast<size_t>(columns), " ");
  for (const auto& [column, text] : pieces) {
    size_t at = static_cast<size_t>(column - 1);
    for (const std::string& c : Characters(text)) {
      if (at < chars.size()) chars[at] = c;
      ++at;
    }
  }
  std::string row;
  for (const std::string& c : chars) row += c;
  return row;
}

// Both ends are included: columns 2 to 4 of "ABCDE" give "BCD". A last column past the end is cut
// off, but a first column below 1 gives an empty string.
std::string RowColumns(const std::string& row, int first, int last) {
  const std::vector<std::string> chars = Characters(row);
  std::string out;
  for (int c = first; c <= last && c >= 1 && c <= static_cast<int>(chars.size()); ++c) {
    out += chars[static_cast<size_t>(c - 1)];
  }
  return out;
}
