#include "components/factor_samples_on_lines.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "components/hypersurface_samplers.hpp"
#include "components/hypersurface_witness_sets.hpp"
#include "components/plane_restrictions.hpp"
#include "linear_algebra/standard_complex_qr_least_squares.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::factor_samples_on_lines {

namespace {

namespace hs = hypersurface_samplers;
namespace hsg = hypersurface_sample_grids;
namespace scn = standard_complex_numbers;
namespace scp = standard_complex_polynomials;
namespace scpf = standard_complex_poly_functions;
using standard_complex_numbers::complex_number;
using standard_complex_vecvecs::vecvec;

constexpr double root_tolerance = 1.0e-10;
constexpr double newton_tolerance = 1.0e-15;
constexpr natural newton_steps = 4;
constexpr double trace_match = 1.0e-6;
constexpr double trace_gap = 1.0e-3;
constexpr double residual_tolerance = 1.0e-8;
constexpr double most_choices = 5000.0;

// What the finder keeps: q and its forms, the base constants and the
// linear trace of the factor.
struct model {
  poly q;
  natural dq = 0;
  integer e = 0;
  hs::eval_poly_sys ep{0, -1};
  vector v;
  complex_number lc{0.0, 0.0};  // of q(b + t v), the same on every parallel line
  vector z;                     // the roots on the last line, where the next sweeps start
  vector c0;
  vector slopes;
  complex_number sigma0{0.0, 0.0};
};

complex_number sum(const vector& t) {
  complex_number res{0.0, 0.0};
  for (integer i = t.first(); i <= t.last(); ++i) res = res + t(i);
  return res;
}

double choices(natural m, integer k) {
  double res = 1.0;
  for (integer i = 1; i <= k; ++i) res = res * static_cast<double>(m - k + i) / i;
  return res;
}

void refine(const model& m, const vector& b, vector& t) {
  vector res(t.first(), t.last()), err(t.first(), t.last());
  hs::silent_refiner(m.ep, b, m.v, t, res, err, newton_tolerance, newton_steps);
}

// The trace of the factor on the line cut out by s.
complex_number predicted(const model& m, const vecvec& s) {
  complex_number res = m.sigma0;
  for (integer r = m.c0.first(); r <= m.c0.last(); ++r)
    res = res + m.slopes(r) * ((*s(r))(0) - m.c0(r));
  return res;
}

// The best and the second best choice of e of the roots z against sigma.
struct choice {
  std::vector<integer> best;
  double miss = std::numeric_limits<double>::infinity();
  double second = std::numeric_limits<double>::infinity();
};

void choose(const vector& z, const complex_number& sigma, integer e, choice& c) {
  std::vector<integer> pick(static_cast<std::size_t>(e));
  for (integer k = 0; k < e; ++k) pick[static_cast<std::size_t>(k)] = z.first() + k;
  const integer n = z.last() - z.first() + 1;
  while (true) {
    complex_number s{0.0, 0.0};
    for (const integer i : pick) s = s + z(i);
    const double miss = scn::absval(s - sigma);
    if (miss < c.miss) {
      c.second = c.miss;
      c.miss = miss;
      c.best = pick;
    } else if (miss < c.second) {
      c.second = miss;
    }
    integer k = e - 1;
    while (k >= 0 && pick[static_cast<std::size_t>(k)] == z.first() + n - e + k) --k;
    if (k < 0) return;
    ++pick[static_cast<std::size_t>(k)];
    for (integer j = k + 1; j < e; ++j)
      pick[static_cast<std::size_t>(j)] = pick[static_cast<std::size_t>(j - 1)] + 1;
  }
}

bool distinct(const vector& t, double tol) {
  for (integer i = t.first(); i <= t.last(); ++i)
    for (integer j = i + 1; j <= t.last(); ++j)
      if (scn::absval(t(i) - t(j)) <= tol) return false;
  return true;
}

// The coefficient of t^d in q(b + t v): the terms of degree d at v.
complex_number leading_coefficient(const poly& q, integer d, const vector& v) {
  complex_number res{0.0, 0.0};
  for (const scp::term& t : scp::terms(q)) {
    integer e = 0;
    if (t.dg)
      for (integer i = t.dg->first(); i <= t.dg->last(); ++i) e += (*t.dg)(i);
    if (e != d) continue;
    complex_number c = t.cf;
    for (integer i = t.dg->first(); i <= t.dg->last(); ++i)
      for (natural k = 0; k < (*t.dg)(i); ++k) c = c * v(i);
    res = res + c;
  }
  return res;
}

bool found(model& m, const vecvec& s, const vector& b1, vector& t1) {
  vector res(m.z.first(), m.z.last());
  for (integer i = res.first(); i <= res.last(); ++i) res(i) = complex_number{1.0, 0.0};
  // Sweeps until the residual is small, not on to the rounding: the
  // Newton steps below finish the roots that are kept.
  (void)plane_restrictions::durand_kerner(
      plane_restrictions::on_line(m.q, static_cast<integer>(m.dq), b1, m.v), m.lc, m.z, res,
      10 * m.dq, root_tolerance);
  const vector& z = m.z;
  double largest = 0.0;
  for (integer i = z.first(); i <= z.last(); ++i) largest = std::max(largest, scn::absval(z(i)));
  const double scale = 1.0 + static_cast<double>(m.e) * largest;
  choice c;
  choose(z, predicted(m, s), m.e, c);
  if (!(c.miss <= trace_match * scale && c.second >= trace_gap * scale)) return false;
  vector t(t1.first(), t1.last());
  for (integer k = 0; k < m.e; ++k) t(t.first() + k) = z(c.best[static_cast<std::size_t>(k)]);
  refine(m, b1, t);
  if (!hypersurface_witness_sets::on_hypersurface(m.q, b1, m.v, t, residual_tolerance) ||
      !distinct(t, 1.0e-8 * scale))
    return false;
  t1 = std::move(t);
  return true;
}

// The parameter mu with b = offset + mu v.
complex_number shift(const vector& b, const vector& b0, const vector& v) {
  integer k = v.first();
  for (integer i = v.first(); i <= v.last(); ++i)
    if (scn::absval(v(i)) > scn::absval(v(k))) k = i;
  return (b(k) - b0(k)) / v(k);
}

// Every exponent vector over 1..n of degree at most e, in the order of a
// walk that raises unknown 1 first.
void monomials(integer n, integer left, integer at, std::vector<natural>& cur,
               std::vector<std::vector<natural>>& all) {
  if (at > n) {
    all.push_back(cur);
    return;
  }
  for (integer k = 0; k <= left; ++k) {
    cur[static_cast<std::size_t>(at - 1)] = static_cast<natural>(k);
    monomials(n, left - k, at + 1, cur, all);
  }
  cur[static_cast<std::size_t>(at - 1)] = 0;
}

complex_number monomial(const std::vector<natural>& a, const vector& x) {
  complex_number res{1.0, 0.0};
  for (std::size_t j = 0; j < a.size(); ++j)
    for (natural k = 0; k < a[j]; ++k) res = res * x(x.first() + static_cast<integer>(j));
  return res;
}

// The points that find gives on a random parallel line, appended to pts;
// false when it gives none.
bool points_on_random_line(const factor_points& f, const hsg::line_finder& find,
                           std::vector<vector>& pts) {
  vecvec s = hsg::create(f.b, f.v);
  for (integer r = s.first(); r <= s.last(); ++r) (*s(r))(0) = standard_random_numbers::random1();
  const vector b1 = hsg::offset(s, f.b);
  vector t = f.w;
  const bool ok = find(s, b1, t);
  standard_complex_vecvecs::clear(s);
  if (!ok) return false;
  for (integer i = t.first(); i <= t.last(); ++i) {
    vector x(f.b.first(), f.b.last());
    for (integer j = x.first(); j <= x.last(); ++j) x(j) = b1(j) + t(i) * f.v(j);
    pts.push_back(std::move(x));
  }
  return true;
}

// The forms of q and its partial derivatives.
hs::eval_poly_sys forms_of(const poly& q, integer n) {
  hs::eval_poly_sys res(0, n);
  res(0) = scpf::create(q);
  for (integer i = 1; i <= n; ++i) res(i) = scpf::create(scp::diff(q, i));
  return res;
}

// A line moved from base b0 to base b1 (direction v kept), with q on the
// plane of the move: g(s, t) = q(b0 + s (b1 - b0) + t v).
struct move {
  const hs::eval_poly_sys& ep;
  const vector& b1;
  const vector& v;
  const plane_restrictions::restriction& g;
};

bool finite(const complex_number& t) {
  return std::isfinite(scn::real_part(t)) && std::isfinite(scn::imag_part(t));
}

// Newton steps on g(s, t) = 0 in t until the step is at most 1.0e-8
// (relative): the values of g carry the rounding of its expansion, which
// stalls the steps above the rounding of q; the polish on q ends the
// point. False after three. At an exact root t stays; a zero derivative
// elsewhere raises.
bool corrected(const move& mv, double s, complex_number& t) {
  for (int k = 0; k < 3; ++k) {
    const plane_restrictions::values y = plane_restrictions::evaluate(mv.g, {s, 0.0}, t);
    if (y.g.re == 0.0 && y.g.im == 0.0) return true;
    const complex_number dt = -(y.g / y.gt);
    t = t + dt;
    if (!finite(t)) return false;
    if (scn::absval(dt) <= 1.0e-8 * (1.0 + scn::absval(t))) return true;
  }
  return false;
}

// Newton steps on q on the line b1 + t v until the step is small; false
// after three.
bool polished(const move& mv, complex_number& t) {
  vector x(mv.b1.first(), mv.b1.last());
  for (int k = 0; k < 3; ++k) {
    complex_number f, dt;
    hs::newton(mv.ep, mv.b1, mv.v, t, f, dt, x);
    if (!finite(t)) return false;
    if (scn::absval(dt) <= 1.0e-12 * (1.0 + scn::absval(t))) return true;
  }
  return false;
}

// t followed from s = 0 to s = 1 along the move, on g, then polished on q;
// false when the step becomes too small or the polish fails.
bool followed(const move& mv, complex_number& t) {
  double s = 0.0, h = 0.1;
  int easy = 0;
  try {
    while (s < 1.0) {
      const double s1 = std::min(1.0, s + h);
      const plane_restrictions::values y = plane_restrictions::evaluate(mv.g, {s, 0.0}, t);
      complex_number next = t - (y.gs / y.gt) * (s1 - s);
      if (corrected(mv, s1, next) && scn::absval(next - t) <= 0.5 * (1.0 + scn::absval(t))) {
        t = next;
        s = s1;
        if (++easy >= 3) {
          h = std::min(0.25, 2.0 * h);
          easy = 0;
        }
      } else {
        h *= 0.5;
        easy = 0;
        if (h < 1.0e-4) return false;
      }
    }
    return polished(mv, t);
  } catch (const constraint_error&) {
    return false;
  }
}

}  // namespace

