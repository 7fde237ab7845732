#pragma once
// Helpers of the tests of the monodromy breakup, the combinatorial
// factorization and the grid creators: trace grids of points of known plane
// curves on three parallel slices (no sampler), witness sets of plane
// curves written by the hypersurface root finder and loaded into the
// sampling machine, label vectors, and reports with their timing figures
// masked.
#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "components/hypersurface_witness_sets_io.hpp"
#include "components/sample_point_lists.hpp"
#include "components/sample_points.hpp"
#include "components/sampling_machine.hpp"
#include "components/witness_sets_io.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/standard_natural_vectors.hpp"
#include "vectors/standard_natural_vecvecs.hpp"
#include "witness_test_helpers.hpp"

namespace factor_test {

using namespace quellix;
using cd = std::complex<double>;
using complex_number = standard_complex_numbers::complex_number;
using cvector = standard_complex_vectors::vector;
using natural_vector = standard_natural_vectors::vector;
using grid_type = sample_point_lists::array_of_standard_sample_lists;
namespace spl = sample_point_lists;

inline natural_vector labels(std::initializer_list<natural> l) {
  natural_vector v(1, static_cast<integer>(l.size()));
  integer i = 0;
  for (natural x : l) v(++i) = x;
  return v;
}
inline std::vector<natural> entries(const natural_vector& v) {
  std::vector<natural> r;
  for (integer i = v.first(); i <= v.last(); ++i) r.push_back(v(i));
  return r;
}

// The labels of the non-null entries of a list of factors, in order.
inline std::vector<std::vector<natural>> groups_of(const standard_natural_vecvecs::vecvec& l) {
  std::vector<std::vector<natural>> r;
  for (integer i = l.first(); i <= l.last(); ++i)
    if (l(i)) r.push_back(entries(*l(i)));
  return r;
}

// The points (x1, x2) of a curve on the line c0 + c1 x1 + c2 x2 = 0.
using curve = std::function<std::vector<std::pair<cd, cd>>(cd c0, cd c1, cd c2)>;

// The circle (x1 - a)^2 + (x2 - b)^2 = 1.
inline curve circle(double a, double b) {
  return [a, b](cd c0, cd c1, cd c2) {
    // x2 = -(c0 + c1 x1) / c2 = p + q x1.
    const cd p = -c0 / c2 - b, q = -c1 / c2;
    const cd qa = 1.0 + q * q, qb = -2.0 * a + 2.0 * p * q, qc = a * a + p * p - 1.0;
    const cd d = std::sqrt(qb * qb - 4.0 * qa * qc);
    std::vector<std::pair<cd, cd>> r;
    for (const cd x : {(-qb + d) / (2.0 * qa), (-qb - d) / (2.0 * qa)})
      r.push_back({x, -(c0 + c1 * x) / c2});
    return r;
  };
}

// The irreducible cubic x2 = x1^3: the roots of c2 x^3 + c1 x + c0 by
// Durand-Kerner iterations.
inline std::vector<std::pair<cd, cd>> cubic(cd c0, cd c1, cd c2) {
  const cd a1 = 0.0, a2 = c1 / c2, a3 = c0 / c2;
  std::vector<cd> z = {cd(0.4, 0.9), cd(0.4, 0.9) * cd(0.4, 0.9),
                       cd(0.4, 0.9) * cd(0.4, 0.9) * cd(0.4, 0.9)};
  for (int it = 0; it < 500; ++it)
    for (std::size_t i = 0; i < 3; ++i) {
      cd den = 1.0;
      for (std::size_t j = 0; j < 3; ++j)
        if (j != i) den *= z[i] - z[j];
      z[i] -= (((z[i] + a1) * z[i] + a2) * z[i] + a3) / den;
    }
  std::vector<std::pair<cd, cd>> r;
  for (const cd x : z) r.push_back({x, x * x * x});
  return r;
}

inline complex_number qx(cd c) { return {c.real(), c.imag()}; }

// Lists 0..2 on the slices constant(j) + c1 x1 + c2 x2 = 0: label i is
// point branch(i) of curve(i) on that slice, of error 1.0e-14.
struct labelled_point {
  curve on;
  std::size_t branch;
};
inline const cd grid_constants[] = {{0.2, 0.7}, {-0.6, 0.1}, {0.35, -0.45}};
inline grid_type trace_grid(const std::vector<labelled_point>& pts, cd c1 = {0.8, -0.3},
                            cd c2 = {0.4, 0.9}) {
  grid_type g(0, 2);
  for (integer j = 0; j <= 2; ++j) {
    const cd c0 = grid_constants[j];
    standard_complex_vecvecs::vecvec hyp(1, 1);
    hyp(1) =
        std::make_shared<cvector>(0, std::initializer_list<complex_number>{qx(c0), qx(c1), qx(c2)});
    spl::standard_sample_list last;
    for (const labelled_point& p : pts) {
      const auto xy = p.on(c0, c1, c2)[p.branch];
      standard_complex_solutions::solution s(2);
      s.v(1) = qx(xy.first);
      s.v(2) = qx(xy.second);
      s.err = 1.0e-14;
      spl::append(g(j), last, sample_points::create(s, hyp));
    }
  }
  return g;
}

// One point on the slices x1 + c0 = 0 with c0 = 0, -1, -2, its x2 being
// 0, 0 and x2 on list 2: its linear trace is 0 and its sum at list 2 is -x2,
// both exact.
inline grid_type one_point_grid(double x2) {
  grid_type g(0, 2);
  for (integer j = 0; j <= 2; ++j) {
    standard_complex_vecvecs::vecvec hyp(1, 1);
    hyp(1) =
        std::make_shared<cvector>(0, std::initializer_list<complex_number>{
                                         {-static_cast<double>(j), 0.0}, {1.0, 0.0}, {0.0, 0.0}});
    standard_complex_solutions::solution s(2);
    s.v(1) = {static_cast<double>(j), 0.0};
    s.v(2) = {j == 2 ? x2 : 0.0, 0.0};
    spl::standard_sample_list last;
    spl::append(g(j), last, sample_points::create(s, hyp));
  }
  return g;
}

// The witness set of the plane curve f (in x1, x2) written by the root
// finder with a fixed seed, read back and loaded into the tuned sampling
// machine, whose current slices are then those of the witness points.
struct witness_set {
  standard_complex_poly_systems::link_to_poly_sys lp;
  standard_complex_solutions::solution_list sols;
  natural k = 0;
};

class WitnessSetOfACurve : public ::testing::Test {
 protected:
  void load(const std::string& f, integer seed) {
    sampling_machine::initialise();
    continuation_parameters::initialise();
    standard_random_numbers::set_seed(seed);
    const auto p = witness_test::poly_in({"x1", "x2"}, f);
    text_files::file_type out;
    text_files::create_string(out);
    ASSERT_FALSE(hypersurface_witness_sets_io::call_root_finder(out, p, false, 1.0e-10));
    text_files::file_type in;
    text_files::open_string(in, out.text());
    witness_sets_io::standard_read_embedding(in, ws.lp, ws.sols, ws.k);
    ASSERT_TRUE(ws.lp);
    sampling_machine::initialize(*ws.lp);
    sampling_machine::default_tune_sampler(2);
    sampling_machine::default_tune_refiner();
  }
  void TearDown() override {
    standard_complex_solutions::deep_clear(ws.sols);
    sampling_machine::initialise();
    continuation_parameters::initialise();
    standard_random_numbers::initialise();
  }
  witness_set ws;
};

// The report with the figures of every timing block masked.
inline std::string masked(std::string text) {
  const std::string figures = "The elapsed time in seconds was ";
  for (std::size_t at = text.find(figures); at != std::string::npos;
       at = text.find(figures, at + 1)) {
    const std::size_t end = text.find('\n', at);
    text.replace(at, end - at, "<time>");
  }
  return text;
}
inline std::string timing_block(const std::string& tag) {
  return "TIMING INFORMATION for " + tag + "\n<time>\n";
}

}  // namespace factor_test
