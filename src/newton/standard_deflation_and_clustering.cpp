/*
 * Refines a list of approximate solutions by Newton steps with deflation, then groups those that
 * coincide. One driver moves a copy of each solution down a shared tree of deflated systems and
 * leaves it at the node where it ended; the other prepares evaluators and derivative tables once
 * and refines the records in place. Clustering waits for the end of the loop, as a group can hold
 * solutions from anywhere in the list.
 */
#include "newton/standard_deflation_and_clustering.hpp"

#include <algorithm>
#include <utility>

#include "newton/standard_deflation_trees.hpp"
#include "newton/standard_deflation_trees_io.hpp"
#include "solutions/standard_multiple_solutions.hpp"

namespace quellix::standard_deflation_methods {

namespace {

namespace los = standard_complex_solutions::list_of_solutions;

// Decides only when two end points count as one; the steps themselves are steered by the callers'
// tolerances.
constexpr double cluster_tolerance = 1.0E-8;

natural unknowns_of(const standard_complex_poly_systems::poly_sys& p) {
  if (p.empty()) throw constraint_error("deflation of a system without equations");
  return static_cast<natural>(standard_complex_polynomials::number_of_unknowns(p(p.first())));
}

void announce(file_type& file, bool output, natural i) {
  if (output) text_files::put_line(file, "SOLUTION #" + std::to_string(i) + " :");
}

// Releases the tree also when an error passes.
struct tree_holder {
  standard_deflation_trees::link_to_node root;
  ~tree_holder() { standard_deflation_trees::clear(root); }
};

}  // namespace

void symbolic_deflation_and_clustering(file_type& file, const std::string& name,
                                       const standard_complex_poly_systems::poly_sys& p,
                                       const standard_complex_solutions::solution_list& sols,
                                       bool output, natural max, natural dmax, double tol_err,
                                       double tol_res, double tol) {
  const natural n = unknowns_of(p);
  tree_holder tree{standard_deflation_trees::create_root(p)};
  natural i = 0;
  for (const auto& s : standard_complex_solutions::records(sols)) {
    // The counter advances in the argument, so it counts also when output is false.
    announce(file, output, ++i);
    // nd does not own its node; the holder above keeps the tree alive while nd moves through it.
    standard_deflation_trees::node* nd = tree.root.get();
    natural k = 0;
    bool reached = false;
    standard_complex_solutions::link_to_solution ls = standard_complex_solutions::new_copy(s);
    // max bounds the steps over all levels together: j does not start again after a deflation.
    for (natural j = 1; j <= max; ++j) {
      natural rank = 0;
      apply_newton_step(file, output, j, nd->f, nd->jf, *ls, tol, rank);
      // ls->n includes multipliers added earlier. With 3 unknowns and rank 1, m is 2 and the next
      // step runs on child 2. This branch skips the convergence test, so a solution deflated at
      // its last step is reported as not reached.
      if (rank < ls->n && k < dmax) {
        ++k;
        if (output)
          text_files::put_line(
              file, "Deflation #" + std::to_string(k) + " for solution " + std::to_string(i));
        const natural m = rank + 1;
        if (!nd->children(m)) {
          if (output) standard_deflation_trees_io::add_multiplier_symbols(k, m);
          standard_deflation_trees::create_child(*nd, m);
        }
        nd = nd->children(m).get();
        ls = deflate_solution(file, m, output, nd->s, ls);
      } else if (ls->err <= tol_err || ls->res <= tol_res) {
        reached = true;
        break;
      }
    }
    if (output)
      text_files::put_line(
          file, std::string("Convergence criteria") +
                    (reached ? " are reached for solution " : " NOT reached for solution ") +
                    std::to_string(i) + ".");
    standard_complex_solutions::append(nd->sols, nd->last, ls);
  }
  // Must come before the write, so that the tree is written with its multiplicities.
  standard_multiple_solutions::compute_multiplicities(*tree.root, cluster_tolerance, n);
  standard_deflation_trees_io::write(file, name, *tree.root);
}

void algorithmic_deflation_and_clustering(file_type& file, const std::string&,
                                          const standard_complex_poly_systems::poly_sys& p,
                                          standard_complex_solutions::solution_list& sols,
                                          bool output, natural max, natural dmax, double, double,
                                          double tol) {
  if (los::is_null(sols)) return;
  const natural n = unknowns_of(p);
  // dmax = 5 gives order 3; dmax = 0 gives order 0, while the tables below are still built for
  // order 1.
  const integer order = std::min<natural>(dmax, 3);
  const eval_poly_sys ef = standard_complex_poly_sysfun::create(p);
  standard_complex_jaco_matrices::jaco_mat jm = standard_complex_jaco_matrices::create(p);
  // Must be created before jm is moved into the tables.
  const eval_jaco_mat jf = standard_complex_jaco_matrices::create(jm);
  const derivative_tables tables(std::move(jm), std::max<integer>(order, 1), n);
  deflation d(ef, jf, tables.remember, tables.keys, order, tol, n, static_cast<natural>(p.last()));
  natural i = 0;
  for (auto& s : standard_complex_solutions::records(sols)) {
    announce(file, output, ++i);
    (void)deflate_levels(&file, output, max, d, s);
  }
  // Multiplicities are counted first: once duplicates are gone, the group sizes can no longer be
  // seen.
  standard_multiple_solutions::compute_multiplicities(sols, cluster_tolerance, n);
  standard_multiple_solutions::remove_duplicates(sols, cluster_tolerance, n);
}

}  // namespace quellix::standard_deflation_methods
