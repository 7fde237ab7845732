#include "black_box/multprec_univariate_solvers.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "black_box/black_box_univariate_solvers.hpp"
#include "numbers/errors.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_parse_numbers.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "polynomials/generic_polynomial_grammar.hpp"
#include "polynomials/multiple_root_clusters.hpp"
#include "polynomials/multprec_complex_polynomials_io.hpp"
#include "polynomials/polynomial_file_source.hpp"
#include "vectors/multprec_complex_vectors.hpp"
#include "vectors/multprec_complex_vectors_io.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::multprec_univariate_solvers {

namespace {

namespace mf = multprec_floating_numbers;
namespace mct = multprec_complex_number_tools;
using multprec_complex_numbers::complex_number;
using mvector = multprec_complex_vectors::vector;
using fvector = standard_floating_vectors::vector;

// The largest correction of a sweep that ends the iteration, relative to
// its approximation: half the decimal places of working_size, so that the
// quadratic Newton step after it reaches the working precision.
constexpr double tolerance = 1.0E-32;

// The number reader of the text with every number brought to working_size.
struct sized_numbers {
  using number = complex_number;
  static void parse(file_type& f, char& ch, number& c) {
    multprec_parse_numbers::parse(f, ch, c);
    mct::set_size(c, working_size);
  }
};

complex_number sized(integer n) {
  complex_number c = multprec_complex_numbers::create(n);
  mct::set_size(c, working_size);
  return c;
}

complex_number sized(const standard_complex_numbers::complex_number& x) {
  complex_number c = mct::create(x);
  mct::set_size(c, working_size);
  return c;
}

// x rounded to a double, the largest one for a size beyond them.
double rounded(const mf::floating_number& x) {
  return std::clamp(mf::round(x), -std::numeric_limits<double>::max(),
                    std::numeric_limits<double>::max());
}

standard_complex_numbers::complex_number rounded(const complex_number& c) {
  return {rounded(c.re), rounded(c.im)};
}

double size_of(const complex_number& c) {
  return std::min(std::abs(rounded(c.re)) + std::abs(rounded(c.im)),
                  std::numeric_limits<double>::max());
}

// log2 |x| of a nonzero real, also beyond the range of the doubles.
double log2_size(const mf::floating_number& x) {
  const auto digits = static_cast<integer>(mf::decimal_places_fraction(x));
  const double lead = std::abs(mf::round(mf::create(mf::fraction(x), -digits)));  // 0.1 to 1
  const auto exponent = multprec_integer_numbers::create(mf::exponent(x));
  return std::log2(lead) + static_cast<double>(digits + exponent) * std::log2(10.0);
}

// log2 of the larger part of c, within 1 of log2(|re| + |im|); -infinity
// for zero.
double log2_size(const complex_number& c) {
  double largest = -HUGE_VAL;
  for (const mf::floating_number* x : {&c.re, &c.im})
    if (!mf::is_zero(*x)) largest = std::max(largest, log2_size(*x));
  return largest;
}

// The exponent of the first unknown of a term; 0 without exponents.
integer first_exponent(const multprec_complex_polynomials::term& t) {
  if (!t.dg || t.dg->empty()) return 0;
  return static_cast<integer>((*t.dg)(t.dg->first()));
}

// c(0..d): the coefficients of p by exponent, divided by the leading one.
mvector monic_coefficients(integer d, const poly& p) {
  mvector c(0, d);
  for (complex_number& x : c) x = sized(0);
  multprec_complex_polynomials::walk_terms(
      p, [&](const multprec_complex_polynomials::term& t) { c(first_exponent(t)) = t.cf; });
  const complex_number lead = c(d);
  for (integer i = 0; i < d; ++i) c(i) = c(i) / lead;
  c(d) = sized(1);
  return c;
}

complex_number horner(const mvector& c, const complex_number& x) {
  complex_number r = c(c.last());
  for (integer i = c.last() - 1; i >= c.first(); --i) {
    multprec_complex_numbers::mul(r, x);
    multprec_complex_numbers::add(r, c(i));
  }
  return r;
}

mvector derivative(const mvector& c) {
  mvector dc(0, c.last() - 1);
  for (integer i = 1; i <= c.last(); ++i) dc(i - 1) = c(i) * sized(i);
  return dc;
}

// The exponent of the power of two nearest to the largest |c(d-k)|^(1/k),
// k = 1..d: the size of the largest roots within a factor d.
integer root_size(integer d, const mvector& c) {
  double largest = -HUGE_VAL;
  for (integer k = 1; k <= d; ++k) largest = std::max(largest, log2_size(c(d - k)) / k);
  return largest == -HUGE_VAL ? 0 : static_cast<integer>(std::lround(largest));
}

// 2^e at working_size.
complex_number power_of_two(integer e) {
  const complex_number p = multprec_complex_numbers::power(sized(2), e < 0 ? -e : e);
  return e < 0 ? sized(1) / p : p;
}

// The rounding unit of the numbers at working_size, with a decimal place
// to spare.
constexpr double unit_roundoff = 1.0E-70;

// The derivatives of the monic c, made as they are asked for, evaluated at
// a double point in the working precision; the value and the sum of the
// moduli of the terms are rounded to doubles.
class derivative_table {
 public:
  explicit derivative_table(const mvector& c) : orders_{c} {}
  multiple_root_clusters::term_sums at(integer j,
                                       const standard_complex_numbers::complex_number& x) {
    while (static_cast<integer>(orders_.size()) <= j && orders_.back().last() > 0)
      orders_.push_back(derivative(orders_.back()));
    if (static_cast<integer>(orders_.size()) <= j)
      return {standard_complex_numbers::complex_number{0.0, 0.0}, 0.0};
    const mvector& dj = orders_[j];
    const double size = standard_complex_numbers_polar::radius(x);
    if (!std::isfinite(size)) return {{NAN, NAN}, NAN};  // no test holds there
    // The terms' moduli are bounded by the sizes |re| + |im| of the
    // coefficients, within a factor of the square root of 2.
    mf::floating_number sum = mf::absval(dj(dj.last()).re) + mf::absval(dj(dj.last()).im);
    for (integer i = dj.last() - 1; i >= dj.first(); --i) {
      mf::mul(sum, size);
      mf::add(sum, mf::absval(dj(i).re));
      mf::add(sum, mf::absval(dj(i).im));
    }
    return {rounded(horner(dj, sized(x))), rounded(sum)};
  }

