#pragma once
// Evaluation of polynomials: the nested Horner form eval_poly, built once per
// polynomial and evaluated at many points; the coefficient-parametric form
// eval_coeff_poly, whose leaves hold term numbers and take their
// coefficients from a vector given at each evaluation; term-by-term
// evaluation; substitution of a value for one unknown.
//
// A nested form is a tree of arrays, one level per unknown: the array at
// level k covers the powers 0..d of unknown k among the terms that share the
// powers of unknowns 1..k-1 leading to it. An entry is a leaf (kind
// coefficient) or a subform (kind polynomial, null where no term has the
// power). The nested form stops early at a leaf when exactly one term reaches
// an array and its remaining powers are all zero; the coefficient-parametric
// form puts every leaf at level n.
//
// The arrays of one form lie in one contiguous block, each array's entries
// side by side; a subform is an offset into the block. Evaluation follows the
// tree from the top power down:
//   V(A) = W(A(0))                                   when A is 0..0,
//   res := W(A(last)); for j = last-1 .. 0: res := res * x; if A(j) is a leaf
//   or a non-null subform: res := res + W(A(j))      otherwise,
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

template <class T>
using poly = generic_polynomials::poly<T>;
template <class T>
using term = generic_polynomials::term<T>;
using generic_polynomials::degrees;
template <class T>
using vector = generic_vectors::vector<T>;

enum class kind : std::uint8_t { coefficient, polynomial };

namespace detail {

// One entry: a leaf, a null subform (last < 0), or a subform at offset sub
// over the powers 0..last.
template <class Leaf>
struct entry {
  kind k = kind::polynomial;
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
template <class T>
void put_exponents(std::vector<natural>& e, const term<T>& t, integer n) {
  if (!t.dg) {
    e.insert(e.end(), static_cast<std::size_t>(n), 0);
    return;
  }
  if (t.dg->first() != 1 || t.dg->last() != n)
    throw constraint_error("exponent vectors of one polynomial must all be indexed 1..n");
  for (natural x : *t.dg) {
    if (x < 0) throw constraint_error("negative exponent");
    e.push_back(x);
  }
}

}  // namespace detail

// A read-only view of one array of a form: its powers 0..last() and entries;
// valid while the form lives unchanged.
template <class Leaf>
class array_view {
 public:
  array_view() = default;
  array_view(const detail::entry<Leaf>* base, std::int32_t offset, integer last)
      : base_(base), offset_(offset), last_(last) {}
  bool is_null() const { return last_ < 0; }
  integer last() const { return last_; }
  kind entry_kind(integer j) const { return at(j).k; }
  const Leaf& leaf(integer j) const { return at(j).leaf; }
  // The subform of entry j; a null view for a leaf or a power no term has.
  array_view subform(integer j) const {
    const auto& x = at(j);
    if (x.k == kind::coefficient) return {};
    return {base_, x.sub, x.last};
  }

 private:
  const detail::entry<Leaf>& at(integer j) const {
    if (j < 0 || j > last_) throw constraint_error("power outside the array");
    return base_[offset_ + j];
  }
  const detail::entry<Leaf>* base_ = nullptr;
  std::int32_t offset_ = 0;
  integer last_ = -1;
};

namespace detail {

template <class Leaf>
class nested_form {
 public:
  bool is_null() const { return entries_.empty(); }
  // The number of levels (unknowns) the form reads from a point.
  integer number_of_unknowns() const { return levels_; }
  array_view<Leaf> root() const {
    if (is_null()) return {};
    return {entries_.data(), 0, root_last_};
  }
  void clear() {
    entries_.clear();
    entries_.shrink_to_fit();
    program_.clear();
    program_.shrink_to_fit();
    depth_ = 0;
    root_last_ = -1;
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
    root_last_ = r.at(order[m - 1], 1);
    build_block(r, order, 0, m - 1, 1, early);
    integer height = 0;
    compile_array(0, root_last_, 1, height);
  }

