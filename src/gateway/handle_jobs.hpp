#pragma once
// The dispatch of the gateway: one dense table of 293 entries, indexed by
// the job numbers 0 to 292, whose entries run a job in place or hand it,
// rebased, to the sub-dispatcher of its band:
//
//   10-19   c_to_quellix  job - 10, the number alone (no arrays)
//   20-29   use_syscon    job - 20
//   30-37   use_solcon    job - 30
//   40-65   use_c2fac     job - 40
//   80-104  use_celcon    job - 80
//   130-145 use_solcon    job - 120
//   150-171 use_track     job - 150
//   200-209 use_solcon    job - 170
//
// and in place the jobs 0 to 9, 70 to 73, 76 to 79, 191, 192, 291 and 292.
// Job 79 (no line of the menu) makes a[0] the seed of the library's random
// generator and of the C library's rand(), so one seed fixes every draw.
// Every other number (a negative one included) writes the line
// "  Sorry.  Invalid operation." and gives 1 (exception_lines::
// invalid_operation). The table and the sub-dispatchers it names are
// constants, and a lookup allocates nothing.
//
// handle_jobs lets the exceptions of the jobs pass; use_c2qlx, the C entry,
// turns them into its return code.
namespace quellix::handle_jobs {

// Runs the job with the gateway's number.
int handle_jobs(int job, int* a, int* b, double* c);

}  // namespace quellix::handle_jobs
