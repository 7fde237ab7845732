// The systems of known structure against their claimed truth, read as the
// solver reads them: every root and every sampled point of a set is a
// zero of the text, simple roots are regular and multiple ones singular,
// a draw repeats for its seed; and the judge of the sweep on answers
// made by hand, one per verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "../common/known_structure_systems.hpp"
#include "../common/relative_residuals.hpp"
#include "../common/verdict_sweep.hpp"
#include "numbers/symbol_table.hpp"

namespace test_known_structure_systems {

namespace ks = quellix::test_support::known_structure_systems;
namespace vs = quellix::test_support::verdict_sweep;
using cld = relative_residuals::cld;
using poly_sys = quellix::standard_complex_poly_systems::poly_sys;

// The system as the solver reads it, the symbol table left empty.
poly_sys parsed(const ks::known_system& s) {
  poly_sys p = vs::system_of(s);
  // The symbol table is state shared by the whole program. Clearing it after each parse keeps the
  // names of one system out of the next, which may have other unknowns.
  quellix::symbol_table::clear();
  return p;
}

// Converts a point coordinate by coordinate to the wider type, so the residuals and the Jacobian
// matrix are computed with less rounding than the bounds of the tests allow for.
std::vector<cld> wide(const ks::point& x) { return {x.begin(), x.end()}; }

// The Jacobian matrix of p at x, term by term in long double.
std::vector<std::vector<cld>> jacobian(const poly_sys& p, const std::vector<cld>& x) {
  // Row i belongs to polynomial i in the order of the system, column k - 1 to unknown k: the
  // exponents are indexed from 1, the vectors here from 0.
  std::vector<std::vector<cld>> j;
  for (quellix::integer i = p.first(); i <= p.last(); ++i) {
    std::vector<cld> row(x.size());
    quellix::generic_polynomials::walk_terms(p(i), [&](const auto& t) {
      // A term without exponents has no unknown to differentiate, so it adds nothing; the walk
      // goes on with the next term.
      if (!t.dg) return;
      for (quellix::integer k = t.dg->first(); k <= t.dg->last(); ++k) {
        // An unknown with exponent 0 gives a zero derivative. Without the skip the loop below
        // would raise its coordinate to the power -1, which has no finite value at a zero
        // coordinate.
        if ((*t.dg)(k) == 0) continue;
        cld term(t.cf.re, t.cf.im);
        for (quellix::integer l = t.dg->first(); l <= t.dg->last(); ++l) {
          // Only the exponent of the unknown differentiated drops by one; the old exponent is
          // multiplied in when the term is added to its column. For 3*x^2*y at (2, 5) and k = 1
          // the term becomes 3 * 2 * 5 = 30, and times 2 it adds 60, the value of 6*x*y.
          const int e = static_cast<int>((*t.dg)(l)) - (l == k ? 1 : 0);
          term *= std::pow(x.at(static_cast<std::size_t>(l - 1)), e);
        }
        row.at(static_cast<std::size_t>(k - 1)) += term * static_cast<long double>((*t.dg)(k));
      }
    });
    j.push_back(row);
  }
  return j;
}

// The smallest pivot of elimination with complete pivoting on the
// Jacobian matrix at x with its rows scaled to length 1: about its
// smallest singular value, near 0 where the matrix is singular (a zero row
// stays zero).
long double smallest_pivot(const poly_sys& p, const ks::point& x) {
  // The matrix is taken to be square, n counting both its rows and its columns. The first test
  // asserts as many equations as unknowns for the same families and seeds.
  const std::size_t n = x.size();
  std::vector<std::vector<cld>> j = jacobian(p, wide(x));
  for (auto& row : j) {
    long double length = 0;
    // std::norm gives the squared modulus, so length is the square of the row's length until the
    // root is taken below. The scaling makes the pivot independent of the size of the
    // coefficients, so that one bound can serve all families.
    for (const cld& e : row) length += std::norm(e);
    if (length > 0)
      for (cld& e : row) e /= std::sqrt(length);
  }
  // Holds the pivot of the latest step and ends as the last one. Rows (3, 4) and (0, 2) scale to
  // (0.6, 0.8) and (0, 1): the first pivot is 1, the factor 0.8, and the second pivot, 0.6, is
  // returned.
  long double last = 0;
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t bi = k, bj = k;
    // Searches the whole block not yet eliminated, so a tiny pivot means that all the entries left
    // are tiny, not just those of one column.
    for (std::size_t a = k; a < n; ++a)
      for (std::size_t b = k; b < n; ++b)
        if (std::abs(j[a][b]) > std::abs(j[bi][bj])) bi = a, bj = b;
    std::swap(j[k], j[bi]);
    // The column swap runs over all the rows to keep them consistent. Swapping rows and columns
    // leaves the singular values as they are.
    for (auto& row : j) std::swap(row[k], row[bj]);
    last = std::abs(j[k][k]);
    // A zero pivot is the largest entry left, so the rest of the block is zero too and the matrix
    // is singular; going on would divide by zero.
    if (last == 0) return 0;
    for (std::size_t a = k + 1; a < n; ++a) {
      // The factor is taken before the loop, which starts at column k and overwrites j[a][k].
      const cld f = j[a][k] / j[k][k];
      for (std::size_t b = k; b < n; ++b) j[a][b] -= f * j[k][b];
    }
  }
  return last;
}

