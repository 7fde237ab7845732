#pragma once
// The dialogue on the settings of the homotopy
//   H(x,t) = a*(1-t)^k * Q(x) + t^k * P(x), t from 0 to the target,
// and the creation of the module's homotopy with them. In double precision
// when at most 16 decimal places are asked, else in multiprecision; after a
// projective transformation of both systems and of the start solutions
// when one is asked (in either precision, as the summary on the file says).
//
// The menu runs on the current input and output; only the summary of the
// chosen settings goes to the file the caller hands in. The decimal places
// are at most reading_limits::max_decimal_places (10^4) and k at most
// reading_limits::max_power (100: t^k then stays a normal double for every
// t from 0.001 on, where a k above 1074 makes t^k vanish already at t = 1/2
// and the homotopy degenerate); a larger answer is asked again.
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::drivers_for_homotopy_creation {

using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;

// d: decimal places (more than 16 is multiprecision); k: the power of t.
struct places_and_power {
  natural d = 16;
  natural k = 2;
};

struct settings {
  natural d = 16;
  natural k = 2;
  bool proj = false;
};

// d = 16, k = 2; a := a random complex number of modulus one, t := 1.
places_and_power default_homotopy_settings(complex_number& a, complex_number& t);
// The same with proj = false.
settings default_homotopy_settings_with_proj(complex_number& a, complex_number& t);

// The menu "dkatp0" on the settings until 0 is typed; then the settings on
// file.
settings menu_for_homotopy_settings(text_files::file_type& file, natural d, natural k,
                                    complex_number& a, complex_number& t, bool proj);
// The menu "dkat0", without the projective transformation.
places_and_power menu_for_homotopy_settings(text_files::file_type& file, natural d, natural k,
                                            complex_number& a, complex_number& t);

// The help texts on k and on t, on the current output.
void info_on_power();
void info_on_target();

// The menu on the defaults, then the homotopy of target p and start q,
// which must be n equations over one index range (the systems are
// homogenized in place and sols extended by a last coordinate 1 when the
// projective transformation is chosen). target := the chosen t; returns d.
natural driver_for_homotopy_construction(text_files::file_type& file, poly_sys& p, poly_sys& q,
                                         solution_list& sols, complex_number& target);

}  // namespace quellix::drivers_for_homotopy_creation
