#pragma once
// Evaluation of polynomials: the nested Horner form eval_poly, built once per
// polynomial and evaluated at many points; the coefficient-parametric form
// eval_coeff_poly, whose leaves hold term numbers and take their
// coefficients from a vector given at each evaluation; term-by-term
// evaluation; substitution of a value for one unknown.
//
// A nested form is a tree of arrays, one level per unknown: the array at
// level k covers the powers lo..hi of unknown k among the terms that share
// the powers of unknowns 1..k-1 leading to it, with lo = min(0, smallest
// power) and hi = max(0, largest power) (so lo = 0 for natural exponents).
// An entry is a leaf (kind coefficient) or a subform (kind polynomial, null
// where no term has the power). The nested form of a polynomial stops early
// at a leaf when exactly one term reaches an array and its remaining powers
// are all zero; the coefficient-parametric forms and the forms of Laurent
// polynomials put every leaf at level n.
//
// The arrays of one form lie in one contiguous block, each array's entries
// side by side; a subform is the offset of its power 0 in the block, so that
// entry j of an array is at offset + j, negative j included. Evaluation
// follows the tree from the top power down, then sums the negative powers by
// Horner's rule in 1/x from the lowest power up:
//   V(A) = W(A(0))                                   when A is 0..0,
//   res := W(A(hi)); for j = hi-1 .. 0: res := res * x; if A(j) is a leaf
//   or a non-null subform: res := res + W(A(j));
//   when lo < 0: acc := W(A(lo)); for j = lo+1 .. -1: acc := acc / x; if
//   A(j) is present: acc := acc + W(A(j)); then acc := acc / x and
//   res := res + acc                                 otherwise,
// with W of a leaf its number, of a null subform zero, of a subform V of it
// at the next unknown. In double precision it allocates nothing.
//
// A point x is read from its first index f on: unknown k is x(f + k - 1); the
// term-by-term operations read unknown j from x(j). A point that is too
// short, a coefficient vector that misses a leaf, and exponent vectors of a
// polynomial outside 1..n raise constraint_error.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

#include "numbers/abstract_ring.hpp"
#include "polynomials/generic_polynomials.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::generic_polynomial_functions {

template <class T, class D = generic_polynomials::degrees>
using poly = generic_polynomials::poly<T, D>;
template <class T, class D = generic_polynomials::degrees>
using term = generic_polynomials::term<T, D>;
using generic_polynomials::degrees;
template <class T>
using vector = generic_vectors::vector<T>;

enum class kind : std::uint8_t { coefficient, polynomial };

namespace detail {

// One entry: a leaf, a null subform (last < 0), or a subform over the
// powers first..last (first <= 0 <= last) whose power 0 is at offset sub.
template <class Leaf>
struct entry {
  kind k = kind::polynomial;
  integer first = 0;
  integer last = -1;
  std::int32_t sub = 0;
  Leaf leaf{};
};

// The rows a form is built from: one leaf and n exponents per term.
template <class Leaf>
struct rows {
  integer n = 0;
  std::vector<Leaf> leaves;
  std::vector<natural> e;  // row r, unknown k (1-based) at r * n + k - 1
  natural at(std::size_t r, integer k) const { return e[r * n + static_cast<std::size_t>(k - 1)]; }
};

// The exponents of t over 1..n; a null exponent vector gives zeros.
// Negative exponents are refused unless D holds signed exponents.
template <class T, class D>
void put_exponents(std::vector<natural>& e, const term<T, D>& t, integer n) {
  if (!t.dg) {
    e.insert(e.end(), static_cast<std::size_t>(n), 0);
    return;
  }
  if (t.dg->first() != 1 || t.dg->last() != n)
    throw constraint_error("exponent vectors of one polynomial must all be indexed 1..n");
  for (integer x : *t.dg) {
    if (x < 0 && !generic_polynomials::exponent_traits<D>::signed_exponents)
      throw constraint_error("negative exponent");
    e.push_back(x);
  }
}

}  // namespace detail

