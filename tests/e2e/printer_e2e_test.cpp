// The printer through the real program: lines out as each ends (while a question is asked,
// after a kill, to a command in the middle of a list), a full device failing at the first
// line, a report file its user may write but not read, and a printer command without a
// temporary folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "store/golfer_record.h"
#include "tests/e2e/tmux_session.h"

namespace {

using std::chrono::milliseconds;

// Golfer n: key "K0001" for n = 1 (so key order is number order), last name "Last0001" and
// five box-drawing lines, first name ten of them (three bytes each in UTF-8, so that a list
// of the most golfers a file holds is more than a pipe takes at once).
GolferRecord Golfer(int n) {
  char number[8];
  std::snprintf(number, sizeof number, "%04d", n);
  GolferRecord g{};
  g.KeyName.Set(std::string("K") + number);
  g.LastName.Set(std::string("Last") + number + std::string(5, '\xC4'));
  g.FirstName.Set(std::string(10, '\xC4'));
  g.Date.Set("01-02-26");
  g.Mark.Set(" ");
  g.CardNumber = static_cast<int16_t>(n);
  g.TotalScores = 1;
  g.Score[1] = 80;
  g.CourseRating[1] = 70;
  g.Handicap = 10;
  return g;
}

std::vector<GolferRecord> Golfers(int count) {
  std::vector<GolferRecord> golfers;
  for (int n = 1; n <= count; ++n) golfers.push_back(Golfer(n));
  return golfers;
}

std::string Dump(const std::vector<std::string>& pane) {
  std::string text;
  for (const std::string& row : pane) text += row + "\n";
  return text;
}

// Polls for a few seconds until the file holds exactly the bytes (a command writes on its
// own time).
bool FileComesToHold(const std::string& path, const std::string& bytes) {
  for (int i = 0; i < 250; ++i) {
    if (ReadFileBytes(path) == bytes) return true;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return false;
}

// Polls for a few seconds until the file holds the text somewhere.
bool FileComesToContain(const std::string& path, const std::string& text) {
  for (int i = 0; i < 250; ++i) {
    if (ReadFileBytes(path).value_or("").find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return false;
}

// The number of CR LF line ends in the text.
size_t LineCount(const std::string& text) {
  size_t lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
    ++lines;
  }
  return lines;
}

// Menu 6, the key name, then P: golf's print of the golfer has begun.
void PrintFromView(TmuxSession& golf, const std::string& key) {
  ASSERT_TRUE(golf.WaitForMenu());
  golf.Type("6");
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("(1)  Key Name:  "));
  golf.Type(key);
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText(" Press <P> to print, <M> to Mark, <U> to unmark "));
  golf.Type("p");
}

// The first three lines of a one-golfer printout: two empty lines and the dash rule.
const std::string kFirstThreeLines = "\r\n\r\n" + std::string(6, ' ') + std::string(70, '-') + "\r\n";

}  // namespace

// While the full-or-short choice is asked, the printer already holds the first three lines,
// and a golf killed there leaves them printed: for PRINTER.TXT and for a command alike.
TEST(PrinterEndToEnd, TheFirstThreeLinesArePrintedWhileTheChoiceIsAskedAndSurviveAKill) {
  const std::pair<std::string, std::string> printers[] = {{"", "PRINTER.TXT"},
                                                          {"|cat >> out.txt", "out.txt"}};
  for (const auto& [setting, printed] : printers) {
    TempFolder dir;
    WriteFileBytes(dir.File("GOLF.DAT"), EncodeRecords({Golfer(1)}));
    TmuxOptions options(dir.path);
    if (!setting.empty()) options.environment = {{"GOLF_PRINTER", setting}};
    TmuxSession golf(options);
    PrintFromView(golf, "K0001");
    ASSERT_TRUE(golf.WaitForText("Enter choice? ")) << setting;
    EXPECT_TRUE(FileComesToHold(dir.File(printed), kFirstThreeLines)) << setting;
    const int pid = golf.ProgramPid();
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    EXPECT_EQ(golf.WaitForExit(), 128 + SIGKILL) << setting;
    EXPECT_TRUE(FileComesToHold(dir.File(printed), kFirstThreeLines)) << setting;
  }
}

