#pragma once
// The terms a polynomial reader holds while it reads: a coefficient and the
// exponents of the unknowns the term has, sorted by unknown and none zero.
// A term then costs what its text wrote, not the number of unknowns
// declared. The reader (generic_polynomial_grammar) forms its sums
// and products on these terms and makes the dense exponent vectors of the
// polynomial once, at the end.
//
// The order, the sums and the products are those of the polynomials on
// their dense vectors, to the bit: the graded lexicographic order (the total
// degree, then the first unknown whose exponents differ); the coefficients
// of one monomial summed in the order the terms came, a term dropped while
// its sum is zero; a product formed as the polynomial product forms it
// (q's terms outer, sorted stably, equal monomials summed in that order).
// A sum of two exponents goes through the reader's check, so that a
// product never wraps an exponent.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "numbers/abstract_ring.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "numbers/standard_parse_numbers.hpp"

namespace quellix::generic_sparse_terms {

// The exponent of one unknown in a term.
struct power {
  natural unknown;
  integer exponent;
  friend bool operator==(const power&, const power&) = default;
};
using powers = std::vector<power>;

template <class Number>
struct term {
  Number cf;
  powers x;                 // sorted by unknown, no zero exponent
  std::int64_t degree = 0;  // the sum of the exponents
};

// Terms in decreasing order, of distinct monomials, without zero.
template <class Number>
using polynomial = std::vector<term<Number>>;

inline std::int64_t degree_of(const powers& x) {
  std::int64_t d = 0;
  for (const power& p : x) d += p.exponent;
  return d;
}

// x sorted by unknown (each unknown once) without its zero exponents.
inline void settle(powers& x) {
  std::sort(x.begin(), x.end(),
            [](const power& a, const power& b) { return a.unknown < b.unknown; });
  std::erase_if(x, [](const power& p) { return p.exponent == 0; });
}

// a ranks above b: a higher total degree, or at the first unknown where the
// exponents differ (an absent one is 0) the larger exponent.
template <class Number>
bool above(const term<Number>& a, const term<Number>& b) {
  if (a.degree != b.degree) return a.degree > b.degree;
  std::size_t i = 0;
  for (; i < a.x.size() && i < b.x.size(); ++i) {
    const power& p = a.x[i];
    const power& q = b.x[i];
    if (p.unknown != q.unknown) return p.unknown < q.unknown ? p.exponent > 0 : q.exponent < 0;
    if (p.exponent != q.exponent) return p.exponent > q.exponent;
  }
  if (i < a.x.size()) return a.x[i].exponent > 0;
  if (i < b.x.size()) return b.x[i].exponent < 0;
  return false;
}

template <class Number>
bool same(const term<Number>& a, const term<Number>& b) {
  return a.degree == b.degree && a.x == b.x;
}

// out := a + b, unknown by unknown, every sum of two exponents by sum(e, f)
// (which raises for one beyond the exponents); a sum of zero is dropped.
template <class Sum>
void add(const powers& a, const powers& b, powers& out, Sum sum) {
  out.clear();
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (j == b.size() || (i < a.size() && a[i].unknown < b[j].unknown)) {
      out.push_back(a[i++]);
    } else if (i == a.size() || b[j].unknown < a[i].unknown) {
      out.push_back(b[j++]);
    } else {
      const integer e = sum(a[i].exponent, b[j].exponent);
      if (e != 0) out.push_back(power{a[i].unknown, e});
      ++i;
      ++j;
    }
  }
}

// A sum or a product of finite coefficients whose value overflows is an
// infinite number, as a coefficient that overflows is.
template <class T>
void check_sum(const T& c) {
  if (!abstract_ring::number_traits<T>::is_finite(c))
    throw standard_parse_numbers::infinite_number();
}

