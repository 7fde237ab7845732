#pragma once
// Deflation of whole solution lists, then clustering: two drivers of
// standard_deflation_methods (declared here, in the module's namespace).
//
// Both refine the solutions of sols one after the other, with output
// writing "SOLUTION #" i " :" before solution i and the reports of its
// steps, deflations and multipliers to file; solutions equal within
// 1.0E-8 in the n coordinates of p's unknowns (n those of p(1)) then make
// one solution whose multiplicity is the size of its group.
//
// symbolic_deflation_and_clustering: per solution at most max steps by
// singular values on the system of the current node of a deflation tree,
// a step of rank below the unknowns followed (until dmax deflations) by a
// move to the child of rank + 1 multipliers, made once and shared, and
// the solution extended by its multipliers; a step not so followed ends
// the solution when err <= tol_err or res <= tol_res. Each solution ends
// on its node ("Convergence criteria" " are reached for solution " or
// " NOT reached for solution " i "."), the nodes are clustered, and the
// tree is written, one file per node named from name, then released. The
// driver works on copies: the records of sols are never changed.
//
// algorithmic_deflation_and_clustering: per solution Newton runs of max
// steps on p and then on the deflated systems of the algorithmic form, at
// most min(dmax, 3) levels, until full rank or a multiplier residual above
// 0.1; the records of sols are refined in place (the coordinates of p's
// unknowns, err, rco and res of the last run), then clustered, and one
// solution per group stays. An empty list comes back unchanged, with
// nothing written. name, tol_err and tol_res are not used.
//
// Errors pass to the caller after the drivers release their storage.
#include <string>

#include "newton/standard_deflation_methods.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::standard_deflation_methods {

void symbolic_deflation_and_clustering(file_type& file, const std::string& name,
                                       const standard_complex_poly_systems::poly_sys& p,
                                       const standard_complex_solutions::solution_list& sols,
                                       bool output, natural max, natural dmax, double tol_err,
                                       double tol_res, double tol);

void algorithmic_deflation_and_clustering(file_type& file, const std::string& name,
                                          const standard_complex_poly_systems::poly_sys& p,
                                          standard_complex_solutions::solution_list& sols,
                                          bool output, natural max, natural dmax, double tol_err,
                                          double tol_res, double tol);

}  // namespace quellix::standard_deflation_methods
