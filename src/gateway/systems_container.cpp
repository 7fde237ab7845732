#include "gateway/systems_container.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "numbers/reading_limits.hpp"

namespace quellix::systems_container {

namespace {

namespace scp = standard_complex_polynomials;

link_to_poly_sys lp;     // null: the container is empty
std::int64_t slots = 0;  // the exponent slots of the terms of lp

poly& polynomial(integer k) {
  require(lp != nullptr, "the systems container is empty");
  require(lp->contains(k), "a polynomial index outside the systems container");
  return lp->unchecked(k);
}

std::int64_t slots_of(const term& t) { return t.dg ? t.dg->length() : 0; }

std::int64_t slots_of(const poly& p) {
  std::int64_t res = 0;
  for (const term& t : terms(p)) res += slots_of(t);
  return res;
}

std::int64_t terms_of_container() {
  std::int64_t res = 0;
  for (integer i = lp->first(); i <= lp->last(); ++i)
    res += static_cast<std::int64_t>(scp::number_of_terms(lp->unchecked(i)));
  return res;
}

// Polynomial k becomes its old value plus what add adds (of at most
// `more` slots and `unknowns` unknowns a term), unless the container would
// then hold more than the budget of exponent slots. Within the budget
// whatever the sum merges, the addition is done in place; else on a copy
// of polynomial k, kept only when the sum is within the budget.
template <class Add>
void add_within_budget(integer k, std::int64_t more, std::int64_t unknowns, Add add) {
  poly& pk = polynomial(k);
  const std::int64_t before = slots_of(pk);
  if (more <= reading_limits::max_exponent_slots - slots) {
    add(pk);
    slots += slots_of(pk) - before;
    return;
  }
  poly sum = pk;
  add(sum);
  const std::int64_t after = slots - before + slots_of(sum);
  if (after > reading_limits::max_exponent_slots)
    throw reading_limits::beyond_exponent_slots(reading_limits::exponent_slots_message(
        terms_of_container() - static_cast<std::int64_t>(scp::number_of_terms(pk)) +
            static_cast<std::int64_t>(scp::number_of_terms(sum)),
        unknowns));
  pk = std::move(sum);
  slots = after;
}

}  // namespace

void initialise() {
  lp.reset();
  slots = 0;
}

void initialize(const poly_sys& p) {
  auto copy = std::make_shared<poly_sys>(p.first(), p.last());
  standard_complex_poly_systems::copy(p, *copy);
  std::int64_t count = 0;
  for (integer i = copy->first(); i <= copy->last(); ++i) count += slots_of(copy->unchecked(i));
  lp = std::move(copy);
  slots = count;
}

void initialize(integer n) {
  require(n >= 0, "a negative number of polynomials for the systems container");
  lp = std::make_shared<poly_sys>(1, n);
  slots = 0;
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

std::int64_t exponent_slots() { return slots; }

void add_term(integer k, const term& t) {
  add_within_budget(k, slots_of(t), slots_of(t), [&](poly& q) { scp::add(q, t); });
}

void add_poly(integer k, const poly& p) {
  std::int64_t unknowns = 0;
  for (const term& t : terms(p)) unknowns = std::max(unknowns, slots_of(t));
  add_within_budget(k, slots_of(p), unknowns, [&](poly& q) { scp::add(q, p); });
}

void clear() {
  lp.reset();
  slots = 0;
}

}  // namespace quellix::systems_container
