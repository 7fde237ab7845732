/*
 * Leads a user from a polynomial or Laurent system to its mixed volume and, on request, to the
 * solutions of a random coefficient start system. The dialogue first settles where the cells come
 * from, then the supports are prepared, and one of two lifting stages, integer or floating,
 * obtains the cells, their volumes and the solutions. Templates hold the work once for both kinds
 * of system, and the public overloads at the end bundle their arguments into structs of references
 * and forward them. Flags set early steer what comes later: compmisu tells computed cells from
 * cells read, fltlif picks the stage, and tosolve decides on continuation and output.
 */
#include "polyhedral/mixedvol/drivers_for_static_lifting_dialogue.hpp"

#include <memory>
#include <new>
#include <type_traits>

#include "numbers/communications_with_user.hpp"
#include "numbers/errors.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/timing_package.hpp"
#include "polyhedral/continuation/stable_polyhedral_continuation.hpp"
#include "polyhedral/mixedvol/driver_for_criterion.hpp"
#include "polyhedral/mixedvol/drivers_for_coefficient_systems.hpp"
#include "polyhedral/mixedvol/drivers_for_lifting_functions.hpp"
#include "polyhedral/mixedvol/drivers_for_static_lifting.hpp"
#include "polyhedral/mixedvol/drivers_for_static_lifting_continuation.hpp"
#include "polyhedral/subdivisions/floating_integer_convertors.hpp"
#include "polyhedral/subdivisions/floating_lifting_functions.hpp"
#include "polyhedral/subdivisions/floating_lifting_utilities.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "polynomials/standard_complex_laur_systems_io.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"
#include "polynomials/standard_poly_laur_convertors.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/standard_integer_vectors_io.hpp"

