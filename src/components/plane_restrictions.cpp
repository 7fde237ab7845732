/*
 * Turns a polynomial restricted to a plane or line into a dense coefficient table and then works
 * on that table alone. Both builders share one expansion, which multiplies out each term factor by
 * factor, and differ in how many powers of s they keep. Evaluation is a nested Horner scheme, in t
 * within a row and in s across rows, and the root finder calls it with s held at zero.
 */
#include "components/plane_restrictions.hpp"

#include "components/hypersurface_witness_sets.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix::plane_restrictions {

namespace {

namespace scp = standard_complex_polynomials;

// p := p (a + bs s + bt t) in place, p of total degree below d.
void multiply(restriction& r, std::vector<complex_number>& p, const complex_number& a,
              const complex_number& bs, const complex_number& bt) {
  const integer w = r.d + 1;
  // Both indices run downwards because an entry takes in its lower neighbours, which must still
  // hold their old values. With d = 1, ds = 0, p = 1, a = 2 and bt = 3, p[1] becomes 3 and then
  // p[0] becomes 2; running upwards, p[1] would read the new p[0] and become 6.
  for (integer i = r.ds; i >= 0; --i)
    for (integer k = r.d - i; k >= 0; --k) {
      complex_number x = a * p[static_cast<std::size_t>(i * w + k)];
      if (i > 0) x = x + bs * p[static_cast<std::size_t>((i - 1) * w + k)];
      if (k > 0) x = x + bt * p[static_cast<std::size_t>(i * w + k - 1)];
      p[static_cast<std::size_t>(i * w + k)] = x;
    }
}

restriction restricted(const scp::poly& q, integer d, integer ds, const vector& b, const vector* w,
                       const vector& v) {
  restriction r{d, ds, {}};
  const std::size_t size = static_cast<std::size_t>((ds + 1) * (d + 1));
  r.c.assign(size, complex_number{0.0, 0.0});
  std::vector<complex_number> p(size);
  const complex_number zero{0.0, 0.0};
  for (const auto& t : scp::terms(q)) {
    // The terms share this buffer, so it is cleared for each one. A term takes one multiplication
    // per unit of each exponent, and d must be at least its degree, since powers beyond the table
    // are dropped.
    std::fill(p.begin(), p.end(), zero);
    p[0] = t.cf;
    if (t.dg)
      for (integer j = t.dg->first(); j <= t.dg->last(); ++j)
        for (natural k = 0; k < (*t.dg)(j); ++k)
          multiply(r, p, b(j), w != nullptr ? (*w)(j) : zero, v(j));
    for (std::size_t i = 0; i < size; ++i) r.c[i] = r.c[i] + p[i];
  }
  return r;
}

// h(t) = the sum of c[i (d + 1) + k] t^k over k, and h'(t).
void row(const restriction& r, integer i, const complex_number& t, complex_number& h,
         complex_number& dh) {
  const std::size_t at = static_cast<std::size_t>(i * (r.d + 1));
  h = {0.0, 0.0};
  dh = {0.0, 0.0};
  for (integer k = r.d - i; k >= 0; --k) {
    // dh comes first because it needs h from before this step. Coefficients 1, 2, 3 at t = 2 give
    // h = 3, 8, 17 and dh = 0, 3, 14.
    dh = dh * t + h;
    h = h * t + r.c[at + static_cast<std::size_t>(k)];
  }
}

}  // namespace

restriction on_plane(const scp::poly& q, integer d, const vector& b, const vector& w,
                     const vector& v) {
  return restricted(q, d, d, b, &w, v);
}

restriction on_line(const scp::poly& q, integer d, const vector& b, const vector& v) {
  return restricted(q, d, 0, b, nullptr, v);
}

values evaluate(const restriction& r, const complex_number& s, const complex_number& t) {
  values res{{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}};
  for (integer i = r.ds; i >= 0; --i) {
    complex_number h, dh;
    row(r, i, t, h, dh);
    // The s derivative likewise takes g before this row is added.
    res.gs = res.gs * s + res.g;
    res.g = res.g * s + h;
    res.gt = res.gt * s + dh;
  }
  return res;
}

bool durand_kerner(const restriction& r, const complex_number& lc, vector& z, vector& res,
                   natural maxit, double eps) {
  const complex_number zero{0.0, 0.0};
  for (natural k = 0; k < maxit; ++k) {
    for (integer i = z.first(); i <= z.last(); ++i) {
      try {
        // z is overwritten in place, so later roots of the same sweep already use the new values
        // of earlier ones.
        const complex_number q = hypersurface_witness_sets::compute_q(i, z);
        const complex_number zi = z(i) - evaluate(r, zero, z(i)).g / (lc * q);
        const complex_number ri = evaluate(r, zero, zi).g / lc;
        z(i) = zi;
        res(i) = ri;
      } catch (const constraint_error&) {
        z(i) = standard_random_numbers::random1();
      }
    }
    if (standard_complex_norms_equals::max_norm(res) <= eps) return false;
  }
  return true;
}

}  // namespace quellix::plane_restrictions
