#pragma once
// The conversions between the C arrays of the gateway and the library's
// numbers, vectors and strings. a and b are arrays of 32-bit C ints, c an
// array of C doubles, element 0 first; library vectors are indexed from 1,
// so v(k) goes with element k - 1. A complex number crosses as two doubles,
// real part first, a character as the int that holds its code.
//
// Every conversion reads or writes exactly the elements it names and never
// looks further. A null array where a conversion would touch an element
// raises constraint_error (before anything is read or written), and so does
// a negative count: the C caller may pass anything, and nothing is ever
// read or written through a bad pointer or a count that wrapped. A count of
// 0 touches nothing, so a null array goes with it.
//
// From int to character only the low 8 bits count, so a C caller that
// passes a signed char sign-extended (-23 for the character of code 233)
// gets the same character back.
#include <string>
#include <string_view>
#include <vector>

#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::assignments_with_c_arrays {

using standard_complex_numbers::complex_number;

// Raises constraint_error when p is null; what names the array and the job.
template <class T>
inline void require_array(const T* p, const char* what) {
  require(p != nullptr, what);
}

// Scalars from C: element 0 only.
void assign(const int* a, integer& i);
void assign(const double* c, double& x);
void assign(const double* c, complex_number& z);

// Vectors to C: exactly v.length() ints, doubles, or 2 v.length() doubles
// (re v(1), im v(1), re v(2), ...).
void assign(const standard_integer_vectors::vector& v, int* a);
void assign(const standard_natural_vectors::vector& v, int* a);
void assign(const standard_floating_vectors::vector& v, double* c);
void assign(const standard_complex_vectors::vector& v, double* c);

// Vectors from C into the caller's v, indexed 1..n (1..n/2 for the complex
// form, which reads n doubles as n/2 pairs; an odd n leaves the last one
// unread). A vector of another range raises constraint_error, and so does
// a negative entry for a natural vector, before v changes.
void assign(integer n, const int* a, standard_integer_vectors::vector& v);
void assign(integer n, const int* a, standard_natural_vectors::vector& v);
void assign(integer n, const double* c, standard_floating_vectors::vector& v);
void assign(integer n, const double* c, standard_complex_vectors::vector& v);

// Scalars to C: element 0 (and 1 for the complex number).
void assign(integer i, int* a);
void assign(double x, double* c);
void assign(const complex_number& z, double* c);

// The string of the n characters whose codes a[0..n-1] hold (low 8 bits);
// n beyond reading_limits::max_count raises constraint_error first.
std::string c_integer_array_to_string(integer n, const int* a);
// The codes of the first n characters of s, 0..255, in a new array that the
// caller owns (n beyond the length of s raises constraint_error).
std::vector<int> string_to_c_integer_array(integer n, std::string_view s);
// The codes of the characters of s as a vector 1..length of s.
standard_integer_vectors::vector string_to_integer_vector(std::string_view s);

}  // namespace quellix::assignments_with_c_arrays
