#pragma once
// The real console on ncursesw: shows the screen model (only the cells that changed go out),
// maps code page 437 to Unicode (or to the terminal's line drawing outside UTF-8 locales),
// and turns the keys typed into key texts.
#include <deque>
#include <string>

#include "console/devices.h"

class Terminal : public Display, public KeySource {
 public:
  // Starts curses on the controlling terminal.
  Terminal();
  // Restores the terminal.
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void Present(const Screen& screen) override;
  void Bell() override;
  std::string Poll() override;
  void Wait(int max_ms) override;

  // Leaves curses mode; safe to call more than once.
  void Restore();
};

// Set from the SIGTERM and SIGHUP handlers; the key wait throws StopRequested when set.
void InstallStopSignals();
bool StopWasRequested();
