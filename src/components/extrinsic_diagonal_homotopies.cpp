/*
 * Builds the start and target systems of the top level of the cascade, and the start solutions
 * that go with them. One routine, build, lays out both systems row by row for either case; the
 * public cascade functions pick the case and hand over. It takes its rows from the term and
 * polynomial tools, which widen exponent vectors, and from witness_sets operations that draw
 * random numbers, so the order of those calls decides which number lands where. The solution
 * products must append as many slack coordinates as build adds slack unknowns, which holds because
 * slack_count makes the same choice.
 */
#include "components/extrinsic_diagonal_homotopies.hpp"

#include <memory>
#include <utility>

#include "components/witness_sets.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_ring.hpp"
#include "polynomials/planes_and_polynomials.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::extrinsic_diagonal_homotopies {

namespace {

namespace scp = standard_complex_polynomials;
namespace scs = standard_complex_solutions;
namespace ws = witness_sets;
using exponents = standard_natural_vectors::vector;
using standard_complex_vectors::vector;

// A term with t's coefficient and the exponents e(1..len) that
// entry(old, e) writes from the old ones; a term without exponents stays
// without.
template <class F>
term rebuilt(const term& t, integer len, F entry) {
  term r{t.cf, nullptr};
  if (!t.dg) return r;
  // A fresh vector leaves t's exponents untouched. Places that entry does not write must start at
  // zero, because the callers that widen a term fill in only the old exponents.
  auto e = std::make_shared<exponents>(1, len);
  entry(*t.dg, *e);
  r.dg = std::move(e);
  return r;
}

// The sum of f(t) over the terms t of p that keep(t) accepts.
template <class Keep, class F>
poly mapped(const poly& p, Keep keep, F f) {
  poly r;
  scp::walk_terms(p, [&](const term& t) {
    if (keep(t)) scp::add(r, f(t));
  });
  return r;
}

template <class F>
poly_sys mapped(const poly_sys& p, F f) {
  poly_sys r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) r(i) = f(p(i));
  return r;
}

// Whether t has a positive exponent beyond place n.
bool reaches_beyond(const term& t, natural n) {
  // The loop is empty for vectors of at most n entries, so short terms count as staying within n,
  // like terms without exponents.
  if (t.dg)
    for (integer j = n + 1; j <= t.dg->last(); ++j)
      if (t.dg->unchecked(j) > 0) return true;
  return false;
}

bool keep_all(const term&) { return true; }

// The exponents of t collapsed to n places; the y part placed by place(j).
template <class Place>
term collapsed(const term& t, natural n, Place place) {
  // One nonzero x exponent makes the x part win and the y part is dropped; otherwise the y part
  // moves into the n places. With n = 2, (1,0,0,3) becomes (1,0) and (0,0,1,2) becomes (1,2) when
  // place is the identity.
  return rebuilt(t, n, [&](const exponents& old, exponents& e) {
    bool x_part = false;
    for (integer j = 1; j <= n; ++j) x_part = x_part || old(j) != 0;
    for (integer j = 1; j <= n; ++j) {
      if (x_part)
        e(j) = old(j);
      else
        e(place(j)) = old(n + j);
    }
  });
}

// Zero for an empty system makes n = -a in build, which then fails its check n >= 1.
integer unknowns_of_first(const poly_sys& p) {
  return p.empty() ? 0 : scp::number_of_unknowns(p(p.first()));
}

// Copies of p(first .. last).
poly_sys leading(const poly_sys& p, integer last) {
  // Asking for fewer equations than p has is normal here; only a last index beyond the end is
  // refused.
  require(last <= p.last(), "fewer equations than asked for");
  poly_sys r(p.first(), last);
  for (integer i = r.first(); i <= r.last(); ++i) r(i) = p(i);
  return r;
}

// c(0..n) of a longer c.
vector prefix(const vector& c, integer n) {
  vector r(0, n);
  for (integer i = 0; i <= n; ++i) r(i) = c(i);
  return r;
}

