#include "black_box/end_point_measures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "black_box/black_box_solvers.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "linear_algebra/standard_complex_singular_values.hpp"
#include "newton/standard_complex_newton_steps.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix::end_point_measures {

using standard_complex_matrices::matrix;
using standard_complex_numbers::absval;
using standard_complex_numbers::complex_number;

double size_of(const vector& x) {
  return std::max(standard_complex_norms_equals::max_norm(x), 1.0);
}

namespace {

// The index of the largest coordinate of x.
integer largest_at(const vector& x) {
  integer k = x.first();
  for (integer i = x.first(); i <= x.last(); ++i)
    if (absval(x.unchecked(i)) > absval(x.unchecked(k))) k = i;
  return k;
}

// The tangent x' of the path of h through x at t, each column of the
// Jacobian matrix scaled by the size of its coordinate (at least 1) so
// that the test of singularity does not depend on the sizes of the
// coordinates; false where that matrix is singular to the precision.
bool tangent(const standard_homotopy::functions& h, const vector& x, const complex_number& t,
             vector& dx) {
  const integer n = x.last();
  matrix a(1, n, 1, n);
  h.diff_x(a, x, t);
  h.diff_t(dx, x, t);
  std::vector<double> scale(static_cast<std::size_t>(n) + 1, 1.0);
  for (integer j = 1; j <= n; ++j) {
    scale[j] = std::max(absval(x.unchecked(j)), 1.0);
    for (integer i = 1; i <= n; ++i) a.unchecked(i, j) = a.unchecked(i, j) * scale[j];
  }
  // Each row to its largest entry: far out the degrees of the equations
  // set the sizes of their rows apart by many decades, no singularity.
  for (integer i = 1; i <= n; ++i) {
    double row = 0.0;
    for (integer j = 1; j <= n; ++j) row = std::max(row, absval(a.unchecked(i, j)));
    if (!(row > 0.0) || !std::isfinite(row)) return false;
    const complex_number r{1.0 / row, 0.0};
    for (integer j = 1; j <= n; ++j) a.unchecked(i, j) = a.unchecked(i, j) * r;
    dx.unchecked(i) = dx.unchecked(i) * r;
  }
  standard_integer_vectors::vector ipvt(1, n);
  double rcond = 0.0;
  standard_complex_linear_solvers::lufco(a, n, ipvt, rcond);
  if (!(rcond > 1.0E3 * std::numeric_limits<double>::epsilon())) return false;
  for (integer i = 1; i <= n; ++i) dx.unchecked(i) = -dx.unchecked(i);
  standard_complex_linear_solvers::lusolve(a, n, ipvt, dx);
  for (integer j = 1; j <= n; ++j) dx.unchecked(j) = dx.unchecked(j) * scale[j];
  return standard_complex_norms_equals::is_finite(dx);
}

// The exponents d_i = -(1 - t) x'_i / x_i of the path at x (real parts),
// the largest coordinate's first; false without a tangent.
bool exponents(const standard_homotopy::functions& h, const vector& x, const complex_number& t,
               std::vector<double>& d) {
  vector dx(1, x.last());
  if (!tangent(h, x, t, dx)) return false;
  const complex_number rest = complex_number{1.0, 0.0} - t;
  d.assign(static_cast<std::size_t>(x.last()) + 1, 0.0);
  for (integer i = 1; i <= x.last(); ++i)
    if (absval(x.unchecked(i)) > 0.0) d[i] = -(rest * dx.unchecked(i) / x.unchecked(i)).re;
  d[0] = d[largest_at(x)];
  return true;
}

// Half a decade of 1 - t back along the path in steps of a quarter decade
// of 1 - t each, and the Newton corrections of each point. The paths of a
// cycle at a singular point at infinity can reach their growth late: one
// that grew as (1 - t)^-1.16 where it stopped, at 1 - t = 1e-4, still
// shrank as (1 - t)^0.9 a decade before.
constexpr double decade = 10.0;
constexpr int quarters = 4;
constexpr int quarters_back = 2;
constexpr natural corrections = 8;
constexpr double corrected = 1.0E-8;

// z := the point of the homotopy h at t that Newton's method brings z to;
// false where it does not converge.
bool corrected_at(const standard_homotopy::functions& h, vector& z, const complex_number& t) {
  const integer n = z.last();
  matrix a(1, n, 1, n);
  vector y(1, n);
  standard_integer_vectors::vector ipvt(1, n);
  for (natural k = 0; k < corrections; ++k) {
    h.eval(y, z, t);
    h.diff_x(a, z, t);
    double rcond = 0.0;
    standard_complex_linear_solvers::lufco(a, n, ipvt, rcond);
    for (integer i = 1; i <= n; ++i) y.unchecked(i) = -y.unchecked(i);
    standard_complex_linear_solvers::lusolve(a, n, ipvt, y);
    if (!standard_complex_norms_equals::is_finite(y)) return false;
    for (integer i = 1; i <= n; ++i) z.unchecked(i) = z.unchecked(i) + y.unchecked(i);
    if (standard_complex_norms_equals::max_norm(y) <= corrected * size_of(z)) return true;
  }
  return false;
}

// Whether the exponents of the largest coordinate, at the stop (d0) and a
// quarter (d1) and half a decade (d2) of 1 - t back, hold a growth: d0
// keeps held_growth of d2, or the exponents shrink towards 0 by ever
// smaller moves whose geometric limit is still at most -least_growth.
bool holds(double d0, double d1, double d2) {
  if (d0 <= held_growth * d2) return true;
  const double newer = d0 - d1, older = d1 - d2;
  if (!(newer > 0.0 && newer < older)) return false;
  const double ratio = newer / older;
  return d0 + newer * ratio / (1.0 - ratio) <= -least_growth;
}

bool diverges(const standard_homotopy::functions& h, const solution& x, double least_size) {
  std::vector<double> d;
  if (!standard_complex_norms_equals::is_finite(x.v) ||
      !(standard_complex_norms_equals::max_norm(x.v) >= least_size) || !exponents(h, x.v, x.t, d) ||
      !(d[0] <= -least_growth))
    return false;
  double rest = 1.0 - x.t.re;
  if (!(rest > 0.0) || decade * rest >= 1.0) return false;
  // Back along the path: each point predicted by the power law of the one
  // after it, x_i(t) = x_i (step)^(d_i), and corrected; smaller at each
  // point back, the exponent of its largest coordinate negative (which
  // coordinate is largest may change where two grow alike).
  const double step = std::pow(decade, 1.0 / quarters);
  static_assert(quarters_back == 2, "holds takes the exponents of three points");
  double growth[quarters_back + 1] = {d[0]};  // the exponents, the stop's first
  vector z = x.v;
  for (int q = 0; q < quarters_back; ++q) {
    const double before = standard_complex_norms_equals::max_norm(z);
    for (integer i = z.first(); i <= z.last(); ++i)
      z.unchecked(i) = z.unchecked(i) * complex_number{std::pow(step, d[i]), 0.0};
    rest *= step;
    const complex_number t{1.0 - rest, 0.0};
    if (!corrected_at(h, z, t) || !exponents(h, z, t, d) ||
        !(standard_complex_norms_equals::max_norm(z) < before) || !(d[0] <= -least_growth))
      return false;
    growth[q + 1] = d[0];
  }
  return holds(growth[0], growth[1], growth[2]);
}

}  // namespace

