#include "solutions/standard_complex_solutions.hpp"

#include <cmath>
#include <cstdint>
#include <new>

namespace quellix::standard_complex_solutions {

using namespace list_of_solutions;
using detail::record;

namespace {

// |Re (x - y)| + |Im (x - y)|, computed inline so that no part is tested.
double distance(const complex_number& x, const complex_number& y) {
  return std::fabs(x.re - y.re) + std::fabs(x.im - y.im);
}

// Calls f(record) for every record of sols, front to back.
template <class F>
void for_each_record(const solution_list& sols, F f) {
  for (solution_list t = sols; !is_null(t); t = tail_of(t)) f(record(head_of(t)));
}

// The node after prev, which must exist, goes to the pool with its share of
// its record; prev is linked to the node after it.
void drop_after(solution_list prev) {
  solution_list rest = tail_of(tail_of(prev));
  swap_tail(prev, rest);  // prev is linked to the rest; rest := the dropped node
  solution_list none;
  swap_tail(rest, none);  // the dropped node stands alone
  clear(rest);
}

// The first node of sols goes to the pool; sols continues with its second.
void drop_first(solution_list& sols) {
  solution_list rest;
  swap_tail(sols, rest);
  clear(sols);
  sols = rest;
}

bool matches(const solution_list& sols, const solution& s, double tol) {
  for (solution_list t = sols; !is_null(t); t = tail_of(t))
    if (equal(record(head_of(t)), s, tol)) return true;
  return false;
}

}  // namespace

solution::solution(integer dimension) : n(dimension) {
  if (dimension < 0) throw constraint_error("a solution of negative dimension");
  v = standard_complex_vectors::vector(1, dimension);
}

link_to_solution new_copy(const solution& s) {
  try {
    return std::make_shared<solution>(s);
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
}

bool equal(const solution& s1, const solution& s2, double tol) {
  if (!(s1.t.re == s2.t.re && s1.t.im == s2.t.im)) return false;
  if (s1.n != s2.n) return false;
  for (integer i = 1; i <= s1.n; ++i)
    if (!(distance(s1.v(i), s2.v(i)) < tol)) return false;
  return true;
}

bool equal(const solution_list& s1, const solution_list& s2, double tol) {
  solution_list a = s1, b = s2;
  for (; !is_null(a) && !is_null(b); a = tail_of(a), b = tail_of(b))
    if (!equal(record(head_of(a)), record(head_of(b)), tol)) return false;
  return is_null(a) && is_null(b);
}

bool equal(const solution_array& s1, const solution_array& s2, double tol) {
  if (!s1.same_range(s2)) return false;
  for (std::int64_t k = 0; k < s1.length(); ++k)
    if (!equal(record(s1.data()[k]), record(s2.data()[k]), tol)) return false;
  return true;
}

void equals(solution_list& sols, integer flag, double tol, bool& same) {
  same = false;
  for (solution_list i = sols; !is_null(i); i = tail_of(i)) {
    solution& si = record(head_of(i));
    for (solution_list j = tail_of(i); !is_null(j); j = tail_of(j)) {
      solution& sj = record(head_of(j));
      if (equal(si, sj, tol)) {
        si.m = flag;
        sj.m = flag;
        same = true;
      }
    }
  }
}

void equals(const solution_array& sa, const standard_complex_vectors::vector& x, integer i,
            double tol, integer& j) {
  for (; j < i; ++j) {
    const solution& s = record(sa(j));
    bool close = true;
    for (std::int64_t k = 0; k < x.length() && close; ++k)
      close = distance(s.v(static_cast<integer>(x.first() + k)), x.data()[k]) <= tol;
    if (close) return;
  }
}

bool is_in(const solution_list& sols, const solution& s, double tol) {
  return matches(sols, s, tol);
}

bool is_in(const solution_array& sa, const solution& s, double tol) {
  for (const link_to_solution& ls : sa)
    if (equal(record(ls), s, tol)) return true;
  return false;
}

solution_array create(const solution_list& sols) {
  solution_array sa(1, length_of(sols));
  integer k = 1;
  for_each_record(sols, [&](const solution& s) { sa(k++) = new_copy(s); });
  return sa;
}

solution_list create(const solution_array& sa) {
  solution_list first, last;
  try {
    for (const link_to_solution& ls : sa) append(first, last, record(ls));
  } catch (...) {
    deep_clear(first);
    throw;
  }
  return first;
}

void copy(const solution_list& from, solution_list& to) {
  solution_list first, last;
  try {
    for_each_record(from, [&](const solution& s) { append(first, last, s); });
  } catch (...) {
    deep_clear(first);
    throw;
  }
  deep_clear(to);
  to = first;
}

void copy(const solution_array& from, solution_array& to) {
  if (!from.empty() && !(to.contains(from.first()) && to.contains(from.last())))
    throw constraint_error("the target array does not hold the range of the source");
  for (std::int64_t k = 0; k < to.length(); ++k) {
    const auto i = static_cast<integer>(to.first() + k);
    if (from.contains(i))
      to(i) = from(i) ? new_copy(*from(i)) : nullptr;
    else
      to(i).reset();
  }
}

void add(solution_list& sols, const solution& s, double tol, natural& position) {
  natural count = 0;
  for (solution_list t = sols; !is_null(t); t = tail_of(t)) {
    ++count;
    if (equal(record(head_of(t)), s, tol)) {
      position = count;
      return;
    }
  }
  add(sols, s);
  position = 0;
}

void change(solution_list& sols, natural pos, const solution& s, double tol, natural& other) {
  other = 0;
  if (pos > length_of(sols)) return;
  natural i = 1;
  for (solution_list t = sols; !is_null(t); t = tail_of(t), ++i) {
    solution& r = record(head_of(t));
    if (i == pos) {
      if (s.n != r.n) throw constraint_error("a solution of another dimension");
      r.v = s.v;
      r.t = s.t;
      r.m = s.m;
      return;
    }
    if (equal(r, s, tol)) {
      other = i;
      return;
    }
  }
}

void remove(solution_list& sols, natural i) {
  if (i == 0 || i > length_of(sols)) return;
  if (i == 1) {
    drop_first(sols);
    return;
  }
  solution_list prev = sols;
  for (natural k = 2; k < i; ++k) prev = tail_of(prev);
  drop_after(prev);
}

void remove_all(solution_list& sols, integer flag) {
  while (!is_null(sols) && record(head_of(sols)).m == flag) drop_first(sols);
  if (is_null(sols)) return;
  solution_list kept = sols;
  while (!is_null(tail_of(kept))) {
    if (record(head_of(tail_of(kept))).m == flag)
      drop_after(kept);
    else
      kept = tail_of(kept);
  }
}

natural number(const solution_list& sols, integer flag) {
  natural count = 0;
  for_each_record(sols, [&](const solution& s) { count += s.m == flag ? 1 : 0; });
  return count;
}

link_to_solution retrieve(const solution_list& sols, natural pos) {
  solution_list t = sols;
  for (natural k = 2; k <= pos && !is_null(t); ++k) t = tail_of(t);
  return is_null(t) ? nullptr : head_of(t);
}

void push(const solution_list& from, solution_list& to) {
  for (solution_list t = from; !is_null(t); t = tail_of(t)) construct(head_of(t), to);
}

void append(solution_list& first, solution_list& last, const link_to_solution& ls) {
  generic_lists::append(first, last, ls);
}

void append(solution_list& first, solution_list& last, const solution& s) {
  generic_lists::append(first, last, new_copy(s));
}

void add(solution_list& sols, const solution& s) {
  link_to_solution copy = new_copy(s);
  if (is_null(sols)) {
    construct(std::move(copy), sols);
    return;
  }
  solution_list last = sols;
  while (!is_null(tail_of(last))) last = tail_of(last);
  generic_lists::append(sols, last, std::move(copy));
}

void set_continuation_parameter(solution_list& sols, const complex_number& t) {
  for_each_record(sols, [&](solution& s) { s.t = t; });
}

void change_multiplicity(solution_list& sols, natural pos, integer m) {
  if (link_to_solution ls = retrieve(sols, pos)) ls->m = m;
}

void clear(solution_array& sa) {
  for (link_to_solution& ls : sa) ls.reset();
}

void clear(link_to_solution& ls) { ls.reset(); }

void shallow_clear(solution_list& sols) { list_of_solutions::clear(sols); }

void deep_clear(solution_list& sols) {
  for (solution_list t = sols; !is_null(t); t = tail_of(t)) set_head(t, nullptr);
  list_of_solutions::clear(sols);
}

void clear(array_of_solution_lists& a) {
  for (solution_list& l : a) deep_clear(l);
}

void clear(link_to_array_of_solution_lists& a) {
  if (a) clear(*a);
  a.reset();
}

}  // namespace quellix::standard_complex_solutions
