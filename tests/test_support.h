#pragma once
// Test doubles for the console's devices and small fixtures shared by the tests.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "store/data_file.h"
#include "store/golfer_record.h"
#include "store/store.h"

// Thrown when the operation under test waits for a key and the script has none left.
struct KeysExhausted {};

class ScriptedKeys : public KeySource {
 public:
  // Each byte of the cp437 text is one key.
  void Type(std::string_view cp437) {
    for (char c : cp437) queue_.emplace_back(1, c);
  }
  // A UTF-8 text typed key by key, as the terminal would map it to cp437.
  void TypeUtf8(std::string_view utf8) { Type(Utf8ToCp437(utf8)); }
  // The text and Enter.
  void Line(std::string_view cp437) {
    Type(cp437);
    Key(keys::kEnter);
  }
  void Key(const std::string& key) { queue_.push_back(key); }
  bool Empty() const { return queue_.empty(); }
  size_t Left() const { return queue_.size(); }

  std::string Poll() override {
    if (queue_.empty()) return "";
    std::string key = queue_.front();
    queue_.pop_front();
    return key;
  }
  void Wait(int) override {
    if (queue_.empty()) throw KeysExhausted{};
  }

 private:
  std::deque<std::string> queue_;
};

class NullDisplay : public Display {
 public:
  void Present(const Screen&) override { ++presents; }
  void Bell() override { ++bells; }
  int presents = 0;
  int bells = 0;
};

class FixedClock : public Clock {
 public:
  LocalTime Now() override { return now; }
  LocalTime now{2026, 12, 23, 9, 5, 7, 0};
};

// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/golf-test-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TempDir() { Remove(path_); }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  static void Remove(const std::string& path) {
    if (DIR* dir = ::opendir(path.c_str())) {
      while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string child = path + "/" + name;
        struct stat st{};
        if (::lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
          ::chmod(child.c_str(), 0700);
          Remove(child);
        } else {
          ::unlink(child.c_str());
        }
      }
      ::closedir(dir);
    }
    ::rmdir(path.c_str());
  }
  std::string path_;
};

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A golfer with the given texts and score pairs; unmarked, zero Reserved.
inline GolferRecord MakeGolfer(std::string_view key, std::string_view last = "",
                               std::string_view first = "",
                               std::vector<std::pair<int, int>> pairs = {}, int card = 0,
                               int handicap = 0, std::string_view date = "") {
  GolferRecord r;
  r.KeyName.Set(key);
  r.LastName.Set(last);
  r.FirstName.Set(first);
  r.Date.Set(date);
  r.Mark.Set("");
  r.CardNumber = static_cast<int16_t>(card);
  r.Handicap = static_cast<int16_t>(handicap);
  r.TotalScores = static_cast<int16_t>(pairs.size());
  for (size_t k = 0; k < pairs.size() && k < 20; ++k) {
    r.Score[k + 1] = static_cast<int16_t>(pairs[k].first);
    r.CourseRating[k + 1] = static_cast<int16_t>(pairs[k].second);
  }
  return r;
}

// The bytes of a GOLF.DAT holding these records in this order.
inline std::string GolfDatBytes(const std::vector<GolferRecord>& records) {
  std::string bytes;
  for (const GolferRecord& r : records) {
    const RecordBytes b = EncodeRecord(r);
    bytes.append(b.begin(), b.end());
  }
  return bytes;
}

// An 80-column UTF-8 row of blanks with the given UTF-8 texts placed at their columns.
inline std::string RowWith(std::initializer_list<std::pair<int, std::string_view>> items) {
  std::string row(80, ' ');
  for (const auto& [column, text] : items) {
    const std::string cp = Utf8ToCp437(text);
    for (size_t i = 0; i < cp.size() && column - 1 + i < 80; ++i) row[column - 1 + i] = cp[i];
  }
  return Cp437ToUtf8(row);
}

// Console, store and buffers of one run, on scripted keys, a fixed clock, an in-memory
// printer and a temporary folder.
struct Harness {
  Harness() { store.directory = dir.path(); }
  ~Harness() {
    if (store.fd >= 0) ::close(store.fd);
  }

  // Writes GOLF.DAT with these records, opens it and builds the index, as start-up does.
  void OpenWith(const std::vector<GolferRecord>& records);
  // Runs the operation until it returns (true) or waits for a key the script lacks (false).
  bool Run(const std::function<void()>& operation) {
    try {
      operation();
      return true;
    } catch (const KeysExhausted&) {
      return false;
    }
  }
  std::string Row(int row) const { return con.screen.RowText(row); }
  std::string DataBytes() const { return ReadFileBytes(dir.File("GOLF.DAT")); }
  GolferRecord RecordInFile(int n) const {
    const std::string bytes = DataBytes();
    RecordBytes b{};
    for (size_t i = 0; i < b.size() && (n - 1) * 214 + i < bytes.size(); ++i) {
      b[i] = static_cast<uint8_t>(bytes[(n - 1) * 214 + i]);
    }
    return DecodeRecord(b);
  }

  TempDir dir;
  NullDisplay display;
  ScriptedKeys keys;
  FixedClock clock;
  MemoryPrinterSink printer;
  Console con{display, keys, clock, printer};
  Store store;
  GolferRecord buffer;
  WorkLists lists;
};
