/*
 * Runs the primal and the dual simplex method through one loop, run, which takes the optimality
 * test and the pivot as arguments. The two methods report success with opposite flag values, so ok
 * tells the loop which value means "go on". The dictionary, both label lists and the counter are
 * updated in place, and the record of visited bases restarts with each run.
 */
#include "polyhedral/polytopes/linear_programming.hpp"

#include <cstdint>

#include "numbers/errors.hpp"

namespace quellix::linear_programming {

namespace {

// The counter plus one, wrapping as the integers do.
integer next(integer nit) { return static_cast<integer>(static_cast<std::uint32_t>(nit) + 1u); }

// Repeats update while the dictionary is not optimal and the update
// succeeds; ok is what update reports on success.
template <class Optimal, class Update>
void run(matrix& dic, double eps, integer_vector& in_bas, integer_vector& out_bas, integer& nit,
         bool& flag, bool ok, visited_bases::record& visited, Optimal optimal, Update update,
         const char* cycled) {
  // A dictionary that is optimal on entry returns with this value and no pivot. nit is not reset,
  // so it accumulates over successive calls unless the caller clears it.
  flag = ok;
  visited.clear();
  visited.revisits(in_bas, out_bas);
  while (!optimal(dic, eps)) {
    // Counting before the update includes a pivot that then fails.
    nit = next(nit);
    update(dic, in_bas, out_bas, eps, flag);
    // This test must come before the revisit check: a failed pivot leaves the labels as they were,
    // so the record would report the current basis as a repeat and raise an error instead of
    // returning the flag.
    if (flag != ok) return;
    if (visited.revisits(in_bas, out_bas)) throw constraint_error(cycled);
  }
}

}  // namespace

void primal_simplex(matrix& dic, double eps, integer_vector& in_bas, integer_vector& out_bas,
                    integer& nit, bool& unbounded, visited_bases::record& visited) {
  // The flag here means unbounded, so false is the value that keeps the loop going.
  run(dic, eps, in_bas, out_bas, nit, unbounded, false, visited, dictionaries::primal_optimal,
      dictionaries::primal_update, "primal_simplex: a pivot came back to a basis visited before");
}

void primal_simplex(matrix& dic, double eps, integer_vector& in_bas, integer_vector& out_bas,
                    integer& nit, bool& unbounded) {
  visited_bases::record visited;
  primal_simplex(dic, eps, in_bas, out_bas, nit, unbounded, visited);
}

void dual_simplex(matrix& dic, double eps, integer_vector& in_bas, integer_vector& out_bas,
                  integer& nit, bool& feasible, visited_bases::record& visited) {
  // The flag here means feasible, so true keeps the loop going and false ends it.
  run(dic, eps, in_bas, out_bas, nit, feasible, true, visited, dictionaries::dual_optimal,
      dictionaries::dual_update, "dual_simplex: a pivot came back to a basis visited before");
}

void dual_simplex(matrix& dic, double eps, integer_vector& in_bas, integer_vector& out_bas,
                  integer& nit, bool& feasible) {
  visited_bases::record visited;
  dual_simplex(dic, eps, in_bas, out_bas, nit, feasible, visited);
}

}  // namespace quellix::linear_programming
