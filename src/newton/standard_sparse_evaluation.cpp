/*
 * Flattens a polynomial system into nested index ranges, polynomial to terms and term to factors,
 * and evaluates it by walking them. create builds the arrays; eval and eval_jacobian only read
 * them, sharing product_of_factors, which can leave one factor out for a derivative. pays works on
 * the system itself, so it can be asked before a form exists.
 */
#include "newton/standard_sparse_evaluation.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "numbers/errors.hpp"
#include "polynomials/generic_polynomials.hpp"

namespace quellix::standard_sparse_evaluation {

namespace {

// x^e by repeated squaring, lowest bit first; x^0 = 1.
complex_number power(complex_number x, natural e) {
  complex_number r{1.0, 0.0};
  auto k = static_cast<std::uint32_t>(e);
  while (k != 0) {
    if ((k & 1u) != 0) r = r * x;
    k >>= 1;
    // The last bit needs no further square. For e = 5, r takes x, then x^4, after two squarings.
    if (k != 0) x = x * x;
  }
  return r;
}

// The products of the squarings and the multiplications of x^e.
std::int64_t products_of(natural e) {
  const auto k = static_cast<std::uint32_t>(e);
  // An upper bound: e = 5 has three bits and counts 6, while power makes 4 products.
  return 2 * static_cast<std::int64_t>(std::bit_width(k));
}

void require_unknown(const vector& x, integer j) {
  if (j < x.first() || j > x.last())
    throw constraint_error("a term of an unknown beyond the coordinates of the point");
}

// The factors of term t except the k-th of them (none skipped when k is
// past the last), multiplied into r.
complex_number product_of_factors(const form& f, std::size_t t, std::size_t skipped,
                                  const vector& x) {
  complex_number r{1.0, 0.0};
  for (std::size_t k = f.first_factor[t]; k < f.first_factor[t + 1]; ++k) {
    if (k == skipped) continue;
    const integer j = f.unknown[k];
    // Must precede the unchecked read below. A skipped factor is not checked here, so
    // eval_jacobian checks its own.
    require_unknown(x, j);
    r = r * power(x.unchecked(j), f.exponent[k]);
  }
  return r;
}

}  // namespace

form create(const poly_sys& p) {
  if (!p.empty() && p.first() != 1) throw constraint_error("a system not indexed from 1");
  form f;
  f.n = p.empty() ? 0 : p.last();
  // The leading zeros let entry i-1 or t open each range; x^2 y + 3 gives first_factor 0, 2, 2.
  f.first_term.push_back(0);
  f.first_factor.push_back(0);
  for (integer i = 1; i <= f.n; ++i) {
    generic_polynomials::walk_terms(p.unchecked(i), [&](const auto& t) {
      f.cf.push_back(t.cf);
      if (t.dg)
        for (integer j = t.dg->first(); j <= t.dg->last(); ++j)
          if ((*t.dg)(j) > 0) {
            f.unknown.push_back(j);
            f.exponent.push_back((*t.dg)(j));
          }
      // Runs for constant terms too, whose empty range makes the product 1.
      f.first_factor.push_back(f.unknown.size());
    });
    f.first_term.push_back(f.cf.size());
  }
  return f;
}

bool pays(const poly_sys& p) {
  if (p.empty()) return false;
  std::int64_t horner = 0, sparse = 0;
  std::vector<natural> largest;
  for (integer i = p.first(); i <= p.last(); ++i) {
    largest.clear();
    generic_polynomials::walk_terms(p(i), [&](const auto& t) {
      sparse += 1;
      if (!t.dg) return;
      for (integer j = t.dg->first(); j <= t.dg->last(); ++j) {
        const natural e = (*t.dg)(j);
        if (e <= 0) continue;
        sparse += products_of(e);
        const auto at = static_cast<std::size_t>(j - t.dg->first());
        if (largest.size() <= at) largest.resize(at + 1, 0);
        largest[at] = std::max(largest[at], e);
      }
    });
    for (const natural e : largest) horner += e;
  }
  // For x^100000 - 1, horner is 100000 and sparse is 2 + 2 * 17 = 36, so the form pays.
  return horner > 4096 && horner > 16 * sparse;
}

// Passing the end of a term's factors as the skipped index keeps them all. Rows are stored as they
// finish, so y must not share storage with x.
void eval(vector& y, const form& f, const vector& x) {
  for (integer i = 1; i <= f.n; ++i) {
    complex_number v{0.0, 0.0};
    const auto row = static_cast<std::size_t>(i);
    for (std::size_t t = f.first_term[row - 1]; t < f.first_term[row]; ++t)
      v = v + f.cf[t] * product_of_factors(f, t, f.first_factor[t + 1], x);
    y(i) = v;
  }
}

void eval_jacobian(matrix& a, const form& f, const vector& x) {
  for (integer i = 1; i <= f.n; ++i) {
    for (integer j = a.first_column(); j <= a.last_column(); ++j)
      a(i, j) = complex_number{0.0, 0.0};
    const auto row = static_cast<std::size_t>(i);
    for (std::size_t t = f.first_term[row - 1]; t < f.first_term[row]; ++t)
      for (std::size_t k = f.first_factor[t]; k < f.first_factor[t + 1]; ++k) {
        const integer j = f.unknown[k];
        require_unknown(x, j);
        const natural e = f.exponent[k];
        // Leaving factor k out, rather than dividing by it, keeps the derivative right where x(j)
        // = 0.
        const complex_number d = complex_number{static_cast<double>(e), 0.0} *
                                 power(x.unchecked(j), e - 1) * product_of_factors(f, t, k, x);
        // Terms sharing an unknown accumulate here, hence the zeroed row.
        a(i, j) = a(i, j) + f.cf[t] * d;
      }
  }
}

}  // namespace quellix::standard_sparse_evaluation
