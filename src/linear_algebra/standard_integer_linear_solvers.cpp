/*
 * Runs the generic integer elimination in wide arithmetic behind a 32-bit interface. The solver
 * operations, directly or through one another, hand ex::exactly a lambda templated on the number
 * type W, which widens the operands, calls the generic routine on the copies and narrows the
 * results. That lambda may be started again with a wider W, so the caller's operands are written
 * only at its end, after the conversions that can raise. The functions before the solvers carry
 * single numbers between the 64-bit, multiprecision and 32-bit forms.
 */
#include "linear_algebra/standard_integer_linear_solvers.hpp"

#include <utility>

#include "linear_algebra/exact_integer_elimination.hpp"

namespace quellix::exact_integer_elimination {

big to_big(wide v) {
  constexpr std::uint64_t radix = 100000000;
  // Negating in unsigned arithmetic also gives the right magnitude for the most negative value,
  // whose negation does not fit the signed type.
  std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  // Words are stored lowest first, and three are enough because 10^24 exceeds every 64-bit value:
  // 1234567890123 splits into 67890123, 12345 and 0.
  natural words[3];
  for (natural& w : words) {
    w = static_cast<natural>(m % radix);
    m /= radix;
  }
  big r = multprec_integer_numbers::create(std::span<const natural>(words));
  if (v < 0) multprec_integer_numbers::min(r);
  return r;
}

integer to_integer(wide v) {
  if (v < INT32_MIN || v > INT32_MAX) overflow();
  return static_cast<integer>(v);
}

integer to_integer(const big& v) {
  if (multprec_integer_numbers::sign(v) == 0) return 0;
  wide m = 0;
  for (wide k = multprec_integer_numbers::size(v); k >= 0; --k) {
    m = m * 100000000 + multprec_integer_numbers::coefficient(v, static_cast<natural>(k));
    // The bound is 2^31, not 2^31 - 1, so that -2147483648 can still be formed; the final
    // conversion rejects +2147483648. Stopping here also keeps m small enough that the next
    // multiplication by 10^8 cannot overflow.
    if (m > wide{INT32_MAX} + 1) overflow();
  }
  return to_integer(multprec_integer_numbers::negative(v) ? -m : m);
}

}  // namespace quellix::exact_integer_elimination

