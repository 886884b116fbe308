/*
 * Reopens the data file and, if it holds records, has the index loaded anew, while row 16 tells
 * the user how far it is.
 */
#include "maintenance/rebuild_index.h"

#include <string>

#include "console/standard_screen.h"
#include "store/data_file.h"
#include "store/key_index.h"

void RebuildIndex(Console& con, Store& store, GolferRecord& buffer) {
  // Comes first, as it sets the RecordCount tested and printed below.
  OpenDataFile(store);
  if (store.RecordCount != 0) {
    CenterText(con, 16, "Sorting by Key Name and building the index...");
    LocateShape(con, 16, 64, 1, 0, 13);
    con.display.Present(con.screen);  // shown while the index is built
    LoadIndex(store, buffer);
    Locate(con, 16, 6);
    // Wipes columns 6 to 75, so nothing of the sorting message stays around the count.
    PrintText(con, std::string(70, ' '), Ending::NewLine);
    Locate(con, 16, 20);
    PrintNumber(con, store.RecordCount, Ending::Continue);
    PrintText(con, "records have been sorted and indexed", Ending::NewLine);
  } else {
    CenterText(con, 16, "There are no records in the Golf.DAT file");
  }
  LocateShape(con, con.screen.row, con.screen.column, 1, 11, 13);
}
