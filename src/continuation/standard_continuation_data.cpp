/*
 * Cuts a solution list into heap arrays of path records and joins such arrays back into one list.
 * Cutting copies the solutions, while joining shares them with the records, so a later change to a
 * solution shows in both. Lists grow at their end through a pair of first and last that has to be
 * passed on together.
 */
#include "continuation/standard_continuation_data.hpp"

#include <utility>

namespace quellix::standard_continuation_data {

namespace sols_list = standard_complex_solutions::list_of_solutions;
namespace arrays_list = lists_of_solu_info_arrays;

namespace {

using generic_continuation_data::copied;
using generic_continuation_data::with_diagnostics;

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

solu_info_array_list create(const solution_list& sols, natural size) {
  const natural len = sols_list::length_of(sols);
  solu_info_array_list first, last;
  if (len <= size) {
    append_link(first, last, std::make_shared<solu_info_array>(deep_create(sols)));
    return first;
  }
  // Tested after the short-list case, so an empty list with size 0 does not raise.
  if (size < 1) throw constraint_error("solution list cut into arrays of no entry");
  solu_info_array work(1, size);
  integer count = 0;
  for (const auto& ls : items(sols)) {
    // A full array is passed on only when another solution follows: 5 solutions at size 2 give
    // arrays of 2, 2 and 1, and 4 give 2 and 2, with no empty array at the end.
    if (count == size) {
      append_link(first, last, head_part(work, size));
      count = 1;
    } else {
      ++count;
    }
    solu_info& e = work.unchecked(count);
    // The slot may still hold the record of an earlier array, whose statistics must not carry
    // over.
    e = solu_info{};
    e.solution = copied{}(ls);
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
  for (const link_to_solu_info_array& sa : items(l)) {
    if (!sa) continue;
    for (const solu_info& e : *sa) {
      with_diagnostics(e);
      standard_complex_solutions::append(first, last, e.solution);
    }
  }
  return first;
}

void deep_clear(link_to_solu_info_array& s) {
  if (!s) return;
  clear(*s);
  s.reset();
}

void shallow_clear(link_to_solu_info_array& s) { s.reset(); }

void shallow_clear(solu_info_array_list& l) { arrays_list::clear(l); }

void deep_clear(solu_info_array_list& l) {
  // sa is a copy of the node's link, so the reset in deep_clear empties this copy; the nodes
  // themselves go with the clear below.
  for (link_to_solu_info_array sa : items(l)) {
    deep_clear(sa);
  }
  arrays_list::clear(l);
}

}  // namespace quellix::standard_continuation_data
