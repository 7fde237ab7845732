#pragma once
// What the integer and the floating polyhedral continuation share when they
// solve a mixed subdivision cell by cell. The walk over the cells with the
// banner of each, the steps of one cell (the start solutions from the
// simplex solver, else from the refinement of the cell or from the black
// box, the count, the continuation, the appending) and the list
// continuation of a cell. A twin supplies, over its own lifting, cells and
// homotopy, the parts that differ: Steps (see solve_cell) and the filter of
// the unfinished end points.
//
// Internal to the polyhedral continuation modules; silent when the file is
// null.
//
// The cells of a subdivision are independent once the system and its
// random coefficients are fixed, so solve_at_once solves them on the
// workers of parallel_jobs with the results of one cell after another:
// the same solutions in the same order, the same reports, the same
// continuation parameters left behind (see there). Each cell is solved in
// an explicit context (cell_context): its report text and its own
// parameters, passed down to the list continuation of its paths.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "continuation/continuation_parameters.hpp"
#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/continuation/integer_polyhedral_continuation.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/generic_arrays_of_vector_lists.hpp"
#include "vectors/generic_lists.hpp"

namespace quellix::polyhedral_cell_solving {

using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution_list;
using text_files::file_type;

// Releases the list's share of its records when the scope ends, also when
// an exception passes.
struct released {
  solution_list& l;
  ~released() { standard_complex_solutions::deep_clear(l); }
};

// Releases the points of a lifting (the lifted supports of a refinement)
// when the scope ends, also when an exception passes.
template <class Array>
struct released_lifting {
  Array& a;
  ~released_lifting() { generic_arrays_of_vector_lists::deep_clear(a); }
};

inline void line(file_type* file, const char* text) {
  if (file) text_files::put_line(*file, text);
}

// ---------------------------------------------------------------------------
// Cells at once.

// What a cell is solved with, handed to every step of it that needs it: the
// text its report goes to, the continuation parameters its paths are
// tracked under (its re-runs re-tune them), and whether it is solved beside
// other cells. Such a cell draws no random number: where it would (the
// black box of a cell with neither a simplex system nor a refinement), it
// sets deferred and gives up, and it is solved again on the calling thread
// at its place, so the draws are made in the order of the cells.
struct cell_context {
  file_type& text;
  continuation_parameters::parameters& pars;
  bool beside_others = false;
  bool deferred = false;
};

// The context of a solve on the calling thread: its report on out, under
// the library's parameters (continuation_parameters::current()).
inline cell_context on_calling_thread(file_type& out) {
  return {out, continuation_parameters::current()};
}

// No cell is to be solved in order.
struct none_in_order {
  bool operator()(std::size_t) const { return false; }
};

namespace detail {
// What solving one cell at once left: its solutions, its report, its
// exception, whether it was deferred, and the continuation parameters it
// started from and left.
struct cell_result {
  solution_list sols;
  std::string text;
  std::exception_ptr error;
  bool deferred = false;
  bool done = false;
  continuation_parameters::parameters start, end;
};

// The cells 0..count-1 one after another on the calling thread in the
// context c; a cell that defers stops the loop (c tells it).
template <class Solve, class Take>
void one_after_another(std::size_t count, cell_context& c, Solve& solve, Take& take) {
  for (std::size_t i = 0; i < count; ++i) {
    solution_list sols = solve(i, c);
    if (c.deferred) {
      standard_complex_solutions::deep_clear(sols);
      return;
    }
    take(i, sols);
  }
}
}  // namespace detail

// The cells 0..count-1 in the context c: solve(i, ci) gives the solutions
// of cell i, writing its report on ci.text and tracking under ci.pars;
// take(i, sols) receives them in the order of i (the records are then the
// taker's). On one thread, inside a running loop, or for cells beside
// others, cell after cell on the calling thread with ci = c.
//
// Else the cells are solved at once on the workers, each in a context of
// its own: a text of its own and a copy of c.pars as they stand; then, in
// order, the text of a cell goes to c.text, its solutions to take and the
// parameters it left to c.pars. A cell whose re-runs left other parameters
// makes those c's, and the cells behind it are solved again from them, as
// one after another they would have started from them. The cells i with
// in_order(i) (asked once per cell, on the calling thread: those that draw
// random numbers), and the cells that deferred, are solved on the calling
// thread at their place with ci = c. An exception of a cell is passed on at
// its place in that order, after its text, the parameters it left in
// force; the cells behind it are released.
template <class InOrder, class Solve, class Take>
void solve_at_once(cell_context& c, std::size_t count, InOrder in_order, Solve solve, Take take) {
  const unsigned k = c.beside_others ? 1 : parallel_jobs::workers_for(count);
  if (k < 2) {
    detail::one_after_another(count, c, solve, take);
    return;
  }
  namespace cp = continuation_parameters;
  std::vector<char> ordered(count);
  for (std::size_t i = 0; i < count; ++i) ordered[i] = in_order(i) ? 1 : 0;
  std::vector<detail::cell_result> r(count);
  try {
    std::size_t from = 0;
    while (from < count) {
      const cp::parameters p = c.pars;
      parallel_jobs::for_each(count - from, k, [&](std::size_t j, unsigned) {
        if (ordered[from + j]) return;
        detail::cell_result& cr = r[from + j];
        if (cr.done && cr.start == p) return;
        standard_complex_solutions::deep_clear(cr.sols);
        cr = detail::cell_result{};
        cr.start = cr.end = p;
        file_type text;
        text_files::create_string(text);
        cell_context own{text, cr.end, true};
        try {
          cr.sols = solve(from + j, own);
        } catch (...) {
          cr.error = std::current_exception();
        }
        if (own.deferred) {
          standard_complex_solutions::deep_clear(cr.sols);
          cr.error = nullptr;
          cr.deferred = true;
        }
        cr.text = text.text();
        cr.done = true;
      });
      std::size_t next = count;
      for (std::size_t i = from; i < count; ++i) {
        detail::cell_result& cr = r[i];
        cr.done = false;
        solution_list sols;
        if (ordered[i] || cr.deferred) {
          sols = solve(i, c);
        } else {
          if (!cr.text.empty()) text_files::put(c.text, cr.text);
          c.pars = cr.end;
          if (cr.error) std::rethrow_exception(cr.error);
          sols = std::exchange(cr.sols, solution_list{});
        }
        take(i, sols);
        if (!(c.pars == p)) {
          next = i + 1;
          break;
        }
      }
      from = next;
    }
  } catch (...) {
    for (detail::cell_result& cr : r) standard_complex_solutions::deep_clear(cr.sols);
    throw;
  }
}

// ---------------------------------------------------------------------------
// The paths of all cells at once.

// The cells 0..count-1 with the paths of all of them in one loop of jobs,
// so that a few large cells do not keep the other workers waiting.
// stage(i) gives cell i staged, a pointer to a Cell with
//   std::size_t jobs(): its paths;
//   void prepare(unsigned k): its homotopy and tracker ready for k workers;
//   void track(std::size_t j, unsigned w): its path j on worker w;
//   solution_list finish(): its solutions, on the calling thread (the
//     classification and re-runs of its list continuation);
// or null for a cell that solve(i, out) solves whole at its place on the
// calling thread; take(i, sols) receives the solutions in the order of i
// (the records are then the taker's). The cells are staged and prepared at
// once, then every path of every staged cell is a job, then each cell
// finishes in order, and the staged cells are released at once. A cell that left other continuation
// parameters (re-runs) makes them current, and the cells behind it are staged and tracked again
// from them, as one after another they would have started from them; an exception of a cell is
// passed on at its place in that order, the cells behind it released. On one thread, or inside a
// running loop, cell after cell by solve on the calling thread.
template <class Stage, class Solve, class Take>
void solve_paths_at_once(std::size_t count, file_type& out, Stage stage, Solve solve, Take take) {
  const unsigned k = parallel_jobs::workers_for(count);
  if (k < 2) {
    for (std::size_t i = 0; i < count; ++i) {
      solution_list sols = solve(i, out);
      take(i, sols);
    }
    return;
  }
  namespace cp = continuation_parameters;
  using staged = decltype(stage(std::size_t{0}));
  std::size_t from = 0;
  while (from < count) {
    const cp::parameters p = cp::current();
    const std::size_t n = count - from;
    std::vector<staged> cells(n);
    std::vector<std::exception_ptr> errors(n);
    parallel_jobs::for_each(n, k, [&](std::size_t j, unsigned) {
      try {
        cells[j] = stage(from + j);
        if (cells[j]) cells[j]->prepare(k);
      } catch (...) {
        errors[j] = std::current_exception();
      }
    });
    std::vector<std::size_t> first(n + 1, 0);  // the first job of each cell
    for (std::size_t j = 0; j < n; ++j) first[j + 1] = first[j] + (cells[j] ? cells[j]->jobs() : 0);
    parallel_jobs::for_each(first[n], k, [&](std::size_t job, unsigned w) {
      const auto j = static_cast<std::size_t>(std::upper_bound(first.begin(), first.end(), job) -
                                              first.begin()) -
                     1;
      cells[j]->track(job - first[j], w);
    });
    std::size_t next = count;
    for (std::size_t j = 0; j < n; ++j) {
      if (errors[j]) std::rethrow_exception(errors[j]);
      solution_list sols = cells[j] ? cells[j]->finish() : solve(from + j, out);
      take(from + j, sols);
      if (!(cp::current() == p)) {
        next = from + j + 1;
        break;
      }
    }
    parallel_jobs::for_each(n, k, [&](std::size_t j, unsigned) { cells[j] = nullptr; });
    from = next;
  }
}

// The solutions of every cell of s in order, each after its banner,
// appended to first and last (shared), in the context c (its text is file
// when file is not null): solve(cell, f, ci, cf, cl) appends the solutions
// of a cell to cf and cl in the context ci of its job of solve_at_once,
// writing on f (ci's text; null when file is).
template <class Subdivision, class Solve>
void solve_cells(file_type* file, cell_context& c, const Subdivision& s, Solve solve,
                 solution_list& first, solution_list& last) {
  std::vector<const std::remove_cvref_t<decltype(generic_lists::head_of(s))>*> cells;
  for (const auto& cell : items(s)) cells.push_back(&cell);
  const auto one = [&](std::size_t i, cell_context& ci) {
    file_type* g = file ? &ci.text : nullptr;
    if (g) {
      text_files::new_line(*g);
      text_files::put(*g, "*** PROCESSING SUBSYSTEM ");
      standard_integer_numbers_io::put(*g, static_cast<integer>(i + 1), 1);
      text_files::put_line(*g, " ***");
      text_files::new_line(*g);
    }
    solution_list cf, cl;
    solve(*cells[i], g, ci, cf, cl);
    return cf;
  };
  solve_at_once(c, cells.size(), none_in_order{}, one, [&](std::size_t, solution_list& l) {
    const released release{l};
    standard_complex_solutions::list_of_solutions::concat(first, last, l);
  });
}

// The solutions of one cell in the context c, appended to first and last
// (shared). Steps holds the cell and its system:
//   bool simplex(solution_list& start): true when start now holds the
//     solutions of the cell's subsystem as a simplex system;
//   bool refinable(): whether the cell's refinement is to be solved;
//   void refine(solution_list& start): the solutions over the refinement,
//     appended to start, in the context c;
//   solution_list black_box(): the solutions by the black-box solver;
//   void continuation(solution_list& start): the continuation of the cell
//     from t = 0 under c.pars, keeping the regular end points at t = 1.
// Beside other cells, a cell that would call the black box defers (see
// cell_context), as does one whose refinement deferred: nothing appended.
template <class Steps>
void solve_cell(file_type* file, cell_context& c, Steps& steps, solution_list& first,
                solution_list& last) {
  solution_list start;
  const released release{start};
  if (steps.simplex(start)) {
    line(file, "It is a simplex system.");
  } else {
    line(file, "No simplex system.");
    if (steps.refinable()) {
      line(file, "Using the refinement of the cell.");
      steps.refine(start);
      if (c.deferred) return;
    } else {
      if (c.beside_others) {
        c.deferred = true;
        return;
      }
      line(file, "Calling the black box solver.");
      start = steps.black_box();
    }
    standard_complex_solutions::set_continuation_parameter(start, complex_number{0.0, 0.0});
  }
  const natural found = standard_complex_solutions::list_of_solutions::length_of(start);
  if (file) {
    standard_integer_numbers_io::put(*file, found, 1);
    text_files::put_line(*file, " solutions found.");
  }
  if (found == 0) return;
  steps.continuation(start);
  standard_complex_solutions::list_of_solutions::concat(first, last, start);
}

// The list continuation of the homotopy h of a cell from the start
// solutions sols to t = 1 under the parameters p, silent (file null) or
// reporting; then remove_unfinished(sols, classes, target, p) releases the
// end points that did not finish, given the class of every path, and the
// filter of regular solutions runs.
inline const complex_number cell_target{1.0, 0.0};

// The end points of a cell's list continuation, given their classes,
// filtered as continue_cell does.
template <class Remove>
void keep_regular(solution_list& sols,
                  const std::vector<increment_and_fix_continuation::path_class>& classes,
                  const continuation_parameters::parameters& p, Remove remove_unfinished) {
  remove_unfinished(sols, classes, cell_target, p);
  integer_polyhedral_continuation::extract_regular(sols);
}

template <class H, class Remove>
void continue_cell(file_type* file, continuation_parameters::parameters& p, H& h,
                   solution_list& sols, Remove remove_unfinished) {
  std::vector<increment_and_fix_continuation::path_class> classes;
  list_continuation::track(p, file, h, sols, false, cell_target, classes);
  keep_regular(sols, classes, p, remove_unfinished);
}

// The filter of the end points of the floating continuation
// (increment_and_fix_continuation::remove_unfinished), for continue_cell.
inline void remove_unfinished(
    solution_list& sols, const std::vector<increment_and_fix_continuation::path_class>& classes,
    const complex_number& target, const continuation_parameters::parameters& p) {
  increment_and_fix_continuation::remove_unfinished(sols, classes, target, p);
}

// ---------------------------------------------------------------------------
// Cells whose solutions coincide.

// The cells (indices into parts, one solution list per cell) of the
// solutions that counted(s) takes and that coincide with another one at
// the clustering distance of the list continuation, in increasing order.
template <class Counted>
std::vector<std::size_t> cells_of_clusters(const std::vector<solution_list>& parts,
                                           Counted counted) {
  std::vector<const standard_complex_vectors::vector*> x;
  std::vector<std::size_t> cell_of;
  for (std::size_t c = 0; c < parts.size(); ++c)
    for (const auto& ls : items(parts[c]))
      if (counted(*ls)) {
        x.push_back(&ls->v);
        cell_of.push_back(c);
      }
  std::vector<std::size_t> cells;
  for (const auto& g :
       increment_and_fix_continuation::coincident_points(x, list_continuation::tolerance))
    for (const std::size_t i : g) cells.push_back(cell_of[i]);
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}

// solve(which) solves the cells of the list which into parts (cell i into
// parts[i], its old list released). Distinct cells of one subdivision of a
// generic system stand for distinct roots, yet their paths run on
// homotopies of their own and can end on one root (a path jumps to the
// root of another cell), which the re-runs of the list continuation of a
// cell never see. So every cell is solved, then the solutions of all of
// them are checked together (cells_of_clusters with counted), and every
// cell with a solution that coincides with another is solved again with
// the tuning of a re-run, round after round while solutions coincide and
// re-runs are left; the continuation parameters are then put back as they
// stood. On an exception the lists of parts are released.
template <class Solve, class Counted>
void solve_with_reruns(std::vector<solution_list>& parts, Solve solve, Counted counted) {
  try {
    std::vector<std::size_t> all(parts.size());
    for (std::size_t c = 0; c < all.size(); ++c) all[c] = c;
    solve(all);
    std::vector<std::size_t> again = cells_of_clusters(parts, counted);
    if (again.empty()) return;
    const list_continuation::kept_parameters kept;
    while (!again.empty() && list_continuation::tune_for_rerun()) {
      solve(again);
      again = cells_of_clusters(parts, counted);
    }
  } catch (...) {
    for (solution_list& l : parts) standard_complex_solutions::deep_clear(l);
    throw;
  }
}

}  // namespace quellix::polyhedral_cell_solving
