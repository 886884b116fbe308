#pragma once
// What every golfdat command is given and the ways it ends.
#include <ostream>
#include <string>

#include "store/replace_data_file.h"

// Exit statuses.
constexpr int kGolfdatOk = 0;       // done, or check found no fault (notes allowed)
constexpr int kGolfdatFaults = 1;   // faults found (check, import, restore); nothing written
constexpr int kGolfdatTrouble = 2;  // bad arguments, a file that cannot be read or written,
                                    // the data in use by golf

struct GolfdatIo {
  std::ostream& out;  // the command's product: lists, findings, what was done
  std::ostream& err;  // one-line errors and the faults of an import or a restore
  std::string today;  // the date a list is headed with
  FileStepHook hook = {};  // told each step of a write (tests)
};

// The local time now in the strftime format ("%Y-%m-%d" for a list's date, "%Y-%m-%d
// %H:%M:%S" for a journal line's).
std::string LocalTimeText(const char* format);

// The data file of the current folder: GOLF.DAT, or a file of that name in other letter case.
std::string DefaultGolfDat();
// A companion file (DELETED.DTA) in the folder of the data file, its name matched as golf
// matches it, without regard to letter case.
std::string CompanionPath(const std::string& data_path, const std::string& name);
