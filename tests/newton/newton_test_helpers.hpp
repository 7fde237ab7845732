#pragma once
// Helpers of the newton tests: systems from text, solutions from
// coordinates, what a writer writes, golden files, and the count of
// allocations made while an action runs (allocation_counting.cpp replaces
// the global allocation functions).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../common/allocation_counting.hpp"
#include "../common/scratch_folder.hpp"
#include "../common/text_capture.hpp"
#include "numbers/machines.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace newton_test {

using namespace quellix;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

// Allocations made while action runs.
inline std::size_t allocations_of(const std::function<void()>& action) {
  quellix_test::counting_scope scope;
  action();
  return scope.count();
}

// The system of m polynomials in n unknowns in text (the names are those
// of a fresh symbol table, in order of first appearance).
inline standard_complex_poly_systems::poly_sys system_of(natural m, natural n,
                                                         std::string_view text) {
  symbol_table::clear();
  symbol_table::init(n);
  auto p = standard_complex_poly_strings::parse(m, n, text);
  symbol_table::clear();
  return p;
}

// The evaluation forms of a system.
struct forms {
  explicit forms(const standard_complex_poly_systems::poly_sys& p)
      : f(standard_complex_poly_sysfun::create(p)),
        jf(standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(p))) {}
  standard_complex_poly_sysfun::eval_poly_sys f;
  standard_complex_jaco_matrices::eval_jaco_mat jf;
};

// A point 1..n of coordinates within 0.001 of the unit circle at random
// angles, drawn from random (uniform(a, b), and uniform() in -1..1).
template <class Random>
standard_complex_vectors::vector near_unit_circle(Random& random, integer n) {
  standard_complex_vectors::vector x(1, n);
  for (complex_number& c : x) {
    const double a = random.uniform(0.0, 6.283185307179586);
    const double r = 1.0 + 0.001 * random.uniform();
    c = {r * std::cos(a), r * std::sin(a)};
  }
  return x;
}

// The complex vector 1..n of the given real parts.
inline standard_complex_vectors::vector real_vector(std::initializer_list<double> entries) {
  standard_complex_vectors::vector v(1, static_cast<integer>(entries.size()));
  integer i = 1;
  for (double x : entries) v(i++) = {x, 0.0};
  return v;
}

inline solution make_solution(std::initializer_list<complex_number> coordinates, integer m = 1) {
  solution s(static_cast<integer>(coordinates.size()));
  integer i = 1;
  for (const complex_number& c : coordinates) s.v(i++) = c;
  s.m = m;
  return s;
}

inline solution_list list_of(std::initializer_list<solution> sols) {
  solution_list first, last;
  for (const solution& s : sols) standard_complex_solutions::append(first, last, s);
  return first;
}

// The records of a list, in order.
inline std::vector<solution> records(const solution_list& sols) {
  std::vector<solution> r;
  for (const auto& ls : items(sols)) r.push_back(*ls);
  return r;
}

using text_capture::golden;
using text_capture::messages;
using text_capture::written;

// Frees the records of a list when the test ends.
struct list_guard {
  solution_list& sols;
  ~list_guard() { standard_complex_solutions::deep_clear(sols); }
};

// A folder of the test's own for the files it writes.
struct scratch_folder : quellix::test_support::scratch_folder {
  scratch_folder() : quellix::test_support::scratch_folder("quellix_newton_") {}
};

}  // namespace newton_test
