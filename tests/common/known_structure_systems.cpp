/*
 * Makes polynomial systems with integer coefficients whose isolated roots, multiplicities and
 * solution curves or planes are known by construction. A family function writes a system and its
 * truth in simple local unknowns u, and in_coordinates then carries both through an integer change
 * of coordinates and writes the equations as text. A draw that turns out degenerate comes back
 * with no equations, and draw tries again with the next attempt number until one is accepted. The
 * fixed families skip all this and return systems written out by hand. The random choices of one
 * attempt come from a single draws object, so their order decides the system.
 */
#include "known_structure_systems.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

namespace quellix::test_support::known_structure_systems {

namespace {

using lcplx = std::complex<long double>;
using exponents = std::vector<int>;

// The draws of one system: splitmix64, so that a seed gives the same
// system whatever the standard library.
class draws {
 public:
  explicit draws(std::uint64_t seed) : state_(seed) {}
  // Each call moves the state on, so a draw added, removed or reordered in a family changes what
  // its seeds produce from that place on.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in lo..hi.
  int between(int lo, int hi) {
    // Needs lo <= hi: the modulus is the number of values, both ends included, so between(-1, 1)
    // takes next() % 3 and gives -1, 0 or 1.
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool one_in(int k) { return next() % static_cast<std::uint64_t>(k) == 0; }
  // -1 or 1.
  int sign() { return one_in(2) ? -1 : 1; }

 private:
  std::uint64_t state_;
};

// A polynomial in n unknowns, its terms by their exponents; zero terms
// are dropped.
struct polynomial {
  // The number of unknowns, which is also the length of each exponent vector in terms. The
  // operators below expect both operands to have the same n.
  int n = 0;
  std::map<exponents, cplx> terms;
};

// The zero polynomial is the one with no terms, so a constant 0 stores nothing.
polynomial constant(int n, cplx c) {
  polynomial p{n, {}};
  if (c != 0.0) p.terms[exponents(static_cast<std::size_t>(n), 0)] = c;
  return p;
}

polynomial unknown(int n, int i) {
  polynomial p{n, {}};
  exponents e(static_cast<std::size_t>(n), 0);
  e[static_cast<std::size_t>(i)] = 1;
  p.terms[e] = 1.0;
  return p;
}

// The comparison is exact: a coefficient that is merely tiny stays, and degree counts its term.
void drop_zeros(polynomial& p) {
  std::erase_if(p.terms, [](const auto& t) { return t.second == 0.0; });
}

polynomial operator+(polynomial a, const polynomial& b) {
  // operator[] starts a missing monomial at 0, so new and shared terms need no separate treatment.
  // Terms that cancel are removed afterwards.
  for (const auto& [e, c] : b.terms) a.terms[e] += c;
  drop_zeros(a);
  return a;
}

polynomial operator*(cplx c, polynomial a) {
  for (auto& t : a.terms) t.second *= c;
  drop_zeros(a);
  return a;
}

polynomial operator-(const polynomial& a, const polynomial& b) { return a + cplx(-1.0) * b; }

// Exponents add and coefficients multiply, and equal monomials collect in one entry: in (x + 1)(x
// - 1) the two terms in x sum to 0 and are dropped, which leaves x^2 - 1.
polynomial operator*(const polynomial& a, const polynomial& b) {
  polynomial r{a.n, {}};
  for (const auto& [ea, ca] : a.terms)
    for (const auto& [eb, cb] : b.terms) {
      exponents e = ea;
      for (std::size_t i = 0; i < e.size(); ++i) e[i] += eb[i];
      r.terms[e] += ca * cb;
    }
  drop_zeros(r);
  return r;
}

polynomial power(const polynomial& a, int k) {
  polynomial r = constant(a.n, 1.0);
  for (int i = 0; i < k; ++i) r = r * a;
  return r;
}

// The total degree, the largest sum of exponents in a term. The zero polynomial gets 0, as a
// nonzero constant does.
int degree(const polynomial& p) {
  int d = 0;
  for (const auto& t : p.terms) {
    int s = 0;
    for (int e : t.first) s += e;
    d = std::max(d, s);
  }
  return d;
}

// p with the polynomials f_i (all in one number of unknowns) in place of
// its unknowns.
polynomial substituted(const polynomial& p, const std::vector<polynomial>& f) {
  // f must not be empty, since the number of new unknowns is read from its first polynomial, and p
  // must have at least as many unknowns as f has entries.
  const int m = f.front().n;
  // powers[i][k] holds f_i to the power k. The lists grow on demand and serve all terms of p, so
  // each power is multiplied out once.
  std::vector<std::vector<polynomial>> powers(f.size());
  polynomial r = constant(m, 0.0);
  for (const auto& [e, c] : p.terms) {
    polynomial t = constant(m, c);
    for (std::size_t i = 0; i < f.size(); ++i) {
      auto& known = powers[i];
      if (known.empty()) known.push_back(constant(m, 1.0));
      while (static_cast<int>(known.size()) <= e[i]) known.push_back(known.back() * f[i]);
      if (e[i] > 0) t = t * known[static_cast<std::size_t>(e[i])];
    }
    r = r + t;
  }
  return r;
}

// The derivative by unknown j, counted from 0. Terms without that unknown vanish, and 3 x^2
// becomes 6 x.
polynomial partial(const polynomial& p, int j) {
  polynomial r{p.n, {}};
  const auto k = static_cast<std::size_t>(j);
  for (const auto& [e, c] : p.terms)
    if (e[k] > 0) {
      exponents d = e;
      d[k] -= 1;
      r.terms[d] += c * static_cast<double>(e[k]);
    }
  drop_zeros(r);
  return r;
}

// The sum is formed in long double, because the terms can be far larger than the value they cancel
// to near a root.
lcplx value(const polynomial& p, const point& x) {
  lcplx sum = 0;
  for (const auto& [e, c] : p.terms) {
    lcplx t(c.real(), c.imag());
    for (std::size_t i = 0; i < e.size(); ++i)
      for (int k = 0; k < e[i]; ++k) t *= lcplx(x[i].real(), x[i].imag());
    sum += t;
  }
  return sum;
}

cplx value_at(const polynomial& p, const point& x) {
  const lcplx v = value(p, x);
  return {static_cast<double>(v.real()), static_cast<double>(v.imag())};
}

// The largest modulus of a coordinate, and 0 for an empty point.
double size_of(const point& x) {
  double s = 0.0;
  for (const cplx& c : x) s = std::max(s, std::abs(c));
  return s;
}

// The text of p in the given names: integer coefficients, highest degree
// first. A coefficient that is not an integer a double holds exactly is a
// fault of the family that made it.
std::string text_of(const polynomial& p, const std::vector<std::string>& names) {
  std::vector<std::pair<exponents, cplx>> terms(p.terms.begin(), p.terms.end());
  // The sort is stable, so terms of equal degree keep the lexicographic order of the map and the
  // text is the same on each run. The exponents (0, 1) come before (1, 0), so x1 + x2 is written
  // as x2 + x1.
  std::stable_sort(terms.begin(), terms.end(), [](const auto& a, const auto& b) {
    int da = 0, db = 0;
    for (int e : a.first) da += e;
    for (int e : b.first) db += e;
    return da > db;
  });
  std::string s;
  for (const auto& [e, c] : terms) {
    // Up to 2^52 the conversion to long long below is exact. Half-integer roots pass this test
    // because half_factor doubles their factors.
    if (c.imag() != 0.0 || c.real() != std::round(c.real()) || std::abs(c.real()) > 0x1p52)
      throw std::logic_error("known_structure_systems: a coefficient that is no exact integer");
    const long long k = static_cast<long long>(c.real());
    std::string factors;
    for (std::size_t i = 0; i < e.size(); ++i) {
      if (e[i] == 0) continue;
      factors += (factors.empty() ? "" : "*") + names[i];
      if (e[i] > 1) factors += "^" + std::to_string(e[i]);
    }
    // The sign is split off and written as the joining operator, and a coefficient of 1 is left
    // out unless the term is a constant: -1 for x1^2 gives "-x1^2" at the start and " - x1^2"
    // later.
    const long long size = k < 0 ? -k : k;
    std::string term = factors.empty() ? std::to_string(size)
                       : size == 1     ? factors
                                       : std::to_string(size) + "*" + factors;
    s += s.empty() ? (k < 0 ? "-" + term : term) : (k < 0 ? " - " : " + ") + term;
  }
  return s.empty() ? "0" : s;
}

std::vector<std::string> numbered_names(int n) {
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) names.push_back("x" + std::to_string(i));
  return names;
}

// The roots of c[0] + c[1] t + ... (a nonzero leading coefficient) by
// simultaneous iteration and a polish by Newton's method in long double.
std::vector<cplx> roots_of(const std::vector<cplx>& c) {
  const std::size_t d = c.size() - 1;
  std::vector<lcplx> z(d), a(c.size());
  // Dividing by the leading coefficient makes the polynomial monic, which the correction by the
  // product of differences below relies on.
  for (std::size_t i = 0; i <= d; ++i)
    a[i] = lcplx(c[i].real(), c[i].imag()) / lcplx(c[d].real(), c[d].imag());
  // Horner's scheme for value and derivative together. The slope has to be updated first, as it
  // needs v from the step before. For t^2 - 3t + 2 at t = 1, v runs through 1, -2, 0 and slope
  // through 0, 1, -1.
  const auto at = [&](lcplx t, lcplx& slope) {
    lcplx v = 0;
    slope = 0;
    for (std::size_t i = d + 1; i-- > 0;) {
      slope = slope * t + v;
      v = v * t + a[i];
    }
    return v;
  };
  // The starting points are powers of one number that is neither real nor of modulus 1, so they
  // differ from each other and can reach complex roots even when all coefficients are real.
  for (std::size_t k = 0; k < d; ++k) z[k] = std::pow(lcplx(0.4L, 0.9L), static_cast<int>(k));
  for (int round = 0; round < 500; ++round)
    for (std::size_t k = 0; k < d; ++k) {
      lcplx slope, below = 1;
      for (std::size_t j = 0; j < d; ++j)
        if (j != k) below *= z[k] - z[j];
      // The value is divided by the product of the distances to the other estimates, and the new
      // estimate is used at once for the next k. The number of rounds is fixed, with no test of
      // convergence.
      z[k] -= at(z[k], slope) / below;
    }
  std::vector<cplx> r;
  for (lcplx t : z) {
    for (int k = 0; k < 4; ++k) {
      lcplx slope;
      const lcplx v = at(t, slope);
      // A zero slope, as at an exact multiple root, would make the Newton step a division by zero,
      // so the estimate stays where it is.
      if (slope != lcplx(0)) t -= v / slope;
    }
    r.emplace_back(static_cast<double>(t.real()), static_cast<double>(t.imag()));
  }
  return r;
}

// |det| of the matrix whose rows are the given ones scaled to length 1:
// near 1 for a well conditioned matrix, 0 for a singular one.
double normalised_determinant(std::vector<std::vector<lcplx>> rows) {
  const std::size_t n = rows.size();
  for (auto& row : rows) {
    long double length = 0;
    for (const lcplx& c : row) length += std::norm(c);
    // A zero row makes the matrix singular and could not be scaled to length 1.
    if (length == 0) return 0.0;
    for (lcplx& c : row) c /= std::sqrt(length);
  }
  long double det = 1;
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t pivot = k;
    for (std::size_t i = k + 1; i < n; ++i)
      if (std::abs(rows[i][k]) > std::abs(rows[pivot][k])) pivot = i;
    if (std::abs(rows[pivot][k]) == 0) return 0.0;
    std::swap(rows[k], rows[pivot]);
    // Only moduli are multiplied, so the sign changes from row exchanges need no tracking.
    det *= std::abs(rows[k][k]);
    for (std::size_t i = k + 1; i < n; ++i) {
      const lcplx f = rows[i][k] / rows[k][k];
      for (std::size_t j = k; j < n; ++j) rows[i][j] -= f * rows[k][j];
    }
  }
  return static_cast<double>(det);
}

// u = A (x - x0) with A an integer matrix of determinant +-1, its inverse
// an integer matrix too, both with entries of at most 2.
struct coordinates {
  // a and inverse must remain exact inverses of each other: local uses the first and global the
  // second, and equations written with forms fit the roots moved by global only while their
  // product is the identity.
  std::vector<std::vector<long>> a, inverse;
  std::vector<long> x0;

