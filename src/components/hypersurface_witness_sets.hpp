#pragma once
// The witness points of one hypersurface on a random line b + t v, as the d
// roots of q(t) = f(b + t v) by Durand-Kerner sweeps from the d-th roots of
// unity. The root finders are templates over f, any function of a point of C^n.
// The leading coefficient of q is its d-th divided difference over the nodes 0,
// z(1), ..., z(d). An update that raises constraint_error restarts that root on
// the unit circle, err(i) and res(i) keeping what they held (1.0 at the start).
// The sweeps stop once the residual norm is at most eps and fell by no more
// than a factor 10 since the sweep before (1.0E8 before the first), or after
// max sweeps; fail is the residual norm above eps, and max = 0 fails.
#include <algorithm>

#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/multiple_root_clusters.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::hypersurface_witness_sets {

using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;

// f(i) := f[x(0), ..., x(i)] in place, x and f over 0..m.
void divided_differences(const vector& x, vector& f);
// Entry k the k-th of the d d-th roots of 1, k = 1..d.
[[nodiscard]] vector roots_of_unity(natural d);
// The product over j /= i of (z(i) - z(j)), by increasing j, from 1.
[[nodiscard]] complex_number compute_q(integer i, const vector& z);
// Per index i: i in 2 columns, " : ", z(i), " : ", |err(i)|, " : ", |res(i)|.
void write(text_files::file_type& file, const vector& z, const vector& err, const vector& res);

// p at x summed term by term, with the size of the rounding errors of the
// value: the moduli of its terms, |c| |x1|^a1 ... |xn|^an, plus s times
// the moduli of the terms of its partial derivatives, for coordinates each
// known to within s times the rounding unit. Without the derivatives a
// point where every term vanishes (a root of a single term, as of x1 or
// x1*x2^2) would seem off by about 1 however close it lies.
using term_sums = multiple_root_clusters::term_sums;
[[nodiscard]] term_sums evaluate_terms(const standard_complex_polynomials::poly& p, const vector& x,
                                       double s);
// |p(x)| relative to that size (0.0 when both vanish): a point on the
// hypersurface has a relative residual at the level of the rounding, one
// the root finder did not bring onto it a large one, however the residual
// of the root finder is scaled. The form without s takes the largest
// modulus of a coordinate of x.
[[nodiscard]] double relative_residual(const standard_complex_polynomials::poly& p, const vector& x,
                                       double s);
[[nodiscard]] double relative_residual(const standard_complex_polynomials::poly& p,
                                       const vector& x);
// The largest |b(j)| + |t| |v(j)|: the point b + t v has its coordinates
// known to within that times the rounding unit.
[[nodiscard]] double line_scale(const vector& b, const vector& v, const complex_number& t);
// Whether every point b + t(i) v has a relative residual on p at most tol,
// with s its line_scale.
[[nodiscard]] bool on_hypersurface(const standard_complex_polynomials::poly& p, const vector& b,
                                   const vector& v, const vector& t, double tol);

struct root_result {
  bool fail;
  double maxres;
};

// d >= 1 roots into t (1..d), with the last corrections err and the scaled
// residuals res (1..d); writes nothing.
template <class F>
root_result silent_root_finder(F f, natural d, double eps, natural max, const vector& b,
                               const vector& v, vector& t, vector& err, vector& res);
// The same, writing after every sweep "The results after step k : ", the
// roots with their corrections and residuals, and "The residual norm : ".
template <class F>
root_result reporting_root_finder(text_files::file_type& file, F f, natural d, double eps,
                                  natural max, const vector& b, const vector& v, vector& t);

namespace detail {

// The sweeps' settings: d roots of f on the line b + t v, to eps, in at
// most max sweeps.
struct roots_on_line {
  natural d;
  double eps;
  natural max;
  const vector& b;
  const vector& v;
};

// What the sweeps find: the roots t, their last corrections err and their
// scaled residuals res.
struct found_roots {
  vector &t, &err, &res;
};

// The sweeps of both root finders; after(k, z, err, res, maxres) follows
// every sweep k.
template <class F, class After>
root_result find_roots(F& f, const roots_on_line& l, const found_roots& out, After after) {
  vector x(l.b.first(), l.b.last());
  const auto q = [&](const complex_number& s) {
    for (integer i = l.b.first(); i <= l.b.last(); ++i) x(i) = l.b(i) + s * l.v(i);
    return f(x);
  };
  vector z = roots_of_unity(l.d);
  vector nodes(0, static_cast<integer>(l.d)), values(0, static_cast<integer>(l.d));
  nodes(0) = {0.0, 0.0};
  for (integer i = 1; i <= z.last(); ++i) nodes(i) = z(i);
  for (integer i = 0; i <= nodes.last(); ++i) values(i) = q(nodes(i));
  divided_differences(nodes, values);
  const complex_number lc = values(static_cast<integer>(l.d));
  for (integer i = 1; i <= z.last(); ++i) out.err(i) = out.res(i) = {1.0, 0.0};
  double prev = 1.0E8, maxres = standard_complex_norms_equals::max_norm(out.res);
  for (natural k = 1; k <= l.max; ++k) {
    for (integer i = 1; i <= z.last(); ++i) {
      try {
        const complex_number den = lc * compute_q(i, z);
        const complex_number e = -(q(z(i)) / den);
        const complex_number zi = z(i) + e;
        const complex_number r = q(zi) / lc;
        z(i) = zi;
        out.err(i) = e;
        out.res(i) = r;
      } catch (const constraint_error&) {
        z(i) = standard_random_numbers::random1();
      }
    }
    maxres = standard_complex_norms_equals::max_norm(out.res);
    after(k, z, out.err, out.res, maxres);
    if (maxres <= l.eps && 10.0 * maxres >= prev) break;
    prev = maxres;
  }
  for (integer i = 1; i <= z.last(); ++i) out.t(i) = z(i);
  return {l.max == 0 || maxres > l.eps, maxres};
}

void put_sweep(text_files::file_type& file, natural k, const vector& z, const vector& err,
               const vector& res, double maxres);

}  // namespace detail

template <class F>
root_result silent_root_finder(F f, natural d, double eps, natural max, const vector& b,
                               const vector& v, vector& t, vector& err, vector& res) {
  return detail::find_roots(f, {d, eps, max, b, v}, {t, err, res},
                            [](natural, const vector&, const vector&, const vector&, double) {});
}

template <class F>
root_result reporting_root_finder(text_files::file_type& file, F f, natural d, double eps,
                                  natural max, const vector& b, const vector& v, vector& t) {
  vector err(1, static_cast<integer>(d)), res(1, static_cast<integer>(d));
  return detail::find_roots(f, {d, eps, max, b, v}, {t, err, res},
                            [&file](natural k, const vector& z, const vector& e, const vector& r,
                                    double m) { detail::put_sweep(file, k, z, e, r, m); });
}

}  // namespace quellix::hypersurface_witness_sets
