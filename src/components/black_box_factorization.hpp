#pragma once
// The black-box factorization of one polynomial read from the file name.
// p as a system of one polynomial on file, then the report of its
// combinatorial factorization (the normalised p is factored and validated),
// and every factor in the file name_f1, name_f2, ...; no factor file when
// p has no witness points.
//
// A factorization is accepted when the largest coefficient of p minus the
// product of its factors is at most 1.0e-6 times the largest coefficient
// of p (at least 1). One that is not, or that finds no witness points, is
// run again on new random lines, up to three runs in all; after the last
// the report ends with the line "The factorization is not certified.", the
// factors of that run (if any) are written all the same, and the result is
// false. A wrong factorization is thus never passed off as a result.
#include <string>

#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::black_box_factorization {

// True when the factorization written is validated.
bool black_box_factorization(const std::string& name, text_files::file_type& file,
                             const standard_complex_polynomials::poly& p);

}  // namespace quellix::black_box_factorization
