#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "../polynomials/benchmark_systems.hpp"
#include "black_box/black_box_root_counters.hpp"
#include "black_box_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polyhedral/mixedvol/black_mixed_volume_computations.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "start_systems/set_structure.hpp"
#include "start_systems/sets_of_unknowns.hpp"

namespace {

using namespace black_box_test;
namespace brc = quellix::black_box_root_counters;
namespace rn = quellix::standard_random_numbers;
namespace scs = quellix::standard_complex_solutions;
namespace st = quellix::symbol_table;
namespace ss = quellix::set_structure;
using quellix::text_files::file_type;
using duration = quellix::timing_package::duration;
using kind = brc::start_system_kind;

// The system in the unknowns x1..xn (in order of first appearance), the
// names kept in the symbol table for the reports.
poly_sys named_system(natural m, natural n, std::string_view text) {
  st::clear();
  st::init(n);
  for (natural i = 1; i <= n; ++i) st::add(st::create("x" + std::to_string(i)));
  return quellix::standard_complex_poly_strings::parse(m, n, text);
}

// The largest |q(x)| over the solutions of sols.
double largest_residual(const poly_sys& q, const solution_list& sols) {
  double worst = 0.0;
  for (auto t = sols; !sl::is_null(t); t = sl::tail_of(t)) {
    const auto& s = *sl::head_of(t);
    for (integer i = q.first(); i <= q.last(); ++i)
      worst = std::max(worst,
                       std::abs(as_std(quellix::standard_complex_poly_functions::eval(q(i), s.v))));
  }
  return worst;
}

// What count_roots left in c and z, released.
void release(brc::root_counts& c, brc::partition& z) {
  quellix::partitions_of_sets_of_unknowns::clear(z);
  if (c.lifsup) quellix::arrays_of_floating_vector_lists::deep_clear(*c.lifsup);
  quellix::floating_mixed_subdivisions::deep_clear(c.orgmcc);
  quellix::floating_mixed_subdivisions::deep_clear(c.stbmcc);
}

// The polynomials x_i - 1, i = 1..n, in text.
std::string linear_system(integer n) {
  std::ostringstream s;
  for (integer i = 1; i <= n; ++i) s << "x" << i << " - 1;";
  return s.str();
}

class BlackBoxRootCounters : public ::testing::Test {
 protected:
  void SetUp() override {
    quellix::continuation_parameters::initialise();
    rn::set_seed(2024);
  }
  void TearDown() override {
    ss::clear();
    st::clear();
    scs::deep_clear(qsols);
    scs::deep_clear(qsols0);
  }

  // The silent root counting of p into the fixture's results.
  void count(poly_sys& p) {
    q = poly_sys(p.first(), p.last());
    brc::black_box_root_counting(p, false, rc, q, qsols, qsols0, rocotime, hocotime);
  }
  std::string count_on_file(poly_sys& p) {
    q = poly_sys(p.first(), p.last());
    return text_capture::written([&](file_type& f) {
      brc::black_box_root_counting(f, p, false, rc, q, qsols, qsols0, rocotime, hocotime);
    });
  }

