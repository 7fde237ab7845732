/*
 * Moves between a system in n unknowns and the smaller one left when the unknowns marked 0 in a
 * zero type are set to zero. On the way down, terms vanish or lose their marked exponents, and
 * constant polynomials can be filtered out; on the way back, zeros are put into the solutions
 * again and the lists merged. The polynomial and Laurent overloads share templates, which rely on
 * nbz being the exact count of 0 entries in z.
 */
#include "polyhedral/continuation/standard_stable_homotopies.hpp"

#include <memory>

#include "numbers/errors.hpp"
#include "polynomials/generic_polynomial_arithmetic.hpp"

namespace quellix::standard_stable_homotopies {

namespace {

namespace scs = standard_complex_solutions;

// Exact comparison without a tolerance: 1e-300 counts as nonzero, so a coordinate that is only
// nearly zero leads to another zero type.
bool is_zero(const standard_complex_numbers::complex_number& c) {
  return c.re == 0.0 && c.im == 0.0;
}

// A copy of s but for its coordinates, which become v.
solution with_coordinates(const solution& s, cvector v) {
  solution r(v.last() >= v.first() ? v.last() - v.first() + 1 : 0);
  r.t = s.t;
  r.m = s.m;
  // Renumbers from 1 whatever the range of v: a vector over 0..2 fills r.v(1) to r.v(3).
  for (integer i = v.first(), k = 1; i <= v.last(); ++i, ++k) r.v(k) = v(i);
  r.err = s.err;
  r.rco = s.rco;
  r.res = s.res;
  return r;
}

template <class Term>
bool vanishes(const Term& t, const zero_type_vector& z, integer nbz) {
  if (nbz <= 0 || !t.dg) return false;
  // A negative exponent of a Laurent term counts as well as a positive one.
  for (integer i = z.first(); i <= z.last(); ++i)
    if (z(i) == 0 && t.dg->contains(i) && (*t.dg)(i) != 0) return true;
  return false;
}

template <class Term>
Term substitute(const Term& t, const zero_type_vector& z, integer nbz) {
  if (nbz <= 0 || !t.dg) {
    Term c;
    generic_polynomials::copy(t, c);
    return c;
  }
  if (vanishes(t, z, nbz)) return Term{{0.0, 0.0}, nullptr};
  const auto& d = *t.dg;
  // k advances only at unmarked unknowns, which closes the gaps: exponents (2,0,3) with z =
  // (1,0,1) and nbz = 1 become (2,3). With z = (0,1,1) the 2 has already made the term vanish.
  Term r{t.cf, std::make_shared<std::remove_cvref_t<decltype(d)>>(d.first(), d.last() - nbz)};
  integer k = d.first();
  for (integer i = d.first(); i <= d.last(); ++i)
    if (z(i) != 0) (*r.dg)(k++) = d(i);
  return r;
}

template <class P>
P substitute_poly(const P& p, const zero_type_vector& z, integer nbz) {
  P r;
  generic_polynomials::walk_terms(
      p, [&](const auto& t) { generic_polynomials::add(r, substitute(t, z, nbz)); });
  return r;
}

template <class S>
S substitute_system(const S& p, const zero_type_vector& z, integer nbz) {
  S r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) r(i) = substitute_poly(p(i), z, nbz);
  return r;
}

template <class S>
S filtered(const S& p) {
  // Counted first because r needs its range when it is made. If polynomial 2 of 1..3 is constant,
  // r runs over 1..2 and polynomial 3 lands at index 2; with none left the range is empty.
  integer count = 0;
  for (integer i = p.first(); i <= p.last(); ++i)
    if (generic_polynomials::degree(p(i)) > 0) ++count;
  S r(p.first(), p.first() + count - 1);
  integer k = p.first();
  for (integer i = p.first(); i <= p.last(); ++i)
    if (generic_polynomials::degree(p(i)) > 0) r(k++) = p(i);
  return r;
}

}  // namespace

integer number_of_zeroes(const zero_type_vector& z) {
  integer res = 0;
  for (integer x : z) {
    // A negative entry overrides zeros already counted: (0,-1,0) gives -1, not 2.
    if (x < 0) return -1;
    if (x == 0) ++res;
  }
  return res;
}

