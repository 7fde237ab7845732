#pragma once
// All roots of one polynomial in one unknown by the Durand-Kerner
// (Weierstrass) iteration, with Horner evaluation, the derivative and a
// Newton step on the approximations.
//
// A polynomial is a coefficient vector p(0..d): p(i) is the coefficient of
// x^i and p(d) the leading one. The approximations z (one per root, indexed
// as the caller likes) are updated in place; res, err, rco and res vectors
// must hold every index of z (else constraint_error). Sizes are |re| + |im|.
#include "numbers/standard_natural_numbers.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"

namespace quellix::standard_durand_kerner {

using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;

// p(x) by Horner's rule; p must have an entry (else constraint_error).
complex_number horner(const vector& p, const complex_number& x);
// The coefficients of p', indexed 0..d-1 (empty for a constant).
vector derivative(const vector& p);
// One Newton step z := z - p(z)/dp(z); err, rco and res are the sizes of the
// correction, of dp(z) and of p(z), all at the old z.
void newton(const vector& p, const vector& dp, complex_number& z, double& err, double& rco,
            double& res);
// The step on every z(i) in index order, with err(i), rco(i), res(i).
void newton(const vector& p, const vector& dp, vector& z, standard_floating_vectors::vector& err,
            standard_floating_vectors::vector& rco, standard_floating_vectors::vector& res);
// One sweep over z in index order for a monic p; each updated approximation
// is used at once; res(i) is p at the new z(i).
void dk(const vector& p, vector& z, vector& res);
// Sweeps dk on p made monic (divided by p(d) unless p(d) is exactly 1) until
// the largest |res(i)| is at most eps (fail false) or max sweeps are done
// (fail true); nb is the number of sweeps. An error during the sweeps (a
// number that is no longer finite) ends them with fail true, z and res as
// far as they got; it is not passed on.
void silent_durand_kerner(const vector& p, vector& z, vector& res, natural max, double eps,
                          natural& nb, bool& fail);

}  // namespace quellix::standard_durand_kerner
