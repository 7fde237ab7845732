#include "black_box/simple_root_copies.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "black_box/end_point_verdicts.hpp"
#include "black_box/nearby_points.hpp"
#include "newton/standard_root_judgement.hpp"
#include "newton/standard_root_refiners.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix::simple_root_copies {

namespace {

using standard_complex_solutions::solution;
using standard_complex_vectors::vector;
namespace srj = standard_root_judgement;

// The multiplicity field that marks a copy taken out.
constexpr integer copy = std::numeric_limits<integer>::min() + 2;

double size_of(const vector& x) {
  const double s = standard_complex_norms_equals::sum_norm(x);
  return s > 1.0 ? s : 1.0;
}

using standard_complex_norms_equals::is_finite;

double distance(const vector& x, const vector& y) {
  double d = 0.0;
  for (integer k = x.first(); k <= x.last(); ++k)
    d += standard_complex_numbers::absval(x.unchecked(k) - y.unchecked(k));
  return d;
}

}  // namespace

// The Jacobian matrix of a system as a function of the point.
struct jacobian_of {
  const standard_complex_jaco_matrices::eval_jaco_mat& jf;
  void operator()(standard_complex_matrices::matrix& a, const vector& x) const {
    standard_complex_jaco_matrices::eval(a, jf, x);
  }
};

// The values of a system as a function of the point.
struct values_of {
  const standard_complex_poly_sysfun::eval_poly_sys& f;
  void operator()(vector& y, const vector& x) const {
    generic_poly_system_functions::eval(y, f, x);
  }
};

// The polish of the points of one system, each at most once.
class polisher {
 public:
  polisher(const poly_sys& p, integer n)
      : p_(p),
        jm_(standard_complex_jaco_matrices::create(p)),
        jf_(standard_complex_jaco_matrices::create(jm_)),
        jacobian_{jf_},
        ef_(generic_poly_system_functions::create(p)),
        values_{ef_},
        w_(n),
        measures_(p) {}

  // The simple root that relative Newton's method brings x to, polished;
  // none from a point that is not finite.
  std::optional<simple_root> approached(const vector& x) {
    if (!is_finite(x)) return std::nullopt;
    const srj::accurate_system accurate{p_};
    const standard_root_refiners::settings s{srj::rounding_of_a_point, 0.0, 0.0, approach_steps};
    for (const bool exact : {false, true}) {
      solution z(static_cast<integer>(x.last() - x.first() + 1));
      z.v = x;
      natural steps = 0;
      double rco = 0.0;
      const bool fail = exact ? srj::relative_newton(accurate, jacobian_, w_, z, s, steps, rco)
                              : srj::relative_newton(values_, jacobian_, w_, z, s, steps, rco);
      if (!fail && rco >= srj::simple_rco && srj::polish(p_, jacobian_, w_, z.v) &&
          well_conditioned(z.v))
        return simple_root{std::move(z.v), rco};
    }
    return std::nullopt;
  }

  // The polished point of v, when it polishes as a simple root, or else
  // the root that relative Newton's method brings it to (approached): the
  // refined point of an ill-conditioned root (a condition of 3e9) can lie
  // farther from the root than the polish's offset, and does not come
  // back within half of it.
  const std::optional<vector>& of(const vector* v) {
    auto [it, made] = done_.try_emplace(v);
    if (made && is_finite(*v)) {
      vector x = *v;
      if (srj::polish(p_, jacobian_, w_, x) && well_conditioned(x)) {
        it->second = std::move(x);
      } else if (std::optional<simple_root> r = approached(*v)) {
        it->second = std::move(r->x);
      }
    }
    return it->second;
  }

