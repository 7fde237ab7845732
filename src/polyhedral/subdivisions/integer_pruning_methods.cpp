/*
 * Searches for the mixed cells of lifted supports by choosing one lower face per distinct support
 * and cutting choices that cannot lead to a cell. A search state holds equation rows, inequality
 * rows and one column order shared by both: create_equalities extends the equations,
 * update_inequalities reduces the inequalities with them, and check_feasibility tests what
 * remains. A choice that survives to a leaf reaches check_and_update, which turns the kernel of
 * the equations into a normal and adds its cell. Row reductions run in wider arithmetic and divide
 * by gcds before going back to 32 bits.
 */
#include "polyhedral/subdivisions/integer_pruning_methods.hpp"

#include <cstdint>
#include <numeric>
#include <vector>

#include "linear_algebra/exact_integer_elimination.hpp"
#include "linear_algebra/generic_integer_linear_solvers.hpp"
#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/polytopes/integer_linear_inequalities.hpp"
#include "polyhedral/subdivisions/generic_pruning_methods.hpp"
#include "vectors/lists_of_integer_vectors.hpp"

namespace quellix::integer_pruning_methods {

namespace {

namespace gl = generic_lists;
namespace ifp = integer_faces_of_polytope;
namespace sils = standard_integer_linear_solvers;
namespace gils = generic_integer_linear_solvers;
namespace ex = exact_integer_elimination;
using point_list = lists_of_integer_vectors::list;
__extension__ using int128 = __int128;

int128 magnitude(int128 v) { return v < 0 ? -v : v; }
// The result is nonnegative for operands of either sign, and gcd(0, x) is |x|, so a running gcd
// can start from 0 and stays 0 on a row of zeros.
int128 gcd(int128 a, int128 b) {
  a = magnitude(a);
  b = magnitude(b);
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

integer narrow(int128 v) {
  if (v < INT32_MIN || v > INT32_MAX) throw constraint_error("integer overflow");
  return static_cast<integer>(v);
}

// Row r of a divided by the gcd of its entries from column j on.
void scale_row(matrix& a, integer r, integer j) {
  int128 g = 0;
  for (integer c = j; c <= a.last_column(); ++c) g = gcd(g, a.unchecked(r, c));
  // A gcd of 0 means a zero row and a gcd of 1 leaves nothing to divide, so this test also keeps
  // the division away from 0.
  if (g > 1)
    for (integer c = j; c <= a.last_column(); ++c)
      a.unchecked(r, c) = static_cast<integer>(a.unchecked(r, c) / g);
}

// Column i of inequality row r eliminated with equation row i of e, whose
// pivot e(i, i) is nonzero: row r := |e(i,i)|/g * row r - s * e(i,i)/|e(i,i)|
// * row i, g = gcd(e(i,i), r(i)) and s = r(i)/g, so the inequality row is
// multiplied by a positive number and keeps its sense. The row is then
// divided by the gcd of its entries; only an entry outside 32 bits after
// that raises.
void eliminate(matrix& ineq, integer r, const matrix& e, integer i) {
  const integer a = ineq.unchecked(r, i);
  if (a == 0) return;
  const int128 pivot = e.unchecked(i, i);
  const int128 g = gcd(pivot, a);
  const int128 keep = magnitude(pivot) / g;
  // take carries the sign of the pivot so that keep can stay positive. With pivot -4 and a = 6, g
  // is 2, keep is 2 and take is -3; column i becomes 2*6 - (-3)*(-4) = 0.
  const int128 take = (pivot < 0 ? -int128{a} : int128{a}) / g;
  const integer last = ineq.last_column();
  // Columns left of i are not touched: both rows hold 0 there once the earlier columns are
  // eliminated, so callers must take i in increasing order. This first pass finds the divisor in
  // 128 bits, so a large intermediate value raises nothing if the divided one fits.
  int128 h = 0;
  for (integer c = i; c <= last; ++c)
    h = gcd(h, keep * ineq.unchecked(r, c) - take * e.unchecked(i, c));
  if (h == 0) h = 1;
  for (integer c = i; c <= last; ++c)
    ineq.unchecked(r, c) = narrow((keep * ineq.unchecked(r, c) - take * e.unchecked(i, c)) / h);
}

// w divided by the gcd of its entries.
template <class W>
void divide_by_gcd(generic_vectors::vector<W>& w) {
  using D = gils::domain<W>;
  W g = D::zero();
  // For a zero vector g stays 0, which fails the test below, and the vector is left alone.
  for (const W& x : w) g = D::gcd(g, x);
  if (D::less(D::one(), g))
    for (W& x : w) x = D::quotient(x, g);
}

// The equation row l triangulated against the rows above it (as
// standard_integer_linear_solvers::triangulate does) and divided by the gcd
// of its entries, over 64 bits or multiprecision: the reduction multiplies
// the row by the pivots above it, so only the divided row must fit 32 bits.
// Its pivot column or 0.
integer triangulate_row(integer l, matrix& e, vector& ipvt) {
  // The work is done on copies; e and ipvt are assigned after the narrowing has succeeded, so an
  // attempt that throws leaves both as they were.
  return ex::exactly([&]<class W>() {
    generic_matrices::matrix<W> w = ex::widen<W>(e);
    vector p = ipvt;
    const integer c = gils::triangulate(l, w, p);
    generic_vectors::vector<W> row(w.first_column(), w.last_column());
    for (integer j = w.first_column(); j <= w.last_column(); ++j)
      row.unchecked(j) = w.unchecked(l, j);
    divide_by_gcd(row);
    for (integer j = w.first_column(); j <= w.last_column(); ++j)
      w.unchecked(l, j) = row.unchecked(j);
    e = ex::narrow(w);
    ipvt = std::move(p);
    return c;
  });
}

// The kernel vector of the equations mapped back through ipvt, divided by
// the gcd of its entries before it goes back into 32 bits.
vector primitive_kernel(const matrix& e, const vector& ipvt) {
  return ex::exactly([&]<class W>() {
    generic_vectors::vector<W> v = gils::solve(ex::widen<W>(e), ipvt);
    divide_by_gcd(v);
    return ex::narrow(v);
  });
}

// The integer steps of the search.
struct twin {
  // The three members belong together: the columns of e and ineq stand in the order that ipvt
  // records, so they must be copied and permuted as one.
  struct state {
    matrix e, ineq;
    vector ipvt;
  };
  integer n;
  const array_of_lists& lifted;
  void (*report)(void*, const mixed_cell&);
  void* context;
  // The result list and its last node are shared by the leaves of the search, unlike the state,
  // which is copied by assign.
  mixed_subdivision first, last;

  static void assign(state& to, const state& from) {
    generic_pruning_methods::copy_into(from.e, to.e);
    generic_pruning_methods::copy_into(from.ineq, to.ineq);
    to.ipvt = from.ipvt;
  }
  bool create_equalities(state& s, const face& f, integer& neq, integer nineq) const {
    return integer_pruning_methods::create_equalities(n, f, s.e, s.ipvt, s.ineq, neq, nineq);
  }
  integer update_inequalities(state& s, integer k, integer first_row, integer neq, integer nineq,
                              const face& f) const {
    return integer_pruning_methods::update_inequalities(k, first_row, neq, n, s.e, s.ipvt, nineq,
                                                        s.ineq, lifted, f);
  }
  bool infeasible(const state& s, integer neq, integer nineq) const {
    return check_feasibility(neq, nineq, n, s.ineq);
  }
  void leaf(const state& s, const face_array& chosen) {
    // check_and_update moves last when it appends a cell, but not when it merges into an existing
    // one or finds no usable normal. Comparing with the earlier value therefore reports new cells
    // alone.
    const mixed_subdivision before = last;
    check_and_update(chosen, s.e, s.ipvt, lifted, first, last);
    if (report != nullptr && !gl::is_null(last) && !(last == before))
      report(context, gl::head_of(last));
  }
};

}  // namespace

void initialize(integer n, matrix& e, vector& ipvt) {
  e = matrix(1, n + 1, 1, n + 1);
  ipvt = vector(1, n + 1);
  std::iota(ipvt.begin(), ipvt.end(), 1);
}

integer number_of_inequalities(const vector& mix, const array_of_lists& lifted) {
  return generic_pruning_methods::number_of_inequalities(mix, lifted);
}

bool create_equalities(integer n, const face& f, matrix& e, vector& ipvt, matrix& ineq,
                       integer& neq, integer nineq) {
  require(f != nullptr, "a null face");
  const vector& base = generic_pruning_methods::point_of(f, f->first());
  for (integer t = f->first() + 1; t <= f->last(); ++t) {
    const vector& p = generic_pruning_methods::point_of(f, t);
    require(p.last() - p.first() == n && base.last() - base.first() == n,
            "a lifted point without n+1 coordinates");
    // The lifting column n+1 is never a pivot, so at most n independent rows exist and a further
    // edge would have no pivot column left.
    require(neq < n, "more edges than unknowns");
    // neq grows before the dependence test, so after a false result it already counts the
    // dependent row. The state is then not fit for further steps.
    ++neq;
    for (integer j = 1; j <= n + 1; ++j)
      e(neq, j) = sils::arithmetic::minus(p(p.first() + j - 1), base(base.first() + j - 1));
    const integer pivot = triangulate_row(neq, e, ipvt);
    if (pivot == 0) return false;
    // Column neq must stand for the same unknown in both matrices; without this exchange the later
    // eliminations would combine entries of different coordinates.
    if (pivot != neq)
      for (integer r = 1; r <= nineq; ++r) std::swap(ineq(r, neq), ineq(r, pivot));
  }
  return true;
}

integer update_inequalities(integer k, integer first, integer neq, integer n, const matrix& e,
                            const vector& ipvt, integer nineq, matrix& ineq,
                            const array_of_lists& lifted, const face& chosen) {
  // These rows were reduced against equations 1..first-1 at earlier levels, so the new equations
  // suffice. Their order matters, because eliminating with row i can fill columns to the right of
  // i again.
  for (integer r = 1; r <= nineq; ++r)
    for (integer i = first; i <= neq; ++i) eliminate(ineq, r, e, i);
  const vector& base = generic_pruning_methods::point_of(chosen, chosen->first());
  for (const auto& v : items(lifted(k))) {
    const vector& x = *v;
    // The difference of a face point with base is zero or one of the equation rows, so it would
    // impose nothing on the normal.
    if (ifp::is_in(chosen, x)) continue;
    require(x.last() - x.first() == n, "a lifted point without n+1 coordinates");
    ++nineq;
    require(nineq <= ineq.last_row(), "more inequalities than rows");
    for (integer j = 1; j <= n + 1; ++j) {
      // Position j holds original coordinate ipvt(j): with ipvt = (2, 1, 3), the row starts with
      // the second coordinate of x - base.
      const integer c = ipvt(j);
      ineq(nineq, j) = sils::arithmetic::minus(x(x.first() + c - 1), base(base.first() + c - 1));
    }
    // Dividing before the reductions starts them with smaller numbers and makes it less likely
    // that an entry outgrows 32 bits.
    scale_row(ineq, nineq, 1);
    for (integer i = 1; i <= neq; ++i) eliminate(ineq, nineq, e, i);
  }
  return nineq;
}

bool check_feasibility(integer neq, integer nineq, integer n, const matrix& ineq) {
  // No inequalities means nothing can rule out a normal, so the answer is not infeasible.
  if (nineq == 0) return false;
  // The inequalities become columns and the free coordinates rows. The right-hand side is 0 except
  // for -1 in the lifting row: a nonnegative combination of inequalities with that value
  // contradicts a positive lifting entry. For n = 3, neq = 1 and nineq = 4, the tableau is 3 by 5
  // with -1 at (3, 5).
  matrix tableau(1, n + 1 - neq, 1, nineq + 1);
  for (integer i = neq + 1; i <= n + 1; ++i)
    for (integer j = 1; j <= nineq; ++j) tableau(i - neq, j) = ineq(j, i);
  tableau(n + 1 - neq, nineq + 1) = -1;
  return integer_linear_inequalities::integer_complementary_slackness(tableau);
}

array_of_lists convert(const face_array& chosen) {
  array_of_lists pts(chosen.first(), chosen.last());
  for (integer k = chosen.first(); k <= chosen.last(); ++k) {
    require(chosen(k) != nullptr, "a null face");
    point_list last;
    for (const auto& p : *chosen(k)) lists_of_integer_vectors::append(pts(k), last, p);
  }
  return pts;
}

void check_and_update(const face_array& chosen, const matrix& e, const vector& ipvt,
                      const array_of_lists& lifted, mixed_subdivision& s, mixed_subdivision& last) {
  vector v = primitive_kernel(e, ipvt);
  // A lifting entry of 0 belongs to a vertical face rather than a lower one, so no cell is added.
  if (v.empty() || v(v.last()) == 0) return;
  if (v(v.last()) < 0)
    for (integer& x : v) x = sils::arithmetic::negated(x);
  require(chosen.first() >= lifted.first() && chosen.last() <= lifted.last(),
          "more faces than lifted supports");
  // Restricts the supports to the range of the chosen faces, so that the new cell has one
  // component per face.
  array_of_lists on_cell(chosen.first(), chosen.last());
  for (integer k = chosen.first(); k <= chosen.last(); ++k) on_cell(k) = lifted(k);
  mixed_cell c = integer_mixed_subdivisions::create(on_cell, v);
  // c is a temporary with its own copies of the points, released on both paths once update has
  // used it.
  try {
    integer_mixed_subdivisions::update(*c.pts, v, s, last);
  } catch (...) {
    integer_mixed_subdivisions::deep_clear(c);
    throw;
  }
  integer_mixed_subdivisions::deep_clear(c);
}

mixed_subdivision create_cs(integer n, const vector& mix, const array_of_faces& faces,
                            const array_of_lists& lifted, counts& success, counts& failure) {
  return detail::search(n, mix, faces, lifted, success, failure, nullptr, nullptr);
}

namespace detail {

mixed_subdivision search(integer n, const vector& mix, const array_of_faces& faces,
                         const array_of_lists& lifted, counts& success, counts& failure,
                         void (*report)(void*, const mixed_cell&), void* context) {
  generic_pruning_methods::require_arguments(n, mix, faces, lifted, success, failure);
  const integer r = mix.last();
  // Fixes the row count for the whole search. With mix = (2, 1) and supports of 5 and 4 points,
  // the faces take 3 and 2 points, leaving 2 + 2 = 4 rows.
  const integer m = number_of_inequalities(mix, lifted);
  twin t{n, lifted, report, context, {}, {}};
  twin::state root;
  initialize(n, root.e, root.ipvt);
  root.ineq = matrix(1, m, 1, n + 1);
  // If the search throws, the cells gathered so far would have no owner, so they are released
  // before the exception goes on.
  try {
    generic_pruning_methods::search<twin, face, array_of_faces, counts>(t, faces, r, success,
                                                                        failure, root)
        .run();
  } catch (...) {
    integer_mixed_subdivisions::deep_clear(t.first);
    throw;
  }
  return t.first;
}

}  // namespace detail

}  // namespace quellix::integer_pruning_methods
