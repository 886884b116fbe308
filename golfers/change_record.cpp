#include "golfers/change_record.h"

void ChangeRecord(Console&, Store&, GolferRecord&, WorkLists&) {}
