// The real golf in a folder others can write to, and stopped by signals: a planted link is
// refused with the file named on standard error once the terminal is back; Ctrl+\ and a
// signal during a printer job leave through the normal way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/e2e/golfer_files.h"
#include "tests/e2e/tmux_session.h"

namespace {

using std::chrono::seconds;

// golf run by a shell that notes the terminal's modes before and after it and its status.
TmuxOptions WithModesNoted(const TempFolder& dir) {
  TmuxOptions options(dir.path);
  options.program = "/bin/sh";
  // The shell outlives the keyboard's signals, as a login shell does; golf gets them.
  options.arguments = {"-c", "trap : INT QUIT; stty -g > modes.before; '" +
                                 std::string(GOLF_BINARY) +
                                 "'; echo $? > status; stty -g > modes.after; read x"};
  return options;
}

bool StatusWritten(const TempFolder& dir) {
  for (int i = 0; i < 250; ++i) {
    const std::optional<std::string> s = ReadFileBytes(dir.File("modes.after"));
    if (s && !s->empty()) return true;
    ::usleep(20000);
  }
  return false;
}

TEST(SharedFolder, CtrlBackslashAtTheMenuAndInAnEntryRestoresTheTerminalAndKeepsTheData) {
  const std::string data = BytesOf(TaggedGolfers(12, 7));
  for (const bool in_entry : {false, true}) {
    SCOPED_TRACE(in_entry ? "during an entry" : "at the menu");
    TempFolder dir;
    WriteFileBytes(dir.File("GOLF.DAT"), data);
    TmuxSession golf(WithModesNoted(dir));
    ASSERT_TRUE(golf.WaitForMenu());
    if (in_entry) {
      golf.Type("1");
      ASSERT_TRUE(golf.WaitForText("Press <Enter> to add a record"));
      golf.SendKeys({"Enter"});
      ASSERT_TRUE(golf.WaitForText(" (1)    Key Name: "));
      golf.Type("HALFWAY");
      ASSERT_TRUE(golf.WaitForText("Key Name: HALFWAY"));
    }
    golf.SendBytes("\x1c");  // Ctrl+\ as the terminal sends it
    ASSERT_TRUE(StatusWritten(dir));
    EXPECT_EQ(ReadFileBytes(dir.File("status")), std::to_string(128 + SIGQUIT) + "\n");
    EXPECT_EQ(ReadFileBytes(dir.File("modes.after")), ReadFileBytes(dir.File("modes.before")));
    EXPECT_EQ(golf.Format("#{alternate_on}"), "0");
    EXPECT_EQ(golf.Format("#{cursor_flag}"), "1");
    EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), data);
  }
}

TEST(SharedFolder, ASignalWhilePrintingToACommandEndsGolfOnceTheJobIsStopped) {
  TempFolder dir;
  WriteFileBytes(dir.File("GOLF.DAT"), BytesOf(TaggedGolfers(12, 8)));
  TmuxOptions options(dir.path);
  // A job that reads nothing and would keep golf waiting half a minute.
  options.environment = {{"GOLF_PRINTER", "|sleep 30"}};
  TmuxSession golf(options);
  ASSERT_TRUE(golf.WaitForMenu());
  golf.Type("5");
  ASSERT_TRUE(golf.WaitForText("P R I N T  E N T I R E  L I S T"));
  golf.SendKeys({"Enter"});
  ::usleep(300000);  // golf is now waiting for the job
  ASSERT_FALSE(golf.Exited());
  ASSERT_EQ(::kill(golf.ProgramPid(), SIGTERM), 0);
  EXPECT_EQ(golf.WaitForExit(seconds(15)), 128 + SIGTERM);
  EXPECT_EQ(golf.Format("#{alternate_on}"), "0");
}

TEST(SharedFolder, ALinkedArchiveIsRefusedAndNamedOnStandardErrorAfterTheTerminalIsBack) {
  TempFolder dir, outside;
  const std::string data = BytesOf(TaggedGolfers(12, 9));  // golfer 3 is marked
  WriteFileBytes(dir.File("GOLF.DAT"), data);
  WriteFileBytes(outside.File("victim"), "untouched\n");
  ASSERT_EQ(::symlink(outside.File("victim").c_str(), dir.File("DELETED.DTA").c_str()), 0);
  TmuxSession golf(dir.path);
  ASSERT_TRUE(golf.WaitForMenu());
  golf.Type("7");
  ASSERT_TRUE(golf.WaitForText(">>> W A R N I N G <<<"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Path/File access error"));
  ASSERT_TRUE(golf.WaitForText("Hit any key to return to system"));
  golf.SendKeys({"x"});
  EXPECT_EQ(golf.WaitForExit(), 1);
  EXPECT_TRUE(golf.WaitForText(
      "golf: DELETED.DTA: is a symbolic link, which golf does not follow there"));
  EXPECT_EQ(golf.Format("#{alternate_on}"), "0");
  EXPECT_EQ(ReadFileBytes(outside.File("victim")), "untouched\n");
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), data);
  EXPECT_EQ(ReadFileBytes(dir.File("GOLFFILT.DAT")), std::nullopt);
}

}  // namespace
