#pragma once
// The primitive normal of the rows of an integer matrix, computed exactly.
// The rows brought to echelon form by unimodular row operations, each row
// divided by its gcd, a nonzero kernel vector by back substitution, divided
// by the gcd of its entries. Every step runs over 64-bit copies, and over
// multiprecision integers when a step would leave 64 bits, so that only the
// results must fit in 32 bits: an entry of the normal, or the product of
// the first diagonal entries of the echelon form, that does not fit raises
// constraint_error.
#include "linear_algebra/exact_integer_elimination.hpp"
#include "linear_algebra/generic_integer_linear_solvers.hpp"
#include "numbers/standard_natural_numbers.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::exact_normals {

// The normal over the column range of a (indexed from 1); deg receives the
// magnitude of the product of the diagonal entries 1..diagonal of the
// echelon form.
inline standard_integer_vectors::vector primitive_normal(const standard_integer_matrices::matrix& a,
                                                         integer diagonal, natural& deg) {
  namespace ex = exact_integer_elimination;
  namespace gils = generic_integer_linear_solvers;
  return ex::exactly([&]<class W>() {
    using D = gils::domain<W>;
    generic_matrices::matrix<W> w = ex::widen<W>(a);
    gils::upper_triangulate(w);
    W product = D::one();
    for (index i = 1; i <= diagonal; ++i) product = D::times(product, w.unchecked(i, i));
    gils::scale(w);
    generic_vectors::vector<W> x;
    gils::solve0(w, x);
    W g = D::zero();
    for (const W& e : x) g = D::gcd(g, e);
    if (D::less(D::one(), g))
      for (W& e : x) e = D::quotient(e, g);
    deg = static_cast<natural>(ex::to_integer(D::magnitude(product)));
    return ex::narrow(x);
  });
}

}  // namespace quellix::exact_normals
