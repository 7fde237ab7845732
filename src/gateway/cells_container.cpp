/*
 * Keeps one mixed-cell configuration in file-level variables and solves its random coefficient
 * system cell by cell. Mixture, supports and cells come first, then a system is generated or
 * given. create_polyhedral_homotopy builds the coefficient forms and sizes the solution lists,
 * solve_start_system fills start list k, and track_solution_path carries one of its solutions to
 * target list k. Solution lists and cells are matched by number alone, so a cell appended after
 * the sizing has no lists until the homotopy is created again.
 */
#include "gateway/cells_container.hpp"

#include <memory>
#include <utility>

#include "gateway/quellix_operations.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/binomials/standard_simpomial_solvers.hpp"
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"
#include "polyhedral/continuation/laurent_coefficient_forms.hpp"
#include "polyhedral/continuation/random_coefficient_systems.hpp"
#include "polyhedral/continuation/transforming_laurent_systems.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "polynomials/exponent_vectors.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_poly_laur_convertors.hpp"
#include "vectors/arrays_of_floating_vector_lists_io.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"

namespace quellix::cells_container {

namespace {

namespace gl = generic_lists;
namespace scs = standard_complex_solutions;
using array_of_lists = arrays_of_floating_vector_lists::array_of_lists;
using point_list = lists_of_floating_vectors::list;
using scs::solution_list;

// The polyhedral homotopy of the system in coefficient form: the Laurent
// system and the forms made from it.
struct homotopy_forms {
  // Must stay declared before form: members are initialised in the order of declaration, and form
  // is built from lq.
  standard_complex_laur_systems::laur_sys lq;
  laurent_coefficient_forms::coefficient_form form;

