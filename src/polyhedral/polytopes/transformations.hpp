#pragma once
// Unimodular transformations. Square integer matrices of determinant +1 or
// -1 that change coordinates in the lattice of exponent vectors, built from
// one vector by chains of extended-gcd steps (rotate, build_transfo),
// inverted, multiplied and applied to exponent vectors and, as monomial
// maps, to complex points: the monomial of the image y = t * x with
// exponent b is the monomial of x with exponent t*b.
//
// A transformation is a link to a heap matrix, null for none; results are
// new matrices, never an argument's. The constructors from a vector v and
// an index i take v indexed 1..n and make matrices 1..n by 1..n.
//
// Arithmetic is exact: every entry of a product, of an image and of an
// inverse is formed exactly and raises constraint_error when it leaves the
// 32-bit integers (no product wraps); invert raises it for a matrix whose
// triangular form has a diagonal entry other than +1 or -1 (no inverse in
// the integers).
#include <memory>

#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::transformations {

using matrix = standard_integer_matrices::matrix;
using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using complex_vector = standard_complex_vectors::vector;

// A link to a heap matrix; the null link is no transformation.
class transformation {
 public:
  transformation() = default;
  explicit transformation(matrix m) : link_(std::make_shared<matrix>(std::move(m))) {}

  explicit operator bool() const { return link_ != nullptr; }
  const matrix& operator*() const;
  const matrix* operator->() const { return &**this; }
  // Two links are equal when they designate the same matrix.
  friend bool operator==(const transformation&, const transformation&) = default;

 private:
  friend void clear(transformation& t);
  std::shared_ptr<matrix> link_;
};

// The identity of order n (the empty matrix for n <= 0).
transformation id(integer n);
// One gcd step: with j the first index /= i where v(j) /= 0 and
// gcd(v(i), v(j)) = (k, l, d): rows i and j of the identity become
// (k at i, l at j) and (-v(j)/d at i, v(i)/d at j); the identity when
// v(i) = 0 or there is no such j.
transformation create(const vector& v, integer i);
// Column i is v(i), over the index range of v.
transformation create(const standard_integer_vecvecs::vecvec& v);
// A copy of m with its bounds.
transformation create(const matrix& m);

// R with R*v zero but at i, where it holds the positive gcd of the nonzero
// entries of v (v(i) itself when it is the only one); the identity when
// v(i) = 0. det R = 1.
transformation rotate(const vector& v, integer i);
transformation rotate(const link_to_vector& v, integer i);
// R whose row i is v divided by the positive gcd of its entries, so that
// (R*x)(i) = <v, x>/gcd; the identity for the zero vector.
transformation build_transfo(const vector& v, integer i);
transformation build_transfo(const link_to_vector& v, integer i);

transformation transpose(const transformation& t);
// The inverse of a unimodular t, with the bounds of t.
transformation invert(const transformation& t);
transformation operator*(const transformation& t1, const transformation& t2);

// t*v over the row range of t; null for a null link.
vector operator*(const transformation& t, const vector& v);
link_to_vector operator*(const transformation& t, const link_to_vector& v);
// The monomial map: y(j) = the product over the rows i of x(i)^t(i, j).
complex_vector operator*(const transformation& t, const complex_vector& x);
// The same in place (nothing for a null link).
void apply(const transformation& t, vector& v);
void apply(const transformation& t, link_to_vector& v);
void apply(const transformation& t, complex_vector& x);
// t1 := t1*t2; t2 := t1*t2.
void mult1(transformation& t1, const transformation& t2);
void mult2(const transformation& t1, transformation& t2);

// The number of rows.
integer dimension(const transformation& t);
// The determinant (+1 or -1 for a unimodular t), 0 for the null link.
integer sign(const transformation& t);
// Releases this link to the matrix; t becomes null.
void clear(transformation& t);

}  // namespace quellix::transformations
