// Jobs that track paths under continuation parameters of their own: two
// workers running list continuations with different parameters at once,
// each through its own record and its own view of the homotopy, give the
// bits of the two runs one after the other, re-tune only their own records
// (the re-runs of clustered paths) and leave the library's parameters as
// they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/threads_setting.hpp"
#include "../polynomials/benchmark_systems.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "start_systems/total_degree_start_systems.hpp"

namespace test_worker_parameters {

using namespace quellix;
namespace cp = continuation_parameters;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution_list;

// What one job left: its report, its end points in the solution-list
// layout, their classes and its parameters after the run.
struct job {
  std::string report, solutions;
  std::vector<increment_and_fix_continuation::path_class> classes;
  cp::parameters after;
};

// The parameters of job j: the defaults, or tuned to condition 2 with a
// smaller step; the first one with the room for a re-run.
cp::parameters parameters_of(std::size_t j) {
  cp::parameters p;
  if (j == 1) {
    cp::tune(p, 2);
    p.max_path_step_size = 0.05;
  }
  return p;
}

// The start solutions of katsura-4 twice over (every path clustered with
// its twin, so the re-runs re-tune) tracked by two jobs with the parameters
// above, on two workers at once (parallel) or one after the other on the
// calling thread.
std::vector<job> two_jobs(bool parallel) {
  const quellix_test::threads_setting s(parallel ? "2" : "1");
  cp::initialise();
  const cp::parameters library = cp::current();
  standard_random_numbers::set_seed(99);
  const auto p = quellix_test::katsura(4);
  standard_complex_poly_systems::poly_sys q;
  solution_list sols;
  total_degree_start_systems::start_system(p, q, sols);
  standard_homotopy::create(p, q, 2, complex_number{-0.6, 0.8});
  const standard_homotopy::functions h;
  std::vector<job> done(2);
  std::vector<cp::parameters> own = {parameters_of(0), parameters_of(1)};
  const auto run = [&](std::size_t j, auto hw) {
    solution_list copy, last;
    for (const auto& item : items(sols)) {
      standard_complex_solutions::append(copy, last, *item);
      standard_complex_solutions::append(copy, last, *item);
    }
    text_files::file_type f;
    text_files::create_string(f);
    list_continuation::track(own[j], &f, hw, copy, false, complex_number{1.0, 0.0},
                             done[j].classes);
    done[j].report = f.text();
    text_files::file_type g;
    text_files::create_string(g);
    standard_complex_solutions_io::put(g, copy);
    done[j].solutions = g.text();
    standard_complex_solutions::deep_clear(copy);
    done[j].after = own[j];
  };
  if (parallel) {
    h.prepare_threads(2);
    parallel_jobs::for_each(2, 2, [&](std::size_t j, unsigned w) { run(j, h.view(w)); });
  } else {
    for (std::size_t j = 0; j < 2; ++j) run(j, h.view(0));
  }
  EXPECT_TRUE(cp::current() == library) << "the library's parameters changed";
  standard_complex_solutions::deep_clear(sols);
  standard_homotopy::clear();
  cp::initialise();
  return done;
}

TEST(WorkerParameters, TwoJobsAtOnceGiveTheBitsOfOneAfterTheOther) {
  const std::vector<job> one = two_jobs(false);
  const std::vector<job> many = two_jobs(true);
  EXPECT_NE(one[0].report.find("clustered with 1 =="), std::string::npos);
  EXPECT_EQ(one[0].after.condition, 1) << "the re-run re-tunes the job's record";
  EXPECT_EQ(one[1].after.condition, 3);
  EXPECT_NE(one[0].solutions, one[1].solutions) << "the two records track differently";
  for (std::size_t j = 0; j < 2; ++j) {
    EXPECT_EQ(many[j].report, one[j].report) << "job " << j;
    EXPECT_EQ(many[j].solutions, one[j].solutions) << "job " << j;
    EXPECT_EQ(many[j].classes, one[j].classes) << "job " << j;
    EXPECT_TRUE(many[j].after == one[j].after) << "job " << j;
  }
}

// Tuning a record of its own gives what tuning the library's parameters
// gives, and leaves the library's as they were; the settings records of a
// record are those of current() holding the same values.
TEST(WorkerParameters, TuningARecordIsTuningTheLibrarysAndTouchesNothingElse) {
  struct row {
    natural a;
    integer b;  // below 0: the form without the working precision
  };
  for (const row r : {row{0, -1}, row{2, -1}, row{5, -1}, row{1, 20}, row{6, 40}}) {
    cp::initialise();
    cp::current().max_steps = 77;
    const cp::parameters library = cp::current();
    cp::parameters own;
    own.endext_order = 2;
    if (r.b < 0)
      cp::tune(own, r.a);
    else
      cp::tune(own, r.a, r.b);
    EXPECT_TRUE(cp::current() == library) << "level " << r.a;
    cp::current() = cp::parameters{};
    cp::current().endext_order = 2;
    if (r.b < 0)
      cp::tune(r.a);
    else
      cp::tune(r.a, r.b);
    EXPECT_TRUE(own == cp::current()) << "level " << r.a;
    own.min_path_step_size = 1.0E-3;
    own.max_endg_iter = 9;
    cp::current() = own;
    EXPECT_EQ(cp::create_for_path_pred(own).min_step_size,
              cp::create_for_path_pred().min_step_size);
    EXPECT_EQ(cp::create_end_game_corr(own).max_iterations,
              cp::create_end_game_corr().max_iterations);
    EXPECT_EQ(cp::create_end_game_corr(own).max_iterations, 9);
  }
  cp::initialise();
}

}  // namespace test_worker_parameters