bool trace_grid(const poly& q, const vector& b, const vector& v, const vector& t,
                sample_point_lists::array_of_standard_sample_lists& grid) {
  const integer n = b.last() - b.first() + 1;
  const natural dq = static_cast<natural>(scp::degree(q));
  if (n < 2 || dq < 1) return false;
  const hs::eval_poly_sys ep = forms_of(q, n);
  sample_point_lists::array_of_standard_sample_lists res(0, 2);
  res(0) = hsg::create(b, v, t);
  bool ok = true;
  for (integer l = 1; l <= 2; ++l) {
    vecvec s = hsg::create(b, v);
    (*s(s.first()))(0) = standard_random_numbers::random1();
    const vector b1 = hsg::offset(s, b);
    standard_complex_vecvecs::clear(s);
    if (!ok) continue;  // the second line is drawn all the same
    const plane_restrictions::restriction g =
        plane_restrictions::on_plane(q, static_cast<integer>(dq), b, b1 - b, v);
    vector t1 = t;
    for (integer i = t1.first(); i <= t1.last() && ok; ++i) ok = followed({ep, b1, v, g}, t1(i));
    if (!ok) continue;
    double largest = 0.0;
    for (integer i = t1.first(); i <= t1.last(); ++i)
      largest = std::max(largest, scn::absval(t1(i)));
    ok = distinct(t1, trace_match * (1.0 + largest)) &&
         hypersurface_witness_sets::on_hypersurface(q, b1, v, t1, residual_tolerance);
    if (ok) res(l) = hsg::create(b1, v, t1);
  }
  if (!ok) {
    sample_point_lists::deep_clear(res);
    return false;
  }
  grid = std::move(res);
  return true;
}

