#pragma once
// The depth-first search of the pruning methods, over the twins. Level k
// tries the faces of support k in order on copies of its parent's working
// data (storage made once per level for the whole search), counts a branch
// cut by dependent edges or by infeasible inequalities as a failure and a
// kept one as a success, and hands every leaf to the twin. Twin gives the
// working data and the steps:
//   Twin::state (the matrices and pivots of one level, copied by assign),
//   Twin::create_equalities(state, face, neq, nineq) -> bool,
//   Twin::update_inequalities(state, k, first, neq, nineq, face) -> nineq,
//   Twin::infeasible(state, neq, nineq) -> bool,
//   Twin::leaf(state, chosen faces).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "numbers/errors.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::generic_pruning_methods {

// Point t of a face (a link to a vecvec of links to points).
template <class Face>
const auto& point_of(const Face& f, integer t) {
  const auto& p = (*f)(t);
  require(p != nullptr, "a face without its point");
  return *p;
}

// to := from, entry by entry, both of one shape.
template <class Matrix>
void copy_into(const Matrix& from, Matrix& to) {
  for (integer i = from.first_row(); i <= from.last_row(); ++i)
    for (integer j = from.first_column(); j <= from.last_column(); ++j)
      to.unchecked(i, j) = from.unchecked(i, j);
}

// The sum over k of (number of points of lifted(k)) - mix(k) - 1, at least 0.
template <class Mix, class Lifted>
integer number_of_inequalities(const Mix& mix, const Lifted& lifted) {
  require(lifted.first() <= mix.first() && mix.last() <= lifted.last(),
          "fewer lifted supports than the type of mixture");
  std::int64_t m = 0;
  for (integer k = mix.first(); k <= mix.last(); ++k)
    m += static_cast<std::int64_t>(generic_lists::length_of(lifted(k))) - mix(k) - 1;
  require(m <= INT32_MAX, "too many inequalities");
  return m < 0 ? 0 : static_cast<integer>(m);
}

// The arguments of a search: n >= 1, and the face lists, lifted supports
// and counts covering the type of mixture.
template <class Mix, class Faces, class Lifted, class Counts>
void require_arguments(integer n, const Mix& mix, const Faces& faces, const Lifted& lifted,
                       const Counts& success, const Counts& failure) {
  require(n >= 1, "no unknowns");
  require(mix.first() == 1 && faces.first() <= 1 && mix.last() <= faces.last() &&
              lifted.first() <= 1 && mix.last() <= lifted.last(),
          "fewer face lists or lifted supports than the type of mixture");
  require(success.first() <= 1 && mix.last() <= success.last() && failure.first() <= 1 &&
              mix.last() <= failure.last(),
          "counts shorter than the type of mixture");
}

template <class Twin, class Face, class FaceLists, class Counts>
class search {
 public:
  using state = typename Twin::state;
  using face = Face;

  // levels[0] is the state at the root; the others are made like it.
  search(Twin& twin, const FaceLists& faces, integer r, Counts& success, Counts& failure,
         const state& root)
      : twin_(twin),
        faces_(faces),
        r_(r),
        success_(success),
        failure_(failure),
        levels_(static_cast<std::size_t>(r) + 1, root),
        chosen_(1, r) {}

  void run() { level(1, 0, 0); }

 private:
  void level(integer k, integer neq, integer nineq) {
    if (k > r_) {
      twin_.leaf(levels_[static_cast<std::size_t>(r_)], chosen_);
      return;
    }
    const state& parent = levels_[static_cast<std::size_t>(k - 1)];
    state& here = levels_[static_cast<std::size_t>(k)];
    for (const face& f : items(faces_(k))) {
      chosen_(k) = f;
      Twin::assign(here, parent);
      integer new_neq = neq;
      if (!twin_.create_equalities(here, f, new_neq, nineq)) {
        failure_(k) += 1.0;
        continue;
      }
      const integer new_nineq = twin_.update_inequalities(here, k, neq + 1, new_neq, nineq, f);
      if (twin_.infeasible(here, new_neq, new_nineq)) {
        failure_(k) += 1.0;
        continue;
      }
      success_(k) += 1.0;
      level(k + 1, new_neq, new_nineq);
    }
  }

  Twin& twin_;
  const FaceLists& faces_;
  integer r_;
  Counts& success_;
  Counts& failure_;
  std::vector<state> levels_;
  ranged_arrays::ranged_array<face> chosen_;
};

}  // namespace quellix::generic_pruning_methods
