#include "gateway/systems_container.hpp"

#include <memory>

namespace quellix::systems_container {

namespace {

link_to_poly_sys lp;  // null: the container is empty

poly& polynomial(integer k) {
  require(lp != nullptr, "the systems container is empty");
  require(lp->contains(k), "a polynomial index outside the systems container");
  return lp->unchecked(k);
}

}  // namespace

void initialise() { lp.reset(); }

void initialize(const poly_sys& p) {
  auto copy = std::make_shared<poly_sys>(p.first(), p.last());
  standard_complex_poly_systems::copy(p, *copy);
  lp = std::move(copy);
}

void initialize(integer n) {
  require(n >= 0, "a negative number of polynomials for the systems container");
  lp = std::make_shared<poly_sys>(1, n);
}

link_to_poly_sys retrieve() { return lp; }

integer dimension() { return lp ? lp->last() : 0; }

natural number_of_terms(integer k) {
  if (!lp) return 0;
  return standard_complex_polynomials::number_of_terms(polynomial(k));
}

const poly& retrieve_poly(integer k) {
  if (!lp || !lp->contains(k)) return standard_complex_polynomials::null_poly;
  return lp->unchecked(k);
}

term retrieve_term(integer k, integer i) {
  term result{};
  if (!lp || i <= 0 || i > static_cast<integer>(number_of_terms(k))) return result;
  integer count = 0;
  for (const term& found : terms(polynomial(k))) {
    if (++count == i) {
      result.cf = found.cf;
      if (found.dg) result.dg = std::make_shared<standard_natural_vectors::vector>(*found.dg);
      break;
    }
  }
  return result;
}

void add_term(integer k, const term& t) { standard_complex_polynomials::add(polynomial(k), t); }

void add_poly(integer k, const poly& p) { standard_complex_polynomials::add(polynomial(k), p); }

void clear() { lp.reset(); }

}  // namespace quellix::systems_container
