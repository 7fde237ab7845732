#pragma once
// Correctors in multiprecision: the Newton corrector of generic_correctors
// (see there) over the multiprecision numbers of multprec_path_numbers, in
// its affine and projective kinds and its path and end-game stages, and the
// clash test of the lock-step correctors. The vectors and the matrix of a
// correction are the workspace's, made once per path; only the words of
// the numbers are allocated.
#include "continuation/generic_correctors.hpp"
#include "continuation/multprec_continuation_data.hpp"
#include "continuation/multprec_path_numbers.hpp"
#include "continuation/path_workspace.hpp"
#include "numbers/multprec_complex_numbers.hpp"
#include "vectors/multprec_complex_norms_equals.hpp"
#include "vectors/multprec_complex_vectors.hpp"

namespace quellix::multprec_correctors {

using multprec_complex_numbers::complex_number;
using multprec_complex_vectors::vector;
using multprec_floating_numbers::floating_number;

// The workspace of one path in multiprecision.
using workspace = path_workspace::basic_workspace<complex_number>;

using generic_correctors::stage;

// equals (the clash test), correct, affine_corrector, projective_corrector.
using namespace generic_correctors::operations;

// The silent form writes nothing.
struct silent {
  static constexpr bool writes = false;
  void cwrite(const floating_number&, const floating_number&, const floating_number&,
              const floating_number&) const {}
};

}  // namespace quellix::multprec_correctors