// A read-only view of one array of a form: its powers first()..last() and
// entries; valid while the form lives unchanged.
template <class Leaf>
class array_view {
 public:
  array_view() = default;
  array_view(const detail::entry<Leaf>* base, std::int32_t zero, integer first, integer last)
      : base_(base), zero_(zero), first_(first), last_(last) {}
  bool is_null() const { return last_ < 0; }
  integer first() const { return first_; }
  integer last() const { return last_; }
  kind entry_kind(integer j) const { return at(j).k; }
  const Leaf& leaf(integer j) const { return at(j).leaf; }
  // The subform of entry j; a null view for a leaf or a power no term has.
  array_view subform(integer j) const {
    const auto& x = at(j);
    if (x.k == kind::coefficient) return {};
    return {base_, x.sub, x.first, x.last};
  }

 private:
  const detail::entry<Leaf>& at(integer j) const {
    if (j < first_ || j > last_) throw constraint_error("power outside the array");
    return base_[zero_ + j];
  }
  const detail::entry<Leaf>* base_ = nullptr;
  std::int32_t zero_ = 0;
  integer first_ = 0;
  integer last_ = -1;
};

namespace detail {

// Signed: the arrays may hold negative powers (Laurent forms); without it
// the negative part of the evaluation is not compiled, so rings without
// division serve the polynomial forms.
template <class Leaf, bool Signed = false>
class nested_form {
 public:
  bool is_null() const { return entries_.empty(); }
  // The number of levels (unknowns) the form reads from a point.
  integer number_of_unknowns() const { return levels_; }
  array_view<Leaf> root() const {
    if (is_null()) return {};
    return {entries_.data(), root_.sub, root_.first, root_.last};
  }
  void clear() {
    entries_.clear();
    entries_.shrink_to_fit();
    program_.clear();
    program_.shrink_to_fit();
    depth_ = 0;
    root_ = {};
    levels_ = 0;
  }

