/*
 * Moves the points of a witness set from one set of slicing hyperplanes to another with the
 * sampling machine. initialize loads the machine and fills the start side; the new slices and
 * gamma may then be changed, sample tracks the start points to the new slices, and swap_slices
 * makes the result the next start. For single points, initialize_slices and add_slices build a
 * table of sections between which sample_loop moves them. All of this shares the variables below,
 * and coefficients are often overwritten in place, so whoever holds the same vectors sees the
 * change.
 */
#include "gateway/sampling_operations.hpp"

#include <memory>
#include <new>
#include <utility>

#include "components/sampling_machine.hpp"
#include "components/witness_sets.hpp"
#include "gateway/solutions_container.hpp"
#include "numbers/errors.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"

namespace quellix::sampling_operations {

namespace {

namespace scs = standard_complex_solutions;
using standard_complex_vectors::vector;
using standard_complex_vecvecs::array_of_vecvecs;

solution_list original_solutions;
solution_list start_samples;
solution_list new_samples;
natural dimension = 0;
vecvec start_slices;
vecvec new_slices;
vector gamma;
std::shared_ptr<array_of_vecvecs> hyperplane_sections;  // 0..m, null: no table
// Also the index of the last section added; section 0 is not counted.
natural sections_added = 0;
bool initialized = false;

void require_initialized(const char* operation) {
  if (!initialized) throw constraint_error(std::string(operation) + " before initialize");
}

// Section i of the table, which must hold it: 0 <= i <= nb_sections and
// the section present (section 0 is missing when the table was made
// before initialize).
const vecvec& section(integer i) {
  // In a table 0..3 with one section added, 0 and 1 pass this test while 2 and 3 raise. Negative
  // indices and a missing table have to be ruled out by the caller.
  if (i > sections_added)
    throw constraint_error("section " + std::to_string(i) + " has not been added");
  const link_to_vecvec& s = (*hyperplane_sections)(i);
  if (!s) throw constraint_error("section " + std::to_string(i) + " does not exist");
  return *s;
}

// Every coefficient of every slice of to := the same one of from. The shape
// of from is checked first, so a mismatch changes nothing.
void copy_coefficients(vecvec& to, const vecvec& from) {
  for (integer r = to.first(); r <= to.last(); ++r) {
    // Index ranges are contiguous, so testing the first and last index covers those between.
    // Slices that from has beyond the range of to are ignored.
    const vector& t = *to(r);
    if (!from.contains(r) || !from(r) || !from(r)->contains(t.first()) ||
        !from(r)->contains(t.last()))
      throw constraint_error("a section does not match the slices of the witness set");
  }
  for (integer r = to.first(); r <= to.last(); ++r) {
    // Writes through the link, so the vector object stays the same and its other holders see the
    // new coefficients.
    vector& t = *to(r);
    const vector& f = *from(r);
    for (integer j = t.first(); j <= t.last(); ++j) t(j) = f(j);
  }
}

void reset_parameter(solution_list& sols) {
  scs::set_continuation_parameter(sols, complex_number{0.0, 0.0});
}

}  // namespace

// The lists are cleared explicitly, while slices, gamma and table go by reassignment or reset. The
// sampling machine is not touched here; clear does that.
void initialise() {
  scs::deep_clear(original_solutions);
  scs::deep_clear(start_samples);
  scs::deep_clear(new_samples);
  dimension = 0;
  start_slices = vecvec();
  new_slices = vecvec();
  gamma = vector();
  hyperplane_sections.reset();
  sections_added = 0;
  initialized = false;
}

void initialize(const poly_sys& p, const solution_list& sols, natural dim) {
  if (dim < 0) throw constraint_error("sampling operations: negative dimension");
  // The counts that size the machine's arrays, checked against the system
  // before anything is made: the slices are its last dim equations, and
  // its Jacobian matrix has n by n entries for its n equations.
  if (dim > p.length())
    throw constraint_error("sampling operations: dimension " + std::to_string(dim) +
                           " exceeds the " + std::to_string(p.length()) +
                           " equations of the system");
  generic_jacobian_matrices::require_entries(p.length(), p.length(), "sampling operations");
  // Square means that equations and unknowns are both numbered 1..n; store_gamma and assign_slice
  // build their index ranges on this.
  if (p.first() != 1 || p.last() < 1 || generic_jacobian_matrices::number_of_columns(p) != p.last())
    throw constraint_error("sampling machine: the system is not square in 1..n");
  sampling_machine::initialize(p);
  sampling_machine::default_tune_sampler(2);
  sampling_machine::default_tune_refiner();
  vecvec start = witness_sets::slices(p, dim);
  // The copy has vectors of its own, so assigning a coefficient of the new slices leaves the start
  // slices alone.
  vecvec target = standard_complex_vecvecs::create_copy(start);
  vector ones(p.first(), p.last());
  for (complex_number& g : ones) g = complex_number{1.0, 0.0};
  solution_list original;
  solution_list samples;
  // The lists are built in locals and put in place only after both copies succeed, so a failed
  // copy keeps the previous points, slices and gamma. The partial lists must be released by hand.
  try {
    scs::copy(sols, original);
    scs::copy(original, samples);
  } catch (...) {
    scs::deep_clear(original);
    scs::deep_clear(samples);
    throw;
  }
  dimension = dim;
  start_slices = std::move(start);
  new_slices = std::move(target);
  gamma = std::move(ones);
  scs::deep_clear(original_solutions);
  scs::deep_clear(start_samples);
  original_solutions = original;
  start_samples = samples;
  initialized = true;
}

void initialize_slices(integer m) {
  reading_limits::bounded<constraint_error>(m, reading_limits::max_count,
                                            "sampling operations: number of sections");
  // The table is finished in a local before it replaces the old one, so running out of memory
  // keeps the old sections and their count.
  std::shared_ptr<array_of_vecvecs> table;
  try {
    table = std::make_shared<array_of_vecvecs>(0, m);
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
  if (initialized) {
    try {
      (*table)(0) = std::make_shared<vecvec>(standard_complex_vecvecs::create_copy(start_slices));
    } catch (const std::bad_alloc&) {
      throw storage_error();
    }
  }
  hyperplane_sections = std::move(table);
  sections_added = 0;
}

// For a table with m equal to 2, two calls fill sections 1 and 2 and a third returns without
// effect or error. The count goes up only after the section is in place, so a failed allocation
// does not count.
void add_slices(const vecvec& v) {
  if (!hyperplane_sections || sections_added >= hyperplane_sections->last()) return;
  try {
    (*hyperplane_sections)(sections_added + 1) = std::make_shared<vecvec>(v);
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
  ++sections_added;
}

void set_target_slices(integer i) {
  if (i < 0) throw constraint_error("set_target_slices: negative section");
  require_initialized("set_target_slices");
  if (hyperplane_sections && i <= hyperplane_sections->last()) {
    // Both sections are looked up before anything is copied, so a missing one raises with the
    // slices unchanged.
    const vecvec& start = section(0);
    const vecvec& target = section(i);
    copy_coefficients(start_slices, start);
    copy_coefficients(new_slices, target);
  }
  sampling_machine::change_slices(start_slices);
}

link_to_solution sample_loop(integer start, integer target, const link_to_solution& s) {
  if (start < 0 || target < 0) throw constraint_error("sample_loop: negative section");
  if (!s) throw constraint_error("sample_loop: no point");
  // This test comes before the check for initialize, so a call without a table gets s back even
  // when nothing has been initialized.
  if (!hyperplane_sections || start > hyperplane_sections->last() ||
      target > hyperplane_sections->last())
    return s;
  require_initialized("sample_loop");
  const vecvec& from = section(start);
  const vecvec& to = section(target);
  copy_coefficients(start_slices, from);
  copy_coefficients(new_slices, to);
  solution_list single;
  solution_list last;
  // The machine samples lists, so the point travels as a list of one.
  scs::append(single, last, s);
  solution_list ends;
  try {
    reset_parameter(single);
    sampling_machine::change_slices(start_slices);
    // New constants for each loop change the path between the same two sections, and they replace
    // any values set by store_gamma.
    for (complex_number& g : gamma) g = standard_random_numbers::random1();
    ends = sampling_machine::sample(single, new_slices, gamma);
  } catch (...) {
    scs::deep_clear(single);
    throw;
  }
  scs::deep_clear(single);
  // The link is taken before the list is cleared, so the end point outlives the list that
  // delivered it.
  link_to_solution end = scs::list_of_solutions::head_of(ends);
  scs::deep_clear(ends);
  return end;
}

void assign_slice(const complex_number& c, integer i, integer j) {
  require_initialized("assign_slice");
  if (i < 0 || i >= new_slices.length())
    throw constraint_error("assign_slice: slice index " + std::to_string(i) + " outside 0.." +
                           std::to_string(new_slices.length() - 1));
  // Slices are stored from 1 but addressed from 0, so i needs the shift. j does not, since
  // coefficients start at the constant term: i = 0, j = 0 sets the constant of the first slice.
  vector& h = *new_slices(i + 1);
  if (j < h.first() || j > h.last())
    throw constraint_error("assign_slice: coefficient index " + std::to_string(j) + " outside 0.." +
                           std::to_string(h.last()));
  h(j) = c;
}

void store_gamma(const complex_number& c, integer i) {
  require_initialized("store_gamma");
  if (i < 0 || i >= gamma.length())
    throw constraint_error("store_gamma: index " + std::to_string(i) + " outside 0.." +
                           std::to_string(gamma.length() - 1));
  gamma(gamma.first() + i) = c;
}

// Slices and points change places together, because each point list belongs to the slices it lies
// on. Calling this after sample makes the computed points the start of the next run, with t set
// back to 0.
void swap_slices() {
  require_initialized("swap_slices");
  std::swap(start_slices, new_slices);
  std::swap(start_samples, new_samples);
  reset_parameter(start_samples);
  sampling_machine::change_slices(start_slices);
}

void sample() {
  require_initialized("sample");
  reset_parameter(start_samples);
  // The result is held in a local until tracking succeeds, so an exception from the machine keeps
  // the earlier new points.
  solution_list samples = sampling_machine::sample(start_samples, new_slices, gamma);
  scs::deep_clear(new_samples);
  new_samples = samples;
  solutions_container::clear();
  solutions_container::initialize(new_samples);
}

solution_list retrieve_first_solutions() { return original_solutions; }
vecvec retrieve_start_slices() { return start_slices; }
// The vectors are shared, so a later assign_slice or set_target_slices shows through in a value
// returned earlier.
vecvec retrieve_target_slices() { return new_slices; }

link_to_vecvec retrieve_slices(integer i) {
  if (i < 0) throw constraint_error("retrieve_slices: negative section");
  if (!hyperplane_sections || i > hyperplane_sections->last()) return nullptr;
  // A slot not yet filled comes back as null, where the internal section lookup would raise.
  return (*hyperplane_sections)(i);
}

void clear() {
  sampling_machine::clear();
  dimension = 0;
}

natural nb_sections() { return sections_added; }
vector retrieve_gamma() { return gamma; }

}  // namespace quellix::sampling_operations
