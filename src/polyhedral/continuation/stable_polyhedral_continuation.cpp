#include "polyhedral/continuation/stable_polyhedral_continuation.hpp"

#include <memory>
#include <vector>

#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"
#include "polyhedral/continuation/laurent_coefficient_forms.hpp"
#include "polyhedral/continuation/polyhedral_cell_solving.hpp"
#include "polyhedral/continuation/standard_stable_homotopies.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "polynomials/standard_complex_laur_systems_io.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::stable_polyhedral_continuation {

namespace gl = generic_lists;
namespace lfv = lists_of_floating_vectors;
namespace afl = arrays_of_floating_vector_lists;
namespace ssh = standard_stable_homotopies;
namespace fms = floating_mixed_subdivisions;

namespace {

// x without the entries of the zero unknowns, its lifting kept when x is
// longer than z.
fvector eliminate_zeroes(const fvector& x, const zero_type& z, integer nbz) {
  if (nbz <= 0) return x;
  fvector r(x.first(), x.last() - nbz);
  integer k = r.first();
  for (integer i = z.first(); i <= z.last(); ++i)
    if (z(i) > 0) r(k++) = x(i);
  if (x.length() > z.length()) r(k) = x(x.last());
  return r;
}

integer number_of_zero_polynomials(const laur_sys& p) {
  integer count = 0;
  for (integer i = p.first(); i <= p.last(); ++i)
    if (generic_polynomials::number_of_terms(p(i)) == 0) ++count;
  return count;
}

// The entries of v, a blank before each, without a line end.
void put_entries(file_type& file, const standard_integer_vectors::vector& v) {
  for (integer x : v) {
    text_files::put(file, ' ');
    standard_integer_numbers_io::put(file, x, 1);
  }
}

void put_number(file_type& file, integer x) { standard_integer_numbers_io::put(file, x, 1); }

void report(file_type* file, const char* line) {
  if (file) text_files::put_line(*file, line);
}

namespace pcs = polyhedral_cell_solving;

// A silent form's line on the way of an exception, on lines: the current
// output, or the text of a cell solved at once (its context's).
void on_exception(file_type* file, file_type& lines, const char* line) {
  if (!file) text_files::put_line(lines, line);
}

// Whether the cell is fine and has no refinement, so its volume is a
// determinant: any other volume is computed on a random lifting.
bool fine_unrefined(const mixture& mix, const mixed_cell& c) {
  if (c.sub || !c.pts || mix.first() < c.pts->first() || mix.last() > c.pts->last()) return false;
  for (integer k = mix.first(); k <= mix.last(); ++k)
    if (static_cast<integer>(lfv::length_of((*c.pts)(k))) != mix(k) + 1) return false;
  return true;
}

// The substituted supports and cell of a cell: new ones, freed here, when
// nbz > 0; with nbz <= 0 those passed in, which are left alone.
struct substituted {
  integer nbz;
  array_of_lists supports;
  mixed_cell cell;
  substituted(const array_of_lists& s, const mixed_cell& c, integer nz, const zero_type& z)
      : nbz(nz), supports(substitute_zeroes(s, nz, z)) {
    try {
      cell = substitute_zeroes(c, nz, z);
    } catch (...) {
      if (nbz > 0) afl::deep_clear(supports);
      throw;
    }
  }
  ~substituted() {
    if (nbz <= 0) return;
    afl::deep_clear(supports);
    fms::deep_clear(cell);
  }
  substituted(const substituted&) = delete;
  substituted& operator=(const substituted&) = delete;
};

integer sum(const mixture& mix) {
  std::int64_t s = 0;
  for (integer x : mix) s += x;
  return static_cast<integer>(s);
}

// From test 2 on: the reduced objects, their system solved on the reduced
// cell, the zeros put back, the volume spread.
solution_list solve_reduced(file_type* file, pcs::cell_context& ctx, const laur_sys& s,
                            const mixture& mix, const array_of_lists& supports,
                            const mixed_cell& cell, integer nbz, integer vol, const zero_type& z) {
  const integer n = static_cast<integer>(s.length());
  const substituted sub(supports, cell, nbz, z);
  // The collapsed supports, and the polynomials on them: a support shared
  // by several polynomials collapses for all of them.
  integer collapsed = 0, collapsed_polynomials = 0;
  for (integer k = sub.supports.first(); k <= sub.supports.last(); ++k)
    if (lfv::length_of(sub.supports(k)) <= 1) {
      ++collapsed;
      collapsed_polynomials += mix(k);
    }
  // Counted by supports, a shared support that collapses to its artificial
  // origin (all its polynomials zero) falls short of nbz, and the cell
  // would give none of its solutions: counted by polynomials it passes.
  const bool shared = collapsed != nbz && collapsed_polynomials == nbz;
  const auto invalid_supports = [&] {
    if (file) {
      text_files::put(*file, "The number of invalid supports : ");
      put_number(*file, collapsed);
      text_files::put_line(*file, " degenerate case...");
    }
    return solution_list{};
  };
  if (collapsed != nbz && !shared) return invalid_supports();
  const laur_sys r = ssh::filter(s);
  const array_of_lists reduced = filter(sub.supports);
  const mixture rmix = filter(sub.supports, mix);
  const mixed_cell rcell = filter(sub.cell);
  // Some polynomial became a nonzero constant: no solution has these zeros.
  if (static_cast<integer>(r.length()) != n - nbz || sum(rmix) != n - nbz) {
    if (shared) return invalid_supports();
    report(file, "The reduced system is not square, degenerate case...");
    return {};
  }
  if (file) {
    text_files::put_line(*file, "The original lifted points : ");
    floating_mixed_subdivisions_io::put(*file, supports);
    text_files::put_line(*file, "The lifted points after substitution : ");
    floating_mixed_subdivisions_io::put(*file, reduced);
    text_files::put(*file, "The new type of mixture : ");
    put_entries(*file, rmix);
    text_files::new_line(*file);
    text_files::put_line(*file, "The system after substituting zeroes : ");
    standard_complex_laur_systems_io::put(*file, r);
    text_files::put_line(*file, "The cell after elimination :");
    floating_mixed_subdivisions_io::put(*file, n - nbz, rmix, rcell);
  }
  const laurent_coefficient_forms::coefficient_form f(r);
  solution_list ends, last;
  try {
    floating_polyhedral_continuation::mixed_solve(ctx, file, r, reduced, f.hq, f.coeffv, f.expvec,
                                                  f.jacmat, f.mulfac, rmix, rcell, ends, last);
    solution_list sols = ssh::insert_zeroes(ends, z);
    standard_complex_solutions::deep_clear(ends);
    assign_multiplicity(sols, vol);
    return sols;
  } catch (...) {
    standard_complex_solutions::deep_clear(ends);
    throw;
  }
}

solution_list reduced_system(file_type* file, pcs::cell_context& ctx, const laur_sys& q,
                             const mixture& mix, const array_of_lists& supports,
                             const mixed_cell& cell, integer nbz, integer vol, const zero_type& z) {
  const laur_sys s = ssh::substitute_zeroes(q, z, nbz);
  try {
    if (number_of_zero_polynomials(s) != nbz) {
      report(file, "Degenerate subsystem, there are no isolated solutions.");
      return {};
    }
    report(file, "Nondegenerate subsystem, there are isolated solutions.");
    try {
      return solve_reduced(file, ctx, s, mix, supports, cell, nbz, vol, z);
    } catch (...) {
      on_exception(file, ctx.text, "exception in declare block...");
      throw;
    }
  } catch (...) {
    on_exception(file, ctx.text, "exception in silent polyhedral continuation");
    throw;
  }
}

// One cell in the context ctx; solved beside others only when it is fine
// and unrefined (no random draw for its volume).
solution_list one_cell(file_type* file, pcs::cell_context& ctx, const laur_sys& q, double b,
                       const mixture& mix, const array_of_lists& supports, const mixed_cell& cell,
                       integer k) {
  if (!cell.nor || !cell.pts) throw constraint_error("a mixed cell without normal or points");
  const zero_type z = fms::zero_type(*cell.nor, b, *cell.pts);
  const integer nbz = ssh::number_of_zeroes(z);
  const integer n = static_cast<integer>(q.length());
  if (file) {
    text_files::put(*file, "Type of Cell ");
    put_number(*file, k);
    text_files::put(*file, " : ");
    put_entries(*file, z);
    text_files::put(*file, "  #zeroes : ");
    put_number(*file, nbz);
    text_files::new_line(*file);
  }
  try {
    // The volume of a copy of the record: a refinement made on the way is
    // the copy's, the cell passed in is not changed.
    mixed_cell measured = cell;
    integer vol = 0;
    mixed_volume_computation::mixed_volume(n, mix, measured, vol);
    if (nbz == n) {
      if (file) {
        text_files::put(*file, "Origin is solution with multiplicity ");
        put_number(*file, vol);
        text_files::new_line(*file);
      }
      solution_list sols, last;
      standard_complex_solutions::append(sols, last, ssh::origin(n, vol));
      return sols;
    }
    if (file) {
      text_files::put(*file, "Solution with ");
      put_number(*file, nbz);
      text_files::put(*file, " zeroes and volume ");
      put_number(*file, vol);
      text_files::new_line(*file);
    }
    return reduced_system(file, ctx, q, mix, supports, cell, nbz, vol, z);
  } catch (...) {
    on_exception(file, ctx.text, "exception in main silent polyhedral continuation");
    throw;
  }
}

// Whether some coordinate of s is not zero: s is not the origin.
bool off_the_origin(const standard_complex_solutions::solution& s) {
  for (const auto& x : s.v)
    if (x.re != 0.0 || x.im != 0.0) return true;
  return false;
}

// The cells solved at once (polyhedral_cell_solving::solve_at_once), their
// solutions merged in cell order; a cell that is not fine and unrefined
// draws random numbers for its volume, so it is solved in order. The
// cells of one zero type are cells of one subdivision of the reduced
// system, so their solutions off the origin are distinct roots of it: the
// cells of solutions that coincide are solved again under the tuning of
// re-runs (pcs::solve_with_reruns; the file form writes their reports
// again).
void all_cells(file_type* file, const laur_sys& q, double b, const mixture& mix,
               const array_of_lists& supports, const mixed_subdivision& cells,
               solution_list& sols) {
  std::vector<const mixed_cell*> each;
  for (const auto& c : items(cells)) each.push_back(&c);
  pcs::cell_context ctx = pcs::on_calling_thread(file ? *file : text_files::current_output());
  std::vector<solution_list> parts(each.size());
  // The cells of the list `which` (its k-th at k), solved into parts.
  const auto solve = [&](const std::vector<std::size_t>& which) {
    pcs::solve_at_once(
        ctx, which.size(), [&](std::size_t k) { return !fine_unrefined(mix, *each[which[k]]); },
        [&](std::size_t k, pcs::cell_context& c) {
          return one_cell(file ? &c.text : nullptr, c, q, b, mix, supports, *each[which[k]],
                          static_cast<integer>(which[k] + 1));
        },
        [&](std::size_t k, solution_list& l) {
          standard_complex_solutions::deep_clear(parts[which[k]]);
          parts[which[k]] = l;
        });
  };
  pcs::solve_with_reruns(parts, solve, off_the_origin);
  solution_list last = sols;
  while (!gl::is_null(last) && !gl::is_null(gl::tail_of(last))) last = gl::tail_of(last);
  for (solution_list& l : parts) {
    const pcs::released release{l};
    ssh::merge_and_concat(sols, last, l);
  }
}

}  // namespace

