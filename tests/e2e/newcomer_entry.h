#pragma once
// Typing one new golfer into golf's Add Golfers screen, for the tests that need an addition
// and care only about what happens when it is put in the file.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/tmux_session.h"

// Types the text (when there is any) and Enter.
inline void TypeLine(TmuxSession& golf, const std::string& text) {
  if (!text.empty()) golf.Type(text);
  golf.SendKeys({"Enter"});
}

// From the main menu, Add Golfers and the answers for golfer NEWCOMER (Nina Novak, card 41,
// one score of 90 on a course of 70), up to the question whether to put it in the file.
inline void EnterNewcomer(TmuxSession& golf) {
  golf.Type("1");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to add a record"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText(" (1)    Key Name: "));
  for (const char* entry : {"newcomer", "07-08-26", "Novak", "Nina", "41", "1", "90", "70"}) {
    TypeLine(golf, entry);
  }
  ASSERT_TRUE(golf.WaitForText("Is this correct and ready to put in file?  (Y/N)"));
}
