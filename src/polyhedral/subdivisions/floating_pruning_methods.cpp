/*
 * Finds mixed cells by choosing one face per support and dropping a partial choice as soon as its
 * linear constraints contradict each other. The generic search drives this through twin: the edges
 * of a chosen face become equations, the other points of its support become inequalities, and a
 * complete choice is solved for its normal and appended as a cell. Equations and inequalities
 * share one order of columns, recorded in ipvt, so an interchange in one must be made in the
 * other. The equations of a face must be in place before its inequalities are reduced.
 */
#include "polyhedral/subdivisions/floating_pruning_methods.hpp"

#include <cmath>
#include <numeric>
#include <utility>

#include "linear_algebra/standard_floating_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/polytopes/floating_linear_inequalities.hpp"
#include "polyhedral/subdivisions/generic_pruning_methods.hpp"
#include "vectors/lists_of_floating_vectors.hpp"

namespace quellix::floating_pruning_methods {

namespace {

namespace gl = generic_lists;
namespace sfls = standard_floating_linear_solvers;
using point_list = lists_of_floating_vectors::list;

// Column i of inequality row r removed with equation row i when it exceeds
// tol in magnitude.
void eliminate(matrix& ineq, integer r, const matrix& e, integer i, double tol) {
  const double a = ineq(r, i);
  // The negated test also returns when a is not a number. Otherwise, with a = 4 and pivot 2, f is
  // 2, and a row (4, 3) less twice (2, 1) becomes (0, 1).
  if (!(std::abs(a) > tol)) return;
  const double f = a / e(i, i);
  for (integer c = i; c <= ineq.last_column(); ++c) ineq(r, c) -= f * e(i, c);
}

struct twin {
  // The three parts belong together: the columns of both matrices have meaning only through ipvt,
  // so they are copied as one.
  struct state {
    matrix e, ineq;
    integer_vector ipvt;
  };
  integer n;
  const array_of_lists& lifted;
  double tol;
  mixed_subdivision first, last;

