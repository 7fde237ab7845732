/*
 * Keeps one product of hyperplanes per equation in module-level storage and works on the linear
 * systems got by picking one hyperplane from each. The solvers, the counter and the enumeration
 * reach the hyperplanes by the same list order, so a position names the same hyperplane in each of
 * them. Solving factors a whole matrix per complete choice, while counting and enumerating reduce
 * one row at a time and drop together the choices that share a singular beginning. The enumeration
 * keeps its reduced rows in a second module-level object: get_first must find a choice before
 * get_next can step on from it, and clearing the system leaves that object in place.
 */
#include "start_systems/standard_linear_product_system.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "linear_algebra/standard_complex_row_reduction.hpp"
#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "start_systems/lexicographic_root_enumeration.hpp"
#include "start_systems/total_degree_start_systems.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vectors_io.hpp"
#include "vectors/standard_natural_vectors_io.hpp"

namespace quellix::standard_linear_product_system {

namespace {

using pivots = standard_integer_vectors::vector;
using standard_complex_numbers::complex_number;

// Null means no system, which differs from a system of dimension 0: after init(0) the pointer is
// set and its range is 1..0.
std::unique_ptr<equations> rps;

equations& system() {
  if (!rps) throw constraint_error("no linear-product system");
  return *rps;
}

// The node of hyperplane j of equation i, null when there is none.
equation_list node_of(natural i, natural j) {
  // Positions count from 1, so a position below 1 or past the end of the list gives the null node.
  // The walk is linear in j; code that visits a whole equation uses walk_hyperplanes instead of
  // repeated lookups.
  if (!rps || j < 1) return equation_list{};
  equation_list l = (*rps)(i).first;
  for (natural k = 1; k < j && !list_of_vectors::is_null(l); ++k) l = list_of_vectors::tail_of(l);
  return l;
}

// The pointer is borrowed from the list node, so it must not be kept across clear or init;
// get_hyperplane_link hands out shared ownership for that purpose.
const vector* hyperplane(natural i, natural j) {
  const equation_list l = node_of(i, j);
  return list_of_vectors::is_null(l) ? nullptr : list_of_vectors::head_of(l).get();
}

// Calls f(h, position) for every hyperplane of equation i in order while f
// returns true.
template <class F>
void walk_hyperplanes(natural i, F&& f) {
  // The position is raised before the call, so f sees 1 for the first hyperplane, the numbering
  // that choices use.
  natural position = 0;
  for (const auto& p : items(system()(i).first))
    if (!f(*p, ++position)) return;
}

// ---------------------------------------------------------------------------
// The solvers of all and of listed choices: one recursion over the
// equations that fills row i of a and b at level i, and one factorisation
// of a copy per complete choice, in workspaces made once.

class choice_solver {
 public:
  explicit choice_solver(const lists_of_integer_vectors::list* targets)
      : n_(system().last()),
        a_(1, n_, 1, n_),
        work_(1, n_, 1, n_),
        b_(1, n_),
        x_(1, n_),
        z_(1, n_),
        ipvt_(1, n_),
        targets_(targets) {
    if (targets_ != nullptr) {
      next_ = *targets_;
      if (lists_of_integer_vectors::is_null(next_)) stop_ = true;
    }
  }

  // Appends behind whatever sols already holds: the loop finds its last node first, so that each
  // append goes straight to the end. Returns the number of completed factorisations, which can
  // exceed the number of solutions added.
  natural run(solution_list& sols) {
    first_ = sols;
    last_ = first_;
    while (!generic_lists::is_null(last_) && !generic_lists::is_null(generic_lists::tail_of(last_)))
      last_ = generic_lists::tail_of(last_);
    if (!stop_ && n_ > 0) level(1);
    sols = first_;
    return nb_;
  }

