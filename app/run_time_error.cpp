/*
 * Finds out what a stored exception was by rethrowing it and letting the catch clauses pick the
 * words. The screen gets a short text before the terminal is restored; standard error gets the
 * fuller line afterwards.
 */
#include "app/run_time_error.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "console/file_error_text.h"
#include "devices/printer_sinks.h"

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
    // A printer file the user may not write is told as such, as for any file.
    case EACCES:
    case EPERM:
    case EROFS:
      return "Permission denied";
    default:
      return "Device fault";
  }
}

}  // namespace

std::string RunTimeErrorText(const std::exception_ptr& failure) {
  try {
    // A null pointer must not come here: rethrowing one is undefined.
    std::rethrow_exception(failure);
  } catch (const std::system_error& e) {
    // The category is asked first because the same number reads differently by source: ENOSPC from
    // the printer is "Out of paper", while a file's goes to FileErrorText.
    if (e.code().category() == PrinterCategory()) return PrinterText(e.code().value());
    return FileErrorText(e.code().value());
  } catch (const std::overflow_error&) {
    return "Overflow";
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  } catch (...) {
    return "Internal error";
  }
}

std::string RunTimeErrorDetail(const std::exception_ptr& failure) {
  try {
    // The clause for std::exception stands below the two standard types derived from it, or it
    // would take them first.
    std::rethrow_exception(failure);
  } catch (const PrinterCommandFailed& e) {
    std::string detail = "golf: " + std::string(e.what()) + "\n" + e.error_text;
    // An empty error_text adds nothing; other text gets a line end only if it lacks one.
    if (!e.error_text.empty() && e.error_text.back() != '\n') detail += '\n';
    return detail;
  } catch (const std::system_error& e) {
    std::string what = e.what();
    // The current folder's files by their own names.
    if (what.rfind("./", 0) == 0) what.erase(0, 2);
    return "golf: " + what + "\n";
  } catch (const std::overflow_error&) {
    return "golf: a number left the range -32768 to 32767 (Overflow)\n";
  } catch (const std::exception& e) {
    return "golf: " + std::string(e.what()) + "\n";
  } catch (...) {
    return "golf: internal error\n";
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
