/*
 * Keeps the grouping of point labels and turns the outcome of a monodromy loop into joins of
 * groups. Two vectors of complex values compared by map give a label map; add_map feeds its pairs
 * through is_connected to connect, which finds both slots, merges their labels and empties the
 * later slot. Slot numbers therefore stay put while joins go on, and remove_empty_entries closes
 * the gaps afterwards. The writers and the counter pass over emptied slots.
 */
#include "components/monodromy_partitions.hpp"

#include <cmath>
#include <memory>

#include "numbers/standard_integer_numbers_io.hpp"
#include "vectors/standard_natural_vectors_io.hpp"

namespace quellix::monodromy_partitions {

namespace tf = text_files;
using standard_natural_vectors::link_to_vector;

namespace {

// The slot of the group that holds x, 0 when there is none.
integer slot_of(const vecvec& deco, natural x) {
  for (integer k = deco.first(); k <= deco.last(); ++k)
    if (deco(k) && is_in(*deco(k), x)) return k;
  return 0;
}

void put_natural(tf::file_type& file, natural x) { standard_integer_numbers_io::put(file, x); }

// The group lines of write_factors, with what write_end adds to each.
template <class End>
void write_groups(tf::file_type& file, const vecvec& deco, End write_end) {
  put_natural(file, number_of_factors(deco));
  tf::new_line(file);
  for (const link_to_vector& g : deco) {
    if (!g) continue;
    put_natural(file, static_cast<natural>(g->length()));
    tf::put(file, " : ");
    standard_natural_vectors_io::put(file, *g);
    write_end(*g);
    tf::new_line(file);
  }
}

}  // namespace

link_to_vecvec init_factors(integer d) {
  // A negative d is raised to 0 so that the range is 1..0; the loop below then does not run.
  auto res = std::make_shared<vecvec>(1, d < 0 ? 0 : d);
  for (integer i = 1; i <= d; ++i) {
    natural_vector g(1, 1);
    g(1) = i;
    (*res)(i) = std::make_shared<natural_vector>(std::move(g));
  }
  return res;
}

natural_vector map(const standard_complex_vectors::vector& a,
                   const standard_complex_vectors::vector& b, double tol) {
  natural_vector res(a.first(), a.last());
  for (integer i = a.first(); i <= a.last(); ++i) {
    res(i) = 0;
    for (integer j = b.first(); j <= b.last(); ++j) {
      // The parts are tested one by one, so with tol 1e-8 a gap of 0.9e-8 in both still matches,
      // though the modulus of the difference is about 1.27e-8.
      if (std::abs(a(i).re - b(j).re) < tol && std::abs(a(i).im - b(j).im) < tol) {
        res(i) = j;
        // A matched j stays available to later entries, so two entries of a can map to the same j.
        break;
      }
    }
  }
  return res;
}

void write_map(tf::file_type& file, const natural_vector& map) {
  tf::put_line(file, "The map of monodromy loops : ");
  for (integer i = map.first(); i <= map.last(); ++i) {
    standard_integer_numbers_io::put(file, i, 3);
    tf::put(file, " -> ");
    put_natural(file, map(i));
    tf::new_line(file);
  }
}

bool is_connected(const vecvec& deco, natural i, natural j) {
  for (const link_to_vector& g : deco) {
    if (!g) continue;
    // Groups are disjoint, so the first one that holds either label settles the answer.
    if (is_in(*g, i)) return is_in(*g, j);
    if (is_in(*g, j)) return false;
  }
  return false;
}

natural_vector merge_sort(const natural_vector& a, const natural_vector& b) {
  const std::int64_t total = a.length() + b.length();
  // Equal entries are both kept, so the length is the plain sum: 1 4 merged with 2 3 6 gives 1 2 3
  // 4 6 over 1..5.
  natural_vector res(a.first(), static_cast<integer>(a.first() + total - 1));
  integer ia = a.first(), ib = b.first(), k = res.first();
  while (ia <= a.last() && ib <= b.last()) res(k++) = a(ia) < b(ib) ? a(ia++) : b(ib++);
  while (ia <= a.last()) res(k++) = a(ia++);
  while (ib <= b.last()) res(k++) = b(ib++);
  return res;
}

void connect(link_to_vecvec& deco, natural i, natural j) {
  if (!deco) return;
  vecvec& d = *deco;
  const integer si = slot_of(d, i), sj = slot_of(d, j);
  if (si == 0 || sj == 0 || si == sj) return;
  // With i in slot 5 and j in slot 2, s is 2 and t is 5: the union lands in slot 2 and slot 5
  // becomes null. The union is built before slot s is overwritten, since the merge still reads the
  // old group there.
  const integer s = si < sj ? si : sj, t = si < sj ? sj : si;
  auto joined = std::make_shared<natural_vector>(merge_sort(*d(s), *d(t)));
  d(s) = std::move(joined);
  d(t).reset();
}

void add_map(link_to_vecvec& deco, natural& nf, const natural_vector& map) {
  if (!deco) {
    nf = 0;
    return;
  }
  // On three singletons the map 2 1 3 joins slots 1 and 2 at k = 1, finds them connected at k = 2,
  // and leaves 3 alone, so nf becomes 2.
  for (integer k = map.first(); k <= map.last(); ++k)
    if (map(k) > 0 && !is_connected(*deco, k, map(k))) connect(deco, k, map(k));
  nf = number_of_factors(*deco);
}

natural number_of_factors(const vecvec& deco) {
  natural res = 0;
  for (const link_to_vector& g : deco)
    if (g) ++res;
  return res;
}

void write_factors(tf::file_type& file, const vecvec& deco) {
  write_groups(file, deco, [](const natural_vector&) {});
}

void write_factors(tf::file_type& file, const vecvec& deco, const natural_vector& m) {
  write_groups(file, deco, [&](const natural_vector& g) {
    tf::put(file, " : m = ");
    // The first label stands for its group, so the group must not be empty and m needs an entry
    // for that label.
    put_natural(file, m(g(g.first())));
  });
}

void assign_legend(link_to_vecvec& deco, const natural_vector& legend) {
  if (!deco) return;
  // Labels are rewritten in place and not sorted again; the groups stay increasing, as merge_sort
  // expects, only if the legend keeps the order of the labels.
  for (const link_to_vector& g : *deco) {
    if (!g) continue;
    for (natural& x : *g)
      if (x >= legend.first() && x <= legend.last()) x = legend(x);
  }
}

void merge(link_to_vecvec& deco, const link_to_vecvec& sub) {
  if (!sub) return;
  for (const link_to_vector& g : *sub) {
    if (!g || g->empty()) continue;
    // Linking the others to the first label is enough, because joins through a common label end in
    // one group: 2 5 7 gives the pairs 2-5 and 2-7.
    const natural f = (*g)(g->first());
    for (integer k = g->first() + 1; k <= g->last(); ++k)
      if (deco && !is_connected(*deco, f, (*g)(k))) connect(deco, f, (*g)(k));
  }
}

void remove_empty_entries(link_to_vecvec& deco) {
  if (!deco) return;
  const integer first = deco->first();
  // The new array is filled with copies before the old partition is cleared. Groups in slots 1, 3
  // and 4 move to 1..3.
  auto res = std::make_shared<vecvec>(first, first + number_of_factors(*deco) - 1);
  integer k = first;
  for (const link_to_vector& g : *deco)
    if (g) (*res)(k++) = std::make_shared<natural_vector>(*g);
  standard_natural_vecvecs::deep_clear(deco);
  deco = std::move(res);
}

bool is_in(const natural_vector& v, natural x) {
  for (const natural y : v)
    if (y == x) return true;
  return false;
}

}  // namespace quellix::monodromy_partitions
