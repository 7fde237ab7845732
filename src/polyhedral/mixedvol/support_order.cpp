/*
 * Runs the mixed-cell search with the supports rearranged and hands back the result as if the
 * caller's order had been searched. mixedvol_in_order drives it: permute builds the rearranged
 * arrays, find_cells fills a local stack, cells_in_caller_labels translates that stack into one
 * flat array, and push_in_search_order sorts the cells, pushes them and sums their volumes. Until
 * that last step the caller's stack is untouched, so a failed first attempt can be dropped and the
 * search repeated in the caller's order. search_order and is_identity work on the order alone.
 */
#include "polyhedral/mixedvol/support_order.hpp"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "numbers/errors.hpp"

namespace quellix::support_order {

permuted_supports permute(integer nsup, const ivector& mixture, const ivector& sup_start,
                          const vecvec& points, const fvector& lifting,
                          const std::vector<integer>& order) {
  // With exactly nsup entries, each in range and none seen twice, the order must be a permutation;
  // the size test comes first because seen is sized from order.
  require(static_cast<integer>(order.size()) == nsup,
          "support_order.permute: not one entry per support");
  std::vector<bool> seen(order.size(), false);
  for (const integer i : order) {
    require(i >= 0 && i < nsup && !seen[static_cast<std::size_t>(i)],
            "support_order.permute: not a permutation of the supports");
    seen[static_cast<std::size_t>(i)] = true;
  }
  const integer npts = sup_start(nsup);
  permuted_supports p{ivector(0, nsup - 1), ivector(0, nsup), vecvec(0, npts - 1),
                      fvector(0, npts - 1), std::vector<integer>(static_cast<std::size_t>(npts))};
  integer next = 0;
  for (integer k = 0; k < nsup; ++k) {
    const integer i = order[static_cast<std::size_t>(k)];
    p.mixture(k) = mixture(i);
    p.sup_start(k) = next;
    // The points of a support stay in their own sequence, and caller_point records where each came
    // from. With sup_start (0, 3, 5) and order (1, 0), the new starts are (0, 2, 5) and
    // caller_point is (3, 4, 0, 1, 2).
    for (integer q = sup_start(i); q < sup_start(i + 1); ++q, ++next) {
      p.points(next) = points(q);
      p.lifting(next) = lifting(q);
      p.caller_point[static_cast<std::size_t>(next)] = q;
    }
  }
  p.sup_start(nsup) = next;
  return p;
}

std::vector<integer> search_order(const std::vector<integer>& sizes) {
  std::vector<integer> order(sizes.size());
  std::iota(order.begin(), order.end(), integer{0});
  auto size = [&](integer i) { return sizes[static_cast<std::size_t>(i)]; };
  const auto binomial =
      std::find_if(order.begin(), order.end(), [&](integer i) { return size(i) == 2; });
  const auto rest = binomial == order.end() ? order.begin() : order.begin() + 1;
  // Rotating, rather than swapping, keeps the other supports in their relative sequence, which the
  // stable sort then preserves among equal sizes. Sizes (5, 2, 7, 2) give (1, 0, 2, 3) here and
  // (1, 2, 0, 3) after the sort: a second support of two points is sorted like the rest.
  if (binomial != order.end()) std::rotate(order.begin(), binomial, binomial + 1);
  std::stable_sort(rest, order.end(), [&](integer a, integer b) { return size(a) > size(b); });
  return order;
}

bool is_identity(const std::vector<integer>& order) {
  for (std::size_t k = 0; k < order.size(); ++k)
    if (order[k] != static_cast<integer>(k)) return false;
  return true;
}

namespace {

// The cells of the stack (emptied) in the caller's labels, one after the
// other, cs labels each: the group of the support searched k-th goes where
// the caller's support order(k) has its group; a group keeps its order,
// which permuting the supports leaves increasing.
std::vector<integer> cells_in_caller_labels(integer nsup, integer cs, const ivector& mixture,
                                            const permuted_supports& p,
                                            const std::vector<integer>& order,
                                            cell_stack::cellstack& found) {
  // The place within a cell where each caller support's group begins, a group having mixture(i) +
  // 1 labels: mixture (1, 2) gives offsets 0, 2, 5.
  std::vector<integer> offset(static_cast<std::size_t>(nsup) + 1, 0);
  for (integer i = 0; i < nsup; ++i)
    offset[static_cast<std::size_t>(i) + 1] = offset[static_cast<std::size_t>(i)] + mixture(i) + 1;
  // Sized from found.count before the loop below starts popping.
  std::vector<integer> all(static_cast<std::size_t>(found.count) * static_cast<std::size_t>(cs));
  std::size_t base = 0;
  while (!cell_stack::cs_isempty(found)) {
    // A reference into the top cell of the stack, so its labels must be read out before cs_pop at
    // the end of the round.
    const ivector& labels = *cell_stack::cs_cur(found);
    integer from = labels.first();
    for (integer k = 0; k < nsup; ++k) {
      std::size_t to =
          base + static_cast<std::size_t>(
                     offset[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])]);
      for (integer h = 0; h <= p.mixture(k); ++h)
        all[to++] = p.caller_point[static_cast<std::size_t>(labels(from++))];
    }
    base += static_cast<std::size_t>(cs);
    cell_stack::cs_pop(found);
  }
  return all;
}

}  // namespace

