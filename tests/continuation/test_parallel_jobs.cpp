// The threads of the path trackers: their number from QUELLIX_THREADS, the
// loop of independent jobs on the pool, and the list continuation on
// several threads, which writes the very bytes and end points of the
// sequential run.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <complex>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../common/allocation_counting.hpp"
#include "../common/threads_setting.hpp"
#include "../polynomials/benchmark_systems.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/multiple_path_follower.hpp"
#include "continuation/multprec_homotopy.hpp"
#include "continuation/multprec_incfix_continuation.hpp"
#include "continuation/process_io.hpp"
#include "continuation/single_path_follower.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "solutions/multprec_complex_solutions_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "start_systems/total_degree_start_systems.hpp"

namespace test_parallel_jobs {

using namespace quellix;
namespace pp = parallel_jobs;
namespace cp = continuation_parameters;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution_list;

using quellix_test::threads_setting;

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
  for (const row& r : rows)
    EXPECT_EQ(pp::threads_from(r.value, r.cores), r.threads)
        << (r.value ? r.value : "(unset)") << " on " << r.cores << " cores";
}

TEST(ThreadCount, ReadFromTheEnvironmentAtEachCall) {
  {
    const threads_setting s("3");
    EXPECT_EQ(pp::threads(), 3u);
  }
  {
    const threads_setting s(nullptr);
    EXPECT_EQ(pp::threads(), pp::threads_from(nullptr, pp::cores()));
    EXPECT_GE(pp::threads(), 1u);
  }
  const threads_setting s("none");
  EXPECT_EQ(pp::threads(), 1u);
}

// The calling thread's affinity mask narrowed to its first k cores while
// an affinity_setting lives, and put back when it ends.
class affinity_setting {
 public:
  explicit affinity_setting(int k) {
    CPU_ZERO(&kept_);
    ok_ = sched_getaffinity(0, sizeof kept_, &kept_) == 0;
    if (!ok_) return;
    cpu_set_t narrow;
    CPU_ZERO(&narrow);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < k; ++cpu)
      if (CPU_ISSET(cpu, &kept_)) {
        CPU_SET(cpu, &narrow);
        ++taken;
      }
    ok_ = sched_setaffinity(0, sizeof narrow, &narrow) == 0;
  }
  affinity_setting(const affinity_setting&) = delete;
  affinity_setting& operator=(const affinity_setting&) = delete;
  ~affinity_setting() {
    if (ok_) sched_setaffinity(0, sizeof kept_, &kept_);
  }
  bool ok() const { return ok_; }

 private:
  cpu_set_t kept_;
  bool ok_ = false;
};

TEST(ThreadCount, UnsetGivesTheCoresOfTheAffinityMask) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const unsigned available = static_cast<unsigned>(CPU_COUNT(&all));
  EXPECT_EQ(pp::cores(), available);
  for (const unsigned k : {1u, 2u}) {
    if (k > available) continue;
    const affinity_setting a(static_cast<int>(k));
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(pp::cores(), k);
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
      const threads_setting s(value);
      EXPECT_EQ(pp::threads(), k) << "QUELLIX_THREADS " << (value ? "empty" : "unset");
    }
    const threads_setting s("5");  // a number given is taken whatever the mask
    EXPECT_EQ(pp::threads(), 5u);
  }
  EXPECT_EQ(pp::cores(), available);
}

TEST(ParallelLoop, EveryJobRunsOnceOnAWorkerOfItsOwn) {
  for (unsigned k : {1u, 2u, 5u}) {
    const std::size_t count = 1000;
    std::vector<int> runs(count, 0);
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
    EXPECT_EQ(pp::worker(), 0u);
    EXPECT_FALSE(pp::inside());
  }
}

TEST(ParallelLoop, TheExceptionOfTheSmallestJobAfterAllHaveRun) {
  std::atomic<int> runs{0};
  try {
    pp::for_each(100, 4, [&](std::size_t i, unsigned) {
      ++runs;
      if (i == 37 || i == 81) throw std::runtime_error("job " + std::to_string(i));
    });
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "job 37");
  }
  EXPECT_EQ(runs.load(), 100);
  // The pool runs the next loop as if nothing had happened.
  std::atomic<int> again{0};
  pp::for_each(10, 4, [&](std::size_t, unsigned) { ++again; });
  EXPECT_EQ(again.load(), 10);
}

