#pragma once
// The powers of the continuation parameter t that one mixed cell gives the
// terms of a random coefficient system, and the coefficients c * t^power
// of its polyhedral homotopy at any t.
//
// The power of a term of exponents a is the inner product of the lifted
// point (a, w) with the cell's inner normal, w the lifting of a in the
// lifted support (100000, or 1.0E+5, when a is not there), and every
// polynomial's powers are shifted so that the smallest is 0. The integer
// powers are exact: one that leaves 32 bits raises constraint_error. With
// a type of mixture the first polynomial of each group is computed and the
// others get copies (they share exponents and order). scale divides the
// floating powers by the smallest one above 1.0E-8.
//
// eval writes into the caller's vectors, whose ranges it checks once, and
// allocates nothing: it runs at every evaluation of the homotopy. A zero
// coefficient gives 0 and a power 0 gives the coefficient at every t, t = 0
// included; other real powers are the real power function of t.
//
// The cell homotopies evaluate the coefficient-parametric forms of the
// system at the coefficients of the moment through coefficient_blocks,
// built once per cell.
//
// A cell homotopy keeps one workspace per worker of parallel_jobs (made
// by its prepare_threads), or evaluates in those that the cells of a solve
// share; workspace_slot gives the calling worker's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "polynomials/exponent_vectors.hpp"
#include "polynomials/generic_evaluation_blocks.hpp"
#include "polynomials/nested_horner_forms.hpp"
#include "polynomials/standard_complex_laur_jacomats.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_floating_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::polyhedral_coefficient_homotopies {

using ivector = standard_integer_vectors::vector;
using fvector = standard_floating_vectors::vector;
using cvector = standard_complex_vectors::vector;
using ivecvec = standard_integer_vecvecs::vecvec;
using fvecvec = standard_floating_vecvecs::vecvec;
using cvecvec = standard_complex_vecvecs::vecvec;
using exponent_vectors::exponent_vectors_array;
using mixture = standard_integer_vectors::vector;

inline constexpr integer absent_power = 100000;
inline constexpr double absent_floating_power = 1.0E+5;
inline constexpr double smallest_power = 1.0E-8;

// One power per term of e, from the lifted support s and normal(1..n+1).
ivector power_transform(const ivecvec& e, const lists_of_integer_vectors::list& s,
                        const ivector& normal);
fvector power_transform(const ivecvec& e, const lists_of_floating_vectors::list& s,
                        const fvector& normal);
// Indexed like e; group k of mix by lifted(k). Lifted supports that do not
// cover the mixture, or a mixture beyond e, raise constraint_error.
ivecvec power_transform(const exponent_vectors_array& e,
                        const arrays_of_integer_vector_lists::array_of_lists& lifted,
                        const mixture& mix, const ivector& normal);
fvecvec power_transform(const exponent_vectors_array& e,
                        const arrays_of_floating_vector_lists::array_of_lists& lifted,
                        const mixture& mix, const fvector& normal);

// The smallest nonzero absolute entry (0 when none); floating: above
// 1.0E-8 (0.0 when none).
integer minimum(const ivecvec& v);
double minimum(const fvecvec& v);

// v / s as doubles: integer when s > 1, floating unless |s| < 1.0E-8 or
// s = 1.0; otherwise only converted or copied. Vecvecs by their minimum.
fvector scale(const ivector& v, integer s);
fvector scale(const fvector& v, double s);
fvecvec scale(const ivecvec& v);
fvecvec scale(const fvecvec& v);

// The smallest entry subtracted from every entry (exact for integers).
void shift(ivector& v);
void shift(fvector& v);

// r(j) := c(j) * t^m(j) over the range of r; c and m must cover it, else
// constraint_error. Systems: polynomial i by c(i), m(i), r(i).
void eval(const cvector& c, double t, const ivector& m, cvector& r);
void eval(const cvector& c, double t, const fvector& m, cvector& r);
void eval(const cvecvec& c, double t, const ivecvec& m, cvecvec& r);
void eval(const cvecvec& c, double t, const fvecvec& m, cvecvec& r);

// Coefficient-parametric forms in one block whose leaves point at the
// coefficients they read (term k of a form appended with c at c(k)), its
// values placed in the caller's vector or matrix (read row after row) in
// the order of the appends, a null form giving zero. A leaf reads one
// number where a leaf that names its vector and term reads the vector's
// storage and bounds first, and the run is the same program over the same
// numbers, so every value is bit for bit (exceptions included) that of the
// form evaluated alone with c. The vectors must stay where they are while
// the block lives; their entries may change from evaluation to evaluation.
// append checks that c holds the form's terms; eval that y (or a) has
// exactly as many entries as forms were appended and x the unknowns of
// every form (constraint_error), before it writes anything.
class coefficient_form_block {
 public:
  using form =
      generic_polynomial_functions::eval_coeff_poly<standard_complex_numbers::complex_number,
                                                    generic_laurent_polynomials::degrees>;