// The command reads the heading, the rule and the first golfer, then stops reading until the
// test lets it go: it has the first golfer while golf is still in the list (its pipe full),
// which the Esc typed then shows by ending the list before the last golfer.
TEST(PrinterEndToEnd, ACommandGetsTheFirstGolferOfAListBeforeTheLastIsPrinted) {
  constexpr int kCount = 1000;  // about 94 KB of lines, more than a pipe holds
  TempFolder dir;
  WriteFileBytes(dir.File("GOLF.DAT"), EncodeRecords(Golfers(kCount)));
  TmuxOptions options(dir.path);
  options.environment = {
      {"GOLF_PRINTER",
       "|IFS= read -r h; IFS= read -r r; IFS= read -r g; printf '%s\\n' \"$h\" \"$r\" \"$g\" > first.txt; "
       "while [ ! -e go ]; do sleep 0.02; done; cat > rest.txt"}};
  TmuxSession golf(options);
  ASSERT_TRUE(golf.WaitForMenu());
  golf.Type("5");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to print a list of all records"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(FileComesToContain(dir.File("first.txt"), "Last0001"));
  EXPECT_EQ(ReadFileBytes(dir.File("first.txt")),
            " LAST NAME    FIRST NAME    DATE          HANDICAP      CARD NUMBER\r\n" +
                std::string(70, '=') + "\r\n" +
                "Last0001───── ──────────    01-02-26       10            1 \r\n");
  EXPECT_TRUE(golf.WaitForText("Press <Esc> to quit printing"));
  golf.SendKeys({"Escape"});
  std::this_thread::sleep_for(milliseconds(300));  // the key has reached golf's terminal
  WriteFileBytes(dir.File("go"), "");
  ASSERT_TRUE(golf.WaitForMenu()) << Dump(golf.Capture());
  ASSERT_TRUE(FileComesToContain(dir.File("rest.txt"), "Last0002"));
  const std::string rest = ReadFileBytes(dir.File("rest.txt")).value_or("");
  EXPECT_EQ(rest.find("Last" + std::to_string(kCount)), std::string::npos)
      << "the list went on to its last golfer";
  // What came is the list's next golfers in order, each once, whole lines only.
  int next = 2;
  size_t at = 0;
  while (at < rest.size()) {
    const size_t end = rest.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "a cut line at " << at;
    char last[16];
    std::snprintf(last, sizeof last, "Last%04d", next);
    ASSERT_EQ(rest.substr(at, 8), last) << "line " << next;
    ++next;
    at = end + 2;
  }
  EXPECT_GT(next, 100);
  golf.SendKeys({"Escape"});
  EXPECT_EQ(golf.WaitForExit(), 0);
}

// A full device fails at the first line: the report comes right after "Printing record of",
// before the choice is asked.
TEST(PrinterEndToEnd, AFullDeviceFailsAtTheFirstLine) {
  TempFolder dir;
  WriteFileBytes(dir.File("GOLF.DAT"), EncodeRecords({Golfer(1)}));
  TmuxOptions options(dir.path);
  options.environment = {{"GOLF_PRINTER", "/dev/full"}};
  TmuxSession golf(options);
  PrintFromView(golf, "K0001");
  ASSERT_TRUE(golf.WaitForText("Hit any key to return to system")) << Dump(golf.Capture());
  const std::vector<std::string> pane = golf.Capture();
  EXPECT_EQ(pane[0], ExpectedRow({{1, "Printing record of ──────────Last0001─────  "}})) << Dump(pane);
  EXPECT_EQ(pane[1], ExpectedRow({})) << Dump(pane);
  EXPECT_EQ(pane[2], ExpectedRow({{1, "Out of paper"}})) << Dump(pane);
  EXPECT_EQ(pane[3], ExpectedRow({{1, "Hit any key to return to system"}})) << Dump(pane);
  for (const std::string& row : pane) EXPECT_EQ(row.find("Enter choice"), std::string::npos);
  golf.SendKeys({"x"});
  EXPECT_EQ(golf.WaitForExit(), 1);
}

