// A shared folder in which someone has planted links, hard links or folders under the names
// golf uses: whatever golf does there (start-up, the filter, printing), a file outside the
// folder keeps its bytes, mode and owner, and no golfer is lost or written twice.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

#include "app/program.h"
#include "maintenance/filter_marked_records.h"
#include "store/archive_line.h"
#include "store/instance_lock.h"
#include "store/safe_files.h"
#include "tests/test_support.h"

namespace {

// The expected bytes in ExpectUnchanged, so even a single byte appended or truncated through a
// planted link shows up.
const std::string kVictimBytes = "export PATH=/usr/bin\n";

// A file outside the folder that must come through untouched.
struct Victim {
  // The stat comes last, after the write and the chmod, so `before` holds the finished file with
  // mode 0640.
  Victim() {
    WriteFileBytes(path, kVictimBytes);
    ::chmod(path.c_str(), 0640);
    ::stat(path.c_str(), &before);
  }
  // Checks the victim by its own path, so a write through a symbolic or a hard link shows alike.
  // The link count is left out on purpose: planting a hard link raises it from 1 to 2.
  void ExpectUnchanged() const {
    EXPECT_EQ(ReadFileBytes(path), kVictimBytes);
    struct stat now{};
    ASSERT_EQ(::stat(path.c_str(), &now), 0);
    EXPECT_EQ(now.st_mode, before.st_mode);
    EXPECT_EQ(now.st_uid, before.st_uid);
    EXPECT_EQ(now.st_gid, before.st_gid);
    // The same inode means the victim was not swapped for a copy with equal bytes and mode.
    EXPECT_EQ(now.st_ino, before.st_ino);
    EXPECT_FALSE(Exists(nowhere)) << "a file was made where a dangling link pointed";
  }
  // lstat looks at the name itself, so a dangling link counts as existing; stat would follow it
  // and report nothing there.
  static bool Exists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
  }
  // Must stay declared ahead of `path` and `nowhere`: members are initialised in this order, and
  // both initialisers call outside.File.
  TempDir outside;
  std::string path = outside.File("victim");
  // Only a name: nothing is created here, so the file can appear only if golf follows the dangling
  // link.
  std::string nowhere = outside.File("nowhere");
  struct stat before{};
};

enum class Plant { kLink, kHardLink, kDanglingLink, kFolder };
enum class Operation { kStartUp, kFilter, kPrint };

struct HostileCase {
  const char* name;  // the name planted, in capitals
  Plant plant;
  Operation operation;
  bool refused;  // the operation stops with a refusal naming the file
};

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Returns void because the ASSERT macros need it; a failed one leaves this function only, and the
// caller carries on.
void PlantAt(const std::string& where, Plant plant, const Victim& victim) {
  switch (plant) {
    case Plant::kLink:
      ASSERT_EQ(::symlink(victim.path.c_str(), where.c_str()), 0);
      break;
    case Plant::kHardLink:
      ASSERT_EQ(::link(victim.path.c_str(), where.c_str()), 0);
      break;
    case Plant::kDanglingLink:
      ASSERT_EQ(::symlink(victim.nowhere.c_str(), where.c_str()), 0);
      break;
    case Plant::kFolder:
      ASSERT_EQ(::mkdir(where.c_str(), 0755), 0);
      break;
  }
}

const char* PlantName(Plant plant) {
  switch (plant) {
    case Plant::kLink:
      return "a link to the victim";
    case Plant::kHardLink:
      return "a hard link to the victim";
    case Plant::kDanglingLink:
      return "a link to nowhere";
    case Plant::kFolder:
      return "a folder";
  }
  // Reached only by a value outside the enum, since all four cases return.
  return "";
}

// Deliberately out of key order, with the marked golfer in the middle: the tests rely on index 1
// being the one the filter takes out.
std::vector<GolferRecord> Golfers() {
  GolferRecord marked = MakeGolfer("BAKER", "Baker", "Bo", {{90, 70}}, 2, 19);
  marked.Mark.Set("*");
  return {MakeGolfer("CARTER", "Carter", "Cy", {{80, 70}}, 3, 10), marked,
          MakeGolfer("ADAMS", "Adams", "Al", {{85, 71}}, 1, 13)};
}

