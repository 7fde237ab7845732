/*
 * Runs question-and-answer sessions that refine a root by Newton steps and deflate the system when
 * the user asks for it. Both kinds of dialogue share one step loop, newton_run, and the list
 * versions draw their starting points one by one through for_each_root. The symbolic path carries
 * a growing polynomial system and point; the algorithmic path keeps p as it is and extends a
 * deflation record with a level per deflation. Each round must begin with a Newton run, because
 * the rank it leaves behind fixes the number of multipliers, rank + 1, of a deflation that
 * follows.
 */
#include "newton/standard_deflation_dialogues.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "newton/standard_deflation_trees_io.hpp"
#include "numbers/communications_with_user.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/standard_complex_vectors_io.hpp"

namespace quellix::standard_deflation_methods {

namespace {

namespace los = standard_complex_solutions::list_of_solutions;

// One bound for three things that have to agree: the order of the derivative tables, the size
// passed to each deflation record, and the test that refuses a further level in algorithmic_root.
constexpr integer most_levels = 3;

// Any answer other than 'y' counts as no, so the callers stop or move on unless the user agrees
// outright.
bool yes(const std::string& question) {
  text_files::put(question);
  return communications_with_user::ask_yes_or_no() == 'y';
}

// The count is taken from the first equation alone, so the equations must share the same unknowns.
// An empty system has no first equation to ask, hence the exception before the access.
natural unknowns_of(const poly_sys& p) {
  if (p.empty()) throw constraint_error("a dialogue on a system without equations");
  return static_cast<natural>(standard_complex_polynomials::number_of_unknowns(p(p.first())));
}

// What a step shows: its correction, inverse condition, residual and
// numerical rank.
struct shown_results {
  double err, rco, res;
  natural rank;
};

// The run of steps: step(i) makes step i, its singular values in s, and
// returns its results; shown is the point displayed.
template <class Step>
void newton_run(file_type& file, const vector& s, const vector& shown, double tol, Step&& step) {
  // The question comes after the step, so at least one step is made and the caller's results are
  // set when the run ends. There is no upper limit on i; only the answer ends the loop.
  for (natural i = 1;; ++i) {
    // s and shown refer to vectors that the step itself overwrites, so the step has to come before
    // the displays or they would show the values of the step before.
    const shown_results r = step(i);
    text_files::put_line("The singular values : ");
    standard_complex_vectors_io::put_line(text_files::current_output(), s);
    display_results_of_one_newton_step(text_files::current_output(), shown, tol, r.err, r.rco,
                                       r.res, r.rank, i);
    display_results_of_one_newton_step(file, shown, tol, r.err, r.rco, r.res, r.rank, i);
    if (!yes("Do you want another iteration ? (y/n) ")) return;
  }
}

// The roots of a list dialogue: the coordinates of the solutions of sols,
// or, for an empty list, one point read from the current input.
struct roots {
  roots(const poly_sys& p, const standard_complex_solutions::solution_list& list) : next(list) {
    if (!los::is_null(list)) return;
    const natural n = unknowns_of(p);
    text_files::put_line("Give " + std::to_string(n) + " complex numbers to start at :");
    typed = vector(1, n);
    standard_complex_vectors_io::get(typed);
    given = true;
  }
  // The next point; false when there is none.
  bool take(vector& z) {
    // A typed point is handed out once: clearing given sends the next call to the list, which is
    // empty in that case, and take then returns false.
    if (given) {
      z = typed;
      given = false;
      return true;
    }
    if (los::is_null(next)) return false;
    z = standard_complex_solutions::record(los::head_of(next)).v;
    // The list moves on only after the coordinates of its head have been assigned to z; the nodes
    // themselves are left as they are.
    next = los::tail_of(next);
    return true;
  }
  // Looks ahead without consuming a point, so that for_each_root can tell whether there is a next
  // root to offer.
  bool more() const { return given || !los::is_null(next); }

