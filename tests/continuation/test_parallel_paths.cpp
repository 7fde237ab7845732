// The threads of the path trackers: their number from QUELLIX_THREADS, the
// loop of independent jobs on the pool, and the list continuation on
// several threads, which writes the very bytes and end points of the
// sequential run.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../common/allocation_counting.hpp"
#include "../common/threads_setting.hpp"
#include "../polynomials/benchmark_systems.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/multprec_homotopy.hpp"
#include "continuation/multprec_incfix_continuation.hpp"
#include "continuation/process_io.hpp"
#include "continuation/single_path_follower.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/parallel_paths.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "solutions/multprec_complex_solutions_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "start_systems/total_degree_start_systems.hpp"

namespace test_parallel_paths {

using namespace quellix;
namespace pp = parallel_paths;
namespace cp = continuation_parameters;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution_list;

using quellix_test::threads_setting;

// An unset value takes the number of cores; a string of digits alone is read as a decimal number;
// a sign, a blank, a letter or a point anywhere gives 1. The result then lies in 1 to 256 whatever
// the source: 257 and a digit string too long for any integer type both give 256, zero cores give
// 1 and 1000 cores give 256.
TEST(ThreadCount, TheRuleOfTheEnvironmentValue) {
  struct row {
    const char* value;
    unsigned cores, threads;
  };
  const row rows[] = {
      {nullptr, 8, 8},
      {"", 8, 8},
      {"1", 8, 1},
      {"4", 8, 4},
      {"16", 8, 16},
      {"007", 8, 7},
      {"0", 8, 1},
      {"-2", 8, 1},
      {"+2", 8, 1},
      {"abc", 8, 1},
      {"4x", 8, 1},
      {" 4", 8, 1},
      {"4 ", 8, 1},
      {"2.5", 8, 1},
      {"256", 8, 256},
      {"257", 8, 256},
      {"99999999999999999999999", 8, 256},
      {nullptr, 0, 1},
      {nullptr, 1000, 256},
  };
  // A null value cannot be streamed as a C string, so the message puts a word in its place.
  for (const row& r : rows)
    EXPECT_EQ(pp::threads_from(r.value, r.cores), r.threads)
        << (r.value ? r.value : "(unset)") << " on " << r.cores << " cores";
}

// Three settings in one test give three answers, so a number kept from the first call would fail
// the second block.
TEST(ThreadCount, ReadFromTheEnvironmentAtEachCall) {
  {
    const threads_setting s("3");
    EXPECT_EQ(pp::threads(), 3u);
  }
  {
    const threads_setting s(nullptr);
    // The expected number is computed from the cores of the machine that runs the test, so the
    // check holds on any of them; the lower bound covers a core count of zero.
    EXPECT_EQ(pp::threads(), pp::threads_from(nullptr, pp::cores()));
    EXPECT_GE(pp::threads(), 1u);
  }
  const threads_setting s("none");
  EXPECT_EQ(pp::threads(), 1u);
}

TEST(ParallelLoop, EveryJobRunsOnceOnAWorkerOfItsOwn) {
  for (unsigned k : {1u, 2u, 5u}) {
    const std::size_t count = 1000;
    // Plain vectors suffice here: job i writes element i alone, so no two threads touch the same
    // element.
    std::vector<int> runs(count, 0);
    // 99 is no worker number for the loops below, which use at most 5 threads, so a job that did
    // not run fails the bound on its worker as well as its count.
    std::vector<unsigned> by(count, 99);
    pp::for_each(count, k, [&](std::size_t i, unsigned w) {
      ++runs[i];
      by[i] = w;
      EXPECT_EQ(pp::worker(), w);
      EXPECT_TRUE(pp::inside());
    });
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_EQ(runs[i], 1) << "job " << i << " on " << k;
      EXPECT_LT(by[i], k) << "job " << i;
    }
    // Outside a loop the calling thread reads as worker 0 and as not inside, the state in which
    // the next pass of k begins.
    EXPECT_EQ(pp::worker(), 0u);
    EXPECT_FALSE(pp::inside());
  }
}

