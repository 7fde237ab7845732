#include "root_counts/polyhedral/floating_polyhedral_continuation.hpp"

#include <limits>
#include <memory>

#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "numbers/errors.hpp"
#include "root_counts/polyhedral/polyhedral_coefficient_homotopies.hpp"

namespace quellix::floating_polyhedral_continuation {

namespace pch = polyhedral_coefficient_homotopies;

namespace {

constexpr double no_tau = std::numeric_limits<double>::quiet_NaN();

// A new vector of zeros over the range of c(i), for every i of c.
coefficient_vectors zeros_like(const coefficient_vectors& c) {
  coefficient_vectors r(c.first(), c.last());
  for (integer i = c.first(); i <= c.last(); ++i) {
    if (!c(i)) throw constraint_error("a polynomial without its coefficient vector");
    auto v = std::make_shared<cvector>(c(i)->first(), c(i)->last());
    for (complex_number& x : *v) x = complex_number{0.0, 0.0};
    r(i) = std::move(v);
  }
  return r;
}

void continue_cell(file_type* file, const mixture& mix, const array_of_lists& lifted,
                   const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                   const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                   const mult_factors& m, const fvector& normal, solution_list& sols) {
  cell_homotopy hom(mix, lifted, h, c, e, j, m, normal);
  std::vector<increment_and_fix_continuation::path_class> classes;
  const complex_number one{1.0, 0.0};
  if (file)
    list_continuation::track(*file, hom, sols, false, one, classes);
  else
    list_continuation::track(hom, sols, false, one, classes);
  increment_and_fix_continuation::remove_unfinished(sols, classes, one);
  extract_regular(sols);
}

}  // namespace

// ---------------------------------------------------------------------------
// The homotopy of a cell.

cell_homotopy::cell_homotopy(const mixture& mix, const array_of_lists& lifted,
                             const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                             const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                             const mult_factors& m, const fvector& normal)
    : h_(h),
      j_(j),
      m_(m),
      c_(c),
      powers_(pch::power_transform(e, lifted, mix, normal)),
      current_(zeros_like(c)),
      slopes_(zeros_like(c)),
      current_slopes_(zeros_like(c)),
      tau_(no_tau),
      slope_tau_(no_tau) {
  for (auto& v : powers_)
    if (v)
      for (double& s : *v)
        if (s <= pch::smallest_power) s = 0.0;
  scaled_ = pch::scale(powers_);
  slope_powers_ = fvecvec(scaled_.first(), scaled_.last());
  for (integer i = c.first(); i <= c.last(); ++i) {
    const cvector& ci = *c(i);
    const fvector& si = *scaled_(i);
    if (si.first() > ci.first() || si.last() < ci.last())
      throw constraint_error("powers do not cover the coefficients");
    cvector& di = *slopes_(i);
    auto pi = std::make_shared<fvector>(ci.first(), ci.last());
    for (integer k = ci.first(); k <= ci.last(); ++k) {
      const double s = si(k);
      if (s == 0.0) {
        (*pi)(k) = 0.0;
      } else {
        di(k) = ci(k) * standard_complex_numbers::create(s);
        (*pi)(k) = s - 1.0;
      }
    }
    slope_powers_(i) = std::move(pi);
  }
}

void cell_homotopy::refresh(double tau) {
  if (tau == tau_) return;
  pch::eval(c_, tau, scaled_, current_);
  tau_ = tau;
}

void cell_homotopy::refresh_derivative(double tau) {
  if (tau == slope_tau_) return;
  pch::eval(slopes_, tau, slope_powers_, current_slopes_);
  slope_tau_ = tau;
}

void cell_homotopy::eval(cvector& y, const cvector& x, const complex_number& t) {
  refresh(t.re);
  standard_complex_laur_sysfun::eval(y, h_, current_, x);
}

void cell_homotopy::diff_t(cvector& y, const cvector& x, const complex_number& t) {
  refresh_derivative(t.re);
  standard_complex_laur_sysfun::eval(y, h_, current_slopes_, x);
}

void cell_homotopy::diff_x(cmatrix& a, const cvector& x, const complex_number& t) {
  refresh(t.re);
  for (integer i = a.first_row(); i <= a.last_row(); ++i) {
    const auto& ci = current_(i);
    for (integer k = a.first_column(); k <= a.last_column(); ++k) {
      const auto& f = m_(i, k);
      if (!f) throw constraint_error("no factors for an entry of the Jacobian");
      a.unchecked(i, k) = standard_complex_laur_jacomats::eval(j_(i, k), *f, *ci, x);
    }
  }
}

// ---------------------------------------------------------------------------
// Continuation of one cell.

void mixed_continuation(const mixture& mix, const array_of_lists& lifted,
                        const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                        const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                        const mult_factors& m, const fvector& normal, solution_list& sols) {
  continue_cell(nullptr, mix, lifted, h, c, e, j, m, normal, sols);
}

void mixed_continuation(file_type& file, const mixture& mix, const array_of_lists& lifted,
                        const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                        const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                        const mult_factors& m, const fvector& normal, solution_list& sols) {
  continue_cell(&file, mix, lifted, h, c, e, j, m, normal, sols);
}

}  // namespace quellix::floating_polyhedral_continuation