  point local(const point& x) const {
    point u(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
      for (std::size_t j = 0; j < x.size(); ++j)
        u[i] += static_cast<double>(a[i][j]) * (x[j] - static_cast<double>(x0[j]));
    return u;
  }
  point global(const point& u) const {
    point x(u.size());
    for (std::size_t i = 0; i < u.size(); ++i) {
      x[i] = static_cast<double>(x0[i]);
      for (std::size_t j = 0; j < u.size(); ++j) x[i] += static_cast<double>(inverse[i][j]) * u[j];
    }
    return x;
  }
  // The local unknowns as polynomials in x.
  std::vector<polynomial> forms() const {
    const int n = static_cast<int>(a.size());
    std::vector<polynomial> u;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // The constant of form i is minus row i of A times x0, summed in integers: the row (1, -1)
      // with x0 = (1, 0) gives x1 - x2 - 1.
      long shift = 0;
      polynomial f = constant(n, 0.0);
      for (std::size_t j = 0; j < a.size(); ++j) {
        shift += a[i][j] * x0[j];
        f = f + cplx(static_cast<double>(a[i][j])) * unknown(n, static_cast<int>(j));
      }
      u.push_back(f + constant(n, static_cast<double>(-shift)));
    }
    return u;
  }
};

// Starts from the identity and applies random row operations, which keep the determinant at +-1
// and so the inverse in integers. That is what lets roots and equations move between u and x
// without fractions from the matrix. Needs n of at least 2.
coordinates draw_coordinates(draws& d, int n, bool shifted) {
  const auto un = static_cast<std::size_t>(n);
  coordinates c;
  c.a.assign(un, std::vector<long>(un, 0));
  for (std::size_t i = 0; i < un; ++i) c.a[i][i] = 1;
  c.inverse = c.a;
  const auto largest = [](const std::vector<std::vector<long>>& m) {
    long s = 0;
    for (const auto& row : m)
      for (long e : row) s = std::max(s, e < 0 ? -e : e);
    return s;
  };
  // Row i of A plus s times row j; column j of the inverse minus s times
  // its column i; a step that makes an entry larger than 2 is undone.
  for (int step = 0; step < 2 * n; ++step) {
    const auto i = static_cast<std::size_t>(d.between(0, n - 1));
    // j is drawn from one value fewer and moved past i, so that the two rows differ and every
    // other row is equally likely. Adding a row to itself would spoil the determinant.
    auto j = static_cast<std::size_t>(d.between(0, n - 2));
    if (j >= i) ++j;
    const long s = d.sign();
    const coordinates kept = c;
    for (std::size_t k = 0; k < un; ++k) {
      c.a[i][k] += s * c.a[j][k];
      c.inverse[k][j] -= s * c.inverse[k][i];
    }
    if (largest(c.a) > 2 || largest(c.inverse) > 2) c = kept;
  }
  // Turning the sign of row i of A together with column i of the inverse keeps their product the
  // identity.
  for (std::size_t i = 0; i < un; ++i)
    if (d.one_in(2))
      for (std::size_t k = 0; k < un; ++k) {
        c.a[i][k] = -c.a[i][k];
        c.inverse[k][i] = -c.inverse[k][i];
      }
  c.x0.assign(un, 0);
  // An offset of all zeros is drawn again, so a shifted system has its local origin away from x =
  // 0.
  while (shifted && std::all_of(c.x0.begin(), c.x0.end(), [](long v) { return v == 0; }))
    for (long& v : c.x0) v = d.between(-1, 1);
  return c;
}

// A system in the local unknowns u and its truth there.
struct local_set {
  std::string name;
  int dimension = 1;
  std::vector<polynomial> defining;
  std::function<point(cplx)> sample;
};

// With no equations this stands for a refused draw. If shifted is false, x0 stays 0 and the local
// origin remains the origin in x.
struct local_system {
  int n = 0;
  bool shifted = true;
  std::vector<polynomial> equations;
  std::vector<isolated_root> roots;
  std::vector<local_set> sets;
};

// A value k/2, k in lo..hi, at least 1 from the values taken.
int fresh_half(draws& d, std::vector<int>& taken, int lo, int hi) {
  for (;;) {
    const int k = d.between(lo, hi);
    if (std::all_of(taken.begin(), taken.end(), [k](int t) { return std::abs(t - k) >= 2; })) {
      taken.push_back(k);
      return k;
    }
  }
}

// u_i - k/2, as 2 u_i - k for odd k.
polynomial half_factor(int n, int i, int k) {
  // For even k the division is exact. In both cases the coefficients are integers, which text_of
  // demands.
  if (k % 2 == 0) return unknown(n, i) - constant(n, k / 2);
  return cplx(2.0) * unknown(n, i) - constant(n, k);
}

// c_0 + c_1 u_1 + ... + c_n u_n, coefficients in lo..hi.
polynomial linear_form(draws& d, int n, int lo, int hi, int constant_size) {
  // The constant has its own range, -constant_size..constant_size. Coefficients may come out 0, so
  // the form can lack unknowns or even be constant.
  polynomial f = constant(n, d.between(-constant_size, constant_size));
  for (int i = 0; i < n; ++i) f = f + cplx(d.between(lo, hi)) * unknown(n, i);
  return f;
}

// All roots lie on a curve where u2, u3, ... are functions of u1, and q(u1) is a product of powers
// of linear factors. On that curve the system is q = 0 in one unknown, so the exponent of a factor
// is the multiplicity of its root.
local_system multiple_root(draws& d) {
  local_system s;
  // The larger multiplicities in fewer unknowns: a power of a linear form
  // in five unknowns has hundreds of terms.
  const int n = s.n = d.between(2, 5);
  const int m = d.between(2, n <= 3 ? 8 : 4);
  // For n <= 3 this keeps m + simple at 10 or less: with m = 8 there are at most 2 simple roots. A
  // second multiple root is added below only if the sum so far is at most 8.
  const int simple = d.between(1, std::min(n <= 3 ? 3 : 2, 10 - m));
  std::vector<int> multiplicities = {m};
  if (m + simple <= 8 && d.one_in(3)) multiplicities.push_back(d.between(2, 3));
  multiplicities.insert(multiplicities.end(), static_cast<std::size_t>(simple), 1);
  // The graphs u_j = r_j(u1), r_2 at times quadratic.
  std::vector<polynomial> graphs;
  for (int j = 1; j < n; ++j) {
    polynomial r = linear_form(d, 1, -2, 2, 2);
    if (j == 1 && n <= 3 && d.one_in(2)) r = r + cplx(d.sign()) * power(unknown(1, 0), 2);
    graphs.push_back(r);
  }
  std::vector<int> taken;
  polynomial q = constant(n, 1.0);
  for (const int k : multiplicities) {
    const int v = fresh_half(d, taken, -8, 8);
    q = q * power(half_factor(n, 0, v), k);
    point u = {v / 2.0};
    // The root is a half-integer and the graphs have integer coefficients and degree at most 2, so
    // these coordinates are exact.
    for (const polynomial& r : graphs) u.push_back(value_at(r, {u[0]}).real());
    s.roots.push_back({u, k});
  }
  for (int j = 1; j < n; ++j)
    s.equations.push_back(unknown(n, j) -
                          substituted(graphs[static_cast<std::size_t>(j - 1)], {unknown(n, 0)}));
  // Multiples of the first equation added to later ones: the last one no
  // longer in u1 alone, the second at times of a higher degree.
  if (n >= 3 && d.one_in(2))
    s.equations[1] =
        s.equations[1] + (unknown(n, 0) + constant(n, d.between(-2, 2))) * s.equations[0];
  // Adding a multiple of another equation leaves the ideal unchanged, and with it the roots and
  // their multiplicities.
  s.equations.push_back(q + linear_form(d, n, -1, 1, 2) * s.equations[0]);
  return s;
}

// Values k/2 in lo..hi for each of the exponents, and the product of the
// factors u_i - k/2 to those exponents.
polynomial factors_in(draws& d, int n, int i, const std::vector<int>& exponents_of,
                      std::vector<int>& values, int lo, int hi) {
  polynomial f = constant(n, 1.0);
  std::vector<int> taken;
  for (const int e : exponents_of) {
    // The values are appended in the order of the exponents, so values[i] belongs to
    // exponents_of[i]. The caller relies on this pairing for the multiplicities.
    values.push_back(fresh_half(d, taken, lo, hi));
    f = f * power(half_factor(n, i, values.back()), e);
  }
  return f;
}

// The first equation fixes u1 and the second u2, each as a product of powers, so the roots form a
// grid. A root takes the product of its two exponents as multiplicity, and a third unknown, being
// a function of the first two, adds nothing to it.
local_system grid_roots(draws& d) {
  local_system s;
  const int n = s.n = d.between(2, 3);
  std::vector<int> alpha, beta;
  const auto largest = [](const std::vector<int>& v) {
    return *std::max_element(v.begin(), v.end());
  };
  // Redrawn until the highest multiplicity lies in 2..8: exponents 3 and 3 would give 9, and
  // exponents of 1 alone would give no multiple root.
  do {
    alpha.assign(static_cast<std::size_t>(d.between(1, 2)), 0);
    beta.assign(static_cast<std::size_t>(d.between(1, 2)), 0);
    for (int& e : alpha) e = d.between(1, 3);
    for (int& e : beta) e = d.between(1, 3);
  } while (largest(alpha) * largest(beta) > 8 || largest(alpha) * largest(beta) < 2);
  std::vector<int> a, b;
  const polynomial e1 = factors_in(d, n, 0, alpha, a, -6, 6);
  polynomial e2 = factors_in(d, n, 1, beta, b, -6, 6);
  // Couples the second equation to u1. This is done only if e1 has no higher degree, so the degree
  // of e2 does not rise.
  if (degree(e1) <= degree(e2)) e2 = e2 + cplx(d.sign()) * e1;
  s.equations = {e1, e2};
  const polynomial r = linear_form(d, 2, -2, 2, 2);
  if (n == 3) {
    polynomial e3 = unknown(n, 2) - substituted(r, {unknown(n, 0), unknown(n, 1)});
    if (degree(e1) <= 2) e3 = e3 + cplx(d.sign()) * e1;
    s.equations.push_back(e3);
  }
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) {
      point u = {a[i] / 2.0, b[j] / 2.0};
      if (n == 3) u.push_back(value_at(r, u).real());
      s.roots.push_back({u, alpha[i] * beta[j]});
    }
  return s;
}

