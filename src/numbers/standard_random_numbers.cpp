#include "numbers/standard_random_numbers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "numbers/machines.hpp"
#include "numbers/standard_mathematical_functions.hpp"

namespace quellix::standard_random_numbers {

namespace {

constexpr integer modulus = 2147483647;
constexpr integer multiplier = 16807;
constexpr double pi = 3.141592653589793;

integer seed = machines::process_id();

// One step: the wrapped product reduced to 0 .. modulus-1 (floored), then
// the draw (seed / modulus) * 2 - 1.
double draw() {
  const integer p = standard_integer_numbers::times(seed, multiplier);
  seed = standard_integer_numbers::rmd(p, modulus);
  return (static_cast<double>(seed) / 2147483647.0) * 2.0 - 1.0;
}

// x rounded to the nearest integer, halves away from zero. The sums and
// differences of random(a, b) wrap, so x is kept inside the 32-bit range
// before the conversion.
integer rounded(double x) {
  const double r = std::trunc(x >= 0.0 ? x + 0.5 : x - 0.5);
  return static_cast<integer>(std::clamp(r, -2147483648.0, 2147483647.0));
}

}  // namespace

bool environment_seed(integer& s) {
  const char* text = std::getenv("QUELLIX_SEED");
  if (text == nullptr || *text == '\0') return false;
  const char* c = text;
  const bool negative = *c == '-';
  if (*c == '-' || *c == '+') ++c;
  if (*c == '\0') return false;
  std::int64_t k = 0;
  for (; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
    k = k * 10 + (*c - '0');
    if (k > std::int64_t{2147483648}) return false;  // no overflow: only the range matters
  }
  if (negative) k = -k;
  // Seed 0 would draw -1 for ever (the product stays 0): not a seed to fix.
  if (k == 0 || k > std::int64_t{2147483647} || k < -std::int64_t{2147483648}) return false;
  s = static_cast<integer>(k);
  return true;
}

void initialise() {
  integer s = 0;
  seed = environment_seed(s) ? s : machines::process_id();
}

void set_seed(integer s) { seed = s; }

integer random(integer a, integer b) {
  const double d = draw();
  const double width = static_cast<double>(standard_integer_numbers::minus(b, a));
  const double sum = static_cast<double>(standard_integer_numbers::plus(a, b));
  return rounded((d * width + sum) * 0.5);
}

double random() { return draw(); }

complex_number random_complex() {
  const double first = draw();
  const double second = draw();
  return {second, first};
}

complex_number random(double r) {
  const double angle = draw() * pi;
  return {r * standard_mathematical_functions::cos(angle),
          r * standard_mathematical_functions::sin(angle)};
}

complex_number random1() {
  const double angle = draw() * pi;
  return {standard_mathematical_functions::cos(angle), standard_mathematical_functions::sin(angle)};
}

}  // namespace quellix::standard_random_numbers