// PRINTER.TXT of mode 0222 is written by a user who may write it but not read it. (The
// tests run as root, who may read any file, so golf runs here as the user nobody.)
TEST(PrinterEndToEnd, AReportFileThatMayBeWrittenButNotReadIsAppendedTo) {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run golf as another user";
  const std::string setpriv = "/usr/bin/setpriv";
  const std::vector<std::string> as_nobody = {"--reuid=65534", "--regid=65534", "--clear-groups"};
  std::string probe = setpriv;
  for (const std::string& a : as_nobody) probe += " " + a;
  probe += " " + std::string(GOLF_BINARY) + " --version >/dev/null 2>&1";
  if (::access(setpriv.c_str(), X_OK) != 0 || std::system(probe.c_str()) != 0) {
    GTEST_SKIP() << "cannot run " << GOLF_BINARY << " as uid 65534 with " << setpriv;
  }
  TempFolder dir;
  WriteFileBytes(dir.File("GOLF.DAT"), EncodeRecords({Golfer(1)}));
  WriteFileBytes(dir.File("PRINTER.TXT"), "old\r\n");
  for (const std::string& path : {dir.path, dir.File("GOLF.DAT"), dir.File("PRINTER.TXT")}) {
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
  }
  ASSERT_EQ(::chmod(dir.File("PRINTER.TXT").c_str(), 0222), 0);
  TmuxOptions options(dir.path);
  options.program = setpriv;
  options.arguments = as_nobody;
  options.arguments.push_back(GOLF_BINARY);
  TmuxSession golf(options);
  PrintFromView(golf, "K0001");
  ASSERT_TRUE(golf.WaitForText("Enter choice? ")) << Dump(golf.Capture());
  golf.Type("2");
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record")) << Dump(golf.Capture());
  const std::string printed = ReadFileBytes(dir.File("PRINTER.TXT")).value_or("");
  EXPECT_EQ(printed.substr(0, 5 + kFirstThreeLines.size()), "old\r\n" + kFirstThreeLines);
  EXPECT_EQ(LineCount(printed), 1u + 9u) << printed;
  struct stat st{};
  ASSERT_EQ(::stat(dir.File("PRINTER.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0222u);
  golf.SendKeys({"Escape"});
  ASSERT_TRUE(golf.WaitForMenu());
  golf.SendKeys({"Escape"});
  EXPECT_EQ(golf.WaitForExit(), 0);
}

// A TMPDIR that names no folder changes nothing for a printer command: the list is printed
// and golf goes on.
TEST(PrinterEndToEnd, APrinterCommandNeedsNoTemporaryFolder) {
  TempFolder dir;
  WriteFileBytes(dir.File("GOLF.DAT"), EncodeRecords(Golfers(3)));
  TmuxOptions options(dir.path);
  options.environment = {{"GOLF_PRINTER", "|cat >> out.txt"}, {"TMPDIR", dir.File("missing")}};
  TmuxSession golf(options);
  ASSERT_TRUE(golf.WaitForMenu());
  golf.Type("5");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to print a list of all records"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForMenu()) << Dump(golf.Capture());
  ASSERT_TRUE(FileComesToContain(dir.File("out.txt"), "Last0003"));
  const std::string out = ReadFileBytes(dir.File("out.txt")).value_or("");
  EXPECT_EQ(LineCount(out), 2u + 3u) << out;
  golf.SendKeys({"Escape"});
  EXPECT_EQ(golf.WaitForExit(), 0);
}
