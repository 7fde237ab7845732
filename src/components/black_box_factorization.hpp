#pragma once
// The black-box factorization of one polynomial read from the file name.
// p as a system of one polynomial on file, then the report of its
// combinatorial factorization (the normalised p is factored and validated),
// and every factor in the file name_f1, name_f2, ...; no factor file when
// p has no witness points.
#include <string>

#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::black_box_factorization {

void black_box_factorization(const std::string& name, text_files::file_type& file,
                             const standard_complex_polynomials::poly& p);

}  // namespace quellix::black_box_factorization