  natural rc = 99;
  poly_sys q;
  solution_list qsols, qsols0;
  duration rocotime{}, hocotime{};
};

TEST(BlackBoxRootCounterChoice, SmallestCountWithTiesToTheBezoutCounts) {
  struct row {
    natural d, bm, blp, mv, smv, rc;
    kind k;
  };
  const std::vector<row> table{
      {4, 4, 4, 4, 4, 4, kind::total_degree},       {8, 6, 6, 2, 2, 2, kind::random_coefficient},
      {8, 3, 6, 2, 4, 3, kind::random_coefficient},  // smv > mv forces the polyhedral route
      {4, 3, 3, 0, 0, 3, kind::m_homogeneous},      {6, 6, 4, 4, 4, 4, kind::linear_product},
      {6, 5, 5, 5, 5, 5, kind::m_homogeneous},      {2, 2, 2, 1, 4, 2, kind::random_coefficient},
      {7, 7, 7, 0, 0, 7, kind::total_degree},
  };
  for (const row& r : table) {
    const brc::start_system_choice c = brc::choose_start_system(r.d, r.bm, r.blp, r.mv, r.smv);
    EXPECT_EQ(c.rc, r.rc) << r.d << " " << r.bm << " " << r.blp << " " << r.mv << " " << r.smv;
    EXPECT_EQ(c.kind, r.k) << r.d << " " << r.bm << " " << r.blp << " " << r.mv << " " << r.smv;
  }
}

// The counts of {x1^2 - x1, x2^2 - x2} (mv 1, smv 4) with the Bezout
// counts and volumes replaced: each route shows by its header and builds a
// start system whose start solutions solve it.
TEST_F(BlackBoxRootCounters, FedCountsPickTheirRoute) {
  struct row {
    natural d, bm, blp, mv, smv, rc;
    const char* header;
  };
  const std::vector<row> table{
      {4, 4, 4, 4, 4, 4, "START SYSTEM BASED ON TOTAL DEGREE :"},
      {8, 6, 6, 2, 2, 2, "RANDOM COEFFICIENT START SYSTEM :"},
      {8, 3, 6, 2, 4, 3, "RANDOM COEFFICIENT START SYSTEM :"},
      {4, 3, 3, 0, 0, 3, "2-HOMOGENEOUS START SYSTEM :"},
      {6, 6, 4, 4, 4, 4, "LINEAR-PRODUCT START SYSTEM : "},
  };
  for (const row& r : table) {
    poly_sys p = named_system(2, 2, "x1^2 - x1; x2^2 - x2;");
    brc::partition z(1, 2);
    brc::root_counts c = brc::count_roots(p, false, z);
    ASSERT_EQ(c.mv, 1);
    ASSERT_EQ(c.smv, 4);
    brc::partition z2(1, 2);
    for (natural k = 1; k <= 2; ++k) {
      z2(k) = quellix::sets_of_unknowns::create(2);
      quellix::sets_of_unknowns::add(z2(k), k);
    }
    c.d = r.d;
    c.bm = r.bm;
    c.blp = r.blp;
    c.mv = r.mv;
    c.smv = r.smv;
    c.m = 2;
    poly_sys qq(1, 2);
    solution_list main, zero;
    natural count = 0;
    duration t{};
    const std::string report = text_capture::written(
        [&](file_type& f) { brc::construct_start_system(f, p, c, z2, qq, main, zero, count, t); });
    EXPECT_EQ(count, r.rc) << r.header;
    const auto lines = lines_of(report);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], r.header);
    EXPECT_LT(largest_residual(qq, main), 1e-8) << r.header;
    EXPECT_LT(largest_residual(qq, zero), 1e-8) << r.header;
    const bool polyhedral = std::string(r.header).starts_with("RANDOM");
    EXPECT_EQ(sl::length_of(main), polyhedral ? 1u : 4u) << r.header;
    EXPECT_EQ(sl::length_of(zero), polyhedral ? 3u : 0u) << r.header;
    scs::deep_clear(main);
    scs::deep_clear(zero);
    release(c, z);
  }
}