TEST(ParallelLoop, ALoopInsideALoopRunsOnItsWorkerInOrder) {
  std::vector<std::vector<std::size_t>> order(8);
  pp::for_each(8, 4, [&](std::size_t i, unsigned w) {
    pp::for_each(5, 4, [&](std::size_t j, unsigned inner) {
      EXPECT_EQ(inner, w);
      order[i].push_back(j);
    });
  });
  for (const auto& o : order) EXPECT_EQ(o, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

// The list continuation of p from its total-degree start system, at the
// output code, on the threads QUELLIX_THREADS gives: the report, the end
// points as written in the solution-list layout, their classes and the
// condition level the re-runs left. The homotopy's gamma is given, or
// drawn after the seed; the paths go in blocks of block_size.
struct run {
  std::string report, solutions;
  std::vector<increment_and_fix_continuation::path_class> classes;
  natural condition = 0;
};

struct homotopy_setting {
  natural seed = 1234;
  std::optional<complex_number> gamma = complex_number{-0.6, 0.8};
  natural block_size = 1;
};

run tracked(const standard_complex_poly_systems::poly_sys& p, const char* threads,
            process_io::output_code code, bool reporting, const homotopy_setting& hs = {}) {
  const threads_setting s(threads);
  cp::initialise();
  process_io::initialise();
  process_io::set_output_code(code);
  standard_random_numbers::set_seed(hs.seed);
  cp::current().block_size = hs.block_size;
  standard_complex_poly_systems::poly_sys q;
  solution_list sols;
  total_degree_start_systems::start_system(p, q, sols);
  standard_homotopy::create(p, q, 2, hs.gamma ? *hs.gamma : standard_random_numbers::random1());
  const standard_homotopy::functions h;
  run r;
  text_files::file_type f;
  text_files::create_string(f);
  if (reporting)
    list_continuation::track(f, h, sols, false, complex_number{1.0, 0.0}, r.classes);
  else
    list_continuation::track(h, sols, false, complex_number{1.0, 0.0}, r.classes);
  r.report = f.text();
  text_files::file_type g;
  text_files::create_string(g);
  standard_complex_solutions_io::put(g, sols);
  r.solutions = g.text();
  r.condition = cp::current().condition;
  standard_complex_solutions::deep_clear(sols);
  standard_homotopy::clear();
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

TEST_P(ParallelListContinuation, SilentEndPointsAndClassesAreThoseOfTheSequentialRun) {
  const named s = system();
  const run one = tracked(s.p, "1", process_io::output_code::nil, false);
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
  EXPECT_NE(one.report.find("correction (a&r):"), std::string::npos);
  EXPECT_EQ(many.report, one.report) << s.name;
  EXPECT_EQ(many.solutions, one.solutions) << s.name;
}

INSTANTIATE_TEST_SUITE_P(CyclicAndKatsura, ParallelListContinuation, ::testing::Values(0, 1));

// Paths in lock step, silent: the re-runs of clustered paths (katsura-5
// and katsura-6 with gammas whose paths cluster; the re-run tracks each
// cluster as one block) and lists tracked in blocks from the start give
// the end points and classes of one thread on 3 and 8.
TEST(ParallelListContinuationInLockStep, EndPointsAndClassesAreThoseOfOneThread) {
  struct row {
    int katsura;
    homotopy_setting hs;
    natural condition;  // that the re-runs leave
  };
  const row rows[] = {
      {5, {12, std::nullopt, 1}, 1},
      {6, {3, std::nullopt, 1}, 1},
      {4, {1234, complex_number{-0.6, 0.8}, 5}, 0},
  };
  for (const row& r : rows) {
    const auto p = quellix_test::katsura(r.katsura);
    const run one = tracked(p, "1", process_io::output_code::nil, false, r.hs);
    EXPECT_EQ(one.condition, r.condition) << "katsura-" << r.katsura;
    for (const char* k : {"3", "8"}) {
      const run many = tracked(p, k, process_io::output_code::nil, false, r.hs);
      EXPECT_EQ(many.solutions, one.solutions) << "katsura-" << r.katsura << " on " << k;
      EXPECT_EQ(many.classes, one.classes) << "katsura-" << r.katsura << " on " << k;
      EXPECT_EQ(many.condition, one.condition) << "katsura-" << r.katsura << " on " << k;
    }
  }
}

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
    standard_complex_solutions_io::put(f, copy);
    standard_complex_solutions::deep_clear(copy);
    standard_homotopy::clear();
    after = cp::current();
    cp::initialise();
    return f.text();
  };
  cp::parameters one_after, many_after;
  const std::string one = twice("1", one_after);
  const std::string many = twice("8", many_after);
  EXPECT_NE(one.find("clustered with 1 =="), std::string::npos);
  EXPECT_EQ(one_after.condition, 1);
  EXPECT_EQ(many, one);
  EXPECT_EQ(many_after.condition, one_after.condition);
  EXPECT_EQ(many_after.max_reruns, one_after.max_reruns);
  EXPECT_EQ(many_after.max_steps, one_after.max_steps);
}

}  // namespace test_parallel_jobs

