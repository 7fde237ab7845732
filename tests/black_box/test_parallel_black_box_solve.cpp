// The black-box solve on several threads: the start system by polyhedral
// continuation (the cells solved at once, on the floating and the integer
// road, with the stable cells of zero coordinates; the paths of all cells
// of the black box's start system in one loop) and the solve as a whole,
// with its check of the end points and its refinement, write the very
// bytes of the sequential run for a fixed seed; an exception of one cell
// is the one the sequential run raises.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../common/solution_text.hpp"
#include "../common/text_capture.hpp"
#include "../common/threads_setting.hpp"
#include "../polynomials/benchmark_systems.hpp"
#include "black_box/black_box_poly_continuations.hpp"
#include "black_box/black_box_root_counters.hpp"
#include "black_box/black_box_solvers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"
#include "polyhedral/continuation/integer_polyhedral_continuation.hpp"
#include "polyhedral/continuation/laurent_coefficient_forms.hpp"
#include "polyhedral/continuation/mixed_homotopy_continuation.hpp"
#include "polyhedral/mixedvol/black_mixed_volume_computations.hpp"
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_poly_laur_convertors.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace {

using namespace quellix;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;

using quellix_test::threads_setting;

using solution_text::written;
using text_capture::timeless;

// The start solutions of the polyhedral start system (on the torus and
// with zero coordinates), on the threads given.
struct start_solutions {
  std::string qsols, qsols0;
};

start_solutions started(const poly_sys& system, const char* threads) {
  const threads_setting s(threads);
  continuation_parameters::initialise();
  process_io::initialise();
  standard_random_numbers::set_seed(2026);
  poly_sys p = system, q;
  solution_list qsols, qsols0;
  natural rc = 0;
  timing_package::duration roco{}, hoco{};
  black_box_root_counters::black_box_root_counting(p, false, rc, q, qsols, qsols0, roco, hoco);
  start_solutions r;
  r.qsols = written(qsols);
  r.qsols0 = written(qsols0);
  standard_complex_solutions::deep_clear(qsols);
  standard_complex_solutions::deep_clear(qsols0);
  continuation_parameters::initialise();
  return r;
}

// The solutions of the silent black-box solve on the threads given.
std::string solved(const poly_sys& system, const char* threads, natural& rc) {
  const threads_setting s(threads);
  continuation_parameters::initialise();
  process_io::initialise();
  standard_random_numbers::set_seed(2026);
  solution_list sols;
  black_box_solvers::solve(system, rc, sols);
  const std::string text = written(sols);
  standard_complex_solutions::deep_clear(sols);
  standard_homotopy::clear();
  continuation_parameters::initialise();
  return text;
}

class ParallelBlackBox : public ::testing::TestWithParam<int> {
 protected:
  static poly_sys system() {
    return GetParam() == 0 ? quellix_test::cyclic(5) : quellix_test::katsura(6);
  }
  static natural roots() { return GetParam() == 0 ? 70 : 64; }
};

TEST_P(ParallelBlackBox, PolyhedralStartSolutionsAreThoseOfTheSequentialRun) {
  const start_solutions one = started(system(), "1");
  ASSERT_FALSE(one.qsols.empty());
  for (const char* k : {"4", "7"}) {
    const start_solutions many = started(system(), k);
    EXPECT_EQ(many.qsols, one.qsols) << k << " threads";
    EXPECT_EQ(many.qsols0, one.qsols0) << k << " threads";
  }
}

TEST_P(ParallelBlackBox, WrittenSolutionsAreThoseOfTheSequentialRun) {
  natural rc1 = 0, rc4 = 0;
  const std::string one = solved(system(), "1", rc1);
  const std::string many = solved(system(), "4", rc4);
  EXPECT_EQ(rc1, roots());
  EXPECT_EQ(rc4, rc1);
  EXPECT_NE(one.find("solution"), std::string::npos);
  EXPECT_EQ(many, one);
}

INSTANTIATE_TEST_SUITE_P(CyclicAndKatsura, ParallelBlackBox, ::testing::Values(0, 1));

namespace bmv = black_mixed_volume_computations;
namespace fpc = floating_polyhedral_continuation;
namespace ipc = integer_polyhedral_continuation;
namespace gl = generic_lists;

// Four quadrics without constant terms: the origin and other points with
// zero coordinates are roots, so the stable cells give start solutions.
poly_sys with_zero_roots() {
  symbol_table::clear();
  symbol_table::init(4);
  for (int i = 1; i <= 4; ++i) symbol_table::add(symbol_table::create("x" + std::to_string(i)));
  poly_sys p = standard_complex_poly_strings::parse(
      4, 4,
      "x1^2 - 3*x1 + x2*x3 + 2*x4; x2^2 + x2 - 2*x3*x4 + x1; x3^2 - 2*x3 + x4*x1 - x2; "
      "x4^2 + 5*x4 - x1*x2 + x3;");
  symbol_table::clear();
  return p;
}

// The systems of the cell tests: cyclic-5, katsura-6 and the one with
// roots with zero coordinates.
class ParallelCells : public ::testing::TestWithParam<int> {
 protected:
  static poly_sys system() {
    if (GetParam() == 0) return quellix_test::cyclic(5);
    if (GetParam() == 1) return quellix_test::katsura(6);
    return with_zero_roots();
  }
};

TEST_P(ParallelCells, StartSolutionsOnOneThreeAndEightThreads) {
  const start_solutions one = started(system(), "1");
  ASSERT_FALSE(one.qsols.empty());
  if (GetParam() == 2) {
    EXPECT_FALSE(one.qsols0.empty());
  }
  for (const char* k : {"3", "8"}) {
    const start_solutions many = started(system(), k);
    EXPECT_EQ(many.qsols, one.qsols) << k << " threads";
    EXPECT_EQ(many.qsols0, one.qsols0) << k << " threads";
  }
}

// The report and the solutions of the reporting black-box solve.
std::string solved_on_file(const poly_sys& system, const char* threads, int seed = 2027) {
  const threads_setting s(threads);
  continuation_parameters::initialise();
  process_io::initialise();
  standard_random_numbers::set_seed(seed);
  text_files::file_type f;
  text_files::create_string(f);
  solution_list sols;
  natural rc = 0;
  black_box_solvers::solve(f, system, rc, sols);
  const std::string text = timeless(f.text()) + written(sols);
  standard_complex_solutions::deep_clear(sols);
  standard_homotopy::clear();
  continuation_parameters::initialise();
  return text;
}

TEST_P(ParallelCells, ReportsOfTheBlackBoxSolveByteForByte) {
  const std::string one = solved_on_file(system(), "1");
  EXPECT_NE(one.find("solution"), std::string::npos);
  for (const char* k : {"3", "8"}) EXPECT_EQ(solved_on_file(system(), k), one) << k << " threads";
}

// The whole reporting solve, from the root count through the start
// system, both roads, the check of their end points and the refinement
// with its report: noon-5 (a product start system), katsura-6 (the cells
// of a polyhedral start system), and katsura-6 from a seed whose end
// points of both roads coincide, so that the check tracks paths again.
TEST(ParallelWholeSolve, ReportsOnOneThreeAndEightThreadsByteForByte) {
  struct run {
    const char* name;
    poly_sys system;
    int seed;
    bool checked;
  };
  const run runs[] = {{"noon-5", quellix_test::noon(5), 2027, false},
                      {"katsura-6", quellix_test::katsura(6), 1, false},
                      {"katsura-6, seed 33", quellix_test::katsura(6), 33, true}};
  for (const run& r : runs) {
    SCOPED_TRACE(r.name);
    const std::string one = solved_on_file(r.system, "1", r.seed);
    EXPECT_NE(one.find("THE SOLUTIONS :"), std::string::npos);
    EXPECT_NE(one.find("Number of regular solutions"), std::string::npos);
    EXPECT_EQ(one.find("COINCIDENT END POINTS OF THE PATHS OF BOTH ROADS :") != std::string::npos,
              r.checked)
        << "the fixture no longer shows the check";
    for (const char* k : {"3", "8"}) EXPECT_EQ(solved_on_file(r.system, k, r.seed), one) << k;
  }
}

// The stable paths of the start solutions with zero coordinates of
// katsura-6, at once on 1, 3 and 8 threads, silent and reporting: the end
// points and the report of the paths one after the other (the reference,
// one call per path on one thread), bit for bit.
TEST(ParallelStablePaths, OnOneThreeAndEightThreadsAsOneAfterTheOther) {
  namespace bpc = black_box_poly_continuations;
  continuation_parameters::initialise();
  process_io::initialise();
  standard_random_numbers::set_seed(2026);
  poly_sys p = quellix_test::katsura(6), q;
  solution_list qsols, qsols0;
  natural rc = 0;
  timing_package::duration roco{}, hoco{};
  black_box_root_counters::black_box_root_counting(p, false, rc, q, qsols, qsols0, roco, hoco);
  standard_complex_solutions::deep_clear(qsols);
  ASSERT_GT(standard_complex_solutions::list_of_solutions::length_of(qsols0), 1u)
      << "the fixture no longer has stable paths";
  const standard_complex_numbers::complex_number gamma{0.6, 0.8};
  // The end points and, on a file, the report, by one call per path on one
  // thread or by the list form on the threads given.
  const auto tracked = [&](const char* threads, bool reporting, bool one_by_one) {
    const threads_setting t(threads);
    continuation_parameters::initialise();
    continuation_parameters::tune(reporting ? 0 : 2);
    solution_list sols, last;
    for (const auto& s : standard_complex_solutions::records(qsols0))
      standard_complex_solutions::append(sols, last, s);
    text_files::file_type f;
    text_files::create_string(f);
    if (one_by_one) {
      for (auto& s : standard_complex_solutions::records(sols))
        if (reporting)
          bpc::black_box_stable_poly_continuation(f, p, q, gamma, s);
        else
          bpc::black_box_stable_poly_continuation(p, q, gamma, s);
    } else if (reporting) {
      bpc::black_box_stable_paths(f, p, q, gamma, sols);
    } else {
      bpc::black_box_stable_paths(p, q, gamma, sols);
    }
    const std::string text = f.text() + written(sols);
    standard_complex_solutions::deep_clear(sols);
    return text;
  };
  for (const bool reporting : {false, true}) {
    SCOPED_TRACE(reporting ? "reporting" : "silent");
    const std::string reference = tracked("1", reporting, true);
    EXPECT_NE(reference, written(qsols0));
    for (const char* k : {"1", "3", "8"}) EXPECT_EQ(tracked(k, reporting, false), reference) << k;
  }
  standard_complex_solutions::deep_clear(qsols0);
  continuation_parameters::initialise();
}

// A shallow copy of the cells of sub in which cell number broken (from 1;
// 0: none) has lost its normal.
template <class Subdivision>
Subdivision with_broken_cell(const Subdivision& sub, integer broken) {
  Subdivision cells, last;
  integer k = 0;
  for (const auto& c : items(sub)) {
    auto d = c;
    if (++k == broken) d.nor = nullptr;
    gl::append(cells, last, d);
  }
  return cells;
}

// The report and the solutions of the reporting floating road over the
// original cells of MixedVol, every cell after its banner; with `broken`
// a cell of that number (from 1) has lost its normal.
std::string floating_road(const poly_sys& system, const char* threads, integer broken = 0) {
  const threads_setting s(threads);
  continuation_parameters::initialise();
  standard_random_numbers::set_seed(31);
  poly_sys p = system;
  standard_integer_vectors::link_to_vector mix, perm;
  bmv::floating_lifted lifsup;
  bmv::floating_subdivision sub;
  natural mv = 0;
  bmv::black_box_mixed_volume_computation(p, mix, perm, lifsup, sub, mv);
  bmv::floating_subdivision cells = with_broken_cell(sub, broken);
  const auto lq = standard_poly_laur_convertors::polynomial_to_laurent_system(p);
  const laurent_coefficient_forms::coefficient_form form(lq);
  text_files::file_type f;
  text_files::create_string(f);
  solution_list sols;
  std::string error;
  try {
    fpc::mixed_solve(f, lq, *lifsup, form.hq, form.coeffv, form.expvec, form.jacmat, form.mulfac,
                     *mix, cells, sols);
  } catch (const std::exception& e) {
    error = e.what();
  }
  const std::string text = f.text() + written(sols) + error;
  standard_complex_solutions::deep_clear(sols);
  gl::clear(cells);
  floating_mixed_subdivisions::deep_clear(sub);
  arrays_of_floating_vector_lists::deep_clear(*lifsup);
  continuation_parameters::initialise();
  return text;
}

// The same over the integer road: the start system of the integer
// subdivision, and the report of the lifted system solved cell by cell.
std::string integer_road(const poly_sys& system, const char* threads, integer broken = 0) {
  const threads_setting s(threads);
  continuation_parameters::initialise();
  standard_random_numbers::set_seed(37);
  poly_sys p = system, q;
  standard_integer_vectors::link_to_vector mix;
  bmv::integer_lifted lifsup;
  bmv::integer_subdivision sub;
  natural mv = 0;
  bmv::black_box_mixed_volume_computation(p, mix, lifsup, sub, mv);
  solution_list qsols;
  bmv::black_box_polyhedral_continuation(p, *mix, *lifsup, sub, q, qsols);
  std::string text = written(qsols);
  standard_complex_solutions::deep_clear(qsols);
  bmv::integer_subdivision cells = with_broken_cell(sub, broken);
  const integer n = p.last();
  const auto lifted = integer_lifting_utilities::perform_lifting(
      n, *mix, *lifsup, standard_poly_laur_convertors::polynomial_to_laurent_system(p));
  text_files::file_type f;
  text_files::create_string(f);
  solution_list sols;
  try {
    ipc::mixed_solve(f, lifted, *mix, cells, sols);
  } catch (const std::exception& e) {
    text += e.what();
  }
  text += f.text() + written(sols);
  standard_complex_solutions::deep_clear(sols);
  gl::clear(cells);
  integer_mixed_subdivisions::deep_clear(sub);
  arrays_of_integer_vector_lists::deep_clear(*lifsup);
  continuation_parameters::initialise();
  return text;
}

TEST_P(ParallelCells, FloatingAndIntegerRoadsReportAsOneThread) {
  const std::string floating = floating_road(system(), "1");
  const std::string integer = integer_road(system(), "1");
  EXPECT_NE(floating.find("*** PROCESSING SUBSYSTEM 2 ***"), std::string::npos);
  EXPECT_NE(integer.find("*** PROCESSING SUBSYSTEM 2 ***"), std::string::npos);
  for (const char* k : {"3", "8"}) {
    EXPECT_EQ(floating_road(system(), k), floating) << k << " threads";
    EXPECT_EQ(integer_road(system(), k), integer) << k << " threads";
  }
}

// Cyclic-5 and the system with zero roots (katsura-6 raises as they do,
// only slower).
TEST(ParallelCellErrors, TheExceptionOfABrokenCellAfterTheReportsBeforeIt) {
  for (const poly_sys& p : {quellix_test::cyclic(5), with_zero_roots()}) {
    for (const integer broken : {1, 2}) {
      const std::string floating = floating_road(p, "1", broken);
      const std::string integer = integer_road(p, "1", broken);
      EXPECT_NE(floating.find("without points or normal"), std::string::npos) << floating;
      EXPECT_NE(integer.find("without normal"), std::string::npos);
      for (const char* k : {"3", "8"}) {
        EXPECT_EQ(floating_road(p, k, broken), floating) << k << " threads";
        EXPECT_EQ(integer_road(p, k, broken), integer) << k << " threads";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CyclicKatsuraAndZeroRoots, ParallelCells, ::testing::Values(0, 1, 2));

// The paths of one cell tracked at once on the integer cell homotopies
// (plain and coefficient form, through their prepare_threads), and the
// face homotopies of the mixed continuation by implicit lifting: the
// reports and end points of one thread, on katsura-5 (a cell of many
// paths) and katsura-3.
std::string one_cell_and_faces(const char* threads) {
  const threads_setting s(threads);
  continuation_parameters::initialise();
  process_io::initialise();
  process_io::set_output_code(process_io::output_code::spc);
  standard_random_numbers::set_seed(41);
  poly_sys p = quellix_test::katsura(5), q;
  standard_integer_vectors::link_to_vector mix;
  bmv::integer_lifted lifsup;
  bmv::integer_subdivision sub;
  natural mv = 0;
  bmv::black_box_mixed_volume_computation(p, mix, lifsup, sub, mv);
  const integer n = p.last();
  const auto lq = standard_poly_laur_convertors::polynomial_to_laurent_system(p);
  const auto lifted = integer_lifting_utilities::perform_lifting(n, *mix, *lifsup, lq);
  const laurent_coefficient_forms::coefficient_form form(lq);
  text_files::file_type f;
  text_files::create_string(f);
  std::string text;
  // The cell with the most start solutions, in both forms.
  const integer_mixed_subdivisions::mixed_cell* widest = nullptr;
  integer most = -1;
  for (const auto& c : items(sub)) {
    integer v = 0;
    integer_mixed_subdivisions::mixed_cell d = c;
    mixed_volume_computation::mixed_volume(n, *mix, d, v);
    if (v > most) {
      most = v;
      widest = &c;
    }
  }
  EXPECT_GT(most, 3);
  for (const bool coefficient : {false, true}) {
    solution_list sols, last;
    if (coefficient)
      ipc::mixed_solve(f, lifted, *lifsup, form.hq, form.coeffv, form.expvec, form.jacmat,
                       form.mulfac, *mix, *widest, sols, last);
    else
      ipc::mixed_solve(f, lifted, *mix, *widest, sols, last);
    text += written(sols);
    standard_complex_solutions::deep_clear(sols);
  }
  solution_list faces;
  const auto small =
      standard_poly_laur_convertors::polynomial_to_laurent_system(quellix_test::katsura(3));
  text += std::to_string(mixed_homotopy_continuation::solve(f, small, faces));
  text += written(faces) + f.text();
  standard_complex_solutions::deep_clear(faces);
  integer_mixed_subdivisions::deep_clear(sub);
  arrays_of_integer_vector_lists::deep_clear(*lifsup);
  process_io::initialise();
  continuation_parameters::initialise();
  return text;
}

TEST(ParallelCellPaths, IntegerCellsAndFaceHomotopiesTrackAsOneThread) {
  const std::string one = one_cell_and_faces("1");
  EXPECT_NE(one.find("++++  considering direction"), std::string::npos);
  for (const char* k : {"3", "8"}) EXPECT_EQ(one_cell_and_faces(k), one) << k << " threads";
}

// The silent root refiner with deflation on the pool, and the reporting
// one, on {(x1 - 2)^2 (x1 + 1), x2^2 - x1 - 7}: the double roots (2, 3)
// and (2, -3), deflated with random multipliers, the regular roots
// (-1, +-sqrt(6)), twins, a point at infinity and one too far to refine.
// The refined lists, numit, the next draw and the report are those of one
// thread.
std::string refined(const char* threads, bool reporting = false) {
  const threads_setting s(threads);
  symbol_table::clear();
  symbol_table::init(2);
  symbol_table::add(symbol_table::create("x1"));
  symbol_table::add(symbol_table::create("x2"));
  const poly_sys p =
      standard_complex_poly_strings::parse(2, 2, "x1^3 - 3*x1^2 + 4; x2^2 - x1 - 7;");
  symbol_table::clear();
  standard_random_numbers::set_seed(5);
  solution_list sols, last;
  const double points[][4] = {{2.001, 0.0, 3.0, 0.001},
                              {-1.001, 0.0, 2.4495, 0.0001},
                              {1.999, -0.002, 3.0001, 0.0},
                              {-0.999, 0.0, -2.449, 0.0},
                              {1e9, 0.0, 1.0, 0.0},
                              {2.0005, 0.0001, -2.9999, 0.0},
                              {-1.0002, 0.0002, -2.4492, 0.0},
                              {5.0, 0.0, 5.0, 0.0}};
  for (const auto& x : points) {
    standard_complex_solutions::solution sol(2);
    sol.v(1) = standard_complex_numbers::complex_number{x[0], x[1]};
    sol.v(2) = standard_complex_numbers::complex_number{x[2], x[3]};
    standard_complex_solutions::append(sols, last, sol);
  }
  solution_list refsols;
  natural numit = 0;
  const unsigned workers = parallel_jobs::threads();
  text_files::file_type report;
  text_files::create_string(report);
  if (reporting)
    standard_root_refiners::reporting_root_refiner(workers, report, p, sols, refsols, 1.0e-12,
                                                   1.0e-12, 1.0e-8, numit, 5, true, false);
  else
    standard_root_refiners::silent_root_refiner(workers, p, sols, refsols, 1.0e-12, 1.0e-12, 1.0e-8,
                                                numit, 5, true);
  const std::string text = written(sols) + written(refsols) + std::to_string(numit) + " " +
                           std::to_string(standard_random_numbers::random()) + report.text();
  symbol_table::clear();  // the reporting deflation names its multipliers there
  standard_complex_solutions::deep_clear(sols);
  standard_complex_solutions::deep_clear(refsols);
  return text;
}

TEST(ParallelRefinement, RefinedPointsCountsAndDrawsAreThoseOfOneThread) {
  for (const bool reporting : {false, true}) {
    SCOPED_TRACE(reporting ? "reporting" : "silent");
    const std::string one = refined("1", reporting);
    EXPECT_NE(one.find("m : 2"), std::string::npos) << one;  // the twins at (2, 3)
    EXPECT_EQ(one.find("#deflations") != std::string::npos, reporting) << one;
    for (const char* k : {"3", "8"}) EXPECT_EQ(refined(k, reporting), one) << k << " threads";
  }
}

}  // namespace
