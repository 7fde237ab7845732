/*
 * Small helpers that scale polynomials and do index bookkeeping on witness points and their
 * multiplicities. Points, multiplicities and groups are linked by index alone, so arrays that
 * describe the same points must keep the same range and be reordered or filtered together.
 * Filtering first collects the surviving indices and then copies the entries, which renumbers the
 * result without gaps. No state is kept between calls.
 */
#include "components/factorization_operations.hpp"

#include <utility>
#include <vector>

namespace quellix::multivariate_factorization {

namespace scn = standard_complex_numbers;
namespace scp = standard_complex_polynomials;

complex_number leading_coefficient(const poly& q, double tol) {
  complex_number res = scn::create(1.0);
  scp::for_each_term(q, [&](const scp::term& t, bool& go_on) {
    if (scn::absval(t.cf) > tol) {
      res = t.cf;
      go_on = false;
    }
  });
  return res;
}

poly normalize(poly q) {
  bool found = false;
  // Needed because the 1 that leading_coefficient falls back on can't be told from a real
  // coefficient 1. Without a coefficient above the tolerance q is returned as it came, tiny terms
  // included.
  scp::for_each_term(q, [&](const scp::term& t, bool& go_on) {
    found = scn::absval(t.cf) > coefficient_tolerance;
    go_on = !found;
  });
  if (!found) return q;
  // A copy, since the division below overwrites the term it was read from: 2x + 4 becomes x + 2.
  const complex_number lc = leading_coefficient(q, coefficient_tolerance);
  scp::transform_terms(q, [&lc](scp::term& t, bool&) { t.cf = t.cf / lc; });
  return q;
}

void normalize(poly_sys& s) {
  for (integer i = s.first(); i <= s.last(); ++i) s(i) = normalize(std::move(s(i)));
}

// Equal multiplicities may change order: m = (2, 2, 1) with t = (a, b, c) becomes (1, 2, 2) with
// (c, b, a).
void sort(natural_vector& m, vector& t) {
  for (integer i = m.first(); i <= m.last(); ++i)
    for (integer j = i + 1; j <= m.last(); ++j)
      if (m(j) < m(i)) {
        std::swap(m(i), m(j));
        std::swap(t(i), t(j));
      }
}

namespace {

// The indices of w kept by remove_duplicates, in order.
std::vector<integer> distinct(const vector& w, double tol) {
  std::vector<integer> kept;
  for (integer i = w.first(); i <= w.last(); ++i) {
    bool near = false;
    // Compares with kept points only, so the order matters: with tol 0.1, the points 0, 0.08, 0.16
    // keep 0 and 0.16, because the dropped 0.08 no longer counts.
    for (const integer j : kept)
      if (scn::absval(w(i) - w(j)) <= tol) {
        near = true;
        break;
      }
    if (!near) kept.push_back(i);
  }
  return kept;
}

template <class V, class F>
V over_kept(const std::vector<integer>& kept, integer first, F entry) {
  // With nothing kept the range is first..first - 1, an empty vector.
  V res(first, first + static_cast<integer>(kept.size()) - 1);
  for (std::size_t k = 0; k < kept.size(); ++k)
    res(first + static_cast<integer>(k)) = entry(kept[k]);
  return res;
}

}  // namespace

vector remove_duplicates(const vector& w, double tol) {
  return over_kept<vector>(distinct(w, tol), w.first(), [&w](integer i) { return w(i); });
}

// Uses the same kept indices as the overload for points, so both results stay aligned when w and
// tol are the same.
natural_vector remove_duplicates(const vector& w, double tol, const natural_vector& m) {
  return over_kept<natural_vector>(distinct(w, tol), w.first(), [&m](integer i) { return m(i); });
}

vector select_multiple_factors(const natural_vector& m, const vector& w, natural k) {
  std::vector<integer> kept;
  for (integer i = m.first(); i <= m.last(); ++i)
    if (m(i) == k) kept.push_back(i);
  return over_kept<vector>(kept, w.first(), [&w](integer i) { return w(i); });
}

integer position(const vector& w, const complex_number& x, double tol) {
  for (integer i = w.first(); i <= w.last(); ++i)
    if (scn::absval(w(i) - x) <= tol) return i;
  return w.first() - 1;
}

natural_vector positions(const vector& w, const vector& s, double tol) {
  natural_vector res(s.first(), s.last());
  for (integer i = s.first(); i <= s.last(); ++i)
    res(i) = static_cast<natural>(position(w, s(i), tol));
  return res;
}

natural_vector multiplicity_of_factors(const vecvec& factors, const natural_vector& mw) {
  std::vector<natural> m;
  // Only the first label is read, so a group's points must share one multiplicity. Skipped groups
  // shift later entries: if group 2 of 1..3 is empty, group 3 lands at entry 2.
  for (integer i = factors.first(); i <= factors.last(); ++i)
    if (factors(i) && !factors(i)->empty()) m.push_back(mw((*factors(i))(factors(i)->first())));
  natural_vector res(factors.first(), factors.first() + static_cast<integer>(m.size()) - 1);
  for (std::size_t k = 0; k < m.size(); ++k) res(factors.first() + static_cast<integer>(k)) = m[k];
  return res;
}

vector select_points(const vector& w, const natural_vector& f) {
  vector res(f.first(), f.last());
  // Each f(i) must be an index of w; a miss reported by positions is not.
  for (integer i = f.first(); i <= f.last(); ++i) res(i) = w(static_cast<integer>(f(i)));
  return res;
}

poly multiply(const poly_sys& f, const natural_vector& mu) {
  if (f.empty()) return poly{};
  poly res = f(f.first());
  // Starts at 2 because res already holds one copy of the first factor.
  for (natural j = 2; j <= mu(mu.first()); ++j) scp::mul(res, f(f.first()));
  for (integer i = f.first() + 1; i <= f.last(); ++i)
    for (natural j = 1; j <= mu(i - f.first() + mu.first()); ++j) scp::mul(res, f(i));
  return res;
}

}  // namespace quellix::multivariate_factorization
