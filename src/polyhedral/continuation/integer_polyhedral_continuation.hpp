#pragma once
// Polyhedral continuation from an integer lifting: a Laurent system whose
// supports carry an integer lifting is solved one mixed cell of the induced
// subdivision at a time. Per cell, the terms on the cell form a start
// system; its solutions are tracked along the polyhedral homotopy of the
// cell from t = 0 to t = 1, where the homotopy is the system itself.
//
// A lifted system p has n polynomials indexed 1..n, ordered by support as
// the type of mixture mix counts them (polynomials 1..mix(1) share the
// first support, the next mix(2) the second, ...), and every term carries
// an exponent vector indexed 1..n+1 whose entry n+1 is its lifting value.
// A cell's inner normal is indexed 1..n+1, entry n+1 for the lifting.
//
// The polyhedral homotopy of a normal v is, polynomial by polynomial,
// h_i(x, t) = sum of c * x^a * t^((a, w) . v - m_i) over the terms c x^a of
// p(i) with lifting w, m_i the smallest of these inner products, so that
// every nonzero h_i has a term without t; t is unknown n+1 of h.
//
// A solution is regular when its multiplicity m is 1. No operation keeps
// state between calls, and none catches an exception.
#include <vector>

#include "continuation/path_homotopy.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/continuation/polyhedral_coefficient_homotopies.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polynomials/exponent_vectors.hpp"
#include "polynomials/generic_evaluation_blocks.hpp"
#include "polynomials/standard_complex_laur_jacomats.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::integer_polyhedral_continuation {

using standard_complex_laur_systems::laur_sys;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution_list;
using text_files::file_type;
using mixture = standard_integer_vectors::vector;
using ivector = standard_integer_vectors::vector;
using cvector = standard_complex_vectors::vector;
using cmatrix = standard_complex_matrices::matrix;
using cvecvec = standard_complex_vecvecs::vecvec;
using ivecvec = standard_integer_vecvecs::vecvec;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using exponent_vectors::exponent_vectors_array;
using integer_mixed_subdivisions::mixed_cell;
using integer_mixed_subdivisions::mixed_subdivision;
using standard_complex_laur_jacomats::eval_coeff_jaco_mat;
using standard_complex_laur_jacomats::mult_factors;
using standard_complex_laur_sysfun::eval_coeff_laur_sys;

// ---------------------------------------------------------------------------
// The homotopy of one cell.

// A new system over the range of p: polynomial c (counted from 1) of group
// k of mix keeps the terms whose whole lifted exponent vector is a point of
// the cell's component k; polynomials beyond the groups stay zero. A
// mixture that the cell or p does not cover raises constraint_error.
laur_sys select_subsystem(const laur_sys& p, const mixture& mix, const mixed_cell& mic);

// The polyhedral homotopy of p for the normal (1..n+1, n the number of
// polynomials of p), a new system over the range of p in n+1 unknowns.
// An exponent vector over another range than the normal raises
// constraint_error.
laur_sys construct_homotopy(const laur_sys& p, const ivector& normal);

// 2 when the smallest positive power of t (unknown n+1) in h exceeds 1,
// else 1 (also when no power is positive or h has no polynomial).
integer determine_power(integer n, const laur_sys& h);

// sols keeps exactly its regular solutions, records untouched and in order;
// the records of the others are released, their nodes go back to the pool.
void extract_regular(solution_list& sols);

// As extract_regular; writes nothing on file and leaves p alone.
void refine(file_type& file, const laur_sys& p, solution_list& sols);

// One line per vector of c: its index, " : ", then every entry as " 0" when
// its real part is 0.0, else as a complex number with fore 2, aft 3 and no
// exponent. Every c(i) must be present (constraint_error).
void write(file_type& file, const cvecvec& c);

// ---------------------------------------------------------------------------
// The continuation of one cell.

// The homotopy of a cell in its plain form: the polyhedral homotopy h of
// the lifted system p and the normal (construct_homotopy), its evaluation
// form and its Jacobian matrix in x and t with their evaluation forms, all
// made at construction and released with the object. The three functions
// of the path trackers read h at y = (x, t), which the object keeps, so a
// call allocates nothing: eval gives H(x, t), dht column n+1 of the
// Jacobian matrix (the derivative in t) and dhx its columns 1..n. x has
// n entries, y and a the ranges of h (n by n for a); else constraint_error.
// The forms are evaluated as evaluation blocks (copied into them at
// construction), with the bits of the forms evaluated one by one.
// prepare_threads(k) gives each of k workers of a loop a point y
// of its own, so that the list continuation tracks the paths of a cell at
// once; the blocks are only read.
class cell_homotopy : public path_homotopy::worker_evaluations<cell_homotopy> {
 public:
  cell_homotopy(const laur_sys& p, const ivector& normal);
  cell_homotopy(const cell_homotopy&) = delete;
  cell_homotopy& operator=(const cell_homotopy&) = delete;
  ~cell_homotopy();