namespace quellix::drivers_for_static_lifting {

namespace {

namespace gl = generic_lists;
namespace tf = text_files;
namespace tp = timing_package;
namespace cwu = communications_with_user;
namespace ail = arrays_of_integer_vector_lists;
namespace afl = arrays_of_floating_vector_lists;
namespace fmio = floating_mixed_subdivisions_io;
namespace imio = integer_mixed_subdivisions_io;

// Tested with if constexpr, so that code meant for one kind of system is not instantiated for the
// other.
template <class S>
constexpr bool is_laurent = std::is_same_v<S, laur_sys>;

// This pair of overloads lets results_of print q without knowing its kind; the calls with tf:: in
// front do not come here.
void put_line(file_type& file, const poly_sys& q) {
  standard_complex_poly_systems_io::put_line(file, q);
}
void put_line(file_type& file, const laur_sys& q) {
  standard_complex_laur_systems_io::put_line(file, q);
}

// The entries of a new array over the range of mix: the typed supports as
// lists of their own, so that the criterion may replace them in place.
array_of_lists typed_copy(const vector& mix, const array_of_lists& supports) {
  const array_of_lists shared = mixed_volume_computation::typed_lists(mix, supports);
  // The target gets the range of shared, one list per group, before the points are copied into it.
  array_of_lists typed(shared.first(), shared.last());
  ail::copy(shared, typed);
  return typed;
}

// True when every point and normal of the cells has n + 1 coordinates
// and every cell has one point list per group of mix.
template <class Subdivision>
bool fits(integer n, const vector& mix, const Subdivision& s) {
  // An empty subdivision passes, as there is no cell to refuse; the stages test for a null list
  // later on.
  for (const auto& c : items(s)) {
    // The null test must come first, as the range is read through the pointer. With n = 2 a normal
    // has to run over 1..3, the last coordinate being the one added by the lifting.
    if (!c.nor || c.nor->first() != 1 || c.nor->last() != n + 1) return false;
    // The range must equal that of mix itself, not just have its length, because the point lists
    // are indexed by group.
    if (!c.pts || c.pts->first() != mix.first() || c.pts->last() != mix.last()) return false;
    // An empty point list passes; each point that is there must exist and run over 1..n+1.
    for (const auto& l : *c.pts)
      for (const auto& x : items(l))
        if (!x || x->first() != 1 || x->last() != n + 1) return false;
    // A cell may carry a subdivision of its own, which is held to the same n and mix, to whatever
    // depth it is nested.
    if (c.sub && !fits(n, mix, *c.sub)) return false;
  }
  return true;
}

// A subdivision read from the file, refused with data_error when it is
// not one of dimension n whose type of mixture adds up to n.
template <class Subdivision, class Reader>
Subdivision read_subdivision(file_type& in, integer n, vector& mix, Reader read) {
  // Both are filled by read, m with the dimension that is compared with n below; r is not used
  // further.
  integer m = 0, r = 0;
  Subdivision s = read(in, m, r, mix);
  std::int64_t sum = 0;
  for (integer k : mix) sum += k;
  // The cells are walked only when the two cheap tests pass. For n = 4 a mixture (2,2) adds up and
  // goes on to fits, while (2,1) gives 3 and is refused.
  if (m != n || sum != n || !fits(n, mix, s))
    throw data_error("the mixed subdivision is not one of the system's dimension");
  return s;
}

// Reads the subdivision of the file the user names into isub or fsub;
// false when the file does not hold one, all as passed.
bool read_supplied_subdivision(integer n, bool fltlif, link_to_vector& mix,
                               integer_subdivision& isub, floating_subdivision& fsub) {
  tf::put_line("Reading the name of the input file.");
  file_type in;
  cwu::read_name_and_open_file(in);
  // The mixture is read into a local vector, and isub or fsub is assigned only from a finished
  // read, so a refused file leaves the caller's three variables as they were.
  vector rmix;
  try {
    if (fltlif)
      fsub = read_subdivision<floating_subdivision>(
          in, n, rmix,
          [](file_type& f, integer& m, integer& r, vector& x) { return fmio::get(f, m, r, x); });
    else
      isub = read_subdivision<integer_subdivision>(
          in, n, rmix,
          [](file_type& f, integer& m, integer& r, vector& x) { return imio::get(f, m, r, x); });
  } catch (const data_error&) {
    // Wrong data does not end the dialogue: the user is told, and false makes data_management fall
    // back to computing the cells.
    tf::put_line("Data not in correct format.  Will ignore it...");
    tf::close(in);
    return false;
  } catch (...) {
    // Other exceptions are passed on, but the input file is closed first.
    tf::close(in);
    throw;
  }
  tf::close(in);
  try {
    // The mixture is handed over once the file is closed. A lack of memory here leaves as
    // storage_error, like other storage failures of the module, with the subdivision already
    // assigned but mix not.
    mix = std::make_shared<vector>(std::move(rmix));
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
  return true;
}

// What the preparation makes of the supports: the type of mixture, the
// supports (as doubles in fsupports), the typed and the lifted supports,
// the system at the typed supports, the lifting vectors and the stable
// lifting bound; fltlif tells a floating lifting.
template <class S>
struct supports_stage {
  // The members are references to the caller's variables, so prepare writes its results through a
  // const supports_stage. The struct is filled and unpacked by position: supports, typed and
  // ilifted have one type, and swapping two of them would still compile.
  bool& fltlif;
  link_to_vector& mix;
  array_of_lists& supports;
  S& prepared;
  array_of_lists& typed;
  array_of_lists& ilifted;
  floating_array_of_lists& fsupports;
  floating_array_of_lists& flifted;
  integer_lifting_vectors& ilv;
  float_lifting_vectors& flv;
  double& stlb;
};

// What a run of the dialogue gives back: the system q the continuation
// solved with its solutions (those of the stable cells in qsols0) and the
// mixed, stable mixed and total volumes.
template <class S>
struct results {
  // As the members are references, a copy of this struct still writes to the caller's variables.
  // The three volumes share a type, so their order must match in each place that fills or unpacks
  // the struct.
  S& q;
  solution_list& qsols;
  solution_list& qsols0;
  natural& mv;
  natural& smv;
  natural& tmv;
};

// One lifting stage: the output file, whether the cells are computed,
// whether the continuation menu closes, the dimension, the prepared system
// and its type of mixture; the results, the files of the start system and
// its solutions and the flags of the continuation menu.
template <class S>
struct stage {
  // Filled and unpacked by position, like the structs above. It owns nothing but its plain values,
  // so the system, the mixture and the files must outlive it. The last three flags are set by the
  // coefficient system driver during the stage and read by the caller afterwards.
  file_type& file;
  bool compmisu, close;
  integer n;
  const S& prepared;
  const vector& mix;
  results<S> out;
  file_type& qfile;
  file_type& solsfile;
  bool& tosolve;
  bool& ranstart;
  bool& contrep;
};

// What the integer stage gives for the stable cells it does not have.
struct no_stable_cells {
  // integer_stage needs a full results struct but writes none of these three; they only give the
  // references something to bind to.
  solution_list qsols0;
  natural smv = 0, tmv = 0;
};

// Works in two ways. With a supplied subdivision the system and supports are kept, and the lifted
// arrays stay empty until a stage recovers them from the cells. Otherwise the points are reduced
// by the criterion, the mixture is computed before and after that, and a lifting is chosen. When
// compmisu is false mix must not be null, as it is dereferenced at once.
template <class S>
void prepare(file_type& file, integer n, const S& p, bool compmisu, bool compmix,
             const supports_stage<S>& st) {
  auto& [fltlif, mix, supports, prepared, typed, ilifted, fsupports, flifted, ilv, flv, stlb] = st;
  // p is const and stays as it came; this copy goes through both calls of compute_mixture and
  // gives the terms selected at the end.
  S work = p;
  if (!compmisu) {
    typed = typed_copy(*mix, supports);
    ilifted = array_of_lists(mix->first(), mix->last());
    flifted = floating_array_of_lists(mix->first(), mix->last());
    // Converted from supports and not from typed, so these lists follow the entries of supports,
    // whereas the computing path below makes them over the range of mix.
    fsupports = floating_integer_convertors::convert(supports);
    prepared = p;
    // Zero marks that no bound is known yet; float_stage then looks for one in the cells that were
    // read.
    stlb = 0.0;
    return;
  }
  mix = compute_mixture(file, n, compmix, supports, mix, work);
  typed = typed_copy(*mix, supports);
  // The criterion works on typed, so supports is out of date from here until it is replaced by the
  // expanded lists.
  driver_for_criterion::driver_for_criterion(file, typed);
  array_of_lists expanded = expand(*mix, typed);
  // The old lists are released here, which is why typed had to be a copy with lists of its own;
  // expanded was built from typed and takes their place.
  ail::deep_clear(supports);
  supports = expanded;
  // The mixture is computed again because the criterion may have changed the lists it rests on.
  // typed still follows the former mixture and is therefore rebuilt right after.
  mix = compute_mixture(file, n, compmix, supports, mix, work);
  ail::deep_clear(typed);
  typed = typed_copy(*mix, supports);
  // The arrays are sized only now, since the second mixture may have another number of groups than
  // the first.
  ilifted = array_of_lists(mix->first(), mix->last());
  fsupports = floating_array_of_lists(mix->first(), mix->last());
  flifted = floating_array_of_lists(mix->first(), mix->last());
  // Keeps the system in step with the reduced supports: terms at points that the criterion dropped
  // are left out of prepared.
  prepared = supports_of_polynomial_systems::select_terms(work, *mix, typed);
  tf::new_line();
  // Here a computed subdivision gets its kind: fltlif, stlb and the lifting vectors are passed by
  // reference for the driver to fill in, and the caller then picks the stage by fltlif.
  drivers_for_lifting_functions::driver_for_lifting_functions(
      file, prepared, typed, fsupports, ilifted, flifted, fltlif, stlb, ilv, flv);
}

// Asks for the file of the cells; true when the user wants one.
bool ask_cells_file(file_type& cells) {
  // On any answer but y the file is left unopened, so the callers keep the result and write to or
  // close cells only when it was true.
  tf::put("Do you want the mixed cells on separate file ? (y/n) ");
  if (cwu::ask_yes_or_no() != 'y') return false;
  tf::put_line("Reading the name of the output file.");
  cwu::read_name_and_create_file(cells);
  return true;
}

// Runs in a fixed order: questions or recovered lifting, coefficient system, cells, volume,
// continuation. supports is read only for cells that were supplied, typed only for cells still to
// be computed.
template <class S>
void integer_stage(const stage<S>& st, const array_of_lists& supports, const array_of_lists& typed,
                   array_of_lists& ilifted, integer_subdivision& isub) {
  auto& [file, compmisu, close, n, prepared, mix, out, qfile, solsfile, tosolve, ranstart,
         contrep] = st;
  auto& [q, qsols, qsols0, mv, smv, tmv] = out;
  bool report = false, on_cells_file = false;
  file_type cells;
  if (compmisu) {
    tf::new_line();
    tf::put("Do you want intermediate output on file, during creation ? (y/n) ");
    report = cwu::ask_yes_or_no() == 'y';
    on_cells_file = ask_cells_file(cells);
  } else {
    // Cells that were read carry their lifting in the last coordinate of their points; the lifted
    // supports are recovered from them, as both the volume computation and the continuation need
    // them.
    ilifted = integer_lifting_utilities::induced_lifting(n, mix, supports, isub);
  }
  // Comes before the cells are computed, so that q, the files and the flags are settled by the
  // time the long computation starts.
  drivers_for_coefficient_systems::driver_for_coefficient_system(
      file, prepared, 0, close, q, qfile, solsfile, tosolve, ranstart, contrep);
  if (compmisu) isub = integer_create_mixed_cells(file, n, mix, report, typed, ilifted, isub);
  // Without cells there is no volume to compute and nothing to continue. mv keeps the value it
  // came with, which driver has set to 0, and tosolve stays set, so that driver still writes the
  // results.
  if (gl::is_null(isub)) {
    if (on_cells_file) tf::close(cells);
    return;
  }
  integer_volume_computation(file, n, mix, compmisu, ilifted, isub, mv);
  if (on_cells_file) {
    imio::put(cells, n, mix, isub);
    tf::close(cells);
  }
  // The solutions are appended to qsols and the list is assigned back. q may change in this call,
  // as the integer continuation replaces it by its terms at the lifted points, so the q written
  // later is the one that was solved.
  if (tosolve)
    qsols =
        integer_polyhedral_homotopy_continuation(file, contrep, n, mix, q, qsols, ilifted, isub);
}

// The bound that the artificial origins of a subdivision read carry, or
// 0.0 when the system's own bound exceeds it.
template <class S>
double supplied_lifting_bound(const S& prepared, const vector& mix,
                              const floating_subdivision& fsub) {
  // A genuine Laurent system gets 0.0 at once, before anything is extracted, and so has no stage
  // for stable cells.
  if constexpr (is_laurent<S>)
    if (standard_laur_poly_convertors::is_genuine_laurent(prepared)) return 0.0;
  // These lists are built from the cells for this one question and released as soon as the bound
  // is taken from them.
  floating_array_of_lists points =
      floating_lifting_utilities::lifted_supports(static_cast<integer>(mix.length()), fsub);
  const double extracted = floating_lifting_functions::lifting_bound(points);
  afl::deep_clear(points);
  if constexpr (is_laurent<S>) {
    tf::put("The lifting bound : ");
    standard_floating_numbers_io::put(extracted);
    tf::new_line();
  }
  tf::put("The extracted lifting bound :");
  standard_floating_numbers_io::put(extracted);
  tf::new_line();
  const double computed = floating_lifting_functions::lifting_bound(prepared, 1.0E+8);
  tf::put(" the computed lifting bound :");
  standard_floating_numbers_io::put(computed);
  tf::new_line();
  // With 12.0 extracted and 10.5 computed the result is 12.0; with 13.0 computed it is 0.0, and
  // float_stage then continues all cells as ordinary ones. Equal bounds keep the extracted value.
  return computed > extracted ? 0.0 : extracted;
}

// Differs from the integer stage in the stable cells: a nonzero stlb splits the cells in two, one
// part giving qsols and the other qsols0. stlb is passed by value, so a bound found here is not
// seen by the caller.
template <class S>
void float_stage(const stage<S>& st, double stlb, const floating_array_of_lists& fsupports,
                 const float_lifting_vectors& flv, floating_array_of_lists& flifted,
                 floating_subdivision& fsub) {
  auto& [file, compmisu, close, n, prepared, mix, out, qfile, solsfile, tosolve, ranstart,
         contrep] = st;
  auto& [q, qsols, qsols0, mv, smv, tmv] = out;
  bool on_cells_file = false;
  file_type cells;
  if (compmisu) {
    tf::new_line();
    on_cells_file = ask_cells_file(cells);
  } else {
    flifted = floating_lifting_utilities::occurred_lifting(n, mix, fsupports, fsub);
    // A bound that the caller already knows is kept; only the mark 0.0 sends the search to the
    // cells.
    if (stlb == 0.0) stlb = supplied_lifting_bound(prepared, mix, fsub);
  }
  drivers_for_coefficient_systems::driver_for_coefficient_system(
      file, prepared, 0, close, q, qfile, solsfile, tosolve, ranstart, contrep);
  if (compmisu) {
    fsub = floating_create_mixed_cells(file, n, mix, fsupports, flv, flifted, fsub);
    // The cells are written and their file is closed before the test for an empty subdivision, so
    // the early return below leaves no file open here.
    if (on_cells_file) {
      fmio::put(cells, n, mix, fsub);
      tf::close(cells);
    }
  }
  // As in the integer stage, the volumes then keep the values they came with.
  if (gl::is_null(fsub)) return;
  floating_volume_computation(file, n, stlb, mix, fsub, mv, smv, tmv);
  if (!tosolve) return;
  // Without a bound there are no artificial origins to tell apart, so the whole subdivision is
  // continued and qsols0 is left alone.
  if (stlb == 0.0) {
    qsols =
        floating_polyhedral_homotopy_continuation(file, contrep, n, mix, q, qsols, flifted, fsub);
    return;
  }
  // From here on only the original cells contribute to qsols; the stable ones, which use an
  // artificial origin, lead to the solutions with zero components. The counts go to the file
  // before either continuation starts.
  floating_mixed_subdivisions::split_cells split =
      floating_mixed_subdivisions::split_original_cells(fsub, stlb);
  tf::new_line(file);
  tf::put(file, " Number of cells without artificial origin : ");
  standard_integer_numbers_io::put(file, split.original_count);
  tf::new_line(file);
  tf::put(file, "#extra stable cells with artificial origin : ");
  standard_integer_numbers_io::put(file, split.stable_count);
  tf::new_line(file);
  qsols = floating_polyhedral_homotopy_continuation(file, contrep, n, mix, q, qsols, flifted,
                                                    split.original);
  // The stable continuation works on a Laurent system, so a polynomial q is converted for the call
  // and itself stays unchanged. Only the reporting variant is given the output file.
  const auto stable = [&](const laur_sys& lq) {
    if (contrep)
      stable_polyhedral_continuation::reporting_polyhedral_continuation(
          file, lq, stlb, mix, flifted, split.stable, qsols0);
    else
      stable_polyhedral_continuation::silent_polyhedral_continuation(lq, stlb, mix, flifted,
                                                                     split.stable, qsols0);
  };
  if constexpr (is_laurent<S>)
    stable(q);
  else
    stable(standard_poly_laur_convertors::polynomial_to_laurent_system(q));
  // The two lists share their cells with fsub, which keeps them.
  gl::clear(split.original);
  gl::clear(split.stable);
}

// Writes the start system and its solutions to the main output, then the solutions again to the
// file the user keeps. It must follow a stage that set tosolve, as it relies on qfile or solsfile
// having been opened there.
template <class S>
void results_of(file_type& file, integer n, bool ranstart, const S& q, const solution_list& qsols,
                const solution_list& qsols0, file_type& qfile, file_type& solsfile) {
  namespace sl = standard_complex_solutions::list_of_solutions;
  namespace sio = standard_complex_solutions_io;
  const auto dim = static_cast<natural>(n);
  tf::new_line(file);
  tf::put_line(file, "THE RANDOM COEFFICIENT START SYSTEM :");
  put_line(file, q);
  tf::new_line(file);
  tf::put_line(file, "THE START SOLUTIONS :");
  sio::put(file, sl::length_of(qsols), static_cast<natural>(q.length()), qsols);
  // With a random coefficient start system the solutions follow it in qfile, under a heading of
  // their own; otherwise they go to solsfile without one.
  file_type& out = ranstart ? qfile : solsfile;
  if (ranstart) {
    tf::new_line(out);
    tf::put_line(out, "THE SOLUTIONS : ");
  }
  sio::put(out, sl::length_of(qsols), dim, qsols);
  // The second list is written only when there are stable solutions, which the integer stage does
  // not produce.
  if (!sl::is_null(qsols0)) {
    if (ranstart) {
      tf::new_line(out);
      tf::put_line(out, "THE SOLUTIONS WITH ZERO COMPONENTS : ");
    }
    sio::put(out, sl::length_of(qsols0), dim, qsols0);
  }
  // Only the file chosen above is closed, also when the lists are empty; the main output stays
  // open for the times that driver still writes.
  tf::close(out);
}

// One full run of the dialogue. It owns the supports, lifted lists and cells for the length of the
// call and gives back only what is in out.
template <class S>
void driver(file_type& file, const S& p, bool close, const results<S>& out) {
  const auto n = static_cast<integer>(p.length());
  S prepared(p.first(), p.last());
  // Set before anything else, because a stage that finds no cells returns without touching the
  // volumes.
  out.mv = out.smv = out.tmv = 0;
  tf::new_line();
  tf::put_line("Mixed-Volume Computation by Static Lifting");
  tp::timing_widget timer;
  tp::tstart(timer);
  array_of_lists supports = supports_of_polynomial_systems::create(p);
  // Stays null until the user supplies a mixture or a subdivision, or prepare computes one.
  link_to_vector mix;
  integer_subdivision isub;
  floating_subdivision fsub;
  bool compmisu = true, compmix = true, fltlif = false;
  data_management(file, n, mix, isub, fsub, compmisu, compmix, fltlif);
  array_of_lists typed, ilifted;
  floating_array_of_lists fsupports, flifted;
  integer_lifting_vectors ilv;
  float_lifting_vectors flv;
  double stlb = 0.0;
  prepare(file, n, p, compmisu, compmix,
          supports_stage<S>{fltlif, mix, supports, prepared, typed, ilifted, fsupports, flifted,
                            ilv, flv, stlb});
  file_type qfile, solsfile;
  bool tosolve = false, ranstart = false, contrep = false;
  // The mixture is dereferenced only after prepare, which may have made mix point to another
  // vector; mix itself lives until the end of the call and keeps the reference valid.
  const stage<S> st{file, compmisu, close,    n,       prepared, *mix,
                    out,  qfile,    solsfile, tosolve, ranstart, contrep};
  if (fltlif)
    float_stage(st, stlb, fsupports, flv, flifted, fsub);
  else
    integer_stage(st, supports, typed, ilifted, isub);
  if (tosolve) results_of(file, n, ranstart, out.q, out.qsols, out.qsols0, qfile, solsfile);
  tp::tstop(timer);
  tf::new_line(file);
  tp::print_times(file, timer, "All Computations");
  // The loop runs over pointers so that the arrays themselves are cleared and not copies of them.
  for (array_of_lists* a : {&supports, &typed, &ilifted}) ail::deep_clear(*a);
  afl::deep_clear(fsupports);
  afl::deep_clear(flifted);
}

}  // namespace

void driver_for_mixed_volume_computation(file_type& file, const poly_sys& p, bool close,
                                         poly_sys& q, solution_list& qsols, solution_list& qsols0,
                                         natural& mv, natural& smv, natural& tmv) {
  driver(file, p, close, results<poly_sys>{q, qsols, qsols0, mv, smv, tmv});
}

void driver_for_mixed_volume_computation(file_type& file, const laur_sys& p, bool close,
                                         laur_sys& q, solution_list& qsols, solution_list& qsols0,
                                         natural& mv, natural& smv, natural& tmv) {
  driver(file, p, close, results<laur_sys>{q, qsols, qsols0, mv, smv, tmv});
}

// Settles the source of the cells and of the mixture. Afterwards compmisu is false only when a
// subdivision was read, and in that case mix is set and compmix is false too. fltlif is assigned
// only if the user claims to have a subdivision; otherwise it is left as passed.
void data_management(file_type& file, integer n, link_to_vector& mix, integer_subdivision& isub,
                     floating_subdivision& fsub, bool& compmisu, bool& compmix, bool& fltlif) {
  tf::new_line();
  tf::put("Do you already have a mixed subdivision ? (y/n) ");
  if (cwu::ask_yes_or_no() == 'y') {
    tf::put("Induced by integer or floating-point lifting (i/f) ");
    fltlif = cwu::ask_alternative("if") == 'f';
    if (read_supplied_subdivision(n, fltlif, mix, isub, fsub)) {
      tf::new_line(file);
      tf::put_line(file, "Mixed subdivision supplied by user.");
      tf::new_line(file);
      compmisu = compmix = false;
    } else {
      // The file was refused, so everything is computed after all, without the question about the
      // type of mixture.
      compmisu = compmix = true;
    }
    return;
  }
  compmisu = true;
  tf::put("Do you want to enforce a type mixture ? (y/n) ");
  if (cwu::ask_yes_or_no() == 'y') {
    tf::put("Give number of different supports : ");
    integer r = 0;
    standard_integer_numbers_io::get(r);
    // The count is held to the limit before it decides how many entries are read.
    reading_limits::bounded(r, reading_limits::max_dimension, "the number of supports");
    tf::put("Give vector indicating occurrences : ");
    link_to_vector given;
    // A negative count becomes 0 before the cast, so -3 asks for no entries instead of being
    // converted to natural.
    standard_integer_vectors_io::get(static_cast<natural>(r < 0 ? 0 : r), given);
    // mix is replaced only after the whole vector has been read; compmix = false then marks it as
    // given by the user.
    mix = given;
    compmix = false;
  } else {
    compmix = true;
  }
}

void prepare_supports(file_type& file, integer n, const poly_sys& p, bool& fltlif, bool compmisu,
                      bool compmix, link_to_vector& mix, array_of_lists& supports,
                      poly_sys& prepared, array_of_lists& typed, array_of_lists& ilifted,
                      floating_array_of_lists& fsupports, floating_array_of_lists& flifted,
                      integer_lifting_vectors& ilv, float_lifting_vectors& flv, double& stlb) {
  // The braces follow the member order of supports_stage, not the parameter order of this
  // function, where fltlif and mix stand apart.
  prepare(file, n, p, compmisu, compmix,
          supports_stage<poly_sys>{fltlif, mix, supports, prepared, typed, ilifted, fsupports,
                                   flifted, ilv, flv, stlb});
}

void prepare_supports(file_type& file, integer n, const laur_sys& p, bool& fltlif, bool compmisu,
                      bool compmix, link_to_vector& mix, array_of_lists& supports,
                      laur_sys& prepared, array_of_lists& typed, array_of_lists& ilifted,
                      floating_array_of_lists& fsupports, floating_array_of_lists& flifted,
                      integer_lifting_vectors& ilv, float_lifting_vectors& flv, double& stlb) {
  prepare(file, n, p, compmisu, compmix,
          supports_stage<laur_sys>{fltlif, mix, supports, prepared, typed, ilifted, fsupports,
                                   flifted, ilv, flv, stlb});
}

void polyhedral_homotopies_with_integer_lifting(file_type& file, bool compmisu, bool close,
                                                integer n, const poly_sys& prepared,
                                                const vector& mix, const array_of_lists& supports,
                                                const array_of_lists& typed,
                                                array_of_lists& ilifted, integer_subdivision& isub,
                                                poly_sys& q, solution_list& qsols, file_type& qfile,
                                                file_type& solsfile, bool& tosolve, bool& ranstart,
                                                bool& contrep, natural& mv) {
  // Lives just for this call: the integer stage has no stable cells, so nothing in it is passed
  // back.
  no_stable_cells none;
  const results<poly_sys> out{q, qsols, none.qsols0, mv, none.smv, none.tmv};
  integer_stage(stage<poly_sys>{file, compmisu, close, n, prepared, mix, out, qfile, solsfile,
                                tosolve, ranstart, contrep},
                supports, typed, ilifted, isub);
}

void polyhedral_homotopies_with_integer_lifting(file_type& file, bool compmisu, bool close,
                                                integer n, const laur_sys& prepared,
                                                const vector& mix, const array_of_lists& supports,
                                                const array_of_lists& typed,
                                                array_of_lists& ilifted, integer_subdivision& isub,
                                                laur_sys& q, solution_list& qsols, file_type& qfile,
                                                file_type& solsfile, bool& tosolve, bool& ranstart,
                                                bool& contrep, natural& mv) {
  no_stable_cells none;
  const results<laur_sys> out{q, qsols, none.qsols0, mv, none.smv, none.tmv};
  integer_stage(stage<laur_sys>{file, compmisu, close, n, prepared, mix, out, qfile, solsfile,
                                tosolve, ranstart, contrep},
                supports, typed, ilifted, isub);
}

// The unnamed parameter takes the typed supports, which the floating stage does not read, as it
// works from fsupports. Passing 0.0 for stlb with a supplied subdivision lets the stage derive the
// bound from the cells.
void polyhedral_homotopies_with_float_lifting(
    file_type& file, bool compmisu, bool close, integer n, const poly_sys& prepared, double stlb,
    const vector& mix, const floating_array_of_lists& fsupports, const array_of_lists&,
    const float_lifting_vectors& flv, floating_array_of_lists& flifted, floating_subdivision& fsub,
    poly_sys& q, solution_list& qsols, solution_list& qsols0, file_type& qfile, file_type& solsfile,
    bool& tosolve, bool& ranstart, bool& contrep, natural& mv, natural& smv, natural& tmv) {
  const results<poly_sys> out{q, qsols, qsols0, mv, smv, tmv};
  float_stage(stage<poly_sys>{file, compmisu, close, n, prepared, mix, out, qfile, solsfile,
                              tosolve, ranstart, contrep},
              stlb, fsupports, flv, flifted, fsub);
}

// For a genuine Laurent system with supplied cells, a stlb of 0.0 stays 0.0, and qsols0 is then
// left as it was passed.
void polyhedral_homotopies_with_float_lifting(
    file_type& file, bool compmisu, bool close, integer n, const laur_sys& prepared, double stlb,
    const vector& mix, const floating_array_of_lists& fsupports, const array_of_lists&,
    const float_lifting_vectors& flv, floating_array_of_lists& flifted, floating_subdivision& fsub,
    laur_sys& q, solution_list& qsols, solution_list& qsols0, file_type& qfile, file_type& solsfile,
    bool& tosolve, bool& ranstart, bool& contrep, natural& mv, natural& smv, natural& tmv) {
  const results<laur_sys> out{q, qsols, qsols0, mv, smv, tmv};
  float_stage(stage<laur_sys>{file, compmisu, close, n, prepared, mix, out, qfile, solsfile,
                              tosolve, ranstart, contrep},
              stlb, fsupports, flv, flifted, fsub);
}

// To be called after a stage that left tosolve set, with the ranstart and files of that stage; the
// file that received the solutions is closed on return.
void write_results(file_type& file, integer n, bool ranstart, const poly_sys& q,
                   const solution_list& qsols, const solution_list& qsols0, file_type& qfile,
                   file_type& solsfile) {
  results_of(file, n, ranstart, q, qsols, qsols0, qfile, solsfile);
}

void write_results(file_type& file, integer n, bool ranstart, const laur_sys& q,
                   const solution_list& qsols, const solution_list& qsols0, file_type& qfile,
                   file_type& solsfile) {
  results_of(file, n, ranstart, q, qsols, qsols0, qfile, solsfile);
}

}  // namespace quellix::drivers_for_static_lifting
