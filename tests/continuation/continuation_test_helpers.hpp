/*
 * Builds the inputs of the tests from short literals or a seeded generator, and judges the
 * outputs. Polynomials are summed term by term and gathered into systems; the systems, points and
 * exponent vectors made here are indexed from 1. The random builders advance the generator the
 * caller passes in, so the order of calls decides the data. The comparisons of vectors and
 * matrices reduce to one test of two complex numbers, and the settings functions return fresh
 * records that a test may alter.
 */
#pragma once
// Helpers shared by the continuation tests: polynomials from (coefficient,
// exponents) pairs, random points and systems from a seeded generator, and
// comparisons of vectors and matrices to a relative tolerance, and the
// golden files of tests/data and transcripts of dialogues.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "continuation/standard_continuation_data.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix_test {

using quellix::integer;
using quellix::natural;
using complex_number = quellix::standard_complex_numbers::complex_number;
using poly = quellix::standard_complex_polynomials::poly;
using poly_sys = quellix::standard_complex_poly_systems::poly_sys;
using cvector = quellix::standard_complex_vectors::vector;
using cmatrix = quellix::standard_complex_matrices::matrix;

// The contents of the golden file tests/data/NAME.
inline std::string golden(const std::string& name) {
  std::ifstream in(std::string(QUELLIX_TEST_DATA) + "/" + name, std::ios::binary);
  // Does not end the test: a missing file is reported here and an empty string is returned.
  EXPECT_TRUE(in) << name << " missing";
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the dialogue on the input; returns what it wrote on the output.
inline std::string transcript(const std::string& input, const std::function<void()>& dialogue) {
  quellix::text_files::file_type in, out;
  quellix::text_files::open_string(in, input);
  quellix::text_files::create_string(out);
  // Both redirections stand before the dialogue starts and last until its text is taken; declared
  // after the files, they are destroyed before them.
  quellix::text_files::redirect_input reading(in);
  quellix::text_files::redirect_output writing(out);
  dialogue();
  return out.text();
}

struct monomial {
  complex_number cf;
  // The list does not own its numbers, so a copy of a monomial must not outlive the braces it was
  // written in.
  std::initializer_list<natural> dg;  // empty: no exponent vector
};

// Exponents are listed from x1 on: {{one, {1, 0}}, {one, {}}} gives x1 + 1.
inline poly polynomial(std::initializer_list<monomial> terms) {
  poly p;
  for (const monomial& m : terms) {
    quellix::standard_complex_polynomials::term t;
    t.cf = m.cf;
    if (m.dg.size() > 0)
      t.dg = std::make_shared<quellix::standard_natural_vectors::vector>(1, m.dg);
    quellix::standard_complex_polynomials::add(p, t);
  }
  return p;
}

inline poly_sys system_of(std::initializer_list<poly> ps) {
  poly_sys s(1, static_cast<integer>(ps.size()));
  integer i = 1;
  for (const poly& p : ps) s(i++) = p;
  return s;
}

inline cvector vector_of(std::initializer_list<complex_number> v) {
  cvector r(1, static_cast<integer>(v.size()));
  integer i = 1;
  for (const complex_number& c : v) r(i++) = c;
  return r;
}

inline complex_number random_complex(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  // Drawn in a statement of its own, so the real part comes first and a seed gives repeatable
  // points.
  const double re = d(rng);
  return {re, d(rng)};
}

inline cvector random_point(std::mt19937_64& rng, integer n) {
  cvector x(1, n);
  for (complex_number& c : x) c = random_complex(rng);
  return x;
}

// A dense quadratic polynomial in n unknowns with random coefficients.
inline poly random_quadric(std::mt19937_64& rng, integer n) {
  // Index 0 stands for the factor 1, and j starts at i so that no product comes twice: n = 2 gives
  // the six terms 1, x1, x2, x1^2, x1 x2 and x2^2.
  poly p;
  for (integer i = 0; i <= n; ++i)
    for (integer j = i; j <= n; ++j) {
      quellix::standard_complex_polynomials::term t;
      t.cf = random_complex(rng);
      // A new vector for each term, counted on to start at zero; i = j then raises one exponent
      // twice, to 2.
      t.dg = std::make_shared<quellix::standard_natural_vectors::vector>(1, n);
      if (i > 0) t.dg->unchecked(i) += 1;
      if (j > 0) t.dg->unchecked(j) += 1;
      quellix::standard_complex_polynomials::add(p, t);
    }
  return p;
}

inline poly_sys random_quadrics(std::mt19937_64& rng, integer n) {
  poly_sys s(1, n);
  for (integer i = 1; i <= n; ++i) s(i) = random_quadric(rng, n);
  return s;
}

// x_i^2 - 1 for i = 1..n.
inline poly_sys squares_minus_one(integer n) {
  poly_sys s(1, n);
  for (integer i = 1; i <= n; ++i) {
    quellix::standard_complex_polynomials::term t;
    t.cf = {1.0, 0.0};
    t.dg = std::make_shared<quellix::standard_natural_vectors::vector>(1, n);
    t.dg->unchecked(i) = 2;
    quellix::standard_complex_polynomials::add(s(i), t);
    t.cf = {-1.0, 0.0};
    // A new vector rather than the old one reset: t.dg is a shared pointer, and a term already
    // added may still refer to it. The constant has explicit zero exponents here, unlike {} in
    // polynomial().
    t.dg = std::make_shared<quellix::standard_natural_vectors::vector>(1, n);
    quellix::standard_complex_polynomials::add(s(i), t);
  }
  return s;
}

// Cheaper than the modulus and never below it: 3 - 4i has magnitude 7, not 5.
inline double magnitude(const complex_number& c) { return std::abs(c.re) + std::abs(c.im); }

// |a - b| <= tol * (1 + |b|), in the magnitude |re| + |im|.
inline ::testing::AssertionResult near(const complex_number& a, const complex_number& b,
                                       double tol) {
  // The bound is scaled by b, so the expected value belongs second. A tolerance of 0 asks for
  // equal values, and a NaN fails because its comparison is false.
  const complex_number d = a - b;
  if (magnitude(d) <= tol * (1.0 + magnitude(b))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.re << ", " << a.im << ") differs from (" << b.re << ", " << b.im << ")";
}

inline ::testing::AssertionResult near(const cvector& a, const cvector& b, double tol) {
  // Equal lengths are not enough: both ends must agree, since the loop uses one index for both
  // vectors.
  if (a.first() != b.first() || a.last() != b.last())
    return ::testing::AssertionFailure() << "ranges differ";
  // Stops at the first entry that differs and adds its index to the message.
  for (integer i = a.first(); i <= a.last(); ++i)
    if (auto r = near(a(i), b(i), tol); !r) return r << " at entry " << i;
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult near(const cmatrix& a, const cmatrix& b, double tol) {
  if (a.first_row() != b.first_row() || a.last_row() != b.last_row() ||
      a.first_column() != b.first_column() || a.last_column() != b.last_column())
    return ::testing::AssertionFailure() << "ranges differ";
  for (integer i = a.first_row(); i <= a.last_row(); ++i)
    for (integer j = a.first_column(); j <= a.last_column(); ++j)
      if (auto r = near(a(i, j), b(i, j), tol); !r) return r << " at entry " << i << ", " << j;
  return ::testing::AssertionSuccess();
}

// Stricter than comparing values: 0.0 and -0.0 differ, while NaNs of the same bits agree. Tests
// use it to show that a result was left unwritten or repeated exactly.
inline bool same_bits(const complex_number& a, const complex_number& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Path settings of the tests: steps 1E-6 .. 0.1, expansion 1.25 after one
// success, reduction 0.7, end-game distance 0.1; tolerances 1E-9, four
// iterations.
inline quellix::standard_continuation_data::pred_pars test_pred_pars(natural type) {
  quellix::standard_continuation_data::pred_pars p;
  // The circular follower's tests count on these two bounds: an angle step of 2 pi 0.1 = 0.628,
  // halved at each failure, is first below 1E-6 after 20 halvings (about 6E-7).
  p.min_step_size = 1.0E-6;
  p.max_step_size = 0.1;
  p.expansion_factor = 1.25;
  p.reduction_factor = 0.7;
  p.success_steps = 1;
  p.predictor_type = type;
  p.end_game_distance = 0.1;
  p.power_of_t = 1;
  return p;
}

inline quellix::standard_continuation_data::corr_pars test_corr_pars() {
  quellix::standard_continuation_data::corr_pars c;
  // One value for all four, so a test that wants no correction accepted sets them all to -1.
  c.rel_correction_tol = c.abs_correction_tol = c.rel_residual_tol = c.abs_residual_tol = 1.0E-9;
  c.max_iterations = 4;
  // High enough to stay out of the way; tests of this limit lower it to 3 or 5.
  c.max_total_iterations = 100000;
  return c;
}

}  // namespace quellix_test
