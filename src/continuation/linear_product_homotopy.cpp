#include "continuation/linear_product_homotopy.hpp"

#include <utility>

#include "numbers/errors.hpp"

namespace quellix::linear_product_homotopy {

namespace {

// The partial derivatives of p in all n unknowns, also those in which no
// polynomial of p has a term.
standard_complex_jaco_matrices::jaco_mat jacobian(const poly_sys& p) {
  const integer n = p.last();
  standard_complex_jaco_matrices::jaco_mat j(1, n, 1, n);
  for (integer r = 1; r <= n; ++r)
    for (integer c = 1; c <= n; ++c)
      j.unchecked(r, c) = standard_complex_polynomials::diff(p.unchecked(r), c);
  return j;
}

}  // namespace

road::road(const poly_sys& p, standard_linear_product_forms::product_form q, natural k,
           const vector& gamma, const vector& beta)
    : n_(p.last()),
      target_(generic_evaluation_blocks::block_of(standard_complex_poly_sysfun::create(p))),
      target_jacobian_(
          generic_evaluation_blocks::block_of(standard_complex_jaco_matrices::create(jacobian(p)))),
      power_(k),
      gamma_(gamma),
      beta_(beta) {
  work_.push_back({std::move(q), vector(1, p.last()), matrix(1, p.last(), 1, p.last())});
}

void road::prepare_threads(unsigned k) {
  work_.reserve(k);
  while (work_.size() < k) work_.push_back(work_.front());
}

road::workspace& road::own(unsigned w) {
  if (w >= work_.size()) throw constraint_error("a road without a workspace for this worker");
  return work_[w];
}

void road::factors(const complex_number& t, bool derivative, complex_number& u,
                   complex_number& w) const {
  // (1-t)^e and t^e, e = k or k - 1, then -k and k for the derivative.
  const complex_number s = complex_number{1.0, 0.0} - t;
  const natural e = derivative ? power_ - 1 : power_;
  u = {1.0, 0.0};
  w = {1.0, 0.0};
  if (derivative && power_ == 0) {
    u = w = {0.0, 0.0};
    return;
  }
  for (natural j = 0; j < e; ++j) {
    u = u * s;
    w = w * t;
  }
  if (derivative) {
    const double k = static_cast<double>(power_);
    u = complex_number{-k, 0.0} * u;
    w = complex_number{k, 0.0} * w;
  }
}

void road::combine(vector& y, const vector& x, const complex_number& t, bool derivative,
                   unsigned worker) {
  complex_number u, w;
  factors(t, derivative, u, w);
  workspace& ws = own(worker);
  ws.start.eval(y, x);
  target_.eval(ws.values, x);
  for (integer i = 1; i <= n_; ++i)
    y.unchecked(i) = (gamma_.unchecked(i) * u) * y.unchecked(i) +
                     (beta_.unchecked(i) * w) * ws.values.unchecked(i);
}

void road::eval(vector& y, const vector& x, const complex_number& t, unsigned w) {
  combine(y, x, t, false, w);
}

void road::diff_t(vector& y, const vector& x, const complex_number& t, unsigned w) {
  combine(y, x, t, true, w);
}

void road::diff_x(matrix& a, const vector& x, const complex_number& t, unsigned worker) {
  complex_number u, w;
  factors(t, false, u, w);
  workspace& ws = own(worker);
  ws.start.diff(a, x);
  target_jacobian_.eval(ws.jacobian, x);
  for (integer i = 1; i <= n_; ++i) {
    const standard_complex_numbers::complex_factor cq(gamma_.unchecked(i) * u);
    const standard_complex_numbers::complex_factor cp(beta_.unchecked(i) * w);
    complex_number* r = &a.unchecked(i, 1);
    const complex_number* s = &ws.jacobian.unchecked(i, 1);
    for (integer j = 0; j < n_; ++j) r[j] = cq.times(r[j]) + cp.times(s[j]);
  }
}

}  // namespace quellix::linear_product_homotopy