// Seeds 1 to 25 are drawn for each family in the next two tests, so the roots tested for
// regularity are the ones already tested as zeros.
constexpr std::uint64_t seeds = 25;

TEST(KnownStructureSystems, EveryRootAndEverySampledSetPointIsAZeroOfTheText) {
  for (const std::string& family : ks::family_names())
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
      SCOPED_TRACE(family + " seed " + std::to_string(seed));
      const ks::known_system s = ks::draw(family, seed);
      const poly_sys p = parsed(s);
      ASSERT_EQ(s.equations.size(), static_cast<std::size_t>(s.unknowns));
      // A system that claims neither a root nor a set would pass the loops below without a single
      // check.
      ASSERT_FALSE(s.roots.empty() && s.components.empty());
      for (const ks::isolated_root& r : s.roots) {
        ASSERT_EQ(r.x.size(), static_cast<std::size_t>(s.unknowns));
        EXPECT_LT(relative_residuals::relative_residual(p, wide(r.x)), 1e-12L);
        // An isolated root has to lie clearly off every set, or the judge could not tell a written
        // root from a point of the set.
        for (const ks::component& c : s.components) EXPECT_GT(c.off(r.x), 0.05) << c.name;
      }
      for (const ks::component& c : s.components)
        for (const ks::cplx t : {ks::cplx(0.3, 0.7), ks::cplx(-1.2), ks::cplx(0.0, 2.0)}) {
          const ks::point x = c.sample(t);
          EXPECT_LT(relative_residuals::relative_residual(p, wide(x)), 1e-12L) << c.name;
          EXPECT_LT(c.off(x), 1e-12) << c.name;
          // Off the set by a step in a direction of no integer plane, the
          // membership test sees it.
          ks::point moved = x;
          // The step grows with the largest coordinate and is never scaled by less than 1. From
          // (0, 5) the size is 5, so the first coordinate moves by 0.05 and the second by 0.03 +
          // 0.0185i.
          double size = 1.0;
          for (const ks::cplx& e : x) size = std::max(size, std::abs(e));
          for (std::size_t k = 0; k < x.size(); ++k)
            moved[k] += 0.01 * size * std::pow(ks::cplx(0.6, 0.37), static_cast<int>(k));
          // The bound is the sweep's own threshold, so this also shows that its judge would not
          // take the moved point for one of the set.
          EXPECT_GT(c.off(moved), vs::on_set) << c.name;
        }
      // Without a set, the roots with their multiplicities are at most the
      // total degree.
      if (s.components.empty()) {
        EXPECT_LE(ks::sum_of_multiplicities(s), s.total_degree);
      }
    }
}