  void append(const form& f, const cvector& c) { append(f, c, c.data()); }
  // The same with the coefficients at: term k at at[k - c.first()], c only
  // giving the range of the terms.
  void append(const form& f, const cvector& c, const standard_complex_numbers::complex_number* at);
  std::int64_t size() const { return size_; }
  void eval(cvector& y, const cvector& x) const;
  void eval(standard_complex_matrices::matrix& a, const cvector& x) const;
  // Groups the forms appended so far in vector lanes where they can be
  // (nested_horner_forms::form_block::group_in_lanes), the same bits; the
  // next append undoes the groups.
  void group_in_lanes() { block_.group_in_lanes(); }
  std::int64_t forms_in_lanes() const { return block_.forms_in_lanes(); }

  // The leaf of a term: its coefficient, read in place at every
  // evaluation. Not shared: a term stands once in its form, so a block of
  // such leaves keeps no product.
  struct coefficient {
    const standard_complex_numbers::complex_number* at = nullptr;
    static constexpr bool shared = false;
    static constexpr bool points_at = true;
  };

 private:
  void run(standard_complex_numbers::complex_number* out, const cvector& x) const;

  nested_horner_forms::form_block<
      coefficient,
      generic_polynomials::exponent_traits<generic_laurent_polynomials::degrees>::signed_exponents>
      block_;
  std::vector<std::int64_t> place_;  // of the block's slots
  std::vector<std::int64_t> zeros_;  // the places of the null forms
  std::int64_t size_ = 0;
};

// The coefficient-parametric forms h of a system and j of its Jacobian
// matrix (with the factors m) in evaluation blocks bound to two sets of
// coefficient vectors of the caller's, which must stay where they are
// while the blocks live (their entries change from step to step): values
// is h with the coefficients c, slopes h with d, and jacobian the rows and
// columns of j over the range of h with m and c. Every value is bit for
// bit that of the form evaluated alone. bound is false when the data are
// such that the evaluations of the forms alone would raise (a missing
// vector, entry or term); the caller then evaluates form by form.
//
// The leaves of jacobian read the products m(i, k)(l) * c(i)(l) from
// storage of the blocks' own, formed by form_jacobian for the leaves the
// forms have: the caller forms them after c changed and before the next
// evaluation of jacobian, so that a refresh of c pays the products once
// for all the Jacobian evaluations at its t (the corrector makes several)
// where the factored leaves (block) paid them at every one. The products
// are those the factored leaves form, so the bits are too. form_jacobian
// allocates nothing; it forms four products at a time in vector lanes where
// the processor has AVX2 (each lane the scalar product's operations), and
// one at a time from the first four whose checks would fail, so that a
// raise comes at its leaf.
class coefficient_blocks {
 public:
  // The forms with factored leaves, each product formed where it is read.
  using block =
      generic_evaluation_blocks::coefficient_block<standard_complex_numbers::complex_number,
                                                   generic_laurent_polynomials::degrees>;
  coefficient_blocks(const standard_complex_laur_sysfun::eval_coeff_laur_sys& h, const cvecvec& c,
                     const cvecvec& d, const standard_complex_laur_jacomats::eval_coeff_jaco_mat& j,
                     const standard_complex_laur_jacomats::mult_factors& m);
  // Bound to the blocks' own products, which move with them.
  coefficient_blocks(const coefficient_blocks&) = delete;
  coefficient_blocks& operator=(const coefficient_blocks&) = delete;
  coefficient_blocks(coefficient_blocks&&) = default;
  coefficient_blocks& operator=(coefficient_blocks&&) = default;

  // The leaf coefficients of jacobian from the coefficients c as they stand.
  void form_jacobian();

  coefficient_form_block values, slopes, jacobian;
  bool bound = false;

 private:
  // One leaf coefficient: *to := *m * *c.
  struct product {
    standard_complex_numbers::complex_number* to;
    const standard_complex_numbers::complex_number* m;
    const standard_complex_numbers::complex_number* c;
  };
  // Of entry (i, k), row after row, each over the range of c(i).
  std::vector<standard_complex_numbers::complex_number> products_;
  std::vector<product> leaves_;
};

// Worker w's workspace among count (from 1): w, which must be below count
// (constraint_error). The tracker names the worker (the view it hands a
// path); a cell solved whole on one thread evaluates as worker 0.
std::size_t workspace_slot(unsigned w, std::size_t count);

}  // namespace quellix::polyhedral_coefficient_homotopies
