/*
 * Chains the MixedVol search, the volume computation and polyhedral continuation into a random
 * coefficient start system with its solutions. The dialogue collects the user's choices and files,
 * then passes them to complete_homotopies, which computes the cells, splits off the stable ones if
 * wanted, and calls continuation. The continuation must fill q over the original cells before the
 * stable cells can be treated, since both use the same system. The work is written once as
 * templates, and the public overloads for polynomial and Laurent systems only select the instance.
 */
#include "polyhedral/mixedvol/drivers_for_mixedvol_algorithm_dialogue.hpp"

#include <utility>

#include "continuation/drivers_for_poly_continuation.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/timing_package.hpp"
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"
#include "polyhedral/continuation/laurent_coefficient_forms.hpp"
#include "polyhedral/continuation/random_coefficient_systems.hpp"
#include "polyhedral/continuation/stable_polyhedral_continuation.hpp"
#include "polyhedral/mixedvol/drivers_for_mixedvol_algorithm.hpp"
#include "polyhedral/mixedvol/drivers_for_static_lifting.hpp"
#include "polyhedral/subdivisions/floating_lifting_functions.hpp"
#include "polyhedral/subdivisions/floating_lifting_utilities.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "polynomials/exponent_vectors.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"
#include "polynomials/standard_poly_laur_convertors.hpp"
#include "polynomials/standard_system_and_solutions_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace quellix::drivers_for_mixedvol_algorithm {

