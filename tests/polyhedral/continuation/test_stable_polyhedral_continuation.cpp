// The solutions with zero components from the stable cells: substitution
// of zeros into points, supports and cells, the filters, the origin and its
// merged multiplicity, the reduced systems and their degenerate cases, the
// reports and the lines of the silent forms on an exception.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../common/text_capture.hpp"
#include "../cell_test_helpers.hpp"
#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"
#include "polyhedral/continuation/stable_polyhedral_continuation.hpp"
#include "polyhedral/mixedvol/drivers_for_mixedvol_algorithm.hpp"
#include "polyhedral/subdivisions/floating_lifting_utilities.hpp"

namespace test_stable_polyhedral_continuation {

namespace spc = quellix::stable_polyhedral_continuation;
namespace scs = quellix::standard_complex_solutions;
namespace gl = quellix::generic_lists;
namespace fms = quellix::floating_mixed_subdivisions;
namespace afl = quellix::arrays_of_floating_vector_lists;
namespace lfv = quellix::lists_of_floating_vectors;
using laurent_test::fvec;
using laurent_test::laur_sys;
using laurent_test::terms;
using quellix::integer;
using complex_number = quellix::standard_complex_numbers::complex_number;
using farray = afl::array_of_lists;
using points = std::vector<std::vector<double>>;

constexpr double b = 100.0;  // the stable lifting bound

farray array_of(const std::vector<points>& lists) {
  farray a(1, static_cast<integer>(lists.size()));
  for (integer k = 1; k <= a.last(); ++k) a(k) = laurent_test::flist_of(lists[std::size_t(k - 1)]);
  return a;
}

fms::mixed_cell cell_of(const std::vector<double>& normal, const std::vector<points>& lists) {
  fms::mixed_cell c;
  c.nor = std::make_shared<fms::vector>(fvec(normal));
  c.pts = std::make_shared<farray>(array_of(lists));
  return c;
}

std::vector<std::vector<double>> points_of(const lfv::list& l) {
  std::vector<std::vector<double>> r;
  for (const auto& item : items(l)) r.emplace_back(item->begin(), item->end());
  return r;
}

// A cell list of records (shared with the cells given).
fms::mixed_subdivision list_of(const std::vector<fms::mixed_cell>& cells) {
  fms::mixed_subdivision first, last;
  for (const auto& c : cells) gl::append(first, last, c);
  return first;
}

const complex_number one{1.0, 0.0};

// n = 2: the cell {(0,0;b), (1,0;0)}, {(0,0;0), (0,1;0)} of normal (b, 0, 1)
// has the zero type (0, 1): x1 = 0 kills q1 = x1 (2 + x2), and q2 = c3 +
// c4 x2 gives x2 = -c3/c4; the artificial origin is the only point of the
// first support left.
struct one_zero {
  complex_number c3{3.0, 1.0}, c4{-1.0, 2.0};
  quellix::standard_integer_vectors::vector mix = quellix_test::vec({1, 1});
  laur_sys q;
  farray supports = array_of({{{0, 0, b}, {1, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 1, 0}}});
  fms::mixed_cell cell = cell_of({b, 0.0, 1.0}, {{{0, 0, b}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}});
  one_zero() { make(c3, c4); }
  void make(complex_number a, complex_number c) {
    q = laurent_test::system<laur_sys>(
        {{{{2.0, 0.0}, {1, 0}}, {one, {1, 1}}}, {{a, {0, 0}}, {c, {0, 1}}}});
  }
  complex_number root() const { return complex_number{0.0, 0.0} - c3 / c4; }
  ~one_zero() {
    afl::deep_clear(supports);
    fms::deep_clear(cell);
  }
};

// n = 2: every unknown zero; the edges (vol, 0) and (0, 1) from the
// artificial origins.
fms::mixed_cell origin_cell(integer vol) {
  return cell_of({b / static_cast<double>(vol), b, 1.0},
                 {{{0, 0, b}, {static_cast<double>(vol), 0, 0}}, {{0, 0, b}, {0, 1, 0}}});
}

TEST(stable_polyhedral_continuation, substitution_of_points_supports_and_cells) {
  const quellix::standard_integer_vectors::vector z = quellix_test::vec({0, 1, 0});
  // nbz <= 0: nothing vanishes, the very list comes back
  lfv::list l = laurent_test::flist_of({{1, 2, 3, 4.5}, {0, 0, 0, b}});
  EXPECT_FALSE(spc::vanish_by_zeroes(fvec({1, 2, 3, 4.5}), z, 0));
  EXPECT_FALSE(spc::vanish_by_zeroes(fvec({1, 2, 3, 4.5}), z, -1));
  EXPECT_TRUE(spc::substitute_zeroes(l, 0, z) == l);
  // a point with a nonzero exponent at a zero unknown vanishes; the others
  // keep the entries of the nonzero unknowns and their lifting
  lfv::list m = laurent_test::flist_of(
      {{1, 2, 0, 4.5}, {0, 2, 0, 0.25}, {0, 0, 0, b}, {0, 7, 1, 1.0}, {0, 3, 0, 2.0}});
  EXPECT_TRUE(spc::vanish_by_zeroes(fvec({1, 2, 0, 4.5}), z, 2));
  EXPECT_FALSE(spc::vanish_by_zeroes(fvec({0, 2, 0, 4.5}), z, 2));
  lfv::list s = spc::substitute_zeroes(m, 2, z);
  EXPECT_EQ(points_of(s), (points{{2, 0.25}, {0, b}, {3, 2.0}}));
  lfv::deep_clear(s);
  // points of exactly n entries keep the nonzero unknowns only
  lfv::list bare = laurent_test::flist_of({{0, 5, 0}, {1, 1, 1}});
  lfv::list sb = spc::substitute_zeroes(bare, 2, z);
  EXPECT_EQ(points_of(sb), (points{{5}}));
  lfv::deep_clear(sb);
  lfv::deep_clear(bare);
  // a cell: its normal shortened, its lists substituted, no refinement
  fms::mixed_cell c =
      cell_of({5.0, -1.0, 7.0, 1.0}, {{{0, 0, 0, b}, {0, 1, 0, 0}}, {{1, 0, 0, 0}}});
  fms::mixed_cell sc = spc::substitute_zeroes(c, 2, z);
  EXPECT_EQ(std::vector<double>(sc.nor->begin(), sc.nor->end()), (std::vector<double>{-1.0, 1.0}));
  EXPECT_EQ(points_of((*sc.pts)(1)), (points{{0, b}, {1, 0}}));
  EXPECT_TRUE(gl::is_null((*sc.pts)(2)));
  EXPECT_FALSE(sc.sub);
  const fms::mixed_cell same = spc::substitute_zeroes(c, 0, z);
  EXPECT_TRUE(same == c);
  // filters: the lists of more than one point, shared; their mixture
  farray sup = array_of({{{0, b}}, {{0, 1.0}, {1, 2.0}}, {}, {{1, 0.5}, {2, 0.5}}});
  const farray f = spc::filter(sup);
  ASSERT_EQ(f.first(), 1);
  ASSERT_EQ(f.last(), 2);
  EXPECT_TRUE(f(1) == sup(2));
  EXPECT_TRUE(f(2) == sup(4));
  EXPECT_EQ(quellix_test::entries(spc::filter(sup, quellix_test::vec({1, 2, 3, 4}))),
            (std::vector<integer>{2, 4}));
  farray lone = array_of({{{0, b}}, {}});
  const farray none = spc::filter(lone);
  EXPECT_EQ(none.first(), 1);
  EXPECT_EQ(none.last(), 1);
  EXPECT_TRUE(gl::is_null(none(1)));
  const fms::mixed_cell fc = spc::filter(sc);
  EXPECT_TRUE(fc.nor == sc.nor);
  EXPECT_EQ(fc.pts->last(), 1);
  EXPECT_TRUE((*fc.pts)(1) == (*sc.pts)(1));
  afl::deep_clear(lone);
  afl::deep_clear(sup);
  fms::deep_clear(sc);
  fms::deep_clear(c);
  lfv::deep_clear(m);
  lfv::deep_clear(l);
}

TEST(stable_polyhedral_continuation, assign_multiplicity) {
  struct row {
    std::size_t length;
    integer vol;
    std::vector<integer> expected;
  };
  for (const row& r : std::vector<row>{{2, 5, {2, 2}}, {3, 2, {1, 1, 1}}, {3, 3, {1, 1, 1}}}) {
    std::vector<std::vector<complex_number>> xs(r.length, std::vector<complex_number>{one});
    scs::solution_list sols = cell_test::solutions(xs);
    spc::assign_multiplicity(sols, r.vol);
    std::vector<integer> ms;
    for (const auto& s : cell_test::links(sols)) ms.push_back(s->m);
    EXPECT_EQ(ms, r.expected) << r.vol << " over " << r.length;
    scs::deep_clear(sols);
  }
  scs::solution_list empty;
  spc::assign_multiplicity(empty, 4);
  EXPECT_TRUE(gl::is_null(empty));
}

// The origin of an all-zero cell carries its volume; two such cells give
// one origin where the first was appended, the points with nonzero
// coordinates of two cells stay apart.
TEST(stable_polyhedral_continuation, origins_merge_other_points_do_not) {
  one_zero oz;
  fms::mixed_cell o2 = origin_cell(2), o3 = origin_cell(3);
  scs::solution_list single =
      spc::silent_polyhedral_continuation(oz.q, b, oz.mix, oz.supports, o2, 1);
  ASSERT_EQ(gl::length_of(single), 1u);
  const auto& s = *gl::head_of(single);
  EXPECT_EQ(s.n, 2);
  EXPECT_EQ(s.m, 2);
  EXPECT_EQ(s.t.re, 1.0);
  EXPECT_EQ(s.err, 0.0);
  EXPECT_EQ(s.rco, 1.0);
  EXPECT_EQ(s.res, 0.0);
  EXPECT_TRUE(s.v(1).re == 0.0 && s.v(1).im == 0.0 && s.v(2).re == 0.0 && s.v(2).im == 0.0);
  scs::deep_clear(single);
  fms::mixed_subdivision cells = list_of({o2, oz.cell, o3, oz.cell});
  scs::solution_list sols;
  spc::silent_polyhedral_continuation(oz.q, b, oz.mix, oz.supports, cells, sols);
  const auto all = cell_test::links(sols);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->m, 5);
  EXPECT_EQ(all[0]->v(2).re, 0.0);
  for (std::size_t k = 1; k < 3; ++k) {
    EXPECT_EQ(all[k]->m, 1);
    EXPECT_EQ(all[k]->v(1).re, 0.0);
    EXPECT_EQ(all[k]->v(1).im, 0.0);
    EXPECT_LE(std::abs(all[k]->v(2).re - oz.root().re) + std::abs(all[k]->v(2).im - oz.root().im),
              1.0E-10);
    EXPECT_EQ(all[k]->t.re, 1.0);
  }
  scs::deep_clear(sols);
  // no cell: the list as it was
  scs::solution_list kept = cell_test::solutions({{one, one}});
  spc::silent_polyhedral_continuation(oz.q, b, oz.mix, oz.supports, fms::mixed_subdivision{}, kept);
  EXPECT_EQ(gl::length_of(kept), 1u);
  scs::deep_clear(kept);
  fms::shallow_clear(cells);
  fms::deep_clear(o2);
  fms::deep_clear(o3);
}

