#pragma once
// The run-time error report: the failure's text, "Hit any key to return to system", a key.
#include <exception>
#include <string>

#include "console/console.h"

// The report's text for a failure: printer texts for the printer's errors, file texts for
// the file system's, "Overflow" for arithmetic.
std::string RunTimeErrorText(const std::exception_ptr& failure);
// What golf writes on standard error about the failure once the terminal is restored: a
// line naming the file or device and the system's reason ("golf: GOLF.DAT: Permission
// denied"), and after it what a failing printer command wrote on its standard error.
std::string RunTimeErrorDetail(const std::exception_ptr& failure);
// Writes the report at the cursor and waits for a key (a request to stop ends the wait too).
void ShowRunTimeError(Console& con, const std::string& text);
