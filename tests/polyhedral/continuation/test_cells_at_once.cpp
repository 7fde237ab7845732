// Cells solved at once (polyhedral_cell_solving::solve_at_once), and cells
// whose paths are all tracked in one loop of jobs (solve_paths_at_once),
// give what cell after cell gives: the reports and the solutions in cell
// order, the continuation parameters a cell re-tunes in force for the
// cells behind it, the random draws of the cells solved in order in cell
// order, and the exception of the first failing cell after the reports
// before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../../common/threads_setting.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/continuation/polyhedral_cell_solving.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace test_cells_at_once {

using namespace quellix;
namespace cpar = continuation_parameters;
namespace pcs = polyhedral_cell_solving;
namespace scs = standard_complex_solutions;

// What a run of 24 fake cells leaves: the report, per cell the condition
// it started from and the value its solution holds, and the parameters.
struct outcome {
  std::string report;
  std::vector<double> values;
  cpar::parameters after;
  std::string error;
};

// What cells(r, f) leaves on the threads given from the seed given: the
// values it puts in r, the error it raises, its report on f and the
// parameters (then initialised again).
template <class Cells>
outcome ran(const char* threads, unsigned seed, Cells cells) {
  const quellix_test::threads_setting s(threads);
  cpar::initialise();
  standard_random_numbers::set_seed(seed);
  outcome r;
  text_files::file_type f;
  text_files::create_string(f);
  try {
    cells(r, f);
  } catch (const std::runtime_error& e) {
    r.error = e.what();
  }
  r.report = f.text();
  r.after = cpar::current();
  cpar::initialise();
  return r;
}

// Cell i writes a line on its context's text with its number and the
// condition of its context's parameters; cells 5 and 17 re-tune those (as
// the re-run of clustered paths does); every cell divisible by 7 draws a
// random number and is solved in order (the predicate); cells 10 and 17
// draw one too, deferring when they are solved beside others; cell
// `failing` raises. A cell solved in order, or deferred and solved again,
// runs on the calling thread with the caller's context.
outcome run(const char* threads, int failing = -1) {
  return ran(threads, 77, [&](outcome& r, text_files::file_type& f) {
    const std::thread::id caller = std::this_thread::get_id();
    pcs::cell_context c = pcs::on_calling_thread(f);
    const auto solve = [&](std::size_t i, pcs::cell_context& ci) {
      cpar::parameters& p = ci.pars;
      text_files::file_type& g = ci.text;
      const bool draws = i % 7 == 0 || i == 10 || i == 17;
      if (draws && ci.beside_others) {
        ci.deferred = true;
        text_files::put_line(g, "deferred");
        return scs::solution_list{};
      }
      if (draws) {
        EXPECT_EQ(std::this_thread::get_id(), caller) << "cell " << i;
        EXPECT_EQ(&ci, &c) << "cell " << i;
      }
      text_files::put(g, "cell ");
      standard_integer_numbers_io::put(g, static_cast<integer>(i), 1);
      text_files::put(g, " at condition ");
      standard_integer_numbers_io::put(g, p.condition, 1);
      text_files::new_line(g);
      double x = static_cast<double>(i) + 100.0 * static_cast<double>(p.condition);
      if (draws) x += standard_random_numbers::random();
      if (static_cast<int>(i) == failing) throw std::runtime_error("cell " + std::to_string(i));
      if (i == 5 || i == 17) {
        const natural k = p.condition;
        cpar::tune(p, k + 1);
      }
      scs::solution_list l, last;
      scs::solution sol(1);
      sol.v(1) = standard_complex_numbers::complex_number{x, 0.0};
      scs::append(l, last, sol);
      return l;
    };
    const auto in_order = [](std::size_t i) { return i % 7 == 0; };
    pcs::solve_at_once(c, 24, in_order, solve, [&](std::size_t i, scs::solution_list& l) {
      EXPECT_EQ(r.values.size(), i);
      r.values.push_back(scs::list_of_solutions::head_of(l)->v(1).re);
      scs::deep_clear(l);
    });
    EXPECT_TRUE(c.pars == cpar::current()) << "the caller's context is the library's";
  });
}

