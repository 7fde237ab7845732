#pragma once
// Newton interpolation of a function of n complex variables known on a grid.
// Multivariate divided differences computed in place on a triangular grid
// of total degree d or on the full square grid, the Newton form multiplied
// out into a polynomial, evaluated at a point and measured on a grid.
//
// Nodes are a vecvec indexed 1..n whose entry k holds the nodes
// x_k(0), x_k(1), ... of variable k; values and divided differences are
// nested vectors of depth n, range 0..d at the top and stored square (every
// level 0..d). The Newton form of coefficients f is
//   p(z) = sum over i1 + ... + in <= d of f[i1..in] prod_k prod_{m < ik} (z_k - x_k(m)).
// Equal nodes of one variable divide by zero; nothing here guards against
// them, and the first checked operation on a value that is not finite
// raises. A null entry in a nested vector raises constraint_error.
#include <memory>

#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_nesvecs.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::standard_nvariate_interpolators {

using standard_complex_nesvecs::link_to_nesvec;
using standard_complex_nesvecs::nesvec;
using standard_complex_numbers::complex_number;
using standard_complex_polynomials::poly;
using standard_complex_vectors::vector;
using standard_complex_vecvecs::vecvec;

// Nodes and divided differences bundled for callers; the operations below
// take them apart.
struct newton_form_rep {
  newton_form_rep(integer n_, integer d_) : n(n_), d(d_), x(1, n_) {}
  integer n;
  integer d;
  vecvec x;          // 1..n, null entries until set
  link_to_nesvec f;  // depth n, range 0..d, null until set
};
using newton_form = std::shared_ptr<newton_form_rep>;
using newton_forms = ranged_arrays::ranged_array<newton_form>;

// f2 at every index tuple of f1 := (f1 entry - f2 entry) / dx; f1's ranges
// drive the loops.
void adjust_divided_differences(const complex_number& dx, const nesvec& f1, nesvec& f2);

// A new nesvec of depth n and range 0..d (y must have that shape, else
// constraint_error) holding the divided differences of y on the triangular
// grid, respectively on the square grid.
[[nodiscard]] link_to_nesvec create(natural n, natural d, const vecvec& x, const nesvec& y);
[[nodiscard]] link_to_nesvec create_on_square(natural n, natural d, const vecvec& x,
                                              const nesvec& y);

// The Newton form as a polynomial in the unknowns 1..n (the entries of x).
[[nodiscard]] poly expand(const nesvec& f, const vecvec& x);

// p(a) term by term; the reporting form writes one line per term,
// "+ f[ i1 ... in]*(pt(j)-x(j)(m))..." with a factor per product.
[[nodiscard]] complex_number eval0(const nesvec& f, const vecvec& x, const vector& a);
[[nodiscard]] complex_number eval0(text_files::file_type& file, const nesvec& f, const vecvec& x,
                                   const vector& a);
// p(a) by nesting the factors: Horner's rule in one variable, the value of
// eval0 in several (whose lines the reporting form then writes).
[[nodiscard]] complex_number eval(const nesvec& f, const vecvec& x, const vector& a);
[[nodiscard]] complex_number eval(text_files::file_type& file, const nesvec& f, const vecvec& x,
                                  const vector& a);

// The largest absval of a value of y minus the form at its grid point,
// over every tuple of y's ranges; eval_grid reports every node and sample.
[[nodiscard]] double eval_grid(text_files::file_type& file, const vecvec& x, const nesvec& y,
                               const nesvec& f);
[[nodiscard]] double maximal_error(const vecvec& x, const nesvec& y, const nesvec& f);

}  // namespace quellix::standard_nvariate_interpolators
