#pragma once
// Helpers of the tests of floating polyhedral continuation: the cells of
// lifted supports by floating pruning, supports lifted by the tests' seeded
// numbers, and the multiplicities of a list (the coefficient form and
// solution lists are those of cell_test_helpers.hpp).
#include <gtest/gtest.h>

#include <vector>

#include "../common/seeded_random.hpp"
#include "cell_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/random_coefficient_systems.hpp"
#include "polyhedral/polytopes/floating_faces_of_polytope.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/floating_pruning_methods.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace polyhedral_continuation_test {

using quellix::integer;
using complex_number = quellix::standard_complex_numbers::complex_number;
using laur_sys = quellix::standard_complex_laur_systems::laur_sys;
using farray = quellix::arrays_of_floating_vector_lists::array_of_lists;
using flist = quellix::lists_of_floating_vectors::list;
using fvector = quellix::standard_floating_vectors::vector;
using ivector = quellix::standard_integer_vectors::vector;
using cvector = quellix::standard_complex_vectors::vector;
using cell_test::coefficient_form;
using solution_list = quellix::standard_complex_solutions::solution_list;
using quellix::floating_mixed_subdivisions::mixed_cell;
using quellix::floating_mixed_subdivisions::mixed_subdivision;

// The cells of the lifted supports (n unknowns, grouped by mix) by the
// floating pruning.
inline mixed_subdivision cells_of(integer n, const ivector& mix, const farray& lifted) {
  namespace ffp = quellix::floating_faces_of_polytope;
  namespace fpm = quellix::floating_pruning_methods;
  ffp::array_of_faces faces(mix.first(), mix.last());
  for (integer k = mix.first(); k <= mix.last(); ++k)
    faces(k) = ffp::create_lower(mix(k), n + 1, lifted(k), 1.0e-12);
  fpm::counts success(1, n), failure(1, n);
  mixed_subdivision s = fpm::create(n, mix, faces, lifted, 1.0e-12, success, failure);
  ffp::deep_clear(faces);
  return s;
}

// The supports lifted: point k of support s gets the lifting liftings[s][k],
// or a random one in [0, 1) when liftings is empty.
inline farray lifted_supports(const std::vector<std::vector<std::vector<integer>>>& supports,
                              quellix::test_support::seeded_random& rnd,
                              const std::vector<std::vector<double>>& liftings = {}) {
  namespace lfv = quellix::lists_of_floating_vectors;
  farray a(1, static_cast<integer>(supports.size()));
  for (std::size_t s = 0; s < supports.size(); ++s) {
    flist first, last;
    for (std::size_t k = 0; k < supports[s].size(); ++k) {
      const auto& pt = supports[s][k];
      fvector x(1, static_cast<integer>(pt.size()) + 1);
      for (integer i = 1; i <= static_cast<integer>(pt.size()); ++i)
        x(i) = static_cast<double>(pt[std::size_t(i - 1)]);
      x(x.last()) = liftings.empty() ? rnd.uniform(0.0, 1.0) : liftings[s][k];
      lfv::append(first, last, x);
    }
    a(static_cast<integer>(s) + 1) = first;
  }
  return a;
}

// The multiplicities of the list, in order.
inline std::vector<integer> multiplicities(const solution_list& sols) {
  std::vector<integer> r;
  for (const auto& s : quellix::standard_complex_solutions::records(sols)) {
    r.push_back(s.m);
  }
  return r;
}

// The support of a dense quadric in two unknowns.
inline const std::vector<std::vector<integer>> quadric = {{0, 0}, {1, 0}, {0, 1},
                                                          {2, 0}, {1, 1}, {0, 2}};

// A random coefficient system on supports lifted at random (or as given),
// and the cells of the lifting by floating pruning.
struct random_system {
  quellix::test_support::seeded_random rnd;
  integer n;
  ivector mix;
  farray lifted;
  laur_sys p;
  mixed_subdivision cells;
  random_system(std::uint32_t seed, integer dim, const ivector& m,
                const std::vector<std::vector<std::vector<integer>>>& supports,
                const std::vector<std::vector<double>>& liftings = {})
      : rnd(seed), n(dim), mix(m) {
    quellix::standard_random_numbers::set_seed(static_cast<integer>(rnd.seed % 1000000));
    lifted = lifted_supports(supports, rnd, liftings);
    p = quellix::random_coefficient_systems::create_laurent(n, mix, lifted);
    cells = cells_of(n, mix, lifted);
  }
  ~random_system() {
    quellix::floating_mixed_subdivisions::deep_clear(cells);
    quellix::arrays_of_floating_vector_lists::deep_clear(lifted);
  }
};

}  // namespace polyhedral_continuation_test