namespace test_parallel_jobs {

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
      EXPECT_NE(one.find("correction (a&r):"), std::string::npos);
    }
    EXPECT_EQ(multprec_tracked("3", reporting), one) << (reporting ? "reporting" : "silent");
  }
}

}  // namespace test_parallel_jobs

namespace test_parallel_jobs {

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
  h.prepare_threads(2);
  std::size_t counts[2] = {0, 0};
  natural steps[2] = {0, 0};
  unsigned on[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    standard_continuation_data::pred_pars p = quellix_test::test_pred_pars(0);
    p.max_step_size = run == 0 ? 0.1 : 0.01;
    std::atomic<bool> counted{false};
    parallel_jobs::for_each(2, 2, [&](std::size_t, unsigned w) {
      if (w == 0) {
        while (!counted.load()) std::this_thread::yield();
        return;
      }
      path_workspace::workspace ws(n);
      auto s = standard_continuation_data::deep_create(standard_complex_solutions::solution(n));
      for (complex_number& e : s.solution->v) e = {1.0, 0.0};
      {
        quellix_test::counting_scope scope;
        auto view = h.view(w);
        single_path_follower::follow(view, path_reports::silent{}, ws, s, complex_number{1.0, 0.0},
                                     1.0E-10, false, p, quellix_test::test_corr_pars());
        counts[run] = scope.count();
      }
      steps[run] = s.step_count;
      on[run] = w;
      counted = true;
    });
  }
  standard_homotopy::clear();
  EXPECT_EQ(on[0], 1u);
  EXPECT_EQ(on[1], 1u);
  EXPECT_GT(steps[1], steps[0] + 20);
  EXPECT_EQ(counts[1], counts[0]);
}

}  // namespace test_parallel_jobs

