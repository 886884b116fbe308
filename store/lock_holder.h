#pragma once
// Who holds the lock that golf and golfdat take, so that a refusal can name the program
// rather than guess: the kernel's table of locks (/proc/locks) gives the holder's process
// id, and its /proc entry the program's name. Nothing is written and no file is made.
#include <sys/types.h>

#include <string>
#include <string_view>

struct LockHolder {
  // "golf", or golfdat with its command ("golfdat restore"), or another program's name;
  // empty when the holder cannot be told.
  std::string program;
  // Its process id as this process sees it; 0 when not known.
  int pid = 0;
  // "golfdat restore (pid 4243)", or the text given when the holder is not known.
  std::string Named(std::string_view unknown) const;
};

// The holder of an flock on the file open as fd. An empty holder when the system cannot
// tell: no /proc, a holder in another pid namespace or hidden from this user, a lock on a
// network file system held from another machine, or the lock given up meanwhile.
LockHolder FindLockHolder(int fd);

// The process id that holds an flock on the file (device numbers and inode) in the text of
// /proc/locks, waiters skipped; 0 when no line does.
int FlockHolderPid(std::string_view locks, unsigned dev_major, unsigned dev_minor, ino_t inode);

// A program's name from the contents of its /proc comm and cmdline: comm, and for golfdat
// its command word (the first argument, when it is a word of small letters). Characters
// that are not printable ASCII are shown as '?', so another user's process cannot write
// control sequences to this one's terminal.
std::string ProgramName(std::string_view comm, std::string_view cmdline);
