#pragma once
// Tests by which refined solutions are classified, over the solutions of
// generic_solutions: real, clustered with another solution, and their
// multiplicity. standard_solution_diagnostics and
// multprec_solution_diagnostics are its instances.
//
// Only the coordinates are read. Coordinates are compared one by one with
// the magnitude |Re z| + |Im z| of the complex numbers (absval): x and y
// coincide within tol when absval(x - y) < tol, strictly. Two solutions
// coincide when their coordinates coincide for k = 1..n, n being the
// dimension of the solution s that a test is about (the loop stops at the
// first pair that does not coincide); the others must have at least n
// coordinates (else constraint_error). Temporaries (differences and
// magnitudes) are released before each test returns.
#include <concepts>
#include <cstdint>

#include "solutions/generic_solutions.hpp"

namespace quellix::generic_solution_diagnostics {

using generic_solutions::solution;
using generic_solutions::solution_array;
using generic_solutions::solution_list;

// The numbers of a solution type: coordinates of a complex field, compared
// through their magnitudes of its real type.
template <class N>
concept solution_numbers = abstract_ring::field_number<typename N::complex_number> &&
    std::same_as<typename N::real, abstract_ring::real_of<typename N::complex_number>>;

namespace detail {

template <solution_numbers N>
bool coincide(const solution<N>& s1, const solution<N>& s2, const typename N::real& tol) {
  for (integer k = 1; k <= s1.n; ++k)
    if (!(abstract_ring::absval(abstract_ring::minus(s1.v(k), s2.v(k))) < tol)) return false;
  return true;
}

}  // namespace detail

inline namespace operations {

// Every coordinate has |Im v(k)| <= tol; true for n = 0.
template <solution_numbers N>
bool is_real(const solution<N>& s, const typename N::real& tol) {
  for (const auto& x : s.v)
    if (!generic_solutions::at_most(abstract_ring::absval(x.im), tol)) return false;
  return true;
}

// s1 and s2 coincide within tol over k = 1..s1.n; t and n are not compared.
template <solution_numbers N>
bool equal(const solution<N>& s1, const solution<N>& s2, const typename N::real& tol) {
  return detail::coincide(s1, s2, tol);
}

// The position (from 1) of the first solution of sols, other than the one at
// position nb, that coincides with s; nb when there is none.
template <solution_numbers N>
natural is_clustered(const solution<N>& s, natural nb, const solution_list<N>& sols,
                     const typename N::real& tol) {
  natural position = 1;
  for (auto& sol : generic_solutions::records(sols)) {
    if (position != nb && detail::coincide(s, sol, tol)) return position;
    ++position;
  }
  return nb;
}

// The first index of sa, in increasing order and other than nb, whose
// solution coincides with s; nb when there is none.
template <solution_numbers N>
integer is_clustered(const solution<N>& s, integer nb, const solution_array<N>& sa,
                     const typename N::real& tol) {
  for (std::int64_t k = 0; k < sa.length(); ++k) {
    const auto i = static_cast<integer>(sa.first() + k);
    if (i != nb && detail::coincide(s, generic_solutions::record(sa.data()[k]), tol)) return i;
  }
  return nb;
}

// The number of solutions of sols (of sa) that coincide with s, s itself
// included when it is there.
template <solution_numbers N>
natural multiplicity(const solution<N>& s, const solution_list<N>& sols,
                     const typename N::real& tol) {
  natural count = 0;
  for (auto& sol : generic_solutions::records(sols))
    if (detail::coincide(s, sol, tol)) ++count;
  return count;
}

template <solution_numbers N>
natural multiplicity(const solution<N>& s, const solution_array<N>& sa,
                     const typename N::real& tol) {
  natural count = 0;
  for (const auto& ls : sa)
    if (detail::coincide(s, generic_solutions::record(ls), tol)) ++count;
  return count;
}

}  // namespace operations

}  // namespace quellix::generic_solution_diagnostics