namespace {

namespace sl = standard_complex_solutions::list_of_solutions;
namespace tf = text_files;

// Passed to lifting_bound as its maximum, and only used when stable mixed volumes are wanted.
constexpr double max_lifting_bound = 1.0E+8;

// Releases the cells of a subdivision when the scope of a chain ends.
struct cells_release {
  explicit cells_release(mixed_subdivision& s) : cells(s) {}
  // A second guard on the same subdivision would clear its cells twice, so copying is ruled out.
  cells_release(const cells_release&) = delete;
  cells_release& operator=(const cells_release&) = delete;
  ~cells_release() { floating_mixed_subdivisions::deep_clear(cells); }
  // A reference, because the guard is set up while the subdivision is still empty and has to
  // release the cells that are put in later.
  mixed_subdivision& cells;
};

// The Laurent form of a system: a conversion, or the system itself.
laur_sys laurent_of(const poly_sys& q) {
  return standard_poly_laur_convertors::polynomial_to_laurent_system(q);
}
// Returns the argument itself without a copy, so the result is valid only as long as the system
// passed in.
const laur_sys& laurent_of(const laur_sys& q) { return q; }

// The random coefficient system on the lifted supports, of either kind.
void create_random(integer n, const ivector& mix, const lifted_supports& lifted, poly_sys& q) {
  // The type of q picks the overload, which lets random_system stay one template for both kinds of
  // system.
  q = random_coefficient_systems::create(n, mix, lifted);
}
void create_random(integer n, const ivector& mix, const lifted_supports& lifted, laur_sys& q) {
  q = random_coefficient_systems::create_laurent(n, mix, lifted);
}

// The random coefficient system and its solutions over the cells, the
// report of every cell on file when it is given.
template <class System>
void random_system(file_type* file, integer n, const ivector& mix, const lifted_supports& lifted,
                   const mixed_subdivision& cells, System& q, solution_list& sols) {
  create_random(n, mix, lifted, q);
  // For a polynomial system this binds to the converted temporary and keeps it alive to the end of
  // the function; for a Laurent system it refers to q itself.
  auto&& lq = laurent_of(q);
  // The exponent vectors are taken from q and the remaining data from its Laurent form. Both
  // branches below read the same coefficient form, so they differ only in the reporting.
  const laurent_coefficient_forms::coefficient_form f(lq, exponent_vectors::create(q));
  if (file != nullptr)
    floating_polyhedral_continuation::mixed_solve(*file, lq, lifted, f.hq, f.coeffv, f.expvec,
                                                  f.jacmat, f.mulfac, mix, cells, sols);
  else
    floating_polyhedral_continuation::mixed_solve(lq, lifted, f.hq, f.coeffv, f.expvec, f.jacmat,
                                                  f.mulfac, mix, cells, sols);
}

// The cells a start system is solved on: those of the mixed subdivision
// in n unknowns with type of mixture mix, the original cells apart from
// the stable ones when the stable lifting bound stlb is nonzero.
struct start_cells {
  integer n;
  double stlb;
  const ivector& mix;
  const mixed_subdivision& original;
  const mixed_subdivision& stable_cells;
};

// Solves the start system over the original cells and, with stable, goes on to the stable cells
// with the same q. The timer spans both solves, so the time printed at the end is their sum,
// including any report written on file meanwhile.
template <class System>
void continuation(file_type& file, bool stable, bool report, const start_cells& cells, System& q,
                  solution_list& sols, solution_list& sols0) {
  const auto& [n, stlb, mix, original, stable_cells] = cells;
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  // The lifted supports are collected from the original cells only, and mix.last() is the number
  // of distinct supports. The stable step below reuses them, so its points and those of q stay in
  // agreement.
  const lifted_supports lifted = floating_lifting_utilities::lifted_supports(mix.last(), original);
  random_system(report ? &file : nullptr, n, mix, lifted, original, q, sols);
  if (stable) {
    // The conversion is made again because the Laurent form built inside random_system was local
    // to it. It must come after that call, which is where q gets its coefficients.
    auto&& lq = laurent_of(q);
    if (report)
      stable_polyhedral_continuation::reporting_polyhedral_continuation(file, lq, stlb, mix, lifted,
                                                                        stable_cells, sols0);
    else
      stable_polyhedral_continuation::silent_polyhedral_continuation(lq, stlb, mix, lifted,
                                                                     stable_cells, sols0);
  }
  timing_package::tstop(timer);
  tf::new_line(file);
  timing_package::print_times(file, timer, "Solving a random coefficient start system");
}

// q in the equation order of p: polynomial perm(i-1)+1 is polynomial i of
// q; q itself when every support is distinct.
template <class System>
System in_equation_order(const System& q, integer r, const ivector& perm) {
  // With as many distinct supports as polynomials the point lists are already in input order, so
  // applying perm here would shuffle the equations.
  if (r == q.length()) return q;
  System w(q.first(), q.last());
  // The entries of perm count from 0 and the equations from 1. If polynomials 1 and 3 of three
  // share a support, perm is 0, 2, 1 and mix is 2, 1: q(2) goes to w(3) and q(3) to w(2).
  for (integer i = q.first(); i <= q.last(); ++i) w(perm(i - 1) + 1) = q(i);
  return w;
}

void write_count(file_type& file, const char* text, integer count) {
  tf::put(file, text);
  standard_integer_numbers_io::put(file, count, 1);
  tf::new_line(file);
}

// The solutions with zero components on the start-system file: only the
// Laurent chain writes them, and only when there are any.
void write_zero_components(file_type&, const poly_sys&, const solution_list&) {}
void write_zero_components(file_type& startfile, const laur_sys&, const solution_list& sols0) {
  // This test has to come first, because the dimension written below is read from the head of the
  // list.
  if (sl::is_null(sols0)) return;
  tf::new_line(startfile);
  tf::put_line(startfile, "THE SOLUTIONS WITH ZERO COMPONENTS : ");
  standard_complex_solutions_io::put(startfile, sl::length_of(sols0),
                                     static_cast<natural>(sl::head_of(sols0)->n), sols0);
}

// The short chain: it passes 0.0 as lifting bound, so there are no stable cells to separate, and
// it keeps nothing for the caller. The cells go to cellfile before the continuation starts, so
// they are there even if solving throws.
template <class System>
void plain_homotopies(file_type& cellfile, file_type& startfile, const System& p) {
  const integer n = p.last();
  const auto supports = supports_of_polynomial_systems::create(p);
  integer r = 0;
  standard_integer_vectors::link_to_vector mix, perm;
  mixed_subdivision cells;
  // Set up before the search fills cells, so that an exception from any later step still releases
  // them.
  const cells_release held(cells);
  natural mv = 0;
  mixed_volume_computation(n, supports, 0.0, r, mix, perm, cells, mv);
  tf::new_line();
  tf::put_line("See the output file for a regular mixed-cell configuration ...");
  tf::new_line();
  floating_mixed_subdivisions_io::put(cellfile, n, *mix, cells);
  const lifted_supports lifted = floating_lifting_utilities::lifted_supports(r, cells);
  System q(p.first(), p.last());
  solution_list sols;
  // The null file selects the silent continuation.
  random_system(nullptr, n, *mix, lifted, cells, q, sols);
  tf::new_line();
  tf::put_line("See the output file for a random coefficient start system ...");
  tf::new_line();
  // Only the written copy is reordered. The solutions need no change, as the order of the
  // equations does not affect the roots of a system.
  standard_system_and_solutions_io::put_line(startfile, in_equation_order(q, r, *perm), sols);
  // The list is local to this chain and is released once written; the cells are left to the guard.
  standard_complex_solutions::deep_clear(sols);
}

// What the dialogue gives back: the random coefficient start system q
// with its solutions (those with zero components in sols0) and the mixed,
// stable and total mixed volumes.
template <class System>
struct results {
  System& q;
  solution_list& sols;
  solution_list& sols0;
  natural& mv;
  natural& smv;
  natural& tmv;
};

// One run of the complete homotopies: the output file, the files of the
// cells and of the start system, what the user chose, and the results.
template <class System>
struct homotopies {
  file_type& file;
  file_type& cellfile;
  file_type& startfile;
  bool stable, onfile, startsys, report;
  // The reference is to const, but the members of results are themselves references, so the chain
  // can still assign q, the lists and the volumes of the caller.
  const results<System>& out;
};

// The full chain: search, volumes, optional cells on file, optional start system. The volumes are
// set even when no start system is wanted; q and the solution lists are touched only under
// startsys.
template <class System>
void complete_homotopies(const System& p, const homotopies<System>& h) {
  const auto& [file, cellfile, startfile, stable, onfile, startsys, report, out] = h;
  const auto& [q, sols, sols0, mv, smv, tmv] = out;
  const integer n = p.last();
  const auto supports = supports_of_polynomial_systems::create(p);
  // The bound depends on p, so it is computed per system. The same value must reach the search,
  // the volume computation, the split and the continuation, since it is what marks the artificial
  // origins.
  const double stlb =
      stable ? floating_lifting_functions::lifting_bound(p, max_lifting_bound) : 0.0;
  integer r = 0;
  standard_integer_vectors::link_to_vector mix, perm;
  mixed_subdivision cells;
  const cells_release held(cells);
  natural volume = 0;
  timing_package::timing_widget timer;
  // This timer covers the search alone; the volume computation follows after it has stopped.
  timing_package::tstart(timer);
  mixed_volume_computation(n, supports, stlb, r, mix, perm, cells, volume);
  timing_package::tstop(timer);
  tf::new_line(file);
  timing_package::print_times(file, timer, "Running the MixedVol Algorithm");
  // The caller's mv, smv and tmv are set here, from the cells and the bound. The volume returned
  // by the search stays local.
  drivers_for_static_lifting::floating_volume_computation(file, n, stlb, *mix, cells, mv, smv, tmv);
  // The configuration is written whole, before the split, so with stable mixed volumes cellfile
  // also holds the cells with an artificial origin.
  if (onfile) floating_mixed_subdivisions_io::put(cellfile, n, *mix, cells);
  if (startsys) {
    floating_mixed_subdivisions::split_cells split;
    // The guards refer to the two fields of split and are declared after it. They therefore see
    // the lists assigned below, and they run before split itself is destroyed.
    const cells_release held_original(split.original), held_stable(split.stable);
    if (stable) {
      split = floating_mixed_subdivisions::split_original_cells(cells, stlb);
      tf::new_line(file);
      write_count(file, " Number of cells without artificial origin : ", split.original_count);
      write_count(file, "#extra stable cells with artificial origin : ", split.stable_count);
    }
    // Without stable there has been no split, so the cells are used directly and the empty
    // split.stable is never read. Both choices are lvalues of one type, so no copy of the
    // subdivision is made.
    continuation(file, stable, report,
                 {n, stlb, *mix, stable ? split.original : cells, split.stable}, q, sols, sols0);
    // Here q itself is replaced, unlike in plain_homotopies, so the start-system file and the
    // caller get the same order. This must wait until the continuation is done, which relies on q
    // being grouped by mix. The test spares a copy when nothing moves.
    if (r != n) q = in_equation_order(q, r, *perm);
    standard_system_and_solutions_io::put_line(startfile, q, sols);
    write_zero_components(startfile, q, sols0);
  }
}

// The answer to a yes-or-no question, after an empty line.
bool yes(const char* question) {
  // The blank line goes to the current output, apart from the reports on the output file.
  tf::new_line();
  tf::put(question);
  return communications_with_user::ask_yes_or_no() == 'y';
}

void create_named_file(const char* reading, file_type& f) {
  tf::new_line();
  tf::put_line(reading);
  communications_with_user::read_name_and_create_file(f);
}

bool may_ask_for_stable(const poly_sys&) { return true; }
bool may_ask_for_stable(const laur_sys& p) {
  return !standard_laur_poly_convertors::is_genuine_laurent(p);
}

// Asks its questions and creates the files first, then runs the chain in one go. Without a start
// system the continuation parameters and the output level are not asked for.
template <class System>
void dialogue(file_type& file, const System& p, bool announce, const results<System>& out) {
  // When the first test fails the question is skipped and stable is false.
  const bool stable = may_ask_for_stable(p) && yes("Do you want stable mixed volumes ? (y/n) ");
  // A file stays unopened when its question is answered with no. The chain then does not write to
  // it, as onfile and startsys guard the writing.
  file_type cellfile, startfile;
  const bool onfile = yes("Do you wish the mixed-cell configuration on separate file ? (y/n) ");
  if (onfile) create_named_file("Reading the name of the file to write the cells ...", cellfile);
  const bool startsys = yes("Do you want a random coefficient start system ? (y/n) ");
  bool report = false;
  if (startsys) {
    create_named_file("Reading the name of the file to write the start system ...", startfile);
    tf::new_line();
    drivers_for_poly_continuation::driver_for_continuation_parameters(file);
    tf::new_line();
    report = drivers_for_poly_continuation::driver_for_process_io(file) != 0;
  }
  tf::new_line();
  if (announce) {
    tf::put_line("See the output file(s) for results ...");
    tf::new_line();
  }
  // The aggregate holds references to the local files and to out, which outlive the call.
  complete_homotopies(
      p, homotopies<System>{file, cellfile, startfile, stable, onfile, startsys, report, out});
  // Only files the user asked for were opened, hence the tests before closing.
  if (tf::is_open(cellfile)) tf::close(cellfile);
  if (tf::is_open(startfile)) tf::close(startfile);
  if (startsys) {
    tf::new_line(file);
    tf::put_line(file, "THE RANDOM COEFFICIENT START SYSTEM :");
    // By now out.q is in the equation order of p, since the chain reordered it through the
    // reference, so this listing agrees with the one on the start-system file.
    standard_system_and_solutions_io::put_line(file, out.q, out.sols);
  }
}

}  // namespace

