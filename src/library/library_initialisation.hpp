#pragma once
// The initialisation of the whole library. Runs the initialiser of every
// layer whose modules keep state, bottom up (numbers, polynomials, then the
// layers above them), so that every module starts from its documented
// state: the multiprecision constants and the rings' zero and one, no symbol
// table, the random seed from the process identifier, default continuation
// parameters, no homotopy, no set structure and no linear-product system.
// A caller that enters the library from outside (the gateway, the Java
// bridge) calls it once before anything else; only its first call does
// anything, so a later call changes nothing.
namespace quellix::library_initialisation {

void initialise_library();

}  // namespace quellix::library_initialisation
