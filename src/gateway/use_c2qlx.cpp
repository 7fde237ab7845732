// The C entry of the gateway: every exception of a job ends here and
// becomes the job's number as the result, so that none reaches a C or Java
// caller.
#include "gateway/use_c2qlx.h"

#include <climits>

#include "gateway/exception_lines.hpp"
#include "gateway/handle_jobs.hpp"

static_assert(sizeof(int) * CHAR_BIT == 32, "the gateway's C ints are 32-bit integers");

extern "C" int use_c2qlx(int job, int* a, int* b, double* c) {
  try {
    return quellix::handle_jobs::handle_jobs(job, a, b, c);
  } catch (...) {
    quellix::exception_lines::report("Exception raised in use_c2qlx handling job ", job,
                                     ".  Will not ignore.");
    return job;
  }
}