// Each unknown takes one of two values of different size, by an equation with two linear factors.
// The roots are all combinations, 4 for n = 2 and 8 for n = 3.
local_system root_sizes(draws& d) {
  // The values p/q, from 1/64 to 64.
  static const std::vector<std::pair<int, int>> sizes = {{1, 64}, {-1, 16}, {1, 4}, {-1, 1},
                                                         {4, 1},  {-16, 1}, {64, 1}};
  local_system s;
  const int n = s.n = d.between(2, 3);
  // An integer offset would move roots as small as 1/64 away from the origin and take away their
  // smallness.
  s.shifted = false;
  const bool doubled = d.one_in(3);
  std::vector<std::vector<std::pair<double, int>>> values(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int first = d.between(0, 6);
    // Drawn from six indices and moved past first, so the two values of an unknown differ.
    int second = d.between(0, 5);
    if (second >= first) ++second;
    polynomial e = constant(n, 1.0);
    for (const int k : {first, second}) {
      const auto [p, q] = sizes[static_cast<std::size_t>(k)];
      // In a doubled system one factor of the first unknown is squared, so half of the roots have
      // multiplicity 2: for n = 2 the multiplicities sum to 2 + 2 + 1 + 1 = 6.
      const int times = doubled && i == 0 && k == first ? 2 : 1;
      e = e * power(cplx(q) * unknown(n, i) - constant(n, p), times);
      values[static_cast<std::size_t>(i)].emplace_back(static_cast<double>(p) / q, times);
    }
    // The earlier equation is zero at each root, so adding it couples the unknowns without
    // changing the solutions.
    if (i > 0) e = e + cplx(d.sign()) * s.equations.back();
    s.equations.push_back(e);
  }
  // Every combination of the values of the unknowns.
  std::vector<isolated_root> roots = {{{}, 1}};
  for (const auto& of_one : values) {
    std::vector<isolated_root> longer;
    for (const isolated_root& r : roots)
      for (const auto& [v, times] : of_one) {
        isolated_root t = r;
        t.x.emplace_back(v);
        t.multiplicity *= times;
        longer.push_back(t);
      }
    roots = longer;
  }
  s.roots = roots;
  return s;
}