void random_coefficient_system(integer n, const ivector& mix, const lifted_supports& lifted,
                               const mixed_subdivision& cells, poly_sys& q, solution_list& sols) {
  // The null pointer selects the silent solver; the overloads that take a file pass its address
  // and get the report of every cell.
  random_system(nullptr, n, mix, lifted, cells, q, sols);
}

void random_coefficient_system(integer n, const ivector& mix, const lifted_supports& lifted,
                               const mixed_subdivision& cells, laur_sys& q, solution_list& sols) {
  random_system(nullptr, n, mix, lifted, cells, q, sols);
}

void random_coefficient_system(file_type& file, integer n, const ivector& mix,
                               const lifted_supports& lifted, const mixed_subdivision& cells,
                               poly_sys& q, solution_list& sols) {
  random_system(&file, n, mix, lifted, cells, q, sols);
}

void random_coefficient_system(file_type& file, integer n, const ivector& mix,
                               const lifted_supports& lifted, const mixed_subdivision& cells,
                               laur_sys& q, solution_list& sols) {
  random_system(&file, n, mix, lifted, cells, q, sols);
}

void polyhedral_continuation(file_type& file, bool stable, bool report, integer n, double stlb,
                             const ivector& mix, const mixed_subdivision& original,
                             const mixed_subdivision& stable_cells, poly_sys& q,
                             solution_list& sols, solution_list& sols0) {
  // The braces build a start_cells of references to the arguments; it lives until the call
  // returns, and nothing is copied.
  continuation(file, stable, report, {n, stlb, mix, original, stable_cells}, q, sols, sols0);
}