bool vanish_by_zeroes(const fvector& x, const zero_type& z, integer nbz) {
  if (nbz <= 0) return false;
  for (integer i = z.first(); i <= z.last(); ++i)
    if (z(i) == 0 && x(i) != 0.0) return true;
  return false;
}

point_list substitute_zeroes(const point_list& l, integer nbz, const zero_type& z) {
  if (nbz <= 0) return l;
  point_list first, last;
  try {
    for (const auto& v : items(l)) {
      const fvector& x = *v;
      if (!vanish_by_zeroes(x, z, nbz)) lfv::append(first, last, eliminate_zeroes(x, z, nbz));
    }
  } catch (...) {
    lfv::deep_clear(first);
    throw;
  }
  return first;
}

array_of_lists substitute_zeroes(const array_of_lists& s, integer nbz, const zero_type& z) {
  array_of_lists r(s.first(), s.last());
  try {
    for (integer k = s.first(); k <= s.last(); ++k) r(k) = substitute_zeroes(s(k), nbz, z);
  } catch (...) {
    if (nbz > 0) afl::deep_clear(r);
    throw;
  }
  return r;
}

mixed_cell substitute_zeroes(const mixed_cell& c, integer nbz, const zero_type& z) {
  if (nbz <= 0) return c;
  if (!c.nor || !c.pts) throw constraint_error("a mixed cell without normal or points");
  mixed_cell r;
  r.nor = std::make_shared<fvector>(eliminate_zeroes(*c.nor, z, nbz));
  r.pts = std::make_shared<array_of_lists>(substitute_zeroes(*c.pts, nbz, z));
  return r;
}

