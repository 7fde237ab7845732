#pragma once
// Newton's method along a line b + t v for the roots t of p(b + t v): single
// steps, refiners of lists of roots and the refinement of multiple roots on
// random derivatives of p. hypersurface_samplers gathers this header with
// its root finder and sampler.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::hypersurface_samplers {

using standard_complex_numbers::complex_number;
using standard_complex_poly_sysfun::eval_poly_sys;
using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_vectors::vector;
using natural_vector = standard_natural_vectors::vector;

// x := b + t v, into x's own storage (over b's range).
void point_on_line(const vector& b, const vector& v, const complex_number& t, vector& x);

// ---------------------------------------------------------------------------
// Newton steps along the line.

// f := p(b + t v), dt := -(f / (df/dt)), t := t + dt.
void newton(const eval_poly_sys& ep, const vector& b, const vector& v, complex_number& t,
            complex_number& f, complex_number& dt);
// The same with the caller's work vector x over b's range: allocates nothing.
void newton(const eval_poly_sys& ep, const vector& b, const vector& v, complex_number& t,
            complex_number& f, complex_number& dt, vector& x);
// The same with dt := -((m f) / (df/dt)), for a root of multiplicity m.
void modified_newton(const eval_poly_sys& ep, const vector& b, const vector& v, natural m,
                     complex_number& t, complex_number& f, complex_number& dt);

// ---------------------------------------------------------------------------
// Refiners: at most maxit steps per root, by increasing index; a root stops
// after the step with |res(i)| < eps or |err(i)| < eps. The reporting forms
// write per root "Refined root i : t(i)" and its err, res, number of steps
// and "  success." or "  failure."; the one with multiplicities stops only
// on |err(i)| < eps.

void silent_refiner(const eval_poly_sys& ep, const vector& b, const vector& v, vector& t,
                    vector& res, vector& err, double eps, natural maxit);
void silent_refiner(const eval_poly_sys& ep, const vector& b, const vector& v,
                    const natural_vector& m, vector& t, vector& res, vector& err, double eps,
                    natural maxit);
void reporting_refiner(text_files::file_type& file, const eval_poly_sys& ep, const vector& b,
                       const vector& v, vector& t, vector& res, vector& err, double eps,
                       natural maxit);
void reporting_refiner(text_files::file_type& file, const eval_poly_sys& ep, const vector& b,
                       const vector& v, const natural_vector& m, vector& t, vector& res,
                       vector& err, double eps, natural maxit);

// True at the first i with |err(i)| > tolr and |res(i)| > tolr, where tolr
// is tol |t(i)| when |t(i)| > 1, else tol.
[[nodiscard]] bool failure(const vector& t, const vector& err, const vector& res, double tol);

// rd(1) a copy of p, rd(j) the sum of v(i) times the derivative of rd(j-1)
// in unknown i: on the line, the (j-1)-th derivative of f. Over 1..k.
[[nodiscard]] link_to_poly_sys random_derivatives(natural n, natural k, const poly& p,
                                                  const vector& v);

// At most 8 Newton steps per root on forms built from p; true when a root
// fails the failure test with tolerance eps or a step of it raised.
[[nodiscard]] bool refine_roots(natural n, const poly& p, const vector& b, const vector& v,
                                vector& t, double eps);
[[nodiscard]] bool refine_roots(text_files::file_type& file, natural n, const poly& p,
                                const vector& b, const vector& v, vector& t, double eps);

// Root i refined as above on rd(m(i)) of rd := random_derivatives(n, maxm,
// p, v), stopping at the first root that fails (the later ones stay as they
// were). Returns that verdict; rdp receives rd, which the caller owns.
[[nodiscard]] bool refine_roots(natural n, natural maxm, const poly& p, const vector& b,
                                const vector& v, const natural_vector& m, vector& t, double eps,
                                link_to_poly_sys& rdp);
[[nodiscard]] bool refine_roots(text_files::file_type& file, natural n, natural maxm, const poly& p,
                                const vector& b, const vector& v, const natural_vector& m,
                                vector& t, double eps, link_to_poly_sys& rdp);

}  // namespace quellix::hypersurface_samplers
