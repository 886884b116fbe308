// Key latency on a real terminal (a pseudo-terminal driven by this program): the time from a
// key written to the terminal until the last byte of the screen update it causes has arrived,
// for golf browsing a 1000-golfer GOLF.DAT with Page Down, against a minimal curses program
// that echoes the key. Prints the medians and their ratio (target: 1.5 or less).
//
//   golf_key_latency [SAMPLES]
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/pty_program.h"
#include "bench/thousand_golfers.h"

namespace {

using Clock = std::chrono::steady_clock;

// An update has ended at its last byte before this much silence.
constexpr auto kQuiet = std::chrono::milliseconds(15);
constexpr const char* kPageDown = "\x1b[6~";

// Microseconds from a Page Down written until the last byte of its update; the update's
// bytes are added to `bytes`.
double PageDownLatency(PtyProgram& terminal, size_t& bytes) {
  const auto sent = Clock::now();
  terminal.Send(kPageDown);
  const auto last = terminal.ReadUpdate(kQuiet, std::chrono::seconds(5), bytes);
  if (!last) throw std::runtime_error("no screen update after a key");
  return std::chrono::duration<double, std::micro>(*last - sent).count();
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

// Waits until `text` has been drawn and the screen is quiet.
void AwaitText(PtyProgram& terminal, const std::string& text) {
  const auto drawn = [&](const std::string& output) {
    return output.find(text) != std::string::npos;
  };
  if (!terminal.ReadUntil(drawn, std::chrono::seconds(10))) {
    throw std::runtime_error("\"" + text + "\" never appeared");
  }
  size_t bytes = 0;
  terminal.ReadUpdate(kQuiet, std::chrono::seconds(1), bytes);
}

}  // namespace

int main(int argc, char** argv) {
  const int samples = argc > 1 ? std::atoi(argv[1]) : 300;
  char folder[] = "/tmp/golf-latency-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string golf_dat = std::string(folder) + "/GOLF.DAT";
  WriteThousandGolfers(golf_dat);

  std::vector<double> golf, echo;
  size_t golf_bytes = 0, echo_bytes = 0;
  try {
    PtyProgram golf_terminal(GOLF_BINARY, folder);
    AwaitText(golf_terminal, "7 - Delete a marked golf record");
    golf_terminal.Send("2");
    AwaitText(golf_terminal, "Press <Enter> to Browse through Records");
    golf_terminal.Send("\r");
    AwaitText(golf_terminal, "of 1000");
    PtyProgram echo_terminal(ECHO_KEY_BINARY, folder);
    AwaitText(echo_terminal, "ready");
    // Turn about, so that a change in the machine's load falls on both alike.
    for (int i = 0; i < samples; ++i) {
      golf.push_back(PageDownLatency(golf_terminal, golf_bytes));
      echo.push_back(PageDownLatency(echo_terminal, echo_bytes));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "golf_key_latency: %s\n", e.what());
    return 1;
  }
  std::remove(golf_dat.c_str());
  rmdir(folder);

  const double golf_median = Percentile(golf, 0.5), echo_median = Percentile(echo, 0.5);
  std::printf("key to screen, browse Page Down in 1000 golfers (%d samples): golf median %.0f us"
              " (p90 %.0f us), minimal echo program median %.0f us (p90 %.0f us), ratio %.2f;"
              " target <= 1.5\n",
              samples, golf_median, Percentile(golf, 0.9), echo_median, Percentile(echo, 0.9),
              golf_median / echo_median);
  std::printf("terminal bytes per update: golf %zu, minimal echo program %zu\n",
              golf_bytes / static_cast<size_t>(samples), echo_bytes / static_cast<size_t>(samples));
  return 0;
}
