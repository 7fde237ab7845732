/*
 * Groups the witness points of one polynomial by tracking them around closed chains of random
 * lines and joining the points that trade places. The breakup repeats the first loop until its map
 * is good, then runs new loops; both pass their maps to add_map of the partition. They share a
 * state made of references, so the next loop sees the lines, factors and nf that the last one
 * left. Entry j on each recorded line is the image of start point j, which lets map indices from
 * different lines serve as labels of one partition.
 */
#include "components/monodromy_polynomial_breakup.hpp"

#include <utility>

#include "components/hypersurface_samplers.hpp"
#include "components/monodromy_partitions.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::monodromy_polynomial_breakup {

namespace tf = text_files;
namespace hs = hypersurface_samplers;
namespace mp = monodromy_partitions;
namespace vl = standard_complex_veclists;
namespace srv = standard_random_vectors;

namespace {

constexpr double first_tolerance = 1.0e-13;
constexpr double reporting_tolerance = 1.0e-14;
constexpr natural newton_steps = 4;
// Far wider than the refinement tolerances, so the small error that a converged refinement leaves
// does not spoil a match.
constexpr double match_tolerance = 1.0e-8;
constexpr natural stalled_maps = 9;  // count > 9 ends the breakup
constexpr natural loop_bound = 10;   // bad first loops, idle new loops

// What the loops of one breakup share: where they report (file null:
// silently; with output also the sampler's steps), the system of the
// polynomial and its derivatives, the lines visited, the start line (b, v)
// with its witness points t, and the caller's factors and their number.
struct loop_state {
  // Apart from output, the members point or refer to objects held elsewhere, which must outlive
  // the state.
  tf::file_type* file;
  bool output;
  const eval_poly_sys& eps;
  visited_lines& lines;
  const vector& b;
  const vector& v;
  const vector& t;
  link_to_vecvec& factors;
  natural& nf;
};

// s moved from the line (b0, v0) to (b1, v1) and refined there.
void move(const loop_state& state, const vector& b0, const vector& v0, const vector& b1,
          const vector& v1, vector& s, double tol) {
  tf::file_type* file = state.file;
  const eval_poly_sys& eps = state.eps;
  if (file != nullptr)
    hs::reporting_hypersurface_sampler(*file, eps, b0, v0, b1, v1, state.output, s);
  else
    hs::silent_hypersurface_sampler(eps, b0, v0, b1, v1, s);
  vector res(s.first(), s.last()), err(s.first(), s.last());
  // res and err are dropped here; whether the points arrived is judged later, when the caller
  // matches them.
  hs::silent_refiner(eps, b1, v1, s, res, err, tol, newton_steps);
}

// A null link counts as 0 groups, not 1, so the nf != 1 test in breakup does not take it for a
// finished partition.
natural groups(const link_to_vecvec& factors) {
  return factors ? mp::number_of_factors(*factors) : 0;
}

bool do_first_loop(const loop_state& state) {
  const auto& [file, output, eps, lines, b, v, t, factors, nf] = state;
  const vector b1 = srv::random_complex_vector(b.first(), b.last());
  const vector v1 = srv::random_complex_vector(v.first(), v.last());
  const vector b2 = srv::random_complex_vector(b.first(), b.last());
  const vector v2 = srv::random_complex_vector(v.first(), v.last());
  vector s = t;
  move(state, b, v, b1, v1, s, first_tolerance);
  // s is moved in place, so its values on each intermediate line are copied before it travels on.
  const vector t1 = s;
  move(state, b1, v1, b2, v2, s, first_tolerance);
  const vector t2 = s;
  move(state, b2, v2, b, v, s, first_tolerance);
  // Entry i names the path that ended at t(i): if paths 1 and 2 swap their ends and path 3 returns
  // to its start, the map is 2 1 3. Joining is symmetric, so this direction serves as well as its
  // inverse.
  const natural_vector map = mp::map(t, s, match_tolerance);
  if (file != nullptr) mp::write_map(*file, map);
  if (!good_map(map)) {
    if (file != nullptr) tf::put_line(*file, "The map is not good for processing.");
    return true;
  }
  // Lines are recorded only once the map is good, so a failed try leaves nothing behind and
  // breakup can simply call again. The start line goes in first because do_new_loop skips the head
  // of the lists.
  lines.append(b, v, t);
  lines.append(b1, v1, t1);
  lines.append(b2, v2, t2);
  mp::add_map(factors, nf, map);
  return false;
}

bool do_new_loop(const loop_state& state, natural& count) {
  const auto& [file, output, eps, lines, b, v, t, factors, nf] = state;
  const double tol = file != nullptr ? reporting_tolerance : first_tolerance;
  const vector bs = srv::random_complex_vector(b.first(), b.last());
  const vector vs = srv::random_complex_vector(v.first(), v.last());
  vector ss = t;
  move(state, b, v, bs, vs, ss, tol);
  // nf must hold the current number of groups on entry, or the first comparison with prev would
  // misjudge whether a map joined anything.
  natural prev = nf;
  bool none = true;
  vl::list bi = lines.bases, vi = lines.directions, ti = lines.points;
  // Without a recorded first loop there is no line to close the new one against, and no tail to
  // take below.
  if (vl::is_null(bi)) return false;
  for (bi = vl::tail_of(bi), vi = vl::tail_of(vi), ti = vl::tail_of(ti); !vl::is_null(bi);
       bi = vl::tail_of(bi), vi = vl::tail_of(vi), ti = vl::tail_of(ti)) {
    // Each visited line starts from a fresh copy of the points on the new line, since the move
    // overwrites them.
    vector u = ss;
    move(state, bs, vs, *vl::head_of(bi), *vl::head_of(vi), u, tol);
    // The head of ti holds the images carried to this line earlier, u those that came by way of
    // the new line; a difference in their order is the permutation of the closed loop.
    const natural_vector map = mp::map(*vl::head_of(ti), u, match_tolerance);
    if (file != nullptr) mp::write_map(*file, map);
    // Joins made from earlier lines of this walk stay in force, so the result can be true even
    // though the new line is dropped.
    if (!good_map(map)) return !none;
    mp::add_map(factors, nf, map);
    none = false;
    if (nf == 1) break;
    if (nf == prev) {
      ++count;
    } else {
      count = 0;
      prev = nf;
    }
    if (count > stalled_maps) break;
  }
  if (!none) lines.append(bs, vs, ss);
  return !none;
}

void breakup(tf::file_type* file, bool output, const poly& p, const eval_poly& ep, const vector& b,
             const vector& v, const vector& t, link_to_vecvec& factors) {
  const eval_poly_sys eps = eval_sys(static_cast<natural>(b.last()), p, ep);
  visited_lines lines;
  natural nf = 0, count = 0;
  const loop_state state{file, output, eps, lines, b, v, t, factors, nf};
  bool bad = true;
  // Each try draws new random lines, so a repeat can succeed where the last one failed.
  for (natural tries = 0; bad && tries < loop_bound; ++tries) bad = do_first_loop(state);
  if (bad) return;
  nf = groups(factors);
  // count carries over between new loops. If nothing is ever joined, the first three loops apply
  // 2, 3 and 4 good maps, as each adds a line; count is then 9, a fourth loop starts, and its
  // first map takes count to 10, which ends the breakup.
  for (natural idle = 0; nf != 1 && count <= stalled_maps && idle < loop_bound;) {
    idle = do_new_loop(state, count) ? 0 : idle + 1;
    nf = groups(factors);
  }
}

}  // namespace