// Entries in lo..hi, a nonzero determinant.
std::vector<std::vector<long>> invertible(draws& d, int n) {
  const auto un = static_cast<std::size_t>(n);
  for (;;) {
    std::vector<std::vector<long>> m(un, std::vector<long>(un));
    std::vector<std::vector<lcplx>> rows(un, std::vector<lcplx>(un));
    for (std::size_t i = 0; i < un; ++i)
      for (std::size_t j = 0; j < un; ++j)
        rows[i][j] = static_cast<long double>(m[i][j] = d.between(-2, 2));
    // The bound asks for more than a nonzero determinant: rows that are nearly dependent are drawn
    // again too.
    if (normalised_determinant(rows) > 0.05) return m;
  }
}

// sum_j m_j (u_j - p_j).
polynomial through(const std::vector<long>& m, const std::vector<long>& p) {
  const int n = static_cast<int>(m.size());
  polynomial f = constant(n, 0.0);
  for (std::size_t j = 0; j < m.size(); ++j)
    f = f + cplx(static_cast<double>(m[j])) *
                (unknown(n, static_cast<int>(j)) - constant(n, static_cast<double>(p[j])));
  return f;
}

point as_point(const std::vector<long>& p) {
  point x;
  for (long v : p) x.emplace_back(static_cast<double>(v));
  return x;
}

