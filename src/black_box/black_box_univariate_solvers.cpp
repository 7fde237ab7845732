#include "black_box/black_box_univariate_solvers.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/timing_package.hpp"
#include "polynomials/standard_complex_laurentials_io.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"
#include "polynomials/standard_durand_kerner.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/standard_complex_vectors_io.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::black_box_univariate_solvers {

namespace {

using standard_complex_numbers::complex_number;
using fvector = standard_floating_vectors::vector;

constexpr double tolerance = 1.0E-13;  // on the largest residual of a sweep

const complex_number one{1.0, 0.0};

// The exponent of the first unknown of a term; 0 without exponents.
template <class Term>
integer first_exponent(const Term& t) {
  if (!t.dg || t.dg->empty()) return 0;
  return static_cast<integer>((*t.dg)(t.dg->first()));
}

// c(first..last) holds the coefficients of p by exponent, made monic.
template <class P>
vector monic_coefficients(integer first, integer last, const P& p) {
  vector c(first, last);
  for (complex_number& x : c) x = complex_number{0.0, 0.0};
  if (c.empty()) return c;
  generic_polynomials::walk_terms(p, [&](const auto& t) { c(first_exponent(t)) = t.cf; });
  const complex_number lead = c(last);
  bool finite = true;
  try {
    for (integer i = first; i < last; ++i) {
      c(i) = c(i) / lead;
      finite = finite && std::isfinite(c(i).re) && std::isfinite(c(i).im);
    }
  } catch (const constraint_error&) {
    finite = false;
  }
  if (!finite)
    throw constraint_error(
        "the coefficients of the polynomial divided by its leading one are beyond the doubles");
  c(last) = one;
  return c;
}

// The one root -c(0) of the monic c(0..1), exact.
solution_list linear_root(const vector& c) {
  standard_complex_solutions::solution s(1);
  s.t = one;
  s.m = 1;
  s.v(1) = -c(0);
  s.err = 0.0;
  s.rco = 1.0;
  s.res = 0.0;
  solution_list first, last;
  standard_complex_solutions::append(first, last, s);
  return first;
}

// The exponent e of the power 2^e nearest to the largest |c(d-k)|^(1/k),
// k = 1..d, of the monic c(0..d): every root lies within twice that size,
// and it is the size of the largest roots within a factor d.
int scaling_exponent(integer d, const vector& c) {
  bool found = false;
  double largest = 0.0;
  for (integer k = 1; k <= d; ++k) {
    const double size = standard_complex_numbers::absval(c(d - k));
    if (size == 0.0) continue;
    const double e = std::log2(size) / k;
    largest = found ? std::max(largest, e) : e;
    found = true;
  }
  return static_cast<int>(std::lround(largest));
}

// x times 2^e, exact while it stays a normal number.
complex_number times_power_of_two(const complex_number& x, int e) {
  return complex_number{std::ldexp(x.re, e), std::ldexp(x.im, e)};
}

constexpr double unit_roundoff = std::numeric_limits<double>::epsilon() / 2.0;

// Σ |c(i)| |x|^i over c's range, by Horner's rule on the moduli.
double magnitude(const vector& c, double x) {
  double r = 0.0;
  for (integer i = c.last(); i >= c.first(); --i)
    r = r * x + standard_complex_numbers_polar::radius(c(i));
  return r;
}

// The derivatives of the monic c, made as they are asked for.
class derivative_table {
 public:
  explicit derivative_table(const vector& c) : orders_{c} {}
  multiple_root_clusters::term_sums at(integer j, const complex_number& x) {
    while (static_cast<integer>(orders_.size()) <= j && !orders_.back().empty())
      orders_.push_back(standard_durand_kerner::derivative(orders_.back()));
    if (static_cast<integer>(orders_.size()) <= j || orders_[j].empty())
      return {complex_number{0.0, 0.0}, 0.0};
    const vector& dj = orders_[j];
    return {standard_durand_kerner::horner(dj, x),
            magnitude(dj, standard_complex_numbers_polar::radius(x))};
  }