  // eval, diff_t and diff_x (as worker 0) and view(w) from the base; dht
  // and dhx are diff_t and diff_x. As worker w (its point y):
  void dht(cvector& y, const cvector& x, const complex_number& t) { diff_t(y, x, t); }
  void dhx(cmatrix& a, const cvector& x, const complex_number& t) { diff_x(a, x, t); }
  void eval_as(unsigned w, cvector& y, const cvector& x, const complex_number& t);
  void diff_t_as(unsigned w, cvector& y, const cvector& x, const complex_number& t);
  void diff_x_as(unsigned w, cmatrix& a, const cvector& x, const complex_number& t);
  // A point y for each of k workers 0..k-1.
  void prepare_threads(unsigned k);
  std::size_t workers() const { return y_.size(); }

 private:
  const cvector& point(unsigned w, const cvector& x, const complex_number& t);

  laur_sys h_;
  standard_complex_laur_sysfun::eval_laur_sys he_;
  standard_complex_laur_jacomats::jaco_mat j_;
  standard_complex_laur_jacomats::eval_jaco_mat je_;
  std::vector<cvector> y_;  // x followed by t, of worker 0, 1, ...
  // H, column n+1 of the Jacobian matrix and its columns 1..n in blocks,
  // when blocked_ (else form by form).
  using block =
      generic_evaluation_blocks::forms_block<complex_number, generic_laurent_polynomials::degrees>;
  block values_, t_column_, x_columns_;
  bool blocked_ = false;
};

// The homotopy of a cell in its coefficient form: the system q given by
// the caller's evaluator hq, coefficients coeffv, exponents expvec,
// coefficient Jacobian jacmat (columns 1..n read) and factors mulfac, made
// once for all cells; per cell only the powers pow of t of the terms
// (power_transform of expvec over the lifted supports lifsup of mix and
// the normal). At (x, t) every function first sets the coefficients ctm to
// coeffv * s^pow, s the real part of t (the imaginary part is not read):
// eval is hq at x with ctm, dhx jacmat with mulfac and ctm. dht is hq at x
// with the coefficients coeffv * pow * s^(pow - 1) (0 for power 0), the
// derivative in s. The object refers to the caller's data, which must
// outlive it and stay as they are, and holds its work vectors, so a call
// allocates nothing; the coefficients at an s are formed once for all the
// evaluations at that s (the corrector makes several).
// The forms of hq and jacmat are copied into evaluation blocks bound to the
// work vectors and the factors, which give the bits of the forms evaluated
// one by one; where the data do not let a block be built, the evaluations
// go form by form and raise as they would. prepare_threads(k) gives each
// of k workers of a loop work vectors and blocks of its own.
class coefficient_cell_homotopy
    : public path_homotopy::worker_evaluations<coefficient_cell_homotopy> {
 public:
  coefficient_cell_homotopy(const mixture& mix, const array_of_lists& lifsup,
                            const eval_coeff_laur_sys& hq, const cvecvec& coeffv,
                            const exponent_vectors_array& expvec, const eval_coeff_jaco_mat& jacmat,
                            const mult_factors& mulfac, const ivector& normal);
  // The blocks read the object's own work vectors.
  coefficient_cell_homotopy(const coefficient_cell_homotopy&) = delete;
  coefficient_cell_homotopy& operator=(const coefficient_cell_homotopy&) = delete;

  // As the cell homotopy above, worker w with its work vectors and blocks.
  void dht(cvector& y, const cvector& x, const complex_number& t) { diff_t(y, x, t); }
  void dhx(cmatrix& a, const cvector& x, const complex_number& t) { diff_x(a, x, t); }
  void eval_as(unsigned w, cvector& y, const cvector& x, const complex_number& t);
  void diff_t_as(unsigned w, cvector& y, const cvector& x, const complex_number& t);
  void diff_x_as(unsigned w, cmatrix& a, const cvector& x, const complex_number& t);

  // The powers of t of the terms for this cell.
  const ivecvec& powers() const { return pow_; }
  // Work vectors and blocks for each of k workers 0..k-1.
  void prepare_threads(unsigned k);
  std::size_t workers() const { return work_.size(); }

 private:
  // The work vectors of one worker, and H with ctm and with dtm and the
  // Jacobian matrix in x in blocks bound to them (the vectors held by
  // shared pointers, so they stay where they are when the workspace moves;
  // a copy would share them, so there is none).
  struct workspace {
    explicit workspace(const coefficient_cell_homotopy& hom);
    workspace(const workspace&) = delete;
    workspace& operator=(const workspace&) = delete;
    workspace(workspace&&) = default;
    workspace& operator=(workspace&&) = default;

    cvecvec ctm;  // coeffv * s^pow
    cvecvec dtm;  // dcf * s^dpow
    polyhedral_coefficient_homotopies::coefficient_blocks blocks;
    // The s that ctm, dtm and the leaves of the Jacobian block were formed
    // at (NaN: none, or a refresh that did not finish).
    double ctm_at, dtm_at, jacobian_at;
  };
  // w.ctm (or w.dtm) at s unless formed there already.
  void refresh_values(workspace& w, double s) const;
  void refresh_slopes(workspace& w, double s) const;
  workspace& own(unsigned w);

  const eval_coeff_laur_sys& hq_;
  const cvecvec& coeffv_;
  const eval_coeff_jaco_mat& jacmat_;
  const mult_factors& mulfac_;
  ivecvec pow_;
  ivecvec dpow_;                 // pow - 1, 0 for power 0
  cvecvec dcf_;                  // coeffv * pow
  std::vector<workspace> work_;  // of worker 0, 1, ...
};

