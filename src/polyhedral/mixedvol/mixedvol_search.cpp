/*
 * Solves the linear program of one tree node, keeps work counts per level and runs the search on
 * one thread. For each first point, search_in_turn fills level 1 of the walker's tree and starts
 * walk, which calls form to put candidates on the level below and hands finished cells to push.
 * These steps share the walker's tree and tables, so level 1 is reset, filled and renewed, in that
 * order, before a walk.
 */
#include "polyhedral/mixedvol/mixedvol_search.hpp"

#include "numbers/errors.hpp"

namespace quellix::mixedvol_search {

walker::walker(const search_data& in)
    : in_(in),
      t(in.dim, in.sup_start(in.nsup), in.cs, in.rows),
      ahead(t),
      cell_points(0, in.cs - 1) {
  index_tree_lp::it_lp_init(tree, in.nsup, in.mixture);
  mixed_volume::level_table(in.dim, in.nsup, in.cs, in.mixture, t);
  matrix& a0 = *t.level_matrix(0);
  // Row k is the negated point k with its lifting in column dim: point (2, 3) with lifting 0.5
  // gives -2, -3, 0.5.
  for (integer k = 0; k < in.sup_start(in.nsup); ++k) {
    double* row = a0.row(k);
    for (integer j = 0; j < in.dim; ++j) row[j] = -static_cast<double>((*in.points(k))(j));
    row[in.dim] = in.lifting(k);
  }
  reset_counts();
}

void walker::reset_counts() {
  // Without counting the vectors stay empty and must not be indexed. With it, 0 means no node,
  // since nodes are numbered from 1.
  if (!in_.counting) return;
  const auto size = static_cast<std::size_t>(in_.cs);
  for (auto* v : counted_vectors(counts)) v->assign(size, 0);
  on_path.assign(size, 0);
  path_programs.assign(size, 0);
  counted.assign(size, 0);
}

void walker::form(integer l, bool look, bool counting) {
  const search_data& in = in_;
  const index_tree_lp::indexnode* fixed = index_tree_lp::it_fixedidxndptr(tree);
  t.fixed_index(l) = fixed->point_index;
  counting = counting && in.counting;
  if (l == 1) {
    t.fixed_point(1) = t.fixed_index(1);
    const integer status =
        form_lp::form_lp1(in.dim, in.nsup, in.mixture, in.sup_start, in.relation, t);
    // The running tally is also the starting one, so level 1 adds no programs, implied rows or
    // pivots.
    if (counting) count(1, status != 0, t.work.done);
    return;
  }
  require(fixed->lp_data != nullptr, "mixed_volume.mixedvol: a node without LP data");
  integer first = 0, last = 0, d = 0;
  const one_level_lp::tally before = t.work.done;
  integer status = 0;
  // The cheap tests come first, as no_cell_below runs only if they hold. A skipped node keeps
  // status 0: it counts as formed and skipped, not as pruned.
  if (look && in.look_ahead_on && l >= 3 &&
      t.level_support(l) + (t.level_last(l) == 1 ? 2 : 1) < in.nsup && ahead.worth_testing(l) &&
      ahead.no_cell_below(in.nsup, in.mixture, in.sup_start, in.relation, t, l, *fixed->lp_data)) {
    if (counting) ++counts.skipped[static_cast<std::size_t>(l)];
  } else {
    status = form_lp::form_lp(in.dim, in.nsup, in.mixture, in.sup_start, in.relation, t, l,
                              *fixed->lp_data, first, last, d);
    // A nonzero status prunes the node: no program is solved, so the level below gets no
    // candidates from here.
    if (status == 0) {
      const one_level_lp::tally start = t.work.done;
      one_level_lp::one_level_lp(first, last, *t.active_rows(l), d, *t.level_matrix(l), in.dim,
                                 t.lp_point, t.basis_inverse, t.basis_index, tree, t.work);
      ahead.searched(l, t.work.done.programs - start.programs + t.work.done.pivots - start.pivots);
    }
  }
  if (counting) count(l, status != 0, before);
}

void walker::count(integer l, bool pruned, const one_level_lp::tally& before) {
  const auto at = static_cast<std::size_t>(l);
  on_path[at] = ++counts.formed[at];
  if (pruned) ++counts.pruned[at];
  path_programs[at] = t.work.done.programs - before.programs;
  counts.programs[at] += path_programs[at];
  counts.implied[at] += t.work.done.implied - before.implied;
  counts.pivots[at] += t.work.done.pivots - before.pivots;
}

void walker::count_cell(std::size_t first_level) {
  for (std::size_t at = first_level; at < on_path.size(); ++at) {
    // With two cells below node 7 of a level, the first stores 7 in counted and the second finds
    // it there and adds nothing.
    if (counted[at] == on_path[at]) continue;
    counted[at] = on_path[at];
    ++counts.productive[at];
    counts.productive_programs[at] += path_programs[at];
  }
}

void add_counts(search_counts& to, search_counts& from) {
  const auto a = walker::counted_vectors(to);
  const auto b = walker::counted_vectors(from);
  for (std::size_t k = 0; k < a.size(); ++k)
    for (std::size_t l = 0; l < a[k]->size() && l < b[k]->size(); ++l) (*a[k])[l] += (*b[k])[l];
}

void search_in_turn(const search_data& in, zero_index_tree::l0_iml& level_zero,
                    cell_stack::cellstack& cells, integer& cell_count, integer& volume,
                    search_counts* counts) {
  walker w(in);
  w.t.work.log.keeping = in.lines != nullptr;
  auto push = [&](const ivector& cell) {
    cell_stack::cs_push(cells, cell);
    // If cellvol throws, the cell is already on the stack but not yet in cell_count.
    if (in.lines == nullptr)
      volume = mixed_volume::cellvol(in.dim, in.nsup, in.points, in.mixture, cell, volume);
    ++cell_count;
  };
  for (;;) {
    index_tree_lp::indexnode* head = index_tree_lp::it_resetcurlevelto1(w.tree);
    if (!zero_index_tree::l0_migrate(level_zero, head)) break;
    index_tree_lp::it_renewnp1(w.tree);
    w.walk(push);
  }
  if (in.lines != nullptr) *in.lines += static_cast<std::int64_t>(w.t.work.log.lines.size());
  if (counts != nullptr) add_counts(*counts, w.counts);
}

}  // namespace quellix::mixedvol_search