 private:
  std::vector<vector> orders_;
};

// The Durand-Kerner iteration and the Newton step of find_roots; report
// writes what the file form writes between them. The iteration runs on the
// monic polynomial of y = x / 2^e, whose roots lie within twice the unit
// circle of its start values, so that its values stay finite: the
// coefficient of y^i is c(i) 2^(e(i-d)). Its approximations and residuals
// are mapped back (exactly, powers of two) before the report and the
// Newton step on c.
template <class Report>
solution_list roots(integer d, const vector& c, Report report) {
  if (d <= 0) return solution_list{};
  const vector dc = standard_durand_kerner::derivative(c);
  const int e = scaling_exponent(d, c);
  vector scaled = c;
  if (e != 0)
    for (integer i = 0; i < d; ++i) scaled(i) = times_power_of_two(c(i), e * (i - d));
  vector z = standard_random_vectors::random_complex_vector(1, d);
  vector residuals(1, d);
  natural nb = 0;
  bool fail = false;
  // The values of the scaled polynomial are those of c divided by 2^(ed):
  // for large roots (e > 0) so is the tolerance, which then holds on c as
  // before; for small ones it holds on the scaled polynomial, as on c it
  // would be met far from the roots.
  standard_durand_kerner::silent_durand_kerner(
      scaled, z, residuals, standard_integer_numbers::times(10, d),
      std::ldexp(tolerance, -std::max(e, 0) * d), nb, fail);
  if (e != 0) {
    for (complex_number& x : z) x = times_power_of_two(x, e);
    for (complex_number& r : residuals) r = times_power_of_two(r, e * d);
  }
  report(nb, fail, z, residuals);
  approximations a{z, z, fvector(1, d), fvector(1, d), fvector(1, d), fvector(1, d)};
  standard_durand_kerner::newton(c, dc, a.stepped, a.err, a.rco, a.res);
  for (integer i = 1; i <= d; ++i)
    a.after(i) = standard_complex_numbers::absval(standard_durand_kerner::horner(c, a.stepped(i)));
  derivative_table table(c);
  return grouped_solutions(a, unit_roundoff,
                           [&](integer j, const complex_number& x) { return table.at(j, x); });
}

// "1 1" and p ended by ";" on a line of its own.
template <class P>
void write_system(file_type& file, const P& p) {
  text_files::put_line(file, "1 1");
  if constexpr (std::is_same_v<P, laur>)
    standard_complex_laurentials_io::put(file, p);
  else
    standard_complex_polynomials_io::put(file, p);
  text_files::new_line(file);
}

void write_no_roots(file_type& file) {
  text_files::new_line(file);
  text_files::put_line(file, "There are no roots to compute.");
  text_files::new_line(file);
}

}  // namespace

void require_degree(integer d) {
  if (d > max_degree)
    throw constraint_error("the polynomial has degree " + std::to_string(d) + ", above " +
                           std::to_string(max_degree) +
                           ", the highest degree of the univariate solver");
}

solution_list report_roots(file_type& file, const std::function<void(file_type&)>& coefficients,
                           const std::function<solution_list()>& find) {
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  text_files::new_line(file);
  text_files::put_line(file, "The coefficient vector :");
  coefficients(file);
  solution_list sols = find();
  timing_package::tstop(timer);
  text_files::new_line(file);
  text_files::put_line(file, "THE SOLUTIONS :");
  standard_complex_solutions_io::put(
      file, standard_complex_solutions::list_of_solutions::length_of(sols), 1, sols);
  text_files::new_line(file);
  timing_package::print_times(file, timer, "application of the method of Weierstrass");
  return sols;
}

vector coefficient_vector(integer d, const poly& p) { return monic_coefficients(0, d, p); }

vector coefficient_vector(integer mindeg, integer maxdeg, const laur& p) {
  return monic_coefficients(mindeg, maxdeg, p);
}

vector shift(const vector& c) {
  vector r(0, static_cast<integer>(c.length() - 1));
  for (std::int64_t k = 0; k < c.length(); ++k) r.data()[k] = c.data()[k];
  return r;
}

solution_list find_roots(integer d, const vector& c) {
  return roots(d, c, [](natural, bool, const vector&, const vector&) {});
}

solution_list find_roots(file_type& file, integer d, const vector& c) {
  return roots(d, c, [&](natural nb, bool fail, const vector& z, const vector& r) {
    if (fail) text_files::put_line(file, "precision insufficient to reach results");
    write_results(file, nb, z, r);
  });
}

void write_results(file_type& file, natural nb, const vector& z, const vector& r) {
  static constexpr std::string_view rule =
      "------------------------------------------------------------------------";
  text_files::new_line(file);
  text_files::put(file, "Results after ");
  standard_integer_numbers_io::put(file, static_cast<integer>(nb), 1);
  text_files::put_line(file, " iterations :");
  text_files::put_line(file, rule);
  text_files::put_line(file,
                       "| APPROXIMATED ROOTS (real and imaginary part) |     RESIDUALS         |");
  text_files::put_line(file, rule);
  for (integer k = z.first(); k <= z.last(); ++k) {
    text_files::put(file, "| ");
    standard_complex_numbers_io::put(file, z(k));
    text_files::put(file, " | ");
    standard_floating_numbers_io::put(file, standard_complex_numbers::absval(r(k)));
    text_files::put_line(file, " |");
  }
  text_files::put_line(file, rule);
}

