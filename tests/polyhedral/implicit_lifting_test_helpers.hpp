#pragma once
// Helpers of the tests of the transformations of solutions and of the
// mixed homotopy continuation: solution records and lists from brace
// lists of coordinates, the fields of a list read back, and systems with
// given supports and random coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "../common/seeded_random.hpp"
#include "laurent_test_helpers.hpp"
#include "polyhedral_test_helpers.hpp"
#include "simplex_test_helpers.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace implicit_lifting_test {

using quellix::integer;
using simplex_test::coordinates;
using simplex_test::cplx;
using simplex_test::owned_list;
using complex_number = quellix::standard_complex_numbers::complex_number;
using solution = quellix::standard_complex_solutions::solution;
using solution_list = quellix::standard_complex_solutions::solution_list;
namespace sl = quellix::standard_complex_solutions::list_of_solutions;

// A record with the coordinates x, multiplicity m and recognisable t, err,
// rco and res.
inline solution sol(const std::vector<cplx>& x, integer m = 1) {
  solution s(static_cast<integer>(x.size()));
  for (integer i = 1; i <= s.n; ++i)
    s.v(i) = {x[std::size_t(i - 1)].real(), x[std::size_t(i - 1)].imag()};
  s.t = {0.25, -0.5};
  s.m = m;
  s.err = 1.0E-3;
  s.rco = 0.125;
  s.res = 2.0E-7;
  return s;
}

// A list of heap copies of the records, in order.
inline solution_list list_of(const std::vector<solution>& ss) {
  solution_list first, last;
  for (const solution& s : ss) quellix::standard_complex_solutions::append(first, last, s);
  return first;
}

// The multiplicities of a list, in order.
inline std::vector<integer> multiplicities(const solution_list& l) {
  std::vector<integer> r;
  for (const auto& ls : items(l)) r.push_back(ls->m);
  return r;
}

// t, m, err, rco and res of a are those of b.
inline void expect_same_fields(const solution& a, const solution& b) {
  EXPECT_EQ(a.t.re, b.t.re);
  EXPECT_EQ(a.t.im, b.t.im);
  EXPECT_EQ(a.m, b.m);
  EXPECT_EQ(a.err, b.err);
  EXPECT_EQ(a.rco, b.rco);
  EXPECT_EQ(a.res, b.res);
}

// A system with the supports given (exponents as natural numbers, no
// point twice in a support) and random coefficients of modulus 1.
inline quellix::standard_complex_poly_systems::poly_sys generic(
    quellix::test_support::seeded_random& rng,
    const std::vector<std::vector<quellix_test::point>>& supports) {
  std::vector<laurent_test::terms> ps;
  for (const auto& s : supports) {
    laurent_test::terms ts;
    for (const quellix_test::point& e : s) {
      const double a = 3.141592653589793 * rng.uniform();
      ts.push_back({{std::cos(a), std::sin(a)}, e});
    }
    ps.push_back(ts);
  }
  return laurent_test::system<quellix::standard_complex_poly_systems::poly_sys>(ps);
}

}  // namespace implicit_lifting_test