namespace test_parallel_jobs {

using namespace quellix;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution;
using standard_continuation_data::corr_pars;
using standard_continuation_data::pred_pars;
using standard_continuation_data::solu_info;
using standard_continuation_data::solu_info_array;
namespace mpf = multiple_path_follower;

// Every bit of a solution (t, m, the coordinates, err, rco and res), and
// of the records of a block: each solution with the measures and counts of
// its path.
void put_bits(std::ostringstream& o, double d) { o << std::bit_cast<std::uint64_t>(d) << ' '; }
void put_bits(std::ostringstream& o, const solution& x) {
  o << std::hex;
  put_bits(o, x.t.re);
  put_bits(o, x.t.im);
  o << x.m << " :";
  for (const complex_number& c : x.v) {
    put_bits(o, c.re);
    put_bits(o, c.im);
  }
  for (const double d : {x.err, x.rco, x.res}) put_bits(o, d);
}
std::string bits(const solu_info_array& s) {
  std::ostringstream o;
  for (const solu_info& e : s) {
    put_bits(o, *e.solution);
    for (const double d : {e.rel_correction, e.abs_correction, e.rel_residual, e.abs_residual,
                           e.rcond, e.path_length})
      put_bits(o, d);
    o << e.step_count << ' ' << e.failure_count << ' ' << e.iteration_count << ' ' << e.system_count
      << '\n';
  }
  return o.str();
}
std::string bits(const standard_complex_solutions::solution_array& sa) {
  std::ostringstream o;
  for (const auto& x : sa) {
    put_bits(o, *x);
    o << '\n';
  }
  return o.str();
}

// x_i^2 = 4 from x_i^2 = 1 in three unknowns (gamma g, power 2): at t every
// x_i is +-rho(t), rho^2 = (g (1-t)^2 + 4 t^2) / (g (1-t)^2 + t^2).
class LockStepOnThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    poly_sys p = quellix_test::squares_minus_one(n);
    for (integer i = 1; i <= n; ++i) {
      standard_complex_polynomials::term c;
      c.cf = {-3.0, 0.0};
      c.dg = std::make_shared<standard_natural_vectors::vector>(1, n);
      standard_complex_polynomials::add(p(i), c);
    }
    standard_homotopy::create(p, quellix_test::squares_minus_one(n), 2, gamma);
  }
  void TearDown() override { standard_homotopy::clear(); }

  // The root of signs mask (bit i - 1 set: x_i = -rho) at t, moved by
  // offset times (1, 2, 3); mask -1: a point far from every root.
  static solution point(int mask, double offset, const complex_number& t) {
    solution s(n);
    s.t = t;
    const std::complex<double> g(gamma.re, gamma.im), u(t.re, t.im);
    const std::complex<double> a = g * (1.0 - u) * (1.0 - u);
    const std::complex<double> root = std::sqrt((a + 4.0 * u * u) / (a + u * u));
    const complex_number rho{root.real(), root.imag()};
    for (integer i = 1; i <= n; ++i) {
      if (mask < 0) {
        s.v(i) = {40.0, 3.0 * i};
        continue;
      }
      const complex_number r = (mask >> (i - 1)) & 1 ? -1.0 * rho : rho;
      s.v(i) = r + complex_number{offset * i, 0.0};
    }
    return s;
  }
  static solu_info_array block(const std::vector<std::pair<int, double>>& points,
                               const complex_number& t) {
    solu_info_array s(1, static_cast<integer>(points.size()));
    for (integer i = 1; i <= s.last(); ++i)
      s(i) = standard_continuation_data::deep_create(
          point(points[static_cast<std::size_t>(i - 1)].first,
                points[static_cast<std::size_t>(i - 1)].second, t));
    return s;
  }

  static constexpr integer n = 3;
  static constexpr double dist = 1.0E-4;
  static inline const complex_number gamma{-0.6, 0.8};
  const standard_homotopy::functions h{};
  const path_reports::silent quiet{};
};

