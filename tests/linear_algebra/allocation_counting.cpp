// The counting replacement of the global operator new of this test program.
#include "../common/allocation_counting.cpp"  // NOLINT(bugprone-suspicious-include)
