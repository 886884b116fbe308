#pragma once
// The three devices behind the console: where the screen model is shown, where keys come
// from and what time it is. In the program devices/ gives them (the terminal the first two,
// the system clock the third); tests script them.
#include <string>

#include "console/screen.h"

class Display {
 public:
  virtual ~Display() = default;
  // Brings what the user sees up to date with the model; sends only what changed.
  virtual void Present(const Screen& screen) = 0;
  virtual void Bell() = 0;
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next key as a key text (see keys.h), or "" when none is waiting. Never blocks.
  virtual std::string Poll() = 0;
  // Sleeps until a key may be waiting or max_ms milliseconds have passed.
  virtual void Wait(int max_ms) = 0;
};

struct LocalTime {
  int year, month, day, hour, minute, second, millisecond;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() = 0;
};

// Thrown out of a key wait when the program has been asked to stop (devices/stop_signals.h),
// and out of a printer job stopped for it: never from the middle of a file write.
struct StopRequested {};