poly dense_interpolation(const factor_points& f, const hsg::line_finder& find) {
  const integer n = f.b.last() - f.b.first() + 1;
  const integer e = f.w.last() - f.w.first() + 1;
  if (!find || e > 3) return poly{};
  std::vector<std::vector<natural>> all;
  std::vector<natural> cur(static_cast<std::size_t>(n), 0);
  monomials(n, e, 1, cur, all);
  const integer m = static_cast<integer>(all.size());
  // A polynomial of degree e that vanishes at the points of L parallel
  // lines vanishes on them; on C(n - 1 + e, e) lines in general position
  // that leaves only zero.
  const integer lines = static_cast<integer>(choices(static_cast<natural>(n - 1 + e), e)) + 1;
  std::vector<vector> pts;
  for (integer found = 0, tries = 0; found < lines; ++tries) {
    if (tries >= 2 * lines) return poly{};
    if (points_on_random_line(f, find, pts)) ++found;
  }
  // The points' rows with right-hand side 0 and the normalisation with 1:
  // the coefficients of the factor solve them all, so least squares (QR)
  // gives them.
  const integer rows = static_cast<integer>(pts.size()) + 1;
  standard_complex_matrices::matrix a(1, rows, 1, m);
  vector rhs(1, rows), c(1, m), qraux(1, m), qhy(1, rows), residual(1, rows), unused;
  for (integer i = 1; i <= rows; ++i) {
    for (integer j = 1; j <= m; ++j)
      a(i, j) = i < rows ? monomial(all[static_cast<std::size_t>(j - 1)],
                                    pts[static_cast<std::size_t>(i - 1)])
                         : standard_random_numbers::random1();
    rhs(i) = complex_number{i < rows ? 0.0 : 1.0, 0.0};
  }
  for (integer j = 1; j <= m; ++j) qraux(j) = c(j) = complex_number{0.0, 0.0};
  standard_integer_vectors::vector pivots(1, m);
  for (integer j = 1; j <= m; ++j) pivots(j) = 0;
  standard_complex_qr_least_squares::qrd(a, qraux, pivots, false);
  if (standard_complex_qr_least_squares::qrls(a, rows, m, qraux, rhs, unused, qhy, c, residual,
                                              unused, 110) != 0)
    return poly{};
  poly res;
  for (integer j = 1; j <= m; ++j) {
    if (scn::absval(c(j)) == 0.0) continue;
    auto dg = std::make_shared<standard_natural_vectors::vector>(1, n);
    for (integer k = 1; k <= n; ++k) (*dg)(k) = all[static_cast<std::size_t>(j - 1)][k - 1];
    scp::add(res, scp::term{c(j), std::move(dg)});
  }
  std::vector<vector> check;
  if (res.is_null() || !points_on_random_line(f, find, check)) return poly{};
  for (const vector& x : check)
    if (!(hypersurface_witness_sets::relative_residual(res, x) <= residual_tolerance))
      return poly{};
  return res;
}