TEST(KnownStructureSystems, SimpleRootsAreRegularAndMultipleOnesSingular) {
  for (const std::string& family : ks::family_names())
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
      SCOPED_TRACE(family + " seed " + std::to_string(seed));
      const ks::known_system s = ks::draw(family, seed);
      const poly_sys p = parsed(s);
      for (const ks::isolated_root& r : s.roots) {
        // In exact arithmetic the Jacobian matrix is singular at a multiple root and regular at a
        // simple one. The coordinates are rounded, so the pivot at a multiple root may be tiny
        // instead of zero; the gap between 1e-9 and 1e-6 keeps the two kinds apart.
        const long double pivot = smallest_pivot(p, r.x);
        if (r.multiplicity == 1) {
          EXPECT_GT(pivot, 1e-6L);
        } else {
          EXPECT_LT(pivot, 1e-9L) << "multiplicity " << r.multiplicity;
        }
      }
    }
}

TEST(KnownStructureSystems, ASeedGivesOneSystemAndSeedsGiveMany) {
  for (const std::string& family : ks::family_names()) {
    SCOPED_TRACE(family);
    std::set<std::string> texts;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      const ks::known_system a = ks::draw(family, seed), b = ks::draw(family, seed);
      EXPECT_EQ(ks::system_text(a), ks::system_text(b));
      ASSERT_EQ(a.roots.size(), b.roots.size());
      // The roots are compared for exact equality, without tolerance: the same seed must repeat
      // the same arithmetic. The sizes are asserted first so that the index is valid for both.
      for (std::size_t i = 0; i < a.roots.size(); ++i) EXPECT_EQ(a.roots[i].x, b.roots[i].x);
      texts.insert(ks::system_text(a));
      // Integer coefficients: the text holds the system exactly.
      EXPECT_EQ(ks::system_text(a).find_first_of(".Eei"), std::string::npos);
    }
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix. Such families ignore the seed and give one text; the others may repeat themselves at
    // most twice in ten draws.
    if (family.rfind("fixed_", 0) == 0) {
      EXPECT_EQ(texts.size(), 1U);
    } else {
      EXPECT_GE(texts.size(), 8U);
    }
  }
  EXPECT_THROW(ks::draw("no_such_family", 1), std::invalid_argument);
}

TEST(KnownStructureSystems, TheFamiliesCoverWhatTheyPromise) {
  std::set<int> multiplicities, unknowns;
  double widest = 1.0;
  // The largest number of paths of a total-degree homotopy left over by the finite roots. A total
  // degree of 3 with one double root leaves 1.
  long beyond = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    const ks::known_system m = ks::draw("multiple_root", seed);
    unknowns.insert(m.unknowns);
    for (const ks::isolated_root& r : m.roots) {
      multiplicities.insert(r.multiplicity);
      double size = 0.0;
      for (const ks::cplx& c : r.x) size = std::max(size, std::abs(c));
      if (r.multiplicity > 1) {
        EXPECT_GE(size, 0.5) << "a multiple root away from the origin, seed " << seed;
      }
    }
    const ks::known_system r = ks::draw("root_sizes", seed);
    // Starting from the extremes, the first root sets both values. A system without roots would
    // give the ratio 0 and leave widest unchanged.
    double small = HUGE_VAL, large = 0.0;
    for (const ks::isolated_root& x : r.roots) {
      double size = 0.0;
      for (const ks::cplx& c : x.x) size = std::max(size, std::abs(c));
      small = std::min(small, size);
      large = std::max(large, size);
    }
    widest = std::max(widest, large / small);
    const ks::known_system p = ks::draw("paths_to_infinity", seed);
    beyond = std::max(beyond, p.total_degree - ks::sum_of_multiplicities(p));
  }
  // Each multiplicity from 1 to 8 has to turn up at least once over the 60 seeds, and each number
  // of unknowns from 2 to 5; one that is absent is reported by its number.
  for (int k = 1; k <= 8; ++k) EXPECT_TRUE(multiplicities.count(k)) << "multiplicity " << k;
  for (int n = 2; n <= 5; ++n) EXPECT_TRUE(unknowns.count(n)) << n << " unknowns";
  EXPECT_GT(widest, 1e3);
  EXPECT_GE(beyond, 10);
}

