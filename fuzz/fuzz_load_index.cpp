#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_targets.h"
#include "store/data_file.h"
#include "store/open_file.h"
#include "store/key_index.h"

namespace {

// One private folder per process, on /dev/shm when there is one (the target writes a file
// per input), removed at exit. A plain array, so that it outlives every static destructor.
char g_folder[64];

void RemoveFolder() {
  ::unlink((std::string(g_folder) + "/GOLF.DAT").c_str());
  ::rmdir(g_folder);
}

std::string Folder() {
  if (g_folder[0] == 0) {
    struct stat st{};
    const char* base = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
    std::snprintf(g_folder, sizeof g_folder, "%s/golf-fuzz-XXXXXX", base);
    if (::mkdtemp(g_folder) == nullptr) throw FuzzFailure("no temporary folder");
    std::atexit(RemoveFolder);
  }
  return g_folder;
}

void WriteGolfDat(const std::string& path, const uint8_t* data, size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw FuzzFailure("cannot write " + path);
  WriteFully(fd, data, size, 0, path);
  ::close(fd);
}

void Check(bool holds, const std::string& what) {
  if (!holds) throw FuzzFailure(what);
}

}  // namespace

void FuzzLoadIndex(const uint8_t* data, size_t size) {
  Store store;
  store.directory = Folder();
  WriteGolfDat(store.directory + "/GOLF.DAT", data, size);
  OpenDataFile(store);
  const size_t whole = size / layout::kRecordSize;
  Check(static_cast<size_t>(store.RecordCount) == std::min<size_t>(whole, INT16_MAX),
        "RecordCount is not the number of whole records");
  if (store.RecordCount > kMaxRecords) {  // start-up refuses such a file
    CloseDataFile(store);
    return;
  }

  GolferRecord buffer;
  LoadIndex(store, buffer);
  const int n = store.RecordCount;
  // Sorted, a permutation of the records, each entry holding its record's key name.
  std::string seen(static_cast<size_t>(n) + 1, '\0');
  bool printable_keys = true;
  for (int p = 1; p <= n; ++p) {
    const IndexEntry& entry = store.KeyIndex[p];
    Check(entry.RecordNumber >= 1 && entry.RecordNumber <= n, "record number out of range");
    Check(seen[entry.RecordNumber] == 0, "record indexed twice");
    seen[entry.RecordNumber] = 1;
    if (p > 1) Check(!(entry.Key.bytes < store.KeyIndex[p - 1].Key.bytes), "index not sorted");
    const uint8_t* key = data + (entry.RecordNumber - 1) * layout::kRecordSize;
    for (size_t i = 0; i < kIndexKeyWidth; ++i) {
      const uint8_t expected = i < layout::kKeyNameWidth ? key[i] : uint8_t{' '};
      Check(entry.Key.bytes[i] == expected, "index key is not the record's key name");
      if (i < layout::kKeyNameWidth && key[i] < 32) printable_keys = false;
    }
  }

  // The lookup by each entry's key. The sort (whole keys) and the search (keys without
  // trailing blanks) agree only for keys of characters 32 and above, so only then must
  // every golfer be found; any find must read a golfer of that very key.
  for (int p = 1; p <= n; ++p) {
    const std::string text = store.KeyIndex[p].Key.Trimmed();
    const bool in_index = KeyInIndex(store, text);
    const bool found = FindKey(store, text, buffer);
    Check(found == in_index, "KeyInIndex and FindKey disagree");
    Check(found == store.Found, "Found is not FindKey's answer");
    if (printable_keys) Check(found, "a golfer of the index is not found");
    if (found) {
      Check(buffer.KeyName.Trimmed() == text, "FindKey read another golfer");
      Check(store.KeyIndex[store.IndexPosition].Key.Trimmed() == text,
            "IndexPosition is not the entry found");
    }
  }
  CloseDataFile(store);
}
