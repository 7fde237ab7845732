#include "newton/standard_deflation_methods.hpp"

#include <cstdint>
#include <limits>
#include <memory>

#include "linear_algebra/standard_random_matrices.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::standard_deflation_methods {

namespace {

natural checked_count(std::int64_t value) {
  if (value > std::numeric_limits<natural>::max())
    throw constraint_error("a count of the deflated system passes the 32-bit naturals");
  return static_cast<natural>(value);
}

}  // namespace

void add_deflation_data(natural k, natural m, standard_natural_vectors::vector& nv,
                        standard_natural_vectors::vector& nq, standard_natural_vectors::vector& nm,
                        vecmat& B, vecvec& h) {
  if (k < 1 || m < 1) throw constraint_error("a deflation level and its multipliers start at 1");
  if (!(nv.contains(k - 1) && nv.contains(k) && nq.contains(k - 1) && nq.contains(k) &&
        nm.contains(k) && B.contains(k) && h.contains(k)))
    throw constraint_error("the deflation data has no place for this level");
  const natural rows = nv(k - 1);
  const natural unknowns = checked_count(std::int64_t{rows} + m);
  const natural equations = checked_count(2 * std::int64_t{nq(k - 1)} + 1);
  auto lambda_weights = std::make_shared<standard_complex_vectors::vector>(
      standard_random_vectors::random_complex_vector(1, m));
  auto kernel_basis = std::make_shared<standard_complex_matrices::matrix>(
      standard_random_matrices::random_complex_matrix(rows, m));
  nm(k) = m;
  nv(k) = unknowns;
  nq(k) = equations;
  h(k) = std::move(lambda_weights);
  B(k) = std::move(kernel_basis);
}

}  // namespace quellix::standard_deflation_methods
