#include "components/black_box_factorization.hpp"

#include "components/drivers_to_factor_polynomials.hpp"
#include "components/multivariate_factorization.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"

namespace quellix::black_box_factorization {

void black_box_factorization(const std::string& name, text_files::file_type& file,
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
  drivers_to_factor_polynomials::link_to_poly_sys factors;
  (void)drivers_to_factor_polynomials::driver_to_factor(file, false, false, static_cast<natural>(n),
                                                        q, factors);
  if (factors) drivers_to_factor_polynomials::write_factors(name, *factors);
}

}  // namespace quellix::black_box_factorization
