#pragma once
// Deflation of isolated singular roots, algorithmic form: the deflation
// data of one solution, level by level.
//
// Deflation data (the caller's arrays, made once for levels 0..max):
//  - nv(0..max): the unknowns of the k-times deflated system, nv(0) those
//    of the given system; nv(k) = nv(k-1) + nm(k);
//  - nq(0..max): its equations, nq(k) = 2 nq(k-1) + 1;
//  - nm(1..max): the multipliers added at level k;
//  - B(1..max): heap matrices nv(k-1) by nm(k), h(1..max): heap vectors
//    1..nm(k), random numbers of modulus 1;
//  - x(0..max): x(0) the unknowns of the given system, x(k) the
//    multipliers of level k.
// The deflated system of level k: the nq(k-1) equations of level k-1, the
// nq(k-1) equations J(k-1) B(k) lambda = 0 with lambda = x(k), and
// h(k) lambda - 1 = 0 (no conjugation).
#include "numbers/standard_natural_numbers.hpp"
#include "vectors/standard_complex_vecmats.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_deflation_methods {

using standard_complex_vecmats::vecmat;
using standard_complex_vecvecs::vecvec;

// Adds level k >= 1 with m >= 1 multipliers: nm(k) := m, nv(k) := nv(k-1)
// + m, nq(k) := 2 nq(k-1) + 1, then h(k) := m draws of random1 in index
// order and B(k) := nv(k-1) m further draws, row by row. What B(k) and h(k)
// held is released. An index outside the arrays, k or m below 1, or a
// count beyond the 32-bit naturals raises constraint_error before anything
// is changed or drawn.
void add_deflation_data(natural k, natural m, standard_natural_vectors::vector& nv,
                        standard_natural_vectors::vector& nq, standard_natural_vectors::vector& nm,
                        vecmat& B, vecvec& h);

}  // namespace quellix::standard_deflation_methods
