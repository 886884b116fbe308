#pragma once
// A piece of a test run in a child process, so that it can be killed outright or run with
// limits and rights the test itself keeps.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

#include "app/run_time_error.h"

struct ChildEnd {
  bool killed = false;  // by SIGKILL
  int status = -1;      // exit status otherwise
  std::string said;     // what the child wrote back
};

// Runs body in a child process, which writes back what body returns, or the run-time
// error's text of a failure, and never returns into the test.
inline ChildEnd InChild(const std::function<std::string()>& body) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    std::string said;
    int status = 0;
    try {
      said = body();
    } catch (...) {
      said = RunTimeErrorText(std::current_exception());
      status = 1;
    }
    if (::write(out[1], said.data(), said.size()) < 0) status = 2;
    ::_exit(status);
  }
  ::close(out[1]);
  ChildEnd end;
  char chunk[256];
  ssize_t n;
  while ((n = ::read(out[0], chunk, sizeof chunk)) > 0) end.said.append(chunk, static_cast<size_t>(n));
  ::close(out[0]);
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  end.killed = WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == SIGKILL;
  if (WIFEXITED(wstatus)) end.status = WEXITSTATUS(wstatus);
  return end;
}