hsg::line_finder finder(const factor_points& f) {
  const integer n = f.b.last() - f.b.first() + 1;
  auto m = std::make_shared<model>();
  m->q = f.q;
  m->dq = static_cast<natural>(scp::degree(f.q));
  m->e = f.w.last() - f.w.first() + 1;
  m->v = f.v;
  if (n < 2 || m->e < 1 || static_cast<integer>(m->dq) <= m->e ||
      choices(m->dq, m->e) > most_choices)
    return {};
  m->lc = leading_coefficient(f.q, static_cast<integer>(m->dq), f.v);
  if (scn::absval(m->lc) == 0.0) return {};
  m->z = hypersurface_witness_sets::roots_of_unity(m->dq);
  m->ep = hs::eval_poly_sys(0, n);
  m->ep(0) = scpf::create(f.q);
  for (integer i = 1; i <= n; ++i) m->ep(i) = scpf::create(scp::diff(f.q, i));
  const vecvec s0 = hsg::create(f.b, f.v);
  const vector b0 = hsg::offset(s0, f.b);
  const complex_number mu = shift(f.b, b0, f.v);
  m->sigma0 = sum(f.w) + static_cast<double>(m->e) * mu;
  m->c0 = vector(1, n - 1);
  m->slopes = vector(1, n - 1);
  // The slope of the trace in constant r is the sum over the points of
  // dt/dc_r = -(grad q . db/dc_r) / (grad q . v), with db/dc_r the move of
  // the base point when that constant grows by 1 (the base is affine in c).
  vector x(f.b.first(), f.b.last());
  for (integer r = 1; r <= n - 1; ++r) {
    m->c0(r) = (*s0(r))(0);
    vecvec s = standard_complex_vecvecs::create_copy(s0);
    (*s(r))(0) = m->c0(r) + 1.0;
    const vector db = hsg::offset(s, f.b) - b0;
    standard_complex_vecvecs::clear(s);
    m->slopes(r) = complex_number{0.0, 0.0};
    for (integer i = f.w.first(); i <= f.w.last(); ++i) {
      for (integer j = x.first(); j <= x.last(); ++j) x(j) = f.b(j) + f.w(i) * f.v(j);
      complex_number along{0.0, 0.0}, across{0.0, 0.0};
      for (integer j = 1; j <= n; ++j) {
        const complex_number dq = scpf::eval(m->ep(j), x);
        along = along + dq * f.v(j - 1 + f.v.first());
        across = across + dq * db(j - 1 + db.first());
      }
      if (scn::absval(along) == 0.0) return {};
      m->slopes(r) = m->slopes(r) - across / along;
    }
  }
  return [m](const vecvec& s, const vector& b1, vector& t1) {
    if (found(*m, s, b1, t1)) return true;
    m->z = hypersurface_witness_sets::roots_of_unity(m->dq);
    return false;
  };
}

}  // namespace quellix::factor_samples_on_lines