// Every equation has the factor u1, so the whole set u1 = 0 solves the system. Away from it the
// remaining linear forms must vanish, which leaves the point p and at times a second point q.
local_system shared_factor(draws& d) {
  local_system s;
  const int n = s.n = d.between(2, 3);
  const auto un = static_cast<std::size_t>(n);
  const auto rows = invertible(d, n);
  std::vector<long> p(un);
  for (long& v : p) v = d.between(-3, 3);
  if (d.one_in(4)) p[0] = 0;
  // With p[0] = 0 the point lies on the set u1 = 0 and is no isolated root, so it is not listed.
  // The same holds for q below.
  if (p[0] != 0) s.roots.push_back({as_point(p), 1});
  polynomial last = through(rows[un - 1], p);
  if (d.one_in(3)) {
    // A second point q on the line of the first n - 1 forms, where one
    // more form vanishes instead of the last.
    std::vector<long> dir =
        n == 2 ? std::vector<long>{-rows[0][1], rows[0][0]}
               : std::vector<long>{rows[0][1] * rows[1][2] - rows[0][2] * rows[1][1],
                                   rows[0][2] * rows[1][0] - rows[0][0] * rows[1][2],
                                   rows[0][0] * rows[1][1] - rows[0][1] * rows[1][0]};
    const long t = d.sign() * d.between(1, 2);
    std::vector<long> q(un), c(un);
    long along = 0;
    // c must not be orthogonal to dir. Otherwise the new form would vanish on the whole line, and
    // the isolated points would become a line of solutions.
    while (along == 0) {
      along = 0;
      for (std::size_t j = 0; j < un; ++j) along += (c[j] = d.between(-2, 2)) * dir[j];
    }
    for (std::size_t j = 0; j < un; ++j) q[j] = p[j] + t * dir[j];
    last = last * through(c, q);
    if (q[0] != 0) s.roots.push_back({as_point(q), 1});
  }
  const polynomial u1 = unknown(n, 0);
  for (std::size_t i = 0; i + 1 < un; ++i) s.equations.push_back(u1 * through(rows[i], p));
  s.equations.push_back(u1 * last);
  // For n = 3 the samples do not cover the plane: they run along the line u2 + u3 = 2 in it.
  s.sets.push_back({n == 2 ? "line" : "plane", n - 1, {u1}, [n](cplx t) {
                      point u = {0.0, t};
                      if (n == 3) u.push_back(2.0 - t);
                      return u;
                    }});
  return s;
}

