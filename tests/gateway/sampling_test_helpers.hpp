#pragma once
// What the tests of the sampling operations and the monodromy permutations
// share: the witness set of a hypersurface as the root finder writes its
// file (seeded generator), read back; points and lists made by hand; the
// residuals of points on slices; and a fixture that leaves both modules,
// the sampler and the generator as it found them.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "components/hypersurface_witness_sets_io.hpp"
#include "components/sampling_machine.hpp"
#include "components/witness_sets.hpp"
#include "components/witness_sets_io.hpp"
#include "continuation/continuation_parameters.hpp"
#include "gateway/monodromy_permutations.hpp"
#include "gateway/sampling_operations.hpp"
#include "gateway_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace sampling_test {

using namespace quellix;
using complex_number = standard_complex_numbers::complex_number;
using cvector = standard_complex_vectors::vector;
using natural_vector = standard_natural_vectors::vector;
using solution = standard_complex_solutions::solution;
using solution_list = standard_complex_solutions::solution_list;
using link_to_solution = standard_complex_solutions::link_to_solution;
using vecvec = standard_complex_vecvecs::vecvec;
namespace scs = standard_complex_solutions;
namespace sls = standard_complex_solutions::list_of_solutions;

// The witness set of one polynomial.
struct witness_set {
  standard_complex_poly_systems::link_to_poly_sys lp;
  solution_list sols;
  natural k = 0;
};

// The file that the root finder writes for the polynomial f in x1..xn,
// with the generator seeded by seed, read back.
inline void hypersurface(witness_set& ws, natural n, const std::string& f, integer seed) {
  symbol_table::clear();
  symbol_table::init(n);
  for (natural i = 1; i <= n; ++i) symbol_table::add(symbol_table::create("x" + std::to_string(i)));
  const auto p = standard_complex_poly_strings::parse(1, n, f)(1);
  standard_random_numbers::set_seed(seed);
  text_files::file_type out;
  text_files::create_string(out);
  ASSERT_FALSE(hypersurface_witness_sets_io::call_root_finder(out, p, false, 1.0e-10)) << f;
  text_files::file_type in;
  text_files::open_string(in, out.text());
  witness_sets_io::standard_read_embedding(in, ws.lp, ws.sols, ws.k);
  ASSERT_TRUE(ws.lp);
}

// The point of these coordinates, with multiplicity m.
inline solution point(std::initializer_list<complex_number> x, integer m = 1) {
  solution s(static_cast<integer>(x.size()));
  s.v = cvector(1, x);
  s.m = m;
  return s;
}

// A list of copies of the points.
inline solution_list list_of(const std::vector<solution>& pts) {
  solution_list first, last;
  for (const solution& s : pts) scs::append(first, last, s);
  return first;
}

// The records of a list, in order.
inline std::vector<solution> records_of(const solution_list& l) {
  std::vector<solution> r;
  for (const solution& s : scs::records(l)) r.push_back(s);
  return r;
}

inline std::vector<natural> entries(const natural_vector& v) {
  std::vector<natural> r;
  for (integer i = v.first(); i <= v.last(); ++i) r.push_back(v(i));
  return r;
}
inline natural_vector naturals(std::initializer_list<natural> l) { return natural_vector(1, l); }

// |h(0) + h(1) x(1) + ... + h(n) x(n)| (|re| + |im|), largest over the
// slices.
inline double residual(const vecvec& hyp, const solution& s) {
  double worst = 0.0;
  for (integer r = hyp.first(); r <= hyp.last(); ++r) {
    const cvector& h = *hyp(r);
    complex_number sum = h(0);
    for (integer j = 1; j <= h.last(); ++j) sum = sum + h(j) * s.v(j);
    worst = std::max(worst, std::abs(sum.re) + std::abs(sum.im));
  }
  return worst;
}

// Largest |re| + |im| of a coordinate difference.
inline double distance(const solution& x, const solution& y) {
  double worst = 0.0;
  for (integer i = 1; i <= x.n; ++i) {
    const complex_number d = x.v(i) - y.v(i);
    worst = std::max(worst, std::abs(d.re) + std::abs(d.im));
  }
  return worst;
}

// Value for value, and in own vectors when apart holds.
inline void expect_same_values(const vecvec& a, const vecvec& b) {
  ASSERT_EQ(a.first(), b.first());
  ASSERT_EQ(a.last(), b.last());
  for (integer r = a.first(); r <= a.last(); ++r) {
    ASSERT_EQ(a(r)->first(), b(r)->first());
    ASSERT_EQ(a(r)->last(), b(r)->last());
    for (integer j = a(r)->first(); j <= a(r)->last(); ++j) {
      EXPECT_EQ((*a(r))(j).re, (*b(r))(j).re) << r << ", " << j;
      EXPECT_EQ((*a(r))(j).im, (*b(r))(j).im) << r << ", " << j;
    }
  }
}

// k new slices of random coefficients 0..n, or those of hyp with other
// constants (parallel to hyp).
inline vecvec random_slices(integer k, integer n) {
  vecvec v(1, k);
  for (integer r = 1; r <= k; ++r) {
    v(r) = std::make_shared<cvector>(0, n);
    for (complex_number& c : *v(r)) c = standard_random_numbers::random1();
  }
  return v;
}
inline vecvec parallel_slices(const vecvec& hyp) {
  vecvec v = standard_complex_vecvecs::create_copy(hyp);
  for (integer r = v.first(); r <= v.last(); ++r) (*v(r))(0) = standard_random_numbers::random1();
  return v;
}

// Both modules, the sampler, the continuation parameters and the generator
// start and end in their initial state.
class Sampling : public gateway_test::Gateway {
 protected:
  void SetUp() override {
    gateway_test::Gateway::SetUp();
    reset();
  }
  void TearDown() override {
    scs::deep_clear(ws.sols);
    reset();
    gateway_test::Gateway::TearDown();
  }
  // The witness set of f in x1..xn, loaded into the sampling operations.
  void load(natural n, const std::string& f, integer seed) {
    hypersurface(ws, n, f, seed);
    sampling_operations::initialize(*ws.lp, ws.sols, ws.k);
  }
  integer unknowns() const { return ws.lp->last(); }

  witness_set ws;

 private:
  static void reset() {
    sampling_operations::initialise();
    monodromy_permutations::initialise();
    sampling_machine::initialise();
    continuation_parameters::initialise();
    standard_random_numbers::initialise();
  }
};

}  // namespace sampling_test