// Katsura-2 has two roots with x2 = 0 (x1 + 2 x2 + 2 x3 = 1 and the first
// quadric in x1 and x3), from two stable cells of zero type (1 0 1), each
// of volume 1: two cells of one subdivision of the system that remains in
// x1 and x3. Their paths run on homotopies of their own; from these seeds
// the path of one cell ended on the root of the other, and the first
// random coefficient start system handed out one point twice (so did the
// two stable cells of katsura-5 from seed 124). The roots of the stable
// cells are handed out: smv - mv of them, with zero coordinates, each a
// root of q, and no two start solutions coincide.
TEST_F(BlackBoxRootCounters, StableCellsHandOutTheirDistinctRoots) {
  struct run {
    integer n;
    int seed;
  };
  for (const run r : {run{2, 518}, run{2, 1246}, run{2, 1273}, run{2, 1722}, run{5, 124}}) {
    SCOPED_TRACE("katsura-" + std::to_string(r.n) + " seed " + std::to_string(r.seed));
    quellix::continuation_parameters::initialise();
    rn::set_seed(r.seed);
    poly_sys p = quellix_test::katsura(r.n);
    brc::partition z(1, r.n + 1);
    brc::root_counts c = brc::count_roots(p, false, z);
    poly_sys q(1, r.n + 1);
    solution_list torus, zeros;
    quellix::black_mixed_volume_computations::black_box_polyhedral_continuation(
        p, *c.mix, c.perm, c.stlb, *c.lifsup, c.orgmcc, c.stbmcc, q, torus, zeros);
    EXPECT_EQ(sl::length_of(zeros), c.smv - c.mv);
    EXPECT_EQ(sl::length_of(torus), c.mv);
    std::vector<quellix::standard_complex_vectors::vector> x;
    for (const solution_list* l : {&zeros, &torus})
      for (const auto& s : scs::records(*l)) x.push_back(s.v);
    for (const auto& s : scs::records(zeros)) {
      bool zero = false;
      for (const auto& xi : s.v) zero = zero || (xi.re == 0.0 && xi.im == 0.0);
      EXPECT_TRUE(zero);
    }
    for (std::size_t k = 0; k < x.size(); ++k)
      for (std::size_t j = 0; j < k; ++j) {
        double d = 0.0;
        for (integer i = x[k].first(); i <= x[k].last(); ++i)
          d = std::max(d, std::abs(as_std(x[k](i) - x[j](i))));
        EXPECT_GT(d, 1.0E-6) << j << " " << k;
      }
    EXPECT_LT(largest_residual(q, zeros), 1.0E-8);
    EXPECT_LT(largest_residual(q, torus), 1.0E-8);
    scs::deep_clear(torus);
    scs::deep_clear(zeros);
    release(c, z);
  }
}

TEST_F(BlackBoxRootCounters, OneSetPartitionCountsAsTheTotalDegree) {
  // {x1^2 + x2 - 1, x1 + x2^2}: the greedy search keeps x1 and x2 in one
  // set (the 2-homogeneous number 5 exceeds the total degree 4).
  poly_sys p = named_system(2, 2, "x1^2 + x2 - 1; x1 + x2^2;");
  brc::partition z(1, 2);
  brc::root_counts c = brc::count_roots(p, false, z);
  EXPECT_EQ(c.m, 1);
  EXPECT_EQ(c.bm, c.d);
  EXPECT_EQ(c.d, 4);
  release(c, z);
  poly_sys p2 = named_system(2, 2, "x1^2 + x2 - 1; x1 + x2^2;");
  const std::string report = count_on_file(p2);
  EXPECT_EQ(report.find("-homogeneous Bezout number : "), std::string::npos);
  EXPECT_NE(report.find("\ntotal degree : 4\n"), std::string::npos);
  EXPECT_NE(report.find("START SYSTEM BASED ON TOTAL DEGREE :"), std::string::npos);
  EXPECT_EQ(rc, 4);
}

TEST_F(BlackBoxRootCounters, PartitionThatMissesAnUnknownCountsAsTheTotalDegree) {
  // x1's singleton is not below the total degree 6, so the greedy search
  // leaves x1 out and ends at {x2}{x3} with the value 2; the system has 3
  // roots (x1 a root of -4 x1^3 + 13 x1 + 6), so 2 is no root count.
  const char* text =
      "-x1^2 - 100*x2 + 202*x1 - 101; -4*x1^3 - x1^2 - 100*x2 + 215*x1 - 95; x3 + x2 + x1 - 1;";
  poly_sys p = named_system(3, 3, text);
  brc::partition z(1, 3);
  brc::root_counts c = brc::count_roots(p, false, z);
  EXPECT_EQ(c.d, 6);
  EXPECT_EQ(c.m, 0);
  EXPECT_EQ(c.bm, c.d);
  EXPECT_EQ(c.mv, 3);
  release(c, z);
  poly_sys p2 = named_system(3, 3, text);
  const std::string report = count_on_file(p2);
  EXPECT_EQ(report.find("-homogeneous Bezout number : "), std::string::npos);
  EXPECT_GE(rc, 3);
}

