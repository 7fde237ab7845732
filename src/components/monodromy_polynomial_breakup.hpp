#pragma once
// Monodromy breakup of one polynomial. The d witness points b + t(j) v of
// a hypersurface p = 0 on one line are moved around loops of random lines
// by the hypersurface sampler, and the points that a loop permutes into
// each other are joined into one group of the partition (monodromy
// partitions). A first loop through two random lines is followed by new
// loops, each through one new random line and back along every line
// visited before, until the points form one group or ten good maps in a
// row have not lowered the number of groups. Nothing certifies the groups.
//
// ep is the caller's evaluation form of p; the forms of the n partial
// derivatives (n the last index of b) are built per call. After every
// move the points are refined on the target line by the silent refiner
// (at most 4 steps a root, tolerance 1e-13; 1e-14 in the reporting new
// loops). A map is good when every point before the loop was matched
// (real and imaginary parts within 1e-8) by some path end; a bad map is
// not applied. The caller's b, v and t never change.
//
// Bounds: after 10 bad first loops in a row the breakup returns the
// partition as it came, and after 10 new loops in a row that applied no
// map it returns the partition as it stands. The reporting forms write
// what the sampler writes, every map, and "The map is not good for
// processing." after a bad first loop; neither the partition nor a
// summary.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_veclists.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"
#include "vectors/standard_natural_vecvecs.hpp"

namespace quellix::monodromy_polynomial_breakup {

using standard_complex_poly_functions::eval_poly;
using standard_complex_poly_sysfun::eval_poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_vectors::vector;
using standard_natural_vecvecs::link_to_vecvec;
using natural_vector = standard_natural_vectors::vector;

// The lines visited by one breakup, walked in lockstep: base points,
// directions and the parameters of the images of the given points on each
// line, every vector a copy of its own, line 1 the given line. The lists
// are released with the record.
struct visited_lines {
  standard_complex_veclists::list bases, bases_last;
  standard_complex_veclists::list directions, directions_last;
  standard_complex_veclists::list points, points_last;

  visited_lines() = default;
  visited_lines(const visited_lines&) = delete;
  visited_lines& operator=(const visited_lines&) = delete;
  ~visited_lines();
  void append(const vector& b, const vector& v, const vector& t);
  [[nodiscard]] natural length() const;
};

// True when no entry is 0 (also for an empty map).
[[nodiscard]] bool good_map(const natural_vector& map);
// Array 0..n: a copy of ep, then the forms of the derivatives of p in the
// unknowns 1..n.
[[nodiscard]] eval_poly_sys eval_sys(natural n, const poly& p, const eval_poly& ep);

// The first loop through two new random lines; true when its map was bad
// (then nothing changed). A good one appends the given line and the two
// new ones to lines and joins the groups its map connects.
[[nodiscard]] bool first_loop(const eval_poly_sys& eps, visited_lines& lines, const vector& b,
                              const vector& v, const vector& t, link_to_vecvec& factors,
                              natural& nf);
[[nodiscard]] bool first_loop(text_files::file_type& file, bool output, const eval_poly_sys& eps,
                              visited_lines& lines, const vector& b, const vector& v,
                              const vector& t, link_to_vecvec& factors, natural& nf);
// A new loop through one new random line and back along each visited
// line from the second on; true when it applied a map. It stops at a bad
// map (the new line then not kept), at one group, or once count passes 9;
// otherwise the new line is kept after the walk.
bool new_loop(const eval_poly_sys& eps, visited_lines& lines, const vector& b, const vector& v,
              const vector& t, link_to_vecvec& factors, natural& nf, natural& count);
bool new_loop(text_files::file_type& file, bool output, const eval_poly_sys& eps,
              visited_lines& lines, const vector& b, const vector& v, const vector& t,
              link_to_vecvec& factors, natural& nf, natural& count);

void monodromy_breakup(const poly& p, const eval_poly& ep, const vector& b, const vector& v,
                       const vector& t, link_to_vecvec& factors);
void monodromy_breakup(text_files::file_type& file, const poly& p, const eval_poly& ep,
                       const vector& b, const vector& v, const vector& t, bool output,
                       link_to_vecvec& factors);

}  // namespace quellix::monodromy_polynomial_breakup
