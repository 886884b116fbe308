// Key latency on a real terminal: the time from a key written to the pseudo-terminal until
// the last byte of the screen update it causes, for golf browsing with Page Down against the
// echo floor; then the peak resident memory of both.
#include <chrono>
#include <stdexcept>

#include "bench/golf_screens.h"
#include "bench/proc_status.h"
#include "bench/runs.h"

namespace {

using Clock = std::chrono::steady_clock;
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

}  // namespace

void MeasureKeyLatency(const std::string& folder, int samples, KeyLatency& result) {
  PtyProgram golf(GOLF_BINARY, folder);
  if (!AwaitMenu(golf, 0)) throw std::runtime_error("golf's menu did not appear");
  golf.Send("2");
  AwaitText(golf, "Press <Enter> to Browse through Records");
  golf.Send("\r");
  AwaitText(golf, "of 1000");
  PtyProgram floor(ECHO_FLOOR_BINARY, folder);
  AwaitText(floor, "ready");
  for (int i = 0; i < samples; ++i) {
    result.golf.Add(PageDownLatency(golf, result.golf_bytes));
    result.floor.Add(PageDownLatency(floor, result.floor_bytes));
  }
  result.keys += static_cast<size_t>(samples);
  result.golf_kib.Add(static_cast<double>(PeakResidentKib(golf.pid())));
  result.floor_kib.Add(static_cast<double>(PeakResidentKib(floor.pid())));
}