visited_lines::~visited_lines() {
  vl::deep_clear(bases);
  vl::deep_clear(directions);
  vl::deep_clear(points);
}

// The three lists must grow together: length counts the bases alone, and do_new_loop tests only
// the bases for the end of its walk.
void visited_lines::append(const vector& b, const vector& v, const vector& t) {
  vl::append(bases, bases_last, b);
  vl::append(directions, directions_last, v);
  vl::append(points, points_last, t);
}

natural visited_lines::length() const { return vl::length_of(bases); }

// Looks for zeros only and does not ask for a permutation, so 2 2 3 counts as good too.
bool good_map(const natural_vector& map) {
  for (integer i = map.first(); i <= map.last(); ++i)
    if (map(i) == 0) return false;
  return true;
}

eval_poly_sys eval_sys(natural n, const poly& p, const eval_poly& ep) {
  // Slot 0 is the polynomial itself and slot i its derivative in unknown i, so n = 3 gives four
  // forms.
  eval_poly_sys res(0, static_cast<integer>(n));
  res(0) = ep;
  for (integer i = 1; i <= static_cast<integer>(n); ++i)
    res(i) = standard_complex_poly_functions::create(
        standard_complex_polynomials::diff(std::as_const(p), i));
  return res;
}

bool first_loop(const eval_poly_sys& eps, visited_lines& lines, const vector& b, const vector& v,
                const vector& t, link_to_vecvec& factors, natural& nf) {
  // The state is a temporary that lasts until the call returns, which is as long as the loop needs
  // it.
  return do_first_loop({nullptr, false, eps, lines, b, v, t, factors, nf});
}

bool first_loop(tf::file_type& file, bool output, const eval_poly_sys& eps, visited_lines& lines,
                const vector& b, const vector& v, const vector& t, link_to_vecvec& factors,
                natural& nf) {
  return do_first_loop({&file, output, eps, lines, b, v, t, factors, nf});
}

bool new_loop(const eval_poly_sys& eps, visited_lines& lines, const vector& b, const vector& v,
              const vector& t, link_to_vecvec& factors, natural& nf, natural& count) {
  return do_new_loop({nullptr, false, eps, lines, b, v, t, factors, nf}, count);
}

bool new_loop(tf::file_type& file, bool output, const eval_poly_sys& eps, visited_lines& lines,
              const vector& b, const vector& v, const vector& t, link_to_vecvec& factors,
              natural& nf, natural& count) {
  return do_new_loop({&file, output, eps, lines, b, v, t, factors, nf}, count);
}

void monodromy_breakup(const poly& p, const eval_poly& ep, const vector& b, const vector& v,
                       const vector& t, link_to_vecvec& factors) {
  breakup(nullptr, false, p, ep, b, v, t, factors);
}

void monodromy_breakup(tf::file_type& file, const poly& p, const eval_poly& ep, const vector& b,
                       const vector& v, const vector& t, bool output, link_to_vecvec& factors) {
  breakup(&file, output, p, ep, b, v, t, factors);
}

}  // namespace quellix::monodromy_polynomial_breakup