bool diverging(const standard_homotopy::functions& h, const solution& x, double least_size) {
  try {
    return diverges(h, x, least_size);
  } catch (const std::exception&) {
    return false;  // a value past the range of doubles: no evidence
  }
}

// The system's values and Jacobian matrix, and the hyperplanes of the
// local dimension test.
class measures::state {
 public:
  explicit state(const poly_sys& p)
      : p_(p),
        n_(p.last()),
        f_(standard_complex_poly_sysfun::create(p)),
        jm_(standard_complex_jaco_matrices::create(p)),
        jf_(standard_complex_jaco_matrices::create(jm_)),
        sizes_(static_cast<std::size_t>(n_) + 1, 0.0),
        columns_(static_cast<std::size_t>(n_) + 1, 1.0) {
    // Fixed normals: the test draws no number from the library's
    // generator, whose sequence the solver's other draws share.
    std::uint64_t seed = 0x9E3779B97F4A7C15u;
    const auto next = [&seed] {
      seed = seed * 6364136223846793005u + 1442695040888963407u;
      return static_cast<double>(seed >> 11) * 0x1.0p-53 * 2.0 * M_PI;
    };
    for (vector& c : normals_) {
      c = vector(1, n_);
      for (integer i = 1; i <= n_; ++i) {
        const double angle = next();
        c.unchecked(i) = complex_number{std::cos(angle), std::sin(angle)};
      }
    }
  }

  // The singular values of the Jacobian matrix at x (in s) and its right
  // singular vectors (in v).
  void decompose(const vector& x, vector& s, matrix& v) {
    matrix a(1, n_, 1, n_), u(1, n_, 1, n_);
    standard_complex_jaco_matrices::eval(a, jf_, x);
    vector e(1, n_);
    standard_complex_singular_values::svd(a, n_, n_, s, e, u, v, 11);
  }

