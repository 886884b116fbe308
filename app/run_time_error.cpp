#include "app/run_time_error.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "console/printer.h"

namespace {

std::string PrinterText(int err) {
  switch (err) {
    case ETIMEDOUT:
    case EAGAIN:
    case EBUSY:
      return "Device timeout";
    case ENOSPC:
      return "Out of paper";
    case EIO:
      return "Device I/O error";
    default:
      return "Device fault";
  }
}

std::string FileText(int err) {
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

}  // namespace

std::string RunTimeErrorText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::system_error& e) {
    if (e.code().category() == PrinterCategory()) return PrinterText(e.code().value());
    return FileText(e.code().value());
  } catch (const std::overflow_error&) {
    return "Overflow";
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  } catch (...) {
    return "Internal error";
  }
}

void ShowRunTimeError(Console& con, const std::string& text) {
  LocateCursor(con, 1);
  PrintText(con, "", Ending::NewLine);
  PrintText(con, text, Ending::NewLine);
  PrintText(con, "Hit any key to return to system", Ending::NewLine);
  try {
    ReadKey(con);
  } catch (const StopRequested&) {
  }
}
