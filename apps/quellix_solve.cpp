// The black-box solver on a system in a file:
//
//   quellix_solve [input file [output file]]
//
// The system is read from the input file, solved without questions and
// reported on the output file, and the solutions are appended to the input
// file. A missing output file is asked for (or declined, and the report
// goes to the screen); a missing input file, or one that does not read, is
// asked for too, and then nothing is appended. One polynomial is solved on
// its own, a square linear system at once, any other system by root
// counting, a start system and path tracking. The exit code is 0 on
// success, 3 when a factorization of one polynomial is not certified
// (its report says so), 1 after an error and 2 on a wrong command line.
// --help or -h prints the usage, the input format and the exit codes on
// standard output (exit code 0); any other argument that starts with "-"
// is no file name but a wrong command line (a file of such a name is
// given as ./-x).
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "black_box/black_box_solvers_mains.hpp"
#include "library/library_initialisation.hpp"
#include "numbers/text_files.hpp"
#include "numbers/time_stamps.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace {

namespace bs = quellix::black_box_solvers;

constexpr const char* usage = "usage: quellix_solve [input file [output file]]\n";

constexpr const char* help =
    "The input file: the number of polynomials n, or \"n m\" for n polynomials in m unknowns,\n"
    "then the polynomials, each ended by \";\", as in  2*x^2 - i*y + 1.5E-3;  (i or I: sqrt(-1)).\n"
    "Exit codes: 0 solved (the solutions are appended to the input file),\n"
    "  1 an error (the system did not read, or the solve failed), 2 a wrong command line,\n"
    "  3 one polynomial whose factorization is not certified (its report says so).\n"
    "QUELLIX_SEED=n (a nonzero whole number) fixes the random numbers: one seed, one run.\n";

int solve(std::string input, const std::string& output) {
  const quellix::time_stamps::calendar_time start = quellix::time_stamps::clock();
  bs::link_to_poly_sys p;
  {
    quellix::text_files::file_type file;
    bs::read_system(file, input, p);
    if (quellix::text_files::is_open(file)) quellix::text_files::close(file);
  }
  if (p == nullptr) {
    input.clear();
    quellix::standard_complex_poly_systems_io::get(p);
  }
  const bool append = !input.empty();
  if (p->length() == 1) {
    if (bs::single_main(input, output, (*p)(p->first()), append)) return 0;
    std::cerr << "quellix_solve: the factorization is not certified\n";
    return 3;
  }
  const quellix::integer n =
      p->empty() ? 0 : quellix::standard_complex_polynomials::number_of_unknowns((*p)(p->first()));
  if (bs::linear_main(input, output, *p, n, append))
    bs::square_main(input, output, start, p, append);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (a == "--help" || a == "-h") {
      std::cout << usage << help;
      return 0;
    }
  }
  bool wrong = argc > 3;
  for (int k = 1; k < argc; ++k) wrong = wrong || argv[k][0] == '-';
  if (wrong) {
    std::cerr << usage;
    return 2;
  }
  quellix::library_initialisation::initialise_library();
  try {
    return solve(argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "");
  } catch (const std::exception& e) {
    std::cerr << "quellix_solve: " << e.what() << '\n';
    return 1;
  }
}
