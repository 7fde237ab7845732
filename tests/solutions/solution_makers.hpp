#pragma once
// Records for the tests of the solution modules: the given coordinates
// (indexed from 1) with the other fields as asked.
#include <initializer_list>

#include "solutions/standard_complex_solutions.hpp"

namespace quellix::test_solutions {

using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution;

struct fields {
  complex_number t{};
  integer m = 1;
  double err = 0.0;
  double rco = 0.0;
  double res = 0.0;
};

inline solution make_solution(std::initializer_list<complex_number> coordinates,
                              const fields& f = {}) {
  solution s(static_cast<integer>(coordinates.size()));
  integer i = 1;
  for (const complex_number& c : coordinates) s.v(i++) = c;
  s.t = f.t;
  s.m = f.m;
  s.err = f.err;
  s.rco = f.rco;
  s.res = f.res;
  return s;
}

}  // namespace quellix::test_solutions