// The report of a cell with one zero, of an all-zero cell, and of a cell
// whose zero type holds -1.
TEST(stable_polyhedral_continuation, reports_of_cells) {
  one_zero oz;
  scs::solution_list sols;
  const std::string text = text_capture::written([&](quellix::text_files::file_type& file) {
    sols = spc::reporting_polyhedral_continuation(file, oz.q, b, oz.mix, oz.supports, oz.cell, 3);
  });
  ASSERT_EQ(gl::length_of(sols), 1u);
  scs::deep_clear(sols);
  std::size_t at = 0;
  for (const std::string line :
       {"Type of Cell 3 :  0 1  #zeroes : 1\nSolution with 1 zeroes and volume 1\n"
        "Nondegenerate subsystem, there are isolated solutions.\n"
        "The original lifted points : \n",
        "The lifted points after substitution : \n", "\nThe new type of mixture :  1\n",
        "The system after substituting zeroes : \n", "The cell after elimination :\n",
        "It is a simplex system.\n1 solutions found.\n"}) {
    const std::size_t found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << "\nin\n" << text;
    if (at == 0) {
      EXPECT_EQ(found, 0u);
    }
    at = found + line.size();
  }
  fms::mixed_cell o2 = origin_cell(2);
  EXPECT_EQ(text_capture::written([&](quellix::text_files::file_type& file) {
              scs::solution_list o =
                  spc::reporting_polyhedral_continuation(file, oz.q, b, oz.mix, oz.supports, o2, 1);
              scs::deep_clear(o);
            }),
            "Type of Cell 1 :  0 0  #zeroes : 2\nOrigin is solution with multiplicity 2\n");
  fms::deep_clear(o2);
  // the normal (-b, b, 1) of edges (0, 1) from the artificial origin and
  // (1, 1) diverges in x1
  fms::mixed_cell minus = cell_of({-b, b, 1.0}, {{{0, 0, b}, {0, 1, 0}}, {{0, 0, 0}, {1, 1, 0}}});
  EXPECT_EQ(text_capture::written([&](quellix::text_files::file_type& file) {
              scs::solution_list none = spc::reporting_polyhedral_continuation(
                  file, oz.q, b, oz.mix, oz.supports, minus, 2);
              EXPECT_TRUE(gl::is_null(none));
            }),
            "Type of Cell 2 :  -1 0  #zeroes : -1\nSolution with -1 zeroes and volume 1\n"
            "Degenerate subsystem, there are no isolated solutions.\n");
  EXPECT_TRUE(
      gl::is_null(spc::silent_polyhedral_continuation(oz.q, b, oz.mix, oz.supports, minus, 2)));
  fms::deep_clear(minus);
}