// Jobs 37 and 81 both throw, and either may do so first in time. The loop has to hold the
// exceptions until the other jobs are done and then raise that of the smallest index, so the
// outcome does not depend on the scheduling.
TEST(ParallelLoop, TheExceptionOfTheSmallestJobAfterAllHaveRun) {
  // Atomic, as jobs on up to four threads raise the same counter.
  std::atomic<int> runs{0};
  try {
    pp::for_each(100, 4, [&](std::size_t i, unsigned) {
      ++runs;
      if (i == 37 || i == 81) throw std::runtime_error("job " + std::to_string(i));
    });
    // Reached only if the loop returns normally; without this line a swallowed exception would go
    // unnoticed.
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "job 37");
  }
  // All 100, so a throw neither stops the later jobs nor drops those already waiting.
  EXPECT_EQ(runs.load(), 100);
  // The pool runs the next loop as if nothing had happened.
  std::atomic<int> again{0};
  pp::for_each(10, 4, [&](std::size_t, unsigned) { ++again; });
  EXPECT_EQ(again.load(), 10);
}

TEST(ParallelLoop, ALoopInsideALoopRunsOnItsWorkerInOrder) {
  std::vector<std::vector<std::size_t>> order(8);
  pp::for_each(8, 4, [&](std::size_t i, unsigned w) {
    // The inner loop asks for four threads but stays on the worker of the outer job. That is why
    // order[i] can grow without a lock and why its entries come out as 0 to 4 in sequence; an
    // inner loop spread over the pool would break both.
    pp::for_each(5, 4, [&](std::size_t j, unsigned inner) {
      EXPECT_EQ(inner, w);
      order[i].push_back(j);
    });
  });
  for (const auto& o : order) EXPECT_EQ(o, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

// The list continuation of p from its total-degree start system, at the
// output code, on the threads QUELLIX_THREADS gives: the report and the
// end points as written in the solution-list layout.
struct run {
  std::string report, solutions;
  std::vector<increment_and_fix_continuation::path_class> classes;
};

// Each call starts from the same state, with default parameters, a fixed seed and a fixed homotopy
// constant, so two results can differ only through the number of threads. The setting s lives
// until the return and so covers the whole run.
run tracked(const standard_complex_poly_systems::poly_sys& p, const char* threads,
            process_io::output_code code, bool reporting) {
  const threads_setting s(threads);
  cp::initialise();
  process_io::initialise();
  process_io::set_output_code(code);
  // Seeded before the start system is made, so that anything drawn from here on is the same in
  // each call.
  standard_random_numbers::set_seed(1234);
  standard_complex_poly_systems::poly_sys q;
  solution_list sols;
  total_degree_start_systems::start_system(p, q, sols);
  // The constant has modulus 1, as 0.36 + 0.64 = 1, and is fixed rather than drawn. The homotopy
  // is kept by standard_homotopy itself, not returned: h is made without arguments after this
  // call, and clear comes after the last use of h.
  standard_homotopy::create(p, q, 2, complex_number{-0.6, 0.8});
  const standard_homotopy::functions h;
  run r;
  text_files::file_type f;
  text_files::create_string(f);
  // The silent form is not given the file, so its report stays the empty string.
  if (reporting)
    list_continuation::track(f, h, sols, false, complex_number{1.0, 0.0}, r.classes);
  else
    list_continuation::track(h, sols, false, complex_number{1.0, 0.0}, r.classes);
  r.report = f.text();
  text_files::file_type g;
  text_files::create_string(g);
  // The end points are turned into text before the list is cleared, and the text is what the tests
  // compare.
  standard_complex_solutions_io::put(g, sols);
  r.solutions = g.text();
  standard_complex_solutions::deep_clear(sols);
  standard_homotopy::clear();
  // Puts back the default parameters and output code, so that a later test does not inherit those
  // of this run.
  cp::initialise();
  process_io::initialise();
  return r;
}

struct named {
  const char* name;
  standard_complex_poly_systems::poly_sys p;
};

class ParallelListContinuation : public ::testing::TestWithParam<int> {
 protected:
  static named system() {
    if (GetParam() == 0) return {"cyclic-5", quellix_test::cyclic(5)};
    return {"katsura-6", quellix_test::katsura(6)};
  }
};

// The run on one thread is the reference. The classes are compared position by position, so a
// parallel run that stored them in the order in which paths finish would fail.
TEST_P(ParallelListContinuation, SilentEndPointsAndClassesAreThoseOfTheSequentialRun) {
  const named s = system();
  const run one = tracked(s.p, "1", process_io::output_code::nil, false);
  // Guards the comparisons below, which two empty texts would pass.
  ASSERT_FALSE(one.solutions.empty());
  for (const char* k : {"3", "8"}) {
    const run many = tracked(s.p, k, process_io::output_code::nil, false);
    EXPECT_EQ(many.solutions, one.solutions) << s.name << " on " << k << " threads";
    EXPECT_EQ(many.classes, one.classes) << s.name << " on " << k << " threads";
  }
}

TEST_P(ParallelListContinuation, ReportsAreThoseOfTheSequentialRunByteForByte) {
  const named s = system();
  const run one = tracked(s.p, "1", process_io::output_code::spc, true);
  const run many = tracked(s.p, "4", process_io::output_code::spc, true);
  // Shows that the reference holds the output of the corrector; reports without it would compare
  // equal and say little about the order of the lines within a path.
  EXPECT_NE(one.report.find("correction (a&r):"), std::string::npos);
  EXPECT_EQ(many.report, one.report) << s.name;
  EXPECT_EQ(many.solutions, one.solutions) << s.name;
}

INSTANTIATE_TEST_SUITE_P(CyclicAndKatsura, ParallelListContinuation, ::testing::Values(0, 1));

// A re-run of clustered paths changes the continuation parameters; it runs
// on the calling thread after the paths of its array, so the parallel run
// tunes and reports as the sequential one does: the start solutions of
// katsura-4 twice over, every path clustered with its twin.
TEST(ParallelListContinuationReruns, TuneAndReportAsTheSequentialRun) {
  const auto p = quellix_test::katsura(4);
  const auto twice = [&](const char* threads, cp::parameters& after) {
    const threads_setting s(threads);
    cp::initialise();
    process_io::initialise();
    standard_random_numbers::set_seed(99);
    standard_complex_poly_systems::poly_sys q;
    solution_list sols, copy, last;
    total_degree_start_systems::start_system(p, q, sols);
    // Each start solution goes in twice in a row, so paths 1 and 2 are twins, then 3 and 4, and so
    // on.
    for (const auto& item : items(sols)) {
      standard_complex_solutions::append(copy, last, *item);
      standard_complex_solutions::append(copy, last, *item);
    }
    standard_complex_solutions::deep_clear(sols);
    standard_homotopy::create(p, q, 2, complex_number{-0.6, 0.8});
    const standard_homotopy::functions h;
    text_files::file_type f;
    text_files::create_string(f);
    list_continuation::track(f, h, copy, false, complex_number{1.0, 0.0});
    // The end points follow the report in the same file, so one comparison of strings covers both.
    standard_complex_solutions_io::put(f, copy);
    standard_complex_solutions::deep_clear(copy);
    standard_homotopy::clear();
    // The parameters are read before they are reset; after initialise the values left by the run
    // would be gone.
    after = cp::current();
    cp::initialise();
    return f.text();
  };
  cp::parameters one_after, many_after;
  const std::string one = twice("1", one_after);
  const std::string many = twice("8", many_after);
  // These checks on the sequential run show that paths did cluster and that condition stands at 1
  // at the end. Without them the equalities below would also hold for runs that tuned nothing.
  EXPECT_NE(one.find("clustered with 1 =="), std::string::npos);
  EXPECT_EQ(one_after.condition, 1);
  EXPECT_EQ(many, one);
  EXPECT_EQ(many_after.condition, one_after.condition);
  EXPECT_EQ(many_after.max_reruns, one_after.max_reruns);
  EXPECT_EQ(many_after.max_steps, one_after.max_steps);
}

}  // namespace test_parallel_paths

namespace test_parallel_paths {

using namespace quellix;

// The multiprecision list tracker of katsura-2 from its total-degree start
// system, on the threads given: the report at output code spc and the end
// points in the multiprecision solution layout.
std::string multprec_tracked(const char* threads, bool reporting) {
  const quellix_test::threads_setting s(threads);
  continuation_parameters::initialise();
  process_io::initialise();
  process_io::set_output_code(process_io::output_code::spc);
  standard_random_numbers::set_seed(777);
  const auto p = quellix_test::katsura(2);
  standard_complex_poly_systems::poly_sys q;
  standard_complex_solutions::solution_list start;
  total_degree_start_systems::start_system(p, q, start);
  // The systems and the start solutions are built in standard precision and then converted, so the
  // multiprecision run starts from the same seeded data in each call.
  multprec_homotopy::create(
      standard_to_multprec_convertors::convert(p), standard_to_multprec_convertors::convert(q), 2,
      multprec_complex_numbers::complex_number{multprec_floating_numbers::create(-0.6),
                                               multprec_floating_numbers::create(0.8)});
  multprec_complex_solutions::solution_list sols = multprec_complex_solutions::create(start);
  standard_complex_solutions::deep_clear(start);
  const multprec_homotopy::functions h;
  const multprec_complex_numbers::complex_number one{multprec_floating_numbers::create(1.0),
                                                     multprec_floating_numbers::create(0.0)};
  text_files::file_type f;
  text_files::create_string(f);
  // In the silent form the file receives the end points alone; in the reporting form they follow
  // the report.
  if (reporting)
    multprec_incfix_continuation::track(f, h, sols, false, one);
  else
    multprec_incfix_continuation::track(h, sols, false, one);
  multprec_complex_solutions_io::put(f, sols);
  multprec_complex_solutions::deep_clear(sols);
  multprec_homotopy::clear();
  continuation_parameters::initialise();
  process_io::initialise();
  return f.text();
}

TEST(ParallelMultprecContinuation, ReportsAndEndPointsAreThoseOfTheSequentialRun) {
  for (const bool reporting : {false, true}) {
    const std::string one = multprec_tracked("1", reporting);
    EXPECT_NE(one.find("solution"), std::string::npos);
    if (reporting) {
      // Looked for in the reporting form only, since the silent tracker has no file to write it
      // to.
      EXPECT_NE(one.find("correction (a&r):"), std::string::npos);
    }
    EXPECT_EQ(multprec_tracked("3", reporting), one) << (reporting ? "reporting" : "silent");
  }
}

}  // namespace test_parallel_paths

namespace test_parallel_paths {

using namespace quellix;

// A path followed on a pool worker, with its workspace made before, from
// a homotopy prepared for two workers: ten times the steps allocate as
// much as the short run, nothing. The calling thread waits (allocating
// nothing) while the worker counts.
TEST(ParallelPathSteps, StepsOnAPoolWorkerAllocateNothing) {
  std::mt19937_64 rng(4243);
  const integer n = 3;
  standard_homotopy::create(quellix_test::random_quadrics(rng, n),
                            quellix_test::squares_minus_one(n), 2,
                            quellix_test::random_complex(rng));
  standard_homotopy::functions h;
  // Done before the loop, and so outside the counted scope.
  h.prepare_threads(2);
  std::size_t counts[2] = {0, 0};
  natural steps[2] = {0, 0};
  unsigned on[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    standard_continuation_data::pred_pars p = quellix_test::test_pred_pars(0);
    // A step of at most 0.01 in place of 0.1 forces many more steps over the same path, which
    // makes an allocation per step visible as a difference between the two counts.
    p.max_step_size = run == 0 ? 0.1 : 0.01;
    std::atomic<bool> counted{false};
    // Whichever job worker 0 gets, it spins on the flag until the other worker has finished. It
    // therefore cannot take both jobs, and it allocates nothing while the count is taken.
    parallel_paths::for_each(2, 2, [&](std::size_t, unsigned w) {
      if (w == 0) {
        while (!counted.load()) std::this_thread::yield();
        return;
      }
      path_workspace::workspace ws(n);
      auto s = standard_continuation_data::deep_create(standard_complex_solutions::solution(n));
      // The point with all coordinates 1 solves the start system, whose equations are squares
      // minus one.
      for (complex_number& e : s.solution->v) e = {1.0, 0.0};
      {
        // The workspace and the path record exist already, so the scope counts only the view and
        // the steps. The count is read before the scope closes.
        quellix_test::counting_scope scope;
        auto view = h.view(w);
        single_path_follower::follow(view, path_reports::silent{}, ws, s, complex_number{1.0, 0.0},
                                     1.0E-10, false, p, quellix_test::test_corr_pars());
        counts[run] = scope.count();
      }
      steps[run] = s.step_count;
      on[run] = w;
      // Set last: an earlier release would let worker 0 go on while the counting is still under
      // way.
      counted = true;
    });
  }
  standard_homotopy::clear();
  EXPECT_EQ(on[0], 1u);
  EXPECT_EQ(on[1], 1u);
  // More than 20 extra steps with equal counts: one allocation per step would set the counts more
  // than 20 apart, while a fixed cost per path cancels out.
  EXPECT_GT(steps[1], steps[0] + 20);
  EXPECT_EQ(counts[1], counts[0]);
}

}  // namespace test_parallel_paths