TEST_F(BlackBoxRootCounters, ReportOfTheCountsAndTheStartSystem) {
  // {x1*x2 - 1, x1*x2 + x1 - 2}: d = 4, the 2-homogeneous number 2.
  poly_sys p = named_system(2, 2, "x1*x2 - 1; x1*x2 + x1 - 2;");
  const std::string report = count_on_file(p);
  const auto lines = lines_of(report);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "ROOT COUNTS :");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "total degree : 4");
  EXPECT_EQ(lines[4], "2-homogeneous Bezout number : 2");
  EXPECT_EQ(lines[5], "  with partition : {x1 }{x2 }");
  EXPECT_TRUE(lines[6].starts_with("general linear-product Bezout number : ")) << lines[6];
  EXPECT_EQ(lines[7], "  based on the set structure :");
  EXPECT_NE(report.find("\nmixed volume : "), std::string::npos);
  EXPECT_NE(report.find("\nstable mixed volume : "), std::string::npos);
  EXPECT_NE(report.find("START SOLUTIONS : "), std::string::npos);
  EXPECT_LE(rc, 2);
  EXPECT_EQ(sl::length_of(qsols), static_cast<std::size_t>(rc));
  EXPECT_LT(largest_residual(q, qsols), 1e-8);
}

TEST_F(BlackBoxRootCounters, StableCellsGiveTheZeroCoordinateList) {
  // {x1^2 - x1, x2^2 - x2}: mv = 1, smv = 4 = d, the polyhedral route.
  poly_sys p = named_system(2, 2, "x1^2 - x1; x2^2 - x2;");
  count(p);
  EXPECT_EQ(rc, 4);
  EXPECT_EQ(sl::length_of(qsols), 1u);
  EXPECT_EQ(sl::length_of(qsols0), 3u);
  for (const auto& s : records(qsols0)) {
    EXPECT_EQ(s.t.re, 0.0);
    EXPECT_EQ(s.t.im, 0.0);
  }
  EXPECT_LT(largest_residual(q, qsols), 1e-8);
  EXPECT_LT(largest_residual(q, qsols0), 1e-8);
}

// The file form writes the zero-coordinate start solutions first, each list
// in reverse order, and returns both lists in their own order.
TEST_F(BlackBoxRootCounters, WrittenStartSolutionsPutTheZeroCoordinatesFirst) {
  poly_sys p = named_system(2, 2, "x1^2 - x1; x2^2 - x2;");
  const std::string report = count_on_file(p);
  ASSERT_EQ(sl::length_of(qsols0), 3u);
  std::vector<solution> written;
  const auto zeros = records(qsols0), mains = records(qsols);
  written.insert(written.end(), zeros.rbegin(), zeros.rend());
  written.insert(written.end(), mains.rbegin(), mains.rend());
  solution_list expected = list_of(written);
  const std::string block = text_capture::written(
      [&](file_type& f) { quellix::standard_complex_solutions_io::put(f, 4, 2, expected); });
  scs::deep_clear(expected);
  EXPECT_NE(report.find("START SOLUTIONS : \n\n" + block + "\n"), std::string::npos) << report;
  EXPECT_NE(report.find("RANDOM COEFFICIENT START SYSTEM :"), std::string::npos);
}

TEST_F(BlackBoxRootCounters, VolumesUpToFortyPolynomials) {
  for (const integer n : {40, 41}) {
    poly_sys p = named_system(n, n, linear_system(n));
    const std::string report = count_on_file(p);
    EXPECT_EQ(report.find("mixed volume : ") != std::string::npos, n == 40) << n;
    EXPECT_EQ(rc, 1) << n;
    EXPECT_EQ(sl::length_of(qsols), 1u) << n;
    scs::deep_clear(qsols);
    brc::partition z(1, n);
    poly_sys p2 = named_system(n, n, linear_system(n));
    brc::root_counts c = brc::count_roots(p2, false, z);
    EXPECT_EQ(c.no_volumes, n > 40) << n;
    EXPECT_EQ(c.mv, n == 40 ? 1 : 0) << n;
    EXPECT_EQ(c.smv, n == 40 ? 1 : 0) << n;
    quellix::partitions_of_sets_of_unknowns::clear(z);
    if (c.lifsup) quellix::arrays_of_floating_vector_lists::deep_clear(*c.lifsup);
    quellix::floating_mixed_subdivisions::deep_clear(c.orgmcc);
    quellix::floating_mixed_subdivisions::deep_clear(c.stbmcc);
  }
}

