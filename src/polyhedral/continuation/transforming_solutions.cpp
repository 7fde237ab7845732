#include "polyhedral/continuation/transforming_solutions.hpp"

#include "numbers/errors.hpp"

namespace quellix::transforming_solutions {

namespace sl = standard_complex_solutions::list_of_solutions;

namespace {

// The coordinates of s with c inserted at i, into r (of dimension s.n + 1).
void fill(const complex_number& c, integer i, const solution& s, solution& r) {
  require(r.n == s.n + 1, "a solution of another dimension than the first");
  r.t = s.t;
  r.m = s.m;
  r.err = s.err;
  r.rco = s.rco;
  r.res = s.res;
  for (integer k = 1; k <= r.n; ++k) r.v(k) = k < i ? s.v(k) : (k == i ? c : s.v(k - 1));
}

// A new list of a heap copy of f(s) for every record s of l, in order.
template <class F>
solution_list mapped(const solution_list& l, F f) {
  solution_list first, last;
  try {
    for (const auto& ls : items(l)) standard_complex_solutions::append(first, last, f(*ls));
  } catch (...) {
    standard_complex_solutions::deep_clear(first);
    throw;
  }
  return first;
}

}  // namespace

void transform(const transformation& t, solution& s) { transformations::apply(t, s.v); }

solution transformed(const transformation& t, const solution& s) {
  solution r = s;
  transform(t, r);
  return r;
}

void transform(const transformation& t, solution_list& l) {
  for (const auto& ls : items(l)) transform(t, *ls);
}

solution_list transformed(const transformation& t, const solution_list& l) {
  return mapped(l, [&t](const solution& s) { return transformed(t, s); });
}

solution insert(const complex_number& c, integer i, const solution& s) {
  solution r(s.n + 1);
  fill(c, i, s, r);
  return r;
}

void insert(const complex_number& c, integer i, solution_list& l) {
  if (sl::is_null(l)) return;
  // One scratch record of the dimension of the first solution serves all.
  solution scratch(sl::head_of(l)->n + 1);
  solution_list result = mapped(l, [&](const solution& s) -> const solution& {
    fill(c, i, s, scratch);
    return scratch;
  });
  sl::clear(l);
  l = result;
}

solution_list inserted(const complex_number& c, integer i, const solution_list& l) {
  return mapped(l, [&](const solution& s) { return insert(c, i, s); });
}

solution_list insert(const standard_complex_vectors::vector& c, integer i, const solution& s) {
  solution_list first, last;
  try {
    for (integer j = c.first(); j <= c.last(); ++j)
      standard_complex_solutions::append(first, last, insert(c(j), i, s));
  } catch (...) {
    standard_complex_solutions::deep_clear(first);
    throw;
  }
  return first;
}

}  // namespace quellix::transforming_solutions