// Writes rows 1..d of both systems in blocks whose sizes must add up to d. The 2n - a - b
// completed equations come first in both. Start continues with a + b slices and m rows z = 0,
// target with the diagonal and b hyperplanes. With n = 3 and a = b = 1 that is 4 + 2 + 1 in both;
// with a = b = 2 it is 2 + 4 + 1 in start and 2 + 3 + 2 in target, each time d = 7.
void build(const poly_sys& p1, const poly_sys& p2, natural a, natural b, poly_sys& start,
           poly_sys& target, bool first_case) {
  require(a >= 0 && b >= 0, "negative dimensions");
  const poly_sys ea = ws::remove_embedding1(p1, a), eb = ws::remove_embedding1(p2, b);
  const integer n = unknowns_of_first(p1) - a;
  const integer na = unknowns_of_first(ea), nb = unknowns_of_first(eb);
  require(n >= 1 && na == n && nb == n, "the witness sets do not lie in one space");
  require(first_case || a + b >= n, "the second case needs a + b >= n");
  // With a + b below n, m = n - a would exceed b, and the number b - m of slack-free hyperplanes
  // below would turn negative.
  const integer m = first_case ? b : na - a;
  const integer d = na + nb + m;
  require(start.first() == 1 && start.last() == d && target.first() == 1 && target.last() == d,
          "start and target are not indexed 1..d");
  // Only the leading equations go into the completion: the a slices and the zero equations are cut
  // from the end, so those must come last. With last index 5, a = 2 and one zero equation, two
  // remain.
  const poly_sys ca =
      ws::complete(na, a, leading(ea, p1.last() - a - ws::number_of_zero_equations(ea)));
  const poly_sys cb =
      ws::complete(nb, b, leading(eb, p2.last() - b - ws::number_of_zero_equations(eb)));
  const poly_sys pr = product(na, nb, ca, cb);
  const poly_sys dg = diagonal(na);
  // In the first case the n diagonal equations are spread over a + b combinations to keep the
  // system square. The second case uses dg as it is, so dc stays empty and nothing is drawn for
  // it.
  const poly_sys dc = first_case ? ws::complete(2 * na, 2 * na - a - b, dg) : poly_sys{};
  const auto sa = ws::slices(p1, a), sb = ws::slices(p2, b);
  // These b planes are drawn here, before the slack terms of the diagonal rows, although they are
  // stored after them. Moving the call would change which random numbers each row gets.
  const auto rh = ws::random_hyperplanes(b, target.last());
  const integer rows = static_cast<integer>(pr.length());
  for (integer i = 1; i <= rows; ++i) target(i) = append_variables(m, pr(i));
  integer row = rows;
  if (first_case) {
    // Slack terms are added for b unknowns because m equals b in this case.
    for (integer i = 1; i <= a + b; ++i) target(++row) = ws::add_embedding(dc(i), b);
    for (integer i = 1; i <= b; ++i) target(++row) = planes_and_polynomials::hyperplane(*rh(i));
  } else {
    for (integer i = 1; i <= na; ++i) target(++row) = ws::add_embedding(dg(i), m);
    // The first b - m planes lose their slack coefficients, at places d - m + 1..d, and so involve
    // only x and y; the last m planes keep them. With n = 3 and a = b = 2, m is 1 and d is 7, so
    // one plane has place 7 cleared. The clearing works on a copy of the drawn vector.
    for (integer i = 1; i <= b - m; ++i) {
      vector c = *rh(i);
      for (integer j = d - m + 1; j <= d; ++j) c(j) = standard_complex_ring::zero;
      target(++row) = planes_and_polynomials::hyperplane(c);
    }
    for (integer i = 1; i <= m; ++i)
      target(++row) = planes_and_polynomials::hyperplane(*rh(b - m + i));
  }
  // The witness set equations are the same in both systems, so only the rows after them differ
  // between start and target.
  for (integer i = 1; i <= rows; ++i) start(i) = target(i);
  row = rows;
  // prefix cuts a slice of A down to its constant and x coefficients. The polynomial then grows
  // from n unknowns to 2n with the y's behind, and to d with the slack terms.
  for (integer i = 1; i <= a; ++i)
    start(++row) = ws::add_embedding(
        append_variables(nb, planes_and_polynomials::hyperplane(prefix(*sa(i), na))), m);
  // Slices of B get the x's inserted in front instead, so that their own unknowns land on places n
  // + 1..2n.
  for (integer i = 1; i <= b; ++i)
    start(++row) = ws::add_embedding(
        insert_variables(na, planes_and_polynomials::hyperplane(prefix(*sb(i), nb))), m);
  // Unknown d - m + l is the l-th slack unknown. These rows hold it at zero, which matches the
  // zero coordinates that extrinsic_product appends to the start solutions.
  for (integer l = 1; l <= m; ++l) start(++row) = create_poly(d, d - m + l);
}

// The number of slack unknowns of the cascade for witness points of n
// coordinates.
natural slack_count(natural a, natural b, natural n) { return a + b < n ? b : n - a; }

}  // namespace

// ---------------------------------------------------------------------------
// Polynomial tools.

