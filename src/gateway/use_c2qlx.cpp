// The C entry of the gateway: every exception of a job ends here and
// becomes the job's number as the result, so that none reaches a C or Java
// caller.
#include "gateway/use_c2qlx.h"

#include <charconv>
#include <climits>
#include <string_view>

#include "gateway/handle_jobs.hpp"
#include "numbers/text_files.hpp"

static_assert(sizeof(int) * CHAR_BIT == 32, "the gateway's C ints are 32-bit integers");

namespace {

// The gateway's line for an exception; a failure to write it is dropped,
// since nothing may leave the gateway.
void report_exception(int job) noexcept {
  try {
    namespace tf = quellix::text_files;
    tf::put("Exception raised in use_c2qlx handling job ");
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, job).ptr;
    tf::put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    tf::put_line(".  Will not ignore.");
  } catch (...) {
  }
}

}  // namespace

extern "C" int use_c2qlx(int job, int* a, int* b, double* c) {
  try {
    return quellix::handle_jobs::handle_jobs(job, a, b, c);
  } catch (...) {
    report_exception(job);
    return job;
  }
}