// n = 3, mix = (2, 1): x1 = x2 = 0 makes q1 and q2 zero and their shared
// support its artificial origin, and q3 = 1 + x1 + x1 x3 the constant 1 on
// its own constant term; both tests pass, the reduced system is not square.
TEST(stable_polyhedral_continuation, a_constant_left_is_not_square) {
  const laur_sys q = laurent_test::system<laur_sys>(
      {{{one, {1, 0, 0}}, {{2.0, 0.0}, {0, 1, 0}}, {one, {1, 1, 0}}},
       {{{3.0, 0.0}, {1, 0, 0}}, {{-1.0, 0.0}, {0, 1, 0}}, {one, {1, 1, 0}}},
       {{one, {0, 0, 0}}, {one, {1, 0, 0}}, {one, {1, 0, 1}}}});
  farray supports = array_of({{{0, 0, 0, b}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 1}},
                              {{0, 0, 0, 5}, {1, 0, 0, 0}, {1, 0, 1, 0}}});
  fms::mixed_cell c = cell_of(
      {b, b, 0.0, 1.0}, {{{0, 0, 0, b}, {1, 0, 0, 0}, {0, 1, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 1, 0}}});
  const auto mix = quellix_test::vec({2, 1});
  EXPECT_EQ(text_capture::written([&](quellix::text_files::file_type& file) {
              scs::solution_list none =
                  spc::reporting_polyhedral_continuation(file, q, b, mix, supports, c, 1);
              EXPECT_TRUE(gl::is_null(none));
            }),
            "Type of Cell 1 :  0 0 1  #zeroes : 2\nSolution with 2 zeroes and volume 1\n"
            "Nondegenerate subsystem, there are isolated solutions.\n"
            "The reduced system is not square, degenerate case...\n");
  EXPECT_TRUE(gl::is_null(spc::silent_polyhedral_continuation(q, b, mix, supports, c, 1)));
  // one more polynomial zero than zeros: degenerate
  const laur_sys q0 = laurent_test::system<laur_sys>(
      {{{one, {1, 0, 0}}}, {{one, {0, 1, 0}}}, {{one, {1, 0, 0}}, {one, {1, 0, 1}}}});
  EXPECT_EQ(text_capture::written([&](quellix::text_files::file_type& file) {
              scs::solution_list none =
                  spc::reporting_polyhedral_continuation(file, q0, b, mix, supports, c, 1);
              EXPECT_TRUE(gl::is_null(none));
            }),
            "Type of Cell 1 :  0 0 1  #zeroes : 2\nSolution with 2 zeroes and volume 1\n"
            "Degenerate subsystem, there are no isolated solutions.\n");
  // a second support that keeps two points: one invalid support, not two
  farray wide = array_of({{{0, 0, 0, b}, {1, 0, 0, 0}}, {{0, 0, 0, 5}, {0, 0, 1, 0}}});
  EXPECT_NE(text_capture::written([&](quellix::text_files::file_type& file) {
              scs::solution_list none =
                  spc::reporting_polyhedral_continuation(file, q, b, mix, wide, c, 1);
              EXPECT_TRUE(gl::is_null(none));
            }).find("The number of invalid supports : 1 degenerate case...\n"),
            std::string::npos);
  afl::deep_clear(wide);
  afl::deep_clear(supports);
  fms::deep_clear(c);
}

