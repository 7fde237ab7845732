#include "polynomials/polynomials_initialisation.hpp"

#include "polynomials/line_breaks.hpp"
#include "polynomials/multprec_complex_polynomials.hpp"

namespace quellix::polynomials_initialisation {

namespace {
bool done = false;
}  // namespace

void initialise_polynomials() {
  if (done) return;
  line_breaks::initialise();                   // the column count is 0
  multprec_complex_polynomials::initialise();  // one_term and one_poly
  done = true;
}

}  // namespace quellix::polynomials_initialisation
