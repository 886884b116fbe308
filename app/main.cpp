// The program entry: checks the command line and the terminal, takes the folder's lock, and
// runs start-up and the main menu on the real terminal. Every way out restores the terminal.
#include <unistd.h>

#include <cerrno>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "app/program.h"
#include "app/run_time_error.h"
#include "console/console.h"
#include "console/printer.h"
#include "devices/stop_signals.h"
#include "devices/system_clock.h"
#include "devices/terminal.h"
#include "store/data_file.h"
#include "store/instance_lock.h"
#include "store/store.h"

namespace {

constexpr const char* kUsage = "usage: golf [-h | --help | --version]\n";

constexpr const char* kHelp =
    "golf " GOLF_VERSION " - golf handicap records\n"
    "\n"
    "usage: golf [-h | --help | --version]\n"
    "\n"
    "Started without arguments, golf keeps the golfers of GOLF.DAT in the current folder\n"
    "(created when missing) on a terminal of at least 80 x 24. Press Esc at the main menu\n"
    "to quit.\n"
    "\n"
    "Printed reports are appended to PRINTER.TXT in the current folder; set GOLF_PRINTER to\n"
    "another file or device, or to \"|command\" to pipe each report to a command.\n";

// Writes the text on standard output; exit status 0, or 1 when it could not all be written
// (output closed or full).
int WriteAndClose(const char* text) {
  const bool written = std::fputs(text, stdout) >= 0;
  if (std::fclose(stdout) != 0 || !written) {
    std::fprintf(stderr, "golf: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

void CloseQuietly(Store& store) {
  try {
    CloseDataFile(store);
  } catch (...) {
  }
}

// A start refused before anything was changed (called while the refusal is handled): the
// reason on standard error once the terminal is restored, as for a failure.
int Refuse(Terminal& terminal, Store& store) {
  CloseQuietly(store);
  terminal.Restore();
  std::fputs(RunTimeErrorDetail(std::current_exception()).c_str(), stderr);
  return 1;
}

// Start-up and the menu until Esc, a stop signal or a failure; the exit status.
int RunProgram(Terminal& terminal, Console& con, InstanceLock& lock) {
  Store store;
  store.lock = &lock;
  GolferRecord buffer{};
  WorkLists lists;
  int status = 0;
  std::exception_ptr failure;
  try {
    StartUp(con, store, buffer);
    MainMenu(con, store, buffer, lists);
  } catch (const StopRequested&) {
    status = StopSignal() != 0 ? 128 + StopSignal() : 1;
  } catch (const DataFileTooLarge&) {
    return Refuse(terminal, store);
  } catch (const DataFileInUse&) {
    return Refuse(terminal, store);
  } catch (...) {
    failure = std::current_exception();
    try {
      ShowRunTimeError(con, RunTimeErrorText(failure));
    } catch (...) {
    }
    status = 1;
  }
  CloseQuietly(store);
  terminal.Restore();
  if (failure) std::fputs(RunTimeErrorDetail(failure).c_str(), stderr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    // -h is --help.
    const std::string option = std::strcmp(argv[1], "-h") == 0 ? "--help" : argv[1];
    if (argc == 2 && (option == "--help" || option == "--version")) {
      return WriteAndClose(option == "--help" ? kHelp : "golf " GOLF_VERSION "\n");
    }
    // The first argument that is wrong: an unknown one, or one after a good option.
    const char* wrong = option == "--help" || option == "--version" ? argv[2] : argv[1];
    std::fprintf(stderr, "golf: unknown argument \"%s\"\n", wrong);
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("golf: standard input and output must be a terminal\n", stderr);
    return 2;
  }

  InstanceLock lock(".");
  if (lock.outcome() == InstanceLock::Outcome::HeldByAnother) {
    std::fprintf(stderr, "golf: %s is already running in this folder\n",
                 HolderNamedByGolf(lock.holder()).c_str());
    return 1;
  }
  if (lock.outcome() == InstanceLock::Outcome::Failed) {
    std::fprintf(stderr, "golf: cannot lock the current folder: %s\n", std::strerror(lock.error()));
    return 1;
  }

  // The printer pipe reports a vanished reader as EPIPE rather than killing the program.
  std::signal(SIGPIPE, SIG_IGN);
  // A file-size limit makes the write fail with EFBIG ("Disk full") instead of killing golf.
  std::signal(SIGXFSZ, SIG_IGN);
  InstallStopSignals();

  const std::unique_ptr<PrinterSink> printer =
      MakeProgramPrinter(std::getenv("GOLF_PRINTER"), ".");
  SystemClock clock;
  std::unique_ptr<Terminal> terminal;
  try {
    terminal = std::make_unique<Terminal>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "golf: %s\n", e.what());
    return 2;
  }
  Console con(*terminal, *terminal, clock, *printer);
  return RunProgram(*terminal, con, lock);
}