// The points of the line f = g = 0 (linear forms in 3 unknowns) where h
// vanishes, for h of the given degree on it; empty where the line is not
// one or h has another degree on it.
std::vector<point> on_line(const polynomial& f, const polynomial& g, const polynomial& h,
                           int expected) {
  // Reads a linear form as its three coefficients followed by its constant, with 0 for what is
  // missing.
  const auto normal = [](const polynomial& l) {
    std::vector<double> v(3, 0.0);
    double c = 0.0;
    for (const auto& [e, k] : l.terms) {
      bool any = false;
      for (std::size_t i = 0; i < 3; ++i)
        if (e[i] == 1) v[i] = k.real(), any = true;
      if (!any) c = k.real();
    }
    v.push_back(c);
    return v;
  };
  const auto a = normal(f), b = normal(g);
  // The cross product of the normals. It is zero where the two planes are parallel or equal.
  const std::vector<double> dir = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                   a[0] * b[1] - a[1] * b[0]};
  // The point of the line on the plane through the origin normal to it,
  // by Cramer's rule.
  const std::vector<std::vector<double>> m = {{a[0], a[1], a[2]}, {b[0], b[1], b[2]}, dir};
  const std::vector<double> rhs = {-a[3], -b[3], 0.0};
  const auto det = [](const std::vector<std::vector<double>>& k) {
    return k[0][0] * (k[1][1] * k[2][2] - k[1][2] * k[2][1]) -
           k[0][1] * (k[1][0] * k[2][2] - k[1][2] * k[2][0]) +
           k[0][2] * (k[1][0] * k[2][1] - k[1][1] * k[2][0]);
  };
  // The third row is the cross product of the first two, so this determinant is the squared length
  // of dir, and it is 0 exactly where there is no single line.
  const double whole = det(m);
  if (whole == 0.0) return {};
  std::vector<polynomial> param;
  for (std::size_t i = 0; i < 3; ++i) {
    auto mi = m;
    for (std::size_t r = 0; r < 3; ++r) mi[r][i] = rhs[r];
    // Coordinate i of the line as a polynomial in t: a fixed point plus t times dir. Putting these
    // into h leaves a polynomial in t whose roots mark the wanted points.
    param.push_back(constant(1, det(mi) / whole) + cplx(dir[i]) * unknown(1, 0));
  }
  const polynomial on = substituted(h, param);
  // A lower degree means that points have gone to infinity or that h vanishes along the line, so
  // the expected number of points would be missing.
  if (degree(on) != expected) return {};
  std::vector<cplx> c(static_cast<std::size_t>(expected) + 1, 0.0);
  for (const auto& [e, k] : on.terms) c[static_cast<std::size_t>(e[0])] = k;
  std::vector<point> points;
  for (const cplx t : roots_of(c)) {
    point u;
    for (const polynomial& x : param) u.push_back(value_at(x, {t}));
    points.push_back(u);
  }
  return points;
}

// The relative size of the worst defining equation at u, each over the
// size of u to its degree (at least 1): about the distance to the set.
double off_set(const std::vector<polynomial>& defining, const point& u) {
  double worst = 0.0;
  const double size = std::max(1.0, size_of(u));
  for (const polynomial& g : defining)
    worst = std::max(worst, static_cast<double>(std::abs(value(g, u))) /
                                std::pow(size, static_cast<double>(degree(g))));
  return worst;
}

// The curve is a = b = 0. Off it there are three cases: a = 0 needs l[1] = l[3] = 0, b = 0 needs
// l[0] = l[2] = 0, and with neither zero l[0] = l[1] = 0 and the third equation remains. That
// gives 1 + 1 + 2 = 4 points beside the line and 2 + 2 + 3 = 7 beside the cubic.
local_system curve_and_points(draws& d, bool cubic) {
  local_system s;
  s.n = 3;
  const polynomial u1 = unknown(3, 0), u2 = unknown(3, 1), u3 = unknown(3, 2);
  // For the cubic, a = 0 and b = 0 give u2 = u1^2 and u3 = u1^3, the points that the sample
  // function below returns.
  const polynomial a = cubic ? u2 - u1 * u1 : u1;
  const polynomial b = cubic ? u3 - u1 * u2 : u2;
  std::vector<polynomial> l;
  for (int i = 0; i < 4; ++i) l.push_back(linear_form(d, 3, -2, 2, 3));
  s.equations = {a * l[0], b * l[1], a * l[2] + b * l[3]};
  // The branches: each a line of two forms, the polynomial that vanishes
  // at its points, and those that must not vanish there.
  struct branch {
    polynomial f, g, h;
    int degree;
    std::vector<polynomial> nonzero;
  };
  const int da = cubic ? 2 : 1;
  const std::vector<branch> branches = {
      {l[1], l[3], a, da, {b, l[0]}},
      {l[0], l[2], b, da, {a, l[1]}},
      {l[0], l[1], a * l[2] + b * l[3], cubic ? 3 : 2, {a, b}},
  };
  for (const branch& br : branches) {
    const std::vector<point> points = on_line(br.f, br.g, br.h, br.degree);
    if (points.empty()) return {};
    for (const point& u : points) {
      // If one of these vanished too, the point would lie on the curve or both factors of an
      // equation would be zero there. Its gradient would then vanish and the root would not be
      // simple.
      for (const polynomial& z : br.nonzero)
        if (off_set({z}, u) < 1e-3) return {};
      s.roots.push_back({u, 1});
    }
  }
  s.sets.push_back({cubic ? "twisted cubic" : "line", 1, {a, b}, [cubic](cplx t) {
                      return cubic ? point{t, t * t, t * t * t} : point{0.0, 0.0, t};
                    }});
  return s;
}