 private:
  std::vector<mvector> orders_;
};

// One sweep over z in index order, each updated approximation used at
// once; returns the largest log2 of a correction relative to its
// approximation.
double sweep(const mvector& c, mvector& z, mvector& residuals) {
  double largest = -HUGE_VAL;
  for (integer i = z.first(); i <= z.last(); ++i) {
    complex_number q = sized(1), difference;
    for (integer j = z.first(); j <= z.last(); ++j) {
      if (j == i) continue;
      multprec_complex_numbers::copy(z(i), difference);
      multprec_complex_numbers::sub(difference, z(j));
      multprec_complex_numbers::mul(q, difference);
    }
    const complex_number dz = horner(c, z(i)) / q;
    multprec_complex_numbers::sub(z(i), dz);
    residuals(i) = horner(c, z(i));
    const double size = log2_size(z(i));
    largest = std::max(largest, log2_size(dz) - (size == -HUGE_VAL ? 0.0 : size));
  }
  return largest;
}

// The Durand-Kerner iteration and the Newton step; report writes what the
// file form writes between them.
template <class Report>
solution_list roots(integer d, const mvector& c, Report report) {
  const mvector dc = derivative(c);
  const complex_number radius = power_of_two(root_size(d, c));
  const standard_complex_vectors::vector starts =
      standard_random_vectors::random_complex_vector(1, d);
  mvector z(1, d), residuals(1, d);
  for (integer i = 1; i <= d; ++i) {
    z(i) = sized(starts(i)) * radius;
    residuals(i) = sized(0);
  }
  natural nb = 0;
  bool fail = true;
  try {
    while (fail && nb < static_cast<natural>(10 * d)) {
      ++nb;
      fail = !(sweep(c, z, residuals) <= std::log2(tolerance));
    }
  } catch (const constraint_error&) {  // two approximations that coincide
  }
  standard_complex_vectors::vector rz(1, d), rr(1, d);
  for (integer i = 1; i <= d; ++i) {
    rz(i) = rounded(z(i));
    rr(i) = rounded(residuals(i));
  }
  report(nb, fail, rz, rr);
  black_box_univariate_solvers::approximations a{
      rz, rz, fvector(1, d), fvector(1, d), fvector(1, d), fvector(1, d)};
  for (integer i = 1; i <= d; ++i) {
    const complex_number y = horner(c, z(i));
    const complex_number dy = horner(dc, z(i));
    const complex_number dx = y / dy;
    multprec_complex_numbers::sub(z(i), dx);
    a.err(i) = size_of(dx);
    a.rco(i) = size_of(dy);
    a.res(i) = size_of(y);
    a.stepped(i) = rounded(z(i));
    a.after(i) = size_of(horner(c, z(i)));
  }
  derivative_table table(c);
  return black_box_univariate_solvers::grouped_solutions(
      a, unit_roundoff,
      [&](integer j, const standard_complex_numbers::complex_number& x) { return table.at(j, x); });
}

// The degree of p, refused above the highest degree of the solver and
// below 1.
integer degree_of(const poly& p) {
  const integer d = multprec_complex_polynomials::degree(p);
  black_box_univariate_solvers::require_degree(d);
  if (d < 1) throw constraint_error("the polynomial has no roots to compute");
  return d;
}

}  // namespace