// The corrector pass at once against the pass path after path, on blocks
// whose walk fails at a chosen path: not converged, within dist of an
// earlier path corrected or of one not reached yet (still predicted), the
// walk wrapped around from the pivot, or none failing although two paths
// end at one root (the earlier is not reached yet and is still far). Each
// block is corrected twice (the second pass from the pivot the first
// left), on 1, 3 and 8 threads.
TEST_F(LockStepOnThreads, ThePassAtOnceWalksAsThePathAfterPath) {
  struct row {
    const char* what;
    std::vector<std::pair<int, double>> points;  // mask and offset of each path
    integer pivot, fails_at;                     // fails_at 0: none fails
  };
  const double near = 1.0E-6, apart = 1.0E-2;
  const std::vector<std::pair<int, double>> six = {{0, near}, {1, near}, {2, near},
                                                   {3, near}, {4, near}, {5, near}};
  const auto with = [&](std::initializer_list<std::pair<integer, std::pair<int, double>>> e) {
    std::vector<std::pair<int, double>> v = six;
    for (const auto& [i, pt] : e) v[static_cast<std::size_t>(i - 1)] = pt;
    return v;
  };
  const row rows[] = {
      {"every path converges", six, 1, 0},
      {"path 4 does not converge", with({{4, {-1, 0.0}}}), 1, 4},
      {"path 5 meets path 2", with({{5, {1, near}}}), 1, 5},
      {"from 4 the walk wraps to path 2, which does not converge", with({{2, {-1, 0.0}}}), 4, 2},
      {"from 5 path 6 meets the prediction of path 1", with({{6, {0, near}}}), 5, 6},
      {"from 4 path 5 passes the far prediction of path 2", with({{2, {4, apart}}}), 4, 0},
      {"from 6 the first path fails", with({{6, {-1, 0.0}}}), 6, 6},
      {"two paths, the second meets the first", {{7, near}, {7, near}}, 2, 2},
  };
  const corr_pars c = quellix_test::test_corr_pars();
  const complex_number t{0.3, 0.0};
  for (const row& r : rows) {
    for (const char* threads : {"1", "3", "8"}) {
      SCOPED_TRACE(testing::Message() << r.what << " on " << threads << " threads");
      const threads_setting setting(threads);
      solu_info_array one = block(r.points, t), many = block(r.points, t);
      const unsigned workers = parallel_jobs::prepare(h, static_cast<std::size_t>(many.length()));
      EXPECT_EQ(workers,
                std::min<unsigned>(parallel_jobs::threads(), static_cast<unsigned>(many.length())));
      path_workspace::workspace w1(n), w2(n);
      mpf::detail::block_at_once at_once(workers, many, n);
      integer p1 = r.pivot, p2 = r.pivot;
      for (int pass = 1; pass <= 2; ++pass) {
        const bool f1 = mpf::detail::corrector(h, quiet, w1, one, p1, dist, c, false);
        const bool f2 = at_once.correct(h, quiet, w2, many, p2, dist, c, false);
        if (pass == 1) {
          EXPECT_EQ(f1, r.fails_at != 0);  // the row is what it says
          EXPECT_EQ(p1, r.fails_at != 0 ? r.fails_at : r.pivot);
        }
        EXPECT_EQ(f2, f1) << "pass " << pass;
        EXPECT_EQ(p2, p1) << "pass " << pass;
        EXPECT_EQ(bits(many), bits(one)) << "pass " << pass;
      }
    }
  }
}

