#pragma once
// The primal and the dual simplex method on a dictionary (dictionaries):
// the single pivots repeated until the dictionary is optimal, or until a
// pivot finds the primal program unbounded or the dual one infeasible. The
// counter counts every pivot attempted, the one that fails included.
//
// The pivot rules have no rule against cycling and the drivers no iteration
// limit: each driver records the bases it reaches (visited_bases) and raises
// constraint_error when a pivot comes back to one it has visited, the
// dictionary and labels then standing at that basis. The forms with a
// record reuse its storage, so repeated runs allocate nothing.
#include "polyhedral/polytopes/dictionaries.hpp"
#include "polyhedral/polytopes/visited_bases.hpp"

namespace quellix::linear_programming {

using matrix = dictionaries::matrix;
using integer_vector = dictionaries::integer_vector;

// Pivots while the objective row has an entry below -eps; unbounded is
// true when a pivot finds no leaving row (that pivot changes nothing).
void primal_simplex(matrix& dic, double eps, integer_vector& in_bas, integer_vector& out_bas,
                    integer& nit, bool& unbounded);
void primal_simplex(matrix& dic, double eps, integer_vector& in_bas, integer_vector& out_bas,
                    integer& nit, bool& unbounded, visited_bases::record& visited);

// Pivots while some constant is below -eps; feasible is false when a pivot
// finds no entering column (that pivot changes nothing).
void dual_simplex(matrix& dic, double eps, integer_vector& in_bas, integer_vector& out_bas,
                  integer& nit, bool& feasible);
void dual_simplex(matrix& dic, double eps, integer_vector& in_bas, integer_vector& out_bas,
                  integer& nit, bool& feasible, visited_bases::record& visited);

}  // namespace quellix::linear_programming
