#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "../common/seeded_random.hpp"
#include "../common/text_capture.hpp"
#include "black_box/black_box_univariate_solvers.hpp"
#include "black_box_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_laurentials_io.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"
#include "polynomials/standard_durand_kerner.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace {

using namespace black_box_test;
namespace bu = quellix::black_box_univariate_solvers;
namespace rn = quellix::standard_random_numbers;
using quellix::text_files::file_type;

constexpr quellix::integer seed = 20261215;

// The roots of the silent entry, from a fixed seed.
template <class P>
solution_list silent_roots(const P& p) {
  rn::set_seed(seed);
  solution_list sols;
  bu::black_box_durand_kerner(p, sols);
  return sols;
}

// The report of the file entry from the same seed, and its roots.
template <class P>
std::string report_of(const P& p, solution_list& sols) {
  rn::set_seed(seed);
  return text_capture::written([&](file_type& f) { bu::black_box_durand_kerner(f, p, sols); });
}

std::vector<cplx> sorted_roots(const solution_list& sols) {
  std::vector<cplx> r;
  for (const auto& c : coordinates(sols)) r.push_back(c.at(0));
  std::sort(r.begin(), r.end(), [](const cplx& a, const cplx& b) {
    return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
  });
  return r;
}

// A one-solution list that marks "left as it was given".
solution_list marker() {
  solution s(1);
  s.m = 7;
  s.v(1) = {42.0, 0.0};
  return list_of({s});
}

bool is_marker(const solution_list& l) {
  const auto r = records(l);
  return r.size() == 1 && r[0].m == 7 && r[0].v(1).re == 42.0;
}

// The text the polynomial writer gives p, framed as a system of one
// polynomial, followed by the lines that say there are no roots.
template <class P>
std::string no_roots_report(const P& p) {
  std::string text = "1 1\n" + text_capture::written([&](file_type& f) {
                       if constexpr (std::is_same_v<P, laur>)
                         quellix::standard_complex_laurentials_io::put(f, p);
                       else
                         quellix::standard_complex_polynomials_io::put(f, p);
                     });
  return text + "\n\nThere are no roots to compute.\n\n";
}

// The lines of a report from the line "The coefficient vector :" on, up to
// the timing (whose numbers vary).
std::vector<std::string> report_lines(const std::string& report) {
  auto lines = lines_of(report);
  const auto t = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("TIMING INFORMATION for ", 0) == 0;
  });
  EXPECT_NE(t, lines.end()) << report;
  if (t != lines.end()) {
    EXPECT_EQ(*t, "TIMING INFORMATION for application of the method of Weierstrass");
    lines.erase(t, lines.end());
  }
  return lines;
}

const std::string rule(72, '-');
const std::string header =
    "| APPROXIMATED ROOTS (real and imaginary part) |     RESIDUALS         |";

TEST(BlackBoxDurandKerner, QuadraticGivesBothRootsWithTimeOneAndMultiplicityOne) {
  const poly p = poly_of(1, "2*x^2 - 8;");
  solution_list sols = silent_roots(p);
  const auto roots = sorted_roots(sols);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_NEAR(std::abs(roots[0] - cplx(-2.0, 0.0)), 0.0, 1.0E-12);
  EXPECT_NEAR(std::abs(roots[1] - cplx(2.0, 0.0)), 0.0, 1.0E-12);
  for (const solution& s : records(sols)) {
    EXPECT_EQ(s.n, 1);
    EXPECT_EQ(s.t.re, 1.0);
    EXPECT_EQ(s.t.im, 0.0);
    EXPECT_EQ(s.m, 1);
    EXPECT_LT(s.err, 1.0E-12);
    EXPECT_LT(s.res, 1.0E-12);
    // The derivative of the monic x^2 - 4 at +-2 has size 4.
    EXPECT_NEAR(s.rco, 4.0, 1.0E-10);
  }
  quellix::standard_complex_solutions::deep_clear(sols);
}

