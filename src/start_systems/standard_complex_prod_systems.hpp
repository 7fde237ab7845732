#pragma once
// Product systems: arrays of product polynomials, each the list of its
// factors, whose products are the equations. A product system owns its
// factors: copies are deep, and destruction releases what deep_clear does.
#include <memory>

#include "polynomials/standard_complex_poly_lists.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::standard_complex_prod_systems {

using standard_complex_poly_lists::prod_poly;
using standard_complex_poly_systems::poly_sys;

class prod_sys : public ranged_arrays::ranged_array<prod_poly> {
 public:
  using base = ranged_arrays::ranged_array<prod_poly>;
  prod_sys() = default;
  // Every entry the empty product.
  prod_sys(integer first, integer last) : base(first, last) {}
  prod_sys(const prod_sys& p);
  prod_sys(prod_sys&& p) noexcept = default;
  prod_sys& operator=(const prod_sys& p);
  prod_sys& operator=(prod_sys&& p) noexcept;
  ~prod_sys();
};

using link_to_prod_sys = std::shared_ptr<prod_sys>;

// Entry i the product of the factors of p(i), over p's range (zero for an
// empty product).
poly_sys expand(const prod_sys& p);
// The lists of the entries released; as a product polynomial holds its
// factors by value, they go with the lists: a caller whose factors live on
// elsewhere moves them out first.
void shallow_clear(prod_sys& p);
// Every factor and every list released.
void deep_clear(prod_sys& p);
// The link forms drop this holder's share and make the link null; the last
// holder's share releases every factor, list and the array.
void shallow_clear(link_to_prod_sys& p);
void deep_clear(link_to_prod_sys& p);

}  // namespace quellix::standard_complex_prod_systems