  static void assign(state& to, const state& from) {
    // The source comes first in copy_into, the reverse of the order in assign.
    generic_pruning_methods::copy_into(from.e, to.e);
    generic_pruning_methods::copy_into(from.ineq, to.ineq);
    to.ipvt = from.ipvt;
  }
  bool create_equalities(state& s, const face& f, integer& neq, integer nineq) const {
    return floating_pruning_methods::create_equalities(n, f, s.e, s.ipvt, s.ineq, neq, nineq, tol);
  }
  integer update_inequalities(state& s, integer k, integer first_row, integer neq, integer nineq,
                              const face& f) const {
    return floating_pruning_methods::update_inequalities(k, first_row, neq, n, s.e, s.ipvt, nineq,
                                                         s.ineq, lifted, f, tol);
  }
  bool infeasible(const state& s, integer neq, integer nineq) const {
    return check_feasibility(neq, nineq, n, s.ineq, tol);
  }
  void leaf(const state& s, const face_array& chosen) {
    check_and_update(chosen, s.e, s.ipvt, lifted, tol, first, last);
  }
};

}  // namespace

void initialize(integer n, matrix& e, integer_vector& ipvt) {
  // One row for each of at most n independent edges; column n+1 holds the differences of the
  // liftings. Column j belongs to unknown ipvt(j), at first j itself.
  e = matrix(1, n, 1, n + 1);
  ipvt = integer_vector(1, n);
  std::iota(ipvt.begin(), ipvt.end(), 1);
}

integer number_of_inequalities(const integer_vector& mix, const array_of_lists& lifted) {
  return generic_pruning_methods::number_of_inequalities(mix, lifted);
}

bool create_equalities(integer n, const face& f, matrix& e, integer_vector& ipvt, matrix& ineq,
                       integer& neq, integer nineq, double tol) {
  require(f != nullptr, "a null face");
  const vector& base = generic_pruning_methods::point_of(f, f->first());
  // Points of a face have equal inner product with the normal, so each difference with the first
  // point gives one equation: a face of three points adds two.
  for (integer t = f->first() + 1; t <= f->last(); ++t) {
    const vector& p = generic_pruning_methods::point_of(f, t);
    require(p.last() - p.first() == n && base.last() - base.first() == n,
            "a lifted point without n+1 coordinates");
    require(neq < n, "more edges than unknowns");
    ++neq;
    for (integer j = 1; j <= n + 1; ++j)
      e(neq, j) = p(p.first() + j - 1) - base(base.first() + j - 1);
    // The new row is still in the original order of the unknowns and first needs the interchanges
    // made for earlier rows.
    sfls::switch_(ipvt, neq, e);
    const integer pivot = sfls::upper_triangulate(neq, e, tol, ipvt);
    // No pivot above tol means that the edge depends on the earlier ones; neq has been raised
    // already, so the state is not to be used further.
    if (pivot == 0) return false;
    // The triangulation interchanged two columns of e, and the inequalities have to follow.
    if (pivot != neq)
      for (integer r = 1; r <= nineq; ++r) std::swap(ineq(r, neq), ineq(r, pivot));
  }
  return true;
}

integer update_inequalities(integer k, integer first, integer neq, integer n, const matrix& e,
                            const integer_vector& ipvt, integer nineq, matrix& ineq,
                            const array_of_lists& lifted, const face& chosen, double tol) {
  // Rows from earlier levels were already reduced by the equations before first, so only the new
  // ones remain.
  for (integer r = 1; r <= nineq; ++r)
    for (integer i = first; i <= neq; ++i) eliminate(ineq, r, e, i, tol);
  const vector& base = generic_pruning_methods::point_of(chosen, chosen->first());
  for (const auto& v : items(lifted(k))) {
    const vector& x = *v;
    // Points of the chosen face satisfy their constraint with equality, so they give no
    // inequality.
    if (floating_faces_of_polytope::is_in(chosen, x)) continue;
    require(x.last() - x.first() == n, "a lifted point without n+1 coordinates");
    ++nineq;
    require(nineq <= ineq.last_row(), "more inequalities than rows");
    for (integer j = 1; j <= n + 1; ++j) {
      // Puts the coordinates in the current column order: with ipvt = (2, 1), column 1 takes
      // coordinate 2. The lifting stays last.
      const integer c = j <= n ? ipvt(j) : j;
      ineq(nineq, j) = x(x.first() + c - 1) - base(base.first() + c - 1);
    }
    // A new row has met no equation yet, so it needs all of them, in rising order because each
    // step changes the columns after it.
    for (integer i = 1; i <= neq; ++i) eliminate(ineq, nineq, e, i, tol);
  }
  return nineq;
}

bool check_feasibility(integer neq, integer nineq, integer n, const matrix& ineq, double tol) {
  // True stands for infeasible, and without inequalities there is nothing to contradict.
  if (nineq == 0) return false;
  // Inequality rows become columns, restricted to the unknowns left free and the lifting. By
  // Farkas' lemma, nonnegative weights that cancel the free unknowns and leave -1 for the lifting
  // prove a contradiction.
  matrix tableau(1, n + 1 - neq, 1, nineq);
  for (integer i = neq + 1; i <= n + 1; ++i)
    for (integer j = 1; j <= nineq; ++j) tableau(i - neq, j) = ineq(j, i);
  vector rhs(1, n + 1 - neq);
  rhs(n + 1 - neq) = -1.0;
  vector solution(1, nineq);
  integer_vector columns(1, n + 1 - neq);
  return floating_linear_inequalities::complementary_slackness(tableau, rhs, tol, solution,
                                                               columns);
}

void check_and_update(const face_array& chosen, const matrix& e, const integer_vector& ipvt,
                      const array_of_lists& lifted, double tol, mixed_subdivision& s,
                      mixed_subdivision& last) {
  vector v = sfls::solve(e, tol, ipvt);
  // A normal whose last entry is about zero cannot be scaled to end in 1, so it gives no cell.
  if (v.empty() || !(std::abs(v(v.last())) > tol)) return;
  const double lifting = v(v.last());
  // For example, (2, -4, 2) becomes (1, -2, 1).
  for (double& x : v) x /= lifting;
  require(chosen.first() >= lifted.first() && chosen.last() <= lifted.last(),
          "more faces than lifted supports");
  // From chosen only the index range is used: the cell is built from the full lists and the
  // normal.
  array_of_lists on_cell(chosen.first(), chosen.last());
  for (integer k = chosen.first(); k <= chosen.last(); ++k) on_cell(k) = lifted(k);
  gl::append(s, last, floating_mixed_subdivisions::create(on_cell, v, tol));
}

mixed_subdivision create(integer n, const integer_vector& mix, const array_of_faces& faces,
                         const array_of_lists& lifted, double tol, counts& success,
                         counts& failure) {
  generic_pruning_methods::require_arguments(n, mix, faces, lifted, success, failure);
  twin t{n, lifted, tol, {}, {}};
  twin::state root;
  initialize(n, root.e, root.ipvt);
  // Sized once for the whole search; update_inequalities checks its rows against this bound.
  root.ineq = matrix(1, number_of_inequalities(mix, lifted), 1, n + 1);
  try {
    generic_pruning_methods::search<twin, face, array_of_faces, counts>(t, faces, mix.last(),
                                                                        success, failure, root)
        .run();
  } catch (...) {
    // The caller never receives the list after an exception, so the cells found so far are
    // released here.
    floating_mixed_subdivisions::deep_clear(t.first);
    throw;
  }
  return t.first;
}

}  // namespace quellix::floating_pruning_methods
