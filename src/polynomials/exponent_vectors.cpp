/*
 * Evaluates polynomials and systems kept as separate exponent vectors and coefficients, and finds
 * or releases such exponents. The create forms pass the work on to shared detail routines.
 * Evaluation is layered: a system calls the polynomial form per component, which calls the
 * monomial form per term, so exponents and coefficients must be indexed alike.
 */
#include "polynomials/exponent_vectors.hpp"

#include "numbers/errors.hpp"
#include "numbers/standard_complex_ring.hpp"

namespace quellix::exponent_vectors {

namespace {

template <class L>
const auto& deref(const L& link) {
  if (!link) throw constraint_error("null link where a vector is needed");
  return *link;
}

}  // namespace

standard_integer_vecvecs::vecvec create(const standard_complex_polynomials::poly& p) {
  return detail::create(p);
}

exponent_vectors_array create(const standard_complex_poly_systems::poly_sys& p) {
  return detail::create_system(p);
}

standard_integer_vecvecs::vecvec create(const standard_complex_laurentials::poly& p) {
  return detail::create(p);
}

exponent_vectors_array create(const standard_complex_laur_systems::laur_sys& p) {
  return detail::create_system(p);
}

// The first match wins among duplicates, null entries are skipped, and absence gives last() + 1,
// so callers must test the result before indexing.
integer position(const standard_integer_vecvecs::vecvec& ev,
                 const standard_integer_vectors::vector& v) {
  for (integer i = ev.first(); i <= ev.last(); ++i) {
    const auto& e = ev.unchecked(i);
    if (e && standard_integer_vectors::equal(*e, v)) return i;
  }
  return ev.last() + 1;
}

// Multiplies or divides the coefficient |e(i)| times: e = (2, 0, -1), c = 3, x = (2, 5, 4) gives
// 3*2*2/4 = 3.
complex_number eval(const standard_integer_vectors::vector& e, const complex_number& c,
                    const standard_complex_vectors::vector& x) {
  complex_number r = c;
  for (integer i = e.first(); i <= e.last(); ++i) {
    const integer ei = e.unchecked(i);
    // A zero exponent leaves r alone without reading x(i).
    if (ei == 0) continue;
    const complex_number& xi = x(i);
    if (ei > 0) {
      for (integer k = 0; k < ei; ++k) standard_complex_numbers::mul(r, xi);
    } else {
      for (integer k = ei; k < 0; ++k) standard_complex_numbers::div(r, xi);
    }
  }
  return r;
}

complex_number eval(const standard_integer_vecvecs::vecvec& v,
                    const standard_complex_vectors::vector& c,
                    const standard_complex_vectors::vector& x) {
  if (c.empty()) return standard_complex_ring::zero;
  complex_number r = eval(deref(v(c.first())), c.unchecked(c.first()), x);
  // Testing before the increment keeps i from ever passing c.last(), even at the largest integer.
  for (integer i = c.first(); i < c.last();) {
    ++i;
    standard_complex_numbers::add(r, eval(deref(v(i)), c.unchecked(i), x));
  }
  return r;
}

standard_complex_vectors::vector eval(const exponent_vectors_array& v,
                                      const standard_complex_vecvecs::vecvec& c,
                                      const standard_complex_vectors::vector& x) {
  // The result takes the range of x, so the indices of v must lie within it.
  standard_complex_vectors::vector r(x.first(), x.last());
  for (integer i = v.first(); i <= v.last(); ++i)
    r(i) = eval(deref(v.unchecked(i)), deref(c(i)), x);
  return r;
}

void clear(exponent_vectors_array& v) {
  for (auto& entry : v) standard_integer_vecvecs::deep_clear(entry);
}

void clear(link_to_exponent_vectors_array& v) {
  if (!v) return;
  // The contents go first, while v still reaches them.
  clear(*v);
  v.reset();
}

}  // namespace quellix::exponent_vectors
