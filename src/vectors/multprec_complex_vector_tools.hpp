#pragma once
// Conversions of complex vectors, vectors of vectors and arrays of them
// between double precision and multiprecision, and the precision of the
// numbers they hold. The conversions make new numbers: a result shares
// nothing with its argument. Null entries stay null and are passed over.
#include "vectors/multprec_complex_vecvecs.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::multprec_complex_vector_tools {

// Every entry with 16 significant digits per part.
multprec_complex_vectors::vector create(const standard_complex_vectors::vector& v);
multprec_complex_vecvecs::vecvec create(const standard_complex_vecvecs::vecvec& v);
multprec_complex_vecvecs::array_of_vecvecs create(
    const standard_complex_vecvecs::array_of_vecvecs& v);
// Every entry to the nearest double-precision complex number.
standard_complex_vectors::vector round(const multprec_complex_vectors::vector& v);
// Every number brought to the size, rounding or expanding.
void set_size(multprec_complex_vectors::vector& v, natural size);
void set_size(multprec_complex_vecvecs::vecvec& v, natural size);
void set_size(multprec_complex_vecvecs::array_of_vecvecs& v, natural size);

}  // namespace quellix::multprec_complex_vector_tools
