#pragma once
// Polynomial systems whose solutions are known by construction, drawn from
// a seed: the isolated roots with their multiplicities and the solution
// sets of positive dimension (each with a membership test), beside the
// text of the system.
//
// Each family builds its equations in local unknowns u, where the truth is
// plain (u2 - r(u1) and a univariate q(u1) with known factors, u1 times
// linear forms, ...), adds to later equations multiples of earlier ones
// (the ideal stays the same: the change is unitriangular) and substitutes
// u = A (x - x0), with A an integer matrix of determinant +-1 (a product of
// a few elementary row operations) and x0 an integer point away from the
// origin. Every coefficient of the system is an integer, written exactly,
// so the truth holds exactly for the text; the roots and sets are mapped
// back through x = x0 + A^-1 u. The families:
//  - multiple_root: q(u1) = prod (u1 - a_i)^m_i and u_j = r_j(u1) for
//    j = 2..n: one root of multiplicity 2 to 8 (at most 4 in 4 or 5
//    unknowns; at times a second one of 2 or 3) among simple roots, in 2
//    to 5 unknowns; the local ring at a root is C[u1]/(u1 - a_i)^m_i, of
//    dimension m_i;
//  - grid_roots: prod (u1 - a_i)^alpha_i and prod (u2 - b_j)^beta_j (and
//    u3 = r(u1, u2)): the roots (a_i, b_j) of multiplicity alpha_i beta_j,
//    at most 8, whose local rings are not those of one unknown;
//  - root_sizes: simple roots (and at times double ones) whose coordinates
//    span 1/64 to 64, through a linear change without shift (x0 = 0);
//  - shared_factor: u1 l_i(u) for i = 1..n (the last at times times one
//    more linear form), n = 2 or 3: the line or plane u1 = 0, and the
//    common points of the linear forms off it (one of them at times on it,
//    and then no isolated root);
//  - line_and_points, twisted_cubic: a l1, b l2, a l3 + b l4 in 3 unknowns
//    with a = u1, b = u2 (a line) or a = u2 - u1^2, b = u3 - u1 u2 (a
//    twisted cubic); the isolated points are those of a = l2 = l4 = 0,
//    b = l1 = l3 = 0 and l1 = l2 = a l3 + b l4 = 0 off the curve, each the
//    roots of one polynomial on a line;
//  - paths_to_infinity: simple roots of q(u1) and c u2 = u1^d + c s(u1),
//    d = 2..4, c = 1, 100 or 10000 (the paths to infinity grow large late
//    or early), q mixed with the other equation: a root count far above the
//    roots;
//  - fixed_double_root, fixed_twisted_cubic, fixed_line_and_point: three
//    systems as users wrote them, the same on every seed (a double root and
//    a path to infinity; a twisted cubic and a point off it; a line and a
//    point off it).
// A draw whose points come closer than a tenth of their size to one
// another or to a set, whose simple roots are not regular, or (with x0)
// whose multiple roots lie within 0.5 of the origin, is drawn again from
// the next sub-seed. The draws use a generator of their own,
// so a seed gives the same system on every platform.
#include <complex>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quellix::test_support::known_structure_systems {

using cplx = std::complex<double>;
using point = std::vector<cplx>;

struct isolated_root {
  point x;
  int multiplicity = 1;
};

// A solution set of positive dimension. off(x) is the largest of the
// residuals of its defining equations at x, each relative to the size of
// its terms there: about the distance of x to the set relative to its
// size, 0 on it. sample(t) is a point of the set for any complex t.
struct component {
  std::string name;
  int dimension = 1;
  std::function<double(const point&)> off;
  std::function<point(cplx)> sample;
};

struct known_system {
  std::string family;
  std::uint64_t seed = 0;
  int unknowns = 0;
  // The names of the unknowns, in the order of the coordinates of the
  // points below (x1, x2, ... for the drawn families).
  std::vector<std::string> names;
  // The equations, each a polynomial in those names without its ";".
  std::vector<std::string> equations;
  std::vector<isolated_root> roots;
  std::vector<component> components;
  // The product of the degrees of the equations.
  long total_degree = 0;
};

// The names of the families, in the order above.
const std::vector<std::string>& family_names();
// The system of the family drawn from seed; raises std::invalid_argument
// for an unknown family.
known_system draw(const std::string& family, std::uint64_t seed);
// The sum of the multiplicities of the isolated roots.
long sum_of_multiplicities(const known_system& s);
// The input text of the system: the number of equations on the first
// line, then the equations, one a line, each ended by ";".
std::string system_text(const known_system& s);
// The largest |a_i - b_i| over the size of b (the largest |b_i|, at least
// 1e-3): the distance of a to b relative to b.
double relative_distance(const point& a, const point& b);

}  // namespace quellix::test_support::known_structure_systems
