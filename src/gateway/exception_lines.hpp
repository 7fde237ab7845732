#pragma once
// The line that a dispatcher of the gateway writes on the current output
// for an exception of a job: a head, the job's number without blanks and a
// tail. It allocates nothing, and a failure to write it is dropped, since
// nothing may leave the gateway.
#include <string_view>

namespace quellix::exception_lines {

void report(std::string_view head, int job, std::string_view tail) noexcept;

}  // namespace quellix::exception_lines
