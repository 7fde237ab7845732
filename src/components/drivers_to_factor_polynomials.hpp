#pragma once
// Factoring one polynomial with complex coefficients into its irreducible
// factors with their multiplicities, stage by stage with a timer each. The
// grouping of the witness points (by monodromy loops, or combinatorially
// by linear traces), the linear-trace certification (monodromy only), the
// interpolation of every factor, and the validation, the largest
// coefficient of p minus the product of the factors raised to their
// multiplicities. The dialogue "Numerical Factorization of Complex
// Multivariate Polynomials" reads the polynomial from a file or from
// standard input, normalises it and reports on standard output or on a
// file of the user's; the named forms write every factor to a file of its
// own, the name followed by "_f" and the factor's number (created anew, an
// existing file of that name replaced).
//
// A factorization that finds no witness points reports "Failed to compute
// witness points." and leaves factors as they came (all callers pass
// null), so no factor file is written. The silent factor also fails when
// the certificate exceeds 1.0e-8, and then does not interpolate. Every
// entry that returns factors returns fail = true when their product misses
// p: when the largest coefficient of p minus the product exceeds 1.0e-6
// times the largest coefficient of p (at least 1), p normalised first
// when it is not (the factors are). Such factors are still returned and
// reported, with their validation. Files
// opened here close when the run ends, also on an exception.
#include <string>

#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"
#include "vectors/standard_natural_vecvecs.hpp"

namespace quellix::drivers_to_factor_polynomials {

using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_vectors::vector;
using standard_natural_vecvecs::link_to_vecvec;
using natural_vector = standard_natural_vectors::vector;

// The whole dialogue; the named form then writes the factor files.
void driver_to_factor_polynomial();
void driver_to_factor_polynomial(const std::string& name);
// The questions on the report and the method, then the factorization of p.
void factor(natural n, const poly& p, link_to_poly_sys& factors);

// The stages with their report on standard output, or on file (with the
// reports of the factorization services, and output passed to the
// monodromy loops); true when the witness points could not be computed or
// the product of the factors misses p.
bool driver_to_factor(bool monodromy, natural n, const poly& p, link_to_poly_sys& factors);
bool driver_to_factor(text_files::file_type& file, bool output, bool monodromy, natural n,
                      const poly& p, link_to_poly_sys& factors);
// The same, with the validation of the report in residual (infinite when
// the witness points could not be computed).
bool driver_to_factor(text_files::file_type& file, bool output, bool monodromy, natural n,
                      const poly& p, link_to_poly_sys& factors, double& residual);
// The stages without a report; b and v receive the line.
void factor(bool monodromy, natural n, const poly& p, vector& b, vector& v, vector& wp,
            natural_vector& mw, natural_vector& mf, link_to_vecvec& deco, bool& fail,
            link_to_poly_sys& factors);

// Per factor: "factor i :", its terms one a line, "with multiplicity = "
// and mf(i).
void write_factors(text_files::file_type& file, const poly_sys& factors, const natural_vector& mf);
// Factor i to the file name_fi: "1  " and its number of unknowns, then its
// terms one a line.
void write_factors(const std::string& name, const poly_sys& factors);

// Whether a validation residual of factors of p is within the bound above.
[[nodiscard]] bool validated(const poly& p, double residual);
// The largest absval of a coefficient, 0.0 for zero.
[[nodiscard]] double maximal_coefficient_norm(const poly& p);
// maximal_coefficient_norm(p - the product of the factors); the reporting
// form writes p, the product and the residual.
[[nodiscard]] double multiply_factors(const poly& p, const poly_sys& factors,
                                      const natural_vector& mf);
[[nodiscard]] double multiply_factors(text_files::file_type& file, const poly& p,
                                      const poly_sys& factors, const natural_vector& mf);

}  // namespace quellix::drivers_to_factor_polynomials
