#pragma once
// The witness set of one polynomial p in n unknowns. Its d witness points
// on a random line b + t v (b drawn before v, unit-circle entries) and the
// witness set file, the embedded system of 2n - 1 equations in x1..xn,
// zz1..zz(n-1) (p with random slack terms, the slack unknowns, the n - 1
// hyperplanes of the line each plus its slack unknown), "THE SOLUTIONS :"
// and the points with zero slack values. The names zz1..zz(n-1) join the
// symbol table and stay there. A polynomial of degree below 1 has no
// witness points: call_root_finder then raises constraint_error and
// writes nothing.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::hypersurface_witness_sets_io {

using standard_complex_polynomials::poly;
using standard_complex_vectors::vector;

// On standard input and output with tolerance 1.0E-12: asks whether to
// report every sweep, and on success for the name of the witness set file.
void call_root_finder(const poly& p);
// Writes the witness set to file (after the report of every sweep when
// output), then p, the residual norm and the verdict; returns fail, also
// when a point has a relative residual on p above 1.0E-8 (on_hypersurface;
// the verdict then says the accuracy is not reached; the interactive form
// then writes no witness set).
[[nodiscard]] bool call_root_finder(text_files::file_type& file, const poly& p, bool output,
                                    double eps);

// The witness set of the points b + t(i) v, to a file whose name it asks
// for (the file stays open), or to file.
void write_witness_set(natural n, const poly& p, const vector& b, const vector& v, const vector& t);
void write_witness_set(text_files::file_type& file, natural n, const poly& p, const vector& b,
                       const vector& v, const vector& t);

}  // namespace quellix::hypersurface_witness_sets_io