namespace {

using multiple_root_clusters::group;

// |x|, also where its square is beyond the doubles.
double modulus(const complex_number& x) { return std::hypot(x.re, x.im); }

// One record of dimension 1 at t = 1, appended to first..last.
void append(solution_list& first, solution_list& last, const complex_number& x, integer m,
            double err, double rco, double res) {
  standard_complex_solutions::solution s(1);
  s.t = one;
  s.m = m;
  s.v(1) = x;
  s.err = err;
  s.rco = rco;
  s.res = res;
  standard_complex_solutions::append(first, last, s);
}

// Per approximation: the distance to its nearest neighbour and the radius
// of its disc, d (|p(z)| + the rounding bound) / |prod (z - z_j)| (the
// product summed in logarithms, so that it neither overflows nor
// underflows; infinite when two approximations coincide).
struct neighbourhoods {
  fvector nearest, radius;
};

neighbourhoods neighbourhoods_of(const approximations& a, double bound_scale,
                                 const derivative_values& derivative) {
  const integer d = a.z.last();
  neighbourhoods r{fvector(1, d), fvector(1, d)};
  for (integer i = 1; i <= d; ++i) {
    double nearest = HUGE_VAL, logs = 0.0;
    for (integer j = 1; j <= d; ++j) {
      if (j == i) continue;
      const double distance = modulus(a.z(i) - a.z(j));
      nearest = std::min(nearest, distance);
      logs += std::log(distance);
    }
    const double size = a.res(i) + bound_scale * derivative(0, a.z(i)).magnitude;
    r.nearest(i) = nearest;
    r.radius(i) = std::exp(std::log(static_cast<double>(d) * size) - logs);
  }
  return r;
}

// Whether the Newton step of approximation i is taken: it moves it no
// farther than its nearest neighbour and leaves a residual no larger than
// before or within the rounding of p.
bool take_step(const approximations& a, integer i, double nearest, double bound_scale,
               const derivative_values& derivative) {
  if (!(modulus(a.stepped(i) - a.z(i)) <= nearest)) return false;
  if (a.after(i) <= a.res(i)) return true;
  return a.after(i) <= bound_scale * derivative(0, a.stepped(i)).magnitude;
}

// The greatest distance of a member of g to the mean of g, plus the
// largest radius of their discs (twice that distance when a radius is
// infinite), and at least 1.0E-8 relative to the size of the mean.
double extent(const approximations& a, const neighbourhoods& nh, const group& g) {
  const complex_number m = multiple_root_clusters::mean(a.z, g);
  double far = 0.0, widest = 0.0;
  for (const integer i : g) {
    far = std::max(far, modulus(a.z(i) - m));
    widest = std::max(widest, nh.radius(i));
  }
  const double e = std::isfinite(widest) ? far + widest : 2.0 * far;
  // Approximations that coincide in doubles (a root of the working
  // precision of a multiprecision solve) still leave the centre room.
  return std::max(e, 1.0E-8 * (1.0 + modulus(m)));
}

// The least value of the derivative of order k at a root of multiplicity
// k, relative to the sum of the moduli of its terms.
constexpr double significant_derivative = 1.0E-8;

// How far a group of discs is split by distance before its points count
// as simple roots, relative to its extent.
constexpr double smallest_split = 1.0E-12;

}  // namespace

