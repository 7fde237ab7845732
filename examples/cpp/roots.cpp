// A system built from its text, solved by the black-box solver, and every
// root printed with its status: the parabola y = (x - 1)^2 + 1 and the
// circle of radius 1 around (1, 2), which touch at (1, 1) (a double root)
// and cross at (0, 2) and (2, 2).
#include <cmath>
#include <cstdio>
#include <string>

#include "black_box/black_box_solvers.hpp"
#include "library/library_initialisation.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"

namespace {

namespace bs = quellix::black_box_solvers;
namespace sl = quellix::standard_complex_solutions::list_of_solutions;
namespace st = quellix::symbol_table;

// A number to 6 decimals, without the sign of a zero.
double shown(double v) { return std::round(v * 1.0E6) / 1.0E6 + 0.0; }

// The name of unknown i, as the text named it.
std::string name_of(quellix::natural i) {
  const st::symbol s = st::get(i);
  std::string name(s.places.begin(), s.places.end());
  return name.substr(0, name.find(' '));
}

}  // namespace

int main() {
  quellix::library_initialisation::initialise_library();
  // The random numbers of the solve (its gamma) from a fixed seed, so that
  // every run gives the same roots in the same order (the library seeds
  // them from the process id).
  quellix::standard_random_numbers::set_seed(2026);
  const char* text = "x^2 - 2*x - y + 2; x^2 - 2*x + y^2 - 4*y + 4;";
  st::init(2);  // two unknowns, named in the order the text first uses them
  const bs::poly_sys p = quellix::standard_complex_poly_strings::parse(2, 2, text);
  quellix::natural rc = 0;
  bs::solution_list sols;
  bs::solve(p, rc, sols);
  std::printf("root count %d, %d roots\n", static_cast<int>(rc),
              static_cast<int>(sl::length_of(sols)));
  for (auto l = sols; !sl::is_null(l); l = sl::tail_of(l)) {
    const auto& s = *sl::head_of(l);
    std::printf("%s m = %d", bs::status_name(bs::status_of(s)), static_cast<int>(s.m));
    for (quellix::integer i = 1; i <= s.n; ++i)
      std::printf("  %s = %.6f %+.6f*i", name_of(static_cast<quellix::natural>(i)).c_str(),
                  shown(s.v(i).re), shown(s.v(i).im));
    std::printf("\n");
  }
  return 0;
}