void polyhedral_continuation(file_type& file, bool stable, bool report, integer n, double stlb,
                             const ivector& mix, const mixed_subdivision& original,
                             const mixed_subdivision& stable_cells, laur_sys& q,
                             solution_list& sols, solution_list& sols0) {
  continuation(file, stable, report, {n, stlb, mix, original, stable_cells}, q, sols, sols0);
}

void polyhedral_homotopies(file_type& cellfile, file_type& startfile, const poly_sys& p) {
  plain_homotopies(cellfile, startfile, p);
}

void polyhedral_homotopies(file_type& cellfile, file_type& startfile, const laur_sys& p) {
  plain_homotopies(cellfile, startfile, p);
}

void polyhedral_homotopies(file_type& file, file_type& cellfile, file_type& startfile, bool stable,
                           bool onfile, bool startsys, bool report, const poly_sys& p, poly_sys& q,
                           solution_list& sols, solution_list& sols0, natural& mv, natural& smv,
                           natural& tmv) {
  // System is deduced from q through results. Both temporaries last until the end of this
  // statement, so the reference to results inside homotopies stays valid for the whole chain.
  complete_homotopies(p, homotopies{file, cellfile, startfile, stable, onfile, startsys, report,
                                    results{q, sols, sols0, mv, smv, tmv}});
}

