#pragma once
// Witness sets found on a line b + t v or on an affine plane b + s1 V(1) +
// ... + sk V(k) (given by generators) in the extrinsic embedded form. The
// equations of p in n unknowns, each with a slack term in z_1..z_(n-k),
// followed by the n - k equations of the plane, equation i plus z_i, in
// 2n - k unknowns; and the witness points as solutions of 2n - k
// coordinates, the last n - k zero, with t = 1, m = 1, err = 0, rco = 1 and
// res = 0.
//
// The slack coefficients are unit-circle numbers drawn equation by
// equation, slack unknown by slack unknown. The writers use the titled
// layout of witness sets, which the witness set reader does not read.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::witness_sets_formats {

using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using standard_complex_vectors::vector;
using standard_complex_vecvecs::vecvec;

// p embedded on the line b + t v (p.last() + n - 1 equations) or on the
// plane of b and the k directions v (p.last() + n - k equations).
[[nodiscard]] poly_sys embedded_system(natural n, const vector& b, const vector& v,
                                       const poly_sys& p);
[[nodiscard]] poly_sys embedded_system(natural n, natural k, const vector& b, const vecvec& v,
                                       const poly_sys& p);
// The points b + tau(i) v, in the order of tau, as extrinsic witness
// points; the points of the plane whose coordinates s.v(1..k) the
// solutions of sols give, in list order.
[[nodiscard]] solution_list embedded_extrinsic_solutions(natural n, const vector& b,
                                                         const vector& v, const vector& tau);
[[nodiscard]] solution_list embedded_extrinsic_solutions(natural n, natural k, const vector& b,
                                                         const vecvec& v,
                                                         const solution_list& sols);
// The witness set on the line (the parameters of its points the
// coordinates of the first solution of sols; an empty list raises
// list_is_null) or on the plane (the plane coordinates of its points the
// solutions of sols), in the titled layout. A symbol table of fewer than
// 2n - k names gets the slack names zz1..zz(n-k) first.
void write_embedding(text_files::file_type& file, const poly_sys& p, natural n, const vector& b,
                     const vector& v, const solution_list& sols);
void write_embedding(text_files::file_type& file, const poly_sys& p, natural n, natural k,
                     const vector& b, const vecvec& v, const solution_list& sols);

}  // namespace quellix::witness_sets_formats
