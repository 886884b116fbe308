#pragma once
// The real console on ncursesw: shows the screen model (only the cells that changed go out),
// maps code page 437 to Unicode (or to the terminal's line drawing outside UTF-8 locales),
// and turns the keys typed into key texts.
#include <memory>
#include <string>

#include "console/devices.h"
#include "devices/stop_signals.h"

class Terminal : public Display, public KeySource {
 public:
  // Takes the character set from the locale and starts curses on standard input and output.
  // Throws std::runtime_error when the terminal type is unknown. Install the stop signals
  // first, so that curses leaves them alone.
  Terminal();
  // Restores the terminal and frees the library's screen.
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Copies the model to the terminal: rows 1 to 25 (row 25 only on a terminal of 25 rows or
  // more), the cursor and its shape. A terminal smaller than 80 x 24 shows a message instead
  // until it is made large enough.
  void Present(const Screen& screen) override;
  void Bell() override;
  // The next key typed, "" when none is waiting or while the terminal is too small. Keys
  // typed while it is too small are refused with the bell, as are keys code page 437 cannot
  // hold.
  std::string Poll() override;
  // Sleeps in the kernel until input arrives, the terminal is resized, a signal comes or
  // max_ms pass. Throws StopRequested when a stop signal has arrived or the terminal is gone.
  void Wait(int max_ms) override;

  // Leaves curses mode (cursor shown, modes of the terminal as before); later calls to
  // Present, Bell, Poll and Wait do nothing. Safe to call more than once.
  void Restore();

 private:
  struct State;
  void ReadPending();
  void Redraw();
  std::unique_ptr<State> state_;
};
