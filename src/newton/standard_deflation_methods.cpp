#include "newton/standard_deflation_methods.hpp"

#include <cstdint>
#include <limits>
#include <memory>

#include "linear_algebra/standard_random_matrices.hpp"
#include "newton/standard_complex_newton_steps.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::standard_deflation_methods {

namespace {

natural checked_count(std::int64_t value) {
  if (value > std::numeric_limits<natural>::max())
    throw constraint_error("a count of the deflated system passes the 32-bit naturals");
  return static_cast<natural>(value);
}

template <class... File>
void symbolic_step(File&... file, const eval_poly_sys& ef, const eval_jaco_mat& jf, vector& z,
                   double tol, vector& s, double& err, double& rco, double& res, natural& rank) {
  auto values = [&ef](vector& y, const vector& v) { standard_complex_poly_sysfun::eval(y, ef, v); };
  auto jacobian = [&jf](matrix& a, const vector& v) {
    standard_complex_jaco_matrices::eval(a, jf, v);
  };
  standard_complex_newton_steps::newton(file..., values, jacobian, ef.last(), z, tol, s, err, rco,
                                        res, rank);
}

template <class... File>
void algorithmic_step(File&... file, const eval_poly_sys& f, const eval_jaco_mat& jf,
                      const link_to_eval_tree& tree, const remember_tree& remember,
                      const keys_table& keys, natural k, const naturals& nv, const naturals& nq,
                      const naturals& nm, const vecmat& B, const vecvec& h, vecvec& x, vector& z,
                      double tol, vector& s, double& err, double& rco, double& res, natural& rank) {
  z = stack(nv(k), x);
  auto values = [&](const vector& v) {
    split(v, x);
    return standard_evaluate_deflation::eval(f, jf, tree, remember, keys, k, nv, nq, nm, B, h, x);
  };
  auto jacobian = [&](const vector& v) {
    split(v, x);
    return standard_evaluate_deflation::eval(tree, remember, keys, k, nv, nq, nm, B, h, x);
  };
  standard_complex_newton_steps::newton(file..., values, jacobian, nq(k), z, tol, s, err, rco, res,
                                        rank);
  split(z, x);
}

}  // namespace

void add_deflation_data(natural k, natural m, standard_natural_vectors::vector& nv,
                        standard_natural_vectors::vector& nq, standard_natural_vectors::vector& nm,
                        vecmat& B, vecvec& h) {
  if (k < 1 || m < 1) throw constraint_error("a deflation level and its multipliers start at 1");
  if (!(nv.contains(k - 1) && nv.contains(k) && nq.contains(k - 1) && nq.contains(k) &&
        nm.contains(k) && B.contains(k) && h.contains(k)))
    throw constraint_error("the deflation data has no place for this level");
  const natural rows = nv(k - 1);
  const natural unknowns = checked_count(std::int64_t{rows} + m);
  const natural equations = checked_count(2 * std::int64_t{nq(k - 1)} + 1);
  auto lambda_weights = std::make_shared<standard_complex_vectors::vector>(
      standard_random_vectors::random_complex_vector(1, m));
  auto kernel_basis = std::make_shared<standard_complex_matrices::matrix>(
      standard_random_matrices::random_complex_matrix(rows, m));
  nm(k) = m;
  nv(k) = unknowns;
  nq(k) = equations;
  h(k) = std::move(lambda_weights);
  B(k) = std::move(kernel_basis);
}

vector stack(natural n, const vecvec& x) {
  vector z(1, n);
  integer count = 0;
  for (integer i = x.first(); i <= x.last(); ++i) {
    if (!x(i)) break;
    for (const standard_complex_numbers::complex_number& e : *x(i)) z(++count) = e;
    if (count >= n) break;
  }
  return z;
}

void split(const vector& z, vecvec& x) {
  integer count = 0;
  const integer length = static_cast<integer>(z.length());
  for (integer i = x.first(); i <= x.last(); ++i) {
    if (!x(i)) break;
    for (standard_complex_numbers::complex_number& e : *x(i)) e = z(z.first() + count++);
    if (count >= length) break;
  }
}

void one_symbolic_newton_step(const eval_poly_sys& ef, const eval_jaco_mat& jf, vector& z,
                              double tol, vector& s, double& err, double& rco, double& res,
                              natural& rank) {
  symbolic_step<>(ef, jf, z, tol, s, err, rco, res, rank);
}

void one_symbolic_newton_step(file_type& file, const eval_poly_sys& ef, const eval_jaco_mat& jf,
                              vector& z, double tol, vector& s, double& err, double& rco,
                              double& res, natural& rank) {
  symbolic_step<file_type>(file, ef, jf, z, tol, s, err, rco, res, rank);
}

void one_algorithmic_newton_step(const eval_poly_sys& f, const eval_jaco_mat& jf,
                                 const link_to_eval_tree& tree, const remember_tree& remember,
                                 const keys_table& keys, natural k, const naturals& nv,
                                 const naturals& nq, const naturals& nm, const vecmat& B,
                                 const vecvec& h, vecvec& x, vector& z, double tol, vector& s,
                                 double& err, double& rco, double& res, natural& rank) {
  algorithmic_step<>(f, jf, tree, remember, keys, k, nv, nq, nm, B, h, x, z, tol, s, err, rco, res,
                     rank);
}

void one_algorithmic_newton_step(file_type& file, const eval_poly_sys& f, const eval_jaco_mat& jf,
                                 const link_to_eval_tree& tree, const remember_tree& remember,
                                 const keys_table& keys, natural k, const naturals& nv,
                                 const naturals& nq, const naturals& nm, const vecmat& B,
                                 const vecvec& h, vecvec& x, vector& z, double tol, vector& s,
                                 double& err, double& rco, double& res, natural& rank) {
  algorithmic_step<file_type>(file, f, jf, tree, remember, keys, k, nv, nq, nm, B, h, x, z, tol, s,
                              err, rco, res, rank);
}

void display_results_of_one_newton_step(file_type& file, const vector& z, double tol, double err,
                                        double rco, double res, natural rank, natural step) {
  using standard_floating_numbers_io::put;
  const natural n = static_cast<natural>(z.length());
  text_files::put_line(file, "The new approximation at step " + std::to_string(step) + " : ");
  standard_complex_solutions::solution sol(n);
  for (integer i = 1; i <= n; ++i) sol.v(i) = z(z.first() + i - 1);
  standard_complex_solutions_io::put_vector(file, sol);
  text_files::put(file, "error :");
  put(file, err, 3);
  text_files::put(file, "  rcond :");
  put(file, rco, 3);
  text_files::put(file, "  resid :");
  put(file, res, 3);
  text_files::new_line(file);
  text_files::put(file, "The numerical rank : " + std::to_string(rank) +
                            (rank == n ? " = " : " < ") + std::to_string(n) + "  Corank is " +
                            std::to_string(n - rank) + "  w.r.t. tol :");
  put(file, tol, 3);
  text_files::new_line(file);
}

}  // namespace quellix::standard_deflation_methods
