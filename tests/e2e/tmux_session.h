#pragma once
// End-to-end harness: runs the built golf in a detached tmux session on a tmux server of its
// own (tmux -L <unique name>, so a user's tmux is never touched), types keys into it and
// reads its pane. Works without a terminal on standard input (CI).
//
//   TempFolder dir;                               // empty folder, removed afterwards
//   TmuxSession golf(dir.path);                   // golf at 80 x 25, TERM=xterm, C.UTF-8
//   ASSERT_TRUE(golf.WaitForText("records in the file"));
//   golf.SendKeys({"NPage"});                     // tmux key names
//   golf.Type("a");                               // literal text
//   EXPECT_EQ(golf.Row(22), ExpectedRow({{20, " Wrong Number ! ..."}}));
//   golf.SendKeys({"Escape"});
//   EXPECT_EQ(golf.WaitForExit(), 0);
//
//   TmuxOptions options(dir.path);                // anything else: set the fields
//   options.rows = 20;
//   options.environment = {{"GOLF_PRINTER", "|cat > out.txt"}};
//   TmuxSession small(options);
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifndef GOLF_BINARY
#error "GOLF_BINARY must name the golf binary under test"
#endif

struct TmuxOptions {
  explicit TmuxOptions(std::string folder) : folder(std::move(folder)) {}
  // The folder golf starts in (its GOLF.DAT, PRINTER.TXT, ...).
  std::string folder;
  int columns = 80;
  int rows = 25;
  // TERM and LANG seen by golf; LC_ALL, LC_CTYPE and GOLF_PRINTER are unset unless given
  // in environment.
  std::string term = "xterm";
  std::string lang = "C.UTF-8";
  // Further NAME, VALUE pairs set for golf.
  std::vector<std::pair<std::string, std::string>> environment;
  // Command-line arguments for golf.
  std::vector<std::string> arguments;
  // The program to run; tests of the harness itself may name another.
  std::string program = GOLF_BINARY;
};

class TmuxSession {
 public:
  // Starts a tmux server and a session running the program at once (status line off, so the
  // pane has exactly `rows` rows). When the program ends the pane stays as the program left
  // it (a waiting shell holds it), so the final screen and the terminal's modes can still be
  // read. Throws std::runtime_error when tmux cannot start it.
  explicit TmuxSession(TmuxOptions options);
  // golf with the default options in the folder.
  explicit TmuxSession(const std::string& folder) : TmuxSession(TmuxOptions(folder)) {}
  // Kills the session and its tmux server (and with them a program still running).
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Sends tmux key names, one key each: "Enter", "Escape", "NPage", "PPage", "Up", "Home",
  // "F1", "BSpace", "Tab", "C-c", or a single character such as "a".
  void SendKeys(const std::vector<std::string>& key_names);
  // Types the text literally (UTF-8; send-keys -l), one key per character.
  void Type(const std::string& text);
  // Sends raw bytes to the program as if the terminal had sent them (send-keys -H), e.g.
  // "\x1b[1;5A" for a sequence tmux has no key name for.
  void SendBytes(const std::string& bytes);

  // The pane now: exactly `rows` rows, each exactly `columns` characters as UTF-8 (tmux's
  // trailing blanks kept or padded). Row r of the screen is element r - 1.
  std::vector<std::string> Capture() const;
  // Row r (1-based) of the pane now.
  std::string Row(int r) const;

  // Polls the pane every 20 ms until some row contains the text; false after the timeout.
  bool WaitForText(const std::string& text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // Polls until golf's main menu shows its last line; false after the timeout.
  bool WaitForMenu() const { return WaitForText("Or press <Esc> to quit"); }
  // Polls every 20 ms until the predicate holds for the pane; false after the timeout.
  bool WaitUntil(const std::function<bool(const std::vector<std::string>&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // Polls until the program has ended; its exit status (128 + signal when a signal killed
  // it, 127 when it could not be started), or nothing after the timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // Whether the program has ended.
  bool Exited() const;

  // From now on appends every byte the program writes to the terminal to the file (tmux
  // pipe-pane), e.g. to count bells or to see the bytes of a character set that is not UTF-8.
  void RecordOutput(const std::string& file);
  // Row r (1-based) of the pane with its attributes as escape sequences (capture-pane -e).
  std::string RowWithAttributes(int r) const;

  // Resizes the pane (the program gets SIGWINCH).
  void Resize(int columns, int rows);
  // The program's process id, e.g. to send it a signal (waits up to 5 s for the program to
  // start; -1 if it does not).
  int ProgramPid() const;
  // A tmux format evaluated for the pane, e.g. "#{alternate_on}" or "#{cursor_flag}"; after
  // the program has ended, these tell how it left the terminal.
  std::string Format(const std::string& format) const;

 private:
  std::string Tmux(const std::vector<std::string>& arguments) const;
  TmuxOptions options_;
  std::string socket_;
  std::string config_dir_;
};

// An empty temporary folder, removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // The path of a file in the folder.
  std::string File(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);
// Writes the bytes as the file's whole content; throws std::runtime_error on failure.
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Columns first to last (1-based, inclusive) of a UTF-8 pane row.
std::string RowColumns(const std::string& row, int first, int last);

// An expected 80-column pane row (UTF-8): blanks with the given UTF-8 texts placed at their
// 1-based columns.
std::string ExpectedRow(const std::vector<std::pair<int, std::string>>& pieces, int columns = 80);
