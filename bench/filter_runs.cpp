// The filter: golf's, from Enter on its warning screen to its final screen, beside a copy of
// GOLF.DAT synced to disk and beside the least a crash-safe replacement of GOLF.DAT does.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "bench/golf_screens.h"
#include "bench/runs.h"

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

double GolfFilter(const std::string& folder, const std::string& binary) {
  PtyProgram golf(binary.empty() ? std::string(GOLF_BINARY) : binary, folder);
  if (!AwaitMenu(golf, 0)) throw std::runtime_error("golf's menu did not appear");
  golf.Send("7");
  AwaitText(golf, "Press <ESC> to return to Main Menu");
  // Marks where the output stood before Enter, so the search below cannot match text from an
  // earlier screen.
  const size_t from = golf.output().size();
  // The clock starts after start-up and the warning screen, which are left out of the figure.
  const auto enter = Clock::now();
  golf.Send("\r");
  if (!golf.ReadUntilText("Press any key to continue...", from, std::chrono::seconds(30))) {
    throw std::runtime_error("the filter's final screen did not appear");
  }
  // Taken before the way back to the menu, so neither that nor golf's exit is counted.
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - enter).count();
  const size_t menu_from = golf.output().size();
  golf.Send(" ");
  if (!AwaitMenu(golf, menu_from)) throw std::runtime_error("no menu after the filter");
  golf.Send("\x1b");
  golf.WaitForExit(std::chrono::seconds(10));
  return ms;
}

namespace {

// GOLF.DAT's bytes, read at once.
std::vector<char> DataBytes(const std::string& folder) {
  const int in = open((folder + "/GOLF.DAT").c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw std::runtime_error("no GOLF.DAT to copy");
  // Room for 1,048,576 bytes; GOLF.DAT must fit in it to be copied whole.
  std::vector<char> bytes(1 << 20);
  const ssize_t size = read(in, bytes.data(), bytes.size());
  close(in);
  if (size < 0) throw std::runtime_error("cannot read GOLF.DAT");
  bytes.resize(static_cast<size_t>(size));
  return bytes;
}

// The bytes written to a new file at the path and synced; throws naming the floor.
void WriteSynced(const std::string& path, const std::vector<char>& bytes, const char* floor) {
  const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // A short write counts as a failure, and the chain stops at the first step that fails, so fsync
  // is reached only with every byte written.
  if (out < 0 || write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      fsync(out) != 0 || close(out) != 0) {
    throw std::runtime_error(std::string(floor) + " could not write " + path);
  }
}

}  // namespace

double FilterFloor(const std::string& folder) {
  const std::string copy = folder + "/GOLFCOPY.DAT";
  const auto start = Clock::now();
  // Reading GOLF.DAT is inside the timed span, since the argument is evaluated after the clock
  // starts.
  WriteSynced(copy, DataBytes(folder), "the filter floor");
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  // Removed after the time is taken, so the unlink costs the figure nothing.
  unlink(copy.c_str());
  return ms;
}

double ReplacementFloor(const std::string& folder) {
  const std::string data = folder + "/GOLF.DAT", fresh = folder + "/GOLFCOPY.DAT";
  const auto start = Clock::now();
  WriteSynced(fresh, DataBytes(folder), "the replacement floor");
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file was synced before this rename, so the name GOLF.DAT goes from one complete file
  // to another. Syncing the folder then puts the rename itself on disk.
  if (rename(fresh.c_str(), data.c_str()) != 0 || dir < 0 || fsync(dir) != 0 || close(dir) != 0) {
    throw std::runtime_error("the replacement floor could not rename its file into place");
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