// Tracks the start solutions sols of a cell (t = 0) along the homotopy of
// the cell from t = 0 to 1 with the list continuation (affine correctors),
// then keeps the end points that reached t = 1 + 0i, lie within
// tol_endg_at_infinity in every coordinate (|re| + |im|), did not fail,
// and are regular; the records of the others are released. sols is
// replaced by the end points in the order of their start solutions; on an
// exception it is left as it was. The continuation may tune the
// continuation parameters for good (its re-runs of clustered paths).
// Plain form: p the lifted system, normal the cell's inner normal.
void mixed_continuation(const laur_sys& p, const ivector& normal, solution_list& sols);
// The same, the continuation writing its report on file.
void mixed_continuation(file_type& file, const laur_sys& p, const ivector& normal,
                        solution_list& sols);
// Coefficient form, with the data of coefficient_cell_homotopy.
void mixed_continuation(const mixture& mix, const array_of_lists& lifsup,
                        const eval_coeff_laur_sys& hq, const cvecvec& coeffv,
                        const exponent_vectors_array& expvec, const eval_coeff_jaco_mat& jacmat,
                        const mult_factors& mulfac, const ivector& normal, solution_list& sols);
void mixed_continuation(file_type& file, const mixture& mix, const array_of_lists& lifsup,
                        const eval_coeff_laur_sys& hq, const cvecvec& coeffv,
                        const exponent_vectors_array& expvec, const eval_coeff_jaco_mat& jacmat,
                        const mult_factors& mulfac, const ivector& normal, solution_list& sols);

// ---------------------------------------------------------------------------
// Solving a mixed subdivision cell by cell.
//
// The start system of a cell is the subsystem on the cell with its lifting
// dropped, shifted so that the first term of every polynomial is constant.
// It is solved by the simplex solver (tolerance 1.0E-12) when the cell has
// no refinement and it is a simplex system; through the refinement when the
// cell has one (refined_mixed_solve); otherwise by static lifting
// (bkk_bound_computations::solve_by_static_lifting on it as a polynomial
// system). Its solutions, at t = 0, are tracked by mixed_continuation in
// the matching form, and the end points are appended to the caller's list
// (records shared, new nodes). The report forms write, per cell, "It is a
// simplex system.", or "No simplex system." and then "Using the refinement
// of the cell." (and the report of the refinement) or "Calling the black
// box solver." (and the report of static lifting); then the number of
// start solutions and " solutions found."; then the continuation's report.
//
// Coefficient forms: lifsup, hq, coeffv, expvec, jacmat and mulfac describe
// the unlifted system of p as for coefficient_cell_homotopy.
//
// An exception ends the whole solve and leaves the caller's list as it was.

// One cell: sols and sols_last (its last node; both empty or of the same
// list) receive the end points of the cell.
void mixed_solve(const laur_sys& p, const mixture& mix, const mixed_cell& mic, solution_list& sols,
                 solution_list& sols_last);
void mixed_solve(file_type& file, const laur_sys& p, const mixture& mix, const mixed_cell& mic,
                 solution_list& sols, solution_list& sols_last);