TEST(CellsAtOnce, ReportsValuesParametersAndDrawsAreThoseOfOneThread) {
  const outcome one = run("1");
  ASSERT_EQ(one.values.size(), 24u);
  EXPECT_EQ(one.after.condition, 2);
  EXPECT_NE(one.report.find("cell 6 at condition 1\n"), std::string::npos);
  EXPECT_NE(one.report.find("cell 18 at condition 2\n"), std::string::npos);
  EXPECT_EQ(one.report.find("deferred"), std::string::npos);
  for (const char* k : {"3", "8"}) {
    const outcome many = run(k);
    EXPECT_EQ(many.report, one.report) << k << " threads";
    EXPECT_EQ(many.values, one.values) << k << " threads";
    EXPECT_TRUE(many.after == one.after) << k << " threads";
  }
}

TEST(CellsAtOnce, TheExceptionOfTheFirstFailingCellAfterTheReportsBeforeIt) {
  for (const int failing : {0, 9, 21}) {
    const outcome one = run("1", failing);
    EXPECT_EQ(one.error, "cell " + std::to_string(failing));
    EXPECT_EQ(one.values.size(), static_cast<std::size_t>(failing));
    for (const char* k : {"3", "8"}) {
      const outcome many = run(k, failing);
      EXPECT_EQ(many.error, one.error) << k << " threads";
      EXPECT_EQ(many.report, one.report) << k << " threads";
      EXPECT_EQ(many.values, one.values) << k << " threads";
      EXPECT_TRUE(many.after == one.after) << k << " threads";
    }
  }
}

// A fake staged cell i of i % 4 paths: path j holds i + 10 j + 100 times
// the condition its job sees; cells 5 and 17 re-tune the parameters when
// they finish (as the re-runs of clustered paths do); cell `failing`
// raises when it is staged.
class fake_cell {
 public:
  fake_cell(std::size_t i, int failing) : i_(i), values_(i % 4, -1.0) {
    if (static_cast<int>(i) == failing) throw std::runtime_error("cell " + std::to_string(i));
  }
  std::size_t jobs() const { return values_.size(); }
  void prepare(unsigned k) { workers_ = k; }
  void track(std::size_t j, unsigned w) {
    EXPECT_LT(w, workers_);
    values_[j] =
        static_cast<double>(i_ + 10 * j) + 100.0 * static_cast<double>(cpar::current().condition);
  }
  scs::solution_list finish() {
    scs::solution_list l, last;
    for (const double x : values_) {
      scs::solution sol(1);
      sol.v(1) = standard_complex_numbers::complex_number{x, 0.0};
      scs::append(l, last, sol);
    }
    if (i_ == 5 || i_ == 17) cpar::tune(cpar::current().condition + 1);
    return l;
  }

 private:
  std::size_t i_;
  std::vector<double> values_;
  unsigned workers_ = 1;
};

// 24 fake cells by path: the cells divisible by 7 are solved whole, each
// writing a line and drawing a random number (which cell `failing` does
// before it raises); one thread solves every cell whole, the staged ones
// path after path.
outcome run_by_paths(const char* threads, int failing = -1) {
  return ran(threads, 78, [&](outcome& r, text_files::file_type& f) {
    const auto stage = [&](std::size_t i) -> std::unique_ptr<fake_cell> {
      if (i % 7 == 0) return nullptr;
      return std::make_unique<fake_cell>(i, failing);
    };
    const auto solve = [&](std::size_t i, text_files::file_type& g) {
      if (i % 7 != 0) {
        fake_cell c(i, failing);
        for (std::size_t j = 0; j < c.jobs(); ++j) c.track(j, 0);
        return c.finish();
      }
      text_files::put(g, "cell ");
      standard_integer_numbers_io::put(g, static_cast<integer>(i), 1);
      text_files::new_line(g);
      const double x = standard_random_numbers::random();
      if (static_cast<int>(i) == failing) throw std::runtime_error("cell " + std::to_string(i));
      scs::solution_list l, last;
      scs::solution sol(1);
      sol.v(1) = standard_complex_numbers::complex_number{x, 0.0};
      scs::append(l, last, sol);
      return l;
    };
    pcs::solve_paths_at_once(24, f, stage, solve, [&](std::size_t, scs::solution_list& l) {
      for (const scs::solution& sol : scs::records(l)) r.values.push_back(sol.v(1).re);
      r.values.push_back(-2.0);  // the end of a cell
      scs::deep_clear(l);
    });
  });
}

