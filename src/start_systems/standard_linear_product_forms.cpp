#include "start_systems/standard_linear_product_forms.hpp"

#include "numbers/errors.hpp"
#include "start_systems/standard_linear_product_system.hpp"

namespace quellix::standard_linear_product_forms {

namespace {

namespace lps = standard_linear_product_system;
using complex_factor = standard_complex_numbers::complex_factor;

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
  f.point_.resize(static_cast<std::size_t>(f.n_));
  f.values_.resize(f.constant_.size());
  f.before_.resize(static_cast<std::size_t>(most));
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
  f.point_.resize(static_cast<std::size_t>(f.n_));
  f.values_.resize(f.constant_.size());
  f.before_ = before_;
  if (f.before_.empty()) f.before_.resize(1);
  return f;
}

void product_form::require(const vector& x) const {
  if (x.first() != 1 || x.last() != n_) throw constraint_error("point not indexed 1..n");
}

void product_form::values_at(const vector& x) {
  const complex_number* px = x.data();
  for (integer j = 0; j < n_; ++j) point_[j] = complex_factor(px[j]);
  const integer hyperplanes = static_cast<integer>(constant_.size());
  for (integer k = 0; k < hyperplanes; ++k) {
    complex_number v = constant_[k];
    for (integer l = start_[k]; l < start_[k + 1]; ++l)
      v = v + point_[index_[l] - 1].times(coefficient_[l]);
    values_[k] = v;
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
      complex_number c = k == b ? after : (k == e - 1 ? before_[k - b] : before_[k - b] * after);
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