TEST(HostileFolder, NoPlantedNameReachesAFileOutsideTheFolderOrLosesAGolfer) {
  // Each of the 14 rows runs twice, with the name in capitals and in lower case, which makes 28
  // runs.
  const HostileCase cases[] = {
      {"GOLFFILT.DAT", Plant::kLink, Operation::kFilter, false},
      {"GOLFFILT.DAT", Plant::kHardLink, Operation::kFilter, false},
      {"GOLFFILT.DAT", Plant::kDanglingLink, Operation::kFilter, false},
      {"GOLF.BAK", Plant::kLink, Operation::kStartUp, true},
      {"GOLF.BAK", Plant::kHardLink, Operation::kStartUp, true},
      {"GOLF.BAK", Plant::kDanglingLink, Operation::kStartUp, true},
      {"GOLF.BAK", Plant::kFolder, Operation::kStartUp, true},
      {"GOLF.DAT", Plant::kDanglingLink, Operation::kStartUp, true},
      {"DELETED.DTA", Plant::kLink, Operation::kFilter, true},
      {"DELETED.DTA", Plant::kHardLink, Operation::kFilter, true},
      {"DELETED.DTA", Plant::kDanglingLink, Operation::kFilter, true},
      {"PRINTER.TXT", Plant::kLink, Operation::kPrint, true},
      {"PRINTER.TXT", Plant::kHardLink, Operation::kPrint, true},
      {"PRINTER.TXT", Plant::kDanglingLink, Operation::kPrint, true},
  };
  const std::vector<GolferRecord> golfers = Golfers();
  const std::string old_data = GolfDatBytes(golfers);
  // What a successful filter leaves: BAKER gone and the rest in key order, ADAMS before CARTER.
  const std::string new_data = GolfDatBytes({golfers[2], golfers[0]});
  for (const HostileCase& c : cases) {
    for (const bool lower : {false, true}) {
      const std::string name = lower ? Lower(c.name) : c.name;
      SCOPED_TRACE(name + " " + PlantName(c.plant));
      // golf itself writes PRINTER.TXT in capitals, so a planted lower-case name is not its.
      const bool refused = c.refused && !(lower && c.operation == Operation::kPrint);
      // A fresh victim and folder for each run, so that nothing planted or changed in one reaches
      // the next.
      Victim victim;
      Harness h;
      // At start-up the planted name stands alone; the filter and printing find the golfers.
      if (c.operation != Operation::kStartUp) WriteFileBytes(h.dir.File("GOLF.DAT"), old_data);
      // Planted before the printer is made and before StartUp, so golf meets the name from its
      // first step on.
      PlantAt(h.dir.File(name), c.plant, victim);
      const std::unique_ptr<PrinterSink> printer =
          MakeProgramPrinter(nullptr, h.dir.path());
      // Built here instead of using h.con, so that print output goes to the printer made for this
      // folder.
      Console con{h.display, h.keys, h.clock, *printer};

      std::string refusal;
      try {
        StartUp(con, h.store, h.buffer);
        if (c.operation == Operation::kFilter) {
          // The keys are scripted ahead: one Enter lets the filter begin, the other answers its
          // last prompt.
          h.keys.Key(keys::kEnter);
          h.keys.Key(keys::kEnter);
          FilterMarkedRecords(con, h.store, h.buffer);
        } else if (c.operation == Operation::kPrint) {
          PrinterText(con, "ADAMS", Ending::NewLine);
          EndReport(con);
        }
      } catch (const std::system_error& e) {
        // A system_error of another category, such as a plain errno failure, does not count as a
        // refusal.
        EXPECT_EQ(e.code().category(), UnsafeFileCategory()) << e.what();
        refusal = e.what();
      }
      victim.ExpectUnchanged();
      // An empty text means nothing was thrown, so a missing refusal and an unexpected one both
      // fail here.
      EXPECT_EQ(!refusal.empty(), refused) << refusal;
      if (refused) {
        // Looks for the name as planted: for the lower-case run of GOLF.BAK the message must say
        // golf.bak.
        EXPECT_NE(refusal.find(name), std::string::npos) << refusal;
      }

      const std::string data = ReadFileBytes(h.dir.File("GOLF.DAT"));
      if (c.operation == Operation::kStartUp) {
        // Nothing was taken back or created: the planted name is still there as it was.
        EXPECT_FALSE(Victim::Exists(h.dir.File("GOLF.DAT")) && std::string(c.name) != "GOLF.DAT");
        EXPECT_TRUE(Victim::Exists(h.dir.File(name)));
      } else if (c.operation == Operation::kFilter && !refused) {
        // Only the GOLFFILT.DAT rows come here: the filter succeeds despite the planted name,
        // which is gone afterwards.
        EXPECT_EQ(data, new_data);
        EXPECT_EQ(ReadFileBytes(h.dir.File("DELETED.DTA")), ArchiveLine(golfers[1]));
        EXPECT_FALSE(Victim::Exists(h.dir.File(name)));
      } else {
        // Covers the refused filter and both outcomes of printing: the golfers stay as they were
        // and no GOLFFILT.DAT is left behind.
        EXPECT_EQ(data, old_data);
        EXPECT_FALSE(Victim::Exists(h.dir.File("GOLFFILT.DAT")));
      }
      if (c.operation == Operation::kPrint && !refused) {
        // Only the planted printer.txt gets here; the report goes to a separate file in capitals.
        EXPECT_EQ(ReadFileBytes(h.dir.File("PRINTER.TXT")), "ADAMS\r\n");
      }
    }
  }
}

