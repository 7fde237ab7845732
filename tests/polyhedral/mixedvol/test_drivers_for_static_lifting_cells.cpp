// The mixture and mixed-cell stages of static lifting: the explanation,
// the type of mixture with the reordered system, the expansion of typed
// supports, the cardinalities block, and the creation of mixed cells by
// integer and floating pruning with their reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "../static_lifting_test_helpers.hpp"
#include "polyhedral/mixedvol/drivers_for_static_lifting_cells.hpp"
#include "polyhedral/polytopes/floating_faces_of_polytope.hpp"
#include "polyhedral/subdivisions/floating_lifting_functions.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "vectors/standard_floating_vecvecs.hpp"

namespace test_drivers_for_static_lifting_cells {

using namespace quellix_test;
using static_lifting_test::golden;
using static_lifting_test::occurrences;
using static_lifting_test::report;
using static_lifting_test::transcript;
using static_lifting_test::written;
namespace dsl = quellix::drivers_for_static_lifting;
namespace lv = quellix::lists_of_integer_vectors;
namespace ail = quellix::arrays_of_integer_vector_lists;
namespace gl = quellix::generic_lists;
namespace mvc = quellix::mixed_volume_computation;
using array_of_lists = ail::array_of_lists;
using laurent_test::terms;
using laurent_test::terms_of;

// Compares the text with a stored golden copy first, then checks its shape, so a golden copy
// regenerated with a broken line still fails here.
TEST(StaticLiftingInfo, ElevenLinesOf65Characters) {
  const std::string said = transcript("", [] { dsl::static_lifting_info(); });
  EXPECT_EQ(said, golden("static_lifting_info.expected"));
  EXPECT_EQ(occurrences(said, "\n"), 11);
  // A full line takes 66 characters with its newline, so the newlines must sit at 65, 131 and so
  // on up to 725. Together with the count of 11 above, this leaves no newline elsewhere and no
  // line of another length.
  for (std::size_t at = 0; at < said.size(); at += 66) EXPECT_EQ(said[at + 65], '\n');
}

// ---------------------------------------------------------------------------
// The type of mixture.

// Polynomials 1 and 3 on one support (terms in another order), 2 apart.
const std::vector<terms> alike_apart{{{{1, 0}, {1, 0}}, {{2, 0}, {0, 1}}, {{3, 0}, {0, 0}}},
                                     {{{4, 0}, {2, 0}}, {{5, 0}, {0, 0}}},
                                     {{{6, 0}, {0, 0}}, {{7, 0}, {1, 0}}, {{8, 0}, {0, 1}}}};
// Three supports that differ pairwise, though all contain the origin. A term lists its coefficient
// before its exponents, and the leading coefficients differ from polynomial to polynomial, so a
// moved polynomial can be recognised.
const std::vector<terms> distinct{{{{1, 0}, {1, 0}}, {{3, 0}, {0, 0}}},
                                  {{{4, 0}, {2, 0}}, {{5, 0}, {0, 0}}},
                                  {{{6, 0}, {0, 0}}, {{8, 0}, {0, 1}}}};

// The fixture has no state; it exists because typed tests need a class template to instantiate per
// system type.
template <class System>
class ComputeMixture : public ::testing::Test {};
using system_kinds = ::testing::Types<laurent_test::poly_sys, laurent_test::laur_sys>;
// Each TYPED_TEST below runs twice, once with TypeParam as poly_sys and once as laur_sys, so both
// overloads of compute_mixture must write the same text and reorder in the same way.
TYPED_TEST_SUITE(ComputeMixture, system_kinds);

// With the flag true the mixture is computed from the supports. Polynomials 1 and 3 share a
// support, so they become neighbours: the permutation 1 3 2 reads as "position 2 now holds the old
// polynomial 3", and the occurrences 2 1 add up to the three polynomials.
TYPED_TEST(ComputeMixture, EqualSupportsApartAreGrouped) {
  TypeParam p = laurent_test::system<TypeParam>(alike_apart);
  array_of_lists s = quellix::supports_of_polynomial_systems::create(p);
  quellix::standard_integer_vectors::link_to_vector mix;
  quellix::standard_integer_vectors::link_to_vector result;
  EXPECT_EQ(written([&](auto& f) { result = dsl::compute_mixture(f, 3, true, s, mix, p); }),
            "\nTYPE OF MIXTURE : #supports : 2  occurrences :  2 1\n"
            "  the permutation :  1 3 2\n\n");
  ASSERT_TRUE(mix);
  // Both are pointers, so this asks for the same vector through the return value and the
  // parameter, not merely equal entries.
  EXPECT_EQ(result, mix);
  EXPECT_EQ(entries(*mix), (point{2, 1}));
  // The coefficients identify the polynomials here: 1 and 3 have the same exponents, so comparing
  // supports alone could not tell whether they were swapped.
  EXPECT_EQ(terms_of(p(1)),
            terms_of(laurent_test::make<typename TypeParam::value_type>(alike_apart[0])));
  EXPECT_EQ(terms_of(p(2)),
            terms_of(laurent_test::make<typename TypeParam::value_type>(alike_apart[2])));
  EXPECT_EQ(terms_of(p(3)),
            terms_of(laurent_test::make<typename TypeParam::value_type>(alike_apart[1])));
  // Before the call s(2) held the two points of the second polynomial. If only the system were
  // permuted, supports and polynomials would no longer match by index.
  EXPECT_TRUE(lv::equal(s(2), s(1))) << "the supports reordered with the system";
  ail::deep_clear(s);
}

// With three supports for three polynomials there is nothing to group, so the report stops after
// the occurrences, without the permutation line and the empty line that follows it.
TYPED_TEST(ComputeMixture, DistinctSupportsWriteNoPermutation) {
  TypeParam p = laurent_test::system<TypeParam>(distinct);
  array_of_lists s = quellix::supports_of_polynomial_systems::create(p);
  quellix::standard_integer_vectors::link_to_vector mix;
  EXPECT_EQ(written([&](auto& f) { dsl::compute_mixture(f, 3, true, s, mix, p); }),
            "\nTYPE OF MIXTURE : #supports : 3  occurrences :  1 1 1\n");
  EXPECT_EQ(entries(*mix), (point{1, 1, 1}));
  for (integer i = 1; i <= 3; ++i)
    EXPECT_EQ(terms_of(p(i)), terms_of(laurent_test::make<typename TypeParam::value_type>(
                                  distinct[static_cast<std::size_t>(i - 1)])));
  ail::deep_clear(s);
}

// With the flag false the mixture is taken as given, even though supports 1 and 2 differ here and
// {2, 1} does not describe them. The permutation line still appears, as the identity 1 2 3,
// because there are fewer groups than polynomials.
TYPED_TEST(ComputeMixture, GivenMixtureStaysAndNothingMoves) {
  TypeParam p = laurent_test::system<TypeParam>(alike_apart);
  array_of_lists s = quellix::supports_of_polynomial_systems::create(p);
  const ilist s2 = s(2);
  auto mix = std::make_shared<ivector>(vec({2, 1}));
  // A second pointer to the same vector, to detect a call that replaces the mixture by an equal
  // new one.
  const auto given = mix;
  EXPECT_EQ(written([&](auto& f) { dsl::compute_mixture(f, 3, false, s, mix, p); }),
            "\nTYPE OF MIXTURE : #supports : 2  occurrences :  2 1\n"
            "  the permutation :  1 2 3\n\n");
  EXPECT_EQ(mix, given);
  EXPECT_EQ(s(2), s2);
  EXPECT_EQ(terms_of(p(2)),
            terms_of(laurent_test::make<typename TypeParam::value_type>(alike_apart[1])));
  // Taking the mixture as given requires one to exist: a null pointer raises constraint_error. The
  // call writes to a string file of its own, opened outside the assertion so that only
  // compute_mixture can raise inside it.
  quellix::standard_integer_vectors::link_to_vector none;
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  EXPECT_THROW(dsl::compute_mixture(f, 3, false, s, none, p), quellix::constraint_error);
  ail::deep_clear(s);
}

// ---------------------------------------------------------------------------
// Expansion and cardinalities.

TEST(Expand, RepeatsEachSupportAsOftenAsItsGroupCounts) {
  // The mixture {2, 1} expands two supports to 2 + 1 = 3 entries, indexed from 1: the first
  // support twice, then the second once.
  array_of_lists x = supports_of({{{0, 0}, {1, 0}}, {{0, 1}}});
  array_of_lists r = dsl::expand(vec({2, 1}), x);
  ASSERT_EQ(r.first(), 1);
  ASSERT_EQ(r.last(), 3);
  EXPECT_EQ(points_of(r(1)), points_of(x(1)));
  EXPECT_EQ(points_of(r(2)), points_of(x(1)));
  EXPECT_EQ(points_of(r(3)), points_of(x(2)));
  // Comparing addresses instead of coordinates shows that the expansion copies no points, which is
  // why the release of one entry below has to be checked.
  EXPECT_EQ(lv::head_of(r(1)).get(), lv::head_of(x(1)).get()) << "the points are shared";
  EXPECT_EQ(lv::head_of(r(2)).get(), lv::head_of(x(1)).get());
  // Releasing one entry leaves the others and x whole.
  lv::deep_clear(r(1));
  EXPECT_EQ(points_of(r(2)), (std::vector<point>{{0, 0}, {1, 0}}));
  EXPECT_EQ(points_of(x(1)), (std::vector<point>{{0, 0}, {1, 0}}));
  ail::deep_clear(r);
  EXPECT_EQ(points_of(x(2)), (std::vector<point>{{0, 1}}));
  // The range 1..0 is the empty mixture; the result is then empty, although x still has two
  // supports.
  const array_of_lists none = dsl::expand(ivector(1, 0), x);
  EXPECT_TRUE(none.empty());
  ail::deep_clear(x);
}

// The first vector supplies the face dimension in each line and the second the count, so entry 2
// gives "2-faces of polytope 2 : 0". A support with no faces keeps its line.
TEST(WriteCardinalities, OneLinePerSupportAlsoWithoutFaces) {
  EXPECT_EQ(written([](auto& f) {
              dsl::write_cardinalities(f, vec({1, 2}), vec({3, 0}));
            }),
            "\nCARDINALITIES OF THE LIFTED FACES :\n\n"
            "  #lifted 1-faces of polytope 1 : 3\n"
            "  #lifted 2-faces of polytope 2 : 0\n");
}

// ---------------------------------------------------------------------------
// Integer creation of mixed cells.

// A triangle and a square lifted at random heights: mixed volume 2.
array_of_lists triangle_and_square() {
  // The last coordinate of a point is its height. Without heights the sum of the triangle and the
  // square has area 3.5, and taking off their own areas 0.5 and 1 leaves the mixed volume 2.
  // Changing a height may change the cells and the golden report, but not this volume.
  return supports_of(
      {{{0, 0, 0}, {1, 0, 3}, {0, 1, 1}}, {{0, 0, 2}, {1, 0, 0}, {0, 1, 5}, {1, 1, 1}}});
}

// The normals and the points of the cells, in list order.
std::vector<std::vector<std::vector<point>>> cells_of(const dsl::integer_subdivision& s) {
  std::vector<std::vector<std::vector<point>>> r;
  for (const auto& c : items(s)) {
    // The normal goes first, wrapped as a list of one point, followed by one list of points per
    // support. Everything is held by value, so cells from two separate runs can be compared with
    // ==.
    std::vector<std::vector<point>> cell{{entries(*c.nor)}};
    for (const auto& l : *c.pts) cell.push_back(points_of(l));
    r.push_back(cell);
  }
  return r;
}

// The part of a report from the statistics table on.
std::string from_statistics(const std::string& text) {
  // If the heading is absent, find gives npos and substr throws out_of_range, so two reports that
  // both lack the table cannot pass as equal.
  return text.substr(text.find("\nSTATISTICS OF #FACE-FACE COMBINATIONS"));
}

TEST(IntegerCreateMixedCells, ReportsEveryCellWithItsVolume) {
  array_of_lists lifted = triangle_and_square();
  const array_of_lists supports;
  dsl::integer_subdivision cells;
  const std::string out = report([&](auto& f) {
    cells = dsl::integer_create_mixed_cells(f, 2, vec({1, 1}), true, supports, lifted, {});
  });
  EXPECT_EQ(out, golden("integer_create_mixed_cells.expected"));
  // The same points without their heights. Their mixed volume is computed independently of the
  // cells under test, so it checks that pruning neither lost nor duplicated a cell.
  array_of_lists plain = supports_of({{{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}});
  EXPECT_EQ(mvc::mixed_volume(2, vec({1, 1}), cells), mvc::mixed_volume(2, plain));
  EXPECT_NE(out.find(" = 2\n"), std::string::npos) << "the running volume ends at 2";
  EXPECT_NE(out.find("TIMING INFORMATION for Pruning for Mixed Cells\n"), std::string::npos);
  quellix::integer_mixed_subdivisions::deep_clear(cells);
  ail::deep_clear(plain);
  ail::deep_clear(lifted);
}

// The flag may change only what is written: the cells must agree in order, normals and points, and
// the statistics must be the same text. Only the part from the statistics on is compared, since
// the entries per cell precede it in one report alone.
TEST(IntegerCreateMixedCells, WithoutReportTheSameCellsAndStatistics) {
  array_of_lists lifted = triangle_and_square();
  dsl::integer_subdivision with, without;
  const std::string a = report([&](auto& f) {
    with = dsl::integer_create_mixed_cells(f, 2, vec({1, 1}), true, {}, lifted, {});
  });
  const std::string b = report([&](auto& f) {
    without = dsl::integer_create_mixed_cells(f, 2, vec({1, 1}), false, {}, lifted, {});
  });
  EXPECT_EQ(cells_of(with), cells_of(without));
  EXPECT_EQ(from_statistics(a), from_statistics(b));
  EXPECT_EQ(b.find("Cell no."), std::string::npos);
  // One entry per cell ties the count of entries to the length of the list, without fixing how
  // many cells the heights produce.
  EXPECT_EQ(occurrences(a, "Cell no. "), static_cast<int>(gl::length_of(with)));
  quellix::integer_mixed_subdivisions::deep_clear(with);
  quellix::integer_mixed_subdivisions::deep_clear(without);
  ail::deep_clear(lifted);
}

// The exact determinant of a small integer matrix by cofactors.
std::int64_t determinant(const std::vector<std::vector<std::int64_t>>& a) {
  // The recursion ends at a single entry; each level above removes the first row and one column.
  if (a.size() == 1) return a[0][0];
  std::int64_t d = 0;
  for (std::size_t j = 0; j < a.size(); ++j) {
    std::vector<std::vector<std::int64_t>> minor;
    for (std::size_t i = 1; i < a.size(); ++i) {
      std::vector<std::int64_t> row;
      for (std::size_t k = 0; k < a.size(); ++k)
        if (k != j) row.push_back(a[i][k]);
      minor.push_back(row);
    }
    // Expands along the first row with signs + - + and so on: for the rows (1, 8) and (4, 1) this
    // gives 1 * 1 - 8 * 4 = -31. For six rows with entries up to 9 the sum stays below 720 * 9^6,
    // about 3.8E8, far inside 64 bits.
    d += (j % 2 == 0 ? 1 : -1) * a[0][j] * determinant(minor);
  }
  return d;
}

// Six segments from the origin whose edge matrix overflows a 32-bit
// elimination; the one cell has the volume |det| = 7.
const std::vector<point> six_rows{{1, 8, 4, 0, 9, 2}, {4, 1, 1, 5, 5, 2}, {0, 3, 9, 7, 6, 8},
                                  {3, 0, 2, 1, 0, 0}, {3, 9, 6, 7, 0, 4}, {3, 3, 3, 9, 4, 5}};

TEST(IntegerCreateMixedCells, SixSegmentsGiveOneCellOfVolumeSeven) {
  std::vector<std::vector<std::int64_t>> rows;
  for (const point& c : six_rows) rows.push_back({c.begin(), c.end()});
  // The sign depends on the order of the rows while a volume does not, so the absolute value is
  // compared. This confirms the expected 7 independently of the library.
  ASSERT_EQ(determinant(rows) < 0 ? -determinant(rows) : determinant(rows), 7);
  std::vector<std::vector<point>> sups;
  integer height = 1;
  // Copies each row, because the height is appended as a seventh coordinate and six_rows must keep
  // six. The origins stay at height 0 and the other end points get heights 1 to 6.
  for (point c : six_rows) {
    c.push_back(height++);
    sups.push_back({{0, 0, 0, 0, 0, 0, 0}, c});
  }
  array_of_lists lifted = supports_of(sups);
  dsl::integer_subdivision cells;
  const std::string out = report([&](auto& f) {
    cells = dsl::integer_create_mixed_cells(f, 6, vec({1, 1, 1, 1, 1, 1}), true, {}, lifted, {});
  });
  // Each support is one segment and so offers one edge, which leaves a single combination of edges
  // and at most one cell.
  EXPECT_EQ(gl::length_of(cells), 1);
  EXPECT_EQ(occurrences(out, "Cell no. "), 1);
  // The entry reads: volume so far, volume of this cell, new total.
  EXPECT_NE(out.find(" with volume addition : 0 + 7 = 7\n"), std::string::npos) << out;
  quellix::integer_mixed_subdivisions::deep_clear(cells);
  ail::deep_clear(lifted);
}

// ---------------------------------------------------------------------------
// Floating creation of mixed cells.

using flist = laurent_test::flist;
using floating_array = quellix::arrays_of_floating_vector_lists::array_of_lists;

// Builds an array indexed from 1 out of vectors indexed from 0, hence the shift by one. The caller
// releases the lists with deep_clear.
floating_array floating_supports(const std::vector<std::vector<std::vector<double>>>& ss) {
  floating_array a(1, static_cast<integer>(ss.size()));
  for (integer i = 1; i <= a.last(); ++i) a(i) = laurent_test::flist_of(ss[std::size_t(i - 1)]);
  return a;
}

// Turns the output parameter of mixed_volume into a return value, so that the tests can use it
// inside an assertion.
integer floating_volume(integer n, const ivector& mix, dsl::floating_subdivision& cells) {
  integer mv = 0;
  mvc::mixed_volume(n, mix, cells, mv);
  return mv;
}

TEST(FloatingCreateMixedCells, SingleSupportTakesTheLowerFacets) {
  // A lifted square: its lower facets, not its five lower edges, whatever
  // the entry of the type of mixture.
  namespace ffp = quellix::floating_faces_of_polytope;
  floating_array lifted = floating_supports({{{0, 0, 0}, {1, 0, 0.3}, {0, 1, 0.2}, {1, 1, 1}}});
  // The 3 counts the two unknowns and the height. The middle of the square lies at 0.5 over one
  // diagonal, (0 + 1) / 2, and at 0.25 over the other, (0.3 + 0.2) / 2, so the lower hull folds
  // along the second into two triangles: two facets, and five edges with the four sides.
  auto facets = ffp::create_lower_facets(3, lifted(1), 1.0E-12);
  auto edges = ffp::create_lower(1, 3, lifted(1), 1.0E-12);
  ASSERT_EQ(gl::length_of(edges), 5);
  // Guards the check below: with equal counts the report could not show which kind of face was
  // taken.
  ASSERT_NE(gl::length_of(facets), gl::length_of(edges));
  dsl::floating_subdivision cells;
  const std::string out = report([&](auto& f) {
    cells = dsl::floating_create_mixed_cells(f, 2, vec({1}), {}, nullptr, lifted, {});
  });
  // The label says 1-faces because it repeats the entry of the mixture, while the number counts
  // the facets.
  EXPECT_NE(
      out.find("  #lifted 1-faces of polytope 1 : " + std::to_string(gl::length_of(facets)) + "\n"),
      std::string::npos)
      << out;
  EXPECT_NE(out.find("TIMING INFORMATION for Pruning for Mixed Cells.\n"), std::string::npos);
  ffp::deep_clear(facets);
  ffp::deep_clear(edges);
  quellix::floating_mixed_subdivisions::deep_clear(cells);
  quellix::arrays_of_floating_vector_lists::deep_clear(lifted);
}

// The triangle and square again with other heights, given without supports or lifting vectors, so
// the faces come from the lower hulls of the lifted points. The mixed volume must still be 2, as
// it does not depend on the lifting.
TEST(FloatingCreateMixedCells, TwoSupportsGiveTheMixedVolume) {
  floating_array lifted = floating_supports({{{0, 0, 0.0}, {1, 0, 0.7}, {0, 1, 0.3}},
                                             {{0, 0, 0.5}, {1, 0, 0.1}, {0, 1, 0.9}, {1, 1, 0.2}}});
  dsl::floating_subdivision cells;
  const std::string out = report([&](auto& f) {
    cells = dsl::floating_create_mixed_cells(f, 2, vec({1, 1}), {}, nullptr, lifted, {});
  });
  EXPECT_EQ(floating_volume(2, vec({1, 1}), cells), 2);
  // The statistics follow the heading at once, so nothing about single cells can stand between
  // them.
  EXPECT_NE(out.find("\nPRUNING TO EXTRACT THE MIXED CELLS :\n\nSTATISTICS OF"), std::string::npos);
  EXPECT_EQ(out.find("Cell no."), std::string::npos) << "no report of single cells";
  EXPECT_NE(out.find("TIMING INFORMATION for Creation of the faces of lower hull\n"),
            std::string::npos);
  quellix::floating_mixed_subdivisions::deep_clear(cells);
  quellix::arrays_of_floating_vector_lists::deep_clear(lifted);
}

// A linear lifting puts all points of a support in one plane, so the lifted polytope is flat and
// has no separate lower side. Passing the supports and the lifting vectors selects the faces of
// the supports themselves.
TEST(FloatingCreateMixedCells, LinearLiftingTakesTheFacesOfTheSupports) {
  floating_array supports =
      floating_supports({{{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}});
  auto vectors = std::make_shared<quellix::standard_floating_vecvecs::vecvec>(1, 2);
  (*vectors)(1) = std::make_shared<laurent_test::fvector>(laurent_test::fvec({0.3, 0.9}));
  (*vectors)(2) = std::make_shared<laurent_test::fvector>(laurent_test::fvec({0.8, 0.1}));
  floating_array lifted(1, 2);
  // The lifted points must come from the same vectors that are passed below. For the square the
  // vector (0.8, 0.1) gives the heights 0, 0.8, 0.1 and 0.9, the last being the sum of the two
  // before it.
  for (integer i = 1; i <= 2; ++i)
    lifted(i) = quellix::floating_lifting_functions::linear_lift(supports(i), *(*vectors)(i));
  dsl::floating_subdivision cells;
  const std::string out = report([&](auto& f) {
    cells = dsl::floating_create_mixed_cells(f, 2, vec({1, 1}), supports, vectors, lifted, {});
  });
  EXPECT_NE(out.find("  #lifted 1-faces of polytope 1 : 3\n"
                     "  #lifted 1-faces of polytope 2 : 4\n"),
            std::string::npos)
      << "the edges of the triangle and of the square";
  EXPECT_EQ(floating_volume(2, vec({1, 1}), cells), 2);
  quellix::floating_mixed_subdivisions::deep_clear(cells);
  quellix::arrays_of_floating_vector_lists::deep_clear(lifted);
  quellix::arrays_of_floating_vector_lists::deep_clear(supports);
}

}  // namespace test_drivers_for_static_lifting_cells