namespace quellix::standard_integer_linear_solvers {

namespace {
namespace ex = exact_integer_elimination;
namespace gils = generic_integer_linear_solvers;
template <class W>
using wide_matrix = generic_matrices::matrix<W>;
template <class W>
using wide_vector = generic_vectors::vector<W>;
}  // namespace

vector divisors(const matrix& a) {
  return ex::exactly([&]<class W>() { return ex::narrow(gils::divisors(ex::widen<W>(a))); });
}

void scale(matrix& a, vector& v) {
  ex::exactly([&]<class W>() {
    wide_matrix<W> w = ex::widen<W>(a);
    wide_vector<W> g;
    gils::scale(w, g);
    // Both results are narrowed before either operand is assigned, so an entry or gcd that does
    // not fit leaves a and v as they were.
    matrix b = ex::narrow(w);
    v = ex::narrow(g);
    a = std::move(b);
  });
}
// The gcds are dropped here but still narrowed on the way, so one that does not fit raises in this
// form too.
void scale(matrix& a) {
  vector v;
  scale(a, v);
}
matrix scaled(const matrix& a) {
  matrix b = a;
  scale(b);
  return b;
}
void scale(matrix& a, integer i, integer j) {
  ex::exactly([&]<class W>() {
    wide_matrix<W> w = ex::widen<W>(a);
    gils::scale(w, i, j);
    a = ex::narrow(w);
  });
}

// The forms of an echelon form: the matrix alone, with the pivots, or with
// the transformation matrix.
template <bool upper>
void echelon_form(matrix& a, vector* pivots, matrix* transformation) {
  ex::exactly([&]<class W>() {
    wide_matrix<W> w = ex::widen<W>(a);
    wide_matrix<W> t;
    vector p;
    // The generic routine exchanges entries of p as it goes. A fresh copy in each run keeps a
    // restart from applying exchanges twice.
    if (pivots != nullptr) p = *pivots;
    if constexpr (upper) {
      if (transformation != nullptr)
        gils::upper_triangulate(t, w);
      else if (pivots != nullptr)
        gils::upper_triangulate(w, p);
      else
        gils::upper_triangulate(w);
    } else {
      // The transformation comes second here because it multiplies from the right; in the upper
      // form it multiplies from the left and comes first.
      if (transformation != nullptr)
        gils::lower_triangulate(w, t);
      else if (pivots != nullptr)
        gils::lower_triangulate(w, p);
      else
        gils::lower_triangulate(w);
    }
    matrix b = ex::narrow(w);
    if (transformation != nullptr) *transformation = ex::narrow(t);
    if (pivots != nullptr) *pivots = std::move(p);
    a = std::move(b);
  });
}

void upper_triangulate(matrix& l, matrix& a) { echelon_form<true>(a, nullptr, &l); }
void upper_triangulate(matrix& a) { echelon_form<true>(a, nullptr, nullptr); }
void upper_triangulate(matrix& a, vector& pivots) { echelon_form<true>(a, &pivots, nullptr); }
void lower_triangulate(matrix& a, matrix& u) { echelon_form<false>(a, nullptr, &u); }
void lower_triangulate(matrix& a) { echelon_form<false>(a, nullptr, nullptr); }
void lower_triangulate(matrix& a, vector& pivots) { echelon_form<false>(a, &pivots, nullptr); }

integer det(const matrix& a) {
  // The conversion sits outside gils::det, so intermediate values may be of any size and only the
  // determinant itself has to fit.
  return ex::exactly([&]<class W>() { return ex::to_integer(gils::det(ex::widen<W>(a))); });
}

integer rank(const matrix& a) {
  return ex::exactly([&]<class W>() { return gils::rank(ex::widen<W>(a)); });
}

integer per(const matrix& a, const vector& k) {
  return ex::exactly([&]<class W>() { return ex::to_integer(gils::per(ex::widen<W>(a), k)); });
}
// The limit max is widened as well, so that it has the same type W as the entries; the capacities
// k are only passed through.
integer per(const matrix& a, const vector& k, integer max) {
  return ex::exactly(
      [&]<class W>() { return ex::to_integer(gils::per(ex::widen<W>(a), k, ex::widen<W>(max))); });
}

integer triangulate(integer l, matrix& a, vector& pivots) {
  return ex::exactly([&]<class W>() {
    wide_matrix<W> w = ex::widen<W>(a);
    // As with the echelon forms, exchanges are made on a copy and stored only once the narrowed
    // matrix is in place.
    vector p = pivots;
    const integer c = gils::triangulate(l, w, p);
    a = ex::narrow(w);
    pivots = std::move(p);
    return c;
  });
}

void solve0(const matrix& a, vector& x) {
  ex::exactly([&]<class W>() {
    wide_vector<W> y;
    gils::solve0(ex::widen<W>(a), y);
    x = ex::narrow(y);
  });
}

bool solve1(const matrix& a, vector& x, const vector& b) {
  return ex::exactly([&]<class W>() {
    wide_vector<W> y;
    const bool failed = gils::solve1(ex::widen<W>(a), y, ex::widen<W>(b));
    // x is overwritten even when failed is true, so a caller must test the result before using x.
    x = ex::narrow(y);
    return failed;
  });
}
bool solve1(const matrix& a, vector& x) {
  return ex::exactly([&]<class W>() {
    // In this form x is both input and output: y starts with its entries as the right-hand side
    // and ends with the solution.
    wide_vector<W> y = ex::widen<W>(x);
    const bool failed = gils::solve1(ex::widen<W>(a), y);
    x = ex::narrow(y);
    return failed;
  });
}

vector solve(const matrix& a, const vector& pivots) {
  return ex::exactly([&]<class W>() { return ex::narrow(gils::solve(ex::widen<W>(a), pivots)); });
}

}  // namespace quellix::standard_integer_linear_solvers