  // The estimate of the inverse condition number of the scaled Jacobian
  // matrix at x, from its LU factors: its columns times the sizes of their
  // coordinates (at least 1), then its rows over their sizes, each at least
  // the size of the terms of its entries before they cancel (row_size).
  double rco(const vector& point) {
    // The coordinates that are zero next to the point's size are taken as
    // zero: where a solution set of one factor of an equation meets
    // another, every entry of its row holds such a coordinate, and its
    // rounding would make the row one of its own size.
    vector x = point;
    const double zero = zero_coordinate * size_of(point);
    for (integer j = 1; j <= n_; ++j)
      if (absval(x.unchecked(j)) <= zero) x.unchecked(j) = complex_number{0.0, 0.0};
    matrix a(1, n_, 1, n_);
    standard_complex_jaco_matrices::eval(a, jf_, x);
    for (integer j = 1; j <= n_; ++j) {
      columns_[static_cast<std::size_t>(j)] = std::max(absval(x.unchecked(j)), 1.0);
      const complex_number c{columns_[static_cast<std::size_t>(j)], 0.0};
      for (integer i = 1; i <= n_; ++i) a.unchecked(i, j) = a.unchecked(i, j) * c;
    }
    for (integer i = 1; i <= n_; ++i) {
      double row = row_size(i, x);
      for (integer j = 1; j <= n_; ++j) row = std::max(row, absval(a.unchecked(i, j)));
      if (!(row > 0.0)) continue;
      const complex_number c{1.0 / row, 0.0};
      for (integer j = 1; j <= n_; ++j) a.unchecked(i, j) = a.unchecked(i, j) * c;
    }
    // The estimate does not see a matrix that is small as a whole: where
    // every row vanishes next to its terms (at a point of a set where the
    // cofactors of its equation vanish too) its rows still look apart. So
    // the estimate counts at most the size of the matrix in units of its
    // rows' terms.
    const double size = standard_complex_linear_solvers::norm1(a);
    standard_integer_vectors::vector ipvt(1, n_);
    double rcond = 0.0;
    standard_complex_linear_solvers::lufco(a, n_, ipvt, rcond);
    rcond *= std::min(size, 1.0);
    return std::isfinite(rcond) ? rcond : 0.0;
  }

  double correction(const vector& x) {
    matrix a(1, n_, 1, n_);
    vector y(1, n_);
    standard_complex_jaco_matrices::eval(a, jf_, x);
    generic_poly_system_functions::eval(y, f_, x);
    standard_integer_vectors::vector ipvt(1, n_);
    double rcond = 0.0;
    standard_complex_linear_solvers::lufco(a, n_, ipvt, rcond);
    if (!(rcond > std::numeric_limits<double>::epsilon())) return 0.0;  // at a singular point
    standard_complex_linear_solvers::lusolve(a, n_, ipvt, y);
    const double c = standard_complex_norms_equals::max_norm(y) / size_of(x);
    return std::isfinite(c) ? c : 0.0;
  }