  // The value at x (from index f on) with the leaf values of leaf(Leaf).
  template <class T, class LeafValue>
  T value(const T* x, const LeafValue& leaf) const {
    if (depth_ > inline_depth) return value_of_array(0, root_last_, x, leaf);
    return run(x, leaf);
  }

 private:
  // Appends the array of rows order[i1..i2] at level k; returns its offset.
  std::int32_t build_block(const rows<Leaf>& r, const std::vector<std::size_t>& order,
                           std::size_t i1, std::size_t i2, integer k, bool early) {
    const integer d = r.at(order[i2], k);
    const std::size_t offset = entries_.size();
    if (offset + static_cast<std::size_t>(d) + 1 > static_cast<std::size_t>(INT32_MAX))
      throw storage_error("nested form too large");
    entries_.resize(offset + static_cast<std::size_t>(d) + 1);
    const auto place = [&](integer j) -> entry<Leaf>& {
      return entries_[offset + static_cast<std::size_t>(j)];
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
        const natural power = r.at(order[s1], k);
        std::size_t s2 = s1;
        while (s2 < i2 && r.at(order[s2 + 1], k) == power) ++s2;
        const integer last = r.at(order[s2], k + 1);
        const std::int32_t sub = build_block(r, order, s1, s2, k + 1, early);
        place(power).last = last;
        place(power).sub = sub;
        s1 = s2 + 1;
      }
    }
    return static_cast<std::int32_t>(offset);
  }

  template <class T, class LeafValue>
  T value_of_entry(const entry<Leaf>& e, const T* x, const LeafValue& leaf) const {
    if (e.k == kind::coefficient) return leaf(e.leaf);
    if (e.last < 0) return abstract_ring::zero<T>();
    return value_of_array(e.sub, e.last, x, leaf);
  }

  template <class T, class LeafValue>
  T value_of_array(std::int32_t offset, integer last, const T* x, const LeafValue& leaf) const {
    const entry<Leaf>* a = entries_.data() + offset;
    if (last == 0) return value_of_entry(a[0], x + 1, leaf);
    T res = value_of_entry(a[last], x + 1, leaf);
    for (integer j = last - 1; j >= 0; --j) {
      abstract_ring::mul(res, *x);
      if (a[j].k == kind::coefficient || a[j].last >= 0) {
        const T w = value_of_entry(a[j], x + 1, leaf);
        abstract_ring::add(res, w);
      }
    }
    return res;
  }

  // The program of the evaluation: the steps of V and W in their order, on a
  // stack of partial values. push: a leaf's value (entry arg); mul: top :=
  // top * x(unknown); add: the top is added to the value below it and
  // popped; mul_add: top := top * x(unknown), then top := top + the leaf's
  // value (entry arg), the common case of a leaf below the top power.
  // A mul repeats count times; push_mul is a push followed by count muls.
  enum class step : std::uint8_t { push, mul, add, mul_add, push_mul };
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
    program_.push_back({s, level - 1, arg, 1});
  }

  // Emits V of the array at offset over 0..last read at the given level;
  // height is the stack height before, updated to after (one more).
  void compile_array(std::int32_t offset, integer last, integer level, integer& height) {
    const auto at = [&](integer j) -> const entry<Leaf>& {
      return entries_[static_cast<std::size_t>(offset + j)];
    };
    compile_entry(offset + last, level + 1, height);
    for (integer j = last - 1; j >= 0; --j) {
      const entry<Leaf>& e = at(j);
      if (e.k == kind::coefficient) {
        emit(step::mul_add, level, offset + j);
      } else if (e.last < 0) {
        emit(step::mul, level, 0);
      } else {
        emit(step::mul, level, 0);
        compile_entry(offset + j, level + 1, height);
        emit(step::add, level, 0);
        --height;
      }
    }
  }