// p*q as the polynomial product forms it; exponents summed by sum.
template <class Number, class Sum>
polynomial<Number> product(const polynomial<Number>& p, const polynomial<Number>& q, Sum sum) {
  polynomial<Number> products;
  products.reserve(p.size() * q.size());
  for (const term<Number>& f : q) {
    for (const term<Number>& t : p) {
      term<Number> c{abstract_ring::zero<Number>(), {}, 0};
      add(t.x, f.x, c.x, sum);
      c.degree = degree_of(c.x);
      abstract_ring::copy(t.cf, c.cf);
      abstract_ring::mul(c.cf, f.cf);
      if (abstract_ring::equals_zero(c.cf) || abstract_ring::is_zero(c.cf)) continue;
      products.push_back(std::move(c));
    }
  }
  std::stable_sort(products.begin(), products.end(), above<Number>);
  polynomial<Number> r;
  for (std::size_t i = 0; i < products.size();) {
    term<Number> h = std::move(products[i]);
    bool live = true;
    for (++i; i < products.size() && same(products[i], h); ++i) {
      if (!live) {
        h = std::move(products[i]);
        live = true;
        continue;
      }
      abstract_ring::add(h.cf, products[i].cf);
      live = !abstract_ring::is_zero(h.cf);
    }
    if (live) r.push_back(std::move(h));
  }
  return r;
}

// A sum of many terms, as a long polynomial is: the terms are kept as they
// come and merged, sorted, when the sum is needed or when the pending terms
// reach four times those merged (and at least least_pending wait): a sum of
// distinct terms is then walked about 4/3 times in all. The result is the
// one that adding them one by one in order gives. The sum keeps its terms
// in a buffer that the reader lends it (empty when lent, empty when given
// back) and merges in the reader's scratch; the exponents of the terms that
// a merge drops go to the reader's spare ones.
template <class Number>
class term_sum {
  using poly = polynomial<Number>;

 public:
  term_sum(std::size_t least_pending, poly& pending, poly& scratch, std::vector<powers>& spare)
      : least_pending_(least_pending), pending_(pending), scratch_(scratch), spare_(spare) {}
  term_sum(const term_sum&) = delete;
  term_sum& operator=(const term_sum&) = delete;
  ~term_sum() { pending_.clear(); }

  void assign(poly&& p) {
    value_ = std::move(p);
    pending_.clear();
    merged_ = 0;
  }
  // p holds its terms in order, merged, without zeros.
  void add(poly&& p) {
    if (value_.empty() && pending_.empty()) {
      value_ = std::move(p);
      return;
    }
    for (term<Number>& t : p) pending_.push_back(std::move(t));
    p.clear();
    if (pending_.size() >= std::max(least_pending_, 4 * merged_)) merge();
  }
  poly& value() {
    if (!pending_.empty()) merge();
    return value_;
  }

 private:
  void merge() {
    poly& all = scratch_;
    all.clear();
    for (term<Number>& t : value_) all.push_back(std::move(t));
    value_.clear();
    for (term<Number>& t : pending_) all.push_back(std::move(t));
    pending_.clear();
    if (!std::is_sorted(all.begin(), all.end(), above<Number>))
      std::stable_sort(all.begin(), all.end(), above<Number>);
    for (std::size_t k = 0; k < all.size();) {
      bool present = false;
      Number sum = abstract_ring::zero<Number>();
      std::size_t j = k;
      for (; j < all.size() && same(all[j], all[k]); ++j) {
        if (j > k) give_back(all[j].x);
        if (abstract_ring::is_zero(all[j].cf)) continue;
        if (present) {
          abstract_ring::add(sum, all[j].cf);
          check_sum(sum);
          present = !abstract_ring::is_zero(sum);
        } else {
          abstract_ring::copy(all[j].cf, sum);
          present = true;
        }
      }
      if (present) {
        value_.push_back(term<Number>{std::move(sum), std::move(all[k].x), all[k].degree});
      } else {
        give_back(all[k].x);
      }
      k = j;
    }
    all.clear();
    merged_ = value_.size();
  }

  void give_back(powers& x) {
    x.clear();
    spare_.push_back(std::move(x));
  }

  poly value_;
  std::size_t least_pending_;
  std::size_t merged_ = 0;  // the terms of value_ after the last merge
  poly& pending_;
  poly& scratch_;
  std::vector<powers>& spare_;
};

}  // namespace quellix::generic_sparse_terms