  // The point that the polish brings x to from both offsets, when both
  // reach one simple root (within rounding_distance), whatever the
  // condition there, each within half the offset of x or within `within`
  // of its size (where its root may lie: a point refined in scaled
  // unknowns, at a simple root where p has an rco of 1e-11, can lie 1e-7 of
  // its size from it, and one whose refinement stalled where p has an rco
  // of 4e-14, 4e-5); none else. Where the values are rounding, each polish
  // stays at its offset, and the two are two offsets apart.
  std::optional<vector> alone(const vector& x, double within) {
    if (!is_finite(x)) return std::nullopt;
    const double reach = within * size_of(x);
    vector u = x, v = x;
    if (!srj::polish(p_, jacobian_, w_, u, 1.0, reach) ||
        !srj::polish(p_, jacobian_, w_, v, -1.0, reach) ||
        !(distance(u, v) <= rounding_distance * size_of(u)))
      return std::nullopt;
    return u;
  }

  // Whether the polish of v from the opposite offset reaches a simple root
  // other than of(v) does: two simple roots closer than the offset, as the
  // rounding of a system's coefficients splits a double root (1e-8 apart
  // where it rounds them by 1e-16), whose paths each reached one of them.
  bool twin_of(const vector* v) {
    const std::optional<vector>& u = of(v);
    if (!u) return false;
    vector x = *v;
    return srj::polish(p_, jacobian_, w_, x, -1.0) &&
           !(distance(x, *u) <= rounding_distance * size_of(*u));
  }

 private:
  // Whether a polished point x may be a simple root: the Jacobian matrix
  // of p is well conditioned there (scaled as end_point_verdicts scales
  // it), or x is large. Near a multiple root the points of its paths
  // polish as simple roots of the rounded system, apart from one another;
  // a large simple root can be as ill-conditioned (the largest roots of
  // chandra-9, of coordinates near 2e6, have an rco of 1e-12), and there
  // the polish alone tells it.
  bool well_conditioned(const vector& x) {
    return !(standard_complex_norms_equals::max_norm(x) < large_root) ||
           !(measures_.rco(x) < end_point_verdicts::singular_tolerance);
  }
  static constexpr double large_root = 1.0E3;

  const poly_sys& p_;
  standard_complex_jaco_matrices::jaco_mat jm_;
  standard_complex_jaco_matrices::eval_jaco_mat jf_;
  jacobian_of jacobian_;
  standard_complex_poly_sysfun::eval_poly_sys ef_;
  values_of values_;
  standard_root_refiners::newton_workspace w_;
  end_point_verdicts::measures measures_;
  std::map<const vector*, std::optional<vector>> done_;
};

namespace {

// The polish of the points of p, the polisher made at the first point.
class lazy_polisher {
 public:
  explicit lazy_polisher(const poly_sys& p) : p_(p) {}
  const std::optional<vector>& of(const vector* v) { return made(v).of(v); }
  bool twin_of(const vector* v) { return made(v).twin_of(v); }

 private:
  polisher& made(const vector* v) {
    if (!polish_) polish_.emplace(p_, v->last() - v->first() + 1);
    return *polish_;
  }
  const poly_sys& p_;
  std::optional<polisher> polish_;
};

}  // namespace

