#pragma once
// The road of one request of the Java bridge, apart from the virtual
// machine. A polynomial system serialized as one string is stored in the
// systems container, solved by the black-box solver, and its solutions are
// copied out as the four values that the bridge writes into the fields of
// its class. Everything goes through the C functions of syscon and solcon.
//
// The string: fields apart by "$" (a run of them counts as one, a leading
// or trailing one is ignored): the number of polynomials N, then pairs of
// the number of unknowns n of polynomial k and its text, k = 1, 2, ... as
// long as pairs remain. Numbers are read as atoi reads them (blanks, a
// sign, the digits up to the first other character; no digits give 0).
//
// The polynomials stored hold together at most
// reading_limits::max_exponent_slots exponent slots (terms times the
// unknowns declared), as a system read from a file does: the systems
// container holds its budget over all it stores, and past it the line
// "<terms> terms in <unknowns> unknowns need <slots> exponent slots (terms
// times unknowns), beyond the limit <limit>" comes before the failure of
// storing.
//
// Each failed step writes its line on the current output and stops:
//   "Quellix ERROR: Could not read the serialized system."  (no N, or a
//        number of unknowns without a text after it; the line "the
//        serialized system holds no number of polynomials", or "the
//        serialized system declares 3 polynomials and holds 1, then a
//        number of unknowns without its polynomial", comes first)
//   "Quellix ERROR: Could not initialize system container."  (an N beyond
//        2^20 after the line of job 23, "the system declares 2000000
//        polynomials; at most 1048576 are read")
//   "Quellix ERROR: Could not store the specified polynomial."  (an n
//        beyond 2^20 after the line of job 76, "polynomial 1 declares
//        2000000 unknowns; at most 1048576 are read")
//   "Quellix ERROR: Could not solve the system."
//   "Quellix ERROR: Could not determine number of solutions."
//   "Quellix ERROR: Could not determine dimension of solutions."
//   "Quellix ERROR: Could not allocate memory for solution serialization."
//   "Quellix ERROR: Could not retrieve a solution."
// and gives the failure result: no ints, no doubles, -1 solutions of
// dimension 0, so that a failed call is told from one that found no
// solution. The solutions container is emptied before the solve, so the
// result holds this call's solutions alone; after every call, stopped or
// not, both containers are empty.
#include <string_view>
#include <vector>

namespace quellix::quellix4java_quellix {

struct solved_system {
  std::vector<int> ints;        // the multiplicity of each solution
  std::vector<double> doubles;  // 2n + 5 per solution: t, the coordinates, err, rco, res
  int number_of_solutions = -1;
  int dimension_of_solutions = 0;
};

solved_system solve_system_with_qlx(std::string_view serialized);

}  // namespace quellix::quellix4java_quellix