  standard_complex_solutions::solution_list next;
  vector typed;
  bool given = false;
};

// The loop over the roots: root(i, z, question) handles root i.
template <class Root>
void for_each_root(const poly_sys& p, const standard_complex_solutions::solution_list& sols,
                   Root&& root) {
  roots r(p, sols);
  vector z;
  for (natural i = 1; r.take(z); ++i) {
    root(i, z, "Do you want to continue on this root ? (y/n) ");
    // The order of the tests keeps the question from appearing after the last root. With two
    // solutions, root 1 is followed by "Move on to root #2", and root 2 by a plain return.
    if (!r.more() || !yes("Move on to root #" + std::to_string(i + 1) + " ? (y/n) ")) return;
  }
}

// The symbolic dialogue on one root, number i.
void symbolic_root(file_type& file, natural i, const poly_sys& p, const vector& z, double tol,
                   const std::string& continue_question) {
  // Point and system are copied because the loop changes them, while z belongs to the caller and
  // the untouched p is needed again by write_results next to its deflated form.
  standard_complex_vectors::link_to_vector x = std::make_shared<vector>(z);
  auto lp = std::make_shared<poly_sys>(p.first(), p.last());
  standard_complex_poly_systems::copy(p, *lp);
  // k counts the deflations of this root and c those of corank one. nq1 and nv1 keep the number of
  // equations and unknowns from just before the first corank-one deflation; they start afresh for
  // each root.
  natural k = 0, c = 0, nq1 = 0, nv1 = 0;
  double err = 0.0, rco = 0.0, res = 0.0;
  natural rank = 0;
  for (;;) {
    interactive_symbolic_newton(file, *lp, *x, tol, err, rco, res, rank);
    if (yes("Do you want to deflate ? (y/n) ")) {
      const natural m = rank + 1;
      text_files::put("The number of multipliers : " + std::to_string(m));
      // With 3 coordinates and rank 2, m is 3 and the corank is one; with rank 1, m is 2 and the
      // corank printed below is 3 - 2 + 1 = 2.
      const bool corank_one = m == x->last();
      if (corank_one) {
        text_files::put_line(", corank 1.");
        if (c == 0) {
          c = 1;
          // These sizes must be read before deflate_corank_one is given lp, since later rounds
          // need those of the system as it stood here. A deflation of higher corank in between
          // does not reset them.
          nq1 = lp->last();
          nv1 = unknowns_of(*lp);
        } else {
          ++c;
        }
        deflate_corank_one(lp, c, nq1, nv1);
      } else {
        text_files::put_line(", corank " + std::to_string(x->last() - m + 1) + ".");
        deflate(lp, m);
      }
      ++k;
      // The first corank-one deflation still takes the general branch with m multipliers. From the
      // second on, the fit is given nv1 multipliers and rows from nq1 + 1: after a first one on 3
      // equations in 3 unknowns, that is 3 multipliers and row 4.
      if (corank_one && c >= 2) {
        standard_deflation_trees_io::add_multiplier_symbols(k, nv1);
        add_multipliers_for_corank_one(text_files::current_output(), true, x, *lp, nq1 + 1, nv1);
      } else {
        standard_deflation_trees_io::add_multiplier_symbols(k, m);
        add_multipliers(text_files::current_output(), true, x, *lp, m);
      }
    } else if (!yes(continue_question)) {
      // Each pass starts with a Newton run and no deflation has followed it here, so err, rco and
      // res belong to exactly this x and this system.
      write_results(file, i, p, *lp, *x, err, rco, res);
      return;
    }
  }
}

// The work data of the algorithmic dialogues, made once per dialogue.
// The Jacobian matrix of p, announcing the remember table made from it.
standard_complex_jaco_matrices::jaco_mat announced_jacobian(const poly_sys& p) {
  text_files::put_line("creating a remember table for Jacobian matrices up to order " +
                       std::to_string(most_levels) + "...");
  return standard_complex_jaco_matrices::create(p);
}

// Shared by the roots of a list, so the tables are built once. Members are initialised in the
// order of their declaration and tables reads n, so n has to stay declared before it.
struct algorithmic_work {
  explicit algorithmic_work(const poly_sys& p)
      : n(unknowns_of(p)),
        ef(standard_complex_poly_sysfun::create(p)),
        jf(standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(p))),
        tables(announced_jacobian(p), most_levels, n) {}