 private:
  // Row i is overwritten for each hyperplane taken at this level, while rows 1..i-1 stay as the
  // callers set them. With 2 and 3 hyperplanes in two equations and no list of targets, row 1 is
  // filled twice and row 2 six times.
  void level(natural i) {
    if (i > n_) {
      complete();
      return;
    }
    walk_hyperplanes(i, [&](const vector& h, natural position) {
      if (targets_ != nullptr) {
        const auto& target = *lists_of_integer_vectors::head_of(next_);
        if (!target.contains(i) || target(i) != position) return !stop_;
      }
      // A hyperplane stands for h(0) + h(1) x_1 + ... = 0, so its constant changes sign on the way
      // to the right-hand side.
      b_(i) = -h(0);
      for (natural k = 1; k <= n_; ++k) a_.unchecked(i, k) = h(k);
      level(i + 1);
      return !stop_;
    });
  }

  void complete() {
    // The factorisation overwrites its matrix and the solve overwrites its right-hand side with
    // the solution. Both work on copies because the recursion still needs the upper rows of a_ and
    // b_ for the next choice.
    work_ = a_;  // the storage is reused
    x_ = b_;
    double rcond = 0.0;
    try {
      standard_complex_linear_solvers::lufco(work_, n_, ipvt_, rcond, z_);
      // Counted after the factorisation returns and before the condition test, so a choice
      // rejected as nearly singular is counted too. The test below is false for a NaN estimate,
      // which leaves such a choice without a solution.
      nb_ = standard_integer_linear_solvers::arithmetic::plus(nb_, 1);
      if (std::abs(rcond) > bad_condition) {
        standard_complex_linear_solvers::lusolve(work_, n_, ipvt_, x_);
        standard_complex_solutions::append(first_, last_,
                                           total_degree_start_systems::create(x_, rcond));
      }
    } catch (const constraint_error&) {
      // A value that is not finite: no solution, and the choice is not
      // counted when the factorisation did not complete.
    }
    // Placed after the catch, so the list moves on whether or not the choice gave a solution. Its
    // end sets stop_, which unwinds the recursion at all levels.
    if (targets_ != nullptr) {
      next_ = lists_of_integer_vectors::tail_of(next_);
      if (lists_of_integer_vectors::is_null(next_)) stop_ = true;
    }
  }

  natural n_;
  matrix a_, work_;
  vector b_, x_, z_;
  pivots ipvt_;
  const lists_of_integer_vectors::list* targets_;
  lists_of_integer_vectors::list next_;
  bool stop_ = false;
  natural nb_ = 0;
  solution_list first_, last_;
};

// ---------------------------------------------------------------------------
// Incremental row reduction of the unknowns' coefficients of a choice.

// Row i of m (columns in the order of p) from h, then reduced; true when
// the partial choice is singular.
bool row_step(matrix& m, natural i, pivots& p, const vector& h, double tol) {
  // The earlier rows are stored with their columns already in the order of p, so the new row has
  // to enter in that same order before it is reduced. With p = (2,1,3) its first entry is h(2).
  for (natural c = 1; c <= m.last_column(); ++c) m.unchecked(i, c) = h(p(c));
  return standard_complex_row_reduction::reduce_row(m, i, p, tol);
}

// Rows 1..rows of from copied into to.
void copy_rows(const matrix& from, natural rows, matrix& to) {
  for (natural r = 1; r <= rows; ++r)
    for (natural c = 1; c <= from.last_column(); ++c) to.unchecked(r, c) = from.unchecked(r, c);
}

// The counter: one matrix and pivot vector per level, made once.
class counter {
 public:
  // Without a system n_ is 0 and one unused level is made. The recursion then finds itself past
  // the last row at once and counts the single empty choice.
  explicit counter(double tol)
      : n_(rps ? rps->last() : 0),
        tol_(tol),
        mats_(static_cast<std::size_t>(n_) + 1, matrix(1, n_, 1, n_)),
        pivs_(static_cast<std::size_t>(n_) + 1, standard_complex_row_reduction::start_pivots(n_)) {}

  natural count() {
    level(1);
    return count_;
  }

