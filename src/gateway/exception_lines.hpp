#pragma once
// The lines that the dispatchers of the gateway write on the current output
// for a job that fails by an exception and for a number that no job has.
// The exception line (a head, the job's number without blanks and a tail)
// allocates nothing, and a failure to write it is dropped, since nothing
// may leave the gateway.
#include <string_view>

namespace quellix::exception_lines {

void report(std::string_view head, int job, std::string_view tail) noexcept;

// Writes "  Sorry.  Invalid operation." and returns 1; a failure to write
// it passes to the caller (the gateway's entry reports it as the job's).
int invalid_operation();

}  // namespace quellix::exception_lines
