#pragma once
// One run of a printer command: /bin/sh -c COMMAND reading a report on its standard input.
// The command never writes on golf's terminal: its standard output is discarded and the
// start of its standard error kept in memory (no folder needed), to be told if the job fails. A stop
// signal never leaves golf waiting on the command for long: it is given a short while to
// finish, then asked to end (SIGTERM), then ended (SIGKILL).
#include <sys/types.h>

#include <string>
#include <string_view>

class PrintJob {
 public:
  // Starts the command. Throws std::system_error (generic, errno) when it cannot.
  explicit PrintJob(const std::string& command);
  // Finishes the job if that has not been done.
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Writes all of data to the command; 0, or the errno of the failure (EPIPE when it has
  // stopped reading, EINTR when a stop signal came and it took nothing for a while).
  int Write(std::string_view data);
  // Closes the command's input and waits for it to end; its wait status (-1 if it could not
  // be waited for). Safe to call twice.
  int Finish();
  // What the command has written on its standard error so far (its first kErrorTextRoom
  // bytes), or, when that could not be kept, a line saying so and why.
  std::string ErrorText() const;

 private:
  pid_t pid_ = -1;
  int input_ = -1;   // the command's standard input
  int errors_ = -1;  // the file in memory that receives its standard error, or -1
  std::string lost_errors_;  // why there is none
};

// How much of a command's standard error is kept; its writes beyond that are refused.
constexpr long kErrorTextRoom = 64 * 1024;

// How long a job may go on after a stop signal before it is asked to end, and again before
// it is ended.
constexpr int kJobGraceMs = 2000;
