#pragma once
// The face tests of integer_face_enumerators on points with double
// coordinates, typically lifted supports with a real lifting. Do chosen
// points span a vertex, an edge or a k-face of the convex hull, a face of a
// Minkowski sum, or a lower edge or lower face? The same tests, tableau
// shapes, eliminator and pivot bookkeeping and greedy-spanning-set rule
// (generic_face_enumerators), with these differences:
// - a value is zero when its magnitude is at most tol, the caller's
//   tolerance, which every operation takes (there is none of its own);
// - elimination is plain cross-multiplication, t := a*t - b*e with a =
//   |e(pivot)|, without gcd, lcm or rescaling; edges are not scaled;
// - the tableau holds the point columns only, the right-hand side is a
//   vector apart, and the feasibility test runs with tol;
// - a point whose projected vector is zero is first tried with in_face (of
//   the configuration point itself) and skipped when it lies in the
//   candidate; only otherwise the greedy rule applies.
// Faces, pivots, ind and the per-set faces are integer vectors indexed as
// in the integer module (faces from 0).
#include <cmath>

#include "polyhedral/polytopes/floating_linear_inequalities.hpp"
#include "polyhedral/polytopes/generic_face_enumerators.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_floating_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::floating_face_enumerators {

using vector = standard_floating_vectors::vector;
using vecvec = standard_floating_vecvecs::vecvec;
using matrix = standard_floating_matrices::matrix;
using index_vector = standard_integer_vectors::vector;
using index_vecvec = standard_integer_vecvecs::vecvec;

// What the floating tests do in their own way, with the caller's tol.
struct floating_kind {
  using number = double;
  using vector = floating_face_enumerators::vector;
  using vecvec = floating_face_enumerators::vecvec;
  using matrix = floating_face_enumerators::matrix;
  struct feasibility_workspace {
    floating_linear_inequalities::workspace search;
    vector solution;
    index_vector columns;
  };

  double tol;

  bool nonzero(double x) const { return std::fabs(x) > tol; }
  static void eliminate(integer pivot, const vector& e, vector& t);
  static void difference(const vector& p, const vector& base, vector& v);
  static void scale_edge(vector&) {}
  bool in_edge(const vector& x, const vector& a, const vector& b) const;
  bool in_face(integer k, const index_vector& face, const vector& x, const vecvec& pts) const;
  static integer vertex_columns(integer m) { return m - 1; }
  static generic_face_enumerators::rhs_apart<matrix, vector> view(matrix& t, vector& rhs) {
    return {t, rhs};
  }
  bool reached(matrix& t, vector& rhs, integer lastcol, feasibility_workspace& w) const {
    return floating_linear_inequalities::complementary_slackness(t, lastcol, rhs, tol, w.solution,
                                                                 w.columns, w.search);
  }
};

using workspace = generic_face_enumerators::workspace<floating_kind>;

// t(pivot) becomes 0: a := e(pivot), b := t(pivot), both negated when
// a <= 0; t := a*t - b*e.
void eliminate(integer pivot, const vector& e, vector& t);
void eliminate(integer k, const index_vector& pivots, const vecvec& elim, double tol,
               vector& target);
integer update_pivots(const vector& x, integer l, index_vector& pivots, double tol);
integer update_eliminator(vecvec& elim, integer l, index_vector& pivots, const vector& x,
                          double tol);
integer update_eliminator_for_sum(vecvec& elim, integer l, index_vector& pivots, const vector& x,
                                  integer c, double tol);
integer pivot_after_elimination(integer l, integer c, const vector& x, const index_vector& face,
                                const index_vector& pivots, const vecvec& elim, double tol);

// The builders: point columns in tableau, the right-hand side in rhs.
void create_tableau_for_vertices(integer i, integer n, const vecvec& pts, matrix& tableau,
                                 vector& rhs);
void create_tableau_for_edges(integer i, integer j, integer n, integer pivot, const vector& e,
                              const vecvec& pts, double tol, matrix& tableau, vector& rhs,
                              integer& lastcol, bool& degenerate);
