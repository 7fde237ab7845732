// The classification and the class texts that the root refiners of both
// precisions share, as one typed suite over the double and the
// multiprecision solutions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "newton/generic_root_accounting.hpp"
#include "newton_test_helpers.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace test_generic_root_accounting {

using namespace newton_test;
namespace gra = quellix::generic_root_accounting;

// Runs the classification and the class texts once for the double and once for the multiprecision
// numbers, from the same double data. A specialization of precision names the record type and
// converts a tolerance and a solution; the primary template has no body, so a number type without
// a specialization does not compile. The fixture builds a new array for a run, classify changes
// the m of its records in place, and the m are then read back in order and compared with the
// expected list.
template <class N>
struct precision;

// The double solutions are the input form itself, so the tolerance and the record pass through
// unchanged.
template <>
struct precision<quellix::standard_complex_solutions::solution_numbers> {
  using record = quellix::standard_complex_solutions::solution;
  static double real(double x) { return x; }
  static record make(const solution& s) { return s; }
};

// Both conversions go through create, so this instance starts from the same doubles as the other
// one and must reach the same verdicts and the same m.
template <>
struct precision<quellix::multprec_complex_solutions::solution_numbers> {
  using record = quellix::multprec_complex_solutions::solution;
  static quellix::multprec_floating_numbers::floating_number real(double x) {
    return quellix::multprec_floating_numbers::create(x);
  }
  static record make(const solution& s) { return quellix::multprec_complex_solutions::create(s); }
};

template <class N>
class root_accounting : public ::testing::Test {
 protected:
  using P = precision<N>;
  // An array 1..k of the given solutions, with rco set.
  static quellix::generic_solutions::solution_array<N> array_of(const std::vector<solution>& given,
                                                                double rco) {
    quellix::generic_solutions::solution_array<N> sa(1, static_cast<integer>(given.size()));
    integer i = 1;
    for (const solution& g : given) {
      // The solutions of given are const, so rco is set on a copy; it has to be set before
      // P::make, which builds the record from it.
      solution s = g;
      s.rco = rco;
      // A new record for each entry matters because classify writes m: records shared by two
      // arrays would carry the counts of one run into the next.
      sa(i++) = std::make_shared<typename P::record>(P::make(s));
    }
    return sa;
  }
  static std::vector<integer> multiplicities(
      const quellix::generic_solutions::solution_array<N>& sa) {
    std::vector<integer> m;
    for (const auto& ls : sa) m.push_back(ls->m);
    return m;
  }
};

using numbers = ::testing::Types<quellix::standard_complex_solutions::solution_numbers,
                                 quellix::multprec_complex_solutions::solution_numbers>;
TYPED_TEST_SUITE(root_accounting, numbers);

TYPED_TEST(root_accounting, regular_solutions_and_clusters) {
  using P = typename TestFixture::P;
  // The condition 0.5 lies far above tolsing = 1.0E-3, so no entry is singular. Entries 3 and 4
  // differ from entry 1 by 1E-12, well within tol = 1.0E-8, while entry 2 is a point apart.
  auto sa = TestFixture::array_of(
      {make_solution({{1, 0}, {2, 0}}, 5), make_solution({{3, 0}, {1, 0}}),
       make_solution({{1, 1e-12}, {2, 0}}), make_solution({{1, 0}, {2, 1e-12}})},
      0.5);
  const auto tol = P::real(1.0e-8), tolsing = P::real(1.0e-3);
  std::vector<gra::verdict> v;
  // The order 1 to 4 matters: entry 1 is regular at its turn although 3 and 4 lie at its point.
  // They are recognized at their own turns, both name entry 1 as partner, and that overwrites its
  // m of 5.
  for (integer i = 1; i <= 4; ++i) v.push_back(gra::classify(sa, i, false, tolsing, tol, true));
  EXPECT_EQ(v[0].kind, gra::verdict_kind::regular);
  EXPECT_EQ(v[1].kind, gra::verdict_kind::regular);
  EXPECT_EQ(v[2].kind, gra::verdict_kind::clustered);
  EXPECT_EQ(v[2].partner, 1);
  EXPECT_EQ(v[3].partner, 1);
  // Solution 1 ends with the index of its last partner.
  EXPECT_EQ(TestFixture::multiplicities(sa), (std::vector<integer>{-4, 1, -1, -1}));
}

