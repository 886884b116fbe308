#include "devices/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void RecordStopSignal(int signal_number) { g_stop_signal = signal_number; }

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = RecordStopSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted file and pipe writes carry on; the key wait's poll returns at once anyway.
  action.sa_flags = SA_RESTART;
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    sigaction(signal_number, &action, nullptr);
  }
}

void RequestStop(int signal_number) {
  if (g_stop_signal == 0) g_stop_signal = signal_number;
}

bool StopWasRequested() { return g_stop_signal != 0; }

int StopSignal() { return g_stop_signal; }