TEST_F(BlackBoxRootCounters, DegreeOnlySkipsTheVolumes) {
  poly_sys p = named_system(2, 2, "x1^2 - x1; x2^2 - x2;");
  q = poly_sys(1, 2);
  const std::string report = text_capture::written([&](file_type& f) {
    brc::black_box_root_counting(f, p, true, rc, q, qsols, qsols0, rocotime, hocotime);
  });
  EXPECT_EQ(report.find("mixed volume"), std::string::npos);
  EXPECT_EQ(rc, 4);
  EXPECT_EQ(sl::length_of(qsols), 4u);
  EXPECT_TRUE(sl::is_null(qsols0));
}

// A constant stored both without and with an exponent vector: the two
// are one point of the support, which the mixed-volume computation
// refuses; the Bezout counts stand.
TEST_F(BlackBoxRootCounters, FailingVolumesLeaveABezoutStartSystem) {
  poly_sys p = named_system(2, 2, "x1^2 - 2; x2^2 - 3;");
  namespace cp = quellix::standard_complex_polynomials;
  cp::add(p(1), cp::term{{1.0, 0.0}, nullptr});  // -2 + 1 without exponents: x1^2 - 1 + ...
  auto zero = std::make_shared<quellix::standard_natural_vectors::vector>(1, 2);
  cp::add(p(1), cp::term{{-1.0, 0.0}, zero});
  ASSERT_EQ(sl::length_of(p(1).terms()), 3u);
  std::string report;
  const std::string out = text_capture::messages([&] { report = count_on_file(p); });
  EXPECT_NE(report.find("\nmixed volume : 0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nstable mixed volume : 0\n"), std::string::npos);
  EXPECT_NE(report.find("START SYSTEM BASED ON TOTAL DEGREE :"), std::string::npos);
  EXPECT_EQ(rc, 4);
  EXPECT_EQ(sl::length_of(qsols), 4u);
}

TEST_F(BlackBoxRootCounters, ZeroPolynomialsGiveNoStartSystem) {
  for (const char* text : {"x1^2 + x2^2 - 1; 0;", "0; 0;"}) {
    poly_sys p = named_system(2, 2, text);
    const std::string report = count_on_file(p);
    EXPECT_EQ(rc, 0) << text;
    EXPECT_TRUE(sl::is_null(qsols)) << text;
    EXPECT_TRUE(sl::is_null(qsols0)) << text;
    EXPECT_EQ(hocotime, duration{});
    for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(q(i).is_null()) << text;
    EXPECT_NE(report.find("\ntotal degree : 0\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\ngeneral linear-product Bezout number : 0\n"), std::string::npos);
    EXPECT_EQ(report.find("mixed volume"), std::string::npos);
    EXPECT_EQ(report.find("START SYSTEM"), std::string::npos);
    EXPECT_EQ(ss::dimension(), 0);
  }
  poly_sys none(1, 0);
  count(none);
  EXPECT_EQ(rc, 0);
}

TEST_F(BlackBoxRootCounters, ShapeIsCheckedFirst) {
  // Two polynomials in three unknowns, also with one of them zero.
  for (const char* text : {"x1 + x2 + x3; x1 - x3;", "x1 + x2 + x3; 0;"}) {
    poly_sys p = named_system(2, 3, text);
    q = poly_sys(1, 2);
    EXPECT_THROW(brc::black_box_root_counting(p, false, rc, q, qsols, qsols0, rocotime, hocotime),
                 quellix::constraint_error)
        << text;
  }
  // Constants without exponent vector pass, and count as the origin of
  // the supports: mv = 8 below the total degree 16 and the 2-homogeneous
  // number 10, so the random coefficient system on the supports is built.
  poly_sys p = named_system(2, 2, "x1^3*x2; x1*x2^3;");
  namespace cp = quellix::standard_complex_polynomials;
  cp::add(p(1), cp::term{{-2.0, 0.0}, nullptr});
  cp::add(p(2), cp::term{{-3.0, 0.0}, nullptr});
  const std::string report = count_on_file(p);
  EXPECT_NE(report.find("\nmixed volume : 8\n"), std::string::npos) << report;
  EXPECT_NE(report.find("RANDOM COEFFICIENT START SYSTEM :"), std::string::npos);
  EXPECT_EQ(rc, 8);
  EXPECT_EQ(sl::length_of(qsols), 8u);
  for (integer i = 1; i <= 2; ++i) EXPECT_EQ(sl::length_of(q(i).terms()), 2u) << i;
  EXPECT_LT(largest_residual(q, qsols), 1e-8);
}

