/*
 * Evaluates polynomials along a line b + t v and judges how close points lie to their zero set.
 * The root finding templates of the header start from roots_of_unity, take the leading coefficient
 * from divided_differences and divide by compute_q in their updates. Apart from them,
 * on_hypersurface rebuilds each point from its t and passes it with its line_scale to
 * relative_residual, which weighs the value of evaluate_terms against the magnitude summed beside
 * it. No state is kept between calls.
 */
#include "components/hypersurface_witness_sets.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_floating_numbers_io.hpp"

namespace quellix::hypersurface_witness_sets {

namespace tf = text_files;
namespace scn = standard_complex_numbers;

// When step j starts, f(i) holds f[x(0), ..., x(j-1), x(i)] and f(j) is already final, so i and j
// must both increase. The nodes must be distinct. For t^2 on the nodes 0, 1, -1 the last entry
// goes 1, -1, 1, ending at the leading coefficient.
void divided_differences(const vector& x, vector& f) {
  for (integer i = 1; i <= x.last(); ++i)
    for (integer j = 0; j < i; ++j) f(i) = (f(i) - f(j)) / (x(i) - x(j));
}

term_sums evaluate_terms(const standard_complex_polynomials::poly& p, const vector& x, double s) {
  complex_number value{0.0, 0.0};
  double terms = 0.0, slopes = 0.0;
  for (const auto& t : standard_complex_polynomials::terms(p)) {
    complex_number c = t.cf;
    // The modulus of the term and the sum of the moduli of its gradient's
    // terms, by the product rule over its unknowns.
    double size = std::hypot(c.re, c.im), slope = 0.0;
    if (t.dg)
      for (integer i = t.dg->first(); i <= t.dg->last(); ++i) {
        const natural a = (*t.dg)(i);
        if (a == 0) continue;
        const double m = std::hypot(x(i).re, x(i).im);
        double power = 1.0;
        // power stops at m^(a-1), as the derivative needs; getting it by dividing m^a by m would
        // break at m = 0.
        for (natural k = 1; k < a; ++k) power *= m;
        for (natural k = 0; k < a; ++k) c = c * x(i);
        // slope comes first because it needs size without this unknown. For x1*x2^2 with moduli 2
        // and 3, slope goes 0, 1, 21 and size goes 1, 2, 18.
        slope = slope * power * m + size * static_cast<double>(a) * power;
        size *= power * m;
      }
    value = value + c;
    terms += size;
    slopes += slope;
  }
  return {value, terms + s * slopes};
}

double relative_residual(const standard_complex_polynomials::poly& p, const vector& x, double s) {
  const term_sums e = evaluate_terms(p, x, s);
  const double r = std::hypot(e.value.re, e.value.im);
  // Testing r first avoids 0/0 at a point where the magnitude vanishes too.
  return r == 0.0 ? 0.0 : r / e.magnitude;
}

double relative_residual(const standard_complex_polynomials::poly& p, const vector& x) {
  return relative_residual(p, x, standard_complex_norms_equals::max_norm(x));
}

double line_scale(const vector& b, const vector& v, const complex_number& t) {
  const double r = scn::absval(t);
  double res = 0.0;
  for (integer j = b.first(); j <= b.last(); ++j)
    res = std::max(res, scn::absval(b(j)) + r * scn::absval(v(j)));
  return res;
}

bool on_hypersurface(const standard_complex_polynomials::poly& p, const vector& b, const vector& v,
                     const vector& t, double tol) {
  vector x(b.first(), b.last());
  for (integer i = t.first(); i <= t.last(); ++i) {
    for (integer j = b.first(); j <= b.last(); ++j) x(j) = b(j) + t(i) * v(j);
    // The negated test also rejects a residual that is not a number. An empty t passes.
    if (!(relative_residual(p, x, line_scale(b, v, t(i))) <= tol)) return false;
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