// n = 3, mix = (2, 1): q1 = z1 + 2 z2 and q2 = 3 z1 - z2 share a support,
// q3 = c x3^2 + d + z1 + z2 has one of its own. The cell {0*, z1, z2},
// {x3^2, 1} of normal (b, b, 0, 1) has the zero type (0, 0, 1) and volume
// 2: z1 = z2 = 0 makes q1 and q2 zero and their one support its
// artificial origin, and leaves c x3^2 + d, with two roots. Counted by
// supports, one support collapsed for two zeros; counted by polynomials,
// two: the cell gives both roots.
TEST(stable_polyhedral_continuation, a_shared_support_collapses_for_each_of_its_polynomials) {
  const complex_number c{0.6, 0.8}, d{-1.0, 0.5};
  const laur_sys q = laurent_test::system<laur_sys>(
      {{{one, {1, 0, 0}}, {{2.0, 0.0}, {0, 1, 0}}},
       {{{3.0, 0.0}, {1, 0, 0}}, {{-1.0, 0.0}, {0, 1, 0}}},
       {{c, {0, 0, 2}}, {d, {0, 0, 0}}, {one, {1, 0, 0}}, {one, {0, 1, 0}}}});
  farray supports = array_of({{{0, 0, 0, b}, {1, 0, 0, 0}, {0, 1, 0, 0}},
                              {{0, 0, 2, 0}, {0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 1}}});
  fms::mixed_cell cell = cell_of(
      {b, b, 0.0, 1.0}, {{{0, 0, 0, b}, {1, 0, 0, 0}, {0, 1, 0, 0}}, {{0, 0, 2, 0}, {0, 0, 0, 0}}});
  const auto mix = quellix_test::vec({2, 1});
  scs::solution_list sols;
  const std::string text = text_capture::written([&](quellix::text_files::file_type& file) {
    sols = spc::reporting_polyhedral_continuation(file, q, b, mix, supports, cell, 1);
  });
  EXPECT_EQ(text.find("Type of Cell 1 :  0 0 1  #zeroes : 2\nSolution with 2 zeroes and volume 2\n"
                      "Nondegenerate subsystem, there are isolated solutions.\n"
                      "The original lifted points : \n"),
            0u)
      << text;
  EXPECT_NE(text.find("The new type of mixture :  1\n"), std::string::npos) << text;
  scs::solution_list silent = spc::silent_polyhedral_continuation(q, b, mix, supports, cell, 1);
  // x3^2 = -d / c at both roots, z1 = z2 = 0 exactly.
  const complex_number square = complex_number{0.0, 0.0} - d / c;
  for (const scs::solution_list* l : {&sols, &silent}) {
    const auto found = cell_test::links(*l);
    ASSERT_EQ(found.size(), 2u);
    for (const auto& s : found) {
      EXPECT_EQ(s->m, 1);
      for (integer i : {1, 2}) EXPECT_TRUE(s->v(i).re == 0.0 && s->v(i).im == 0.0);
      const complex_number x2 = s->v(3) * s->v(3);
      EXPECT_LT(std::abs(x2.re - square.re) + std::abs(x2.im - square.im), 1.0E-10);
    }
    const complex_number sum = found[0]->v(3) + found[1]->v(3);
    EXPECT_LT(std::abs(sum.re) + std::abs(sum.im), 1.0E-10);
  }
  scs::deep_clear(sols);
  scs::deep_clear(silent);
  afl::deep_clear(supports);
  fms::deep_clear(cell);
}