  // Builds the tree of the rows; early allows the leaf above level n.
  void build(rows<Leaf>& r, bool early) {
    clear();
    const std::size_t m = r.leaves.size();
    if (m == 0 || r.n == 0) return;
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t{0});
    const integer n = r.n;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      for (integer k = 1; k <= n; ++k)
        if (r.at(a, k) != r.at(b, k)) return r.at(a, k) < r.at(b, k);
      return false;
    });
    levels_ = n;
    root_ = build_block(r, order, 0, m - 1, 1, early);
    integer height = 0;
    compile_array(root_, 1, height);
  }

  // The value at x (from index f on) with the leaf values of leaf(Leaf).
  template <class T, class LeafValue>
  T value(const T* x, const LeafValue& leaf) const {
    if (depth_ > inline_depth) return value_of_array(root_, x, leaf);
    return run(x, leaf);
  }

 private:
  // Where an array lies: the offset of its power 0 and its powers.
  struct span {
    std::int32_t sub = 0;
    integer first = 0;
    integer last = -1;
  };

  // Appends the array of rows order[i1..i2] at level k (sorted by the
  // exponent of unknown k).
  span build_block(const rows<Leaf>& r, const std::vector<std::size_t>& order, std::size_t i1,
                   std::size_t i2, integer k, bool early) {
    const integer lo = std::min<integer>(0, r.at(order[i1], k));
    const integer hi = std::max<integer>(0, r.at(order[i2], k));
    const std::int64_t offset = static_cast<std::int64_t>(entries_.size());
    const std::int64_t size = std::int64_t{hi} - lo + 1;
    if (offset + size > INT32_MAX) throw storage_error("nested form too large");
    entries_.resize(static_cast<std::size_t>(offset + size));
    const std::int64_t zero = offset - lo;
    const auto place = [&](integer j) -> entry<Leaf>& {
      return entries_[static_cast<std::size_t>(zero + j)];
    };
    bool terminal = early && i1 == i2;
    for (integer j = k; terminal && j <= r.n; ++j) terminal = r.at(order[i2], j) == 0;
    if (terminal) {
      place(0).k = kind::coefficient;
      place(0).leaf = r.leaves[order[i2]];
    } else if (k == r.n) {
      for (std::size_t s = i1; s <= i2; ++s) {
        entry<Leaf>& x = place(r.at(order[s], k));
        x.k = kind::coefficient;
        x.leaf = r.leaves[order[s]];
      }
    } else {
      for (std::size_t s1 = i1; s1 <= i2;) {
        const integer power = r.at(order[s1], k);
        std::size_t s2 = s1;
        while (s2 < i2 && r.at(order[s2 + 1], k) == power) ++s2;
        const span sub = build_block(r, order, s1, s2, k + 1, early);
        entry<Leaf>& x = place(power);
        x.first = sub.first;
        x.last = sub.last;
        x.sub = sub.sub;
        s1 = s2 + 1;
      }
    }
    return {static_cast<std::int32_t>(zero), lo, hi};
  }

  static span span_of(const entry<Leaf>& e) { return {e.sub, e.first, e.last}; }

  static bool present(const entry<Leaf>& e) { return e.k == kind::coefficient || e.last >= 0; }

  template <class T, class LeafValue>
  T value_of_entry(const entry<Leaf>& e, const T* x, const LeafValue& leaf) const {
    if (e.k == kind::coefficient) return leaf(e.leaf);
    if (e.last < 0) return abstract_ring::zero<T>();
    return value_of_array(span_of(e), x, leaf);
  }

  template <class T, class LeafValue>
  T value_of_array(span s, const T* x, const LeafValue& leaf) const {
    const entry<Leaf>* a = entries_.data() + s.sub;  // a[j] for the powers first..last
    if (s.first == 0 && s.last == 0) return value_of_entry(a[0], x + 1, leaf);
    T res = value_of_entry(a[s.last], x + 1, leaf);
    for (integer j = s.last - 1; j >= 0; --j) {
      abstract_ring::mul(res, *x);
      if (present(a[j])) {
        const T w = value_of_entry(a[j], x + 1, leaf);
        abstract_ring::add(res, w);
      }
    }
    if constexpr (Signed) {
      if (s.first < 0) {
        T acc = value_of_entry(a[s.first], x + 1, leaf);
        for (integer j = s.first + 1; j < 0; ++j) {
          abstract_ring::div(acc, *x);
          if (present(a[j])) {
            const T w = value_of_entry(a[j], x + 1, leaf);
            abstract_ring::add(acc, w);
          }
        }
        abstract_ring::div(acc, *x);
        abstract_ring::add(res, acc);
      }
    }
    return res;
  }

  // The program of the evaluation: the steps of V and W in their order, on a
  // stack of partial values. push: a leaf's value (entry arg); push_zero:
  // zero, the value of a null subform on top of an array; mul: top :=
  // top * x(unknown); div: top := top / x(unknown); add: the top is added to
  // the value below it and popped; mul_add (div_add): top := top * x(unknown)
  // (top / x(unknown)), then top := top + the leaf's value (entry arg), the
  // common case of a leaf below the top power (above the lowest one).
  // A mul or div repeats count times; push_mul is a push followed by count
  // muls.
  enum class step : std::uint8_t { push, push_zero, mul, div, add, mul_add, div_add, push_mul };
  struct instruction {
    step s;
    integer unknown;  // 0-based offset into the point
    std::int32_t arg;
    integer count;
  };
  static constexpr integer inline_depth = 48;

  void emit(step s, integer level, std::int32_t arg) {
    if (s == step::mul && !program_.empty()) {
      instruction& b = program_.back();
      if ((b.s == step::mul || b.s == step::push_mul) && b.unknown == level - 1) {
        ++b.count;
        return;
      }
      if (b.s == step::push) {
        b = {step::push_mul, level - 1, b.arg, 1};
        return;
      }
    }
    if (s == step::div && !program_.empty()) {
      instruction& b = program_.back();
      if (b.s == step::div && b.unknown == level - 1) {
        ++b.count;
        return;
      }
    }
    program_.push_back({s, level - 1, arg, 1});
  }

  // Emits V of the array s read at the given level; height is the stack
  // height before, updated to after (one more).
  void compile_array(span s, integer level, integer& height) {
    const auto at = [&](integer j) -> const entry<Leaf>& {
      return entries_[static_cast<std::size_t>(s.sub + j)];
    };
    compile_entry(s.sub + s.last, level + 1, height);
    for (integer j = s.last - 1; j >= 0; --j)
      compile_below(at(j), s.sub + j, step::mul, step::mul_add, level, height);
    if (s.first < 0) {
      compile_entry(s.sub + s.first, level + 1, height);
      for (integer j = s.first + 1; j < 0; ++j)
        compile_below(at(j), s.sub + j, step::div, step::div_add, level, height);
      emit(step::div, level, 0);
      emit(step::add, level, 0);
      --height;
    }
  }

  // One Horner step of entry e (at index) below the top of its part.
  void compile_below(const entry<Leaf>& e, std::int32_t index, step by, step by_add, integer level,
                     integer& height) {
    if (e.k == kind::coefficient) {
      emit(by_add, level, index);
    } else if (e.last < 0) {
      emit(by, level, 0);
    } else {
      emit(by, level, 0);
      compile_entry(index, level + 1, height);
      emit(step::add, level, 0);
      --height;
    }
  }

  void compile_entry(std::int32_t index, integer level, integer& height) {
    const entry<Leaf> e = entries_[static_cast<std::size_t>(index)];
    if (e.k == kind::coefficient || e.last < 0) {
      emit(e.k == kind::coefficient ? step::push : step::push_zero, level, index);
      ++height;
      depth_ = std::max(depth_, height);
    } else {
      compile_array(span_of(e), level, height);
    }
  }

  template <class T, class LeafValue>
  T run(const T* x, const LeafValue& leaf) const {
    if constexpr (std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>) {
      // Hardware numbers: the stack is left unset, every slot is written
      // before it is read.
      alignas(T) unsigned char storage[inline_depth * sizeof(T)];
      return run_on(reinterpret_cast<T*>(storage), x, leaf);
    } else {
      T stack[inline_depth];
      return run_on(stack, x, leaf);
    }
  }

  // The top of the stack is kept apart in top; stack[0..sp) lies below it.
  template <class T, class LeafValue>
  T run_on(T* stack, const T* x, const LeafValue& leaf) const {
    std::size_t sp = 0;
    T top = abstract_ring::zero<T>();
    bool empty = true;
    const entry<Leaf>* leaves = entries_.data();
    for (const instruction& i : program_) {
      switch (i.s) {
        case step::push:
        case step::push_mul: {
          if (!empty) stack[sp++] = std::move(top);
          empty = false;
          top = leaf(leaves[i.arg].leaf);
          if (i.s == step::push) break;
          [[fallthrough]];
        }
        case step::mul:
          for (integer c = 0; c < i.count; ++c) abstract_ring::mul(top, x[i.unknown]);
          break;
        case step::push_zero:
          if (!empty) stack[sp++] = std::move(top);
          empty = false;
          top = abstract_ring::zero<T>();
          break;
        case step::div:
          if constexpr (Signed)
            for (integer c = 0; c < i.count; ++c) abstract_ring::div(top, x[i.unknown]);
          break;
        case step::div_add:
          if constexpr (Signed) {
            abstract_ring::div(top, x[i.unknown]);
            const T w = leaf(leaves[i.arg].leaf);
            abstract_ring::add(top, w);
          }
          break;
        case step::add: {
          T res = std::move(stack[--sp]);
          abstract_ring::add(res, top);
          top = std::move(res);
          break;
        }
        case step::mul_add: {
          abstract_ring::mul(top, x[i.unknown]);
          const T w = leaf(leaves[i.arg].leaf);
          abstract_ring::add(top, w);
          break;
        }
      }
    }
    return top;
  }

  std::vector<entry<Leaf>> entries_;
  std::vector<instruction> program_;
  integer depth_ = 0;
  span root_;
  integer levels_ = 0;
};

}  // namespace detail