 private:
  void level(natural i) {
    if (i > n_) {
      count_ = standard_integer_linear_solvers::arithmetic::plus(count_, 1);
      return;
    }
    // Level i starts from the result of level i - 1 for each hyperplane, since the reduction
    // changes both the row and the pivots. A singular row ends the branch: with 4 hyperplanes in
    // the next equation, the 4 choices below it are passed over without a reduction. An equation
    // without hyperplanes makes the count 0.
    walk_hyperplanes(i, [&](const vector& h, natural) {
      copy_rows(mats_[i - 1], i - 1, mats_[i]);
      pivs_[i] = pivs_[i - 1];
      if (!row_step(mats_[i], i, pivs_[i], h, tol_)) level(i + 1);
      return true;
    });
  }

  natural n_;
  double tol_;
  // Entry i holds the matrix and the pivots after i rows; entry 0 is the untouched start.
  std::vector<matrix> mats_;
  std::vector<pivots> pivs_;
  natural count_ = 0;
};

// The enumeration state: getpiv(i) the pivots before row i, getsys(i) the
// matrix after rows 1..i of the current choice, getpos the choice and
// getdeg the numbers of hyperplanes (both null until get_first sets them).
struct enumeration_state {
  explicit enumeration_state(natural n)
      : n(n),
        getpiv(static_cast<std::size_t>(n) + 1, pivots(1, n)),
        getsys(static_cast<std::size_t>(n) + 1, matrix(1, n, 1, n)),
        work(1, n, 1, n),
        p(1, n) {
    // For n = 0 the vector has entry 0 alone, so there is no first row to give pivots to.
    if (n > 0) getpiv[1] = standard_complex_row_reduction::start_pivots(n);
  }
  natural n;
  std::vector<pivots> getpiv;  // 1..n used
  std::vector<matrix> getsys;  // 1..n-1 used
  std::unique_ptr<choice_vector> getpos, getdeg;
  bool found = false;  // whether getpiv and getsys describe a choice
  matrix work;
  pivots p;
};

// Read and advanced by get_next and replaced as a whole by get_first. It holds reduced rows of the
// system as it stood then, so after init or a change of hyperplanes the enumeration has to start
// again with get_first.
std::unique_ptr<enumeration_state> state;

void put_integer(text_files::file_type* f, integer k) {
  standard_integer_numbers_io::put(*f, k, 1);
}

// Row k of the state's work matrix from the hyperplane h: rows 1..k-1
// from getsys(k-1), pivots from getpiv(k).
bool try_row(enumeration_state& s, natural k, const vector& h, double tol,
             text_files::file_type* trace) {
  // The work is done on copies in s.work and s.p. A singular outcome leaves getsys(k-1) and
  // getpiv(k) as they were, ready for the next hyperplane of the same row.
  if (k > 1) copy_rows(s.getsys[k - 1], k - 1, s.work);
  s.p = s.getpiv[k];
  if (trace != nullptr) {
    text_files::put(*trace, "Hyperplane has pattern ");
    // The 1.0E-8 here decides what the trace prints; the singularity test goes by tol.
    for (natural c = 1; c <= s.n; ++c)
      text_files::put(*trace, standard_complex_numbers::absval(h(c)) >= 1.0E-8 ? " *" : " 0");
    text_files::new_line(*trace);
    text_files::put(*trace, "Pivots from row ");
    put_integer(trace, k);
    text_files::put(*trace, " : ");
    standard_integer_vectors_io::put(*trace, s.p);
  }
  const bool singular = row_step(s.work, k, s.p, h, tol);
  if (trace != nullptr) {
    text_files::put(*trace, " after reduce pivots : ");
    standard_integer_vectors_io::put(*trace, s.p);
    text_files::new_line(*trace);
  }
  return singular;
}

// Keeps the reduction of row k (k < n) for the rows after it.
void store(enumeration_state& s, natural k) {
  // The bound k < n matters: getpiv has n + 1 entries counted from 0, so for n = 3 a call with k =
  // 3 would write entry 4, past the end.
  copy_rows(s.work, k, s.getsys[k]);
  s.getpiv[k + 1] = s.p;
}

// Depth-first search with backtracking. When no hyperplane of a later row completes the choice,
// the walk at this row goes on to its next position and overwrites a(i) and the stored rows. On
// success a holds the lexicographically first nonsingular choice, and the stored rows belong to
// its prefixes, which is what get_next builds on.
bool first_search(enumeration_state& s, natural i, choice_vector& a, double tol,
                  text_files::file_type* trace) {
  if (i > s.n) return true;
  if (trace != nullptr) {
    text_files::put(*trace, "in Count with row = ");
    put_integer(trace, i);
    text_files::put_line(*trace, " :");
  }
  bool found = false;
  walk_hyperplanes(i, [&](const vector& h, natural j) {
    // Inside the walk, returning true means try the next hyperplane. A singular row therefore
    // returns true, and a completed choice returns false to end the walk.
    a(i) = j;
    if (trace != nullptr) {
      text_files::put(*trace, "in loop with k = ");
      put_integer(trace, j);
      text_files::put(*trace, " and row = ");
      put_integer(trace, i);
      text_files::new_line(*trace);
    }
    if (try_row(s, i, h, tol, trace)) {
      if (trace != nullptr) text_files::put(*trace, "singular after reduced move to next k...");
      return true;
    }
    if (i < s.n) store(s, i);
    if (trace != nullptr) {
      text_files::put(*trace, " not singular at row = ");
      put_integer(trace, i);
      text_files::new_line(*trace);
    }
    found = first_search(s, i + 1, a, tol, trace);
    return !found;
  });
  return found;
}

// Returns the fail flag, the opposite of found, and writes lpos on success alone. The new state is
// built aside and replaces the old one at the end, so an exception during the search leaves the
// previous enumeration in place.
bool first(double tol, choice_vector& lpos, text_files::file_type* trace) {
  const natural n = dimension();
  auto s = std::make_unique<enumeration_state>(n);
  choice_vector a(1, n);
  const bool found = first_search(*s, 1, a, tol, trace);
  if (found) lpos = a;
  if (trace == nullptr) {
    s->getpos = std::make_unique<choice_vector>(a);
    s->getdeg = std::make_unique<choice_vector>(1, n);
    // The counts are fixed here for the form of get_next without d; a hyperplane added later is
    // not visited by it.
    for (natural i = 1; i <= n; ++i) (*s->getdeg)(i) = number_of_hyperplanes(i);
  } else {
    if (state) {
      s->getpos = std::move(state->getpos);
      s->getdeg = std::move(state->getdeg);
    }
    text_files::put_line(*trace, "Contents of getpiv after Get_First : ");
    for (natural k = 1; k <= n; ++k) {
      put_integer(trace, k);
      text_files::put(*trace, " : ");
      standard_integer_vectors_io::put(*trace, s->getpiv[k]);
      text_files::new_line(*trace);
    }
  }
  s->found = found;
  state = std::move(s);
  return !found;
}

// The odometer step on the entries 1..k of d and a.
void add_one_in_prefix(const choice_vector& d, choice_vector& a, natural& k, bool& fail) {
  choice_vector dk(1, k), ak(1, k);
  for (natural i = 1; i <= k; ++i) {
    dk(i) = d(i);
    ak(i) = a(i);
  }
  lexicographic_root_enumeration::add_one(dk, ak, k, fail);
  // The bound is ak.last() and not k, because add_one has by now set k to the row from which the
  // reduction resumes.
  for (natural i = 1; i <= ak.last(); ++i) a(i) = ak(i);
}

void put_choice(text_files::file_type* trace, const choice_vector& a) {
  standard_natural_vectors_io::put(*trace, a);
}

// Moves a to the next nonsingular choice. At the top of each pass, the stored rows and pivots
// before row k belong to a(1..k-1), so work restarts at row k and not at row 1. This requires that
// a comes in as the choice the enumeration last reached; only its range is checked.
bool next(double tol, const choice_vector& d, choice_vector& a, text_files::file_type* trace) {
  if (!state || !state->found) return true;
  enumeration_state& s = *state;
  const natural n = a.last();
  if (a.first() != 1 || n != s.n || d.first() != 1 || d.last() != n)
    throw constraint_error("a choice of another system than the enumeration's");
  if (trace != nullptr) {
    text_files::put(*trace, "Calling Get_Next with s =");
    put_choice(trace, a);
  }
  natural k = 0;
  bool fail = false;
  lexicographic_root_enumeration::add_one(d, a, k, fail);
  if (trace != nullptr) {
    text_files::put(*trace, " + 1 =");
    put_choice(trace, a);
    text_files::put(*trace, " row = ");
    put_integer(trace, k);
    text_files::new_line(*trace);
  }
  while (!fail) {
    const vector* h = hyperplane(k, a(k));
    if (h == nullptr) throw constraint_error("a choice beyond the hyperplanes of its equation");
    if (trace != nullptr) {
      text_files::put(*trace, "Retrieving coefficients of system of row = ");
      put_integer(trace, k - 1);
      text_files::new_line(*trace);
      text_files::put(*trace, "Pivots used from row = ");
      put_integer(trace, k);
      text_files::put(*trace, " : ");
      standard_integer_vectors_io::put(*trace, s.getpiv[k]);
      text_files::new_line(*trace);
    }
    if (!try_row(s, k, *h, tol, nullptr)) {
      // The last row is not stored: no row follows it, and the next step reduces an entry at row n
      // or above again.
      if (k == n) return false;
      if (trace != nullptr) {
        text_files::put(*trace, "not singular but row = ");
        put_integer(trace, k);
        text_files::put(*trace, " < ");
        put_integer(trace, n);
        text_files::put_line(*trace, " storing data");
      }
      store(s, k);
      ++k;
      if (trace != nullptr) {
        put_choice(trace, a);
        text_files::put(*trace, " row = ");
        put_integer(trace, k);
        text_files::new_line(*trace);
      }
      continue;
    }
    if (trace != nullptr) {
      text_files::put(*trace, "singular after reduce s =");
      put_choice(trace, a);
      text_files::put(*trace, " + 1 =");
    }
    // A singular row k rules out every choice with the same first k entries, so the step is taken
    // on that prefix. With d = (2,2,3) and a = (1,2,1) singular at row 2, the prefix (1,2) becomes
    // (2,1) and a becomes (2,1,1), skipping (1,2,2) and (1,2,3).
    add_one_in_prefix(d, a, k, fail);
    for (natural i = k + 1; i <= n; ++i) a(i) = 1;
    if (trace != nullptr) {
      put_choice(trace, a);
      text_files::put(*trace, " row = ");
      put_integer(trace, k);
      text_files::new_line(*trace);
    }
  }
  return true;
}

}  // namespace

void initialise() {
  clear();
  get_clear();
}

void init(natural n) {
  if (n < 0) throw constraint_error("a linear-product system of negative dimension");
  // Made before the old system is released, so a failed allocation leaves the old one usable.
  auto s = std::make_unique<equations>(1, n);
  clear();
  rps = std::move(s);
}

natural dimension() { return rps ? rps->last() : 0; }

natural number_of_hyperplanes(natural i) {
  if (!rps) return 0;
  return list_of_vectors::length_of((*rps)(i).first);
}

// The copy lets the caller reuse h. The range of h is not checked here; the solvers read h(0) and
// h(1..n), so it has to be indexed 0..n.
void add_hyperplane(natural i, const vector& h) {
  equation& e = system()(i);
  list_of_vectors::append(e.first, e.last, std::make_shared<vector>(h));
}

equation_list hyperplanes(natural i) { return rps ? (*rps)(i).first : equation_list{}; }

vector get_hyperplane(natural i, natural j) {
  const vector* h = hyperplane(i, j);
  if (h != nullptr) return *h;
  vector zero(0, 0);
  zero(0) = standard_complex_numbers::create(0.0);
  return zero;
}

link_to_vector get_hyperplane_link(natural i, natural j) {
  const equation_list l = node_of(i, j);
  return list_of_vectors::is_null(l) ? nullptr : list_of_vectors::head_of(l);
}

bool linear_system(const choice_vector& choice, matrix& a, vector& b) {
  if (!rps) return true;
  const natural n = rps->last();
  if (choice.first() != 1 || choice.last() != n) return true;
  a = matrix(1, n, 1, n);
  b = vector(1, n);
  for (natural i = 1; i <= n; ++i) {
    const vector* h = hyperplane(i, choice(i));
    // On this path a and b are already resized and partly filled, so their contents mean nothing
    // after a failure.
    if (h == nullptr) return true;
    b(i) = -(*h)(0);
    for (integer k = 1; k <= h->last(); ++k) a(i, k) = (*h)(k);
  }
  return false;
}

// The right-hand side is formed directly in x and solved in place. When the estimate falls below
// tol, x still holds that right-hand side and not a solution; when no system could be formed,
// rcond is 0.
void solve(const choice_vector& choice, double tol, vector& x, double& rcond, bool& fail) {
  matrix a;
  rcond = 0.0;
  fail = linear_system(choice, a, x);
  if (fail) return;
  const natural n = rps->last();
  pivots ipvt(1, n);
  standard_complex_linear_solvers::lufco(a, n, ipvt, rcond);
  fail = !(rcond >= tol);
  if (!fail) standard_complex_linear_solvers::lusolve(a, n, ipvt, x);
}

void solve(solution_list& sols, natural& nl) { nl = choice_solver(nullptr).run(sols); }

void solve(solution_list& sols, const lists_of_integer_vectors::list& pl, natural& nl) {
  nl = choice_solver(&pl).run(sols);
}

standard_complex_polynomials::poly polynomial(const vector& h) {
  standard_complex_polynomials::poly p;
  for (integer j = h.first(); j <= h.last(); ++j) {
    if (j < 0) continue;
    const complex_number& c = h(j);
    if (c.re == 0.0 && c.im == 0.0) continue;
    standard_complex_polynomials::term t;
    t.cf = c;
    // Each term gets its own exponent vector. For h = (3,0,2), indexed 0..2, the result is 3 + 2
    // x_2, with no term for x_1.
    t.dg = std::make_shared<standard_natural_vectors::vector>(1, h.last());
    if (j > 0) (*t.dg)(j) = 1;
    standard_complex_polynomials::add(p, t);
  }
  return p;
}

standard_complex_poly_systems::poly_sys polynomial_system() {
  const natural n = system().last();
  standard_complex_poly_systems::poly_sys p(1, n);
  for (natural i = 1; i <= n; ++i)
    walk_hyperplanes(i, [&](const vector& h, natural position) {
      // The first factor is assigned because p(i) starts as the zero polynomial, and a product
      // with zero would stay zero.
      if (position == 1)
        p(i) = polynomial(h);
      else
        standard_complex_polynomials::mul(p(i), polynomial(h));
      return true;
    });
  return p;
}

void clear() {
  if (!rps) return;
  clear(*rps);
  rps.reset();
}

void clear(equations& s) {
  for (equation& e : s) {
    list_of_vectors::clear(e.first);
    // Resets the tail along with the head, so that the equation does not hold on to a released
    // node through last.
    e.last = e.first;
  }
}

natural count_all_solutions(double tol) { return counter(tol).count(); }

bool get_first(double tol, choice_vector& lpos) { return first(tol, lpos, nullptr); }

bool get_first(text_files::file_type& file, double tol, choice_vector& lpos) {
  return first(tol, lpos, &file);
}

bool get_next(double tol, const choice_vector& d, choice_vector& lpos) {
  return next(tol, d, lpos, nullptr);
}

bool get_next(text_files::file_type& file, double tol, const choice_vector& d,
              choice_vector& lpos) {
  return next(tol, d, lpos, &file);
}

// Steps the choice kept by the module in place. Once the step is taken, lpos receives that choice
// even when fail comes back true, so the flag has to be checked before lpos is used; an early
// refusal leaves lpos alone.
bool get_next(double tol, choice_vector& lpos) {
  if (!state || !state->found || !state->getpos || !state->getdeg) return true;
  const bool fail = next(tol, *state->getdeg, *state->getpos, nullptr);
  lpos = *state->getpos;
  return fail;
}

void get_clear() { state.reset(); }

}  // namespace quellix::standard_linear_product_system
