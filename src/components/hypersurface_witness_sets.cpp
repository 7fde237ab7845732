#include "components/hypersurface_witness_sets.hpp"

#include <cmath>
#include <string>

#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_floating_numbers_io.hpp"

namespace quellix::hypersurface_witness_sets {

namespace tf = text_files;
namespace scn = standard_complex_numbers;

void divided_differences(const vector& x, vector& f) {
  for (integer i = 1; i <= x.last(); ++i)
    for (integer j = 0; j < i; ++j) f(i) = (f(i) - f(j)) / (x(i) - x(j));
}

term_sums evaluate_terms(const standard_complex_polynomials::poly& p, const vector& x) {
  term_sums s{{0.0, 0.0}, 0.0};
  standard_complex_polynomials::for_each_term(
      p, [&](const standard_complex_polynomials::term& t, bool&) {
        complex_number c = t.cf;
        if (t.dg)
          for (integer i = t.dg->first(); i <= t.dg->last(); ++i)
            for (natural k = 0; k < (*t.dg)(i); ++k) c = c * x(i);
        s.value = s.value + c;
        s.magnitude += std::hypot(c.re, c.im);
      });
  return s;
}

double relative_residual(const standard_complex_polynomials::poly& p, const vector& x) {
  const term_sums s = evaluate_terms(p, x);
  const double r = std::hypot(s.value.re, s.value.im);
  return r == 0.0 ? 0.0 : r / s.magnitude;
}

bool on_hypersurface(const standard_complex_polynomials::poly& p, const vector& b, const vector& v,
                     const vector& t, double tol) {
  vector x(b.first(), b.last());
  for (integer i = t.first(); i <= t.last(); ++i) {
    for (integer j = b.first(); j <= b.last(); ++j) x(j) = b(j) + t(i) * v(j);
    if (!(relative_residual(p, x) <= tol)) return false;
  }
  return true;
}

vector roots_of_unity(natural d) {
  vector z(1, static_cast<integer>(d));
  for (integer k = 1; k <= z.last(); ++k)
    z(k) = standard_complex_numbers_polar::root(scn::create(1.0), d, static_cast<natural>(k));
  return z;
}

complex_number compute_q(integer i, const vector& z) {
  complex_number q{1.0, 0.0};
  for (integer j = z.first(); j <= z.last(); ++j)
    if (j != i) q = q * (z(i) - z(j));
  return q;
}

void write(tf::file_type& file, const vector& z, const vector& err, const vector& res) {
  for (integer i = z.first(); i <= z.last(); ++i) {
    const std::string k = std::to_string(i);
    tf::put(file, std::string(k.size() < 2 ? 2 - k.size() : 0, ' ') + k + " : ");
    standard_complex_numbers_io::put(file, z(i));
    tf::put(file, " : ");
    standard_floating_numbers_io::put(file, scn::absval(err(i)), 3, 3, 3);
    tf::put(file, " : ");
    standard_floating_numbers_io::put(file, scn::absval(res(i)), 3, 3, 3);
    tf::new_line(file);
  }
}

void detail::put_sweep(tf::file_type& file, natural k, const vector& z, const vector& err,
                       const vector& res, double maxres) {
  tf::put(file, "The results after step " + std::to_string(k) + " : ");
  tf::new_line(file);
  write(file, z, err, res);
  tf::put(file, "The residual norm : ");
  standard_floating_numbers_io::put(file, maxres, 3, 3, 3);
  tf::new_line(file);
}

}  // namespace quellix::hypersurface_witness_sets
