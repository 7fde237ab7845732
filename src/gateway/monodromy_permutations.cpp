/*
 * Keeps, in namespace-level variables, a single monodromy breakup that successive calls build up.
 * initialize makes empty slots and a partition into singletons, then store fills the slots in
 * turn, numbering the first list and building the trace grid from the first three. permutation
 * compares slot 0 with the last filled slot, and its result goes to update_decomposition, which
 * merges groups of the partition. trace_sum_difference and certify_with_linear_trace read the
 * trace grid and need the third store to have succeeded. Since the state is shared without
 * locking, concurrent callers must serialise their calls.
 */
#include "gateway/monodromy_permutations.hpp"

#include <cmath>
#include <memory>
#include <new>
#include <string>

#include "components/monodromy_component_breakup.hpp"
#include "components/monodromy_partitions.hpp"
#include "components/rectangular_sample_grids.hpp"
#include "components/sample_point_lists.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/sampling_operations.hpp"
#include "numbers/errors.hpp"
#include "numbers/integer_io.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/text_files.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_natural_vectors_io.hpp"

namespace quellix::monodromy_permutations {

namespace {

namespace scs = standard_complex_solutions;
using sample_point_lists::array_of_standard_sample_lists;
using scs::array_of_solution_lists;
using standard_complex_numbers::complex_number;

constexpr double match_tolerance = 1.0e-8;

// Index of the last filled slot: -1 after initialize, then one higher with each stored list. clear
// leaves it unchanged, so lookups must test grid before they compare a slot with ind.
integer ind = 0;
natural dim = 0;
natural points = 0;                             // the labels of the partition: d of initialize
std::shared_ptr<array_of_solution_lists> grid;  // 0..n+2, null: none
link_to_vecvec deco;
array_of_standard_sample_lists trace_grid(0, 2);
// Set only by the store into slot 2 and reset by the store into slot 0. A trace grid finished
// earlier therefore stays usable after initialize until a new first list arrives.
bool trace_grid_complete = false;
double trace_grid_maximal_error = 1.0;
double trace_grid_minimal_distance = 0.0;

void require_slot(integer slot) {
  if (slot < 0) throw constraint_error("monodromy permutations: negative slot");
}

void require_grid(const char* operation) {
  if (!grid) throw constraint_error(std::string(operation) + " before initialize");
}

void require_trace_grid(const char* operation) {
  if (!trace_grid_complete)
    throw constraint_error(std::string(operation) + " before the trace grid is complete");
}

// Whether every coordinate of s has finite parts.
bool finite(const scs::solution& s) {
  // Comparisons with NaN are false, so a distance test could accept such a point, depending on how
  // it is phrased. Testing finiteness first makes the answer independent of that.
  for (const complex_number& x : s.v)
    if (!std::isfinite(x.re) || !std::isfinite(x.im)) return false;
  return true;
}

// Whether the points of x and y are equal within tol; a point that is not
// finite equals nothing.
bool same_point(const scs::solution& x, const scs::solution& y, double tol) {
  return finite(x) && finite(y) && standard_complex_norms_equals::equal(x.v, y.v, tol);
}

// The points of sols carrying the labels 1..L (L its length) in that
// order, each the first of its label (shared records); a missing label
// raises.
solution_list ordered_by_label(const solution_list& sols) {
  const natural length = scs::list_of_solutions::length_of(sols);
  solution_list first;
  solution_list last;
  try {
    // The labels are searched one by one, which takes quadratic time but also proves that 1..L are
    // all present. With L points and L distinct labels found, no label can be repeated. Labels 3,
    // 1, 2 give the points in the order 1, 2, 3, while 1, 1, 3 raises at label 2.
    for (natural j = 1; j <= length; ++j) {
      link_to_solution found;
      for (const link_to_solution& ls : scs::list_of_solutions::items(sols))
        if (scs::record(ls).m == j) {
          found = ls;
          break;
        }
      if (!found) throw constraint_error("store: no point carries the label " + std::to_string(j));
      scs::append(first, last, found);
    }
  } catch (...) {
    scs::deep_clear(first);
    throw;
  }
  return first;
}

// Trace-grid list i := the samples of sols on a copy of the start slices.
void make_trace_grid_list(integer i, const solution_list& sols) {
  // The slices are copied because the sample list keeps them beyond this call, while the sampler
  // may move to other slices before the next store.
  const standard_complex_vecvecs::vecvec hyp =
      standard_complex_vecvecs::create_copy(sampling_operations::retrieve_start_slices());
  sample_point_lists::standard_sample_list samples = sample_point_lists::create(sols, hyp);
  sample_point_lists::deep_clear(trace_grid(i));
  trace_grid(i) = samples;
}

void write_diagnostic(const char* name, double value) {
  if (!quellix_operations::is_file_defined()) return;
  text_files::file_type& file = quellix_operations::retrieve_output_file();
  text_files::put(file, name);
  standard_floating_numbers_io::put(file, value, 3);
  text_files::new_line(file);
}

}  // namespace

void initialise() {
  scs::clear(grid);
  deco.reset();
  sample_point_lists::deep_clear(trace_grid);
  trace_grid = array_of_standard_sample_lists(0, 2);
  trace_grid_complete = false;
  ind = 0;
  dim = 0;
  points = 0;
  trace_grid_maximal_error = 1.0;
  trace_grid_minimal_distance = 0.0;
}

void initialize(integer n, integer d, integer k) {
  if (k < 0) throw constraint_error("monodromy permutations: negative dimension");
  using reading_limits::bounded;
  using reading_limits::max_count;
  bounded<constraint_error>(n, max_count, "monodromy permutations: number of slice sets");
  bounded<constraint_error>(d, max_count, "monodromy permutations: number of witness points");
  std::shared_ptr<array_of_solution_lists> slots;
  try {
    // The new slots and the singleton partition are both built before any old state is touched, so
    // a failure here leaves the previous breakup intact. For n = 2 the slots are 0..4: three for
    // the trace grid and two for sections.
    slots = std::make_shared<array_of_solution_lists>(0, n + 2);
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
  link_to_vecvec groups = monodromy_partitions::init_factors(d);
  scs::clear(grid);
  grid = std::move(slots);
  deco = std::move(groups);
  ind = -1;
  dim = k;
  points = d;
}

natural witness_points() { return deco ? points : 0; }

void store(const solution_list& sols) {
  require_grid("store");
  const integer next = ind + 1;
  if (next > grid->last())
    throw constraint_error("store: every slot 0.." + std::to_string(grid->last()) +
                           " holds a list");
  solution_list ordered;
  // Ordering comes before the copy into the grid, so a missing label raises while the slot and ind
  // are still unchanged.
  if (next == 1 || next == 2) ordered = ordered_by_label(sols);
  try {
    scs::copy(sols, (*grid)(next));
    ind = next;
    if (ind == 0) {
      // The numbering overwrites whatever m held in the copies, so the caller's first list needs
      // no labels.
      integer label = 0;
      for (scs::solution& s : scs::records((*grid)(0))) s.m = ++label;
    }
    // For slot 0 the caller's list is used as it stands: its list order is already the label order
    // just given to the copies. Lists 1 and 2 need sorting so that position j means the same label
    // in all three sample lists.
    if (ind <= 2) make_trace_grid_list(ind, ind == 0 ? sols : ordered);
  } catch (...) {
    scs::shallow_clear(ordered);
    throw;
  }
  // The ordered list shares its records with sols, so only the list itself is released.
  scs::shallow_clear(ordered);
  if (ind == 0) trace_grid_complete = false;
  if (ind == 2) {
    trace_grid_complete = true;
    // Both diagnostics compare the three sample lists, so they can be computed only now. They are
    // kept in variables, and trace_grid_diagnostics returns them without computing anything.
    trace_grid_maximal_error = rectangular_sample_grids::maximal_error(trace_grid);
    write_diagnostic("maximal error on trace grid : ", trace_grid_maximal_error);
    trace_grid_minimal_distance = rectangular_sample_grids::minimal_distance(trace_grid);
    write_diagnostic("minimial distance on trace grid : ", trace_grid_minimal_distance);
  }
}

solution_list retrieve(integer i) {
  require_slot(i);
  if (!grid || i > grid->last()) return solution_list();
  return (*grid)(i);
}

natural_vector permutation() {
  require_grid("permutation");
  if (ind < 0) throw constraint_error("permutation before any store");
  const solution_list& first = (*grid)(0);
  const solution_list& last = (*grid)(ind);
  const natural n = scs::list_of_solutions::length_of(first);
  natural_vector p(1, n);
  for (natural& e : p) e = 0;
  natural i = 0;
  for (const scs::solution& x : scs::records(first)) {
    ++i;
    // A witness point without a positive label keeps entry 0 and is not compared.
    if (x.m <= 0) continue;
    p(i) = 0;
    for (const scs::solution& y : scs::records(last)) {
      // Points without a positive label are passed over, and the search goes on until a labelled
      // point matches. The entry is the label of that point, not its position in the list.
      if (y.m > 0 && same_point(x, y, match_tolerance)) p(i) = y.m;
      if (p(i) > 0) break;
    }
  }
  // Unmatched first entry: the labels of the chain 1, 2, ... that others
  // were matched to go too.
  for (natural j = 1; n >= 1 && p(j) == 0; ++j) {
    bool equalled = false;
    for (natural& e : p)
      if (e == j) {
        e = 0;
        equalled = true;
      }
    if (!equalled || j == n) break;
  }
  return p;
}

void update_decomposition(const natural_vector& p, natural& nf0, natural& nf1) {
  if (!deco) throw constraint_error("update_decomposition before initialize");
  // A label beyond the partition would make a group of a point that is not
  // there.
  if (p.length() > points)
    throw constraint_error("update_decomposition: a permutation of " + std::to_string(p.length()) +
                           " entries for " + std::to_string(points) + " witness points");
  for (const natural e : p)
    if (e < 0 || e > points)
      throw constraint_error("update_decomposition: the label " + std::to_string(e) +
                             " outside 0.." + std::to_string(points));
  // The old count must be read first, because add_map changes the partition that deco refers to.
  nf0 = monodromy_partitions::number_of_factors(*deco);
  monodromy_partitions::add_map(deco, nf1, p);
  text_files::file_type& file = quellix_operations::retrieve_output_file();
  text_files::put(file, "the permutation : ");
  standard_natural_vectors_io::put(file, p);
  text_files::put(file, " : ");
  integer_io::put(file, nf0, 1);
  text_files::put(file, " -> ");
  integer_io::put(file, nf1, 1);
  text_files::new_line(file);
}

link_to_vecvec decomposition() { return deco; }

double trace_sum_difference(const natural_vector& f) {
  require_trace_grid("trace_sum_difference");
  natural_vector sorted = f;
  // A selection sort puts the labels in increasing order, so 3, 1, 2 becomes 1, 2, 3. It runs on
  // the copy, leaving the caller's group in its own order.
  for (integer i = sorted.first(); i <= sorted.last(); ++i) {
    integer smallest = i;
    for (integer j = i + 1; j <= sorted.last(); ++j)
      if (sorted(j) < sorted(smallest)) smallest = j;
    if (smallest != i) {
      const natural keep = sorted(i);
      sorted(i) = sorted(smallest);
      sorted(smallest) = keep;
    }
  }
  return monodromy_component_breakup::trace_sum_difference(
      quellix_operations::retrieve_output_file(), sorted, trace_grid);
}

bool certify_with_linear_trace() {
  if (!deco) throw constraint_error("certify_with_linear_trace before initialize");
  require_trace_grid("certify_with_linear_trace");
  text_files::file_type& file = quellix_operations::retrieve_output_file();
  text_files::put_line(file, "Certifying with linear trace test...");
  return monodromy_component_breakup::is_factorization(file, match_tolerance, *deco, trace_grid);
}

void trace_grid_diagnostics(double& maximal_error, double& minimal_distance) {
  maximal_error = trace_grid_maximal_error;
  minimal_distance = trace_grid_minimal_distance;
}

link_to_solution retrieve(integer label, integer slot) {
  require_slot(slot);
  // Comparing with ind rather than the last slot limits the lookup to filled slots. The test of
  // grid must come first, since ind can still be 2 after clear.
  if (!grid || slot > ind) return nullptr;
  for (const link_to_solution& ls : scs::list_of_solutions::items((*grid)(slot)))
    if (scs::record(ls).m == label) return ls;
  return nullptr;
}

natural in_slice(integer label, integer slot) {
  require_slot(slot);
  if (!grid || slot > ind) return 0;
  natural position = 0;
  for (const scs::solution& s : scs::records((*grid)(slot))) {
    // Positions count records in list order, so they can differ from labels: in a slot with labels
    // 2, 3, 1, label 1 is at position 3.
    ++position;
    if (s.m == label) return position;
  }
  return 0;
}

natural match(const solution& s, integer slot, double tol) {
  require_slot(slot);
  if (!grid || slot > grid->last()) return 0;
  for (const scs::solution& y : scs::records((*grid)(slot)))
    if (same_point(s, y, tol)) return y.m;
  return 0;
}

void clear() {
  scs::clear(grid);
  deco.reset();
  points = 0;
}

void on_slice(const solution_list& sols, const standard_complex_vectors::vector& h) {
  text_files::file_type& file = text_files::current_output();
  for (const scs::solution& x : scs::records(sols)) {
    // The constant term is taken at h.first() and the coefficients at 1..x.n, so h has to start at
    // index 0 and reach x.n. With h = (1, 1, -1) and x = (2, 3) the residual is 1 + 2 - 3 = 0,
    // meaning the point lies on the slice.
    complex_number r = h(h.first());
    for (integer j = 1; j <= x.n; ++j) r = r + h(j) * x.v(j);
    text_files::put(file, "residual on slice : ");
    standard_complex_numbers_io::put(file, r);
    text_files::new_line(file);
  }
}

}  // namespace quellix::monodromy_permutations
