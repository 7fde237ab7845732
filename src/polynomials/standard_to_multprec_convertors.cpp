/*
 * Converts polynomials and systems with standard complex coefficients to multiprecision ones, and
 * changes the size of coefficients that are already multiprecision. Both tasks walk the term list
 * and add new terms to a fresh polynomial. The set_size functions all end in resize_coefficients,
 * which gets the matching size setter for real or complex coefficients as an argument.
 */
#include "polynomials/standard_to_multprec_convertors.hpp"

#include <utility>

#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_floating_numbers.hpp"

namespace quellix::standard_to_multprec_convertors {

namespace {

// p rebuilt by adding, in list order, each term with a copy of its
// coefficient brought to size words (add copies the term once more).
template <class Poly, class SetSize>
void resize_coefficients(Poly& p, natural size, SetSize set) {
  Poly r;
  // The terms are seen as const here, so the size is set on a copy of the coefficient.
  walk_terms(p, [&](const auto& t) {
    std::remove_cvref_t<decltype(t)> c;
    abstract_ring::copy(t.cf, c.cf);
    set(c.cf, size);
    c.dg = t.dg;
    add(r, c);
  });
  // p is replaced only after the whole walk, so an exception on the way leaves its old terms in
  // place.
  p = std::move(r);
}

const auto floating_size = [](multprec_floating_numbers::floating_number& f, natural s) {
  multprec_floating_numbers::set_size(f, s);
};
const auto complex_size = [](multprec_complex_numbers::complex_number& c, natural s) {
  multprec_complex_number_tools::set_size(c, s);
};

}  // namespace

standard_natural_vectors::link_to_vector convert(
    const standard_natural_vectors::link_to_vector& d) {
  // A null pointer stays null; otherwise the result gets a separate vector, so later changes to
  // one do not reach the other.
  if (!d) return nullptr;
  return std::make_shared<standard_natural_vectors::vector>(*d);
}

multprec_complex_polynomials::poly convert(const standard_complex_polynomials::poly& p) {
  multprec_complex_polynomials::poly r;
  standard_complex_polynomials::walk_terms(p, [&r](const standard_complex_polynomials::term& t) {
    const multprec_complex_polynomials::term c{multprec_complex_number_tools::create(t.cf),
                                               convert(t.dg)};
    multprec_complex_polynomials::add(r, c);
  });
  return r;
}

multprec_complex_poly_systems::poly_sys convert(const standard_complex_poly_systems::poly_sys& p) {
  multprec_complex_poly_systems::poly_sys r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) r(i) = convert(p(i));
  return r;
}

void set_size(multprec_floating_polynomials::poly& p, natural size) {
  resize_coefficients(p, size, floating_size);
}
void set_size(multprec_complex_polynomials::poly& p, natural size) {
  resize_coefficients(p, size, complex_size);
}
void set_size(multprec_floating_poly_systems::poly_sys& p, natural size) {
  // Polynomials are replaced one by one: an exception at the third leaves the first two at the new
  // size.
  for (multprec_floating_polynomials::poly& q : p) set_size(q, size);
}
void set_size(multprec_complex_poly_systems::poly_sys& p, natural size) {
  for (multprec_complex_polynomials::poly& q : p) set_size(q, size);
}

}  // namespace quellix::standard_to_multprec_convertors