TEST(BlackBoxDurandKerner, FileEntryOnQuadraticPrintsTheMonicVectorAndTheTable) {
  const poly p = poly_of(1, "2*x^2 - 8;");
  solution_list silent = silent_roots(p);
  solution_list sols;
  const std::string report = report_of(p, sols);
  const auto lines = report_lines(report);
  ASSERT_GE(lines.size(), 17u) << report;
  EXPECT_EQ(lines[0], "1 1");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "The coefficient vector :");
  EXPECT_EQ(lines[4], "-4.00000000000000E+00   0.00000000000000E+00");
  EXPECT_EQ(lines[5], " 0.00000000000000E+00   0.00000000000000E+00");
  EXPECT_EQ(lines[6], " 1.00000000000000E+00   0.00000000000000E+00");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8].rfind("Results after ", 0), 0u) << lines[8];
  EXPECT_EQ(lines[8].substr(lines[8].size() - 13), " iterations :");
  EXPECT_EQ(lines[9], rule);
  EXPECT_EQ(lines[10], header);
  EXPECT_EQ(lines[11], rule);
  for (int k = 12; k <= 13; ++k) {
    EXPECT_EQ(lines[k].size(), 72u) << lines[k];
    EXPECT_EQ(lines[k].rfind("| ", 0), 0u);
    EXPECT_EQ(lines[k].substr(46, 3), " | ");
    EXPECT_EQ(lines[k].substr(70), " |");
  }
  EXPECT_EQ(lines[14], rule);
  EXPECT_EQ(lines[15], "");
  EXPECT_EQ(lines[16], "THE SOLUTIONS :");
  EXPECT_EQ(lines[17], "2 1");
  EXPECT_EQ(lines.back(), "");
  // The same seed gives the same roots, bit for bit, as the silent entry.
  const auto a = records(silent), b = records(sols);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k].v(1).re, b[k].v(1).re);
    EXPECT_EQ(a[k].v(1).im, b[k].v(1).im);
    EXPECT_EQ(a[k].res, b[k].res);
  }
  quellix::standard_complex_solutions::deep_clear(silent);
  quellix::standard_complex_solutions::deep_clear(sols);
}

TEST(BlackBoxDurandKerner, LinearRootIsExactAndDrawsNoNumber) {
  const poly p = poly_of(1, "x - 3;");
  rn::set_seed(seed);
  const complex_number first_draw = rn::random1();
  solution_list sols = silent_roots(p);
  const complex_number next_draw = rn::random1();
  EXPECT_EQ(next_draw.re, first_draw.re);
  EXPECT_EQ(next_draw.im, first_draw.im);
  const auto r = records(sols);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].v(1).re, 3.0);
  EXPECT_EQ(r[0].v(1).im, 0.0);
  EXPECT_EQ(r[0].err, 0.0);
  EXPECT_EQ(r[0].rco, 1.0);
  EXPECT_EQ(r[0].res, 0.0);
  EXPECT_EQ(r[0].m, 1);
  EXPECT_EQ(r[0].t.re, 1.0);
  quellix::standard_complex_solutions::deep_clear(sols);

  const std::string report = report_of(p, sols);
  EXPECT_EQ(report.find("Results after"), std::string::npos) << report;
  const auto lines = report_lines(report);
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[3], "The coefficient vector :");
  EXPECT_EQ(lines[4], "-3.00000000000000E+00   0.00000000000000E+00");
  EXPECT_EQ(lines[5], " 1.00000000000000E+00   0.00000000000000E+00");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "THE SOLUTIONS :");
  EXPECT_EQ(lines[8], "1 1");
  EXPECT_EQ(records(sols).size(), 1u);
  quellix::standard_complex_solutions::deep_clear(sols);
}

TEST(BlackBoxDurandKerner, ConstantHasNoRoots) {
  const poly p = poly_of(1, "5;");
  solution_list sols = marker();
  bu::black_box_durand_kerner(p, sols);
  EXPECT_TRUE(is_marker(sols));
  const std::string report = report_of(p, sols);
  EXPECT_EQ(report, text_capture::golden("black_box_durand_kerner_constant.expected"));
  EXPECT_TRUE(is_marker(sols));
  quellix::standard_complex_solutions::deep_clear(sols);
}

TEST(BlackBoxDurandKerner, ZeroPolynomialHasNoRootsInEveryEntry) {
  const poly zero;
  const laur lzero;
  solution_list sols = marker();
  bu::black_box_durand_kerner(zero, sols);
  EXPECT_TRUE(is_marker(sols));
  bu::black_box_durand_kerner(lzero, sols);
  EXPECT_TRUE(is_marker(sols));
  EXPECT_EQ(report_of(zero, sols), no_roots_report(zero));
  EXPECT_TRUE(is_marker(sols));
  EXPECT_EQ(report_of(lzero, sols), no_roots_report(lzero));
  EXPECT_TRUE(is_marker(sols));
  quellix::standard_complex_solutions::deep_clear(sols);
}