// The start solution x2 = -2 of the reduced cell is fine, but the term
// x2^2000 off the cell overflows once t > 0: the continuation of the cell
// raises, the silent forms write their three lines in order and the
// exception reaches the caller; the reporting forms write none of them.
TEST(stable_polyhedral_continuation, the_lines_of_an_exception) {
  one_zero oz;
  oz.q = laurent_test::system<laur_sys>({{{{2.0, 0.0}, {1, 0}}, {one, {1, 1}}},
                                         {{one, {0, 0}}, {{0.5, 0.0}, {0, 1}}, {one, {0, 2000}}}});
  afl::deep_clear(oz.supports);
  oz.supports = array_of({{{0, 0, b}, {1, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 1, 0}, {0, 2000, 1}}});
  fms::mixed_subdivision cells = list_of({oz.cell});
  bool raised = false;
  const std::string lines = text_capture::messages([&] {
    scs::solution_list sols;
    try {
      spc::silent_polyhedral_continuation(oz.q, b, oz.mix, oz.supports, cells, sols);
    } catch (const std::exception&) {
      raised = true;
    }
    scs::deep_clear(sols);
  });
  EXPECT_TRUE(raised);
  EXPECT_EQ(lines,
            "exception in declare block...\nexception in silent polyhedral continuation\n"
            "exception in main silent polyhedral continuation\n");
  raised = false;
  const std::string quiet = text_capture::messages([&] {
    quellix::text_files::file_type file;
    quellix::text_files::create_string(file);
    scs::solution_list sols;
    try {
      spc::reporting_polyhedral_continuation(file, oz.q, b, oz.mix, oz.supports, cells, sols);
    } catch (const std::exception&) {
      raised = true;
    }
    scs::deep_clear(sols);
  });
  EXPECT_TRUE(raised);
  EXPECT_EQ(quiet, "");
  fms::shallow_clear(cells);
}

}  // namespace test_stable_polyhedral_continuation

