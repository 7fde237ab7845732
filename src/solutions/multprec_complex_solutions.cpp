/*
 * Converts double-precision solution records and lists to multiprecision, and copies, releases or
 * resizes multiprecision records. The list versions loop over the links or records and hand each
 * one to the single-record overload.
 */
#include "solutions/multprec_complex_solutions.hpp"

#include <memory>

#include "numbers/multprec_complex_number_tools.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"

namespace quellix::multprec_complex_solutions {

void copy(const solution& s1, solution& s2) {
  s2.t = s1.t;
  s2.m = s1.m;
  // n is never assigned, so the dimensions must agree before the coordinates are replaced.
  if (s1.n != s2.n) throw constraint_error("copy of a solution of another dimension");
  s2.v = s1.v;
  s2.err = s1.err;
  s2.rco = s1.rco;
  s2.res = s1.res;
}

void clear(solution& s) {
  multprec_complex_numbers::clear(s.t);
  // The loop takes references, so the stored coordinates are released rather than temporary
  // copies; m keeps its value.
  for (complex_number& c : s.v) multprec_complex_numbers::clear(c);
  multprec_floating_numbers::clear(s.err);
  multprec_floating_numbers::clear(s.rco);
  multprec_floating_numbers::clear(s.res);
}

solution create(const standard_complex_solutions::solution& s) {
  solution r(s.n);
  r.t = multprec_complex_number_tools::create(s.t);
  r.m = s.m;
  r.v = multprec_complex_vector_tools::create(s.v);
  r.err = multprec_floating_numbers::create(s.err);
  r.rco = multprec_floating_numbers::create(s.rco);
  r.res = multprec_floating_numbers::create(s.res);
  return r;
}

solution_list create(const standard_complex_solutions::solution_list& sols) {
  using standard_complex_solutions::list_of_solutions::head_of;
  using standard_complex_solutions::list_of_solutions::is_null;
  using standard_complex_solutions::list_of_solutions::tail_of;
  solution_list first, last;
  try {
    // Keeping last beside first lets each new record go at the end, so the result has the order of
    // sols.
    for (auto& s : records(sols)) append(first, last, std::make_shared<solution>(create(s)));
  } catch (...) {
    // No caller ever receives the partial list, so it is released here before the exception
    // travels on.
    deep_clear(first);
    throw;
  }
  return first;
}

void set_size(solution& s, natural size) {
  multprec_complex_vector_tools::set_size(s.v, size);
  multprec_floating_numbers::set_size(s.err, size);
  multprec_floating_numbers::set_size(s.rco, size);
  multprec_floating_numbers::set_size(s.res, size);
}

void set_size(const link_to_solution& ls, natural size) { set_size(record(ls), size); }

void set_size(solution_list& sols, natural size) {
  using namespace list_of_solutions;
  // Records change in place through their links, so another list sharing them sees the new
  // precision too.
  for (const auto& ls : items(sols)) set_size(ls, size);
}

}  // namespace quellix::multprec_complex_solutions