TEST(BlackBoxDurandKerner, LaurentPolynomialsAreShiftedToTheirLowestExponent) {
  struct laurent_case {
    laur p;
    std::vector<cplx> roots;  // sorted by real, then imaginary part
  };
  const laurent_case cases[] = {
      {laurent_of({{1.0, -1}, {1.0, 1}}), {{0.0, -1.0}, {0.0, 1.0}}},   // x^-1 + x
      {laurent_of({{1.0, 3}, {-1.0, 2}}), {{1.0, 0.0}}},                // x^3 - x^2
      {laurent_of({{2.0, -2}, {-2.0, 0}}), {{-1.0, 0.0}, {1.0, 0.0}}},  // 2x^-2 - 2
      {laurent_of({{3.0, 2}}), {}},                                     // a single term
  };
  for (const auto& c : cases) {
    solution_list sols = silent_roots(c.p);
    const auto roots = sorted_roots(sols);
    ASSERT_EQ(roots.size(), c.roots.size());
    for (std::size_t k = 0; k < roots.size(); ++k)
      EXPECT_LT(std::abs(roots[k] - c.roots[k]), 1.0E-12) << roots[k];
    quellix::standard_complex_solutions::deep_clear(sols);
  }
}

TEST(BlackBoxDurandKerner, LaurentFileEntryPrintsTheVectorBeforeTheShift) {
  const laur p = laurent_of({{1.0, 3}, {-1.0, 2}});
  solution_list sols;
  const auto lines = report_lines(report_of(p, sols));
  ASSERT_GE(lines.size(), 16u);
  EXPECT_EQ(lines[3], "The coefficient vector :");
  EXPECT_EQ(lines[4], "-1.00000000000000E+00   0.00000000000000E+00");
  EXPECT_EQ(lines[5], " 1.00000000000000E+00   0.00000000000000E+00");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7].rfind("Results after ", 0), 0u);
  EXPECT_EQ(lines[10], rule);
  EXPECT_EQ(lines[12], rule);  // one root in the table
  EXPECT_EQ(lines[14], "THE SOLUTIONS :");
  EXPECT_EQ(lines[15], "1 1");
  EXPECT_EQ(sorted_roots(sols).size(), 1u);
  quellix::standard_complex_solutions::deep_clear(sols);

  const laur single = laurent_of({{3.0, -2}});
  sols = marker();
  EXPECT_EQ(report_of(single, sols), no_roots_report(single));
  EXPECT_TRUE(is_marker(sols));
  quellix::standard_complex_solutions::deep_clear(sols);
}

// Random polynomials: the monic polynomial of the roots is the monic
// polynomial of p.
TEST(BlackBoxDurandKerner, RootsOfRandomPolynomialsRebuildTheirCoefficients) {
  quellix::test_support::seeded_random rng(615);
  for (int d = 2; d <= 9; ++d) {
    std::vector<cplx> c(static_cast<std::size_t>(d + 1));
    for (auto& x : c) x = {rng.uniform(), rng.uniform()};
    namespace cp = quellix::standard_complex_polynomials;
    poly p;
    for (int e = 0; e <= d; ++e) {
      auto dg = std::make_shared<quellix::standard_natural_vectors::vector>(1, 1);
      (*dg)(1) = e;
      cp::add(p, cp::term{
                     {c[static_cast<std::size_t>(e)].real(), c[static_cast<std::size_t>(e)].imag()},
                     dg});
    }
    rn::set_seed(static_cast<quellix::integer>(rng.between(1, 1000000)));
    solution_list sols;
    bu::black_box_durand_kerner(p, sols);
    const auto roots = coordinates(sols);
    ASSERT_EQ(roots.size(), static_cast<std::size_t>(d)) << "degree " << d;
    std::vector<cplx> prod{1.0};  // coefficients of prod (x - r), low first
    for (const auto& r : roots) {
      std::vector<cplx> next(prod.size() + 1, 0.0);
      for (std::size_t i = 0; i < prod.size(); ++i) {
        next[i + 1] += prod[i];
        next[i] -= r.at(0) * prod[i];
      }
      prod = next;
    }
    const cplx lead = c[static_cast<std::size_t>(d)];
    for (int e = 0; e <= d; ++e)
      EXPECT_LT(std::abs(prod[static_cast<std::size_t>(e)] - c[static_cast<std::size_t>(e)] / lead),
                1.0E-8 * (1.0 + std::abs(c[static_cast<std::size_t>(e)] / lead)))
          << "degree " << d << ", coefficient " << e;
    quellix::standard_complex_solutions::deep_clear(sols);
  }
}

}  // namespace

