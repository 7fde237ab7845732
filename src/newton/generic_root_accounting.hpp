#pragma once
// What the root refiners of both precisions share, over the solutions of
// generic_solutions. The classification of a refined solution among the
// solutions refined before it, the gathering of the refined list, and the
// texts of the reports (header, solution line, class line, summary) with
// the counts of the classes.
//
// Two solutions lie at one point within tol when every coordinate differs
// by less than tol in |re| + |im| (generic_solution_diagnostics::equal);
// the solution i is compared with sa(1..i) only.
#include <initializer_list>
#include <string_view>

#include "numbers/text_files.hpp"
#include "solutions/generic_solution_diagnostics.hpp"
#include "solutions/generic_solutions.hpp"

namespace quellix::generic_root_accounting {

using generic_solutions::solution;
using generic_solutions::solution_array;
using generic_solutions::solution_list;
using text_files::file_type;

// The counts of the classes of a report.
struct counters {
  natural failures = 0;
  natural infinite = 0;
  natural real = 0;
  natural complex = 0;
  natural regular = 0;
  natural singular = 0;
  natural clustered = 0;
};

// What the classification made of a solution: partner is the number that
// the class text shows after a clustered one (the index of the earlier
// solution, or the multiplicity field that holds it) and after a multiple
// one (0: none). With deflation, single and multiple replace regular and
// singular.
enum class verdict_kind { failure, infinite, singular, regular, clustered, single, multiple };
struct verdict {
  verdict_kind kind;
  integer partner = 0;
};

// The first k in 1..i other than i with sa(k) at the point of s, else i.
template <class N>
integer clustered_among(const solution<N>& s, integer i, const solution_array<N>& sa,
                        const typename N::real& tol) {
  for (integer k = 1; k <= i; ++k)
    if (k != i && generic_solution_diagnostics::equal(s, generic_solutions::record(sa(k)), tol))
      return k;
  return i;
}

// The number of solutions among sa(1..i) at the point of s.
template <class N>
natural multiplicity_among(const solution<N>& s, integer i, const solution_array<N>& sa,
                           const typename N::real& tol) {
  natural count = 0;
  for (integer k = 1; k <= i; ++k)
    if (generic_solution_diagnostics::equal(s, generic_solutions::record(sa(k)), tol)) ++count;
  return count;
}

// The multiplicity field of sa(i) after its refinement, and of the earlier
// solution it lies with: a failure gets 0; a singular solution (rco <
// tolsing) the number c of solutions among sa(1..i) at its point within
// tolclus, or 0 when c = 1 (when keep_multiple, only if it came with
// m <= 1: a larger m is kept); a regular one at the point of an earlier
// solution k gets -k and sa(k) gets -i; a regular one alone keeps its m.
// The searches are count(ls) (multiplicity_among) and first(ls)
// (clustered_among), which an index of the points may answer: the same
// numbers as the walks over sa(1..i).
template <class N, class Count, class First>
verdict classify(solution_array<N>& sa, integer i, bool fail, const typename N::real& tolsing,
                 bool keep_multiple, Count&& count, First&& first) {
  solution<N>& ls = generic_solutions::record(sa(i));
  if (fail) {
    ls.m = 0;
    return {verdict_kind::failure};
  }
  if (ls.rco < tolsing) {
    if (!keep_multiple || ls.m <= 1) {
      const natural c = count(ls);
      ls.m = c == 1 ? 0 : c;
    }
    return {verdict_kind::singular};
  }
  const integer k = first(ls);
  if (k == i) return {verdict_kind::regular};
  ls.m = -k;
  generic_solutions::record(sa(k)).m = -i;
  return {verdict_kind::clustered, k};
}

template <class N>
verdict classify(solution_array<N>& sa, integer i, bool fail, const typename N::real& tolsing,
                 const typename N::real& tolclus, bool keep_multiple) {
  return classify(
      sa, i, fail, tolsing, keep_multiple,
      [&](const solution<N>& ls) { return multiplicity_among(ls, i, sa, tolclus); },
      [&](const solution<N>& ls) { return clustered_among(ls, i, sa, tolclus); });
}

// sols := a list of the records of sa, in order (shared, not copied), the
// records of the old list and the array released; when refsols is not
// null, the list copies is linked behind it.
template <class N>
void wrap_up(solution_list<N>& sols, solution_array<N>& sa, solution_list<N>* refsols,
             solution_list<N> copies) {
  solution_list<N> first, last;
  try {
    for (const auto& ls : sa) generic_solutions::operations::append(first, last, ls);
  } catch (...) {
    generic_solutions::operations::shallow_clear(first);
    throw;
  }
  generic_solutions::operations::deep_clear(sols);
  sols = first;
  generic_solutions::operations::clear(sa);
  if (refsols == nullptr || generic_lists::is_null(copies)) return;
  if (generic_lists::is_null(*refsols)) {
    *refsols = copies;
    return;
  }
  solution_list<N> end = *refsols;
  while (!generic_lists::is_null(generic_lists::tail_of(end))) end = generic_lists::tail_of(end);
  generic_lists::swap_tail(end, copies);  // copies now holds what stood behind end: nothing
}

// The texts.

// A line end, "THE SOLUTIONS :", a line end, "nb n" and the bar.
void write_header(file_type& file, natural nb, natural n);

// "solution " i " :    start residual : " the residual (fore 2, aft 3,
// exp 3) "   " label " : " count "   " outcome, and the line end.
void write_solution_line(file_type& file, integer i, double start_residual, std::string_view label,
                         natural count, std::string_view outcome);

// " real " or " complex " (the line goes on), counted.
void write_kind(file_type& file, bool real, counters& c);

// The rest of the class line of a verdict, counted: " no solution ==" or
// " at infinity ==" (nothing was written before them), "singular ==",
// "regular ==", "clustered : " partner " ==", "single ==" (counted
// regular), "multiple ==" or "multiple: " partner " ==" (counted singular).
void write_verdict(file_type& file, const verdict& v, counters& c);

// The class line of a solution: its kind (real when every coordinate has
// |im| <= tolreal) unless it failed or lies at infinity, then its verdict.
template <class N>
void write_class(file_type& file, const solution<N>& ls, const verdict& v,
                 const typename N::real& tolreal, counters& c) {
  if (v.kind != verdict_kind::failure && v.kind != verdict_kind::infinite)
    write_kind(file, generic_solution_diagnostics::is_real(ls, tolreal), c);
  write_verdict(file, v, c);
}

// A label and its count in the summary.
struct summary_line {
  std::string_view label;
  natural count;
};

// The bar, "A list of " nb " solutions has been refined :", every label
// with its count and a full stop on a line, and the bar.
void write_summary(file_type& file, natural nb, std::initializer_list<summary_line> lines);

}  // namespace quellix::generic_root_accounting