  natural n;
  eval_poly_sys ef;
  eval_jaco_mat jf;
  derivative_tables tables;
};

// The algorithmic dialogue on one root, with a fresh deflation record.
void algorithmic_root(file_type& file, algorithmic_work& w, const poly_sys& p, const vector& z,
                      double tol, const std::string& continue_question) {
  deflation d(w.ef, w.jf, w.tables.remember, w.tables.keys, most_levels, tol, w.n,
              static_cast<natural>(p.last()));
  d.x(0) = std::make_shared<vector>(z);
  // Clears whichever tree is current on each way out of the function, an exception included.
  struct tree_holder {
    link_to_eval_tree tree;
    ~tree_holder() { standard_evaluate_deflation::clear(tree); }
  } t;
  // A reference, not a copy: raising k below also raises the level count inside the deflation
  // record.
  integer& k = d.levels;
  double err = 0.0, rco = 0.0, res = 0.0;
  natural rank = 0;
  for (;;) {
    // At level 0 there is no tree yet, so the run works on p directly; from level 1 on it
    // evaluates through the tree and the data of the record.
    if (k == 0)
      interactive_symbolic_newton(file, p, *d.x(0), tol, err, rco, res, rank);
    else
      interactive_algorithmic_newton(file, w.ef, w.jf, t.tree, w.tables.remember, w.tables.keys, k,
                                     d.nv, d.nq, d.nm, d.B, d.h, d.x, tol, err, rco, res, rank);
    if (yes("Do you want to deflate ? (y/n) ")) {
      // A refusal leaves k and the data alone. Answering y to the question that follows leads to
      // another Newton run at the same level.
      if (k == most_levels) {
        text_files::put_line("No more than " + std::to_string(most_levels) +
                             " deflations : the request is refused.");
        if (!yes(continue_question)) return;
        continue;
      }
      const natural m = rank + 1;
      text_files::put_line("The number of multipliers : " + std::to_string(m));
      // The level is raised first because the tree, the symbols and the data below are all made
      // for the new number: the first deflation turns k from 0 into 1 and creates the tree of
      // level 1.
      ++k;
      // The holder clears only the tree it points to at the end, so the old one has to be released
      // before the pointer is overwritten.
      standard_evaluate_deflation::clear(t.tree);
      t.tree = standard_evaluate_deflation::create(k);
      standard_deflation_trees_io::add_multiplier_symbols(k, m);
      add_deflation_data(k, m, d.nv, d.nq, d.nm, d.B, d.h);
      (void)add_multipliers(text_files::current_output(), true, w.tables.remember, w.tables.keys, k,
                            d.nv, d.nq, d.nm, d.B, d.h, d.x);
    } else if (!yes(continue_question)) {
      return;
    }
  }
}

}  // namespace

void interactive_symbolic_newton(file_type& file, const poly_sys& f, vector& x, double tol,
                                 double& err, double& rco, double& res, natural& rank) {
  // f stays fixed during the run, so its evaluable form and that of its Jacobian matrix are made
  // once, ahead of the steps.
  const eval_poly_sys ef = standard_complex_poly_sysfun::create(f);
  const eval_jaco_mat jf =
      standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(f));
  // The length for 5 equations in 3 unknowns is min(6, 3) = 3, and for 2 equations in 4 unknowns
  // min(3, 4) = 3.
  vector s(
      1, std::min<integer>(static_cast<integer>(f.length()) + 1, static_cast<integer>(x.length())));
  newton_run(file, s, x, tol, [&](natural) {
    one_symbolic_newton_step(file, ef, jf, x, tol, s, err, rco, res, rank);
    return shown_results{err, rco, res, rank};
  });
}