void polyhedral_homotopies(file_type& file, file_type& cellfile, file_type& startfile, bool stable,
                           bool onfile, bool startsys, bool report, const laur_sys& p, laur_sys& q,
                           solution_list& sols, solution_list& sols0, natural& mv, natural& smv,
                           natural& tmv) {
  complete_homotopies(p, homotopies{file, cellfile, startfile, stable, onfile, startsys, report,
                                    results{q, sols, sols0, mv, smv, tmv}});
}

void mixedvol_algorithm_info() {
  tf::put_line("The MixedVol algorithm in Quellix is a translation of MixedVol,  ");
  tf::put_line("a program archived by ACM TOMS as Algorithm 846, described in    ");
  tf::put_line("\"MixedVol: a software package for mixed-volume computation\",     ");
  tf::put_line("ACM Transactions on Mathematical Software, 31(4):555-560, 2005.  ");
  tf::put_line("This algorithm computes mixed volumes much faster than the other ");
  tf::put_line("lift-and-prune strategies, but only supports random liftings.    ");
}

void driver_for_mixedvol_algorithm(file_type& file, const poly_sys& p, bool announce, poly_sys& q,
                                   solution_list& sols, solution_list& sols0, natural& mv,
                                   natural& smv, natural& tmv) {
  // The volumes and solutions reach the caller through the references gathered in results, as
  // dialogue itself returns nothing.
  dialogue(file, p, announce, results{q, sols, sols0, mv, smv, tmv});
}

void driver_for_mixedvol_algorithm(file_type& file, const laur_sys& p, bool announce, laur_sys& q,
                                   solution_list& sols, solution_list& sols0, natural& mv,
                                   natural& smv, natural& tmv) {
  dialogue(file, p, announce, results{q, sols, sols0, mv, smv, tmv});
}

}  // namespace quellix::drivers_for_mixedvol_algorithm
