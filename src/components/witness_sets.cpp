/*
 * Turns polynomial systems into embedded ones and strips them again, for systems, single solutions
 * and lists of solutions. A slice adds an equation and a slack unknown adds a variable, so adding
 * both in equal number keeps a square system square; the cascades repeat that step, each level
 * built from the one before. Coefficients are drawn while the loops run, so the order of loops and
 * calls decides which random number lands where. Apart from the elimination of a chosen unknown,
 * taking apart cuts from the end, which is why slack unknowns are placed behind the original ones.
 */
#include "components/witness_sets.hpp"

#include <memory>
#include <utility>

#include "linear_algebra/standard_random_matrices.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_ring.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/planes_and_polynomials.hpp"
#include "polynomials/standard_complex_substitutors.hpp"
#include "polynomials/standard_embed_polynomials.hpp"
#include "vectors/multprec_random_vectors.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_natural_vectors.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::witness_sets {

namespace {

namespace scp = standard_complex_polynomials;
namespace scs = standard_complex_solutions;
using scp::term;
using standard_complex_matrices::matrix;
using standard_complex_poly_systems::link_to_poly_sys;
using standard_random_numbers::random1;

void require_count(natural k) { require(k >= 0, "a negative count"); }

// Indexed from 1, every equation zero or in as many unknowns as there are
// equations.
void require_square(const poly_sys& p) {
  require(p.empty() || p.first() == 1, "a system not indexed from 1");
  for (const poly& f : p)
    require(f.is_null() || scp::number_of_unknowns(f) == p.length(), "the system is not square");
}

// The exponents of u(j) among n unknowns.
generic_polynomials::degrees unit_exponents(integer n, integer j) {
  // A fresh vector for every term, since the term keeps this shared link. Only entry j is set; the
  // others rely on the vector starting at zero.
  auto d = std::make_shared<standard_natural_vectors::vector>(1, n);
  (*d)(j) = 1;
  return d;
}

// c * u(j) in n unknowns added to f.
void add_unit_term(poly& f, const complex_number& c, integer n, integer j) {
  scp::add(f, term{c, unit_exponents(n, j)});
}

// f in m + k unknowns plus g(j) u(m+j) for j = 1..k, unit-circle g(j).
poly with_slack_terms(const poly& f, integer m, natural k) {
  poly r = standard_embed_polynomials::add_variables(f, k);
  // Each pass draws one number, so changing the order of this loop changes the embedding obtained
  // from a given seed.
  for (integer j = 1; j <= k; ++j) add_unit_term(r, random1(), m + k, m + j);
  return r;
}

// The slice coefficients of an embedding of dimension k >= 1 of n
// equations, one slice per column, the constants in row 1.
matrix slice_matrix(integer n, natural k) {
  // Both cases give n + k + 1 rows, one for the constant and one for each unknown of the embedded
  // system; here k = 1 makes that n + 2.
  if (k == 1) return standard_random_matrices::random_complex_matrix(n + 2, 1);
  return standard_random_matrices::random_orthogonal_complex_matrix(n + k + 1, k);
}

// c(0..len-1) with c(r-1) = a(r, i).
vector slice_of(const matrix& a, integer i, integer len) {
  vector c(0, len - 1);
  for (integer r = 1; r <= len; ++r) c(r - 1) = a(r, i);
  return c;
}

// A system 1..n whose equations go through f(i), in increasing i.
template <class F>
poly_sys made(integer n, F f) {
  poly_sys r(1, n);
  for (integer i = 1; i <= n; ++i) r(i) = f(i);
  return r;
}

// s in n coordinates: the first min(n, s.n) of s, zeros after them.
solution resized(const solution& s, integer n) {
  solution r(n);
  r.t = s.t;
  r.m = s.m;
  // Bounded by both sizes, so one loop serves cutting and padding. When n exceeds s.n, the
  // coordinates beyond s.n keep the zeros that r was constructed with.
  for (integer i = 1; i <= n && i <= s.n; ++i) r.v(i) = s.v(i);
  r.err = s.err;
  r.rco = s.rco;
  r.res = s.res;
  return r;
}

// A new list of f(record) for every record of sols, in order.
template <class F>
solution_list mapped(const solution_list& sols, F f) {
  solution_list first, last;
  try {
    for (auto& s : scs::records(sols)) scs::append(first, last, std::make_shared<solution>(f(s)));
  } catch (...) {
    // f may raise halfway, for instance when a record has too few coordinates; the records already
    // built are then released before the error goes on to the caller.
    scs::deep_clear(first);
    throw;
  }
  return first;
}

}  // namespace

// ---------------------------------------------------------------------------
// Slices and slack terms.

