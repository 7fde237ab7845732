#pragma once
// The vertices of a polyhedron given by inequalities, and the facets and
// the lower facets of the convex hull of a point configuration, by reverse
// search over the feasible bases of one linear program: minimise c . x
// subject to a_j . x >= b(j), j = 1..m, in the basis form of
// linear_minimization. Its pivot rule sends every feasible basis that is not
// optimal to one neighbour; the bases whose pivots lead to the basis where
// the minimization stops form a tree with that basis as root. The
// enumeration reaches the root by phase one and the minimization, and walks
// the tree depth first: at a basis it tries each exchange of a basic and a
// nonbasic inequality (positions in increasing order) and takes the
// exchanged basis as a child when the pivot rule, applied to it, exchanges
// the same two inequalities back.
//
// Facets are the vertices of the polar of the configuration moved to its
// barycenter (facet_enumeration_model); lower facets are the polar vertices
// with x(n) < -tol (outward normal pointing down in the last coordinate),
// and the walk does not go below a basis that fails that test. A facet
// inequality is (x(1..n), beta), beta = x . p for the point p at basis
// position 1: every point of the configuration has x . p <= beta within
// tol. A label is a basis sorted increasingly; labels are recorded once
// (exact comparison), points and inequalities once within tol.
//
// A and P have rows 1..n and columns 1..m, b 1..m. fail says that no basis
// is feasible within tol (the lists are empty and unbounded false then);
// unbounded is the flag of the minimization, whose basis is the root still.
// The vertex and facet enumerators draw their costs from the library's
// random generator; the lower-facet ones touch no state. The walk allocates
// only the records it keeps, beside one set of buffers per depth of the
// tree; constraint_error from the minimization passes through, and the
// lists built so far are released then.
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::facet_vertex_enumeration {

using matrix = standard_floating_matrices::matrix;
using vector = standard_floating_vectors::vector;
using integer_vector = standard_integer_vectors::vector;
using list = lists_of_floating_vectors::list;
using labels_list = lists_of_integer_vectors::list;

// The vertices of a_j . x >= b(j) (points and labels), with random costs.
void enumerate_vertices(const matrix& a, const vector& b, double tol, list& points,
                        labels_list& labels, bool& fail, bool& unbounded);
list enumerate_vertex_points(const matrix& a, const vector& b, double tol);
labels_list enumerate_vertex_labels(const matrix& a, const vector& b, double tol);

// The facets of the convex hull of the columns of p (inequalities and
// labels), by facet_enumeration_model.
void enumerate_facets(const matrix& p, double tol, list& facets, labels_list& labels, bool& fail,
                      bool& unbounded);
list enumerate_facet_inequalities(const matrix& p, double tol);
labels_list enumerate_facet_labels(const matrix& p, double tol);

// The lower facets of the lifted configuration p, by
// lower_facet_enumeration_model.
void enumerate_lower_facets(const matrix& p, double tol, list& facets, labels_list& labels,
                            bool& fail, bool& unbounded);
list enumerate_lower_facet_inequalities(const matrix& p, double tol);
labels_list enumerate_lower_facet_labels(const matrix& p, double tol);

// The polar problem of p: a(i, j) := g(i) - p(i, j) for the barycenter g,
// b(j) := -1, and the cost c(k) := |r| for a new random draw r per k
// (increasing k); the lower model has the cost (0, ..., 0, 1) and draws
// nothing. The outputs take the index ranges of p.
void facet_enumeration_model(const matrix& p, matrix& a, vector& c, vector& b);
void lower_facet_enumeration_model(const matrix& p, matrix& a, vector& c, vector& b);

// Entry i: the sum of p(i, j) over j = 1..m, divided by m (m the last
// column of p).
vector barycenter(const matrix& p);
// The entries of v in increasing order, over v's range.
integer_vector sort(const integer_vector& v);
// A copy of v appended unless some vector w of the list has
// |v(i) - w(i)| < tol at every index of w.
void append_diff(list& first, list& last, const vector& v, double tol);

// The matrix (1..n by 1..length) whose column j holds entries 1..n of the
// j-th vector of l; the vector (1..length) of their entries i; the list of
// the columns of m (entries 1..n), in column order.
matrix list_to_matrix(integer n, const list& l);
vector list_to_vector(integer i, const list& l);
list matrix_to_list(integer n, const matrix& m);

}  // namespace quellix::facet_vertex_enumeration