// The nested Horner form of a polynomial with exponent vectors D (the
// Laurent forms are those over integer vectors); default-constructed it is
// null and evaluates to zero.
template <class T, class D = degrees>
class eval_poly
    : public detail::nested_form<T, generic_polynomials::exponent_traits<D>::signed_exponents> {};

// The coefficient-parametric form: leaves hold term numbers 1..m of the
// polynomial it was made from (term-list order), evaluated with a
// coefficient vector c, leaf k taking c(k).
template <class T, class D = degrees>
class eval_coeff_poly
    : public detail::nested_form<integer,
                                 generic_polynomials::exponent_traits<D>::signed_exponents> {
 public:
  // The largest term number in a leaf, 0 for the null form.
  integer largest_term_number() const { return largest_; }
  void set_largest_term_number(integer m) { largest_ = m; }

 private:
  integer largest_ = 0;
};

namespace detail {

template <class T, class L, bool S>
void require_point(const detail::nested_form<L, S>& f, const vector<T>& x) {
  if (x.length() < f.number_of_unknowns()) throw constraint_error("point has too few coordinates");
}

// Coefficient-parametric rows: term number k and the exponents of term k.
template <class T, class D, class Select>
rows<integer> labelled_rows(const poly<T, D>& p, integer n, Select select) {
  rows<integer> r;
  r.n = n;
  integer k = 0;
  generic_polynomials::walk_terms(p, [&](const term<T, D>& t) {
    ++k;
    const std::size_t at = r.e.size();
    put_exponents(r.e, t, n);
    if (!select(r.e.data() + at)) {
      r.e.resize(at);
      return;
    }
    r.leaves.push_back(k);
  });
  return r;
}

inline void require_distinct_rows(const rows<integer>& r) {
  // Exponent vectors of a polynomial are distinct except for a null vector
  // beside an all-zero one, which one leaf cannot hold.
  std::vector<std::size_t> order(r.leaves.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto row = [&](std::size_t a) {
    return r.e.begin() + static_cast<std::ptrdiff_t>(a * r.n);
  };
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::lexicographical_compare(row(a), row(a) + r.n, row(b), row(b) + r.n);
  });
  for (std::size_t s = 1; s < order.size(); ++s)
    if (std::equal(row(order[s - 1]), row(order[s - 1]) + r.n, row(order[s])))
      throw constraint_error("two terms of one monomial in a coefficient-parametric form");
}