standard_complex_vecvecs::vecvec random_hyperplanes(natural k, natural n) {
  require_count(k);
  standard_complex_vecvecs::vecvec r(1, k);
  for (integer i = 1; i <= k; ++i)
    r(i) = std::make_shared<vector>(standard_random_vectors::random_complex_vector(0, n));
  return r;
}

multprec_complex_vecvecs::vecvec random_hyperplanes(natural k, natural n, natural size) {
  require_count(k);
  multprec_complex_vecvecs::vecvec r(1, k);
  for (integer i = 1; i <= k; ++i)
    r(i) = std::make_shared<multprec_complex_vectors::vector>(
        multprec_random_vectors::random_complex_vector(0, n, size));
  return r;
}

poly add_dummy(natural n, natural k, natural i) {
  require(i >= 1 && i <= k, "a dummy beyond the slack unknowns");
  poly r;
  add_unit_term(r, standard_complex_ring::one, n + k, n + i);
  return r;
}

poly add_dummies(natural n, natural k) {
  require_count(k);
  poly r;
  for (integer j = 1; j <= k; ++j) add_unit_term(r, random1(), n + k, n + j);
  return r;
}

poly add_embedding(const poly& f, natural k) {
  require_count(k);
  return with_slack_terms(f, scp::number_of_unknowns(f), k);
}

poly_sys add_embedding(const poly_sys& p, natural k) {
  // Checked here as well as in the polynomial form, so that a negative k is refused even when p
  // has no equations.
  require_count(k);
  poly_sys r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) r(i) = add_embedding(p(i), k);
  return r;
}

// ---------------------------------------------------------------------------
// One level of embedding.

poly_sys add_slice(const poly_sys& p, const vector& c) {
  const integer n = static_cast<integer>(p.length());
  require(c.last() == n, "a slice in another number of unknowns");
  // Position n + 1 starts as the zero polynomial and is filled by the hyperplane below. The result
  // has one equation more than unknowns until an embedding adds the missing unknown.
  poly_sys r = made(n + 1, [&](integer i) { return i <= n ? p(i) : poly{}; });
  r(n + 1) = planes_and_polynomials::hyperplane(c);
  return r;
}

poly_sys embed(const poly_sys& p) {
  poly_sys r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    r(i) = standard_embed_polynomials::add_variables(p(i), 1);
  return r;
}

poly_sys embed(const poly_sys& p, const vector& gamma) {
  require(!p.empty() && !p(p.first()).is_null(), "no unknowns to count in the first equation");
  require(gamma.first() == p.first() && gamma.last() == p.last(),
          "gamma and the system of different ranges");
  // The count from the first equation fixes the position m + 1 of the new unknown for every
  // equation, so a later zero equation simply becomes gamma(i) times that unknown.
  const integer m = scp::number_of_unknowns(p(p.first()));
  poly_sys r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) {
    r(i) = standard_embed_polynomials::add_variables(p(i), 1);
    add_unit_term(r(i), gamma(i), m + 1, m + 1);
  }
  return r;
}

poly_sys slice_and_embed1(const poly_sys& p, const vector& c) {
  require_square(p);
  const poly_sys q = add_slice(p, c);
  // The slice made q one equation longer than p, so gamma takes its range from q and not from p.
  return embed(q, standard_random_vectors::random_complex_vector(q.first(), q.last()));
}

poly_sys copy_last_and_embed(const poly_sys& p) {
  require(!p.empty() && p.first() == 1, "no last equation to copy");
  const integer n = static_cast<integer>(p.length());
  const poly_sys q = made(n + 1, [&](integer i) { return p(i <= n ? i : n); });
  return embed(q, standard_random_vectors::random_complex_vector(1, n + 1));
}

// ---------------------------------------------------------------------------
// Embeddings and cascades.

poly_sys slice_and_embed(const poly_sys& p, natural k) {
  require_count(k);
  // Leaves before the square check, so k = 0 accepts a system of any shape; the cascade forms
  // check first and refuse it.
  if (k == 0) return p;
  require_square(p);
  const integer n = static_cast<integer>(p.length());
  // All slack coefficients are drawn here, before the slice matrix. Swapping the two steps would
  // give other embeddings for the same seed.
  poly_sys r =
      made(n + k, [&](integer i) { return i <= n ? with_slack_terms(p(i), n, k) : poly{}; });
  const matrix a = slice_matrix(n, k);
  for (integer i = 1; i <= k; ++i)
    r(n + i) = planes_and_polynomials::hyperplane(slice_of(a, i, n + k + 1));
  return r;
}

