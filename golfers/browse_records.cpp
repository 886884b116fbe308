#include "golfers/browse_records.h"

void BrowseRecords(Console&, Store&, GolferRecord&) {}
