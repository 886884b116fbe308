/*
 * Sorts errno values into four messages; any value not listed, 0 included, gets the general one.
 */
#include "console/file_error_text.h"

#include <cerrno>

std::string FileErrorText(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Disk full";
    case EACCES:
    case EPERM:
    case EROFS:
      return "Permission denied";
    case EEXIST:
      return "File already exists";
    default:
      return "Path/File access error";
  }
}