// The second equation reduces to q(u1) = 0 on the graph of u2, so there are just k finite roots,
// all simple, while the product of the degrees can be far larger. With k = 2 and deg = 4 it is 4 *
// 4 = 16, and 14 paths of a total degree homotopy have no finite root to reach.
local_system paths_to_infinity(draws& d) {
  local_system s;
  const int n = s.n = d.between(2, 3);
  const int k = d.between(2, 3), deg = d.between(2, 4);
  static const int scales[] = {1, 100, 10000};
  // A large c makes the term u1^deg small beside the others of its equation without changing the
  // number of roots.
  const double c = scales[d.between(0, 2)];
  const polynomial u1 = unknown(n, 0);
  std::vector<int> taken;
  polynomial q = constant(n, 1.0);
  const polynomial shift = linear_form(d, 1, -2, 2, 2);
  const polynomial r = linear_form(d, 2, -1, 1, 2);
  for (int i = 0; i < k; ++i) {
    const int v = fresh_half(d, taken, -6, 6);
    q = q * half_factor(n, 0, v);
    // The graph equation solved for u2: u1^deg / c plus the linear part.
    point u = {v / 2.0, std::pow(v / 2.0, deg) / c + value_at(shift, {v / 2.0}).real()};
    if (n == 3) u.push_back(value_at(r, u).real());
    s.roots.push_back({u, 1});
  }
  const polynomial graph =
      cplx(c) * unknown(n, 1) - power(u1, deg) - cplx(c) * substituted(shift, {u1});
  s.equations = {graph, q + cplx(d.sign() * d.between(1, 2)) * graph};
  if (n == 3) s.equations.push_back(unknown(n, 2) - substituted(r, {u1, unknown(n, 1)}));
  return s;
}

// Tests the Jacobian matrix at x, one gradient per row. The rows are normalised, so the bound does
// not depend on the scale of the equations.
bool regular_at(const std::vector<polynomial>& eqs, const point& x) {
  std::vector<std::vector<lcplx>> rows;
  for (const polynomial& e : eqs) {
    std::vector<lcplx> row;
    for (int j = 0; j < e.n; ++j) row.push_back(value(partial(e, j), x));
    rows.push_back(row);
  }
  return normalised_determinant(rows) > 1e-6;
}

// The system in x = x0 + A^-1 u, or an empty one where the draw is not
// generic enough (points too close, a simple root not regular).
known_system in_coordinates(const local_system& s, const coordinates& c) {
  known_system k;
  k.unknowns = s.n;
  const auto forms = c.forms();
  const auto names = k.names = numbered_names(s.n);
  std::vector<polynomial> eqs;
  k.total_degree = 1;
  for (const polynomial& e : s.equations) {
    eqs.push_back(substituted(e, forms));
    // The matrix is invertible, so the change of unknowns keeps each degree and the product is
    // that of the local system.
    k.total_degree *= degree(eqs.back());
    k.equations.push_back(text_of(eqs.back(), names));
  }
  for (const isolated_root& r : s.roots) k.roots.push_back({c.global(r.x), r.multiplicity});
  // The functions own copies of the coordinates and of the local set, because they go on being
  // called after s and c are gone. A point in x is measured by going back to u, and a sample is
  // made in u and carried to x.
  for (const local_set& set : s.sets)
    k.components.push_back(
        {set.name, set.dimension,
         [c, defining = set.defining](const point& x) { return off_set(defining, c.local(x)); },
         [c, sample = set.sample](cplx t) { return c.global(sample(t)); }});
  for (std::size_t i = 0; i < k.roots.size(); ++i) {
    const point& x = k.roots[i].x;
    // The distance is taken relative to each of the two points, and the smaller result decides, so
    // a small root near a large one is judged by the larger size.
    for (std::size_t j = 0; j < i; ++j)
      if (std::min(relative_distance(x, k.roots[j].x), relative_distance(k.roots[j].x, x)) < 0.1)
        return {};
    // A root this close to a curve or plane could hardly be told from a point of it.
    for (const component& set : k.components)
      if (set.off(x) < 0.05) return {};
    if (k.roots[i].multiplicity == 1 && !regular_at(eqs, x)) return {};
    // Multiple roots away from the origin where the coordinates shift.
    if (s.shifted && k.roots[i].multiplicity > 1 && size_of(x) < 0.5) return {};
  }
  return k;
}

