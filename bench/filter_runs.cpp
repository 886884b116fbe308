// The filter: golf's, from Enter on its warning screen to its final screen, beside a copy of
// GOLF.DAT synced to disk.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "bench/golf_screens.h"
#include "bench/runs.h"

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

double GolfFilter(const std::string& folder) {
  PtyProgram golf(GOLF_BINARY, folder);
  if (!AwaitMenu(golf, 0)) throw std::runtime_error("golf's menu did not appear");
  golf.Send("7");
  AwaitText(golf, "Press <ESC> to return to Main Menu");
  const size_t from = golf.output().size();
  const auto enter = Clock::now();
  golf.Send("\r");
  if (!golf.ReadUntilText("Press any key to continue...", from, std::chrono::seconds(30))) {
    throw std::runtime_error("the filter's final screen did not appear");
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - enter).count();
  const size_t menu_from = golf.output().size();
  golf.Send(" ");
  if (!AwaitMenu(golf, menu_from)) throw std::runtime_error("no menu after the filter");
  golf.Send("\x1b");
  golf.WaitForExit(std::chrono::seconds(10));
  return ms;
}

double FilterFloor(const std::string& folder) {
  const std::string copy = folder + "/GOLFCOPY.DAT";
  const auto start = Clock::now();
  const int in = open((folder + "/GOLF.DAT").c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw std::runtime_error("no GOLF.DAT to copy");
  std::vector<char> bytes(1 << 20);
  const ssize_t size = read(in, bytes.data(), bytes.size());
  close(in);
  const int out = open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (size < 0 || out < 0 || write(out, bytes.data(), static_cast<size_t>(size)) != size ||
      fsync(out) != 0 || close(out) != 0) {
    throw std::runtime_error("the filter floor could not copy GOLF.DAT");
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  unlink(copy.c_str());
  return ms;
}