  bool on_a_set(const vector& x) {
    vector s(1, n_);
    matrix v(1, n_, 1, n_);
    decompose(x, s, v);
    const double offset = set_offset * size_of(x);
    vector fy(1, n_);
    matrix j(1, n_, 1, n_);
    // Where the Jacobian matrix vanishes next to the terms of its entries
    // in more directions (a point of a set where the cofactors of its
    // equations vanish as well), the null vector of the smallest singular
    // value need not follow the set: those of the others that vanish are
    // tried after it, in turn.
    double entries = 0.0;
    for (integer i = 1; i <= n_; ++i) entries = std::max(entries, row_size(i, x));
    std::size_t directions = 1;
    while (directions < static_cast<std::size_t>(n_) &&
           s.unchecked(n_ - static_cast<integer>(directions)).re <= vanishing * entries)
      ++directions;
    for (std::size_t k = 0; k < 2 * std::size(normals_) * directions; ++k) {
      // The point moved by the offset along a null vector, one way and
      // the other, and the hyperplane through it with normal c.
      const vector& c = normals_[k / 2 % std::size(normals_)];
      const integer column = n_ - static_cast<integer>(k / (2 * std::size(normals_)));
      const complex_number along{k % 2 == 0 ? offset : -offset, 0.0};
      vector z = x;
      for (integer i = 1; i <= n_; ++i)
        z.unchecked(i) = z.unchecked(i) + v.unchecked(i, column) * along;
      complex_number b{0.0, 0.0};
      for (integer i = 1; i <= n_; ++i) b = b + c.unchecked(i) * z.unchecked(i);
      const auto values = [&](vector& y, const vector& w) {
        generic_poly_system_functions::eval(fy, f_, w);
        for (integer i = 1; i <= n_; ++i) y.unchecked(i) = fy.unchecked(i);
        complex_number h = complex_number{0.0, 0.0} - b;
        for (integer i = 1; i <= n_; ++i) h = h + c.unchecked(i) * w.unchecked(i);
        y.unchecked(n_ + 1) = h;
      };
      const auto jacobian = [&](matrix& a, const vector& w) {
        standard_complex_jaco_matrices::eval(j, jf_, w);
        for (integer i = 1; i <= n_; ++i)
          for (integer k = 1; k <= n_; ++k) a.unchecked(i, k) = j.unchecked(i, k);
        for (integer k = 1; k <= n_; ++k) a.unchecked(n_ + 1, k) = c.unchecked(k);
      };
      vector sv(1, n_);
      double err = 0.0, rco = 0.0, res = 0.0;
      natural rank = 0;
      try {
        for (natural k = 0; k < gauss_newton_steps; ++k) {
          const vector before = z;
          standard_complex_newton_steps::newton(values, jacobian, static_cast<natural>(n_ + 1), z,
                                                1.0E-8, sv, err, rco, res, rank);
          if (!standard_complex_norms_equals::is_finite(z)) break;
          // At most an offset a step: where the Jacobian matrix nearly
          // vanishes (a point of a set where the cofactors of its equations
          // vanish too) a full step leaves the neighbourhood.
          if (err > offset) {
            const complex_number f{offset / err, 0.0};
            for (integer i = 1; i <= n_; ++i)
              z.unchecked(i) = before.unchecked(i) + (z.unchecked(i) - before.unchecked(i)) * f;
          }
          if (err <= 1.0E-15 * size_of(z)) break;
        }
      } catch (const constraint_error&) {
        continue;
      }
      if (!standard_complex_norms_equals::is_finite(z)) continue;
      double distance = 0.0;
      for (integer i = 1; i <= n_; ++i)
        distance = std::max(distance, absval(z.unchecked(i) - x.unchecked(i)));
      if (!(distance <= 3.0 * offset)) continue;
      // On the hyperplane too: Gauss-Newton's method can settle at another
      // root of the system nearby, off the hyperplane.
      complex_number h = complex_number{0.0, 0.0} - b;
      double terms = absval(b);
      for (integer i = 1; i <= n_; ++i) {
        h = h + c.unchecked(i) * z.unchecked(i);
        terms += absval(z.unchecked(i));
      }
      if (!(absval(h) <= set_residual * terms)) continue;
      standard_complex_solutions::solution w(n_);
      w.v = z;
      const double bound = column == n_ ? set_residual : second_set_residual;
      if (black_box_solvers::relative_residual(p_, w) <= bound) return true;
    }
    return false;
  }

 private:
  static constexpr natural gauss_newton_steps = 12;
  const poly_sys& p_;
  integer n_;
  standard_complex_poly_sysfun::eval_poly_sys f_;
  standard_complex_jaco_matrices::jaco_mat jm_;
  standard_complex_jaco_matrices::eval_jaco_mat jf_;
  // The size of row i of the scaled Jacobian matrix at x: the largest over
  // its entries of the sum of the sizes of the terms of the derivative (times
  // the column's scale), so that a row whose terms cancel at the point stays
  // small when scaled.
  double row_size(integer i, const vector& x) {
    std::fill(sizes_.begin(), sizes_.end(), 0.0);
    generic_polynomials::walk_terms(p_(i), [&](const auto& t) {
      if (!t.dg) return;
      for (integer j = t.dg->first(); j <= t.dg->last() && j <= n_; ++j) {
        if ((*t.dg)(j) == 0) continue;
        double size = absval(t.cf) * static_cast<double>((*t.dg)(j));
        for (integer k = t.dg->first(); k <= t.dg->last() && k <= n_; ++k)
          size *= std::pow(absval(x(k)), static_cast<double>((*t.dg)(k) - (k == j ? 1 : 0)));
        sizes_[static_cast<std::size_t>(j)] += size;
      }
    });
    double largest = 0.0;
    for (integer j = 1; j <= n_; ++j)
      largest = std::max(
          largest, sizes_[static_cast<std::size_t>(j)] * columns_[static_cast<std::size_t>(j)]);
    return largest;
  }

  vector normals_[2];
  std::vector<double> sizes_;    // of the entries of one row
  std::vector<double> columns_;  // the scales of the columns
};

measures::measures(const poly_sys& p) : p_(p) {}
measures::~measures() = default;
measures::state& measures::made() {
  if (!state_) state_ = std::make_unique<state>(p_);
  return *state_;
}
double measures::rco(const vector& x) { return made().rco(x); }
double measures::correction(const vector& x) { return made().correction(x); }
bool measures::on_a_set(const vector& x) { return made().on_a_set(x); }

}  // namespace quellix::end_point_measures
