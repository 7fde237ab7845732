// The newton test program counts allocations with the same replacement of
// the global operator new (plain, array and nothrow forms) as the
// continuation tests; each test program links its own copy of it.
#include "../continuation/allocation_counting.cpp"  // NOLINT(bugprone-suspicious-include)
