#pragma once
// What the integer and the floating polyhedral continuation share when they
// solve a mixed subdivision cell by cell: the walk over the cells with the
// banner of each, the steps of one cell (the start solutions from the
// simplex solver, else from the refinement of the cell or from the black
// box, the count, the continuation, the appending) and the list
// continuation of a cell. A twin supplies, over its own lifting, cells and
// homotopy, the parts that differ: Steps (see solve_cell) and the filter of
// the unfinished end points.
//
// Internal to the two continuation modules; silent when the file is null.
#include <cstddef>
#include <vector>

#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/list_continuation.hpp"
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

// solve(cell) for every cell of s in order, each after its banner.
template <class Subdivision, class Solve>
void solve_cells(file_type* file, const Subdivision& s, Solve solve) {
  integer k = 0;
  for (const auto& c : items(s)) {
    k = k + 1;
    if (file) {
      text_files::new_line(*file);
      text_files::put(*file, "*** PROCESSING SUBSYSTEM ");
      standard_integer_numbers_io::put(*file, k, 1);
      text_files::put_line(*file, " ***");
      text_files::new_line(*file);
    }
    solve(c);
  }
}

// The solutions of one cell, appended to first and last (shared). Steps
// holds the cell and its system:
//   bool simplex(solution_list& start): true when start now holds the
//     solutions of the cell's subsystem as a simplex system;
//   bool refinable(): whether the cell's refinement is to be solved;
//   void refine(solution_list& start): the solutions over the refinement,
//     appended to start;
//   solution_list black_box(): the solutions by the black-box solver;
//   void continuation(solution_list& start): the continuation of the cell
//     from t = 0, keeping the regular end points at t = 1.
template <class Steps>
void solve_cell(file_type* file, Steps& steps, solution_list& first, solution_list& last) {
  solution_list start;
  const released release{start};
  if (steps.simplex(start)) {
    line(file, "It is a simplex system.");
  } else {
    line(file, "No simplex system.");
    if (steps.refinable()) {
      line(file, "Using the refinement of the cell.");
      steps.refine(start);
    } else {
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
// solutions sols to t = 1, silent (file null) or reporting; then
// remove_unfinished(sols, classes, target) releases the end points that did
// not finish, given the class of every path, and the filter of regular
// solutions runs.
template <class H, class Remove>
void continue_cell(file_type* file, H& h, solution_list& sols, Remove remove_unfinished) {
  const complex_number target{1.0, 0.0};
  std::vector<increment_and_fix_continuation::path_class> classes;
  if (file)
    list_continuation::track(*file, h, sols, false, target, classes);
  else
    list_continuation::track(h, sols, false, target, classes);
  remove_unfinished(sols, classes, target);
  integer_polyhedral_continuation::extract_regular(sols);
}

}  // namespace quellix::polyhedral_cell_solving
