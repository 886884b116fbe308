#pragma once
// GOLF.DAT: a plain sequence of 214-byte records numbered from 1, no header. File failures
// throw std::system_error carrying errno.
#include <string>
#include <vector>

#include "store/store.h"

// The path of a data file name in the store's folder. An existing file whose name differs
// only in letter case (golf.dat from another system) is taken as that file.
std::string DataPath(const Store& store, const std::string& name);
// The same for a name in any folder.
std::string PathInFolder(const std::string& directory, const std::string& name);
// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);

// Opens GOLF.DAT for reading and writing, creating it empty when missing, and sets
// RecordCount to its length / 214 (stray bytes after the last record are not counted).
// GOLF.DAT may be a link to the file on purpose; a link that leads nowhere is refused rather
// than creating a file where it points. With the store's lock set, the lock is extended to
// the file (DataFileInUse when another copy holds it).
void OpenDataFile(Store& store);
// The number of whole records in the open data file, also where it is more than RecordCount
// can hold (RecordCount then stops at 32767).
long RecordsInFile(const Store& store);
// Closes the data file; what was written is on disk.
void CloseDataFile(Store& store);
// Fills the record with record n (n >= 1); bytes beyond the end of the file read as zero.
void ReadRecord(Store& store, int n, GolferRecord& record);
// Records first to first + count - 1 as stored, in one read (what lies beyond the end of the
// file reads as zero, as in ReadRecord).
std::vector<RecordBytes> ReadRecords(Store& store, int first, int count);
// Writes the record as record n, replacing what was there; it is on disk (synced) on return.
// A write that fails leaves whole records: a rewritten record as it was, a new one cut off.
void WriteRecord(Store& store, int n, const GolferRecord& record);

// A GOLF.BAK with no GOLF.DAT beside it (the old data file an earlier golf's two-rename
// filter could leave; the filter now makes one rename and no GOLF.BAK) is taken back as
// GOLF.DAT. Returns whether it did so. Only a regular file of one name is
// taken back: anything else (a link, a hard link, a folder) is refused with
// std::system_error in UnsafeFileCategory, and nothing is changed.
bool RecoverDataFile(Store& store);