namespace {

// The monic polynomial with the given real roots, as a polynomial in x.
poly with_roots(const std::vector<double>& roots) {
  std::vector<double> c{1.0};  // low first
  for (const double r : roots) {
    std::vector<double> next(c.size() + 1, 0.0);
    for (std::size_t i = 0; i < c.size(); ++i) {
      next[i + 1] += c[i];
      next[i] -= r * c[i];
    }
    c = next;
  }
  namespace cp = quellix::standard_complex_polynomials;
  poly p;
  for (std::size_t e = 0; e < c.size(); ++e) {
    auto dg = std::make_shared<quellix::standard_natural_vectors::vector>(1, 1);
    (*dg)(1) = static_cast<natural>(e);
    if (c[e] != 0.0) cp::add(p, cp::term{{c[e], 0.0}, dg});
  }
  return p;
}

// Roots far from the unit circle of the start values: the unscaled
// iteration's first sweep jumps to the size of the constant term and its
// values overflow; on the polynomial scaled by a power of two they stay
// finite, and the roots come back in the units of x.
TEST(BlackBoxDurandKerner, RootsFarFromTheUnitCircleAreFound) {
  for (const double size : {1.0E+60, 1.0E-60}) {
    const std::vector<double> roots{size, -2.0 * size, 3.0 * size, 0.5 * size};
    rn::set_seed(2024);
    solution_list sols = silent_roots(with_roots(roots));
    const auto found = sorted_roots(sols);
    ASSERT_EQ(found.size(), roots.size()) << size;
    std::vector<double> expected = roots;
    std::sort(expected.begin(), expected.end());
    for (std::size_t k = 0; k < found.size(); ++k)
      EXPECT_LT(std::abs(found[k] - cplx(expected[k], 0.0)), 1.0E-10 * size) << size << " " << k;
    for (const solution& s : records(sols)) EXPECT_TRUE(std::isfinite(s.err)) << size;
    quellix::standard_complex_solutions::deep_clear(sols);
  }
}

TEST(BlackBoxDurandKerner, DegreeAboveTheLimitIsRefusedBeforeAnythingIsDrawnOrWritten) {
  const poly p = poly_of(1, "x^1025 - 1;");
  rn::set_seed(seed);
  const complex_number first_draw = rn::random1();
  rn::set_seed(seed);
  solution_list sols;
  try {
    bu::black_box_durand_kerner(p, sols);
    ADD_FAILURE() << "no exception";
  } catch (const quellix::constraint_error& e) {
    EXPECT_NE(std::string(e.what()).find("degree 1025"), std::string::npos) << e.what();
  }
  const complex_number next_draw = rn::random1();
  EXPECT_EQ(next_draw.re, first_draw.re);
  EXPECT_EQ(next_draw.im, first_draw.im);
  file_type out;
  quellix::text_files::create_string(out);
  EXPECT_THROW(bu::black_box_durand_kerner(out, p, sols), quellix::constraint_error);
  EXPECT_EQ(out.text(), "");
  EXPECT_TRUE(sl::is_null(sols));
  // A Laurent polynomial is measured after its shift: x^-1 + x^1024 has
  // degree 1025.
  const laur l = laurent_of({{{1.0, 0.0}, -1}, {{1.0, 0.0}, 1024}});
  EXPECT_THROW(bu::black_box_durand_kerner(l, sols), quellix::constraint_error);
}

// 1e-300 x^2 + x + 1e300: the monic polynomial x^2 + 1e300 x + 1e600 is
// beyond the doubles; the error says so (the file-driven solver takes such
// a polynomial in multiprecision).
TEST(BlackBoxDurandKerner, MonicCoefficientsBeyondTheDoublesAreRefusedWithTheirCause) {
  const poly p = poly_of(1, "1e-300*x1^2 + x1 + 1e300;");
  solution_list sols;
  try {
    quellix::black_box_univariate_solvers::black_box_durand_kerner(p, sols);
    ADD_FAILURE() << "no error";
  } catch (const quellix::constraint_error& e) {
    EXPECT_NE(std::string(e.what()).find("divided by its leading one are beyond the doubles"),
              std::string::npos)
        << e.what();
  }
  EXPECT_TRUE(sl::is_null(sols));
}

}  // namespace

