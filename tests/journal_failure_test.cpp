// A journal golf cannot write: the change is written all the same, and the user is told on
// rows 22 and 23 before the operation goes on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>

#include "golfers/add_golfers.h"
#include "golfers/mark_unmark.h"
#include "maintenance/filter_marked_records.h"
#include "store/key_index.h"
#include "tests/child_process.h"
#include "tests/test_support.h"

namespace {

TEST(JournalFailure, AFolderAReadOnlyOrAFullJournalIsToldAndTheMarkStands) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> prepare;  // before golf opens the folder
    std::function<std::string()> limit;           // in the child, once GOLF.DAT is open
    int column;  // where the centred message starts
    const char* reason;
    std::string journal_after;  // what GOLF.LOG holds afterwards; "-" when it is a folder
  };
  const std::string earlier(600, 'x');
  const Case cases[] = {
      {"folder", [](const TempDir& d) { ::mkdir(d.File("GOLF.LOG").c_str(), 0755); },
       [] { return std::string(); }, 8, "Path/File access error", "-"},
      {"read-only",
       [&](const TempDir& d) {
         WriteFileBytes(d.File("GOLF.LOG"), earlier + "\n");
         ::chmod(d.File("GOLF.LOG").c_str(), 0444);
       },
       // As root the child gives up the right to write what it may not.
       []() -> std::string {
         if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return "setuid";
         return "";
       },
       10, "Permission denied", earlier + "\n"},
      {"full (a file-size limit)",
       [&](const TempDir& d) { WriteFileBytes(d.File("GOLF.LOG"), earlier + "\n"); },
       []() -> std::string {
         ::signal(SIGXFSZ, SIG_IGN);
         // The mark's write ends at byte 214; the journal's 601 bytes and a line do not fit.
         const rlimit rl{620, 620};
         return ::setrlimit(RLIMIT_FSIZE, &rl) == 0 ? "" : "setrlimit";
       },
       14, "Disk full", earlier + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    c.prepare(h.dir);
    ::chmod(h.dir.path().c_str(), 0755);
    const ChildEnd end = InChild([&]() -> std::string {
      h.OpenWith({MakeGolfer("CARTER", "Carter", "Cy", {{90, 70}}, 8, 18), MakeGolfer("ADAMS")});
      if (std::string failed = c.limit(); !failed.empty()) return failed;
      if (!FindKey(h.store, "CARTER", h.buffer)) return "not found";
      h.con.LastKey = "M";
      // The script has no key: the run stops at the first wait, the journal's message.
      h.Run([&] { MarkUnmark(h.con, h.store, h.buffer); });
      return h.Row(22) + "|" + h.Row(23);
    });
    EXPECT_EQ(end.status, 0) << end.said;
    EXPECT_EQ(end.said,
              RowWith({{c.column, " Saved, but GOLF.LOG could not be written: " +
                                      std::string(c.reason) + " "}}) +
                  "|" + RowWith({{27, " Press any key to continue "}}));
    EXPECT_TRUE(h.RecordInFile(1).IsMarked());
    if (c.journal_after != "-") {
      EXPECT_EQ(h.JournalText(), c.journal_after);
    }
  }
}

// An addition whose journal is refused: the message stands on rows 22 and 23 alone, the
// question it answers wiped.
TEST(JournalFailure, AnAdditionWhoseJournalIsRefusedTellsItOnCleanRows) {
  Harness h;
  ASSERT_EQ(::mkdir(h.dir.File("GOLF.LOG").c_str(), 0755), 0);
  h.OpenWith({});
  h.keys.Key(keys::kEnter);
  for (const char* entry : {"NEWCOMER", "07-08-26", "Novak", "Nina", "41", "1", "90", "70"}) {
    h.keys.Line(entry);
  }
  h.keys.Key("Y");
  // The script ends there: the run stops at the journal's message.
  h.Run([&] { AddGolfers(h.con, h.store, h.buffer, h.lists); });
  EXPECT_EQ(h.Row(22), RowWith({{8, " Saved, but GOLF.LOG could not be written: Path/File access "
                                    "error "}}));
  EXPECT_EQ(h.Row(23), RowWith({{27, " Press any key to continue "}}));
  EXPECT_EQ(h.store.RecordCount, 1);
}

// The filter's journal refused: the new GOLF.DAT is in place all the same, and the failure is
// told once the index is rebuilt, before the filter's last prompt.
TEST(JournalFailure, AFilterWhoseJournalIsRefusedStandsAndTellsIt) {
  Harness h;
  ASSERT_EQ(::mkdir(h.dir.File("GOLF.LOG").c_str(), 0755), 0);
  GolferRecord marked = MakeGolfer("BAKER");
  marked.Mark.Set("*");
  const GolferRecord kept = MakeGolfer("ADAMS");
  h.OpenWith({marked, kept});
  h.keys.Key(keys::kEnter);
  // The script ends there: the run stops at the journal's message.
  h.Run([&] { FilterMarkedRecords(h.con, h.store, h.buffer); });
  EXPECT_EQ(h.Row(22), RowWith({{8, " Saved, but GOLF.LOG could not be written: Path/File access "
                                    "error "}}));
  EXPECT_EQ(h.Row(23), RowWith({{27, " Press any key to continue "}}));
  EXPECT_EQ(h.DataBytes(), GolfDatBytes({kept}));
}

}  // namespace
