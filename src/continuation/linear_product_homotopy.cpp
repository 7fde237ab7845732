#include "continuation/linear_product_homotopy.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "numbers/complex_lanes.hpp"
#include "numbers/errors.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUELLIX_ROAD_LANES 1
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace quellix::linear_product_homotopy {

namespace {

using complex_factor = standard_complex_numbers::complex_factor;

// The bytes of the entries 1..n of x (indexed 1..n, as the homotopy
// checked it).
std::size_t bytes(const vector& x) {
  return static_cast<std::size_t>(x.last()) * sizeof(complex_number);
}
bool same_point(const vector& x, const vector& y) {
  return std::memcmp(x.data(), y.data(), bytes(x)) == 0;
}
void copy_point(const vector& x, vector& y) {
  std::memcpy(static_cast<void*>(y.data()), x.data(), bytes(x));
}
bool same_number(const complex_number& a, const complex_number& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

#ifdef QUELLIX_ROAD_LANES
namespace lanes = complex_lanes;
using four = lanes::parts<lanes::v4d>;

// Whether the processor has the lanes (asked once, when the library is
// loaded); f() compiled for them (f and what it calls inline).
const bool road_lanes = lanes::processor_lanes;
using lanes::in_lanes;

// The numbers p[0], p[stride], .. of the first m <= 4 of four in lanes (the
// lanes beyond them the last one again, computing what its lane computes).
[[gnu::always_inline]] inline four first(const complex_number* p, std::int64_t stride, integer m) {
  if (m < 4) return lanes::gather_first(p, stride, m);
  return stride == 1 ? lanes::load4(p) : lanes::gather4(p, stride);
}
[[gnu::always_inline]] inline lanes::mask_of<lanes::v4d> finite(const four& z) {
  return lanes::both(lanes::finite(z.re), lanes::finite(z.im));
}

// use(i, m, gu, bw) for the groups of four rows i .. i+m-1 from 0 (the last
// one m < 4), gu and bw the lanes of g(i) u and b(i) w, while their checks
// pass and use says it did its rows; the first row not done.
template <class Use>
[[gnu::always_inline]] inline integer row_groups(integer n, const complex_number* g,
                                                 const complex_number& u, const complex_number* b,
                                                 const complex_number& w, const Use& use) {
  const four fu = lanes::broadcast4(u), fw = lanes::broadcast4(w);
  const lanes::second_operand<lanes::v4d> su(fu), sw(fw);
  integer i = 0;
  for (; i < n; i += 4) {
    const integer m = std::min<integer>(4, n - i);
    const four gi = first(g + i, 1, m), bi = first(b + i, 1, m);
    if (!lanes::all(lanes::both(lanes::checks_pass(gi, fu), lanes::checks_pass(bi, fw)))) break;
    if (!use(i, m, lanes::times(gi, su), lanes::times(bi, sw))) break;
  }
  return std::min(i, n);
}

// y(i) := (g(i) u) y(i) + (b(i) w) v(i) for the rows i of the groups whose
// checks pass; the first row not done.
[[gnu::always_inline]] inline integer sums_in_lanes(integer n, const complex_number* g,
                                                    const complex_number& u,
                                                    const complex_number* b,
                                                    const complex_number& w,
                                                    const complex_number* v, complex_number* y) {
  return row_groups(
      n, g, u, b,
      w, [&](integer i, integer m, const four& p, const four& q) __attribute__((always_inline)) {
        const four yi = first(y + i, 1, m), vi = first(v + i, 1, m);
        if (!lanes::all(lanes::both(lanes::checks_pass(p, yi), lanes::checks_pass(q, vi))))
          return false;
        const four l = lanes::product(p, yi), r = lanes::product(q, vi);
        lanes::store_first(y + i, m, {l.re + r.re, l.im + r.im});
        return true;
      });
}

// r(i, j) := r(i, j) (g(i) u) + s(i, j) (b(i) w), the rows n long one after
// the other in r and s, for the rows of the groups whose checks pass (tried
// before a row of the group is written); the first row not done.
[[gnu::always_inline]] inline integer rows_in_lanes(
    integer n, complex_number* r, const complex_number* s, const complex_number* g,
    const complex_number& u, const complex_number* b, const complex_number& w) {
  return row_groups(
      n, g, u, b,
      w, [&](integer i, integer m, const four& cq, const four& cp) __attribute__((always_inline)) {
        // Finite factors and entries pass every check of the products.
        auto pass = lanes::both(finite(cq), finite(cp));
        complex_number* ri = r + i * n;
        const complex_number* si = s + i * n;
        for (integer e = 0; e < m * n; e += 4) {
          const integer k = std::min<integer>(4, m * n - e);
          pass = lanes::both(pass,
                             lanes::both(finite(first(ri + e, 1, k)), finite(first(si + e, 1, k))));
        }
        if (!lanes::all(pass)) return false;
        const lanes::second_operand<lanes::v4d> q(cq), p(cp);
        for (integer j = 0; j < n; ++j) {
          const four x = lanes::times(first(ri + j, n, m), q);
          const four y = lanes::times(first(si + j, n, m), p);
          complex_number z[4];
          lanes::store4(z, {x.re + y.re, x.im + y.im});
          for (integer k = 0; k < m; ++k) ri[k * n + j] = z[k];
        }
        return true;
      });
}
#else
constexpr bool road_lanes = false;
template <class F>
auto in_lanes(const F& f) {
  return f();
}
integer sums_in_lanes(integer, const complex_number*, const complex_number&, const complex_number*,
                      const complex_number&, const complex_number*, complex_number*) {
  return 0;
}
integer rows_in_lanes(integer, complex_number*, const complex_number*, const complex_number*,
                      const complex_number&, const complex_number*, const complex_number&) {
  return 0;
}
#endif

// The partial derivatives of p in all n unknowns, also those in which no
// polynomial of p has a term.
standard_complex_jaco_matrices::jaco_mat jacobian(const poly_sys& p) {
  const integer n = p.last();
  standard_complex_jaco_matrices::jaco_mat j(1, n, 1, n);
  for (integer r = 1; r <= n; ++r)
    for (integer c = 1; c <= n; ++c)
      j.unchecked(r, c) = standard_complex_polynomials::diff(p.unchecked(r), c);
  return j;
}

}  // namespace

road::road(const poly_sys& p, standard_linear_product_forms::product_form q, natural k,
           const vector& gamma, const vector& beta)
    : n_(p.last()),
      target_(generic_evaluation_blocks::block_of(standard_complex_poly_sysfun::create(p))),
      target_jacobian_(
          generic_evaluation_blocks::block_of(standard_complex_jaco_matrices::create(jacobian(p)))),
      power_(k),
      gamma_(gamma),
      beta_(beta) {
  const integer n = p.last();
  work_.push_back({std::move(q),
                   vector(1, n),
                   vector(1, n),
                   vector(1, n),
                   false,
                   matrix(1, n, 1, n),
                   {},
                   {},
                   {},
                   false});
}

void road::prepare_threads(unsigned k) {
  work_.reserve(k);
  while (work_.size() < k) work_.push_back(work_.front());
}

road::workspace& road::own(unsigned w) {
  if (w >= work_.size()) throw constraint_error("a road without a workspace for this worker");
  return work_[w];
}

void road::factors(const complex_number& t, bool derivative, complex_number& u,
                   complex_number& w) const {
  // (1-t)^e and t^e, e = k or k - 1, then -k and k for the derivative.
  const complex_number s = complex_number{1.0, 0.0} - t;
  const natural e = derivative ? power_ - 1 : power_;
  u = {1.0, 0.0};
  w = {1.0, 0.0};
  if (derivative && power_ == 0) {
    u = w = {0.0, 0.0};
    return;
  }
  for (natural j = 0; j < e; ++j) {
    u = u * s;
    w = w * t;
  }
  if (derivative) {
    const double k = static_cast<double>(power_);
    u = complex_number{-k, 0.0} * u;
    w = complex_number{k, 0.0} * w;
  }
}

void road::factors_of_h(workspace& ws, const complex_number& t) const {
  if (ws.scaled && same_number(ws.t, t)) return;
  ws.scaled = false;
  factors(t, false, ws.u, ws.w);
  ws.t = t;
  ws.scaled = true;
}

void road::values_at(workspace& ws, vector& y, const vector& x) {
  if (ws.held && same_point(ws.at, x)) {
    copy_point(ws.start_values, y);
    return;
  }
  ws.held = false;
  ws.start.eval(y, x);
  target_.eval(ws.values, x);
  copy_point(y, ws.start_values);
  copy_point(x, ws.at);
  ws.held = true;
}

void road::combine(vector& y, const vector& x, const complex_number& t, bool derivative,
                   unsigned worker) {
  workspace& ws = own(worker);
  complex_number u, w;
  if (derivative) {
    factors(t, true, u, w);
  } else {
    factors_of_h(ws, t);
    u = ws.u;
    w = ws.w;
  }
  values_at(ws, y, x);
  const integer done = road_lanes ? in_lanes([&]() __attribute__((always_inline)) {
    return sums_in_lanes(n_, &gamma_.unchecked(1), u, &beta_.unchecked(1), w,
                         &ws.values.unchecked(1), &y.unchecked(1));
  })
                                  : 0;
  for (integer i = done + 1; i <= n_; ++i)
    y.unchecked(i) = (gamma_.unchecked(i) * u) * y.unchecked(i) +
                     (beta_.unchecked(i) * w) * ws.values.unchecked(i);
}

void road::eval(vector& y, const vector& x, const complex_number& t, unsigned w) {
  combine(y, x, t, false, w);
}

void road::diff_t(vector& y, const vector& x, const complex_number& t, unsigned w) {
  combine(y, x, t, true, w);
}

void road::diff_x(matrix& a, const vector& x, const complex_number& t, unsigned worker) {
  workspace& ws = own(worker);
  factors_of_h(ws, t);
  ws.start.diff(a, x);
  target_jacobian_.eval(ws.jacobian, x);
  const integer done = road_lanes ? in_lanes([&]() __attribute__((always_inline)) {
    return rows_in_lanes(n_, &a.unchecked(1, 1), &ws.jacobian.unchecked(1, 1), &gamma_.unchecked(1),
                         ws.u, &beta_.unchecked(1), ws.w);
  })
                                  : 0;
  for (integer i = done + 1; i <= n_; ++i) {
    const complex_factor cq(gamma_.unchecked(i) * ws.u), cp(beta_.unchecked(i) * ws.w);
    complex_number* r = &a.unchecked(i, 1);
    const complex_number* s = &ws.jacobian.unchecked(i, 1);
    for (integer j = 0; j < n_; ++j) r[j] = cq.times(r[j]) + cp.times(s[j]);
  }
}

}  // namespace quellix::linear_product_homotopy