TEST(CellsAtOnce, PathsOfAllCellsInOneLoopGiveWhatOneThreadGives) {
  const outcome one = run_by_paths("1");
  EXPECT_EQ(one.after.condition, 2);
  EXPECT_EQ(std::count(one.values.begin(), one.values.end(), -2.0), 24);
  EXPECT_NE(std::find(one.values.begin(), one.values.end(), 106.0), one.values.end());
  EXPECT_NE(std::find(one.values.begin(), one.values.end(), 218.0), one.values.end());
  for (const char* k : {"3", "8"}) {
    const outcome many = run_by_paths(k);
    EXPECT_EQ(many.report, one.report) << k << " threads";
    EXPECT_EQ(many.values, one.values) << k << " threads";
    EXPECT_TRUE(many.after == one.after) << k << " threads";
  }
  for (const int failing : {0, 9, 14, 22}) {
    const outcome first = run_by_paths("1", failing);
    EXPECT_EQ(first.error, "cell " + std::to_string(failing));
    for (const char* k : {"3", "8"}) {
      const outcome many = run_by_paths(k, failing);
      EXPECT_EQ(many.error, first.error) << k << " threads, cell " << failing;
      EXPECT_EQ(many.report, first.report) << k << " threads, cell " << failing;
      EXPECT_EQ(many.values, first.values) << k << " threads, cell " << failing;
      EXPECT_TRUE(many.after == first.after) << k << " threads, cell " << failing;
    }
  }
}

// A cell the predicate puts in order is solved on the calling thread at
// its place, with the caller's context, even while the cells around it
// are solved on the workers: its report and its random draw come between
// those of the cells before and after it, as one thread gives them.
TEST(CellsAtOnce, ACellInOrderIsSolvedOnTheCallingThreadAtItsPlace) {
  const auto report = [](const char* threads) {
    return ran(threads, 5, [&](outcome& r, text_files::file_type& f) {
      const std::thread::id caller = std::this_thread::get_id();
      pcs::cell_context c = pcs::on_calling_thread(f);
      std::vector<std::thread::id> where(12);
      pcs::solve_at_once(
          c, where.size(), [](std::size_t i) { return i == 4; },
          [&](std::size_t i, pcs::cell_context& ci) {
            where[i] = std::this_thread::get_id();
            text_files::put(ci.text, "cell ");
            standard_integer_numbers_io::put(ci.text, static_cast<integer>(i), 1);
            text_files::new_line(ci.text);
            double x = static_cast<double>(i);
            if (i == 4) {
              EXPECT_FALSE(ci.beside_others);
              x = standard_random_numbers::random();
              standard_floating_numbers_io::put(ci.text, x);
              text_files::new_line(ci.text);
            }
            scs::solution_list l, last;
            scs::solution sol(1);
            sol.v(1) = standard_complex_numbers::complex_number{x, 0.0};
            scs::append(l, last, sol);
            return l;
          },
          [&](std::size_t, scs::solution_list& l) {
            r.values.push_back(scs::list_of_solutions::head_of(l)->v(1).re);
            scs::deep_clear(l);
          });
      EXPECT_EQ(where[4], caller);
    });
  };
  const outcome one = report("1");
  EXPECT_NE(one.report.find("cell 3\ncell 4\n"), std::string::npos);
  for (const char* k : {"3", "8"}) {
    const outcome many = report(k);
    EXPECT_EQ(many.report, one.report) << k << " threads";
    EXPECT_EQ(many.values, one.values) << k << " threads";
  }
}

}  // namespace test_cells_at_once
