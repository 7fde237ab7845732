// The black-box solve on several threads: the start system by polyhedral
// continuation (the paths of every cell tracked at once) and the solve as a
// whole write the very bytes of the sequential run for a fixed seed.
#include <gtest/gtest.h>

#include <string>

#include "../common/threads_setting.hpp"
#include "../polynomials/benchmark_systems.hpp"
#include "black_box/black_box_root_counters.hpp"
#include "black_box/black_box_solvers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace {

using namespace quellix;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;

using quellix_test::threads_setting;

std::string written(const solution_list& sols) {
  text_files::file_type f;
  text_files::create_string(f);
  standard_complex_solutions_io::put(f, sols);
  return f.text();
}

// The start solutions of the polyhedral start system (on the torus and
// with zero coordinates), on the threads given.
struct start {
  std::string qsols, qsols0;
};

start started(const poly_sys& system, const char* threads) {
  const threads_setting s(threads);
  continuation_parameters::initialise();
  process_io::initialise();
  standard_random_numbers::set_seed(2026);
  poly_sys p = system, q;
  solution_list qsols, qsols0;
  natural rc = 0;
  timing_package::duration roco{}, hoco{};
  black_box_root_counters::black_box_root_counting(p, false, rc, q, qsols, qsols0, roco, hoco);
  start r;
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
  const start one = started(system(), "1");
  ASSERT_FALSE(one.qsols.empty());
  for (const char* k : {"4", "7"}) {
    const start many = started(system(), k);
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

}  // namespace