array_of_poly_sys slice_and_embed_cascade(const poly_sys& p, natural k) {
  require_count(k);
  require_square(p);
  const integer n = static_cast<integer>(p.length());
  array_of_poly_sys r(0, k);
  r(0) = std::make_shared<poly_sys>(p);
  if (k == 0) return r;
  const matrix a = slice_matrix(n, k);
  // Level i - 1 has n + i - 1 unknowns, so its slice needs n + i coefficients with the constant.
  // For n = 2 and k = 2 the matrix has 5 rows: level 1 takes rows 1..3 of column 1, level 2 rows
  // 1..4 of column 2.
  for (integer i = 1; i <= k; ++i)
    r(i) = std::make_shared<poly_sys>(slice_and_embed1(*r(i - 1), slice_of(a, i, n + i)));
  return r;
}

array_of_poly_sys slice_and_embed(const poly_sys& p, natural k, natural l) {
  require_count(l);
  // Together with l >= 0 this also rules out a negative k.
  require(l <= k, "more repeated levels than levels");
  require_square(p);
  const integer n = static_cast<integer>(p.length());
  array_of_poly_sys r(0, k);
  r(0) = std::make_shared<poly_sys>(p);
  for (integer i = 1; i <= l; ++i)
    r(i) = std::make_shared<poly_sys>(copy_last_and_embed(*r(i - 1)));
  for (integer i = l + 1; i <= k; ++i) {
    // The upper index equals the number of equations of level i - 1, as add_slice requires.
    const vector c = standard_random_vectors::random_complex_vector(0, n + i - 1);
    r(i) = std::make_shared<poly_sys>(slice_and_embed1(*r(i - 1), c));
  }
  return r;
}

poly_sys embed_with_dummies(const poly_sys& p, natural k) {
  const integer n = static_cast<integer>(p.length());
  require(k <= n, "more dummies than equations");
  poly_sys e = slice_and_embed(p, k);
  // For n = 3 and k = 2, equations 2 and 3 become u(4) and u(5). The slack numbers of the replaced
  // equations have been drawn all the same, so the slices match those of slice_and_embed for the
  // same seed.
  for (integer j = 1; j <= k; ++j) e(n - k + j) = add_dummy(n, k, j);
  return e;
}

natural number_of_zero_equations(const poly_sys& p) {
  natural count = 0;
  // The range test comes first, so a system of zero equations ends the loop without reading below
  // p.first().
  for (integer i = p.last(); i >= p.first() && p(i).is_null(); --i) ++count;
  return count;
}

poly_sys square(const poly_sys& p) {
  require(!p.empty() && p.first() == 1 && !p(1).is_null(),
          "no unknowns to count in the first equation");
  const integer nq = static_cast<integer>(p.length());
  const integer nv = scp::number_of_unknowns(p(1));
  if (nq == nv) return p;
  if (nq < nv) {
    poly_sys r = made(nv, [&](integer i) { return i <= nq ? p(i) : poly{}; });
    for (integer i = nq + 1; i <= nv; ++i)
      r(i) =
          planes_and_polynomials::hyperplane(standard_random_vectors::random_complex_vector(0, nv));
    return r;
  }
  // One new unknown for each surplus equation: 5 equations in 3 unknowns give d = 2, with u(4) and
  // u(5) added to all 5 equations.
  const integer d = nq - nv;
  return made(nq, [&](integer i) {
    poly r = standard_embed_polynomials::add_variables(p(i), d);
    for (integer j = 1; j <= d; ++j)
      add_unit_term(r, standard_random_numbers::random_complex(), nq, nv + j);
    return r;
  });
}

poly_sys complete(natural n, natural k, const poly_sys& p) {
  const integer m = n - k;
  require(m >= 0 && p.first() == 1 && p.last() >= m, "fewer equations than n - k");
  if (p.last() == m) return p;
  poly_sys r = made(m, [&](integer i) { return p(i); });
  // For n = 3, k = 1 and three equations, m = 2, and p(3) is added to r(1) and r(2) with a
  // separate random factor each. The sums read p and write r, so no added equation is itself
  // already combined.
  for (integer j = m + 1; j <= p.last(); ++j)
    for (integer i = 1; i <= m; ++i) scp::add(r(i), random1() * p(j));
  return r;
}

standard_complex_vecvecs::vecvec slices(const poly_sys& p, natural k) {
  require(k >= 0 && k <= p.length(), "more slices than equations");
  standard_complex_vecvecs::vecvec r(1, k);
  // Counts from the end: with 5 equations and k = 2, entries 1 and 2 come from equations 4 and 5.
  // k = 0 gives an empty set.
  for (integer i = 1; i <= k; ++i)
    r(i) = std::make_shared<vector>(planes_and_polynomials::polynomial(p(p.last() - k + i)));
  return r;
}

// ---------------------------------------------------------------------------
// Taking the embedding apart.

poly_sys remove_slice(const poly_sys& p) {
  require(!p.empty() && p.first() == 1, "no slice to remove");
  poly_sys r = p;
  const integer last = p.last();
  r(last) = poly{};
  // The equation index doubles as the number of unknowns, so p has to be square for the new
  // equation to fit the others.
  add_unit_term(r(last), standard_complex_ring::one, last, last);
  return r;
}

