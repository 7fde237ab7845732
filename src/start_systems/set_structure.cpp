#include "start_systems/set_structure.hpp"

#include <memory>
#include <vector>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::set_structure {

namespace {

using set = ranged_arrays::ranged_array<bool>;
using set_equations = ranged_arrays::ranged_array<set>;
using set_system = ranged_arrays::ranged_array<set_equations>;

natural n = 0;
std::unique_ptr<set_system> ls;

set_system& structure() {
  if (!ls) throw constraint_error("no set structure");
  return *ls;
}

set& set_of(natural i, natural j) { return structure()(i)(j); }

// The search of b: depth-first over the equations, the sets of each in
// increasing order, a candidate tested against every combination of the
// sets chosen before it.
class tuples {
 public:
  explicit tuples(lists_of_integer_vectors::list* l) : l_(l), choice_(1, n) {
    if (l_ != nullptr)
      for (last_ = *l_;
           !lists_of_integer_vectors::is_null(last_) &&
           !lists_of_integer_vectors::is_null(lists_of_integer_vectors::tail_of(last_));
           last_ = lists_of_integer_vectors::tail_of(last_)) {
      }
  }

  natural count() {
    structure();
    search(1);
    return count_;
  }

 private:
  void search(natural i) {
    if (i > n) {
      count_ = standard_integer_linear_solvers::arithmetic::plus(count_, 1);
      if (l_ != nullptr) lists_of_integer_vectors::append(*l_, last_, choice_);
      return;
    }
    for (natural j = 1; j <= number_of_sets(i); ++j) {
      if (i > 1 && !acceptable(i, set_of(i, j))) continue;
      choice_(i) = j;
      search(i + 1);
    }
  }

  // Whether s together with every k of the sets chosen for equations
  // 1..i-1 holds at least k + 1 unknowns, for k = 1..i-1.
  bool acceptable(natural i, const set& s) {
    std::vector<bool> in(static_cast<std::size_t>(n) + 1, false);
    natural size = 0;
    for (natural k = 1; k <= n; ++k)
      if (s(k)) {
        in[k] = true;
        ++size;
      }
    return combinations(i, 1, 0, in, size);
  }

  // Adds each chosen set from equation e on to the union in (of size size,
  // holding taken chosen sets besides the candidate) and checks the union.
  bool combinations(natural i, natural e, natural taken, const std::vector<bool>& in,
                    natural size) {
    for (natural q = e; q < i; ++q) {
      std::vector<bool> more = in;
      natural grown = size;
      const set& t = set_of(q, choice_(q));
      for (natural k = 1; k <= n; ++k)
        if (t(k) && !more[k]) {
          more[k] = true;
          ++grown;
        }
      if (grown < taken + 2) return false;
      if (!combinations(i, q + 1, taken + 1, more, grown)) return false;
    }
    return true;
  }

  lists_of_integer_vectors::list* l_;
  lists_of_integer_vectors::list last_;
  standard_integer_vectors::vector choice_;
  natural count_ = 0;
};

}  // namespace

void initialise() { clear(); }

void init(const standard_natural_vectors::vector& ns) {
  const auto length = static_cast<natural>(ns.length());
  auto s = std::make_unique<set_system>(1, length);
  for (natural i = 1; i <= length; ++i) {
    const natural k = ns.unchecked(ns.first() + i - 1);
    (*s)(i) = set_equations(1, k < 0 ? 0 : k);
    for (set& x : (*s)(i)) x = set(1, length);
  }
  ls = std::move(s);
  n = length;
}

void add(natural i, natural j, natural k) { set_of(i, j)(k) = true; }

void remove(natural i, natural j, natural k) { set_of(i, j)(k) = false; }

bool is_in(natural i, natural j, natural k) { return set_of(i, j)(k); }

natural number_of_sets(natural i) { return structure()(i).last(); }

natural dimension() { return n; }

bool empty() { return !ls; }

void clear() {
  ls.reset();
  n = 0;
}

natural b() { return tuples(nullptr).count(); }

natural b(lists_of_integer_vectors::list& l) { return tuples(&l).count(); }

}  // namespace quellix::set_structure