// The rows of the nested Horner form of p in n unknowns: a copy of every
// coefficient and its exponents. A null exponent vector counts as all
// zeros; a constant stored both with a null and with an all-zero vector
// becomes one row holding the sum of the two.
template <class T, class D>
rows<T> value_rows(const poly<T, D>& p, integer n) {
  rows<T> r;
  r.n = n;
  generic_polynomials::walk_terms(p, [&](const term<T, D>& t) {
    detail::put_exponents(r.e, t, n);
    T c = abstract_ring::zero<T>();
    abstract_ring::copy(t.cf, c);
    const std::size_t row = r.leaves.size();
    if (!t.dg || std::all_of(r.e.end() - n, r.e.end(), [](natural x) { return x == 0; })) {
      // Merge with an earlier constant of the other kind.
      for (std::size_t s = 0; s < row; ++s) {
        if (std::all_of(r.e.begin() + static_cast<std::ptrdiff_t>(s * n),
                        r.e.begin() + static_cast<std::ptrdiff_t>((s + 1) * n),
                        [](natural x) { return x == 0; })) {
          abstract_ring::add(r.leaves[s], c);
          r.e.resize(r.e.size() - static_cast<std::size_t>(n));
          return;
        }
      }
    }
    r.leaves.push_back(std::move(c));
  });
  return r;
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Creation.

// The nested Horner form of p; null for zero and for a polynomial in no
// unknowns. A null exponent vector counts as all zeros; a constant stored
// both with a null and with an all-zero vector becomes one leaf holding the
// sum of the two. The early leaf is taken where exponent_traits<D> allows
// it (not for Laurent polynomials).
template <class T, class D>
eval_poly<T, D> create(const poly<T, D>& p) {
  eval_poly<T, D> f;
  const integer n = generic_polynomials::number_of_unknowns(p);
  if (n == 0) return f;
  detail::rows<T> r = detail::value_rows(p, n);
  f.build(r, generic_polynomials::exponent_traits<D>::early_leaf);
  return f;
}

// The coefficient-parametric form of p; null for zero and for a polynomial
// in no unknowns.
template <class T, class D>
eval_coeff_poly<T, D> create_coeff(const poly<T, D>& p) {
  eval_coeff_poly<T, D> f;
  const integer n = generic_polynomials::number_of_unknowns(p);
  if (n == 0) return f;
  detail::rows<integer> r = detail::labelled_rows(p, n, [](const natural*) { return true; });
  detail::require_distinct_rows(r);
  f.build(r, false);
  f.set_largest_term_number(static_cast<integer>(r.leaves.size()));
  return f;
}

// The coefficients in term-list order, indexed 1..number_of_terms(p).
template <class T, class D>
vector<T> coeff(const poly<T, D>& p) {
  vector<T> c(1, generic_polynomials::number_of_terms(p));
  integer k = 0;
  generic_polynomials::walk_terms(p,
                                  [&](const term<T, D>& t) { abstract_ring::copy(t.cf, c(++k)); });
  return c;
}

// cp becomes the coefficient-parametric form of the derivative of p with
// respect to unknown i, its leaves holding term numbers of p; m(k) becomes
// the exponent of unknown i in term k. When no term has unknown i, cp stays
// as it was. Every nonzero exponent e, negative ones included, gives the
// factor e and the power e - 1.
template <class T, class D>
void diff(const poly<T, D>& p, integer i, eval_coeff_poly<T, D>& cp, vector<T>& m) {
  const integer n = generic_polynomials::number_of_unknowns(p);
  integer k = 0;
  generic_polynomials::walk_terms(p, [&](const term<T, D>& t) {
    const integer e = t.dg ? (*t.dg)(i) : 0;
    m(++k) = abstract_ring::create<T>(e);
  });
  if (n == 0) return;
  if (i < 1 || i > n) throw constraint_error("unknown outside 1..n");
  detail::rows<integer> r = detail::labelled_rows(p, n, [i](natural* e) {
    if (e[i - 1] == 0) return false;
    e[i - 1] = standard_integer_numbers::minus(e[i - 1], 1);
    return true;
  });
  if (r.leaves.empty()) return;
  cp.build(r, false);
  cp.set_largest_term_number(generic_polynomials::number_of_terms(p));
}

// ---------------------------------------------------------------------------
// Evaluation.

// The nested Horner value of f at x; zero for the null form.
template <class T, class D>
T eval(const eval_poly<T, D>& f, const vector<T>& x) {
  if (f.is_null()) return abstract_ring::zero<T>();
  detail::require_point(f, x);
  return f.template value<T>(x.data(), [](const T& c) { return c; });
}

namespace detail {

// A copy of c(k), the leaf value of a coefficient-parametric form.
template <class T>
struct coefficient_of {
  const vector<T>& c;
  T operator()(integer k) const {
    T v = abstract_ring::zero<T>();
    abstract_ring::copy(c.unchecked(k), v);
    return v;
  }
};

template <class T, class D>
void require_terms(const eval_coeff_poly<T, D>& f, const vector<T>& c) {
  if (!c.contains(1) || !c.contains(f.largest_term_number()))
    throw constraint_error("coefficient vector misses a term");
}

}  // namespace detail

// The value of the coefficient-parametric form with leaf k taking c(k).
template <class T, class D>
T eval(const eval_coeff_poly<T, D>& f, const vector<T>& c, const vector<T>& x) {
  if (f.is_null()) return abstract_ring::zero<T>();
  detail::require_point(f, x);
  detail::require_terms(f, c);
  return f.template value<T>(x.data(), detail::coefficient_of<T>{c});
}

// c times the product of x(j)^d(j) over the indices j of d, in increasing
// j: a positive power by repeated multiplication, a negative one (integer
// exponent vectors) by repeated division; c alone for a null d.
template <class T, class C>
T eval(const generic_vectors::link_to_vector<integer, C>& d, const std::type_identity_t<T>& c,
       const vector<T>& x) {
  T res = abstract_ring::zero<T>();
  abstract_ring::copy(c, res);
  if (!d) return res;
  for (integer j = d->first(); j <= d->last(); ++j) {
    const integer e = d->unchecked(j);
    if (e > 0) {
      const T& xj = x(j);
      for (integer r = 0; r < e; ++r) abstract_ring::mul(res, xj);
    } else if (e < 0) {
      if constexpr (generic_polynomials::exponent_traits<
                        generic_vectors::link_to_vector<integer, C>>::signed_exponents) {
        const T& xj = x(j);
        for (integer r = e; r < 0; ++r) abstract_ring::div(res, xj);
      }
    }
  }
  return res;
}

template <class T, class D>
T eval(const term<T, D>& t, const std::type_identity_t<T>& c, const vector<T>& x) {
  return eval<T>(t.dg, c, x);
}

template <class T, class D>
T eval(const term<T, D>& t, const vector<T>& x) {
  return eval<T>(t.dg, t.cf, x);
}

// Term by term, summed in term-list order.
template <class T, class D>
T eval(const poly<T, D>& p, const vector<T>& x) {
  T res = abstract_ring::zero<T>();
  generic_polynomials::walk_terms(p, [&](const term<T, D>& t) {
    const T v = eval<T>(t.dg, t.cf, x);
    abstract_ring::add(res, v);
  });
  return res;
}

// Term by term with coefficient c(k) for the k-th term.
template <class T, class D>
T eval(const poly<T, D>& p, const vector<T>& c, const vector<T>& x) {
  T res = abstract_ring::zero<T>();
  integer k = 0;
  generic_polynomials::walk_terms(p, [&](const term<T, D>& t) {
    const T v = eval<T>(t.dg, c(++k), x);
    abstract_ring::add(res, v);
  });
  return res;
}

// x substituted for unknown i: a polynomial in one unknown fewer, the
// exponents after position i moved down by one; a power e of unknown i
// multiplies the coefficient by x e times, or divides it by x -e times when
// e is negative. Terms whose coefficient becomes zero are not stored; equal
// exponent vectors merge.
template <class T, class D>
poly<T, D> eval(const poly<T, D>& p, const std::type_identity_t<T>& x, integer i) {
  using vector_type = typename D::element_type;
  poly<T, D> r;
  generic_polynomials::walk_terms(p, [&](const term<T, D>& t) {
    term<T, D> s;
    abstract_ring::copy(t.cf, s.cf);
    if (t.dg) {
      const integer first = t.dg->first(), last = t.dg->last();
      const integer e = (*t.dg)(i);
      for (integer k = 0; k < e; ++k) abstract_ring::mul(s.cf, x);
      if constexpr (generic_polynomials::exponent_traits<D>::signed_exponents)
        for (integer k = e; k < 0; ++k) abstract_ring::div(s.cf, x);
      vector_type v(first, last - 1);
      for (integer j = first; j < i; ++j) v.unchecked(j) = t.dg->unchecked(j);
      for (integer j = i; j < last; ++j) v.unchecked(j) = t.dg->unchecked(j + 1);
      s.dg = std::make_shared<vector_type>(std::move(v));
    }
    generic_polynomials::add(r, s);
  });
  return r;
}

// ---------------------------------------------------------------------------
// Release.

template <class T, class D>
void clear(eval_poly<T, D>& f) {
  f.clear();
}
template <class T, class D>
void clear(eval_coeff_poly<T, D>& f) {
  f.clear();
  f.set_largest_term_number(0);
}

}  // namespace quellix::generic_polynomial_functions
