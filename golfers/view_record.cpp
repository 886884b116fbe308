#include "golfers/view_record.h"

void ViewRecord(Console&, Store&, GolferRecord&) {}
