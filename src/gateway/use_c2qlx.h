#ifndef QUELLIX_GATEWAY_USE_C2QLX_H
#define QUELLIX_GATEWAY_USE_C2QLX_H
/* The job gateway of the library: every operation is reached through this
   one function, by a job number and three arrays, a and b of 32-bit ints
   and c of doubles, element 0 first. Which elements a job reads and writes
   is fixed per job; an array that a job does not use may be null. The
   result is 0 on success and nonzero on failure: an unknown job number
   writes "  Sorry.  Invalid operation." and gives 1, and a job that fails
   by an exception writes "Exception raised in use_c2qlx handling job ",
   the number and ".  Will not ignore." and gives the job number. Nothing
   else leaves the function: no exception reaches the caller.

   Job 0 writes the menu of the jobs. Every module starts in its documented
   state; a C++ caller runs gateway_initialisation::initialise_gateway()
   once before its first job, as the Java bridge's initAdaEnvironment does.
   One caller thread at a time: the library's state is global and
   unlocked. */

#ifdef __cplusplus
extern "C" {
#endif

int use_c2qlx(int job, int* a, int* b, double* c);

#ifdef __cplusplus
}
#endif

#endif