namespace {

namespace sdk = quellix::standard_durand_kerner;
using fvector = quellix::standard_floating_vectors::vector;
using cvector = quellix::standard_complex_vectors::vector;

// The text of prod (x - r)^k over the given (r, k), written out with its
// integer coefficients.
std::string written_out(const std::vector<std::pair<long long, int>>& factors) {
  std::vector<long long> c{1};  // low first
  for (const auto& [r, k] : factors)
    for (int j = 0; j < k; ++j) {
      std::vector<long long> next(c.size() + 1, 0);
      for (std::size_t i = 0; i < c.size(); ++i) {
        next[i + 1] += c[i];
        next[i] -= r * c[i];
      }
      c = next;
    }
  std::string s;
  for (std::size_t e = c.size(); e-- > 0;) {
    if (c[e] == 0) continue;
    s += c[e] < 0 ? " - " : " + ";
    s += std::to_string(std::llabs(c[e]));
    if (e > 0) s += "*x^" + std::to_string(e);
  }
  return s + ";";
}

// The derivatives of the monic c at a point, as the solver evaluates them.
bu::derivative_values derivatives_of(const cvector& c) {
  return [c](quellix::integer j, const quellix::standard_complex_numbers::complex_number& x) {
    cvector dj = c;
    for (quellix::integer k = 0; k < j && !dj.empty(); ++k) dj = sdk::derivative(dj);
    quellix::multiple_root_clusters::term_sums s{{0.0, 0.0}, 0.0};
    if (dj.empty()) return s;
    s.value = sdk::horner(dj, x);
    const double r = std::abs(cplx(x.re, x.im));
    for (quellix::integer i = dj.last(); i >= dj.first(); --i)
      s.magnitude = s.magnitude * r + std::abs(cplx(dj(i).re, dj(i).im));
    return s;
  };
}

// A multiple root stalls the iteration with its approximations around it,
// and a Newton step sends some of them far away: each root must come back
// once, with its multiplicity, at the root, and with the residual and the
// derivative at the point written. On many seeds, on both entries.
TEST(BlackBoxDurandKerner, MultipleRootsAreWrittenOnceWithTheirMultiplicity) {
  struct case_of {
    std::vector<std::pair<long long, int>> factors;
  };
  const std::vector<case_of> cases{{{{10, 6}}},        {{{10, 8}}},
                                   {{{10, 4}}},        {{{1, 3}, {-2, 2}, {3, 1}}},
                                   {{{2, 4}, {3, 3}}}, {{{-1, 2}, {5, 1}, {7, 1}}}};
  quellix::test_support::seeded_random rng(116);
  for (const case_of& k : cases) {
    const std::string text = written_out(k.factors);
    const poly p = poly_of(1, text);
    const cvector c = bu::coefficient_vector(quellix::standard_complex_polynomials::degree(p), p);
    for (int run = 0; run < 5; ++run) {
      rn::set_seed(static_cast<quellix::integer>(rng.between(1, 1000000)));
      solution_list sols;
      const std::string report =
          text_capture::written([&](file_type& f) { bu::black_box_durand_kerner(f, p, sols); });
      const auto found = records(sols);
      ASSERT_EQ(found.size(), k.factors.size()) << text << "\n" << report;
      for (const auto& [r, m] : k.factors) {
        const auto at = std::find_if(found.begin(), found.end(), [&](const solution& s) {
          return std::abs(cplx(s.v(1).re, s.v(1).im) - cplx(static_cast<double>(r), 0.0)) < 1.0E-3;
        });
        ASSERT_NE(at, found.end()) << text << ": root " << r << "\n" << report;
        EXPECT_EQ(at->m, m) << text << ": root " << r;
        EXPECT_LT(at->err, 1.0) << text;
        // A multiple root has the residual of the point written (a simple
        // one that of the point before its Newton step).
        if (m > 1) {
          EXPECT_EQ(at->res, quellix::standard_complex_numbers::absval(sdk::horner(c, at->v(1))))
              << text << ": the residual is that of the point written";
        }
        EXPECT_EQ(at->t.re, 1.0);
      }
      // No line of the report has an err above 1, and the list is written
      // with its length.
      for (const std::string& line : lines_of(report)) {
        if (line.rfind("== err : ", 0) == 0) {
          EXPECT_LE(std::stod(line.substr(9, 10)), 1.0) << text << ": " << line;
        }
      }
      EXPECT_NE(report.find("THE SOLUTIONS :\n" + std::to_string(found.size()) + " 1\n"),
                std::string::npos)
          << report;
      quellix::standard_complex_solutions::deep_clear(sols);
    }
  }
}

// Simple roots keep the record of the iteration and its one Newton step,
// bit for bit: the point after the step, err, rco and res of the step.
TEST(BlackBoxDurandKerner, SimpleRootsKeepTheRecordOfTheNewtonStep) {
  quellix::test_support::seeded_random rng(1160);
  for (int d = 2; d <= 12; ++d) {
    cvector c(0, d);
    for (auto& x : c) x = {rng.uniform() - 0.5, rng.uniform() - 0.5};
    c(d) = {1.0, 0.0};
    rn::set_seed(static_cast<quellix::integer>(rng.between(1, 1000000)));
    cvector z = quellix::standard_random_vectors::random_complex_vector(1, d), r(1, d);
    natural nb = 0;
    bool fail = false;
    sdk::silent_durand_kerner(c, z, r, static_cast<natural>(10 * d), 1.0E-13, nb, fail);
    bu::approximations a{z, z, fvector(1, d), fvector(1, d), fvector(1, d), fvector(1, d)};
    sdk::newton(c, sdk::derivative(c), a.stepped, a.err, a.rco, a.res);
    for (quellix::integer i = 1; i <= d; ++i)
      a.after(i) = quellix::standard_complex_numbers::absval(sdk::horner(c, a.stepped(i)));
    solution_list grouped = bu::grouped_solutions(a, 1.1E-16, derivatives_of(c));
    solution_list plain = bu::create_solution_list(a.stepped, a.err, a.rco, a.res);
    const auto g = records(grouped), q = records(plain);
    ASSERT_EQ(g.size(), q.size()) << "degree " << d;
    for (std::size_t k = 0; k < g.size(); ++k) {
      EXPECT_EQ(g[k].m, 1) << "degree " << d;
      EXPECT_EQ(g[k].v(1).re, q[k].v(1).re) << "degree " << d;
      EXPECT_EQ(g[k].v(1).im, q[k].v(1).im) << "degree " << d;
      EXPECT_EQ(g[k].err, q[k].err);
      EXPECT_EQ(g[k].rco, q[k].rco);
      EXPECT_EQ(g[k].res, q[k].res);
    }
    quellix::standard_complex_solutions::deep_clear(grouped);
    quellix::standard_complex_solutions::deep_clear(plain);
  }
}

// A Newton step that moves a point farther than its nearest neighbour, or
// that raises its residual beyond the rounding, is not taken: the
// approximation itself is written, with the diagnostics of the step at it.
TEST(BlackBoxDurandKerner, NewtonStepsThatMakeThingsWorseAreNotTaken) {
  // x^2 - 1 with approximations 0.001 and -1.
  cvector c(0, 2);
  c(0) = {-1.0, 0.0};
  c(1) = {0.0, 0.0};
  c(2) = {1.0, 0.0};
  struct case_of {
    const char* what;
    double stepped, after;
    bool taken;
  };
  const std::vector<case_of> cases{
      {"a step of 500 past the neighbour at distance 1.001", 500.0, 1.0, false},
      {"a short step that raises the residual", 0.01, 2.0, false},
      {"a short step that lowers the residual", 0.5, 0.75, true},
      {"a short step that keeps the residual", 0.5, 1.0, true}};
  for (const case_of& k : cases) {
    bu::approximations a{cvector(1, 2), cvector(1, 2), fvector(1, 2),
                         fvector(1, 2), fvector(1, 2), fvector(1, 2)};
    a.z(1) = {0.001, 0.0};
    a.z(2) = {-1.0, 0.0};
    a.stepped(1) = {k.stepped, 0.0};
    a.stepped(2) = {-1.0, 0.0};
    a.err(1) = std::abs(k.stepped - 0.001);
    a.rco(1) = 0.002;
    a.res(1) = 1.0;
    a.after(1) = k.after;
    a.err(2) = 0.0;
    a.rco(2) = 2.0;
    a.res(2) = 0.0;
    a.after(2) = 0.0;
    solution_list sols = bu::grouped_solutions(a, 1.1E-16, derivatives_of(c));
    const auto r = records(sols);
    ASSERT_EQ(r.size(), 2u) << k.what;
    EXPECT_EQ(r[0].m, 1) << k.what;
    EXPECT_EQ(r[0].v(1).re, k.taken ? k.stepped : 0.001) << k.what;
    EXPECT_EQ(r[0].err, a.err(1)) << k.what;
    EXPECT_EQ(r[0].res, 1.0) << k.what;
    EXPECT_EQ(r[1].v(1).re, -1.0) << k.what;
    quellix::standard_complex_solutions::deep_clear(sols);
  }
}

}  // namespace
