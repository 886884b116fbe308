#pragma once
// The clock of the running program: the system's time in local time.
#include "console/devices.h"

// The system clock in local time, to the millisecond.
class SystemClock : public Clock {
 public:
  LocalTime Now() override;
};
