/*
 * Sorts the labels 1..n into factors by walking through candidate subsets and keeping those that
 * pass a trace test. Both forms of factor run the same loop, which asks next_disjoint_factor for a
 * candidate; that one steps with next_factor and skips sets that meet an accepted factor. The
 * stepping relies on increasing label vectors, which is why join sorts its result. A search ends
 * when the enumeration reaches the full set, not as soon as the labels are used up.
 */
#include "components/combinatorial_factorization.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "components/monodromy_component_breakup.hpp"
#include "numbers/errors.hpp"
#include "numbers/timing_package.hpp"

namespace quellix::combinatorial_factorization {

namespace {

namespace tf = text_files;

constexpr double tolerance = 1.0e-8;
// The report shows the test of the first rejected candidates only, and
// then counts them, as their number grows exponentially with n.
constexpr natural reported_rejections = 16;

void put_labels(tf::file_type& file, const natural_vector& f) {
  for (integer i = f.first(); i <= f.last(); ++i) tf::put(file, " " + std::to_string(f(i)));
}

natural_vector labels(std::initializer_list<natural> l) {
  natural_vector res(1, static_cast<integer>(l.size()));
  integer i = 0;
  for (natural x : l) res(++i) = x;
  return res;
}

// The buffer has room for n labels while a candidate may be shorter; what follows position len can
// be left from an earlier candidate.
natural_vector prefix(const natural_vector& buf, natural len) {
  natural_vector res(1, len);
  for (integer i = 1; i <= len; ++i) res(i) = buf(i);
  return res;
}

// The index ranges count too, so a set that grew by one label differs from its predecessor.
// Equality is the sign that next_factor has nothing more to give.
bool same(const natural_vector& a, const natural_vector& b) {
  if (a.first() != b.first() || a.last() != b.last()) return false;
  for (integer i = a.first(); i <= a.last(); ++i)
    if (a(i) != b(i)) return false;
  return true;
}

bool covered(const std::vector<natural_vector>& accepted, natural k) {
  return std::any_of(accepted.begin(), accepted.end(),
                     [k](const natural_vector& f) { return is_in(f, k); });
}

vecvec as_list(const std::vector<natural_vector>& accepted, integer last) {
  vecvec res(1, last);
  for (integer i = 1; i <= static_cast<integer>(accepted.size()) && i <= last; ++i)
    res(i) = std::make_shared<natural_vector>(accepted[static_cast<std::size_t>(i - 1)]);
  return res;
}

// Each candidate carries the lowest label not yet in a factor, since that label has to belong to
// some factor. With n = 4 the search tries {1}, {1,2}, {1,3}; if {1,3} passes, it goes on with {2}
// and then {2,4}.
vecvec do_factor(tf::file_type* file, natural n, const array_of_standard_sample_lists& grid) {
  timing_package::timing_widget timer;
  if (file) timing_package::tstart(timer);
  std::vector<natural_vector> accepted;
  vecvec list = as_list(accepted, n);  // the accepted factors, null past them
  natural_vector buf(1, n);
  natural_vector cand = labels({1});
  natural rejected = 0;
  while (true) {
    // Read before rejected is raised, so the 16th rejection is still written in full.
    const bool full = file && rejected < reported_rejections;
    const bool pass =
        full ? monodromy_component_breakup::certify_factor(*file, tolerance, cand, grid)
             : monodromy_component_breakup::certify_factor(tolerance, cand, grid);
    if (!pass) ++rejected;
    if (full || (file && pass)) {
      tf::put(*file, pass ? "  Accepted factor :" : "  Rejected factor :");
      put_labels(*file, cand);
      tf::new_line(*file);
    }
    if (pass) {
      accepted.push_back(cand);
      // Accepted factors are disjoint and non-empty, so there are at most n of them and the index
      // stays within the list. The entry is a copy, which leaves cand free to change.
      list(static_cast<integer>(accepted.size())) = std::make_shared<natural_vector>(cand);
      if (!covered(accepted, 1)) {
        cand = labels({1});
        continue;
      }
      // Restarting behind {1} brings up the smallest free label as a set of one.
      const natural len = next_disjoint_factor(n, list, labels({1}), buf);
      if (len == 0) break;
      cand = prefix(buf, len);
    } else {
      const natural len = next_disjoint_factor(n, list, cand, buf);
      if (len == 0) break;
      natural_vector next = prefix(buf, len);
      const natural low = cand(cand.first());
      // The next free set may have lost the lowest label: after {1,4} with n = 4 comes {2,3}, and
      // putting 1 back gives {1,2,3}. Neither next nor low meets an accepted factor, so the joined
      // set does not either, and being longer than next it still moves the search forward.
      cand = is_in(next, low) ? std::move(next) : join(next, low);
    }
  }
  vecvec res = as_list(accepted, static_cast<integer>(accepted.size()));
  if (file) {
    timing_package::tstop(timer);
    if (rejected > reported_rejections)
      tf::put_line(*file, "Rejected candidates not shown : " +
                              std::to_string(rejected - reported_rejections));
    tf::put(*file, "Factorization found : ");
    write(*file, res);
    tf::new_line(*file, 2);
    tf::put_line(*file, "The decomposition : ");
    write_labels(*file, res);
    tf::new_line(*file);
    timing_package::print_times(*file, timer, "combinatorial factorization");
  }
  return res;
}

}  // namespace

natural number_of_factors(const vecvec& factors) {
  natural res = 0;
  for (integer i = factors.first(); i <= factors.last(); ++i)
    if (factors(i)) ++res;
  return res;
}

void write_labels(tf::file_type& file, const vecvec& factors) {
  tf::put(file, std::to_string(number_of_factors(factors)));
  tf::new_line(file);
  for (integer i = factors.first(); i <= factors.last(); ++i) {
    if (!factors(i)) continue;
    const natural_vector& f = *factors(i);
    tf::put(file, std::to_string(f.last() - f.first() + 1) + " :");
    put_labels(file, f);
    tf::new_line(file);
  }
}

void write(tf::file_type& file, const vecvec& factors) {
  bool first = true;
  for (integer i = factors.first(); i <= factors.last(); ++i) {
    if (!factors(i)) continue;
    // Written before a factor and not after it, so null entries at the end leave no trailing bar.
    if (!first) tf::put(file, " |");
    put_labels(file, *factors(i));
    first = false;
  }
}

// Tries three moves in turn: raise the last label, else raise the rightmost label with a gap
// behind it and pack the rest after it, else begin the sets one label longer. With n = 5, (1,3,4)
// gives (1,3,5), (1,4,5) gives (2,3,4), and (3,4,5) gives (1,2,3,4).
natural_vector next_factor(natural n, const natural_vector& f) {
  const integer a = f.first(), m = f.last();
  natural_vector res(f);
  if (f(m) < n) {
    res(m) = f(m) + 1;
    return res;
  }
  for (integer i = m - 1; i >= a; --i) {
    // When this fails, labels i..m form an unbroken run that ends at n, so none of them can be
    // raised.
    if (f(i) < f(i + 1) - 1) {
      res(i) = f(i) + 1;
      for (integer j = i + 1; j <= m; ++j) res(j) = res(j - 1) + 1;
      return res;
    }
  }
  const integer len = m - a + 1;
  if (len >= n) return res;
  natural_vector longer(1, len + 1);
  for (integer i = 1; i <= len + 1; ++i) longer(i) = i;
  return longer;
}

natural_vector sort(const natural_vector& f) {
  natural_vector res(f);
  std::vector<natural> v;
  for (integer i = f.first(); i <= f.last(); ++i) v.push_back(f(i));
  std::sort(v.begin(), v.end());
  for (integer i = f.first(); i <= f.last(); ++i)
    res(i) = v[static_cast<std::size_t>(i - f.first())];
  return res;
}

// Puts k behind the last label and then sorts: joining 2 to (1,4) goes through (1,4,2) to (1,2,4).
natural_vector join(const natural_vector& f, natural k) {
  if (is_in(f, k)) return f;
  natural_vector res(f.first(), f.last() + 1);
  for (integer i = f.first(); i <= f.last(); ++i) res(i) = f(i);
  res(res.last()) = k;
  return sort(res);
}

bool is_in(const natural_vector& f, natural k) {
  for (integer i = f.first(); i <= f.last(); ++i)
    if (f(i) == k) return true;
  return false;
}

bool is_disjoint(const natural_vector& f1, const natural_vector& f2) {
  for (integer i = f2.first(); i <= f2.last(); ++i)
    if (is_in(f1, f2(i))) return false;
  return true;
}

// Null entries are passed over, so the partly filled list of do_factor can be handed in as it is.
bool is_disjoint(const vecvec& factors, const natural_vector& f) {
  for (integer i = factors.first(); i <= factors.last(); ++i)
    if (factors(i) && !is_disjoint(*factors(i), f)) return false;
  return true;
}

natural next_disjoint_factor(natural n, const vecvec& factors, const natural_vector& f,
                             natural_vector& buf) {
  if (buf.first() > 1 || buf.last() < n)
    throw constraint_error("next_disjoint_factor: the buffer must hold positions 1.." +
                           std::to_string(n));
  // f itself is not tested. The walk takes one candidate at a time, so a long stretch of sets that
  // meet accepted factors costs a step for each.
  natural_vector cand = f;
  while (true) {
    natural_vector next = next_factor(n, cand);
    if (same(next, cand)) return 0;
    if (is_disjoint(factors, next)) {
      const natural len = next.last() - next.first() + 1;
      for (integer i = 1; i <= len; ++i) buf(i) = next(next.first() + i - 1);
      return len;
    }
    cand = std::move(next);
  }
}

// For n = 3 the order is 1, 2, 3, 1 2, 1 3, 2 3, 1 2 3; there are 2^n - 1 lines in general.
void enumerate_factors(natural n) {
  tf::file_type& out = tf::current_output();
  natural_vector cand = labels({1});
  while (true) {
    put_labels(out, cand);
    tf::new_line(out);
    natural_vector next = next_factor(n, cand);
    if (same(next, cand)) return;
    cand = std::move(next);
  }
}

vecvec factor(natural n, const array_of_standard_sample_lists& grid) {
  return do_factor(nullptr, n, grid);
}

vecvec factor(tf::file_type& file, natural n, const array_of_standard_sample_lists& grid) {
  return do_factor(&file, n, grid);
}

}  // namespace quellix::combinatorial_factorization