solution_list grouped_solutions(const approximations& a, double unit,
                                const derivative_values& derivative) {
  const integer d = a.z.last();
  const double bound_scale = 4.0 * static_cast<double>(d) * unit;
  const neighbourhoods nh = neighbourhoods_of(a, bound_scale, derivative);
  group all;
  for (integer i = 1; i <= d; ++i) all.push_back(i);
  const std::vector<group> groups = multiple_root_clusters::classes(all, [&](integer i, integer j) {
    return modulus(a.z(i) - a.z(j)) <= nh.radius(i) + nh.radius(j);
  });
  std::vector<integer> owner(static_cast<std::size_t>(d) + 1, 0);
  std::vector<multiple_root_clusters::centre> centres(static_cast<std::size_t>(d) + 1);
  const auto found = [&](const group& h, bool multiple, const multiple_root_clusters::centre& c) {
    // The derivative of order k must not vanish at the centre of k points,
    // else they are only a part of a root of a higher multiplicity, and it
    // must be known to half the digits at least, else the rounding of the
    // terms of p there (as at the roots of an expanded product of many
    // factors) makes any cluster look like a multiple root.
    if (!multiple) return;
    const multiple_root_clusters::term_sums top =
        derivative(static_cast<integer>(h.size()), c.point);
    if (!(modulus(top.value) > significant_derivative * top.magnitude)) return;
    const integer first = *std::min_element(h.begin(), h.end());
    for (const integer i : h) owner[static_cast<std::size_t>(i)] = first;
    centres[static_cast<std::size_t>(first)] = c;
  };
  for (const group& g : groups) {
    if (g.size() < 2) continue;
    const double tol = extent(a, nh, g);
    if (std::isfinite(tol))
      multiple_root_clusters::split_into_roots(a.z, g, tol, std::max(tol * smallest_split, DBL_MIN),
                                               derivative, found);
  }
  solution_list first, last;
  for (integer i = 1; i <= d; ++i) {
    const integer o = owner[static_cast<std::size_t>(i)];
    if (o == 0) {
      const bool step = take_step(a, i, nh.nearest(i), bound_scale, derivative);
      append(first, last, step ? a.stepped(i) : a.z(i), 1, a.err(i), a.rco(i), a.res(i));
    } else if (o == i) {
      const multiple_root_clusters::centre& c = centres[static_cast<std::size_t>(i)];
      integer k = 0;
      for (integer j = 1; j <= d; ++j) k += owner[static_cast<std::size_t>(j)] == i ? 1 : 0;
      append(first, last, c.point, k, standard_complex_numbers::absval(c.step),
             standard_complex_numbers::absval(derivative(1, c.point).value),
             standard_complex_numbers::absval(derivative(0, c.point).value));
    }
  }
  return first;
}

solution_list create_solution_list(const vector& z, const fvector& err, const fvector& rco,
                                   const fvector& res) {
  solution_list first, last;
  for (integer k = z.first(); k <= z.last(); ++k) {
    standard_complex_solutions::solution s(1);
    s.t = one;
    s.m = 1;
    s.v(1) = z(k);
    s.err = err(k);
    s.rco = rco(k);
    s.res = res(k);
    standard_complex_solutions::append(first, last, s);
  }
  return first;
}

void black_box_durand_kerner(const poly& p, solution_list& sols) {
  const integer d = standard_complex_polynomials::degree(p);
  require_degree(d);
  if (d < 1) return;
  const vector c = coefficient_vector(d, p);
  sols = d == 1 ? linear_root(c) : find_roots(d, c);
}

void black_box_durand_kerner(const laur& p, solution_list& sols) {
  if (p.is_null()) return;
  const integer mindeg = standard_complex_laurentials::minimal_degree(p, 1);
  const integer maxdeg = standard_complex_laurentials::maximal_degree(p, 1);
  require_degree(maxdeg - mindeg);
  const vector c = coefficient_vector(mindeg, maxdeg, p);
  sols = find_roots(maxdeg - mindeg, mindeg == 0 ? c : shift(c));
}

void black_box_durand_kerner(file_type& file, const poly& p, solution_list& sols) {
  const integer d = standard_complex_polynomials::degree(p);
  require_degree(d);
  write_system(file, p);
  if (d < 1) {
    write_no_roots(file);
    return;
  }
  const vector c = coefficient_vector(d, p);
  sols = report_roots(
      file, [&](file_type& f) { standard_complex_vectors_io::put_line(f, c); },
      [&] { return d == 1 ? linear_root(c) : find_roots(file, d, c); });
}

void black_box_durand_kerner(file_type& file, const laur& p, solution_list& sols) {
  if (!p.is_null())
    require_degree(standard_complex_laurentials::maximal_degree(p, 1) -
                   standard_complex_laurentials::minimal_degree(p, 1));
  write_system(file, p);
  if (p.is_null()) {
    write_no_roots(file);
    return;
  }
  const integer mindeg = standard_complex_laurentials::minimal_degree(p, 1);
  const integer maxdeg = standard_complex_laurentials::maximal_degree(p, 1);
  if (mindeg == maxdeg) {
    write_no_roots(file);
    return;
  }
  const vector c = coefficient_vector(mindeg, maxdeg, p);
  sols = report_roots(
      file, [&](file_type& f) { standard_complex_vectors_io::put_line(f, c); },
      [&] { return find_roots(file, maxdeg - mindeg, mindeg == 0 ? c : shift(c)); });
}

}  // namespace quellix::black_box_univariate_solvers