term create(natural n, natural i) {
  auto e = std::make_shared<exponents>(1, n);
  (*e)(i) = 1;
  return term{standard_complex_ring::one, std::move(e)};
}

poly create_poly(natural n, natural i) { return scp::create(create(n, i)); }

// The old exponents shift up by n places: with n = 2, (1,3) becomes (0,0,1,3).
term insert_variables(natural n, const term& t) {
  const integer last = t.dg ? t.dg->last() : 0;
  return rebuilt(t, n + last, [n, last](const exponents& old, exponents& e) {
    for (integer j = 1; j <= last; ++j) e(n + j) = old(j);
  });
}

poly insert_variables(natural n, const poly& p) {
  return mapped(p, keep_all, [n](const term& t) { return insert_variables(n, t); });
}

poly_sys insert_variables(natural n, const poly_sys& p) {
  return mapped(p, [n](const poly& f) { return insert_variables(n, f); });
}

term append_variables(natural n, const term& t) {
  const integer last = t.dg ? t.dg->last() : 0;
  return rebuilt(t, last + n, [last](const exponents& old, exponents& e) {
    for (integer j = 1; j <= last; ++j) e(j) = old(j);
  });
}

poly append_variables(natural n, const poly& p) {
  return mapped(p, keep_all, [n](const term& t) { return append_variables(n, t); });
}

poly_sys append_variables(natural n, const poly_sys& p) {
  return mapped(p, [n](const poly& f) { return append_variables(n, f); });
}

term truncate(const term& t, natural n) {
  return rebuilt(t, n, [n](const exponents& old, exponents& e) {
    for (integer j = 1; j <= n; ++j) e(j) = old(j);
  });
}

// The filter has to run before the cut. With n = 2, u1 + u1*u3 gives u1; without it both terms
// would shorten to u1 and merge into 2*u1.
poly truncate(const poly& p, natural n) {
  return mapped(
      p, [n](const term& t) { return !reaches_beyond(t, n); },
      [n](const term& t) { return truncate(t, n); });
}

// Coordinates to drop are the last s.n - n, so they are removed like slack coordinates of an
// embedding.
solution truncate(const solution& s, natural n) {
  require(n >= 0 && n <= s.n, "more coordinates to keep than there are");
  return ws::remove_embedding(s, s.n - n);
}

solution_list truncate(const solution_list& sols, natural n) {
  solution_list first, last;
  try {
    for (const auto& ls : items(sols))
      scs::append(first, last, std::make_shared<solution>(truncate(*ls, n)));
  } catch (...) {
    // The part of the list built so far is known only here, so it is released before the exception
    // goes on.
    scs::deep_clear(first);
    throw;
  }
  return first;
}

term collapse(const term& t, natural n) {
  return collapsed(t, n, [](integer j) { return j; });
}

// Terms that become equal are added up: x_i - y_i from diagonal turns into x_i - x_i, and the
// coefficients 1 and -1 cancel.
poly collapse(const poly& p, natural n) {
  return mapped(
      p, [n](const term& t) { return !reaches_beyond(t, 2 * n); },
      [n](const term& t) { return collapse(t, n); });
}

poly_sys collapse(const poly_sys& p, natural n) {
  return mapped(p, [n](const poly& f) { return collapse(f, n); });
}

// q(j) tells where the exponent of y_j goes. With n = 2 and q = (2,1), (0,0,1,2) becomes (2,1). A
// repeated entry in q would let one exponent overwrite another, so q must be a permutation of
// 1..n.
term collapse(const term& t, natural n, const standard_integer_vectors::vector& q) {
  return collapsed(t, n, [&q](integer j) { return q(j); });
}

poly collapse(const poly& p, natural n, const standard_integer_vectors::vector& q) {
  return mapped(
      p, [n](const term& t) { return !reaches_beyond(t, 2 * n); },
      [n, &q](const term& t) { return collapse(t, n, q); });
}

poly_sys collapse(const poly_sys& p, natural n, const standard_integer_vectors::vector& q) {
  return mapped(p, [n, &q](const poly& f) { return collapse(f, n, q); });
}

poly_sys diagonal(natural n) {
  poly_sys r(1, n);
  for (integer i = 1; i <= n; ++i) {
    r(i) = create_poly(2 * n, i);
    term y = create(2 * n, n + i);
    y.cf = -y.cf;
    scp::add(r(i), y);
  }
  return r;
}