void mixedvol_in_order(integer dim, integer nsup, integer cs, const ivector& mixture,
                       const ivector& sup_start, const vecvec& points, const fvector& lifting,
                       const std::vector<integer>& order, cell_stack::cellstack& cells,
                       integer& cell_count, integer& volume, mixed_volume::search_counts* counts,
                       bool look_ahead_on, unsigned workers) {
  auto in_callers_order = [&] {
    mixed_volume::mixedvol(dim, nsup, cs, mixture, sup_start, points, lifting, cells, cell_count,
                           volume, counts, look_ahead_on, workers);
  };
  if (nsup <= 1 || is_identity(order)) return in_callers_order();
  require(cs == mixed_volume::cell_size(nsup, mixture) && cells.size == cs,
          "support_order.mixedvol_in_order: a cell size that does not fit the type of mixture");
  const permuted_supports p = permute(nsup, mixture, sup_start, points, lifting, order);
  cell_stack::cellstack found;
  cell_stack::cs_init(found, cs);
  integer found_count = 0;
  std::int64_t lines = 0;
  // Cells found before a failure stay in the local stack and are discarded with it. The value -1
  // merely makes lines nonzero, so an exception and a written message lead to the same fallback,
  // whose own exceptions do reach the caller.
  try {
    lines = mixed_volume::find_cells(dim, nsup, cs, p.mixture, p.sup_start, p.points, p.lifting,
                                     found, found_count, counts, true, workers);
  } catch (...) {
    lines = -1;
  }
  if (lines != 0) return in_callers_order();
  // Volumes are computed from the caller's mixture and points, which match the translated labels;
  // found_count is not used, as the cells are counted again while they are pushed.
  push_in_search_order(dim, nsup, cs, mixture, points,
                       cells_in_caller_labels(nsup, cs, mixture, p, order, found), cells,
                       cell_count, volume);
}

void push_in_search_order(integer dim, integer nsup, integer cs, const ivector& mixture,
                          const vecvec& points, const std::vector<integer>& all,
                          cell_stack::cellstack& cells, integer& cell_count, integer& volume) {
  const auto size = static_cast<std::size_t>(cs);
  // Sorts cell numbers instead of moving the blocks of labels, so cs must be positive and divide
  // the length of all. With cs = 3 and cells (0,3,5), (0,2,7), (0,2,6), rank becomes (2, 1, 0).
  std::vector<std::size_t> rank(all.size() / size);
  std::iota(rank.begin(), rank.end(), std::size_t{0});
  std::sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) {
    const integer* u = all.data() + a * size;
    const integer* v = all.data() + b * size;
    return std::lexicographical_compare(u, u + size, v, v + size);
  });
  cell_count = 0;
  volume = 0;
  ivector cell(0, cs - 1);
  for (const std::size_t c : rank) {
    std::copy_n(all.data() + c * size, size, cell.data());
    cell_stack::cs_push(cells, cell);
    // cellvol takes the running total and returns the new one, so the sequence of calls matters.
    volume = mixed_volume::cellvol(dim, nsup, points, mixture, cell, volume);
    ++cell_count;
  }
}

}  // namespace quellix::support_order
