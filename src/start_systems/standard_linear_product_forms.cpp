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

bool finite(const complex_number& c) { return std::isfinite(c.re) && std::isfinite(c.im); }

#ifdef QUELLIX_PRODUCT_FORM_LANES
namespace lanes = complex_lanes;
using four = lanes::parts<lanes::v4d>;

// The check of the second operand of a product, as its factor makes it.
void check(const complex_number& c) {
  abstract_ring::check_finite(c.re);
  abstract_ring::check_finite(c.im);
}

const bool with_lanes = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

// The products of the quads q[0..count-1] by b, each lane's product handed
// to use(place, product).
template <class Quad, class Use>
[[gnu::always_inline]] inline void quad_products(const Quad* q, integer count,
                                                 const complex_number& b, const Use& use) {
  const lanes::second_operand<lanes::v4d> f(lanes::broadcast4(b));
  for (integer k = 0; k < count; ++k) {
    four a;
    std::memcpy(&a.re, q[k].re, sizeof a.re);
    std::memcpy(&a.im, q[k].im, sizeof a.im);
    const four p = lanes::times(a, f);
    for (std::int64_t l = 0; l < q[k].count; ++l)
      use(q[k].place[l], complex_number{p.re[l], p.im[l]});
  }
}

// terms[place] := b(j) c for the quads of each unknown j.
template <class Quad>
[[gnu::target("avx2")]] void unknown_products(const Quad* q, const integer* first, integer n,
                                              const complex_number* b, complex_number* terms) {
  for (integer j = 0; j < n; ++j)
    quad_products(
        q + first[j], first[j + 1] - first[j],
        b[j], [terms](std::int64_t place, const complex_number& p) __attribute__((always_inline)) {
          terms[place] = p;
        });
}

// row[place] := row[place] + c h for the quads of one hyperplane.
template <class Quad>
[[gnu::target("avx2")]] void plane_products(const Quad* q, integer count, const complex_number& c,
                                            complex_number* row) {
  quad_products(
      q, count,
      c, [row](std::int64_t place, const complex_number& p) __attribute__((always_inline)) {
        row[place] = row[place] + p;
      });
}
#else
const bool with_lanes = false;
#endif

}  // namespace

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
        if (c.re == 0.0 && c.im == 0.0) continue;
        f.index_.push_back(j);
        f.coefficient_.push_back(c);
      }
      f.start_.push_back(static_cast<integer>(f.index_.size()));
      ++m;
    }
    f.first_.push_back(f.first_.back() + m);
    if (m > most) most = m;
  }
  f.before_.resize(static_cast<std::size_t>(most));
  f.complete();
  return f;
}

product_form product_form::on_chart(const vector& c) const {
  if (c.first() != 1 || c.last() != n_ + 1) throw constraint_error("chart not indexed 1..n+1");
  product_form f;
  f.n_ = n_ + 1;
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
  terms_.resize(coefficient_.size());
  values_.resize(constant_.size());
  at_.resize(static_cast<std::size_t>(n_));
  held_ = false;
  lanes_ = with_lanes;
  for (const complex_number& c : coefficient_) lanes_ = lanes_ && finite(c);
  if (!lanes_) return;
  // (place, coefficient) pairs of one unknown or of one hyperplane, in
  // quads of four.
  const auto quads = [](std::vector<quad>& to, const std::vector<integer>& places,
                        const std::vector<complex_number>& coefficients) {
    const integer count = static_cast<integer>(places.size());
    for (integer b = 0; b < count; b += 4) {
      quad q{};
      q.count = std::min<integer>(4, count - b);
      for (integer l = 0; l < 4; ++l) {
        const integer k = b + std::min<integer>(l, q.count - 1);
        q.re[l] = coefficients[k].re;
        q.im[l] = coefficients[k].im;
        q.place[l] = places[k];
      }
      to.push_back(q);
    }
  };
  const integer hyperplanes = static_cast<integer>(constant_.size());
  std::vector<integer> places;
  std::vector<complex_number> coefficients;
  by_plane_.assign(1, 0);
  plane_quads_.clear();
  for (integer k = 0; k < hyperplanes; ++k) {
    places.clear();
    coefficients.clear();
    for (integer l = start_[k]; l < start_[k + 1]; ++l) {
      places.push_back(index_[l] - 1);
      coefficients.push_back(coefficient_[l]);
    }
    quads(plane_quads_, places, coefficients);
    by_plane_.push_back(static_cast<integer>(plane_quads_.size()));
  }
  by_unknown_.assign(1, 0);
  unknown_quads_.clear();
  for (integer j = 1; j <= n_; ++j) {
    places.clear();
    coefficients.clear();
    for (integer l = 0; l < static_cast<integer>(index_.size()); ++l)
      if (index_[l] == j) {
        places.push_back(l);
        coefficients.push_back(coefficient_[l]);
      }
    quads(unknown_quads_, places, coefficients);
    by_unknown_.push_back(static_cast<integer>(unknown_quads_.size()));
  }
}

void product_form::require(const vector& x) const {
  if (x.first() != 1 || x.last() != n_) throw constraint_error("point not indexed 1..n");
}

void product_form::values_at(const vector& x) {
  const complex_number* px = x.data();
  const std::size_t bytes = static_cast<std::size_t>(n_) * sizeof(complex_number);
  if (held_ && std::memcmp(px, at_.data(), bytes) == 0) return;
  held_ = false;
  const integer hyperplanes = static_cast<integer>(constant_.size());
#ifdef QUELLIX_PRODUCT_FORM_LANES
  if (lanes_) {
    // The checks of the factors of the point, in their order.
    for (integer j = 0; j < n_; ++j) check(px[j]);
    unknown_products(unknown_quads_.data(), by_unknown_.data(), n_, px, terms_.data());
    for (integer k = 0; k < hyperplanes; ++k) {
      complex_number v = constant_[k];
      for (integer l = start_[k]; l < start_[k + 1]; ++l) v = v + terms_[l];
      values_[k] = v;
    }
  }
#endif
  if (!lanes_) {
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

void product_form::add_plane(complex_number* row, integer k, const complex_number& c) const {
#ifdef QUELLIX_PRODUCT_FORM_LANES
  if (lanes_) {
    check(c);
    plane_products(plane_quads_.data() + by_plane_[k], by_plane_[k + 1] - by_plane_[k], c, row);
    return;
  }
#endif
  const complex_factor f(c);
  for (integer l = start_[k]; l < start_[k + 1]; ++l) {
    complex_number& r = row[index_[l] - 1];
    r = r + f.times(coefficient_[l]);
  }
}

void product_form::eval(vector& y, const vector& x) {
  require(x);
  if (y.first() != 1 || y.last() != n_) throw constraint_error("values not indexed 1..n");
  values_at(x);
  complex_number* py = y.data();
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
      add_plane(row, k, c);
      after = k == e - 1 ? values_[k] : after * values_[k];
    }
  }
}

}  // namespace quellix::standard_linear_product_forms
