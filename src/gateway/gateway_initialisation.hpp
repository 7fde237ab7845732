#pragma once
// The initialisation of the gateway, and through it of the whole library:
// the one initialiser that a caller from outside runs (the Java bridge's
// initAdaEnvironment, a C program) before its first job. It first runs the
// library's initialiser (every layer below, bottom up), then the gateway's
// modules with state: the systems container, the solutions container,
// the operations state and the cells container; with QUELLIX_SEED set to
// a seed, it seeds rand() with it as the library's generator is, so one
// seed fixes the draws of every job and C function. Only its first call
// does anything, so a later call changes nothing.
namespace quellix::gateway_initialisation {

void initialise_gateway();

}  // namespace quellix::gateway_initialisation