poly_sys eliminate_slice(const poly_sys& p, natural k, natural i) {
  require(p.contains(k), "no equation k to eliminate");
  const poly& f = p(k);
  const integer n = scp::number_of_unknowns(f);
  require(i >= 1 && i <= n, "no unknown i in equation k");
  const term ui{standard_complex_ring::one, unit_exponents(n, i)};
  const complex_number c = scp::coeff(f, ui.dg);
  require(!standard_complex_numbers::equal(c, standard_complex_ring::zero),
          "equation k has no term in unknown i alone");
  // Taking c u(i) out first leaves the part to be negated and divided. From 2 + 4 u(1) + 2 u(2)
  // with i = 2, c is 2, the rest is 2 + 4 u(1), and s becomes -1 - 2 u(1).
  poly rest = f;
  scp::sub(rest, term{c, ui.dg});
  poly s = planes_and_polynomials::remove_variable(rest, i);
  scp::transform_terms(s, [&c](term& t, bool&) { t.cf = -t.cf / c; });
  poly_sys r(p.first(), p.last() - 1);
  // Closes the gap left by equation k: with equations 1..4 and k = 2, results 1, 2, 3 come from
  // equations 1, 3, 4.
  for (integer j = r.first(); j <= r.last(); ++j)
    r(j) = standard_complex_substitutors::substitute(i, s, p(j < k ? j : j + 1));
  return r;
}

poly remove_embedding(const poly& f, natural d) {
  require_count(d);
  if (d == 0) return f;
  poly r;
  scp::walk_terms(f, [&](const term& t) {
    // A term without an exponent vector has nothing to cut and is kept as it is.
    if (!t.dg) {
      scp::add(r, t);
      return;
    }
    const standard_natural_vectors::vector& e = *t.dg;
    require(e.length() >= d, "a term in fewer unknowns than are removed");
    const integer cut = e.last() - d;
    bool low = false, high = false;
    for (integer j = e.first(); j <= e.last(); ++j) (j <= cut ? low : high) |= e(j) != 0;
    // With d = 1, exponents (0, 0, 1) are dropped and (1, 0, 2) become (1, 0). All-zero exponents
    // set neither flag, so a constant term stays.
    if (high && !low) return;
    auto kept = std::make_shared<standard_natural_vectors::vector>(e.first(), cut);
    for (integer j = e.first(); j <= cut; ++j) (*kept)(j) = e(j);
    scp::add(r, term{t.cf, std::move(kept)});
  });
  return r;
}

poly_sys remove_embedding1(const poly_sys& p, natural d) {
  require(d >= 0 && d <= p.length(), "more equations to remove than there are");
  poly_sys r(p.first(), p.last() - d);
  for (integer i = r.first(); i <= r.last(); ++i) r(i) = remove_embedding(p(i), d);
  return r;
}

// ---------------------------------------------------------------------------
// Solutions.

solution remove_embedding(const solution& s, natural d) {
  require(d >= 0 && d <= s.n, "more coordinates to remove than there are");
  return resized(s, s.n - d);
}

solution add_component(const solution& s, const complex_number& c) {
  solution r = resized(s, s.n + 1);
  // The coordinate that resizing left at zero is overwritten; t, m and the error fields still
  // describe the old point.
  r.v(s.n + 1) = c;
  return r;
}

solution add_embedding(const solution& s, natural k) {
  require_count(k);
  return resized(s, s.n + k);
}

solution remove_component(const solution& s) {
  require(s.n >= 1, "no coordinate to remove");
  return resized(s, s.n - 1);
}

solution_list remove_embedding(const solution_list& sols, natural d) {
  return mapped(sols, [d](const solution& s) { return remove_embedding(s, d); });
}

solution_list add_component(const solution_list& sols, const complex_number& c) {
  return mapped(sols, [&c](const solution& s) { return add_component(s, c); });
}

solution_list add_embedding(const solution_list& sols, natural k) {
  return mapped(sols, [k](const solution& s) { return add_embedding(s, k); });
}

solution_list removed_component(const solution_list& sols) {
  return mapped(sols, [](const solution& s) { return remove_component(s); });
}

void remove_component(solution_list& sols) {
  // Every record is checked before the first one is replaced, so a record without coordinates
  // raises while the list is still unchanged.
  for (auto& s : scs::records(sols)) require(s.n >= 1, "no coordinate to remove");
  // The link inside the node is replaced, not the record it points to, so another holder of the
  // old record still sees all its coordinates.
  for (scs::link_to_solution& ls : items(sols))
    ls = std::make_shared<solution>(remove_component(*ls));
}

}  // namespace quellix::witness_sets