TYPED_TEST(root_accounting, failures_and_singular_solutions) {
  using P = typename TestFixture::P;
  const auto tol = P::real(1.0e-8), tolsing = P::real(1.0e-3);
  for (bool keep_multiple : {false, true}) {
    // The condition 1.0E-5 is below tolsing, so entries 1, 2 and 4 at the point 0 are singular.
    // The array is built inside the loop because the first pass changes its m.
    auto sa = TestFixture::array_of({make_solution({{0, 0}}, 4), make_solution({{0, 0}}, 3),
                                     make_solution({{1, 0}}, 7), make_solution({{0, 0}}, 1)},
                                    1.0e-5);
    EXPECT_EQ(gra::classify(sa, 1, false, tolsing, tol, keep_multiple).kind,
              gra::verdict_kind::singular);
    EXPECT_EQ(gra::classify(sa, 2, false, tolsing, tol, keep_multiple).kind,
              gra::verdict_kind::singular);
    // The failure flag decides before rco does: this entry would be singular by its condition, yet
    // it is a failure, and its m of 7 becomes 0 for both values of keep_multiple.
    EXPECT_EQ(gra::classify(sa, 3, true, tolsing, tol, keep_multiple).kind,
              gra::verdict_kind::failure);
    (void)gra::classify(sa, 4, false, tolsing, tol, keep_multiple);
    // Alone, a singular solution gets 0; with keep_multiple an m above 1
    // stays; solution 4 counts the three at its point.
    EXPECT_EQ(TestFixture::multiplicities(sa), keep_multiple ? (std::vector<integer>{4, 3, 0, 3})
                                                             : (std::vector<integer>{0, 2, 0, 3}))
        << keep_multiple;
  }
}

TYPED_TEST(root_accounting, class_texts_and_counts) {
  using P = typename TestFixture::P;
  // With tolreal = 1.0E-13 the imaginary part 1E-14 makes solution 1 real, and 1E-3 makes solution
  // 2 complex.
  auto sa = TestFixture::array_of({make_solution({{1, 1e-14}}), make_solution({{1, 1e-3}})}, 0.5);
  gra::counters c;
  const std::string text = written([&](text_files::file_type& file) {
    const auto tolreal = P::real(1.0e-13);
    gra::write_class(file, *sa(1), {gra::verdict_kind::regular}, tolreal, c);
    gra::write_class(file, *sa(2), {gra::verdict_kind::clustered, -1}, tolreal, c);
    gra::write_class(file, *sa(2), {gra::verdict_kind::singular}, tolreal, c);
    gra::write_class(file, *sa(1), {gra::verdict_kind::failure}, tolreal, c);
    gra::write_class(file, *sa(1), {gra::verdict_kind::infinite}, tolreal, c);
    gra::write_class(file, *sa(1), {gra::verdict_kind::single}, tolreal, c);
    gra::write_class(file, *sa(2), {gra::verdict_kind::multiple, 2}, tolreal, c);
    // A multiple verdict with partner 0 is written without a colon and number, unlike the one with
    // 2 before it.
    gra::write_class(file, *sa(2), {gra::verdict_kind::multiple, 0}, tolreal, c);
  });
  EXPECT_EQ(text,
            " real regular ==\n complex clustered : -1 ==\n complex singular ==\n no solution ==\n"
            " at infinity ==\n real single ==\n complex multiple: 2 ==\n complex multiple ==\n");
  // The eight texts share one counters object. Failure and infinite count neither as real nor as
  // complex, which leaves 2 + 4 = 6; the class counts 2 + 1 + 3 + 1 + 1 add up to 8, with single
  // among the regular ones and both multiple texts among the singular ones.
  EXPECT_EQ(c.real, 2);
  EXPECT_EQ(c.complex, 4);
  EXPECT_EQ(c.regular, 2);
  EXPECT_EQ(c.clustered, 1);
  EXPECT_EQ(c.singular, 3);
  EXPECT_EQ(c.failures, 1);
  EXPECT_EQ(c.infinite, 1);
}

}  // namespace test_generic_root_accounting
