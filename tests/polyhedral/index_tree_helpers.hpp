#pragma once
// Building index trees in a given state for the tests of the MixedVol
// modules, a snapshot of a tree's whole state, and what a call writes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "numbers/text_files.hpp"
#include "polyhedral/mixedvol/index_tree_lp.hpp"

namespace quellix::index_tree_test {

using namespace quellix::index_tree_lp;

// The entries of a vector or the rows of a matrix, for comparisons.
template <class T, class C>
std::vector<T> values(const generic_vectors::vector<T, C>& v) {
  return std::vector<T>(v.begin(), v.end());
}
inline std::vector<std::vector<double>> values(const matrix& m) {
  std::vector<std::vector<double>> rows;
  for (integer i = m.first_row(); i <= m.last_row(); ++i) {
    rows.emplace_back();
    for (integer j = m.first_column(); j <= m.last_column(); ++j) rows.back().push_back(m(i, j));
  }
  return rows;
}

// Links new nodes with the given points behind the fixed node of level 1
// (as the level-zero list does), with point first for that node, and takes
// them up.
inline void link_level1(it_lp& tree, integer first, std::initializer_list<integer> points) {
  indexnode* head = it_resetcurlevelto1(tree);
  head->point_index = first;
  indexnode* last = head;
  for (integer p : points) {
    auto* node = new indexnode;
    indexnode_init(*node, p, nullptr);
    last->next = node;
    last = node;
  }
  it_renewnp1(tree);
}

// The points of a level's list from its fixed node on, spares included.
inline std::vector<integer> chain(const it_lp& tree, integer level) {
  std::vector<integer> points;
  for (const indexnode* n = tree.level_heads(level); n != nullptr; n = n->next)
    points.push_back(n->point_index);
  return points;
}

// The active part: the candidates after the fixed node up to level_lasts.
inline std::vector<integer> candidates(const it_lp& tree, integer level) {
  std::vector<integer> points;
  const indexnode* head = tree.level_heads(level);
  if (head == nullptr || tree.level_lasts(level) == head) return points;
  for (const indexnode* n = head->next; n != nullptr; n = n->next) {
    points.push_back(n->point_index);
    if (n == tree.level_lasts(level)) break;
  }
  return points;
}

// The node of a candidate of a level.
inline const indexnode* node_of(const it_lp& tree, integer level, integer point) {
  for (const indexnode* n = tree.level_heads(level)->next; n != nullptr; n = n->next)
    if (n->point_index == point) return n;
  return nullptr;
}

// The number of records in a level's LP list.
inline int records(const it_lp& tree, integer level) {
  int count = 0;
  for (const lppl* n = tree.lp_lists(level)->next; n != nullptr; n = n->next) ++count;
  return count;
}

// What run writes on the current output.
inline std::string written_by(auto run) {
  text_files::file_type out;
  text_files::create_string(out);
  {
    text_files::redirect_output guard(out);
    run();
  }
  return out.text();
}

// Everything a tree holds, links as addresses.
struct snapshot {
  integer current_level;
  std::vector<integer> counts, cells;
  std::vector<std::vector<const void*>> lists, lp;
  std::vector<const void*> lasts, cursors;
  bool operator==(const snapshot&) const = default;
};

inline snapshot take(const it_lp& tree) {
  snapshot s;
  s.current_level = tree.current_level;
  for (integer level = 0; level < tree.level_count; ++level) {
    s.counts.push_back(tree.point_counts(level));
    s.cells.push_back(tree.cell_points(level));
    std::vector<const void*> nodes, lp;
    for (const indexnode* n = tree.level_heads(level); n != nullptr; n = n->next) {
      nodes.push_back(n);
      nodes.push_back(n->lp_data);
    }
    for (const lppl* n = tree.lp_lists(level); n != nullptr; n = n->next) lp.push_back(n);
    s.lists.push_back(nodes);
    s.lp.push_back(lp);
    s.lasts.push_back(tree.level_lasts(level));
  }
  s.cursors = {tree.lp_cursor, tree.current_node, tree.previous_node};
  return s;
}

}  // namespace quellix::index_tree_test
