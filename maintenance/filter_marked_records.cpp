#include "maintenance/filter_marked_records.h"

void FilterMarkedRecords(Console&, Store&, GolferRecord&) {}
