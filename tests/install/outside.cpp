// Uses the installed library: reads a polynomial from a string, evaluates it
// at a point, and checks that the floating-point operations were compiled
// without contraction into fused multiply-adds (the usage requirements of
// the installed targets), whatever flags this program's build gives.
#include <cstdio>

#include "numbers/numbers_initialisation.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace {

// a * a - b for a = 1 + 2^-30, b = 1 + 2^-29: the product rounds to b, so
// the result is 0; a fused multiply-add gives 2^-60.
double contracted_or_not(double a, double b) { return a * a - b; }

}  // namespace

int main() {
  using namespace quellix;
  numbers_initialisation::initialise_numbers();
  symbol_table::init(2);
  const auto p = standard_complex_poly_strings::parse(2, "x^2 - 2*x*y + 3;");
  standard_complex_vectors::vector x(1, 2);
  x(1) = standard_complex_numbers::create(3.0);
  x(2) = standard_complex_numbers::create(1.0);
  const auto y = standard_complex_poly_functions::eval(p, x);
  std::printf("p(3, 1) = %g%+gi\n", y.re, y.im);
  int failures = 0;
  if (y.re != 6.0 || y.im != 0.0) {
    std::printf("FAILED: p(3, 1) is not 6\n");
    ++failures;
  }
  volatile double a = 1.0 + 0x1p-30, b = 1.0 + 0x1p-29;
  const double r = contracted_or_not(a, b);
  if (r != 0.0) {
    std::printf("FAILED: a * a - b = %a, contracted into a fused multiply-add\n", r);
    ++failures;
  }
  symbol_table::clear();
  return failures == 0 ? 0 : 1;
}
