#include "reports/print_all_records.h"

void PrintAllRecords(Console&, Store&, GolferRecord&) {}
