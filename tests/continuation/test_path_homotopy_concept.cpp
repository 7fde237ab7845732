// The homotopy concept of the path trackers refuses what they cannot call:
// each type below lacks one of the three functions (or offers it on the
// wrong storage, or only on a non-const object), and the concept must say
// no. Loosening the concept so that it would take any of them, which the
// trackers would then fail on deep inside their templates, stops this
// program from compiling.
#include "continuation/multprec_homotopy.hpp"
#include "continuation/path_homotopy.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace test_path_homotopy_concept {

namespace ph = quellix::path_homotopy;
using complex_number = quellix::standard_complex_numbers::complex_number;
using vector = quellix::standard_complex_vectors::vector;
using matrix = quellix::standard_complex_matrices::matrix;

struct complete {
  void eval(vector&, const vector&, const complex_number&) const {}
  void diff_t(vector&, const vector&, const complex_number&) const {}
  void diff_x(matrix&, const vector&, const complex_number&) const {}
};
struct without_eval {
  void diff_t(vector&, const vector&, const complex_number&) const {}
  void diff_x(matrix&, const vector&, const complex_number&) const {}
};
struct without_diff_t {
  void eval(vector&, const vector&, const complex_number&) const {}
  void diff_x(matrix&, const vector&, const complex_number&) const {}
};
struct without_diff_x {
  void eval(vector&, const vector&, const complex_number&) const {}
  void diff_t(vector&, const vector&, const complex_number&) const {}
};
// The Jacobian into a vector: the correctors factor a matrix.
struct diff_x_into_a_vector {
  void eval(vector&, const vector&, const complex_number&) const {}
  void diff_t(vector&, const vector&, const complex_number&) const {}
  void diff_x(vector&, const vector&, const complex_number&) const {}
};
// Functions of a mutable object (they rewrite a cache): a tracker that
// holds the homotopy as const cannot call them.
struct mutable_only {
  void eval(vector&, const vector&, const complex_number&) {}
  void diff_t(vector&, const vector&, const complex_number&) {}
  void diff_x(matrix&, const vector&, const complex_number&) {}
};

static_assert(ph::homotopy<complete>);
static_assert(ph::homotopy<const complete>);
static_assert(!ph::homotopy<without_eval>);
static_assert(!ph::homotopy<without_diff_t>);
static_assert(!ph::homotopy<without_diff_x>);
static_assert(!ph::homotopy<diff_x_into_a_vector>);
static_assert(ph::homotopy<mutable_only>);
static_assert(!ph::homotopy<const mutable_only>);

// Each precision's homotopy is one of its own precision only.
static_assert(ph::homotopy<const quellix::standard_homotopy::functions>);
static_assert(!ph::homotopy<const quellix::multprec_homotopy::functions>);
static_assert(!ph::homotopy_over<const quellix::standard_homotopy::functions,
                                 quellix::multprec_complex_numbers::complex_number>);

}  // namespace test_path_homotopy_concept