void create_tableau_for_lower_edges(integer i, integer j, integer n, integer pivot, const vector& e,
                                    const vecvec& pts, double tol, matrix& tableau, vector& rhs,
                                    integer& lastcol, bool& degenerate);
void create_tableau_for_faces(integer k, integer n, const index_vector& face,
                              const index_vector& pivots, const vecvec& pts, const vecvec& elim,
                              double tol, matrix& tableau, vector& rhs, integer& lastcol,
                              bool& degenerate);
void create_tableau_for_lower_faces(integer k, integer n, const index_vector& face,
                                    const index_vector& pivots, const vecvec& pts,
                                    const vecvec& elim, double tol, matrix& tableau, vector& rhs,
                                    integer& lastcol, bool& degenerate);
void create_tableau_for_faces_of_sum(integer k, integer n, integer s, integer r,
                                     const index_vector& ind, const index_vector& pivots,
                                     const vecvec& pts, const vecvec& elim, double tol,
                                     const index_vecvec& faces, matrix& tableau, vector& rhs,
                                     integer& lastcol, bool& degenerate);

// The tests; a configuration of one point has its point as a vertex.
bool is_vertex(integer i, integer m, integer n, const vecvec& pts, double tol);
bool is_edge(integer i, integer j, integer m, integer n, const vecvec& pts, double tol);
bool is_edge(integer i, integer j, integer m, integer n, const vecvec& pts, double tol,
             workspace& w);
bool is_lower_edge(integer i, integer j, integer m, integer n, const vecvec& pts, double tol);
bool is_lower_edge(integer i, integer j, integer m, integer n, const vecvec& pts, double tol,
                   workspace& w);
bool is_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
             const index_vector& pivots, const index_vector& face, double tol);
bool is_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
             const index_vector& pivots, const index_vector& face, double tol, workspace& w);
bool is_lower_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                   const index_vector& pivots, const index_vector& face, double tol);
bool is_lower_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                   const index_vector& pivots, const index_vector& face, double tol, workspace& w);
bool is_face_of_sum(integer k, integer n, integer m, integer s, integer r, const vecvec& elim,
                    const vecvec& pts, double tol, const index_vecvec& faces,
                    const index_vector& ind, const index_vector& pivots);

// Does x, on the line through a and b, lie on [a, b]? The first coordinate
// where a and b differ by more than tol is compared, without tolerance;
// when there is none, x must equal a exactly.
bool in_edge(const vector& x, const vector& a, const vector& b, double tol);
// k = 0: x equals the base point; k = 1: in_edge of the first and last
// points of face; k >= 2: convex_decomposition.
bool in_face(integer k, const index_vector& face, const vector& x, const vecvec& pts, double tol);
// Is x itself (not x minus the base point), within tol, a convex
// combination of the differences pts(face(c)) - pts(face(0)), c = 1..k?
bool convex_decomposition(integer k, const index_vector& face, const vector& x, const vecvec& pts,
                          double tol);
// Some entry of v equals k.
bool is_in(integer k, const index_vector& v);
// Every entry of v is at most tol in magnitude (true for an empty v).
bool is_zero(const vector& v, double tol);

// The enumeration of k-faces with the tests above (generic_face_enumerators).
using enumeration = generic_face_enumerators::enumeration<floating_kind>;

template <class Test, class Process>
void enumerate_faces(enumeration& e, const vecvec& pts, integer last_base, bool reject_vertical,
                     double tol, Test test, Process process) {
  generic_face_enumerators::enumerate_faces(floating_kind{tol}, e, pts, last_base, reject_vertical,
                                            test, process);
}

struct face_test {
  double tol;
  bool operator()(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                  const index_vector& pivots, const index_vector& face, workspace& w) const {
    return is_face(k, n, m, elim, pts, pivots, face, tol, w);
  }
};
struct lower_face_test {
  double tol;
  bool operator()(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                  const index_vector& pivots, const index_vector& face, workspace& w) const {
    return is_lower_face(k, n, m, elim, pts, pivots, face, tol, w);
  }
};

}  // namespace quellix::floating_face_enumerators
