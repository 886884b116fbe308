#include "store/key_index.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "store/data_file.h"

int CompareKeys(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void SetIndexEntry(Store& store, int position, int record_number, const GolferRecord& record) {
  IndexEntry& entry = store.KeyIndex[static_cast<size_t>(position)];
  entry.RecordNumber = static_cast<int16_t>(record_number);
  entry.Key.Set(record.KeyName.Text());
}

void LoadIndex(Store& store, GolferRecord& buffer) {
  const int n = std::min<int>(store.RecordCount, kMaxRecords);
  // Pieces of 64 records (13.7 KB): few reads, where one read a record was most of the
  // start-up, and no buffer as large as the file.
  constexpr int kPiece = 64;
  for (int first = 1; first <= n; first += kPiece) {
    const int count = std::min(kPiece, n - first + 1);
    const std::vector<RecordBytes> records = ReadRecords(store, first, count);
    for (int i = 0; i < count; ++i) {
      buffer = DecodeRecord(records[static_cast<size_t>(i)]);
      SetIndexEntry(store, first + i, first + i, buffer);
    }
  }
  SortIndex(store);
}

namespace {

// Whether key a comes after key b in byte order, as std::memcmp would tell, compared eight
// bytes at a time: the sort makes some 50,000 of these for 1000 golfers.
bool KeyAfter(const FixedText<kIndexKeyWidth>& a, const FixedText<kIndexKeyWidth>& b) {
  size_t i = 0;
  for (; i + 8 <= kIndexKeyWidth; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a.bytes.data() + i, 8);
    std::memcpy(&y, b.bytes.data() + i, 8);
    if (x != y) {
      if constexpr (std::endian::native == std::endian::little) {
        x = __builtin_bswap64(x);
        y = __builtin_bswap64(y);
      }
      return x > y;
    }
  }
  return std::memcmp(a.bytes.data() + i, b.bytes.data() + i, kIndexKeyWidth - i) > 0;
}

}  // namespace

void SortIndex(Store& store) {
  const int n = std::min<int>(store.RecordCount, kMaxRecords);
  auto& index = store.KeyIndex;
  for (int gap = n / 2; gap > 0; gap /= 2) {
    int limit = n - gap;
    int last = 0;
    do {
      last = 0;
      for (int r = 1; r <= limit; ++r) {
        if (KeyAfter(index[r].Key, index[r + gap].Key)) {
          std::swap(index[r], index[r + gap]);
          last = r;
        }
      }
      limit = last;
    } while (last != 0);
  }
}

namespace {

// Binary search of entries 1 to RecordCount for the text among the keys without their
// trailing blanks; the position compared last goes to position.
bool Search(const Store& store, std::string_view text, int16_t& position) {
  int low = 1;
  int high = std::min<int>(store.RecordCount, kMaxRecords);
  while (low <= high) {
    position = static_cast<int16_t>((low + high) / 2);
    const std::string probe = store.KeyIndex[static_cast<size_t>(position)].Key.Trimmed();
    const int c = CompareKeys(text, probe);
    if (c == 0) return true;
    if (c > 0) {
      low = position + 1;
    } else {
      high = position - 1;
    }
  }
  return false;
}

}  // namespace

bool FindKey(Store& store, std::string_view text, GolferRecord& buffer) {
  store.Found = Search(store, text, store.IndexPosition);
  if (store.Found) {
    ReadRecord(store, store.KeyIndex[static_cast<size_t>(store.IndexPosition)].RecordNumber,
               buffer);
  }
  return store.Found;
}

bool ReadEntryRecord(Store& store, int position, GolferRecord& buffer) {
  if (position < 1 || position > store.RecordCount || position > kMaxRecords) return false;
  const IndexEntry& entry = store.KeyIndex[static_cast<size_t>(position)];
  if (entry.RecordNumber < 1 || entry.RecordNumber > store.RecordCount) return false;
  GolferRecord record;
  ReadRecord(store, entry.RecordNumber, record);
  FixedText<kIndexKeyWidth> key;
  key.Set(record.KeyName.Text());
  if (!(key == entry.Key)) return false;
  buffer = record;
  store.IndexPosition = static_cast<int16_t>(position);
  store.Found = true;
  return true;
}

bool KeyInIndex(const Store& store, std::string_view text) {
  int16_t position = 0;
  return Search(store, text, position);
}