TEST_F(BlackBoxRootCounters, TotalDegreeBeyond32BitsRaises) {
  std::ostringstream s;
  for (integer i = 1; i <= 30; ++i) s << "x" << i << "^2 - x" << i + 1 << ";";
  s << "x31^2 - x1;";
  poly_sys p = named_system(31, 31, s.str());
  q = poly_sys(1, 31);
  EXPECT_THROW(brc::black_box_root_counting(p, false, rc, q, qsols, qsols0, rocotime, hocotime),
               quellix::constraint_error);
  EXPECT_TRUE(sl::is_null(qsols));
  for (integer i = 1; i <= 31; ++i) EXPECT_TRUE(q(i).is_null());
}

// Equal supports are moved next to each other; the linear-product route
// then follows the new order of p.
TEST_F(BlackBoxRootCounters, LinearProductFollowsTheReorderedSystem) {
  poly_sys p = named_system(3, 3, "x1*x2*x3 + x1 - 1; x1^2 + x3 - 2; 2*x1*x2*x3 + 3*x1 - 5;");
  brc::partition z(1, 3);
  brc::root_counts c = brc::count_roots(p, false, z);
  ASSERT_TRUE(c.mix);
  ASSERT_EQ(c.mix->length(), 2);
  // p is now of degrees 3, 3, 2: the set structure made before the
  // reordering would give q_2 two hyperplanes and q_3 three.
  EXPECT_EQ(quellix::standard_complex_polynomials::degree(p(2)), 3);
  EXPECT_EQ(quellix::standard_complex_polynomials::degree(p(3)), 2);
  c.d = 8;
  c.bm = 8;
  c.blp = 1;
  c.mv = c.smv = 2;
  poly_sys qq(1, 3);
  solution_list main, zero;
  natural count = 0;
  duration t{};
  brc::construct_start_system(p, c, z, qq, main, zero, count, t);
  EXPECT_EQ(count, 1);
  // Equation i of q has the degree of p_i as it stands.
  for (integer i = 1; i <= 3; ++i)
    EXPECT_EQ(quellix::standard_complex_polynomials::degree(qq(i)),
              quellix::standard_complex_polynomials::degree(p(i)))
        << i;
  EXPECT_LT(largest_residual(qq, main), 1e-8);
  EXPECT_EQ(ss::dimension(), 0);  // released after the route
  scs::deep_clear(main);
  release(c, z);
}

// Rows whose 32-bit elimination overflows: seven roots, all in the torus.
TEST_F(BlackBoxRootCounters, SixBinomialsWithLargeEliminations) {
  const char* const text =
      "x1*x2^8*x3^4*x5^9*x6^2 - 1;"
      "x1^4*x2*x3*x4^5*x5^5*x6^2 - 1;"
      "x2^3*x3^9*x4^7*x5^6*x6^8 - 1;"
      "x1^3*x3^2*x4 - 1;"
      "x1^3*x2^9*x3^6*x4^7*x6^4 - 1;"
      "x1^3*x2^3*x3^3*x4^9*x5^4*x6^5 - 1;";
  poly_sys p = named_system(6, 6, text);
  const std::string report = count_on_file(p);
  EXPECT_NE(report.find("\nmixed volume : 7\nstable mixed volume : 7\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("RANDOM COEFFICIENT START SYSTEM :"), std::string::npos);
  EXPECT_EQ(rc, 7);
  EXPECT_EQ(sl::length_of(qsols), 7u);
  EXPECT_TRUE(sl::is_null(qsols0));
  EXPECT_LT(largest_residual(q, qsols), 1e-8);
}

}  // namespace