namespace test_stable_polyhedral_continuation {

// c1 x1 + c2 x2 = c3 x1 + c4 x2^2 = 0: one root without zeros, from the
// original cells, and the origin, from the stable cells of the MixedVol
// entry with the stable lifting bound.
TEST(stable_polyhedral_continuation, original_and_stable_cells_of_mixedvol) {
  const auto supports = quellix_test::supports_of({{{1, 0}, {0, 1}}, {{1, 0}, {0, 2}}});
  integer r = 0;
  quellix::standard_integer_vectors::link_to_vector mix, perm;
  fms::mixed_subdivision cells;
  quellix::natural mv = 0;
  quellix::drivers_for_mixedvol_algorithm::mixed_volume_computation(2, supports, b, r, mix, perm,
                                                                    cells, mv);
  ASSERT_EQ(r, 2);
  farray lifted = quellix::floating_lifting_utilities::lifted_supports(r, cells);
  const complex_number c1{0.6, 0.8}, c2{-1.0, 0.0}, c3{0.0, 1.0}, c4{0.8, -0.6};
  const laur_sys q =
      laurent_test::system<laur_sys>({{{c1, {1, 0}}, {c2, {0, 1}}}, {{c3, {1, 0}}, {c4, {0, 2}}}});
  fms::split_cells split = fms::split_original_cells(cells, b);
  const cell_test::coefficient_form f(q);
  scs::solution_list sols;
  quellix::floating_polyhedral_continuation::mixed_solve(
      q, lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, *mix, split.original, sols);
  ASSERT_EQ(gl::length_of(sols), 1u);
  const complex_number x2 = c3 * c2 / (c1 * c4);
  const auto& s = *gl::head_of(sols);
  EXPECT_LE(std::abs(s.v(2).re - x2.re) + std::abs(s.v(2).im - x2.im), 1.0E-8);
  spc::silent_polyhedral_continuation(q, b, *mix, lifted, split.stable, sols);
  const auto all = cell_test::links(sols);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]->m, 1);
  EXPECT_TRUE(all[1]->v(1).re == 0.0 && all[1]->v(1).im == 0.0 && all[1]->v(2).re == 0.0 &&
              all[1]->v(2).im == 0.0);
  scs::deep_clear(sols);
  fms::shallow_clear(split.original);
  fms::shallow_clear(split.stable);
  fms::deep_clear(cells);
  afl::deep_clear(lifted);
}

}  // namespace test_stable_polyhedral_continuation
