#include "black_box/simple_root_copies.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "newton/standard_root_judgement.hpp"
#include "newton/standard_root_refiners.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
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

double distance(const vector& x, const vector& y) {
  double d = 0.0;
  for (integer k = x.first(); k <= x.last(); ++k)
    d += standard_complex_numbers::absval(x.unchecked(k) - y.unchecked(k));
  return d;
}

// The Jacobian matrix of a system as a function of the point.
struct jacobian_of {
  const standard_complex_jaco_matrices::eval_jaco_mat& jf;
  void operator()(standard_complex_matrices::matrix& a, const vector& x) const {
    standard_complex_jaco_matrices::eval(a, jf, x);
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
        w_(n) {}

  // The polished point of s, when it polishes as a simple root.
  const std::optional<vector>& of(const solution* s) {
    auto [it, made] = done_.try_emplace(s);
    if (made) {
      vector x = s->v;
      if (srj::polish(p_, jacobian_, w_, x)) it->second = std::move(x);
    }
    return it->second;
  }

 private:
  const poly_sys& p_;
  standard_complex_jaco_matrices::jaco_mat jm_;
  standard_complex_jaco_matrices::eval_jaco_mat jf_;
  jacobian_of jacobian_;
  standard_root_refiners::newton_workspace w_;
  std::map<const solution*, std::optional<vector>> done_;
};

}  // namespace

natural take_out_copies(const poly_sys& p, solution_list& sols) {
  std::vector<solution*> each;
  double largest = 1.0;
  for (solution& s : standard_complex_solutions::records(sols))
    if (s.m != 0) {
      each.push_back(&s);
      largest = std::max(largest, size_of(s.v));
    }
  if (each.empty()) return 0;
  std::optional<polisher> polish;
  const auto polished = [&](const solution* s) -> const std::optional<vector>& {
    if (!polish) polish.emplace(p, s->n);
    return polish->of(s);
  };
  natural counted = 0;
  for (solution* s : each)
    if (s->m > 1 && polished(s)) {
      counted += static_cast<natural>(s->m - 1);
      s->m = 1;
    }
  // The pairs within copy_distance: a sweep over the points sorted by the
  // real part of their first coordinate, within the distance of the largest.
  std::vector<std::size_t> order(each.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto key = [&](std::size_t i) { return each[i]->v(each[i]->v.first()).re; };
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  const double window = copy_distance * largest;
  for (std::size_t a = 0; a < order.size(); ++a)
    for (std::size_t b = a + 1; b < order.size() && key(order[b]) - key(order[a]) <= window; ++b) {
      solution* first = each[std::min(order[a], order[b])];
      solution* second = each[std::max(order[a], order[b])];
      if (first->m == copy || second->m == copy) continue;
      const double size = std::max(size_of(first->v), size_of(second->v));
      if (!(distance(first->v, second->v) <= copy_distance * size)) continue;
      const std::optional<vector>& x = polished(first);
      const std::optional<vector>& y = polished(second);
      if (!x || !y || !(distance(*x, *y) <= rounding_distance * size_of(*x))) continue;
      counted += static_cast<natural>(std::max(second->m, integer{1}));
      second->m = copy;
    }
  if (counted > 0) standard_complex_solutions::remove_all(sols, copy);
  return counted;
}

}  // namespace quellix::simple_root_copies
