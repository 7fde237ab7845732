#include "components/black_box_factorization.hpp"

#include <algorithm>
#include <memory>

#include "components/drivers_to_factor_polynomials.hpp"
#include "components/multivariate_factorization.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"

namespace quellix::black_box_factorization {

namespace {

namespace dfp = drivers_to_factor_polynomials;

namespace scp = standard_complex_polynomials;

constexpr natural factorization_attempts = 3;

// The last unknown with a positive exponent in some term, 0 for none.
integer last_unknown_used(const scp::poly& p) {
  integer res = 0;
  for (const scp::term& t : scp::terms(p)) {
    if (!t.dg) continue;
    for (integer i = t.dg->last(); i > res && i >= t.dg->first(); --i)
      if ((*t.dg)(i) > 0) {
        res = i;
        break;
      }
  }
  return res;
}

// p with exponent vectors over 1..n: cut after n, or padded with zeros.
scp::poly in_unknowns(const scp::poly& p, integer n) {
  scp::poly res;
  for (const scp::term& t : scp::terms(p)) {
    auto dg = std::make_shared<standard_natural_vectors::vector>(1, n);
    if (t.dg)
      for (integer i = 1; i <= std::min(n, t.dg->last()); ++i) (*dg)(i) = (*t.dg)(i);
    scp::add(res, scp::term{t.cf, std::move(dg)});
  }
  return res;
}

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
  // Unknowns after the last one p uses play no part: the factorization
  // runs in the unknowns up to that one (two at least, for the lines of
  // its witness points), and the factors are written in all n.
  const integer used = std::max<integer>(2, last_unknown_used(p));
  const scp::poly q = multivariate_factorization::normalize(used < n ? in_unknowns(p, used) : p);
  dfp::link_to_poly_sys factors;
  bool validated = false;
  for (natural attempt = 1; attempt <= factorization_attempts && !validated; ++attempt) {
    if (attempt > 1)
      text_files::put_line(file, "The factorization is not validated: new random lines.");
    factors.reset();
    double residual = 0.0;
    const bool fail = dfp::driver_to_factor(
        file, false, false, static_cast<natural>(std::min(used, n)), q, factors, residual);
    validated = !fail && dfp::validated(q, residual);
  }
  if (!validated) text_files::put_line(file, "The factorization is not certified.");
  if (factors && used < n)
    for (integer i = factors->first(); i <= factors->last(); ++i)
      (*factors)(i) = in_unknowns((*factors)(i), n);
  if (factors) dfp::write_factors(name, *factors);
  return validated;
}

}  // namespace quellix::black_box_factorization