array_of_lists filter(const array_of_lists& s) {
  integer count = 0;
  for (const point_list& l : s)
    if (lfv::length_of(l) > 1) ++count;
  if (count == 0) return array_of_lists(s.first(), s.first());
  array_of_lists r(s.first(), s.first() + count - 1);
  integer k = s.first();
  for (const point_list& l : s)
    if (lfv::length_of(l) > 1) r(k++) = l;
  return r;
}

mixture filter(const array_of_lists& s, const mixture& mix) {
  integer count = 0;
  for (integer k = mix.first(); k <= mix.last(); ++k)
    if (lfv::length_of(s(k)) > 1) ++count;
  mixture r(mix.first(), mix.first() + count - 1);
  integer i = mix.first();
  for (integer k = mix.first(); k <= mix.last(); ++k)
    if (lfv::length_of(s(k)) > 1) r(i++) = mix(k);
  return r;
}

mixed_cell filter(const mixed_cell& c) {
  if (!c.pts) throw constraint_error("a mixed cell without points");
  mixed_cell r;
  r.nor = c.nor;
  r.sub = c.sub;
  r.pts = std::make_shared<array_of_lists>(filter(*c.pts));
  return r;
}

solution_list silent_polyhedral_continuation(const laur_sys& q, const mixture& mix,
                                             const array_of_lists& supports, const mixed_cell& cell,
                                             integer nbz, integer vol, const zero_type& z) {
  pcs::cell_context ctx = pcs::on_calling_thread(text_files::current_output());
  return reduced_system(nullptr, ctx, q, mix, supports, cell, nbz, vol, z);
}

