#include "components/black_box_factorization.hpp"

#include <algorithm>

#include "components/drivers_to_factor_polynomials.hpp"
#include "components/multivariate_factorization.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"

namespace quellix::black_box_factorization {

namespace {

namespace dfp = drivers_to_factor_polynomials;

constexpr natural factorization_attempts = 3;
constexpr double validation_tolerance = 1.0e-6;

}  // namespace

bool black_box_factorization(const std::string& name, text_files::file_type& file,
                             const standard_complex_polynomials::poly& p) {
  const integer n = standard_complex_polynomials::number_of_unknowns(p);
  text_files::put(file, "1 ");
  standard_integer_numbers_io::put(file, n, 1);
  text_files::new_line(file);
  standard_complex_polynomials_io::put(file, p);
  text_files::new_line(file);
  text_files::new_line(file);
  // The factors are normalised, so the product is compared with the
  // normalised polynomial.
  const standard_complex_polynomials::poly q = multivariate_factorization::normalize(p);
  const double tolerance = validation_tolerance * std::max(1.0, dfp::maximal_coefficient_norm(q));
  dfp::link_to_poly_sys factors;
  bool validated = false;
  for (natural attempt = 1; attempt <= factorization_attempts && !validated; ++attempt) {
    if (attempt > 1)
      text_files::put_line(file, "The factorization is not validated: new random lines.");
    factors.reset();
    double residual = 0.0;
    const bool fail =
        dfp::driver_to_factor(file, false, false, static_cast<natural>(n), q, factors, residual);
    validated = !fail && residual <= tolerance;
  }
  if (!validated) text_files::put_line(file, "The factorization is not certified.");
  if (factors) dfp::write_factors(name, *factors);
  return validated;
}

}  // namespace quellix::black_box_factorization
