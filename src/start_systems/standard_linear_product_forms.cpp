/*
 * Flattens the held linear-product system into arrays and evaluates its equations and their matrix
 * of derivatives at given points. Both ways of making a form end in complete, which sizes the work
 * arrays and, if lanes are used, lays out the tables for them. eval and diff first have values_at
 * compute the hyperplane values, kept for the next call at the same point, and then multiply them
 * four at a time, or in scalar steps when a check in the lanes fails. As these calls write shared
 * work arrays, one object must not be used by two threads at once.
 */
#include "start_systems/standard_linear_product_forms.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "numbers/complex_lanes.hpp"
#include "numbers/errors.hpp"
#include "start_systems/standard_linear_product_system.hpp"

// The lanes are compiled for AVX2 and taken where the processor has it
// (asked once, when the library is loaded).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUELLIX_PRODUCT_FORM_LANES 1
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace quellix::standard_linear_product_forms {

namespace {

namespace lps = standard_linear_product_system;
using complex_factor = standard_complex_numbers::complex_factor;

// Both parts must be finite; complete uses this to decide whether the coefficients may go through
// the lanes.
bool finite(const complex_number& c) { return std::isfinite(c.re) && std::isfinite(c.im); }

#ifdef QUELLIX_PRODUCT_FORM_LANES
namespace lanes = complex_lanes;

// The check of the second operand of a product, as its factor makes it.
void check(const complex_number& c) {
  abstract_ring::check_finite(c.re);
  abstract_ring::check_finite(c.im);
}

const bool with_lanes = complex_lanes::processor_lanes;
using complex_lanes::in_lanes;

// p(l) := c(l) b(k) for the runs k of four numbers c(l), l = first(k) ..
// first(k+1)-1 (first(k) a multiple of four), b(k) the four second
// operands of run k in lanes.
template <class Operand>
[[gnu::always_inline]] inline void run_products(integer runs, const integer* first,
                                                const Operand& b, const complex_number* c,
                                                complex_number* p) {
  // The second operand is prepared once per run and serves all its numbers. Since runs are filled
  // up to multiples of four, a load of four does not reach into the next run.
  for (integer k = 0; k < runs; ++k) {
    const lanes::second_operand<lanes::v4d> f(b(k));
    for (integer l = first[k]; l < first[k + 1]; l += 4)
      lanes::store4(p + l, lanes::times(lanes::load4(c + l), f));
  }
}

using four = lanes::parts<lanes::v4d>;

// The numbers v[o[0]], .., v[o[3]] in lanes.
[[gnu::always_inline]] inline four gather(const complex_number* v, const integer* o) {
  // Each number is copied as a pair of doubles, so the four positions may be anywhere in v and may
  // repeat.
  lanes::v2d x[4];
  for (int q = 0; q < 4; ++q) std::memcpy(&x[q], v + o[q], sizeof x[q]);
  return lanes::from_pairs(__builtin_shufflevector(x[0], x[1], 0, 1, 2, 3),
                           __builtin_shufflevector(x[2], x[3], 0, 1, 2, 3));
}
// to[o[q]] := lane q of z, for o[q] >= 0.
[[gnu::always_inline]] inline void scatter(complex_number* to, const integer* o, const four& z) {
  // The targets need not be adjacent, so the lanes go through a small array. Where a target
  // repeats, the last lane stands; the callers repeat only equations, whose lanes hold equal
  // values.
  complex_number p[4];
  lanes::store4(p, z);
  for (int q = 0; q < 4; ++q)
    if (o[q] >= 0) to[o[q]] = p[q];
}
[[gnu::always_inline]] inline bool all_finite(const four& z) {
  return lanes::all(lanes::both(lanes::finite(z.re), lanes::finite(z.im)));
}
// a := a b where the checks of the product pass; whether they do.
[[gnu::always_inline]] inline bool times_into(four& a, const four& b) {
  // a is unchanged on failure. The callers then give up the whole lane computation, and the scalar
  // steps start again from the values.
  if (!lanes::all(lanes::checks_pass(a, b))) return false;
  a = lanes::product(a, b);
  return true;
}

// The equations of the groups, e[4 g ..] of p[g] hyperplanes each: y[e] :=
// the product of their values in order; whether every check passed.
[[gnu::always_inline]] inline bool equation_products(integer groups, const integer* e,
                                                     const integer* p, const integer* first,
                                                     const complex_number* values,
                                                     complex_number* y) {
  for (integer g = 0; g < groups; ++g, e += 4) {
    integer o[4] = {first[e[0]], first[e[1]], first[e[2]], first[e[3]]};
    // Every group has at least one hyperplane per equation, so the product starts from the first
    // value and not from 1.
    four r = gather(values, o);
    for (integer k = 1; k < p[g]; ++k) {
      // All four positions advance together, which works because the equations of a group have the
      // same number of hyperplanes.
      for (integer& x : o) ++x;
      if (!times_into(r, gather(values, o))) return false;
    }
    scatter(y, e, r);
  }
  return true;
}

// The products of the other values of each hyperplane of the equations of
// the groups, as the scalar steps form them (before[k] the product of the
// values before hyperplane k, after that of those after it), into
// others[other[h]] for hyperplane h; whether every check passed and every
// number formed is finite.
[[gnu::always_inline]] inline bool other_products(integer groups, const integer* e,
                                                  const integer* p, const integer* first,
                                                  const complex_number* values,
                                                  const integer* other, complex_number* before,
                                                  complex_number* others) {
  for (integer g = 0; g < groups; ++g, e += 4) {
    const integer m = p[g];
    const integer o[4] = {first[e[0]], first[e[1]], first[e[2]], first[e[3]]};
    const auto value = [&](integer k) __attribute__((always_inline)) {
      const integer h[4] = {o[0] + k, o[1] + k, o[2] + k, o[3] + k};
      return gather(values, h);
    };
    // With values 2, 3 and 5 this stores 2 for k = 1 and 6 for k = 2. Position 0 has nothing
    // before it and is not stored.
    for (integer k = 1; k < m; ++k) {
      four b = value(k - 1);
      if (k > 1) {
        b = lanes::load4(before + 4 * (k - 1));
        if (!times_into(b, value(k - 1))) return false;
      }
      if (!all_finite(b)) return false;
      lanes::store4(before + 4 * k, b);
    }
    four after = lanes::broadcast4(complex_number{1.0, 0.0});
    // Going down from the last hyperplane, the same values give 6, then 2 * 5 = 10, then 15, while
    // after grows from 5 to 15. An equation with one hyperplane gets the initial 1.
    for (integer k = m - 1; k >= 0; --k) {
      four c = after;
      if (k > 0) {
        c = lanes::load4(before + 4 * k);
        if (k < m - 1 && !times_into(c, after)) return false;
      }
      if (!all_finite(c)) return false;
      // Hyperplanes without unknowns have position -1 here, and scatter passes over them: their
      // derivatives are zero.
      const integer h[4] = {other[o[0] + k], other[o[1] + k], other[o[2] + k], other[o[3] + k]};
      scatter(others, h, c);
      // The last product after of the scalar steps is of finite numbers, and
      // nothing reads it.
      if (k == 0) break;
      // The first product after is the last value itself, as in the scalar steps, without a
      // multiplication by 1.
      if (k == m - 1)
        after = value(k);
      else if (!times_into(after, value(k)))
        return false;
      if (!all_finite(after)) return false;
    }
  }
  return true;
}
#else
const bool with_lanes = false;
#endif

}  // namespace

// The arrays are nested by offsets: equation i, from 0, has the hyperplanes first_[i] to first_[i
// + 1] - 1, and hyperplane k the terms start_[k] to start_[k + 1] - 1. Both offset arrays need
// their leading entry before the first append.
product_form product_form::of_linear_product_system() {
  product_form f;
  f.n_ = static_cast<integer>(lps::dimension());
  integer most = 0;
  for (integer i = 1; i <= f.n_; ++i) {
    integer m = 0;
    for (const auto& link : lps::list_of_vectors::items(lps::hyperplanes(i))) {
      const vector& h = *link;
      f.constant_.push_back(h(0));
      for (integer j = 1; j <= h.last() && j <= f.n_; ++j) {
        const complex_number& c = h.unchecked(j);
        // Only exact zeros are left out, so the later loops run over the terms present.
        if (c.re == 0.0 && c.im == 0.0) continue;
        f.index_.push_back(j);
        f.coefficient_.push_back(c);
      }
      f.start_.push_back(static_cast<integer>(f.index_.size()));
      ++m;
    }
    // Equations of 2 and 3 hyperplanes give the offsets 0, 2, 5.
    f.first_.push_back(f.first_.back() + m);
    if (m > most) most = m;
  }
  // The scalar steps index this by position within one equation, so the longest equation sets its
  // size.
  f.before_.resize(static_cast<std::size_t>(most));
  f.complete();
  return f;
}

// Makes the hyperplanes homogeneous with an extra unknown n + 1 and adds the equation c x = 1 as
// the last one. For n = 2, the hyperplane 3 + 2 x_1 becomes 2 x_1 + 3 x_3 with constant 0.
product_form product_form::on_chart(const vector& c) const {
  if (c.first() != 1 || c.last() != n_ + 1) throw constraint_error("chart not indexed 1..n+1");
  product_form f;
  f.n_ = n_ + 1;
  // Closes a hyperplane at the terms appended so far, so its terms must be added before this is
  // called.
  const auto hyperplane = [&f](const complex_number& constant) {
    f.constant_.push_back(constant);
    f.start_.push_back(static_cast<integer>(f.index_.size()));
  };
  const auto term = [&f](integer j, const complex_number& a) {
    if (a.re == 0.0 && a.im == 0.0) return;
    f.index_.push_back(j);
    f.coefficient_.push_back(a);
  };
  const integer hyperplanes = static_cast<integer>(constant_.size());
  for (integer k = 0; k < hyperplanes; ++k) {
    // A hyperplane without unknowns is a constant factor, of degree 0.
    if (start_[k] == start_[k + 1]) {
      hyperplane(constant_[k]);
      continue;
    }
    for (integer l = start_[k]; l < start_[k + 1]; ++l) term(index_[l], coefficient_[l]);
    term(f.n_, constant_[k]);
    hyperplane(complex_number{0.0, 0.0});
  }
  // Each old hyperplane gave exactly one new one, so the old offsets still hold; the chart
  // equation adds one more below.
  f.first_ = first_;
  for (integer j = 1; j <= f.n_; ++j) term(j, c(j));
  hyperplane(complex_number{-1.0, 0.0});
  f.first_.push_back(f.first_.back() + 1);
  f.before_ = before_;
  if (f.before_.empty()) f.before_.resize(1);
  f.complete();
  return f;
}

void product_form::complete() {
  point_.resize(static_cast<std::size_t>(n_));
  values_.resize(constant_.size());
  at_.resize(static_cast<std::size_t>(n_));
  // at_ holds no evaluated point yet, so the first call has to compute the values.
  held_ = false;
  lanes_ = with_lanes;
  // In the lanes values_at checks only the numbers of the point, so a coefficient that is not
  // finite sends the whole form to the scalar steps.
  for (const complex_number& c : coefficient_) lanes_ = lanes_ && finite(c);
  if (lanes_) tables();
}

void product_form::tables() {
  const complex_number zero{0.0, 0.0};
  const integer terms = static_cast<integer>(coefficient_.size());
  // By unknown: the coefficients of j in the order of coefficient_.
  unknown_first_.assign(1, 0);
  unknown_coefficients_.clear();
  term_of_.assign(coefficient_.size(), 0);
  // For n = 2 and coefficients a, b, c of the unknowns 1, 2, 1 the layout is a, c, 0, 0, b, 0, 0,
  // 0, with term_of_ = 0, 4, 1 and offsets 0, 4, 8. The zeros fill each run up to a multiple of
  // four.
  for (integer j = 1; j <= n_; ++j) {
    for (integer l = 0; l < terms; ++l)
      if (index_[l] == j) {
        term_of_[l] = static_cast<integer>(unknown_coefficients_.size());
        unknown_coefficients_.push_back(coefficient_[l]);
      }
    while (unknown_coefficients_.size() % 4 != 0) unknown_coefficients_.push_back(zero);
    unknown_first_.push_back(static_cast<integer>(unknown_coefficients_.size()));
  }
  // By groups of hyperplanes of one length, the lengths in increasing order.
  const integer hyperplanes = static_cast<integer>(constant_.size());
  // Hyperplanes without unknowns are left out and keep the -1 in other_of_.
  std::vector<integer> order;
  for (integer k = 0; k < hyperplanes; ++k)
    if (start_[k + 1] > start_[k]) order.push_back(k);
  const auto length = [this](integer k) { return start_[k + 1] - start_[k]; };
  std::stable_sort(order.begin(), order.end(),
                   [&](integer a, integer b) { return length(a) < length(b); });
  group_first_.assign(1, 0);
  group_coefficients_.clear();
  other_of_.assign(constant_.size(), -1);
  gradient_of_.assign(coefficient_.size(), 0);
  const integer planes = static_cast<integer>(order.size());
  for (integer g = 0; g < planes;) {
    // The hyperplanes order[g .. g+lanes-1], of one length m.
    const integer m = length(order[g]);
    // A group takes up to four hyperplanes of equal length: five of length 2 make a group of four
    // and one of a single hyperplane.
    integer lanes = 1;
    while (lanes < 4 && g + lanes < planes && length(order[g + lanes]) == m) ++lanes;
    const integer base = group_first_.back();
    const integer group = static_cast<integer>(group_first_.size()) - 1;
    // Lane q of group g finds its product of the other values at 4 g + q, where diff loads four at
    // once.
    for (integer q = 0; q < lanes; ++q) other_of_[order[g + q]] = 4 * group + q;
    for (integer l = 0; l < m; ++l)
      for (integer q = 0; q < 4; ++q) {
        if (q >= lanes) {
          group_coefficients_.push_back(zero);
          continue;
        }
        const integer t = start_[order[g + q]] + l;
        // Coefficients are interleaved by lane: with base 0, coefficient l = 1 of lane q = 2 lies
        // at 6.
        gradient_of_[t] = base + 4 * l + q;
        group_coefficients_.push_back(coefficient_[t]);
      }
    group_first_.push_back(static_cast<integer>(group_coefficients_.size()));
    g += lanes;
  }
  // The equations of one number of hyperplanes, four at a time.
  equations_.clear();
  planes_.clear();
  integer most = 0;
  for (integer m = 1; m <= hyperplanes; ++m) {
    std::vector<integer> of_m;
    for (integer i = 0; i < n_; ++i)
      if (first_[i + 1] - first_[i] == m) of_m.push_back(i);
    for (std::size_t b = 0; b < of_m.size(); b += 4) {
      // The last group is filled by repeating its last equation: five equations of one size give a
      // second group of the fifth, four times. Its result is just written more than once.
      for (std::size_t q = 0; q < 4; ++q)
        equations_.push_back(of_m[std::min(b + q, of_m.size() - 1)]);
      planes_.push_back(m);
      most = m;
    }
  }
  entry_of_.clear();
  sum_of_.clear();
  // The hyperplanes run downwards, as in diff_in_steps, so both routes add the terms of an entry
  // in the same order. Entries count by rows: for n = 3, row i = 1 and unknown 2 give 1 * 3 + 2 -
  // 1 = 4.
  for (integer i = 0; i < n_; ++i)
    for (integer k = first_[i + 1] - 1; k >= first_[i]; --k)
      for (integer l = start_[k]; l < start_[k + 1]; ++l) {
        entry_of_.push_back(i * n_ + index_[l] - 1);
        sum_of_.push_back(gradient_of_[l]);
      }
  befores_.resize(static_cast<std::size_t>(4 * most));
  equation_values_.resize(static_cast<std::size_t>(n_));
  terms_.resize(unknown_coefficients_.size());
  gradients_.resize(group_coefficients_.size());
  // Unused lanes are not written later, so they keep this 1 and multiply their zero coefficients
  // by a finite number.
  others_.assign(4 * (group_first_.size() - 1), complex_number{1.0, 0.0});
}

// The evaluation reads the point through a plain pointer from 0, which is right only for this
// range.
void product_form::require(const vector& x) const {
  if (x.first() != 1 || x.last() != n_) throw constraint_error("point not indexed 1..n");
}

void product_form::values_at(const vector& x) {
  const complex_number* px = x.data();
  const std::size_t bytes = static_cast<std::size_t>(n_) * sizeof(complex_number);
  // The comparison is by bits, so 0.0 and -0.0 count as different points. A diff after an eval at
  // the same point reuses the values.
  if (held_ && std::memcmp(px, at_.data(), bytes) == 0) return;
  // Dropped before the values are overwritten, so that leaving early by an exception cannot make a
  // half-computed set pass for a finished one.
  held_ = false;
  const integer hyperplanes = static_cast<integer>(constant_.size());
#ifdef QUELLIX_PRODUCT_FORM_LANES
  if (lanes_) {
    // The checks of the factors of the point, in their order.
    for (integer j = 0; j < n_; ++j) check(px[j]);
    in_lanes([&]() __attribute__((always_inline)) {
      run_products(
          n_, unknown_first_.data(),
          [px](integer j) __attribute__((always_inline)) { return lanes::broadcast4(px[j]); },
          unknown_coefficients_.data(), terms_.data());
    });
    // The products lie by unknown, but are added in the order of the hyperplane's own terms, as in
    // the scalar branch.
    for (integer k = 0; k < hyperplanes; ++k) {
      complex_number v = constant_[k];
      for (integer l = start_[k]; l < start_[k + 1]; ++l) v = v + terms_[term_of_[l]];
      values_[k] = v;
    }
  }
#endif
  // Also the branch of a build without lanes, where complete leaves lanes_ false.
  if (!lanes_) {
    // One factor per unknown is prepared and shared by all hyperplanes in which it occurs.
    for (integer j = 0; j < n_; ++j) point_[j] = complex_factor(px[j]);
    for (integer k = 0; k < hyperplanes; ++k) {
      complex_number v = constant_[k];
      for (integer l = start_[k]; l < start_[k + 1]; ++l)
        v = v + point_[index_[l] - 1].times(coefficient_[l]);
      values_[k] = v;
    }
  }
  std::memcpy(static_cast<void*>(at_.data()), px, bytes);
  held_ = true;
}

void product_form::eval(vector& y, const vector& x) {
  require(x);
  if (y.first() != 1 || y.last() != n_) throw constraint_error("values not indexed 1..n");
  values_at(x);
  complex_number* py = y.data();
  // If the lanes report a failed check, nothing has been written to y and the loop below computes
  // every equation from values_.
  if (lanes_ && equations_in_lanes()) {
    // Equations without hyperplanes are in no group.
    for (integer i = 0; i < n_; ++i)
      py[i] = first_[i] == first_[i + 1] ? complex_number{1.0, 0.0} : equation_values_[i];
    return;
  }
  for (integer i = 0; i < n_; ++i) {
    const integer b = first_[i], e = first_[i + 1];
    if (b == e) {
      py[i] = {1.0, 0.0};
      continue;
    }
    complex_number r = values_[b];
    for (integer k = b + 1; k < e; ++k) r = r * values_[k];
    py[i] = r;
  }
}

void product_form::diff(matrix& a, const vector& x) {
  require(x);
  if (a.first_row() != 1 || a.last_row() != n_ || a.first_column() != 1 || a.last_column() != n_)
    throw constraint_error("matrix not indexed 1..n by 1..n");
  values_at(x);
#ifdef QUELLIX_PRODUCT_FORM_LANES
  // others_ must be complete before this step: each group of coefficients is multiplied by the
  // products of the other values of its hyperplanes. On failure diff_in_steps forms everything
  // again from values_.
  if (lanes_ && others_in_lanes()) {
    const complex_number* others = others_.data();
    in_lanes([&]() __attribute__((always_inline)) {
      run_products(
          static_cast<integer>(group_first_.size()) - 1, group_first_.data(),
          [others](integer g)
              __attribute__((always_inline)) { return lanes::load4(others + 4 * g); },
          group_coefficients_.data(), gradients_.data());
    });
    diff_from_gradients(a);
    return;
  }
#endif
  diff_in_steps(a);
}

// After false equation_values_ may be partly written and must not be read.
bool product_form::equations_in_lanes() {
#ifdef QUELLIX_PRODUCT_FORM_LANES
  return in_lanes([&]() __attribute__((always_inline)) {
    return equation_products(static_cast<integer>(planes_.size()), equations_.data(),
                             planes_.data(), first_.data(), values_.data(),
                             equation_values_.data());
  });
#else
  return false;
#endif
}

bool product_form::others_in_lanes() {
#ifdef QUELLIX_PRODUCT_FORM_LANES
  return in_lanes([&]() __attribute__((always_inline)) {
    return other_products(static_cast<integer>(planes_.size()), equations_.data(), planes_.data(),
                          first_.data(), values_.data(), other_of_.data(), befores_.data(),
                          others_.data());
  });
#else
  return false;
#endif
}

void product_form::diff_from_gradients(matrix& a) const {
  // The matrix is written as one block of n * n numbers by rows, the numbering entry_of_ was built
  // with.
  complex_number* entries = &a.unchecked(1, 1);
  std::fill(entries, entries + n_ * n_, complex_number{0.0, 0.0});
  const std::size_t sums = entry_of_.size();
  for (std::size_t s = 0; s < sums; ++s) {
    // An unknown found in several hyperplanes of an equation has several terms for one entry, so
    // they are added to the zeros set above.
    complex_number& r = entries[entry_of_[s]];
    r = r + gradients_[sum_of_[s]];
  }
}

// The product rule in one sweep up and one down over each equation, so the number of
// multiplications for the products grows linearly with its hyperplanes.
void product_form::diff_in_steps(matrix& a) {
  for (integer i = 1; i <= n_; ++i) {
    complex_number* row = &a.unchecked(i, 1);
    for (integer j = 0; j < n_; ++j) row[j] = {0.0, 0.0};
    const integer b = first_[i - 1], e = first_[i];
    if (b == e) continue;
    // before_[k - b]: the product of the values before hyperplane k (k > b).
    for (integer k = b + 1; k < e; ++k)
      before_[k - b] = k == b + 1 ? values_[b] : before_[k - b - 1] * values_[k - 1];
    complex_number after{1.0, 0.0};
    for (integer k = e - 1; k >= b; --k) {
      // The product of the other values: before times after.
      const complex_number c =
          k == b ? after : (k == e - 1 ? before_[k - b] : before_[k - b] * after);
      // The product of the other values is the same for all coefficients of hyperplane k, so its
      // factor is made once.
      const complex_factor f(c);
      for (integer l = start_[k]; l < start_[k + 1]; ++l) {
        complex_number& r = row[index_[l] - 1];
        r = r + f.times(coefficient_[l]);
      }
      after = k == e - 1 ? values_[k] : after * values_[k];
    }
  }
}

}  // namespace quellix::standard_linear_product_forms
