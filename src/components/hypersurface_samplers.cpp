#include "components/hypersurface_samplers.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/hypersurface_witness_sets.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/multiple_root_clusters.hpp"
#include "start_systems/degrees_in_sets_of_unknowns.hpp"
#include "start_systems/set_structure.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_complex_vectors_io.hpp"

namespace quellix::hypersurface_samplers {

namespace {

namespace tf = text_files;
namespace scn = standard_complex_numbers;
namespace scpf = standard_complex_poly_functions;

void put_natural(tf::file_type& file, natural n) { tf::put(file, std::to_string(n)); }
void put_double(tf::file_type& file, double x) {
  standard_floating_numbers_io::put(file, x, 3, 3, 3);
}

// ---------------------------------------------------------------------------
// Durand-Kerner.

constexpr double cluster_tolerance = 0.1;

// f(t) = ep(b + t v), with the work vector x.
complex_number eval_on_line(const eval_poly_sys& ep, const vector& b, const vector& v,
                            const complex_number& t, vector& x) {
  point_on_line(b, v, t, x);
  complex_number y;
  scpf::eval(y, ep(0), x);
  return y;
}

// The product of c by y(i)^a(i) over the unknowns, y(i) = w(i) where w(i)
// is nonzero and b(i) elsewhere, when the exponents over the unknowns with
// w(i) nonzero sum to d; else the term adds nothing.
complex_number lead_coefficient(const poly& p, natural d, const vector& b, const vector& w) {
  complex_number lc{0.0, 0.0};
  for (const standard_complex_polynomials::term& tm : terms(p)) {
    natural weight = 0;
    complex_number c = tm.cf;
    if (tm.dg) {
      for (integer i = tm.dg->first(); i <= tm.dg->last(); ++i) {
        const natural a = (*tm.dg)(i);
        const bool along = !(w(i).re == 0.0 && w(i).im == 0.0);
        if (along) weight += a;
        const complex_number& y = along ? w(i) : b(i);
        for (natural k = 0; k < a; ++k) c = c * y;
      }
    }
    if (weight == d) lc = lc + c;
  }
  return lc;
}

// What the sweeps evaluate: the forms on the line b + t v and the leading
// coefficient lc of f.
struct sweep_line {
  const eval_poly_sys& ep;
  const vector& b;
  const vector& v;
  const complex_number& lc;
};

// One sweep over z in place.
void dk(const sweep_line& l, vector& z, vector& res, vector& x) {
  for (integer i = z.first(); i <= z.last(); ++i) {
    try {
      const complex_number q = hypersurface_witness_sets::compute_q(i, z);
      const complex_number zi = z(i) - eval_on_line(l.ep, l.b, l.v, z(i), x) / (l.lc * q);
      const complex_number ri = eval_on_line(l.ep, l.b, l.v, zi, x) / l.lc;
      z(i) = zi;
      res(i) = ri;
    } catch (const constraint_error&) {
      z(i) = standard_random_numbers::random1();
    }
  }
}

// The sweeps until the stop test of the driver; mx the last max norm.
template <class Stop>
sweeps iterate(const sweep_line& l, vector& z, vector& res, natural maxit, double eps, Stop stop,
               double& mx) {
  vector x(l.b.first(), l.b.last());
  double prev = 1.0;
  mx = res.last() < res.first() ? 0.0 : standard_complex_norms_equals::max_norm(res);
  for (natural k = 1; k <= maxit; ++k) {
    dk(l, z, res, x);
    mx = standard_complex_norms_equals::max_norm(res);
    if (mx <= eps && stop(mx, prev)) return {k, false};
    prev = mx;
  }
  return {maxit, maxit == 0 || mx > eps};
}

void put_sweeps_report(tf::file_type& file, const sweeps& s, double mx, double eps, const vector& z,
                       const vector& res) {
  tf::put(file, "Max norm at last step ");
  put_natural(file, s.count);
  tf::put(file, " : ");
  standard_floating_numbers_io::put(file, mx);
  tf::new_line(file);
  tf::put(file, s.fail ? "Failed to reached desired accuracy" : "Reached desired accuracy");
  put_double(file, eps);
  tf::put(file, ".");
  tf::new_line(file);
  for (integer i = z.first(); i <= z.last(); ++i) {
    standard_complex_numbers_io::put(file, z(i));
    tf::put(file, " : ");
    standard_floating_numbers_io::put(file, scn::absval(res(i)));
    tf::new_line(file);
  }
}

natural max(const natural_vector& m) {
  natural r = m(m.first());
  for (integer i = m.first() + 1; i <= m.last(); ++i)
    if (m(i) > r) r = m(i);
  return r;
}

void put_cluster_analysis(tf::file_type& file, const double_vector& r, const double_vector& R,
                          const natural_vector& m) {
  tf::put(file, "After the cluster analysis : ");
  tf::new_line(file);
  for (integer i = r.first(); i <= r.last(); ++i) {
    tf::put(file, "  r : ");
    put_double(file, r(i));
    tf::put(file, "  R : ");
    put_double(file, R(i));
    tf::put(file, "  m = ");
    put_natural(file, m(i));
    tf::new_line(file);
  }
}

// A line sample with its root settings: p of degree d with its forms ep,
// the line b + t v, the tolerance eps and the most sweeps maxit.
struct line_sample {
  const poly& p;
  const eval_poly_sys& ep;
  natural d;
  const vector& b;
  const vector& v;
  double eps;
  natural maxit;
};

// z from the roots of unity through the sweeps (written to file when it is
// given), into t; the verdict of the sweeps.
bool durand_kerner_points(tf::file_type* file, const line_sample& a, vector& t) {
  vector z = hypersurface_witness_sets::roots_of_unity(a.d);
  const complex_number lc = lead_coefficient(a.p, a.d, a.b, a.v);
  vector res(z.first(), z.last());
  for (integer i = res.first(); i <= res.last(); ++i) res(i) = scn::create(1.0);
  const sweeps s = file != nullptr
                       ? reporting_durand_kerner(*file, a.ep, a.b, a.v, lc, z, res, a.maxit, a.eps)
                       : silent_durand_kerner(a.ep, a.b, a.v, lc, z, res, a.maxit, a.eps);
  for (integer i = z.first(); i <= z.last(); ++i) t(i) = z(i);
  return s.fail;
}

// ---------------------------------------------------------------------------
// Multiplicities. Approximations within the cluster tolerance form a
// cluster, but two simple roots may lie that close on the line: a cluster
// of k points counts as one root of multiplicity k only when the
// derivatives of orders 0..k-2 of f along the line vanish, to the rounding
// of their terms, at the root of the derivative of order k-1 near the
// cluster. A cluster that fails is split at a tenth of its tolerance, down
// to a smallest tolerance, below which its points are simple.

using standard_complex_poly_systems::poly_sys;

constexpr double smallest_cluster_tolerance = 1.0e-6;

using multiple_root_clusters::clusters;
using multiple_root_clusters::group;

// m(i) for the points g of t: the multiplicity of the root they are part
// of; rd holds the derivatives along v of orders 0..k (rd(j) of order j - 1).
void assign_multiplicities(const poly_sys& rd, const vector& b, const vector& v, const vector& t,
                           const group& g, double tol, vector& x, natural_vector& m) {
  multiple_root_clusters::split_into_roots(
      t, g, tol, smallest_cluster_tolerance,
      [&](integer order, const complex_number& at) {
        point_on_line(b, v, at, x);
        return hypersurface_witness_sets::evaluate_terms(
            rd(order + 1), x, hypersurface_witness_sets::line_scale(b, v, at));
      },
      [&](const group& h, bool multiple, const multiple_root_clusters::centre&) {
        for (const integer i : h) m(i) = multiple ? static_cast<natural>(h.size()) : 1;
      });
}

// m(i) the confirmed multiplicity of t(i).
void confirmed_multiplicities(natural n, const poly& p, const vector& b, const vector& v,
                              const vector& t, natural_vector& m) {
  group all;
  for (integer i = t.first(); i <= t.last(); ++i) all.push_back(i);
  const std::vector<group> top = clusters(t, all, cluster_tolerance);
  std::size_t largest = 1;
  for (const group& g : top) largest = std::max(largest, g.size());
  for (integer i = t.first(); i <= t.last(); ++i) m(i) = 1;
  if (largest == 1) return;
  const link_to_poly_sys rd = random_derivatives(n, static_cast<natural>(largest) + 1, p, v);
  vector x(b.first(), b.last());
  for (const group& g : top) assign_multiplicities(*rd, b, v, t, g, cluster_tolerance, x, m);
}

// A refined point whose relative residual on p exceeds this did not
// converge.
constexpr double witness_residual_tolerance = 1.0e-8;

// The full member, writing to file when it is given.
bool full_points(tf::file_type* file, const line_sample& a, vector& t, natural_vector& m,
                 link_to_poly_sys& rdp, double_vector& r, double_vector& R) {
  if (a.d < 1) {
    rdp.reset();
    return true;
  }
  (void)durand_kerner_points(file, a, t);
  const natural n = static_cast<natural>(a.b.last() - a.b.first() + 1);
  confirmed_multiplicities(n, a.p, a.b, a.v, t, m);
  cluster_analysis(t, cluster_tolerance, r, R);
  if (file != nullptr) put_cluster_analysis(*file, r, R, m);
  const bool fail = file != nullptr
                        ? refine_roots(*file, n, max(m), a.p, a.b, a.v, m, t, a.eps, rdp)
                        : refine_roots(n, max(m), a.p, a.b, a.v, m, t, a.eps, rdp);
  return fail ||
         !hypersurface_witness_sets::on_hypersurface(a.p, a.b, a.v, t, witness_residual_tolerance);
}

bool points_with_multiplicities(tf::file_type* file, const line_sample& a, vector& t,
                                natural_vector& m, link_to_poly_sys& rdp) {
  double_vector r(1, static_cast<integer>(a.d)), R(1, static_cast<integer>(a.d));
  return full_points(file, a, t, m, rdp, r, R);
}

bool points_without_derivatives(tf::file_type* file, const line_sample& a, vector& t,
                                natural_vector& m) {
  link_to_poly_sys rdp;
  const bool fail = points_with_multiplicities(file, a, t, m, rdp);
  rdp.reset();
  return fail;
}

}  // namespace

sweeps silent_durand_kerner(const eval_poly_sys& ep, const vector& b, const vector& v,
                            const complex_number& lc, vector& z, vector& res, natural maxit,
                            double eps) {
  double mx = 0.0;
  return iterate(
      {ep, b, v, lc}, z, res, maxit, eps, [](double now, double before) { return now > before; },
      mx);
}

sweeps reporting_durand_kerner(tf::file_type& file, const eval_poly_sys& ep, const vector& b,
                               const vector& v, const complex_number& lc, vector& z, vector& res,
                               natural maxit, double eps) {
  double mx = 0.0;
  const sweeps s = iterate(
      {ep, b, v, lc}, z, res, maxit, eps, [](double now, double before) { return now >= before; },
      mx);
  put_sweeps_report(file, s, mx, eps, z, res);
  return s;
}

void cluster_analysis(const vector& z, double tol, double_vector& r, double_vector& R) {
  for (integer i = z.first(); i <= z.last(); ++i) {
    r(i) = 0.0;
    R(i) = -1.0;
  }
  const auto near = [&r](integer i, double delta) {
    if (delta > r(i)) r(i) = delta;
  };
  const auto far = [&R](integer i, double delta) {
    if (R(i) < 0.0 || R(i) > delta) R(i) = delta;
  };
  for (integer i = z.first(); i <= z.last(); ++i)
    for (integer j = i + 1; j <= z.last(); ++j) {
      const double delta = standard_complex_numbers_polar::radius(z(i) - z(j));
      if (delta < tol) {
        near(i, delta);
        near(j, delta);
      } else {
        far(i, delta);
        far(j, delta);
      }
    }
}

natural_vector multiplicities(const vector& z, double tol) {
  natural_vector m(z.first(), z.last());
  for (integer i = z.first(); i <= z.last(); ++i) m(i) = 1;
  for (integer i = z.first(); i <= z.last(); ++i)
    for (integer j = i + 1; j <= z.last(); ++j)
      if (standard_complex_numbers_polar::radius(z(i) - z(j)) <= tol) {
        ++m(i);
        ++m(j);
      }
  return m;
}

bool generic_points(tf::file_type& file, const poly& p, const eval_poly_sys& ep, natural d,
                    const vector& b, const vector& v, double eps, natural maxit, vector& t) {
  return d < 1 || durand_kerner_points(&file, {p, ep, d, b, v, eps, maxit}, t);
}

bool generic_points(tf::file_type& file, const poly& p, const eval_poly_sys& ep, natural d,
                    const vector& b, const vector& v, double eps, natural maxit, vector& t,
                    natural_vector& m) {
  return points_without_derivatives(&file, {p, ep, d, b, v, eps, maxit}, t, m);
}

bool generic_points(tf::file_type& file, const poly& p, const eval_poly_sys& ep, natural d,
                    const vector& b, const vector& v, double eps, natural maxit, vector& t,
                    natural_vector& m, link_to_poly_sys& rdp) {
  return points_with_multiplicities(&file, {p, ep, d, b, v, eps, maxit}, t, m, rdp);
}

bool generic_points(tf::file_type& file, const poly& p, const eval_poly_sys& ep, natural d,
                    const vector& b, const vector& v, double eps, natural maxit, vector& t,
                    natural_vector& m, link_to_poly_sys& rdp, double_vector& r, double_vector& R) {
  return full_points(&file, {p, ep, d, b, v, eps, maxit}, t, m, rdp, r, R);
}

bool generic_points(const poly& p, const eval_poly_sys& ep, natural d, const vector& b,
                    const vector& v, double eps, natural maxit, vector& t) {
  return d < 1 || durand_kerner_points(nullptr, {p, ep, d, b, v, eps, maxit}, t);
}

bool generic_points(const poly& p, const eval_poly_sys& ep, natural d, const vector& b,
                    const vector& v, double eps, natural maxit, vector& t, natural_vector& m) {
  return points_without_derivatives(nullptr, {p, ep, d, b, v, eps, maxit}, t, m);
}

bool generic_points(const poly& p, const eval_poly_sys& ep, natural d, const vector& b,
                    const vector& v, double eps, natural maxit, vector& t, natural_vector& m,
                    link_to_poly_sys& rdp) {
  return points_with_multiplicities(nullptr, {p, ep, d, b, v, eps, maxit}, t, m, rdp);
}

bool generic_points(const poly& p, const eval_poly_sys& ep, natural d, const vector& b,
                    const vector& v, double eps, natural maxit, vector& t, natural_vector& m,
                    link_to_poly_sys& rdp, double_vector& r, double_vector& R) {
  return full_points(nullptr, {p, ep, d, b, v, eps, maxit}, t, m, rdp, r, R);
}

namespace {

// Directions over first..last, entry j of direction k random when
// in_set(k, j).
template <class InSet>
vecvec special_directions(natural n, integer first, integer last, InSet in_set) {
  vecvec v(first, last);
  for (integer k = first; k <= last; ++k) {
    auto w = std::make_shared<vector>(1, static_cast<integer>(n));
    for (integer j = 1; j <= static_cast<integer>(n); ++j)
      (*w)(j) = in_set(k, static_cast<natural>(j)) ? standard_random_numbers::random1()
                                                   : scn::create(0.0);
    v(k) = std::move(w);
  }
  return v;
}

// The direction of set k; a missing one raises constraint_error.
const vector& direction(const vecvec& v, integer k) {
  if (!v(k)) throw constraint_error("no special direction for a set of unknowns");
  return *v(k);
}

// What the per-set members sample: p with its forms ep from the base
// point b, the tolerance eps and the most sweeps maxit.
struct set_sample {
  const poly& p;
  const eval_poly_sys& ep;
  const vector& b;
  double eps;
  natural maxit;
};

// The per-set members, writing to file when it is given.
bool points_per_set(tf::file_type* file, const set_sample& a, const partition& z, const vecvec& v,
                    vecvec& t) {
  const poly& p = a.p;
  const eval_poly_sys& ep = a.ep;
  const vector& b = a.b;
  const double eps = a.eps;
  const natural maxit = a.maxit;
  for (integer k = z.first(); k <= z.last(); ++k) {
    const integer d = degrees_in_sets_of_unknowns::degree(p, z(k));
    const vector& w = direction(v, k);
    if (d <= 0) {
      if (file != nullptr) {
        tf::put(*file, "There are no roots to compute for set ");
        put_natural(*file, static_cast<natural>(k));
        tf::put_line(*file, " with the special direction : ");
        standard_complex_vectors_io::put_line(*file, w);
      }
      continue;
    }
    vector roots(1, d);
    bool fail;
    if (file != nullptr) {
      tf::put(*file, "Computing ");
      put_natural(*file, static_cast<natural>(d));
      tf::put(*file, " roots for set ");
      put_natural(*file, static_cast<natural>(k));
      tf::put_line(*file, " with special direction :");
      standard_complex_vectors_io::put_line(*file, w);
      tf::put_line(*file, "Computing generic points on a special random line ...");
      fail = generic_points(*file, p, ep, static_cast<natural>(d), b, w, eps, maxit, roots);
      tf::put(*file, "Calculation of generic points for set ");
      put_natural(*file, static_cast<natural>(k));
      tf::put_line(*file, fail ? " failed." : " succeeded.");
    } else {
      fail = generic_points(p, ep, static_cast<natural>(d), b, w, eps, maxit, roots);
    }
    if (fail) return true;
    t(k) = std::make_shared<vector>(std::move(roots));
  }
  return false;
}

}  // namespace

vecvec random_multihomogeneous_directions(natural n, const partition& z) {
  return special_directions(n, z.first(), z.last(),
                            [&](integer k, natural j) { return sets_of_unknowns::is_in(z(k), j); });
}

vecvec random_set_structure_directions(natural n, natural i) {
  return special_directions(
      n, 1, static_cast<integer>(set_structure::number_of_sets(i)),
      [&](integer k, natural j) { return set_structure::is_in(i, static_cast<natural>(k), j); });
}

bool generic_points(const poly& p, const eval_poly_sys& ep, const partition& z, const vector& b,
                    const vecvec& v, double eps, natural maxit, vecvec& t) {
  return points_per_set(nullptr, {p, ep, b, eps, maxit}, z, v, t);
}

bool generic_points(tf::file_type& file, const poly& p, const eval_poly_sys& ep, const partition& z,
                    const vector& b, const vecvec& v, double eps, natural maxit, vecvec& t) {
  return points_per_set(&file, {p, ep, b, eps, maxit}, z, v, t);
}

}  // namespace quellix::hypersurface_samplers
