/*
 * Gives product systems their ownership rules: copying builds new factor lists, while assignment
 * and destruction first release the lists held.
 */
#include "start_systems/standard_complex_prod_systems.hpp"

namespace quellix::standard_complex_prod_systems {

namespace {

namespace lists = standard_complex_poly_lists::lists_of_standard_complex_polynomials;

// Appending at the tail keeps the factors in their order.
prod_poly deep_copy(const prod_poly& p) {
  prod_poly first, last;
  for (const auto& f : items(p)) lists::append(first, last, f);
  return first;
}

}  // namespace

prod_sys::prod_sys(const prod_sys& p) : base(p.first(), p.last()) {
  for (integer i = p.first(); i <= p.last(); ++i) unchecked(i) = deep_copy(p.unchecked(i));
}

prod_sys& prod_sys::operator=(const prod_sys& p) {
  if (this != &p) {
    // The copy is complete before anything held is released, so an exception while copying leaves
    // this system unchanged.
    prod_sys c(p);
    *this = std::move(c);
  }
  return *this;
}

prod_sys& prod_sys::operator=(prod_sys&& p) noexcept {
  if (this != &p) {
    // The old factors go before the base takes over those of p; without the test for
    // self-assignment this would clear p too.
    deep_clear(*this);
    base::operator=(std::move(p));
  }
  return *this;
}

prod_sys::~prod_sys() { deep_clear(*this); }

poly_sys expand(const prod_sys& p) {
  poly_sys r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    r.unchecked(i) = standard_complex_poly_lists::expand(p.unchecked(i));
  return r;
}

void shallow_clear(prod_sys& p) {
  for (prod_poly& f : p) standard_complex_poly_lists::shallow_clear(f);
}

void shallow_clear(link_to_prod_sys& p) { p.reset(); }

void deep_clear(prod_sys& p) {
  for (prod_poly& f : p) standard_complex_poly_lists::deep_clear(f);
}

void deep_clear(link_to_prod_sys& p) { p.reset(); }

}  // namespace quellix::standard_complex_prod_systems