  void compile_entry(std::int32_t index, integer level, integer& height) {
    const entry<Leaf> e = entries_[static_cast<std::size_t>(index)];
    if (e.k == kind::coefficient) {
      emit(step::push, level, index);
      ++height;
      depth_ = std::max(depth_, height);
    } else {
      compile_array(e.sub, e.last, level, height);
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
  integer root_last_ = -1;
  integer levels_ = 0;
};

}  // namespace detail

// The nested Horner form of a polynomial; default-constructed it is null
// and evaluates to zero.
template <class T>
class eval_poly : public detail::nested_form<T> {};

// The coefficient-parametric form: leaves hold term numbers 1..m of the
// polynomial it was made from (term-list order), evaluated with a
// coefficient vector c, leaf k taking c(k).
template <class T>
class eval_coeff_poly : public detail::nested_form<integer> {
 public:
  // The largest term number in a leaf, 0 for the null form.
  integer largest_term_number() const { return largest_; }
  void set_largest_term_number(integer m) { largest_ = m; }

 private:
  integer largest_ = 0;
};

namespace detail {

template <class T, class L>
void require_point(const detail::nested_form<L>& f, const vector<T>& x) {
  if (x.length() < f.number_of_unknowns()) throw constraint_error("point has too few coordinates");
}

// Coefficient-parametric rows: term number k and the exponents of term k.
template <class T, class Select>
rows<integer> labelled_rows(const poly<T>& p, integer n, Select select) {
  rows<integer> r;
  r.n = n;
  integer k = 0;
  generic_polynomials::walk_terms(p, [&](const term<T>& t) {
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

template <class T>
void require_distinct_rows(const rows<integer>& r) {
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

}  // namespace detail

// ---------------------------------------------------------------------------
// Creation.

// The nested Horner form of p; null for zero and for a polynomial in no
// unknowns. A null exponent vector counts as all zeros; a constant stored
// both with a null and with an all-zero vector becomes one leaf holding the
// sum of the two.
template <class T>
eval_poly<T> create(const poly<T>& p) {
  eval_poly<T> f;
  const integer n = generic_polynomials::number_of_unknowns(p);
  if (n == 0) return f;
  detail::rows<T> r;
  r.n = n;
  generic_polynomials::walk_terms(p, [&](const term<T>& t) {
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
  f.build(r, true);
  return f;
}

// The coefficient-parametric form of p; null for zero and for a polynomial
// in no unknowns.
template <class T>
eval_coeff_poly<T> create_coeff(const poly<T>& p) {
  eval_coeff_poly<T> f;
  const integer n = generic_polynomials::number_of_unknowns(p);
  if (n == 0) return f;
  detail::rows<integer> r = detail::labelled_rows(p, n, [](const natural*) { return true; });
  detail::require_distinct_rows<T>(r);
  f.build(r, false);
  f.set_largest_term_number(static_cast<integer>(r.leaves.size()));
  return f;
}

// The coefficients in term-list order, indexed 1..number_of_terms(p).
template <class T>
vector<T> coeff(const poly<T>& p) {
  vector<T> c(1, generic_polynomials::number_of_terms(p));
  integer k = 0;
  generic_polynomials::walk_terms(p, [&](const term<T>& t) { abstract_ring::copy(t.cf, c(++k)); });
  return c;
}

// cp becomes the coefficient-parametric form of the derivative of p with
// respect to unknown i, its leaves holding term numbers of p; m(k) becomes
// the exponent of unknown i in term k. When no term has unknown i, cp stays
// as it was.
template <class T>
void diff(const poly<T>& p, integer i, eval_coeff_poly<T>& cp, vector<T>& m) {
  const integer n = generic_polynomials::number_of_unknowns(p);
  integer k = 0;
  generic_polynomials::walk_terms(p, [&](const term<T>& t) {
    const natural e = t.dg ? (*t.dg)(i) : 0;
    m(++k) = abstract_ring::create<T>(e);
  });
  if (n == 0) return;
  if (i < 1 || i > n) throw constraint_error("unknown outside 1..n");
  detail::rows<integer> r = detail::labelled_rows(p, n, [i](natural* e) {
    if (e[i - 1] == 0) return false;
    --e[i - 1];
    return true;
  });
  if (r.leaves.empty()) return;
  cp.build(r, false);
  cp.set_largest_term_number(generic_polynomials::number_of_terms(p));
}

// ---------------------------------------------------------------------------
// Evaluation.

// The nested Horner value of f at x; zero for the null form.
template <class T>
T eval(const eval_poly<T>& f, const vector<T>& x) {
  if (f.is_null()) return abstract_ring::zero<T>();
  detail::require_point(f, x);
  return f.template value<T>(x.data(), [](const T& c) { return c; });
}

// The value of the coefficient-parametric form with leaf k taking c(k).
template <class T>
T eval(const eval_coeff_poly<T>& f, const vector<T>& c, const vector<T>& x) {
  if (f.is_null()) return abstract_ring::zero<T>();
  detail::require_point(f, x);
  if (!c.contains(1) || !c.contains(f.largest_term_number()))
    throw constraint_error("coefficient vector misses a term");
  return f.template value<T>(x.data(), [&c](integer k) {
    T v = abstract_ring::zero<T>();
    abstract_ring::copy(c.unchecked(k), v);
    return v;
  });
}

// c times the product of x(j)^d(j) over the indices j of d, by repeated
// multiplication in increasing j; c alone for a null d.
template <class T>
T eval(const degrees& d, const std::type_identity_t<T>& c, const vector<T>& x) {
  T res = abstract_ring::zero<T>();
  abstract_ring::copy(c, res);
  if (!d) return res;
  for (integer j = d->first(); j <= d->last(); ++j) {
    const natural e = d->unchecked(j);
    if (e > 0) {
      const T& xj = x(j);
      for (natural r = 0; r < e; ++r) abstract_ring::mul(res, xj);
    }
  }
  return res;
}

template <class T>
T eval(const term<T>& t, const std::type_identity_t<T>& c, const vector<T>& x) {
  return eval<T>(t.dg, c, x);
}

template <class T>
T eval(const term<T>& t, const vector<T>& x) {
  return eval<T>(t.dg, t.cf, x);
}

// Term by term, summed in term-list order.
template <class T>
T eval(const poly<T>& p, const vector<T>& x) {
  T res = abstract_ring::zero<T>();
  generic_polynomials::walk_terms(p, [&](const term<T>& t) {
    const T v = eval<T>(t.dg, t.cf, x);
    abstract_ring::add(res, v);
  });
  return res;
}

// Term by term with coefficient c(k) for the k-th term.
template <class T>
T eval(const poly<T>& p, const vector<T>& c, const vector<T>& x) {
  T res = abstract_ring::zero<T>();
  integer k = 0;
  generic_polynomials::walk_terms(p, [&](const term<T>& t) {
    const T v = eval<T>(t.dg, c(++k), x);
    abstract_ring::add(res, v);
  });
  return res;
}

// x substituted for unknown i: a polynomial in one unknown fewer, the
// exponents after position i moved down by one. Terms whose coefficient
// becomes zero are not stored; equal exponent vectors merge.
template <class T>
poly<T> eval(const poly<T>& p, const std::type_identity_t<T>& x, integer i) {
  poly<T> r;
  generic_polynomials::walk_terms(p, [&](const term<T>& t) {
    term<T> s;
    abstract_ring::copy(t.cf, s.cf);
    if (t.dg) {
      const integer first = t.dg->first(), last = t.dg->last();
      const natural e = (*t.dg)(i);
      for (natural k = 0; k < e; ++k) abstract_ring::mul(s.cf, x);
      standard_natural_vectors::vector v(first, last - 1);
      for (integer j = first; j < i; ++j) v.unchecked(j) = t.dg->unchecked(j);
      for (integer j = i; j < last; ++j) v.unchecked(j) = t.dg->unchecked(j + 1);
      s.dg = std::make_shared<standard_natural_vectors::vector>(std::move(v));
    }
    generic_polynomials::add(r, s);
  });
  return r;
}

// ---------------------------------------------------------------------------
// Release.

template <class T>
void clear(eval_poly<T>& f) {
  f.clear();
}
template <class T>
void clear(eval_coeff_poly<T>& f) {
  f.clear();
  f.set_largest_term_number(0);
}

}  // namespace quellix::generic_polynomial_functions
