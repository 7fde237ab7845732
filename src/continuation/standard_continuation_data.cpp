#include "continuation/standard_continuation_data.hpp"

#include <utility>

namespace quellix::standard_continuation_data {

namespace sols_list = standard_complex_solutions::list_of_solutions;
namespace arrays_list = lists_of_solu_info_arrays;

namespace {

const solution& record(const link_to_solution& s) {
  if (!s) throw constraint_error("a path record without its solution");
  return *s;
}

// The linked record, after it took the path's diagnostics.
solution& with_diagnostics(const solu_info& s) {
  if (!s.solution) throw constraint_error("a path record without its solution");
  solution& r = *s.solution;
  r.err = s.abs_correction;
  r.rco = s.rcond;
  r.res = s.abs_residual;
  return r;
}

template <class A, class B>
void require_same_range(const A& a, const B& b) {
  if (a.first() != b.first() || a.last() != b.last())
    throw constraint_error("arrays of different index ranges");
}

link_to_solution shared(const link_to_solution& s) {
  record(s);
  return s;
}

link_to_solution copied(const link_to_solution& s) { return std::make_shared<solution>(record(s)); }

// Path records over 1..length of sols, entry k holding make(k-th link).
template <class Make>
solu_info_array from_list(const solution_list& sols, Make make) {
  solu_info_array r(1, sols_list::length_of(sols));
  integer k = 1;
  for (auto t = sols; !sols_list::is_null(t); t = sols_list::tail_of(t))
    r.unchecked(k++).solution = make(sols_list::head_of(t));
  return r;
}

template <class Make>
solu_info_array from_array(const solution_array& sa, Make make) {
  solu_info_array r(sa.first(), sa.last());
  for (integer i = sa.first(); i <= sa.last(); ++i) r.unchecked(i).solution = make(sa.unchecked(i));
  return r;
}

// The solutions of s in index order, each link made by make after the
// diagnostics were written.
template <class Make>
solution_list to_list(const solu_info_array& s, Make make) {
  solution_list first, last;
  for (const solu_info& e : s) {
    with_diagnostics(e);
    standard_complex_solutions::append(first, last, make(e.solution));
  }
  return first;
}

template <class Make>
solution_array to_array(const solu_info_array& s, Make make) {
  solution_array r(s.first(), s.last());
  for (integer i = s.first(); i <= s.last(); ++i) {
    with_diagnostics(s.unchecked(i));
    r.unchecked(i) = make(s.unchecked(i).solution);
  }
  return r;
}

// A new array with the entries 1..count of work (records shared).
link_to_solu_info_array head_part(const solu_info_array& work, integer count) {
  auto r = std::make_shared<solu_info_array>(1, count);
  for (integer i = 1; i <= count; ++i) r->unchecked(i) = work.unchecked(i);
  return r;
}

void append_link(solu_info_array_list& first, solu_info_array_list& last,
                 const link_to_solu_info_array& sa) {
  arrays_list::append(first, last, sa);
}

}  // namespace

solu_info shallow_create(const link_to_solution& s) {
  solu_info r;
  r.solution = shared(s);
  return r;
}

solu_info deep_create(const solution& s) {
  solu_info r;
  r.solution = std::make_shared<solution>(s);
  return r;
}

solu_info_array shallow_create(const solution_array& sa) { return from_array(sa, shared); }
solu_info_array deep_create(const solution_array& sa) { return from_array(sa, copied); }
solu_info_array shallow_create(const solution_list& sols) { return from_list(sols, shared); }
solu_info_array deep_create(const solution_list& sols) { return from_list(sols, copied); }

link_to_solution shallow_create(const solu_info& s) {
  with_diagnostics(s);
  return s.solution;
}

solution deep_create(const solu_info& s) { return with_diagnostics(s); }

solution_array shallow_create(const solu_info_array& s) { return to_array(s, shared); }
solution_array deep_create(const solu_info_array& s) { return to_array(s, copied); }
solution_list shallow_create_list(const solu_info_array& s) { return to_list(s, shared); }

solution_list deep_create_list(const solu_info_array& s) { return to_list(s, copied); }

solu_info_array_list create(const solution_list& sols, natural size) {
  const natural len = sols_list::length_of(sols);
  solu_info_array_list first, last;
  if (len <= size) {
    append_link(first, last, std::make_shared<solu_info_array>(deep_create(sols)));
    return first;
  }
  if (size < 1) throw constraint_error("solution list cut into arrays of no entry");
  solu_info_array work(1, size);
  integer count = 0;
  for (auto t = sols; !sols_list::is_null(t); t = sols_list::tail_of(t)) {
    if (count == size) {
      append_link(first, last, head_part(work, size));
      count = 1;
    } else {
      ++count;
    }
    solu_info& e = work.unchecked(count);
    e = solu_info{};
    e.solution = copied(sols_list::head_of(t));
  }
  if (count >= 1) append_link(first, last, head_part(work, count));
  return first;
}

solu_info_array_list create(const solu_info_array& sa) {
  return create(std::make_shared<solu_info_array>(sa));
}

solu_info_array_list create(const link_to_solu_info_array& sa) {
  solu_info_array_list l;
  arrays_list::construct(sa, l);
  return l;
}

void append(solu_info_array_list& first, solu_info_array_list& last, const solu_info_array& sa) {
  append_link(first, last, std::make_shared<solu_info_array>(sa));
}

solution_list concat(const solu_info_array_list& l) {
  solution_list first, last;
  for (auto t = l; !arrays_list::is_null(t); t = arrays_list::tail_of(t)) {
    const link_to_solu_info_array& sa = arrays_list::head_of(t);
    if (!sa) continue;
    for (const solu_info& e : *sa) {
      with_diagnostics(e);
      standard_complex_solutions::append(first, last, e.solution);
    }
  }
  return first;
}

void copy(const solu_info_array& s, solution_array& sa) {
  require_same_range(s, sa);
  for (const solu_info& e : s) record(e.solution);
  standard_complex_solutions::clear(sa);
  for (integer i = s.first(); i <= s.last(); ++i) sa.unchecked(i) = copied(s.unchecked(i).solution);
}

void copy(const solution_array& sa, solu_info_array& s) {
  require_same_range(sa, s);
  for (const link_to_solution& e : sa) record(e);
  for (integer i = sa.first(); i <= sa.last(); ++i) {
    s.unchecked(i).solution = copied(sa.unchecked(i));
  }
}

void copy_info(const solu_info& s1, solu_info& s2) {
  link_to_solution keep = std::move(s2.solution);
  s2 = s1;
  s2.solution = std::move(keep);
}

void copy_solu(const solu_info& s1, solu_info& s2) { s2.solution = copied(s1.solution); }

void copy(const solu_info& s1, solu_info& s2) {
  copy_info(s1, s2);
  copy_solu(s1, s2);
}

void init_info(solu_info& s) {
  s.rel_correction = s.abs_correction = s.rel_residual = s.abs_residual = 0.0;
  s.rcond = s.path_length = 0.0;
  s.step_count = s.failure_count = s.iteration_count = s.system_count = 0;
}

void add_info(solu_info& s1, const solu_info& s2) {
  using standard_integer_numbers::plus;
  s1.path_length = s1.path_length + s2.path_length;
  s1.step_count = plus(s1.step_count, s2.step_count);
  s1.failure_count = plus(s1.failure_count, s2.failure_count);
  s1.iteration_count = plus(s1.iteration_count, s2.iteration_count);
  s1.system_count = plus(s1.system_count, s2.system_count);
}

void update_info(solu_info& s1, const solu_info& s2) {
  s1.rel_correction = s2.rel_correction;
  s1.abs_correction = s2.abs_correction;
  s1.rel_residual = s2.rel_residual;
  s1.abs_residual = s2.abs_residual;
  s1.rcond = s2.rcond;
  add_info(s1, s2);
}

void clear(solu_info& s) { s.solution.reset(); }

void clear(solu_info_array& s) {
  for (solu_info& e : s) e.solution.reset();
}

void deep_clear(link_to_solu_info_array& s) {
  if (!s) return;
  clear(*s);
  s.reset();
}

void shallow_clear(link_to_solu_info_array& s) { s.reset(); }

void shallow_clear(solu_info_array_list& l) { arrays_list::clear(l); }

void deep_clear(solu_info_array_list& l) {
  for (auto t = l; !arrays_list::is_null(t); t = arrays_list::tail_of(t)) {
    link_to_solu_info_array sa = arrays_list::head_of(t);
    deep_clear(sa);
  }
  arrays_list::clear(l);
}

}  // namespace quellix::standard_continuation_data
