// Clusters of approximate roots and the test that a cluster is one
// multiple root, on polynomials in one unknown given by their roots.
#include <gtest/gtest.h>

#include <complex>
#include <vector>

#include "polynomials/multiple_root_clusters.hpp"

namespace test_multiple_root_clusters {

namespace mrc = quellix::multiple_root_clusters;
using cplx = std::complex<double>;
using quellix::integer;

// The derivatives of prod (x - r) over roots, by the coefficients.
struct polynomial {
  std::vector<cplx> c;  // low first
  explicit polynomial(const std::vector<cplx>& roots) : c{1.0} {
    for (const cplx& r : roots) {
      std::vector<cplx> next(c.size() + 1, 0.0);
      for (std::size_t i = 0; i < c.size(); ++i) {
        next[i + 1] += c[i];
        next[i] -= r * c[i];
      }
      c = next;
    }
  }
  mrc::term_sums operator()(integer j, const mrc::complex_number& at) const {
    std::vector<cplx> d = c;
    for (integer k = 0; k < j; ++k) {
      std::vector<cplx> next;
      for (std::size_t i = 1; i < d.size(); ++i) next.push_back(static_cast<double>(i) * d[i]);
      d = next;
    }
    const cplx x(at.re, at.im);
    cplx v = 0.0;
    double m = 0.0;
    for (std::size_t i = d.size(); i-- > 0;) {
      v = v * x + d[i];
      m = m * std::abs(x) + std::abs(d[i]);
    }
    return {{v.real(), v.imag()}, m};
  }
};

quellix::standard_complex_vectors::vector points(const std::vector<cplx>& z) {
  quellix::standard_complex_vectors::vector t(1, static_cast<integer>(z.size()));
  for (integer i = 1; i <= t.last(); ++i)
    t(i) = {z[static_cast<std::size_t>(i - 1)].real(), z[static_cast<std::size_t>(i - 1)].imag()};
  return t;
}

TEST(MultipleRootClusters, ClustersAreTheClassesOfNearPairs) {
  const auto t = points({{0.0, 0.0}, {0.05, 0.0}, {0.1, 0.0}, {1.0, 0.0}, {1.02, 0.0}});
  const auto c = mrc::clusters(t, {1, 2, 3, 4, 5}, 0.06);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0], (mrc::group{1, 2, 3}));  // 1 and 3 through 2
  EXPECT_EQ(c[1], (mrc::group{4, 5}));
  const auto m = mrc::mean(t, {4, 5});
  EXPECT_DOUBLE_EQ(m.re, 1.01);
}

// Approximations around a root of multiplicity k are one root; more points
// than the multiplicity or close simple roots are not. The test bounds the
// multiplicity from below only: fewer points at a root of a higher
// multiplicity pass it (the univariate solver asks besides that the
// derivative of order k does not vanish). split_into_roots finds the parts
// of a group of two multiple roots.
TEST(MultipleRootClusters, AGroupIsOneRootOnlyAtItsMultiplicity) {
  struct case_of {
    const char* what;
    std::vector<cplx> roots;  // of the polynomial
    std::vector<cplx> z;      // the approximations
    bool multiple;
  };
  const auto ring = [](cplx c, int k, double r) {
    std::vector<cplx> z;
    for (int j = 0; j < k; ++j) z.push_back(c + std::polar(r, 6.283185307179586 * j / k + 0.3));
    return z;
  };
  const std::vector<case_of> cases{
      {"three around a triple root", {1.0, 1.0, 1.0, 3.0}, ring(1.0, 3, 1.0E-5), true},
      {"two around a triple root", {1.0, 1.0, 1.0, 3.0}, ring(1.0, 2, 1.0E-5), true},
      {"four around a triple root", {1.0, 1.0, 1.0, 3.0}, ring(1.0, 4, 1.0E-5), false},
      {"two close simple roots", {1.0, 1.001, 3.0}, {1.0, 1.001}, false},
      {"eight around a root of multiplicity 8", std::vector<cplx>(8, 10.0), ring(10.0, 8, 0.2),
       true}};
  for (const case_of& c : cases) {
    const polynomial p(c.roots);
    const auto t = points(c.z);
    mrc::group g;
    for (integer i = 1; i <= t.last(); ++i) g.push_back(i);
    mrc::centre centre;
    EXPECT_EQ(mrc::is_multiple_root(t, g, 0.5, p, centre), c.multiple) << c.what;
  }
  // A triple and a double root close together, one group at first.
  const polynomial p({1.0, 1.0, 1.0, 1.3, 1.3});
  std::vector<cplx> z = ring(1.0, 3, 1.0E-5);
  for (const cplx& w : ring(1.3, 2, 1.0E-6)) z.push_back(w);
  const auto t = points(z);
  std::vector<std::size_t> found;
  mrc::split_into_roots(t, {1, 2, 3, 4, 5}, 1.0, 1.0E-6, p,
                        [&](const mrc::group& h, bool multiple, const mrc::centre&) {
                          if (multiple) found.push_back(h.size());
                        });
  EXPECT_EQ(found, (std::vector<std::size_t>{3, 2}));
}

}  // namespace test_multiple_root_clusters
