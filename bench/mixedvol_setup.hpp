#pragma once
// The allocations of the working storage that the MixedVol search makes
// before its walk: the relation table with the level-zero list it fills,
// the index tree, the level tables and the cell vector (the size of the
// level matrices does not change their count). Subtracted from the
// allocations of a whole search, they leave those of the walk, when both
// follow a search over the same supports: the nodes and LP records of the
// storage then come from those that the index tree keeps for reuse in both
// counts. Needs the counting operator new of
// tests/common/allocation_counting.cpp.
#include <cstddef>

#include "../tests/common/allocation_counting.hpp"
#include "polyhedral/mixedvol/form_lp.hpp"
#include "polyhedral/mixedvol/index_tree_lp.hpp"
#include "polyhedral/mixedvol/relation_table.hpp"
#include "polyhedral/mixedvol/zero_index_tree.hpp"

namespace bench_mixedvol {

inline std::size_t setup_allocations(quellix::integer dim, quellix::integer nsup,
                                     const quellix::standard_integer_vectors::vector& mixture,
                                     const quellix::standard_integer_vectors::vector& starts,
                                     const quellix::standard_integer_vecvecs::vecvec& points,
                                     const quellix::standard_floating_vectors::vector& lifting,
                                     quellix::integer cs) {
  using namespace quellix;
  const integer n = starts(nsup);
  quellix_test::counting_scope scope;
  relation_table::boolean_matrix relation(0, n - 1, 0, n - 1);
  zero_index_tree::l0_iml list;
  zero_index_tree::l0_iml_init(list);
  index_tree_lp::it_lp tree;
  index_tree_lp::it_lp_init(tree, nsup, mixture);
  relation_table::reltable(dim, nsup, points, starts, lifting, relation, list);
  form_lp::level_tables tables(dim, n, cs, n);
  standard_integer_vectors::vector cell(0, cs - 1);
  return scope.count();
}

}  // namespace bench_mixedvol
