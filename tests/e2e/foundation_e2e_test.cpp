#include <gtest/gtest.h>

#include "tests/e2e/tmux_session.h"

namespace {

TEST(TmuxHarness, ReportsThePaneAndTheExitStatus) {
  TempFolder dir;
  TmuxOptions options(dir.path);
  options.program = "/bin/sh";
  options.arguments = {"-c", "printf 'h\\303\\251llo'; read x; exit 3"};
  TmuxSession shell(options);
  ASSERT_TRUE(shell.WaitForText("héllo"));
  EXPECT_EQ(shell.Row(1), ExpectedRow({{1, "héllo"}}));
  shell.SendKeys({"Enter"});
  EXPECT_EQ(shell.WaitForExit(), 3);
}

}  // namespace
