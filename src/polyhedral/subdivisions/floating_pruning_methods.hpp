#pragma once
// The pruning method of integer_pruning_methods for floating liftings. The
// same depth-first search over lower-face choices, with an equation matrix
// of n rows and n+1 columns (so the lifting column is never a pivot), every
// elimination and test with the caller's tolerance, and no merging: every
// leaf whose normal has a lifting entry above tol in magnitude appends a
// cell, its normal scaled to lifting entry 1.
#include "polyhedral/polytopes/floating_faces_of_polytope.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::floating_pruning_methods {

using matrix = standard_floating_matrices::matrix;
using vector = standard_floating_vectors::vector;
using integer_vector = standard_integer_vectors::vector;
using counts = standard_floating_vectors::vector;
using array_of_lists = arrays_of_floating_vector_lists::array_of_lists;
using face = floating_faces_of_polytope::face;
using face_array = floating_faces_of_polytope::face_array;
using array_of_faces = floating_faces_of_polytope::array_of_faces;
using mixed_subdivision = floating_mixed_subdivisions::mixed_subdivision;

// E := 0 over rows 1..n and columns 1..n+1, ipvt := the identity over 1..n.
void initialize(integer n, matrix& e, integer_vector& ipvt);
integer number_of_inequalities(const integer_vector& mix, const array_of_lists& lifted);
// The edges of the face as new equation rows, each put in the column order
// of ipvt and reduced (entries above tol); false at the first edge without
// a pivot above tol. A pivot exchange is made in the inequality rows too.
bool create_equalities(integer n, const face& f, matrix& e, integer_vector& ipvt, matrix& ineq,
                       integer& neq, integer nineq, double tol);
// As the integer twin, every elimination only where the entry exceeds tol.
integer update_inequalities(integer k, integer first, integer neq, integer n, const matrix& e,
                            const integer_vector& ipvt, integer nineq, matrix& ineq,
                            const array_of_lists& lifted, const face& chosen, double tol);
// True when no normal with a positive lifting entry satisfies the
// inequalities; feasible when nineq = 0. With n equations the lifting
// coordinate is still free and the inequalities are still tested: a leaf
// whose normal leaves a point below the chosen faces is no mixed cell.
bool check_feasibility(integer neq, integer nineq, integer n, const matrix& ineq, double tol);
// A leaf: the kernel vector of E; when its lifting entry exceeds tol in
// magnitude, a new cell of the normal scaled to lifting entry 1 and, per
// support, the points of lifted(k) on its face (within tol) appended.
void check_and_update(const face_array& chosen, const matrix& e, const integer_vector& ipvt,
                      const array_of_lists& lifted, double tol, mixed_subdivision& s,
                      mixed_subdivision& last);

// The cells of the lifted supports, as integer_pruning_methods::create_cs.
mixed_subdivision create(integer n, const integer_vector& mix, const array_of_faces& faces,
                         const array_of_lists& lifted, double tol, counts& success,
                         counts& failure);

}  // namespace quellix::floating_pruning_methods