// Two folders that reach one GOLF.DAT: the second copy of golf is refused before it changes
// anything, also after the first has filtered the file.
TEST(HostileFolder, OneGolfDatReachedFromTwoFoldersTakesOneCopyOfGolf) {
  enum class Share { kLinkedFile, kHardLink, kLinkedFolder };
  for (const Share share : {Share::kLinkedFile, Share::kHardLink, Share::kLinkedFolder}) {
    SCOPED_TRACE(static_cast<int>(share));
    Harness first;
    const std::vector<GolferRecord> golfers = Golfers();
    WriteFileBytes(first.dir.File("GOLF.DAT"), GolfDatBytes(golfers));
    TempDir other;
    std::string second_folder = other.path();
    if (share == Share::kLinkedFile) {
      ::symlink(first.dir.File("GOLF.DAT").c_str(), other.File("GOLF.DAT").c_str());
    } else if (share == Share::kHardLink) {
      ::link(first.dir.File("GOLF.DAT").c_str(), other.File("GOLF.DAT").c_str());
    } else {
      // Here the folder itself is the link, so both paths lead to the same directory, not just to
      // the same file.
      second_folder = other.File("club");
      ::symlink(first.dir.path().c_str(), second_folder.c_str());
    }
    // Taken and handed to the store before StartUp, so the first copy already holds the folder
    // when it opens GOLF.DAT.
    InstanceLock first_lock(first.dir.path());
    ASSERT_EQ(first_lock.outcome(), InstanceLock::Outcome::Held);
    first.store.lock = &first_lock;
    StartUp(first.con, first.store, first.buffer);

    // True if the second copy is stopped at either stage: by the folder's lock, or by StartUp
    // throwing DataFileInUse. It is false only when StartUp completes.
    const auto second_refused = [&](const std::string& folder) {
      InstanceLock second_lock(folder);
      if (second_lock.outcome() == InstanceLock::Outcome::HeldByAnother) return true;
      Harness second;
      second.store.directory = folder;
      second.store.lock = &second_lock;
      try {
        StartUp(second.con, second.store, second.buffer);
      } catch (const DataFileInUse&) {
        return true;
      }
      return false;
    };
    EXPECT_TRUE(second_refused(second_folder));
    EXPECT_EQ(first.DataBytes(), GolfDatBytes(golfers));

    // The filter puts a new file in place; a hard link made to it now is held as well.
    first.keys.Key(keys::kEnter);
    first.keys.Key(keys::kEnter);
    FilterMarkedRecords(first.con, first.store, first.buffer);
    TempDir third;
    ASSERT_EQ(::link(first.dir.File("GOLF.DAT").c_str(), third.File("GOLF.DAT").c_str()), 0);
    EXPECT_TRUE(second_refused(third.path()));
    // After the filter the old hard link still names the former file, no longer shared with the
    // first folder. The two symbolic links resolve by name and so reach the new one.
    if (share != Share::kHardLink) {
      EXPECT_TRUE(second_refused(second_folder));
    }
  }
}

}  // namespace
