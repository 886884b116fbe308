#include "golfers/add_golfers.h"

void AddGolfers(Console&, Store&, GolferRecord&, WorkLists&) {}
