/*
 * Applies signed permutations to vectors, terms, polynomials and systems, and tests whether one
 * vector is a rearrangement of another. The products pass their operands to the templates of the
 * header's detail namespace, which check the ranges and build a new result. For a system the side
 * on which p stands decides: on the right it acts on the unknowns, on the left on the equations.
 * The rearrangement tests share one matching loop and differ just in the predicate they give it.
 */
#include "polynomials/permute_operations.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quellix::permute_operations {

namespace {

using cvec = standard_complex_vectors::vector;
using fvec = standard_floating_vectors::vector;
using ivec = standard_integer_vectors::vector;
using nvec = standard_natural_vectors::vector;
using complex_number = standard_complex_numbers::complex_number;

// The first fit: entry i of u, in increasing order, takes the first entry
// of w that matches and that no earlier entry of u took. What the earlier
// entries took is kept as one flag per entry of w, so that any index of w,
// 0 included, can be given.
template <class V, class Match>
bool fits(const V& u, const V& w, Match match) {
  // Ranges are compared, not lengths, so 0..2 and 1..3 do not fit. Past this line one n bounds
  // both vectors.
  if (u.first() != w.first() || u.last() != w.last()) return false;
  std::vector<bool> taken(static_cast<std::size_t>(w.length()), false);
  const std::int64_t n = u.length();
  for (std::int64_t i = 0; i < n; ++i) {
    // The search restarts at 0 because an entry skipped as unequal may suit a later i. With tol
    // 0.5, u = (1.0, 1.8) and w = (1.5, 1.0) give false: 1.0 takes 1.5, and 1.8 is 0.8 away from
    // what is left.
    std::int64_t j = 0;
    while (j < n && (taken[static_cast<std::size_t>(j)] || !match(u.data()[i], w.data()[j]))) ++j;
    if (j == n) return false;
    taken[static_cast<std::size_t>(j)] = true;
  }
  // All n entries of u took different entries of w, so none of w is left over and no second check
  // from its side is needed.
  return true;
}

bool same_integer(integer a, integer b) { return a == b; }
// Widened to 64 bits before negating, as the least 32-bit integer has no 32-bit opposite.
bool opposite_integer(integer a, integer b) { return std::int64_t{b} == -std::int64_t{a}; }

// The bound itself matches. Two equal infinities do not, since their difference is not a number.
bool near(double a, double b, double tol) { return std::abs(b - a) <= tol; }

bool same_complex(const complex_number& a, const complex_number& b) {
  return b.re == a.re && b.im == a.im;
}
// Bounds each part, not the modulus: for tol 1 a difference of 0.9 + 0.9i matches.
bool near_complex(const complex_number& a, const complex_number& b, double tol) {
  return near(a.re, b.re, tol) && near(a.im, b.im, tol);
}
complex_number negative(const complex_number& a) { return {-a.re, -a.im}; }

}  // namespace

// ---------------------------------------------------------------------------
// Vectors, terms, polynomials and systems.

nvec operator*(const signed_permutation& p, const nvec& v) { return detail::permuted(p, v); }
// Both operands have the same type, so their order matters: p = (2, -1) and v = (5, 7) give (7,
// -5).
ivec operator*(const signed_permutation& p, const ivec& v) { return detail::permuted(p, v); }
fvec operator*(const signed_permutation& p, const fvec& v) { return detail::permuted(p, v); }
cvec operator*(const signed_permutation& p, const cvec& v) { return detail::permuted(p, v); }

// With p = (2, -1) the term 3*x1^2*x2 becomes -3*x1*x2^2: the exponents change places and the one
// negative entry flips the coefficient.
standard_complex_polynomials::term operator*(const signed_permutation& p,
                                             const standard_complex_polynomials::term& t) {
  return detail::permuted_term(p, t);
}

standard_complex_polynomials::poly operator*(const signed_permutation& p,
                                             const standard_complex_polynomials::poly& q) {
  return detail::permuted_poly(p, q);
}

standard_complex_poly_systems::poly_sys operator*(const standard_complex_poly_systems::poly_sys& s,
                                                  const signed_permutation& p) {
  return detail::permuted_unknowns(s, p);
}

// Here p must span the range of the equations, whereas above it must span that of the exponent
// vectors.
standard_complex_poly_systems::poly_sys operator*(
    const signed_permutation& p, const standard_complex_poly_systems::poly_sys& s) {
  return detail::permuted_equations(p, s);
}

standard_complex_laurentials::term operator*(const signed_permutation& p,
                                             const standard_complex_laurentials::term& t) {
  return detail::permuted_term(p, t);
}

standard_complex_laurentials::poly operator*(const signed_permutation& p,
                                             const standard_complex_laurentials::poly& q) {
  return detail::permuted_poly(p, q);
}

standard_complex_laur_systems::laur_sys operator*(const standard_complex_laur_systems::laur_sys& s,
                                                  const signed_permutation& p) {
  return detail::permuted_unknowns(s, p);
}

standard_complex_laur_systems::laur_sys operator*(
    const signed_permutation& p, const standard_complex_laur_systems::laur_sys& s) {
  return detail::permuted_equations(p, s);
}

// ---------------------------------------------------------------------------
// Rearrangements.

bool permutable(const nvec& u, const nvec& w) { return fits(u, w, same_integer); }
bool permutable(const ivec& u, const ivec& w) { return fits(u, w, same_integer); }
bool permutable(const fvec& u, const fvec& w) {
  return fits(u, w, [](double a, double b) { return b == a; });
}
bool permutable(const cvec& u, const cvec& w) { return fits(u, w, same_complex); }
bool permutable(const fvec& u, const fvec& w, double tol) {
  return fits(u, w, [tol](double a, double b) { return near(a, b, tol); });
}
bool permutable(const cvec& u, const cvec& w, double tol) {
  return fits(u, w, [tol](const complex_number& a, const complex_number& b) {
    return near_complex(a, b, tol);
  });
}

bool sign_permutable(const nvec& u, const nvec& w) {
  return fits(u, w,
              [](integer a, integer b) { return same_integer(a, b) || opposite_integer(a, b); });
}
// Each entry may use its own sign, so (1, 2) fits (-2, 1).
bool sign_permutable(const ivec& u, const ivec& w) {
  return fits(u, w,
              [](integer a, integer b) { return same_integer(a, b) || opposite_integer(a, b); });
}
bool sign_permutable(const fvec& u, const fvec& w) {
  return fits(u, w, [](double a, double b) { return b == a || b == -a; });
}
// Negation turns both parts, so 1 + 2i matches -1 - 2i but not 1 - 2i.
bool sign_permutable(const cvec& u, const cvec& w) {
  return fits(u, w, [](const complex_number& a, const complex_number& b) {
    return same_complex(a, b) || same_complex(negative(a), b);
  });
}
bool sign_permutable(const fvec& u, const fvec& w, double tol) {
  return fits(u, w, [tol](double a, double b) { return near(a, b, tol) || near(-a, b, tol); });
}
bool sign_permutable(const cvec& u, const cvec& w, double tol) {
  return fits(u, w, [tol](const complex_number& a, const complex_number& b) {
    return near_complex(a, b, tol) || near_complex(negative(a), b, tol);
  });
}

}  // namespace quellix::permute_operations
