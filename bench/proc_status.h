#pragma once
#include <sys/types.h>

// The peak resident memory of a running process (VmHWM of /proc/<pid>/status) in KiB, or -1.
long PeakResidentKib(pid_t pid);
