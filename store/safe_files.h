#pragma once
// The folder may be shared with people who can plant files in it, so the files golf makes or
// appends to there are opened without following a link, and only as plain files of one name.
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "store/open_file.h"

// The category of a refusal to use a file as found. Values are errno codes so that the
// run-time report names them as file errors; the messages say what was found.
const std::error_category& UnsafeFileCategory();

// What an lstat of the path finds, as a refusal value: 0 for a regular file with one name
// (or nothing there), ELOOP for a symbolic link, EMLINK for a file with other hard links,
// EISDIR for a folder, EINVAL for anything else (a pipe, a device). ENOENT, never returned
// here, is the value for a link that leads nowhere.
int UnsafeFileKind(const std::string& path);

// Throws std::system_error in UnsafeFileCategory naming the path.
[[noreturn]] void ThrowUnsafeFile(int kind, const std::string& path);

// Opens the file for appending (and reading, so that its end can be looked at; a file golf
// may write but not read is opened for writing alone), creating it with mode 0644 when
// missing; *created, when asked for, tells whether it was, so that the caller can sync the
// new name into the folder. A link (also one that leads nowhere), a file with other names, a
// folder, a pipe or a device there is refused and left as it was. The descriptor is
// close-on-exec.
OpenFile OpenAppendFile(const std::string& path, bool* created = nullptr);

// As OpenAppendFile, but for writing only, for a report file whose end is never looked at:
// a file golf may write but not read is appended to.
OpenFile OpenReportFile(const std::string& path);

// Appends the pieces at the end of a file opened by OpenAppendFile in as few writes as the
// system allows, syncs it and closes it. A last line that an earlier stop cut short is first
// ended with line_end, so that the new lines stay whole (a file open for writing alone
// cannot be looked at, and its last line is taken as whole). written, when given, runs
// between the write and the sync. On a failure the file is cut back to its old length before the
// error goes on, so that no half line is left for the next append.
void AppendLines(OpenFile& file, std::string_view line_end, std::vector<std::string_view> pieces,
                 const std::function<void()>& written = {});

// Makes the path a new, empty regular file with the mode (less the umask), open for writing:
// whatever was left there (a link, a hard link, an old file) is removed first, and the new
// file is created exclusively, so that no link can send the writes anywhere else. A folder
// there is refused.
OpenFile CreateFreshFile(const std::string& path, mode_t mode);