  explicit homotopy_forms(const poly_sys& p)
      : lq(standard_poly_laur_convertors::polynomial_to_laurent_system(p)),
        form(lq, exponent_vectors::create(p)) {}
};

link_to_mixture mix;
link_to_lifted_supports lifsup;
// The last node of each lifted support, so that an append need not walk the list. It must be
// renewed whenever lifsup is replaced, or appends would go to the old lists.
array_of_lists lifsup_last;
link_to_cells cells;
mixed_subdivision cells_last;
link_to_poly_sys rndcffsys;
std::unique_ptr<homotopy_forms> homotopy;
scs::array_of_solution_lists start_sols;
scs::array_of_solution_lists target_sols;
// Last nodes of the lists in target_sols. Start lists need none, because each is stored whole.
scs::array_of_solution_lists target_last;

// ---------------------------------------------------------------------------
// Holding: the lists behind a link are released with its last holder.

// A link to the lifted supports of l that, when its last holder lets go,
// releases the lists unless another holder of l keeps them.
link_to_lifted_supports held(link_to_lifted_supports l) {
  if (!l) return l;
  // The raw pointer is taken before l moves into the deleter. The deleter keeps the original link
  // alive, and a use count of 1 there means that no holder outside this link remains.
  array_of_lists* a = l.get();
  return link_to_lifted_supports(a, [keep = std::move(l)](array_of_lists*) mutable {
    if (keep.use_count() == 1) arrays_of_floating_vector_lists::deep_clear(*keep);
    keep.reset();
  });
}

// Puts the head of the list in a new shared record whose deleter releases the cells as well as the
// record. The link takes the list over, so the same list must not be given to a second link.
link_to_cells held(mixed_subdivision s) {
  return link_to_cells(new mixed_subdivision(s), [](mixed_subdivision* p) {
    floating_mixed_subdivisions::deep_clear(*p);
    delete p;
  });
}

template <class L>
L last_node(L l) {
  // The empty list has no tail to ask for and is returned as it is.
  if (gl::is_null(l)) return l;
  while (!gl::is_null(gl::tail_of(l))) l = gl::tail_of(l);
  return l;
}

// The last nodes of the lifted supports (an empty array without them).
void find_lifsup_last() {
  if (!lifsup) {
    lifsup_last = array_of_lists();
    return;
  }
  array_of_lists last(lifsup->first(), lifsup->last());
  for (integer i = lifsup->first(); i <= lifsup->last(); ++i) last(i) = last_node((*lifsup)(i));
  lifsup_last = std::move(last);
}

// Walks all the cells once; the appends that follow then work from the stored end.
void find_cells_last() { cells_last = cells ? last_node(*cells) : mixed_subdivision(); }

// The list of the cells, made empty when there is none.
mixed_subdivision& stored_cells() {
  // Head and last node are made empty together, since an append uses both. The reference returned
  // is to the shared record, so cells appended through it also show in links handed out before.
  if (!cells) {
    cells = held(mixed_subdivision());
    cells_last = mixed_subdivision();
  }
  return *cells;
}

// The node of the k-th cell, the empty list when there is none.
mixed_subdivision node_of_cell(integer k) {
  if (!cells || k <= 0) return mixed_subdivision();
  mixed_subdivision t = *cells;
  // For k = 3 the loop takes two steps from the first cell. It stops early at the end of the list,
  // which leaves the empty list as the sign of a missing cell.
  for (integer i = 1; i < k && !gl::is_null(t); ++i) t = gl::tail_of(t);
  return t;
}

// The point at position p of l (the first for p <= 1); the empty list past
// the end.
point_list node_at(point_list l, integer p) {
  for (integer i = 2; i <= p && !gl::is_null(l); ++i) l = gl::tail_of(l);
  return l;
}

// Gives the first position, counted from 1, whose point equals x, or 0. A null record matches
// nothing but still takes a position: in the list a, null, b the point b is at 3.
integer position_of(const point_list& l, const standard_floating_vectors::vector& x) {
  integer p = 1;
  for (const auto& lv : items(l)) {
    if (lv && standard_floating_vectors::equal(*lv, x)) return p;
    ++p;
  }
  return 0;
}

// The i-th solution of list k of a, as retrieve_start_solution says.
link_to_solution solution_of(const scs::array_of_solution_lists& a, integer k, integer i) {
  // The index k is applied first, so a cell number outside the sized lists raises, while an empty
  // list or a position past its end gives null.
  const solution_list& l = a(k);
  if (gl::is_null(l)) return nullptr;
  return scs::retrieve(l, i < 1 ? 1 : i);
}

// The reports of solve_start_system.
void report_subsystem(const poly_sys& sub) noexcept {
  // Runs while another exception is being handled. A failure to write is swallowed, so the first
  // exception is the one that goes on to the caller.
  try {
    text_files::put_line("Exception raised for supported subsystem :");
    standard_complex_poly_systems_io::put_line(sub);
  } catch (...) {
  }
}

void report_cell(const mixed_cell& c) noexcept {
  try {
    text_files::put_line("Exception raised for mixed cell with supports :");
    // The points may be missing, as a cell without them is one of the reasons for this report.
    if (c.pts) arrays_of_floating_vector_lists_io::put(*c.pts);
  } catch (...) {
  }
}

}  // namespace

void initialise() {
  mix.reset();
  lifsup.reset();
  lifsup_last = array_of_lists();
  cells.reset();
  cells_last = mixed_subdivision();
  rndcffsys.reset();
  homotopy.reset();
  scs::clear(start_sols);
  scs::clear(target_sols);
  start_sols = scs::array_of_solution_lists();
  target_sols = scs::array_of_solution_lists();
  // Only emptied, not cleared: its nodes belong to the lists of target_sols, which were released
  // above.
  target_last = scs::array_of_solution_lists();
}

// ---------------------------------------------------------------------------
// The configuration.

void initialize(const link_to_mixture& m, const link_to_lifted_supports& l, mixed_subdivision s) {
  initialize(m);
  initialize(l);
  initialize(s);
}

// The link is shared, not copied, so later changes to the vector through the caller's link show
// here too.
void initialize(const link_to_mixture& m) { mix = m; }

void initialize(const link_to_lifted_supports& l) {
  lifsup = held(l);
  // Has to follow the assignment, because it reads the supports just stored.
  find_lifsup_last();
}

void initialize(mixed_subdivision s) {
  cells = held(s);
  find_cells_last();
}

natural length() { return cells ? gl::length_of(*cells) : 0; }

integer dimension() {
  if (!cells || gl::is_null(*cells)) return 0;
  // Only the first cell is consulted, so the cells are taken to have normals of one length. A
  // normal indexed 1..4 gives 4, which stands for 3 unknowns.
  const mixed_cell& c = gl::head_of(*cells);
  return c.nor ? c.nor->last() : 0;
}

link_to_mixture type_of_mixture() { return mix; }
link_to_lifted_supports lifted_supports() { return lifsup; }
link_to_cells retrieve() { return cells; }

void retrieve(integer k, mixed_cell& c, bool& fail) {
  const mixed_subdivision t = node_of_cell(k);
  fail = gl::is_null(t);
  // On failure c keeps the value the caller gave it.
  if (!fail) c = gl::head_of(t);
}

void retrieve_mixed_cell(integer k, bool& fail, standard_integer_vectors::vector& counts,
                         standard_integer_vectors::vector& labels,
                         standard_floating_vectors::link_to_vector& normal) {
  mixed_cell c;
  retrieve(k, c, fail);
  if (fail) return;
  require(c.pts != nullptr, "a mixed cell without point lists");
  const array_of_lists& pts = *c.pts;
  // The first pass finds the counts, whose sum sizes the labels filled by the second. Counts 2 and
  // 1 give labels 1..3: two for the first component, then one for the second.
  standard_integer_vectors::vector cnt(pts.first(), pts.last());
  integer sum = 0;
  for (integer i = pts.first(); i <= pts.last(); ++i) {
    cnt(i) = gl::length_of(pts(i));
    sum += cnt(i);
  }
  standard_integer_vectors::vector lab(1, sum);
  integer next = 1;
  for (integer i = pts.first(); i <= pts.last(); ++i) {
    // Without a lifted support for component i its points get label 0, instead of an index error.
    const bool has_support = lifsup && lifsup->first() <= i && i <= lifsup->last();
    for (const auto& lv : items(pts(i)))
      lab(next++) = has_support && lv ? position_of((*lifsup)(i), *lv) : 0;
  }
  // The outputs change only here, when all labels are known, so an exception on the way leaves the
  // caller's vectors alone.
  counts = std::move(cnt);
  labels = std::move(lab);
  normal = c.nor;
}

link_to_poly_sys retrieve_random_coefficient_system() { return rndcffsys; }

void retrieve_random_coefficient_system(poly_sys& q) {
  require(rndcffsys != nullptr, "no random coefficient system stored");
  // The copy is made in a new array over the stored range and then moved, so q may come in with
  // any range.
  poly_sys r(rndcffsys->first(), rndcffsys->last());
  standard_complex_poly_systems::copy(*rndcffsys, r);
  q = std::move(r);
}

link_to_solution retrieve_start_solution(integer k, integer i) {
  return solution_of(start_sols, k, i);
}

link_to_solution retrieve_target_solution(integer k, integer i) {
  return solution_of(target_sols, k, i);
}

void append(const mixed_cell& c) {
  // Must come before cells_last is used, since it resets that node when it creates the list.
  mixed_subdivision& s = stored_cells();
  gl::append(s, cells_last, c);
}

bool append_to_support(integer k, const standard_floating_vectors::vector& x) {
  if (!mix || k < mix->first() || k > mix->last() || mix->first() != 1) return true;
  // Goes through initialize rather than a plain assignment so that lifsup_last gets the same range
  // 1..r.
  if (!lifsup) initialize(std::make_shared<array_of_lists>(1, mix->last()));
  lists_of_floating_vectors::append((*lifsup)(k), lifsup_last(k), x);
  return false;
}

void append_mixed_cell(const standard_integer_vectors::vector& counts,
                       const standard_integer_vectors::vector& labels,
                       const standard_floating_vectors::vector& normal) {
  require(lifsup != nullptr, "no lifted supports to take the points of a cell from");
  mixed_cell c;
  c.nor = std::make_shared<standard_floating_vectors::vector>(normal);
  c.pts = std::make_shared<array_of_lists>(counts.first(), counts.last());
  try {
    // The cursor runs on through all components. With counts 2 and 1 and labels 1, 3, 2, the first
    // component gets points 1 and 3 of support 1 and the second gets point 2 of support 2.
    integer cursor = labels.first();
    for (integer i = counts.first(); i <= counts.last(); ++i) {
      const point_list& support = (*lifsup)(i);
      point_list last;
      for (integer j = 1; j <= counts(i); ++j) {
        const point_list at = node_at(support, labels(cursor++));
        require(!gl::is_null(at), "a label past the end of its lifted support");
        gl::append((*c.pts)(i), last, gl::head_of(at));  // the support's own record
      }
    }
  } catch (...) {
    // The cell is not stored yet, so what was built of it is released here before the exception
    // passes on.
    floating_mixed_subdivisions::deep_clear(c);
    throw;
  }
  append(c);
}

// ---------------------------------------------------------------------------
// The random coefficient system and its polyhedral homotopy.

void generate_random_coefficient_system() {
  // Without cells, or without a normal in the first one, dimension gives 0 and n becomes -1, which
  // the next check refuses.
  const integer n = dimension() - 1;
  require(n >= 0, "no mixed cells to take the dimension from");
  require(mix != nullptr, "no type of mixture stored");
  require(lifsup != nullptr, "no lifted supports stored");
  rndcffsys = std::make_shared<poly_sys>(random_coefficient_systems::create(n, *mix, *lifsup));
}

void initialize_random_coefficient_system(const poly_sys& q) {
  auto p = std::make_shared<poly_sys>(q.first(), q.last());
  // The copy is finished before the link changes, so q may be the stored system itself, and a
  // failed copy keeps the old one.
  standard_complex_poly_systems::copy(q, *p);
  rndcffsys = std::move(p);
}

void create_polyhedral_homotopy() {
  require(rndcffsys != nullptr, "no random coefficient system stored");
  // Everything that allocates is built in locals first, so an exception up to that point leaves
  // the former homotopy and solutions in place. The forms describe the system as it is now;
  // storing another system later does not rebuild them.
  auto forms = std::make_unique<homotopy_forms>(*rndcffsys);
  const integer m = length();
  scs::array_of_solution_lists start(1, m), target(1, m), last(1, m);
  homotopy = std::move(forms);
  scs::clear(start_sols);
  scs::clear(target_sols);
  start_sols = std::move(start);
  target_sols = std::move(target);
  target_last = std::move(last);
}

// Two nested handlers report a failure from the inside out: the subsystem first, if it was
// selected, then the cell. An exception from select_terms therefore reports the cell alone. A
// missing cell returns before either handler is entered.
natural solve_start_system(integer k) {
  mixed_cell c;
  bool fail = true;
  retrieve(k, c, fail);
  if (fail) return 0;
  try {
    require(rndcffsys != nullptr, "no random coefficient system stored");
    require(mix != nullptr && c.pts != nullptr, "no type of mixture or a cell without points");
    const poly_sys sub = supports_of_polynomial_systems::select_terms(*rndcffsys, *mix, *c.pts);
    try {
      auto lsub = standard_poly_laur_convertors::polynomial_to_laurent_system(sub);
      transforming_laurent_systems::shift(lsub);
      solution_list sols;
      bool zero_y = false;
      standard_simpomial_solvers::solve(lsub, floating_polyhedral_continuation::simplex_tolerance,
                                        sols, fail, zero_y);
      // No simplex system is an ordinary outcome, so this returns without a report and keeps the
      // earlier start list k.
      if (fail) return 0;
      try {
        // The index is checked before the old list is released. If k has no list, because no
        // homotopy was created for that many cells, the old lists stay and the handler frees the
        // new solutions.
        solution_list& stored = start_sols(k);
        scs::deep_clear(stored);
        stored = sols;
      } catch (...) {
        scs::deep_clear(sols);
        throw;
      }
      return gl::length_of(sols);
    } catch (...) {
      report_subsystem(sub);
      throw;
    }
  } catch (...) {
    report_cell(c);
    throw;
  }
}

void track_solution_path(integer k, integer i, bool report) {
  require(homotopy != nullptr, "no polyhedral homotopy created");
  // The start solution is looked up by its position in list k, so solve_start_system must have
  // filled that list.
  const link_to_solution start = retrieve_start_solution(k, i);
  require(start != nullptr, "no such start solution of the cell");
  mixed_cell c;
  bool fail = true;
  retrieve(k, c, fail);
  require(!fail && c.nor != nullptr, "no such mixed cell");
  require(mix != nullptr && lifsup != nullptr, "no mixture or lifted supports stored");
  solution_list sols, sols_last;
  // The continuation works on a list of its own that holds one copy, so the stored start solution
  // can be tracked again.
  scs::append(sols, sols_last, *start);
  const laurent_coefficient_forms::coefficient_form& f = homotopy->form;
  try {
    if (report)
      floating_polyhedral_continuation::mixed_continuation(
          quellix_operations::retrieve_output_file(), *mix, *lifsup, f.hq, f.coeffv, f.expvec,
          f.jacmat, f.mulfac, *c.nor, sols);
    else
      floating_polyhedral_continuation::mixed_continuation(*mix, *lifsup, f.hq, f.coeffv, f.expvec,
                                                           f.jacmat, f.mulfac, *c.nor, sols);
    // An empty list after the continuation means the path was given up, and there is no end point
    // to take.
    require(!gl::is_null(sols), "the continuation dropped the path");
    // Target list k grows in the order of tracking, not of the start solutions: tracking path 2
    // and then path 1 puts the end of path 2 first. Tracking a path twice appends twice.
    scs::append(target_sols(k), target_last(k), gl::head_of(sols));
  } catch (...) {
    scs::deep_clear(sols);
    throw;
  }
  scs::deep_clear(sols);
}

void clear() {
  lifsup.reset();
  // The last nodes go with their lists; kept, they would still refer to nodes of the supports just
  // let go. The homotopy and the solution lists stay sized for the former cells.
  lifsup_last = array_of_lists();
  cells.reset();
  cells_last = mixed_subdivision();
}

}  // namespace quellix::cells_container