std::vector<std::vector<std::size_t>> copy_groups(const poly_sys& p,
                                                  const std::vector<const vector*>& x,
                                                  const refinement& refine, double candidates) {
  if (x.size() < 2) return {};
  lazy_polisher polish(p);
  // The points refined, each at most once (themselves without a refinement).
  std::vector<std::optional<std::optional<vector>>> refined(x.size());
  const auto point = [&](std::size_t i) -> const vector* {
    if (!refine) return x[i];
    if (!refined[i]) refined[i] = refine(*x[i]);
    return *refined[i] ? &**refined[i] : nullptr;
  };
  // The pairs within candidates: a sweep over the points sorted by the key
  // of nearby_points, whose difference is at most the distance. Two points
  // a and b within candidates c of the larger size lie within
  // c s(a) / (1 - c) of each other, s(a) the size of either, so the sweep
  // from a stops there, and passes over a point whose cross key lies
  // farther (twice that: far above the rounding of the keys), as many do
  // where thousands of roots share a window of the key. A copy points to an
  // earlier point of its group. A point with a coordinate not finite is no
  // copy of any other and stays out of the sort.
  std::vector<std::size_t> order, owner(x.size());
  std::vector<double> key(x.size()), cross(x.size()), size(x.size());
  for (std::size_t i = 0; i < owner.size(); ++i) {
    owner[i] = i;
    if (!is_finite(*x[i])) continue;
    order.push_back(i);
    key[i] = nearby_points::key(*x[i]);
    cross[i] = nearby_points::cross_key(*x[i]);
    size[i] = size_of(*x[i]);
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return key[a] < key[b] || (key[a] == key[b] && a < b);
  });
  for (std::size_t a = 0; a < order.size(); ++a) {
    const double reach =
        candidates < 1.0 ? candidates * size[order[a]] / (1.0 - candidates) : HUGE_VAL;
    for (std::size_t b = a + 1; b < order.size() && key[order[b]] - key[order[a]] <= reach; ++b) {
      if (!(std::fabs(cross[order[b]] - cross[order[a]]) <= 2.0 * reach)) continue;
      const std::size_t first = std::min(order[a], order[b]);
      const std::size_t second = std::max(order[a], order[b]);
      if (owner[second] != second) continue;
      if (!(distance(*x[first], *x[second]) <= candidates * std::max(size[first], size[second])))
        continue;
      const vector* xf = point(first);
      const vector* xs = point(second);
      if (!xf || !xs) continue;
      const double size = std::max(size_of(*xf), size_of(*xs));
      if (!(distance(*xf, *xs) <= copy_distance * size)) continue;
      const std::optional<vector>& u = polish.of(xf);
      const std::optional<vector>& v = polish.of(xs);
      if (!u || !v || !(distance(*u, *v) <= rounding_distance * size_of(*u))) continue;
      owner[second] = first;
    }
  }
  std::vector<std::pair<std::size_t, std::size_t>> links;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (owner[i] != i) links.emplace_back(owner[i], i);
  return nearby_points::groups(x.size(), links);
}

std::optional<simple_root> simple_root_near(const poly_sys& p, const vector& x) {
  return simple_roots(p).near(x);
}

class simple_roots::state : public polisher {
  using polisher::polisher;
};

simple_roots::simple_roots(const poly_sys& p) : p_(p) {}

simple_roots::~simple_roots() = default;

simple_roots::state& simple_roots::made(const vector& x) {
  if (!state_) state_ = std::make_unique<state>(p_, x.last() - x.first() + 1);
  return *state_;
}

std::optional<simple_root> simple_roots::near(const vector& x) { return made(x).approached(x); }

std::optional<vector> simple_roots::polished_alone(const vector& x, double within) {
  return made(x).alone(x, within);
}

natural take_out_copies(const poly_sys& p, solution_list& sols) {
  std::vector<solution*> each;
  std::vector<const vector*> x;
  for (solution& s : standard_complex_solutions::records(sols))
    if (s.m != 0) {
      each.push_back(&s);
      x.push_back(&s.v);
    }
  if (each.empty()) return 0;
  natural counted = 0;
  {
    lazy_polisher polish(p);
    // The simple root polished or approached from the record lies at it:
    // from an exactly singular point (a multiple root that the winding end
    // game found to the last bits) relative Newton's method can take a
    // step of any length, onto another root.
    const auto at_record = [&](const solution& s) {
      const std::optional<vector>& u = polish.of(&s.v);
      return u && distance(*u, s.v) <= copy_distance * size_of(s.v);
    };
    for (solution* s : each)
      if (s->m > 1 && at_record(*s) && !polish.twin_of(&s->v)) {
        counted += static_cast<natural>(s->m - 1);
        s->m = 1;
      }
  }
  for (const std::vector<std::size_t>& g : copy_groups(p, x))
    for (std::size_t i = 1; i < g.size(); ++i) {
      counted += static_cast<natural>(std::max(each[g[i]]->m, integer{1}));
      each[g[i]]->m = copy;
    }
  if (counted > 0) standard_complex_solutions::remove_all(sols, copy);
  return counted;
}

}  // namespace quellix::simple_root_copies