// The result is indexed from 1 whatever ranges p and q have, since both are read by offset from
// their first index.
poly_sys product(natural nA, natural nB, const poly_sys& p, const poly_sys& q) {
  const auto lp = static_cast<integer>(p.length());
  poly_sys r(1, lp + static_cast<integer>(q.length()));
  for (integer i = 0; i < lp; ++i) r(1 + i) = append_variables(nB, p(p.first() + i));
  for (integer i = 0; i < q.length(); ++i) r(lp + 1 + i) = insert_variables(nA, q(q.first() + i));
  return r;
}

// Each pair of hyperplanes becomes one equation, not two: for n = 1, (1,2) and (3,4) give (4,2,4).
standard_complex_vecvecs::vecvec product(natural n, natural k,
                                         const standard_complex_vecvecs::vecvec& h,
                                         const standard_complex_vecvecs::vecvec& g) {
  standard_complex_vecvecs::vecvec r(1, k);
  for (integer i = 1; i <= k; ++i) {
    const vector &hi = *h(i), &gi = *g(i);
    auto c = std::make_shared<vector>(0, 2 * n);
    (*c)(0) = hi(0) + gi(0);
    for (integer j = 1; j <= n; ++j) {
      (*c)(j) = hi(j);
      (*c)(n + j) = gi(j);
    }
    r(i) = std::move(c);
  }
  return r;
}

// The embedding makes room for r.n more coordinates behind those of s, and the loop then
// overwrites them with r's.
solution product(const solution& s, const solution& r) {
  solution p = ws::add_embedding(s, r.n);
  for (integer i = 1; i <= r.n; ++i) p.v(s.n + i) = r.v(i);
  return p;
}

// Two solutions in l and three in m give six, the first three all built from the first of l. An
// empty list on either side gives an empty result.
solution_list product(const solution_list& l, const solution_list& m) {
  solution_list first, last;
  try {
    for (const auto& ls : items(l))
      for (const auto& item : items(m))
        scs::append(first, last, std::make_shared<solution>(product(*ls, *item)));
  } catch (...) {
    scs::deep_clear(first);
    throw;
  }
  return first;
}

// ---------------------------------------------------------------------------
// The top level of the cascade.

natural cascade_dimension(natural ne, natural, natural a, natural b) {
  // Both formulas are 2n + m and agree at a + b = n. For n = 3, a = b = 1 gives 6 + 1 = 7 and a =
  // b = 2 gives 9 - 2 = 7.
  const natural n = ne - a;
  return a + b < n ? 2 * n + b : 3 * n - a;
}

// Gives the size that start and target must already have when the cascade functions are called.
natural cascade_dimension(const poly_sys& p1, const poly_sys& p2, natural a, natural b) {
  return cascade_dimension(unknowns_of_first(p1), unknowns_of_first(p2), a, b);
}

void cascade1(const poly_sys& p1, const poly_sys& p2, natural a, natural b, poly_sys& start,
              poly_sys& target) {
  build(p1, p2, a, b, start, target, true);
}

void cascade2(const poly_sys& p1, const poly_sys& p2, natural a, natural b, poly_sys& start,
              poly_sys& target) {
  build(p1, p2, a, b, start, target, false);
}

// The choice has to stay the same as in slack_count and cascade_dimension, or systems and
// solutions would differ in their number of unknowns.
void extrinsic_cascade_homotopy(const poly_sys& p1, const poly_sys& p2, natural a, natural b,
                                poly_sys& start, poly_sys& target) {
  build(p1, p2, a, b, start, target, a + b < unknowns_of_first(p1) - a);
}

solution_list extrinsic_cascade_homotopy(const poly_sys& p1, const poly_sys& p2, natural a,
                                         natural b, const solution_list& s1,
                                         const solution_list& s2, poly_sys& start,
                                         poly_sys& target) {
  // The systems come first, so input that build refuses throws before any solution is allocated.
  extrinsic_cascade_homotopy(p1, p2, a, b, start, target);
  return extrinsic_product(a, b, unknowns_of_first(p1) - a, s1, s2);
}

solution extrinsic_product(natural a, natural b, const solution& s, const solution& r) {
  return ws::add_embedding(product(s, r), slack_count(a, b, s.n));
}

// n is passed in because an empty list has no solution to read it from; it must equal the
// coordinate count of the solutions in l.
solution_list extrinsic_product(natural a, natural b, natural n, const solution_list& l,
                                const solution_list& m) {
  solution_list pairs = product(l, m);
  try {
    solution_list r = ws::add_embedding(pairs, slack_count(a, b, n));
    // The pairs are only an intermediate list, so they are released on both ways out; r must not
    // share solutions with them.
    scs::deep_clear(pairs);
    return r;
  } catch (...) {
    scs::deep_clear(pairs);
    throw;
  }
}

}  // namespace quellix::extrinsic_diagonal_homotopies