void interactive_algorithmic_newton(file_type& file, const eval_poly_sys& f,
                                    const eval_jaco_mat& jf, const link_to_eval_tree& tree,
                                    const remember_tree& remember, const keys_table& keys,
                                    natural k, const naturals& nv, const naturals& nq,
                                    const naturals& nm, const vecmat& B, const vecvec& h, vecvec& x,
                                    double tol, double& err, double& rco, double& res,
                                    natural& rank) {
  // z has the nv(k) coordinates of the whole deflated point and is what the run displays, whereas
  // x is the sequence indexed by level that the caller keeps.
  vector z(1, nv(k));
  vector s(1, std::min<integer>(nq(k) + 1, nv(k)));
  newton_run(file, s, z, tol, [&](natural) {
    one_algorithmic_newton_step(file, f, jf, tree, remember, keys, k, nv, nq, nm, B, h, x, z, tol,
                                s, err, rco, res, rank);
    return shown_results{err, rco, res, rank};
  });
}

void interactive_symbolic_deflation(file_type& file, const poly_sys& p, const vector& z,
                                    double tol) {
  // A single root gets number 1, which appears in the heading of its results block.
  symbolic_root(file, 1, p, z, tol, "Do you want to continue ? (y/n) ");
}

void interactive_symbolic_deflation(file_type& file, const poly_sys& p,
                                    const standard_complex_solutions::solution_list& sols,
                                    double tol) {
  for_each_root(p, sols, [&](natural i, const vector& z, const char* question) {
    symbolic_root(file, i, p, z, tol, question);
  });
}

void interactive_algorithmic_deflation(file_type& file, const poly_sys& p, const vector& z,
                                       double tol) {
  algorithmic_work w(p);
  algorithmic_root(file, w, p, z, tol, "Do you want to continue ? (y/n) ");
}

void interactive_algorithmic_deflation(file_type& file, const poly_sys& p,
                                       const standard_complex_solutions::solution_list& sols,
                                       double tol) {
  // Built before the loop, so the message about the remember table precedes any request for
  // starting numbers, and the roots share the tables.
  algorithmic_work w(p);
  for_each_root(p, sols, [&](natural, const vector& z, const char* question) {
    algorithmic_root(file, w, p, z, tol, question);
  });
}

void write_results(file_type& file, natural i, const poly_sys& p, const poly_sys& dp,
                   const vector& x, double err, double rco, double res) {
  text_files::new_line(file);
  text_files::put_line(file, "DEFLATED SYSTEM #" + std::to_string(i) + " :");
  standard_deflation_trees_io::write_deflated_system(file, p, dp);
  text_files::new_line(file);
  text_files::put_line(file, "THE SOLUTIONS :");
  text_files::put_line(file, "1  " + std::to_string(x.length()));
  standard_complex_solutions::solution s(static_cast<integer>(x.length()));
  s.t = standard_complex_numbers::create(1.0);
  s.m = 1;
  // Shifts the index, as s.v counts from 1 while x may start elsewhere: for a range 0..2, j = 1
  // reads x(0).
  for (integer j = 1; j <= s.n; ++j) s.v(j) = x(x.first() + j - 1);
  s.err = err;
  s.rco = rco;
  s.res = res;
  standard_complex_solutions::solution_list sols, last;
  standard_complex_solutions::append(sols, last, s);
  // The list has to be cleared by hand, so a failure while writing clears it too before the
  // exception travels on.
  try {
    standard_complex_solutions_io::put(file, sols);
  } catch (...) {
    standard_complex_solutions::deep_clear(sols);
    throw;
  }
  standard_complex_solutions::deep_clear(sols);
}

}  // namespace quellix::standard_deflation_methods