// The judge on answers made by hand. The double root (1, 2) and one path
// to infinity; the line x = 0 and the root (2, 1).
struct judged {
  const char* name;
  const char* family;
  std::vector<vs::written_root> records;
  long root_count;
  const char* account_line;  // empty: none
  vs::verdicts expected;
};

vs::verdicts counts(long wrong_m, long off, long set_points, long infinity_failed, long lost,
                    long non_roots, long account) {
  // All seven arguments are of type long, so two swapped ones would still compile. Their order is
  // that of the rows in the table below and of the tally that compares them.
  vs::verdicts v;
  v.wrong_multiplicity = wrong_m;
  v.off_their_roots = off;
  v.set_points_written = set_points;
  v.infinity_counted_failed = infinity_failed;
  v.lost_without_word = lost;
  v.non_roots = non_roots;
  v.account_wrong = account;
  return v;
}

TEST(VerdictSweep, JudgesEachKindOfWrongAnswer) {
  const ks::point root = {1.0, 2.0}, near_root = {1.0 + 1e-9, 2.0}, far = {7.0, -3.0};
  // The parts of a line must add up to the root count: 2 + 1 + 0 = 3 in "right", but 2 + 0 + 0 in
  // "does_not_add_up". A line that adds up can still be wrong, as 1 + 1 + 0 = 2 in
  // "unplaced_part", where one part has an unknown wording.
  const std::vector<judged> cases = {
      {"right",
       "fixed_double_root",
       {{near_root, 2, 1e-12}},
       3,
       "Root count 3 : 2 paths ended at 1 finite root written, 1 path at infinity, 0 paths failed.",
       counts(0, 0, 0, 0, 0, 0, 0)},
      {"joined_to_infinity",
       "fixed_double_root",
       {{root, 3, 1e-12}},
       3,
       "Root count 3 : 3 paths ended at 1 finite root written, 0 paths at infinity, 0 paths "
       "failed.",
       counts(1, 0, 0, 0, 0, 0, 0)},
      {"split",
       "fixed_double_root",
       {{root, 1, 1e-6}, {near_root, 1, 1e-6}},
       3,
       "Root count 3 : 2 paths ended at 2 finite roots written, 1 path at infinity, 0 paths "
       "failed.",
       counts(1, 0, 0, 0, 0, 0, 0)},
      {"infinity_failed",
       "fixed_double_root",
       {{root, 2, 1e-12}},
       3,
       "Root count 3 : 2 paths ended at 1 finite root written, 0 paths at infinity, 1 path failed.",
       counts(0, 0, 0, 1, 0, 0, 0)},
      {"lost_without_word",
       "fixed_double_root",
       {},
       3,
       "Root count 3 : 0 paths ended at 0 finite roots written, 3 paths at infinity, 0 paths "
       "failed.",
       counts(0, 0, 0, 0, 1, 0, 0)},
      {"lost_and_said",
       "fixed_double_root",
       {},
       3,
       "Root count 3 : 0 paths ended at 0 finite roots written, 1 path at infinity, 2 paths "
       "failed.",
       counts(0, 0, 0, 0, 0, 0, 0)},
      {"non_root",
       "fixed_double_root",
       {{root, 2, 1e-12}, {far, 1, 0.5}},
       3,
       "Root count 3 : 3 paths ended at 2 finite roots written, 0 paths at infinity, 0 paths "
       "failed.",
       counts(0, 0, 0, 0, 0, 1, 0)},
      {"does_not_add_up",
       "fixed_double_root",
       {{root, 2, 1e-12}},
       3,
       "Root count 3 : 2 paths ended at 1 finite root written, 0 paths at infinity, 0 paths "
       "failed.",
       counts(0, 0, 0, 0, 0, 0, 1)},
      {"off_its_root",
       "fixed_double_root",
       {{{1.001, 2.0}, 2, 1e-12}},
       3,
       "Root count 3 : 2 paths ended at 1 finite root written, 1 path at infinity, 0 paths failed.",
       counts(0, 1, 0, 0, 0, 0, 0)},
      {"below_the_roots",
       "fixed_double_root",
       {{root, 1, 1e-12}},
       1,
       "",
       counts(1, 0, 0, 0, 0, 0, 1)},
      {"set_point_regular",
       "fixed_line_and_point",
       {{{2.0, 1.0}, 1, 0.3}, {{0.0, 5.0}, 1, 0.2}},
       4,
       "Root count 4 : 2 paths ended at 2 finite roots written, 0 paths at infinity, 2 paths "
       "failed.",
       counts(0, 0, 1, 0, 0, 0, 0)},
      {"set_point_alone",
       "fixed_line_and_point",
       {{{2.0, 1.0}, 1, 0.3}, {{0.0, 5.0}, 0, 1e-17}},
       4,
       "Root count 4 : 2 paths ended at 2 finite roots written, 1 path on a solution set of "
       "positive dimension, 1 path at infinity, 0 paths failed.",
       counts(0, 0, 0, 0, 0, 0, 0)},
      {"unplaced_part",
       "fixed_line_and_point",
       {{{2.0, 1.0}, 1, 0.3}},
       2,
       "Root count 2 : 1 path ended at 1 finite root written, 1 path somewhere, 0 paths failed.",
       counts(0, 0, 0, 0, 0, 0, 1)},
  };
  for (const judged& c : cases) {
    SCOPED_TRACE(c.name);
    // Seed 1 stands for any seed, as the fixed families draw the same system for each.
    const ks::known_system s = ks::draw(c.family, 1);
    vs::answer a;
    a.root_count = c.root_count;
    a.roots = c.records;
    // The heading before the line makes the reader find it inside a report. With an empty
    // account_line the report has no such line at all.
    a.report = std::string("THE SOLUTIONS :\n\n") + c.account_line + "\n";
    a.account = vs::account_of(a.report);
    const vs::verdicts v = vs::judge(s, a);
    const vs::verdicts& e = c.expected;
    // Wrong m, off, set points, infinity failed, lost, non-roots, account.
    const auto tally = [](const vs::verdicts& t) {
      return std::vector<long>{
          t.wrong_multiplicity, t.off_their_roots, t.set_points_written, t.infinity_counted_failed,
          t.lost_without_word,  t.non_roots,       t.account_wrong};
    };
    // Compared as whole vectors, a mismatch prints all seven counts, so a fault counted under the
    // wrong kind shows at once.
    EXPECT_EQ(tally(v), tally(e));
    EXPECT_EQ(v.wrong(), e.wrong());
    // A wrong verdict has to explain itself in at least one note; nothing is asked of the notes of
    // a right one.
    if (e.wrong()) {
      EXPECT_FALSE(v.notes.empty());
    }
  }
}

TEST(VerdictSweep, ReadsThePartsOfTheRootCountLine) {
  // The parts add up, 4 + 1 + 2 + 2 = 9. The sentence after the line also speaks of missing roots,
  // and its 2 must not be taken for the count of 1 in the line.
  const vs::path_account a = vs::account_of(
      "x\nRoot count 9 : 4 paths ended at 3 finite roots written, 1 path whose root may be "
      "missing, 2 paths at infinity, 2 paths failed.\nAt most 2 roots may be missing: their paths "
      "failed.\n");
  EXPECT_TRUE(a.present);
  EXPECT_EQ(a.root_count, 9);
  EXPECT_EQ(a.paths_written, 4);
  EXPECT_EQ(a.missing, 1);
  EXPECT_EQ(a.at_infinity, 2);
  EXPECT_EQ(a.failed, 2);
  EXPECT_EQ(a.unplaced, "");
  EXPECT_FALSE(vs::account_of("no such line\n").present);
}

}  // namespace test_known_structure_systems