poly read_polynomial(file_type& file) {
  polynomial_file_source::file_source<polynomial_file_source::exponents::plain, sized_numbers> src(
      file);
  src.next();
  return generic_polynomial_grammar::read_polynomial<
      generic_polynomial_grammar::natural_kind<complex_number>>(src, symbol_table::maximal_size());
}

bool needs_multiprecision(const poly& p) {
  bool more = false;
  multprec_complex_polynomials::walk_terms(p, [&](const multprec_complex_polynomials::term& t) {
    more = more || mf::decimal_places_fraction(t.cf.re) > 15 ||
           mf::decimal_places_fraction(t.cf.im) > 15;
  });
  const integer d = multprec_complex_polynomials::degree(p);
  if (more || d < 1) return more;
  const mvector c = monic_coefficients(d, p);
  for (const complex_number& x : c) {
    const double e = log2_size(x);
    if (e != -HUGE_VAL && !(e > -1020.0 && e < 1020.0)) return true;
  }
  return false;
}

void black_box_durand_kerner(const poly& p, solution_list& sols) {
  const integer d = degree_of(p);
  sols = roots(d, monic_coefficients(d, p),
               [](natural, bool, const standard_complex_vectors::vector&,
                  const standard_complex_vectors::vector&) {});
}

void black_box_durand_kerner(file_type& file, const poly& p, solution_list& sols) {
  const integer d = degree_of(p);
  text_files::put_line(file, "1 1");
  multprec_complex_polynomials_io::put(file, p);
  text_files::new_line(file);
  const mvector c = monic_coefficients(d, p);
  sols = black_box_univariate_solvers::report_roots(
      file, [&](file_type& f) { multprec_complex_vectors_io::put_line(f, c); },
      [&] {
        return roots(d, c,
                     [&](natural nb, bool fail, const standard_complex_vectors::vector& z,
                         const standard_complex_vectors::vector& r) {
                       if (fail)
                         text_files::put_line(file, "precision insufficient to reach results");
                       black_box_univariate_solvers::write_results(file, nb, z, r);
                     });
      });
}

}  // namespace quellix::multprec_univariate_solvers
