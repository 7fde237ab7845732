#pragma once
// Clusters of approximate roots of a function of one complex variable, and
// the test that a cluster of k of them is one root of multiplicity k. A
// cluster is a class of the relation "linked" closed under transitivity; a
// cluster of k points is one root of multiplicity k when the Newton steps
// on the derivative of order k - 1 from the mean of the points reach a
// centre near that mean, and at that centre the derivatives of orders
// 0..k-2 vanish to the rounding of their terms (their value at most
// multiple_root_tolerance times the sum of the moduli of their terms; a
// value that is not a number or a magnitude that is not finite fails it).
// Rounding of the coefficients or of the evaluation scatters the computed
// roots of a multiple root far from it (by the k-th root of the rounding),
// but it moves the values of the derivatives only by the rounding itself:
// the test holds where the scattered points cannot tell.
//
// A cluster that is not one root may hold several close ones: it is split
// by distance, at a tenth of its tolerance at a time, and each part tested.
//
// The derivatives are given by the caller as derivative(j, x), returning a
// record with the complex value of the derivative of order j at x and the
// double magnitude of its terms; j runs over 0..k. Moduli are the
// Euclidean ones.
#include <cmath>
#include <vector>

#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::multiple_root_clusters {

using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;

// Indices of a vector of points.
using group = std::vector<integer>;

// The largest value of a derivative that vanishes, relative to the sum of
// the moduli of its terms.
constexpr double multiple_root_tolerance = 1.0e-10;
// The most Newton steps on the derivative of order k - 1 to the centre.
constexpr natural centre_steps = 8;

// The classes of the indices g under linked(i, j) made transitive, each in
// the order in which it was reached from its first index, the classes in
// the order of their first indices in g.
template <class Linked>
std::vector<group> classes(const group& g, Linked&& linked) {
  std::vector<group> res;
  std::vector<bool> taken(g.size(), false);
  for (std::size_t s = 0; s < g.size(); ++s) {
    if (taken[s]) continue;
    taken[s] = true;
    group c{g[s]};
    for (std::size_t k = 0; k < c.size(); ++k)
      for (std::size_t j = 0; j < g.size(); ++j)
        if (!taken[j] && linked(c[k], g[j])) {
          taken[j] = true;
          c.push_back(g[j]);
        }
    res.push_back(std::move(c));
  }
  return res;
}

// The classes of the indices g of t under "within modulus distance tol".
[[nodiscard]] std::vector<group> clusters(const vector& t, const group& g, double tol);

// The mean of t over g, summed in the order of g.
[[nodiscard]] complex_number mean(const vector& t, const group& g);

// The value of a function at a point, with the sum of the moduli of its
// terms there: the size of the rounding errors of the value.
struct term_sums {
  complex_number value;
  double magnitude;
};

// The centre of a multiple root and the last Newton step that reached it.
struct centre {
  complex_number point;
  complex_number step;
};

// Whether the points g of t are one root of multiplicity k = #g (k > 1),
// the centre found within tol of their mean; c receives the centre (also
// when the test fails, as far as it got).
template <class Derivative>
bool is_multiple_root(const vector& t, const group& g, double tol, Derivative&& derivative,
                      centre& c) {
  namespace scn = standard_complex_numbers;
  const integer k = static_cast<integer>(g.size());
  const complex_number m = mean(t, g);
  c = {m, complex_number{0.0, 0.0}};
  for (natural s = 0; s < centre_steps; ++s) {
    const auto g0 = derivative(k - 1, c.point);
    const auto g1 = derivative(k, c.point);
    if (g1.value.re == 0.0 && g1.value.im == 0.0) return false;
    c.step = g0.value / g1.value;
    c.point = c.point - c.step;
    if (standard_complex_numbers_polar::radius(c.step) <= 1.0e-15 * (1.0 + scn::absval(c.point)))
      break;
  }
  if (standard_complex_numbers_polar::radius(c.point - m) > tol) return false;
  for (integer j = 0; j + 1 < k; ++j) {
    const auto s = derivative(j, c.point);
    if (!std::isfinite(s.magnitude) ||
        !(std::hypot(s.value.re, s.value.im) <= multiple_root_tolerance * s.magnitude))
      return false;
  }
  return true;
}

// A cluster that is not one root is split at a tenth of its tolerance.
constexpr double cluster_shrink = 0.1;

// The points g of t as roots: g itself when it is one point or one
// multiple root (within tol of its mean), else its clusters at a tenth of
// tol, each split in turn, down to the smallest tolerance, below which the
// points of a cluster count as simple roots. found(h, multiple, c) is
// called for every part h, c its centre when multiple.
template <class Derivative, class Found>
void split_into_roots(const vector& t, const group& g, double tol, double smallest,
                      Derivative&& derivative, Found&& found) {
  centre c{};
  const bool multiple = g.size() > 1 && is_multiple_root(t, g, tol, derivative, c);
  if (g.size() == 1 || multiple || tol * cluster_shrink < smallest) {
    found(g, multiple, c);
    return;
  }
  for (const group& h : clusters(t, g, tol * cluster_shrink))
    split_into_roots(t, h, tol * cluster_shrink, smallest, derivative, found);
}

}  // namespace quellix::multiple_root_clusters
