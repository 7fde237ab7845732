#pragma once
// The first two phases of the black-box solve as the solver runs them,
// for the benchmarks that time or track what follows: the root count of p
// and the start system of the chosen route with its product form (none on
// the polyhedral and total-degree routes), the counts then released.
#include <chrono>
#include <optional>

#include "black_box/black_box_root_counters.hpp"
#include "start_systems/partitions_of_sets_of_unknowns.hpp"
#include "start_systems/standard_linear_product_forms.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"

namespace solver_start_systems {

using namespace quellix;

struct started {
  standard_complex_poly_systems::poly_sys q;
  std::optional<standard_linear_product_forms::product_form> form;
  standard_complex_solutions::solution_list qsols, qsols0;
  double count_seconds = 0.0, start_seconds = 0.0;  // elapsed
};

inline started start_system(standard_complex_poly_systems::poly_sys& p) {
  namespace brc = black_box_root_counters;
  using clock_type = std::chrono::steady_clock;
  started r;
  const auto t0 = clock_type::now();
  brc::partition z(1, p.last());
  brc::root_counts c = brc::count_roots(p, false, z);
  const auto t1 = clock_type::now();
  brc::partition zm(1, static_cast<integer>(c.m));
  for (integer k = 1; k <= zm.last(); ++k) zm(k) = z(k);
  r.q = standard_complex_poly_systems::poly_sys(p.first(), p.last());
  natural rc = 0;
  timing_package::duration elapsed{};
  brc::construct_start_system(p, c, zm, r.q, r.form, r.qsols, r.qsols0, rc, elapsed);
  const auto t2 = clock_type::now();
  partitions_of_sets_of_unknowns::clear(z);
  if (c.lifsup) arrays_of_floating_vector_lists::deep_clear(*c.lifsup);
  floating_mixed_subdivisions::deep_clear(c.orgmcc);
  floating_mixed_subdivisions::deep_clear(c.stbmcc);
  r.count_seconds = std::chrono::duration<double>(t1 - t0).count();
  r.start_seconds = std::chrono::duration<double>(t2 - t1).count();
  return r;
}

}  // namespace solver_start_systems