solution_list reporting_polyhedral_continuation(file_type& file, const laur_sys& q,
                                                const mixture& mix, const array_of_lists& supports,
                                                const mixed_cell& cell, integer nbz, integer vol,
                                                const zero_type& z) {
  pcs::cell_context ctx = pcs::on_calling_thread(file);
  return reduced_system(&file, ctx, q, mix, supports, cell, nbz, vol, z);
}

solution_list silent_polyhedral_continuation(const laur_sys& q, double b, const mixture& mix,
                                             const array_of_lists& supports, const mixed_cell& cell,
                                             integer k) {
  pcs::cell_context ctx = pcs::on_calling_thread(text_files::current_output());
  return one_cell(nullptr, ctx, q, b, mix, supports, cell, k);
}

solution_list reporting_polyhedral_continuation(file_type& file, const laur_sys& q, double b,
                                                const mixture& mix, const array_of_lists& supports,
                                                const mixed_cell& cell, integer k) {
  pcs::cell_context ctx = pcs::on_calling_thread(file);
  return one_cell(&file, ctx, q, b, mix, supports, cell, k);
}

void silent_polyhedral_continuation(const laur_sys& q, double b, const mixture& mix,
                                    const array_of_lists& supports, const mixed_subdivision& cells,
                                    solution_list& sols) {
  all_cells(nullptr, q, b, mix, supports, cells, sols);
}

void reporting_polyhedral_continuation(file_type& file, const laur_sys& q, double b,
                                       const mixture& mix, const array_of_lists& supports,
                                       const mixed_subdivision& cells, solution_list& sols) {
  all_cells(&file, q, b, mix, supports, cells, sols);
}

void assign_multiplicity(solution_list& sols, integer vol) {
  const auto length = static_cast<std::int64_t>(gl::length_of(sols));
  if (length == 0 || vol <= length) return;
  const auto m = static_cast<integer>(vol / length);
  for (const auto& ls : items(sols)) ls->m = m;
}

}  // namespace quellix::stable_polyhedral_continuation