void mixed_solve(const laur_sys& p, const array_of_lists& lifsup, const eval_coeff_laur_sys& hq,
                 const cvecvec& coeffv, const exponent_vectors_array& expvec,
                 const eval_coeff_jaco_mat& jacmat, const mult_factors& mulfac, const mixture& mix,
                 const mixed_cell& mic, solution_list& sols, solution_list& sols_last);
void mixed_solve(file_type& file, const laur_sys& p, const array_of_lists& lifsup,
                 const eval_coeff_laur_sys& hq, const cvecvec& coeffv,
                 const exponent_vectors_array& expvec, const eval_coeff_jaco_mat& jacmat,
                 const mult_factors& mulfac, const mixture& mix, const mixed_cell& mic,
                 solution_list& sols, solution_list& sols_last);

// A whole subdivision, cell after cell in list order: sols, which must be
// empty (else constraint_error), receives the end points of every cell.
// The cells are solved at once on the threads (polyhedral_cell_solving::
// solve_at_once), with the results of one cell after another.
// The report forms write before every cell an empty line, the banner
// "*** PROCESSING SUBSYSTEM k ***" (k from 1) and an empty line.
void mixed_solve(const laur_sys& p, const mixture& mix, const mixed_subdivision& mixsub,
                 solution_list& sols);
void mixed_solve(file_type& file, const laur_sys& p, const mixture& mix,
                 const mixed_subdivision& mixsub, solution_list& sols);
void mixed_solve(const laur_sys& p, const array_of_lists& lifsup, const eval_coeff_laur_sys& hq,
                 const cvecvec& coeffv, const exponent_vectors_array& expvec,
                 const eval_coeff_jaco_mat& jacmat, const mult_factors& mulfac, const mixture& mix,
                 const mixed_subdivision& mixsub, solution_list& sols);
void mixed_solve(file_type& file, const laur_sys& p, const array_of_lists& lifsup,
                 const eval_coeff_laur_sys& hq, const cvecvec& coeffv,
                 const exponent_vectors_array& expvec, const eval_coeff_jaco_mat& jacmat,
                 const mult_factors& mulfac, const mixture& mix, const mixed_subdivision& mixsub,
                 solution_list& sols);

// A refined cell: q, the cell's subsystem without lifting (n unknowns, the
// range of p), lifted by sub_lifting and solved over the cell's refinement
// by the whole-subdivision forms; sols (empty) receives the solutions of q
// (their t is that of the end of the refinement's paths). In the
// coefficient forms the refinement's cells read sub_lifting in the place of
// lifsup and sub_polyhedral_homotopy in the place of coeffv. A cell
// without refinement raises constraint_error.
void refined_mixed_solve(const laur_sys& q, const mixture& mix, const mixed_cell& mic,
                         solution_list& sols);
void refined_mixed_solve(file_type& file, const laur_sys& q, const mixture& mix,
                         const mixed_cell& mic, solution_list& sols);
void refined_mixed_solve(const laur_sys& q, const mixture& mix, const mixed_cell& mic,
                         const eval_coeff_laur_sys& hq, const cvecvec& coeffv,
                         const exponent_vectors_array& expvec, const eval_coeff_jaco_mat& jacmat,
                         const mult_factors& mulfac, solution_list& sols);
void refined_mixed_solve(file_type& file, const laur_sys& q, const mixture& mix,
                         const mixed_cell& mic, const eval_coeff_laur_sys& hq,
                         const cvecvec& coeffv, const exponent_vectors_array& expvec,
                         const eval_coeff_jaco_mat& jacmat, const mult_factors& mulfac,
                         solution_list& sols);

// The points of the cell, per distinct support of mix, with the lifting
// that the cell's refinement induces (integer_lifting_utilities::
// induced_lifting over the unlifted points); n is the last index of q.
array_of_lists sub_lifting(const laur_sys& q, const mixture& mix, const mixed_cell& mic);

// Per term i of the exponents ev: cv(i) when ev(i) is (the first n
// coordinates of) a point of l, else 0; over the range of cv.
cvector sub_polyhedral_homotopy(const lists_of_integer_vectors::list& l, const ivecvec& ev,
                                const cvector& cv);
// Polynomial k, counted from 1 in group i of mix, from component i of the
// cell with its own expvec(k) and coeffv(k); over the range of coeffv.
cvecvec sub_polyhedral_homotopy(const mixture& mix, const mixed_cell& mic,
                                const exponent_vectors_array& expvec, const cvecvec& coeffv);

}  // namespace quellix::integer_polyhedral_continuation
