#pragma once
// The user's words for a failed file operation, as the run-time error report shows them.
#include <string>

// "Disk full", "Permission denied", "File already exists" or "Path/File access error" for
// the errno of a file operation.
std::string FileErrorText(int err);