// The system is square by construction: the number of equations sets the number of unknowns and
// cuts the names x, y, z to length, so at most three equations can be named.
known_system fixed(const std::string& family, std::vector<std::string> equations, long degree,
                   std::vector<isolated_root> roots, std::vector<component> sets) {
  known_system k;
  k.family = family;
  k.unknowns = static_cast<int>(equations.size());
  k.names = {"x", "y", "z"};
  k.names.resize(equations.size());
  k.equations = std::move(equations);
  k.total_degree = degree;
  k.roots = std::move(roots);
  k.components = std::move(sets);
  return k;
}

known_system fixed_system(const std::string& family) {
  if (family == "fixed_double_root")
    // y = x^2 + x leaves 4 (x - 1)^2: the root (1, 2) of multiplicity 2.
    return fixed(family, {"-x^2 - x + y", "-x^3 + x*y - 11*x + 3*y + 4"}, 6, {{{1.0, 2.0}, 2}}, {});
  // The same measure as off_set, for an equation of degree d whose value has already been worked
  // out.
  const auto scaled = [](cplx v, const point& x, int d) {
    return std::abs(v) / std::pow(std::max(1.0, size_of(x)), d);
  };
  if (family == "fixed_twisted_cubic")
    // (x - 2)(y - x^2), (y - 3)(z - x^3) and a third equation: the cubic
    // y = x^2, z = x^3 and the point (2, 3, 1).
    return fixed(family,
                 {"-x^3 + 2*x^2 + x*y - 2*y", "-x^3*y + 3*x^3 + y*z - 3*z",
                  "-x^4 - x^3*y + 5*x^3 - x^2*z + x^2 + x*z + 2*y*z - y - 5*z"},
                 48, {{{2.0, 3.0, 1.0}, 1}},
                 {{"twisted cubic", 1,
                   [scaled](const point& x) {
                     return std::max(scaled(x[1] - x[0] * x[0], x, 2),
                                     scaled(x[2] - x[0] * x[0] * x[0], x, 3));
                   },
                   [](cplx t) {
                     return point{t, t * t, t * t * t};
                   }}});
  // x (y - 1), x (x + y - 3): the line x = 0 and the point (2, 1).
  return fixed(family, {"x*y - x", "x^2 + x*y - 3*x"}, 4, {{{2.0, 1.0}, 1}},
               {{"line", 1, [scaled](const point& x) { return scaled(x[0], x, 1); },
                 [](cplx t) {
                   return point{0.0, t};
                 }}});
}

// The last return serves paths_to_infinity and any name not compared above. A new family therefore
// needs a line here as well as an entry in family_names, or it would silently get that system. The
// fixed names work alike in fixed_system.
local_system drawn(const std::string& family, draws& d) {
  if (family == "multiple_root") return multiple_root(d);
  if (family == "grid_roots") return grid_roots(d);
  if (family == "root_sizes") return root_sizes(d);
  if (family == "shared_factor") return shared_factor(d);
  if (family == "line_and_points") return curve_and_points(d, false);
  if (family == "twisted_cubic") return curve_and_points(d, true);
  return paths_to_infinity(d);
}

}  // namespace

const std::vector<std::string>& family_names() {
  static const std::vector<std::string> names = {
      "multiple_root",       "grid_roots",          "root_sizes",        "shared_factor",
      "line_and_points",     "twisted_cubic",       "paths_to_infinity", "fixed_double_root",
      "fixed_twisted_cubic", "fixed_line_and_point"};
  return names;
}

// The same family and seed give the same result, because the start of each attempt depends on
// these two and the attempt number alone. An unknown family throws std::invalid_argument. There is
// no limit on attempts, so a family must produce acceptable draws often enough.
known_system draw(const std::string& family, std::uint64_t seed) {
  const auto& names = family_names();
  if (std::find(names.begin(), names.end(), family) == names.end())
    throw std::invalid_argument("known_structure_systems: no family named " + family);
  if (family.rfind("fixed_", 0) == 0) {
    // A fixed system does not depend on the seed, which is only recorded.
    known_system k = fixed_system(family);
    k.seed = seed;
    return k;
  }
  for (std::uint64_t attempt = 0;; ++attempt) {
    std::uint64_t name = 0xCBF29CE484222325ULL;  // FNV-1a of the family's name
    for (const char ch : family) name = (name ^ static_cast<unsigned char>(ch)) * 0x100000001B3ULL;
    draws d(name + seed * 0x9E3779B97F4A7C15ULL + attempt * 0xD1B54A32D192ED03ULL);
    const local_system s = drawn(family, d);
    // Has to come before the coordinates are drawn: a refused system has n = 0 and shifted true,
    // and draw_coordinates would look forever for a nonzero offset with no entries.
    if (s.equations.empty()) continue;
    known_system k = in_coordinates(s, draw_coordinates(d, s.n, s.shifted));
    if (k.equations.empty()) continue;
    k.family = family;
    k.seed = seed;
    return k;
  }
}

// Counts isolated roots only, so curves and planes add nothing.
long sum_of_multiplicities(const known_system& s) {
  long m = 0;
  for (const isolated_root& r : s.roots) m += r.multiplicity;
  return m;
}

// The number of equations on the first line, then one equation to a line, each closed by a
// semicolon.
std::string system_text(const known_system& s) {
  std::string text = std::to_string(s.equations.size()) + "\n";
  for (const std::string& e : s.equations) text += e + ";\n";
  return text;
}

// Not symmetric, since only the size of b divides: from (1, 0) to (2, 0) it is 0.5, the other way
// 1. The floor of 1e-3 avoids a division by zero for b at the origin, and coordinates beyond the
// shorter point are ignored.
double relative_distance(const point& a, const point& b) {
  double apart = 0.0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    apart = std::max(apart, std::abs(a[i] - b[i]));
  return apart / std::max(size_of(b), 1e-3);
}

}  // namespace quellix::test_support::known_structure_systems