void zero_type(const cvector& v, integer& nz, zero_type_vector& z) {
  z = zero_type_vector(v.first(), v.last());
  nz = 0;
  for (integer i = v.first(); i <= v.last(); ++i) {
    z(i) = is_zero(v(i)) ? 0 : 1;
    if (z(i) == 0) ++nz;
  }
}

solution remove_zeroes(const solution& s, integer nz, const zero_type_vector& z) {
  require(nz >= 0 && nz <= s.n, "a number of zeroes outside the dimension");
  cvector v(1, s.n - nz);
  integer k = 1;
  for (integer i = 1; i <= s.n; ++i)
    if (z(i) != 0) v(k++) = s.v(i);
  // With more zeros in z than nz, the tail of v would stay unfilled, and k ends too low. For s.n =
  // 3, z = (1,0,1) and nz = 1 it ends at 3, as required.
  require(k == s.n - nz + 1, "a number of zeroes that is not the zero type's");
  return with_coordinates(s, std::move(v));
}

cvector insert_zeroes(const cvector& v, const zero_type_vector& z) {
  cvector r(z.first(), z.last());
  // k moves only where z is not 0: v = (a,b) with z = (1,0,1) gives (a,0,b).
  integer k = v.first();
  for (integer i = z.first(); i <= z.last(); ++i)
    r(i) = z(i) == 0 ? standard_complex_numbers::complex_number{0.0, 0.0} : v(k++);
  return r;
}

solution insert_zeroes(const solution& s, const zero_type_vector& z) {
  require(z.first() == 1 || z.empty(), "a zero type not indexed from 1");
  return with_coordinates(s, insert_zeroes(s.v, z));
}

solution_list insert_zeroes(const solution_list& sols, const zero_type_vector& z) {
  solution_list first, last;
  for (const auto& ls : items(sols)) scs::append(first, last, insert_zeroes(*ls, z));
  return first;
}

solution origin(integer n, integer m) {
  solution s(n);
  s.t = {1.0, 0.0};
  s.m = m;
  s.err = 0.0;
  s.rco = 1.0;
  s.res = 0.0;
  return s;
}

bool is_same(const solution& s1, const solution& s2) {
  integer n1 = 0, n2 = 0;
  zero_type_vector z1, z2;
  zero_type(s1.v, n1, z1);
  zero_type(s2.v, n2, z2);
  // The last test demands that all coordinates are zero, so (0,5) is not the same as another
  // (0,5): one zero in dimension 2.
  return n1 == n2 && standard_integer_vectors::equal(z1, z2) && n1 == s1.n;
}

bool vanish_by_zeroes(const poly_term& t, const zero_type_vector& z, integer nbz) {
  return vanishes(t, z, nbz);
}
bool vanish_by_zeroes(const laur_term& t, const zero_type_vector& z, integer nbz) {
  return vanishes(t, z, nbz);
}

poly_term substitute_zeroes(const poly_term& t, const zero_type_vector& z, integer nbz) {
  return substitute(t, z, nbz);
}
laur_term substitute_zeroes(const laur_term& t, const zero_type_vector& z, integer nbz) {
  return substitute(t, z, nbz);
}
poly substitute_zeroes(const poly& p, const zero_type_vector& z, integer nbz) {
  return substitute_poly(p, z, nbz);
}
laur substitute_zeroes(const laur& p, const zero_type_vector& z, integer nbz) {
  return substitute_poly(p, z, nbz);
}
poly_sys substitute_zeroes(const poly_sys& p, const zero_type_vector& z, integer nbz) {
  return substitute_system(p, z, nbz);
}
laur_sys substitute_zeroes(const laur_sys& p, const zero_type_vector& z, integer nbz) {
  return substitute_system(p, z, nbz);
}

poly_sys filter(const poly_sys& p) { return filtered(p); }
laur_sys filter(const laur_sys& p) { return filtered(p); }

void merge_and_concat(solution_list& first, solution_list& last, const solution_list& sols) {
  for (const auto& ls : items(sols)) {
    const solution& s = *ls;
    bool merged = false;
    // The search also covers solutions appended earlier in this call, so two origins within sols
    // merge too: multiplicities 2 and 3 leave one origin with 5. Solutions off the origin find no
    // match and are appended even when repeated.
    for (const auto& item : items(first)) {
      solution& r = *item;
      if (is_same(s, r)) {
        r.m = r.m + s.m;
        merged = true;
        break;
      }
    }
    if (!merged) scs::append(first, last, s);
  }
}

}  // namespace quellix::standard_stable_homotopies
