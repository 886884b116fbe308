#pragma once
// A run of the program in a test: the console on test doubles and the store on a temporary
// folder, with the shared buffers.
#include "tests/console_harness.h"
#include "tests/store_harness.h"

struct Harness : ConsoleHarness, StoreHarness {};