// The tangent predictor of a block at once against path after path: every
// point moves, or all go back to where they were when one tangent fails (a
// zero coordinate makes the Jacobian singular) or a moved point comes
// within dist of the old point of an earlier path (a path from the point
// of an earlier one, a step below dist), on 1, 3 and 8 threads.
TEST_F(LockStepOnThreads, TheTangentsAtOnceMoveAsPathAfterPath) {
  struct row {
    const char* what;
    std::vector<std::pair<int, double>> points;  // as in the corrector rows
    integer singular;                            // a path whose tangent fails, or 0
    double step;
    bool moves;
  };
  const double near = 1.0E-6;
  const std::vector<std::pair<int, double>> five = {
      {0, near}, {1, near}, {2, near}, {3, near}, {4, near}};
  const auto with = [&](std::initializer_list<std::pair<integer, std::pair<int, double>>> e) {
    std::vector<std::pair<int, double>> v = five;
    for (const auto& [i, pt] : e) v[static_cast<std::size_t>(i - 1)] = pt;
    return v;
  };
  const row rows[] = {
      {"every path moves", five, 0, 0.05, true},
      {"path 3 from the point of path 1, a small step", with({{3, {0, near}}}), 0, 1.0E-6, false},
      {"path 3 from the point of path 1, a large step", with({{3, {0, near}}}), 0, 0.05, true},
      {"the tangent of path 4 fails", five, 4, 0.05, false},
      {"path 2 from the point of path 1 and the tangent of 5 fails", with({{2, {0, near}}}), 5,
       1.0E-6, false},
  };
  const complex_number t{0.3, 0.0};
  const pred_pars p = quellix_test::test_pred_pars(3);
  for (const row& r : rows) {
    for (const char* threads : {"1", "3", "8"}) {
      SCOPED_TRACE(testing::Message() << r.what << " on " << threads << " threads");
      const threads_setting setting(threads);
      // The points after the prediction, and the old points at the new t.
      const auto predicted = [&](bool at_once) {
        solu_info_array s = block(r.points, t);
        if (r.singular != 0) s(r.singular).solution->v(2) = {0.0, 0.0};
        standard_path_trackers::block_points b;
        standard_path_trackers::linear_multiple_initialize(s, p, b);
        standard_complex_solutions::solution_array kept(s.first(), s.last());
        for (integer i = s.first(); i <= s.last(); ++i)
          kept(i) = std::make_shared<solution>(*b.sa(i));
        path_workspace::workspace w(n);
        const unsigned workers = parallel_jobs::prepare(h, static_cast<std::size_t>(s.length()));
        std::optional<mpf::detail::block_at_once> all;
        if (at_once) all.emplace(workers, s, n);
        mpf::detail::tangent_predictor(h, w, b, kept, p, complex_number{1.0, 0.0}, r.step, 1.0E-10,
                                       dist, 0, false, all ? &*all : nullptr);
        for (integer i = s.first(); i <= s.last(); ++i) kept(i)->t = b.t;
        return std::make_pair(bits(b.sa), bits(kept));
      };
      const auto [one, old] = predicted(false);
      EXPECT_EQ(one != old, r.moves);  // the row is what it says
      EXPECT_EQ(predicted(true).first, one);
    }
  }
}

// The follower of blocks of paths of random quadrics from x_i^2 = 1, with
// steps large enough to fail and two paths from one start point (which
// never move apart, so the step shrinks to its end), of every predictor
// type: on 3 and 8 threads the bits of every record are those of 1 thread.
TEST_F(LockStepOnThreads, TheFollowerGivesTheBitsOfOneThread) {
  std::mt19937_64 rng(4244);
  standard_homotopy::create(quellix_test::random_quadrics(rng, n),
                            quellix_test::squares_minus_one(n), 2,
                            quellix_test::random_complex(rng));
  const std::vector<std::pair<int, double>> starts[] = {
      {{0, 0.0}, {1, 0.0}, {2, 0.0}, {3, 0.0}, {4, 0.0}, {5, 0.0}, {6, 0.0}, {7, 0.0}},
      {{0, 0.0}, {6, 0.0}, {3, 0.0}, {6, 0.0}, {5, 0.0}},
  };
  const corr_pars c = quellix_test::test_corr_pars();
  natural failures = 0;
  const auto followed = [&](const std::vector<std::pair<int, double>>& points, natural type,
                            const char* threads) {
    const threads_setting setting(threads);
    solu_info_array s(1, static_cast<integer>(points.size()));
    for (integer i = 1; i <= s.last(); ++i) {
      solution x(n);
      for (integer k = 1; k <= n; ++k)
        x.v(k) = {(points[static_cast<std::size_t>(i - 1)].first >> (k - 1)) & 1 ? -1.0 : 1.0, 0.0};
      s(i) = standard_continuation_data::deep_create(x);
    }
    pred_pars p = quellix_test::test_pred_pars(type);
    p.max_step_size = 0.5;
    mpf::follow(h, s, complex_number{1.0, 0.0}, 1.0E-10, dist, false, p, c);
    for (const solu_info& e : s) failures += e.failure_count;
    return bits(s);
  };
  for (std::size_t b = 0; b < std::size(starts); ++b)
    for (natural type = 0; type <= 6; ++type) {
      failures = 0;
      const std::string one = followed(starts[b], type, "1");
      EXPECT_GT(failures, 0) << "block " << b << ", type " << type << ": no step failed";
      for (const char* threads : {"3", "8"})
        EXPECT_EQ(followed(starts[b], type, threads), one)
            << "block " << b << ", type " << type << " on " << threads << " threads";
    }
}

}  // namespace test_parallel_jobs
