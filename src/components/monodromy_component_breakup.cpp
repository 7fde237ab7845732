/*
 * Splits the witness points of a solution set into irreducible factors: points connected by
 * monodromy loops are merged, and linear traces tell when the partition is complete. A grid of
 * samples is created first; its list 0 supplies the points to track, and its lists together feed
 * the trace test. The breakup tracks those points around random loops, turns each return into a
 * permutation by comparing keys, merges factors accordingly and tests the result. Tracking goes
 * through the sampling machine, whose current slices are shared state, so the machine must be
 * ready before a breakup starts.
 */
#include "components/monodromy_component_breakup.hpp"

#include <string>

#include "components/drivers_to_grid_creators.hpp"
#include "components/monodromy_partitions.hpp"
#include "components/rectangular_sample_grids.hpp"
#include "components/sample_point_grids.hpp"
#include "components/sample_points.hpp"
#include "components/sampling_machine.hpp"
#include "components/standard_trace_interpolators.hpp"
#include "components/witness_sets.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/timing_package.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::monodromy_component_breakup {

namespace {

namespace tf = text_files;
namespace spl = sample_point_lists;
using standard_complex_numbers::complex_number;

// The silent and the reporting forms share these bodies: a null file is
// the silent form.
void put_labels(tf::file_type& file, const natural_vector& f) {
  for (integer i = f.first(); i <= f.last(); ++i) tf::put(file, " " + std::to_string(f(i)));
}

// The state of a breakup across its loops, the caller's: the partition of
// the witness points into factors, the number of factors, the loops in a
// row that left that number as it was, and the loops made.
struct breakup_state {
  link_to_vecvec& deco;
  natural& nf;
  natural& cnt;
  natural& nbloops;
};

// The permutation is read off the keys alone: entry i of newl counts as the end of the path that
// began at point i, and its key is matched within tol against rftkeys. Both key vectors must
// therefore be made with the same v, and newl must keep the order of the list it was tracked from.
void do_update(tf::file_type* file, const breakup_state& state, double tol,
               const complex_vector& rftkeys, const complex_vector& v, integer d,
               const standard_sample_list& newl) {
  // The members are references, so these names write to the caller's variables although state
  // itself is const.
  auto& [deco, nf, cnt, nbloops] = state;
  const complex_vector newkeys = keys(v, d, newl);
  const natural_vector map = monodromy_partitions::map(rftkeys, newkeys, tol);
  ++nbloops;
  if (file) {
    tf::put(*file, "Monodromy Permutation #" + std::to_string(nbloops) + " : ");
    put_labels(*file, map);
    tf::new_line(*file);
  }
  // add_map updates nf in place, so the old value is kept to tell a merge from an idle loop. If nf
  // goes from 5 to 3 and then stays at 3 for two loops, cnt becomes 0, 1, 2.
  const natural prevnf = nf;
  monodromy_partitions::add_map(deco, nf, map);
  if (file) {
    tf::put_line(*file, "Current factorization : ");
    if (deco) monodromy_partitions::write_factors(*file, *deco);
    tf::put(*file, "Drop in #factors : " + std::to_string(prevnf) + " -> " + std::to_string(nf));
  }
  if (nf == prevnf)
    ++cnt;
  else
    cnt = 0;
  if (file) {
    tf::put(*file, "  count : " + std::to_string(cnt));
    tf::new_line(*file);
  }
}

// The slices are extracted from p and attached to the points of sols, so the solutions must belong
// to that embedded system with k slices.
array_of_standard_sample_lists do_create(tf::file_type* file,
                                         const standard_complex_poly_systems::poly_sys& p,
                                         const standard_complex_solutions::solution_list& sols,
                                         natural k) {
  const standard_complex_vecvecs::vecvec hyp = witness_sets::slices(p, k);
  const standard_sample_list samples = spl::create(sols, hyp);
  if (!file) return rectangular_sample_grids::create1(samples, 2);
  tf::new_line(*file);
  tf::put_line(*file, "GRID CREATION FOR LINEAR TRACES VALIDATION");
  // Three lists, 0 to 2, are what the trace test needs: it fits a trace of degree 1 and evaluates
  // it at list 2.
  array_of_standard_sample_lists grid(0, 2);
  double eps = 0.0, dist = 0.0;
  drivers_to_grid_creators::standard_rectangular_grid_creator(*file, samples, 2, grid, eps, dist);
  return grid;
}

// For a complete factor, the sum over its points moves linearly when the slices shift in parallel.
// The result is the distance at list 2 between the actual sum and the value of the linear trace,
// so a value near zero supports the labels in f forming whole factors, while a set that cuts
// through a factor generically leaves a clear gap.
double do_trace_sum_difference(tf::file_type* file, const natural_vector& f,
                               const array_of_standard_sample_lists& grid) {
  standard_integer_vectors::vector labels(f.first(), f.last());
  for (integer i = f.first(); i <= f.last(); ++i) labels(i) = f(i);
  array_of_standard_sample_lists sub = spl::select_sub_grid(grid, labels);
  complex_number val, ps;
  try {
    const standard_complex_vectors::vector c = standard_trace_interpolators::create(sub, 1);
    standard_trace_interpolators::eval_trace(c, 1, sub(2), val, ps);
  } catch (...) {
    // The sub-grid shares its samples with grid, so only its own list structure is released, here
    // and on the normal path; a deep clear would free samples that the caller still uses.
    spl::shallow_clear(sub);
    throw;
  }
  spl::shallow_clear(sub);
  if (file) {
    tf::put(*file, "calculated sum at samples : ");
    standard_complex_numbers_io::put(*file, ps);
    tf::new_line(*file);
    tf::put(*file, "value at the linear trace : ");
    standard_complex_numbers_io::put(*file, val);
    tf::new_line(*file);
  }
  return standard_complex_numbers::absval(val - ps);
}

// The comparison is strict: with tol 1.0e-8 a difference of 3.0e-9 passes, while 1.0e-8 itself
// does not. A difference that is not a number fails as well, since the comparison is then false.
bool do_certify_factor(tf::file_type* file, double tol, const natural_vector& f,
                       const array_of_standard_sample_lists& grid) {
  const bool res = do_trace_sum_difference(file, f, grid) < tol;
  if (file) {
    tf::put(*file, "The witness points");
    put_labels(*file, f);
    tf::put_line(*file, res ? " define a factor." : " do not define a factor.");
  }
  return res;
}

// Testing stops at the first factor that fails, so the report may hold no verdict on later ones.
// Null entries of deco are skipped.
bool do_is_factorization(tf::file_type* file, double tol, const vecvec& deco,
                         const array_of_standard_sample_lists& grid) {
  bool res = true;
  for (integer i = deco.first(); i <= deco.last() && res; ++i)
    if (deco(i)) res = do_certify_factor(file, tol, *deco(i), grid);
  if (file)
    tf::put_line(
        *file, res ? "The factorization is certified." : "The factorization cannot be certified.");
  return res;
}

// The sweeps of the breakup; the stored lists and the tracked lists are
// freed on every way out.
class breakup {
 public:
  // grid and deco are kept as references: both must outlive this object, and the merges show up
  // directly in the caller's partition.
  breakup(tf::file_type* file, const array_of_standard_sample_lists& grid, natural k,
          natural threshold, double tol, link_to_vecvec& deco)
      : file_(file), grid_(grid), k_(k), threshold_(threshold), tol_(tol), deco_(deco) {}
  // A copy would hold the same lists, and both destructors would free them.
  breakup(const breakup&) = delete;
  breakup& operator=(const breakup&) = delete;
  ~breakup() {
    spl::deep_clear(sweep_);
    spl::deep_clear(tracked_);
    sample_point_grids::deep_clear(stored_);
  }

  // Each sweep moves the witness points to new random slices, then closes one loop back to the
  // witness slices and one through each sweep stored before. The first sample call comes before
  // any change_slices, so the machine must already hold the witness slices on entry. List 0 of the
  // grid must not be empty, as its head gives the dimension and the slices.
  void run() {
    const standard_sample_list& witness = grid_(0);
    const sample_points::standard_sample& first = generic_lists::head_of(witness);
    const integer n = sample_points::number_of_variables(first);
    const integer d = static_cast<integer>(generic_lists::length_of(witness));
    // One random v serves the whole run, so that keys from different loops are comparable. A
    // random combination of coordinates separates distinct points with probability one, which lets
    // a single complex number stand for a point.
    v_ = standard_random_vectors::random_complex_vector(1, n);
    const standard_complex_vecvecs::vecvec witness_slices =
        sample_points::hyperplane_sections(first);
    // The count starts at one factor per witness point, so deco has to arrive as that finest
    // partition.
    nf_ = d;
    const complex_vector witness_keys = keys(v_, d, witness);
    while (true) {
      const standard_complex_vecvecs::vecvec hyp = witness_sets::random_hyperplanes(k_, n);
      standard_sample_list sweep_last;
      spl::sample(witness, hyp, sweep_, sweep_last);
      // The loops below start from sweep_, which lies on hyp, so the machine has to be moved there
      // before they track.
      sampling_machine::change_slices(hyp);
      if (loop(witness_keys, d, witness_slices)) return;
      // Ending on a stored sweep also closes a loop: its entry i was reached from witness point i,
      // so a match with its keys gives a permutation of the witness labels without tracking the
      // last leg.
      for (const standard_sample_list& list : generic_lists::items(stored_)) {
        const sample_points::standard_sample& head = generic_lists::head_of(list);
        if (loop(keys(v_, d, list), d, sample_points::hyperplane_sections(head))) return;
      }
      generic_lists::append(stored_, stored_last_, sweep_);
      // The stored grid now owns these samples. Dropping the handle keeps the destructor from
      // freeing them twice and gives the next sweep an empty list to fill.
      sweep_ = standard_sample_list{};
      // The next sweep starts from the witness points again, so the machine must return to their
      // slices.
      sampling_machine::change_slices(witness_slices);
    }
  }

  natural loops() const { return nbloops_; }
  bool certified() const { return certified_; }

 private:
  // The sweep's points tracked to target and matched with the reference
  // keys; whether the breakup stops.
  bool loop(const complex_vector& rftkeys, integer d,
            const standard_complex_vecvecs::vecvec& target) {
    standard_sample_list last;
    spl::sample(sweep_, target, tracked_, last);
    do_update(file_, {deco_, nf_, cnt_, nbloops_}, tol_, rftkeys, v_, d, tracked_);
    // tracked_ is a member so that the destructor frees it if the update throws; here it is
    // emptied for the next loop.
    spl::deep_clear(tracked_);
    certified_ = deco_ && do_is_factorization(file_, tol_, *deco_, grid_);
    // Besides certification, two things end the run: threshold loops in a row without a merge, or
    // a single remaining factor, which cannot merge further. In both cases certified_ may be
    // false.
    return certified_ || cnt_ >= threshold_ || nf_ == 1;
  }

  tf::file_type* file_;
  const array_of_standard_sample_lists& grid_;
  natural k_, threshold_;
  double tol_;
  link_to_vecvec& deco_;
  complex_vector v_;
  natural nf_ = 0, cnt_ = 0, nbloops_ = 0;
  bool certified_ = false;
  standard_sample_list sweep_, tracked_;
  sample_point_grids::standard_sample_grid stored_, stored_last_;
};

bool do_monodromy_breakup(tf::file_type* file, const array_of_standard_sample_lists& grid,
                          natural k, natural threshold, double tol, link_to_vecvec& deco) {
  breakup b(file, grid, k, threshold, tol, deco);
  b.run();
  if (file) {
    tf::put(*file, "Number of monodromy loops : " + std::to_string(b.loops()));
    tf::new_line(*file);
  }
  return b.certified();
}

// Sweep r makes r loops, so if nothing ever merges or certifies, the limit of 10 is reached at the
// end of the fourth sweep: 1 + 2 + 3 + 4.
constexpr natural loop_threshold = 10;
// The same bound serves for matching keys and for accepting a trace difference.
constexpr double tolerance = 1.0e-8;

link_to_vecvec initial_partition(const array_of_standard_sample_lists& grid) {
  return monodromy_partitions::init_factors(
      static_cast<integer>(generic_lists::length_of(grid(grid.first()))));
}

}  // namespace

// Key i is the plain sum of v(j) * x(j), without conjugation, for the i-th sample. For v = (2, i)
// and x = (3, 1) it is 6 + i. Samples beyond the first d are ignored, and each x must cover the
// index range of v.
complex_vector keys(const complex_vector& v, integer d, const standard_sample_list& l) {
  complex_vector res(1, d);
  auto t = l;
  for (integer i = 1; i <= d; ++i) {
    if (generic_lists::is_null(t))
      throw constraint_error("keys: the list holds fewer than " + std::to_string(d) + " samples");
    const sample_points::standard_sample& s = generic_lists::head_of(t);
    if (!s) throw constraint_error("keys: a null sample");
    const standard_complex_vectors::vector& x = s->point.v;
    complex_number key{0.0, 0.0};
    for (integer j = v.first(); j <= v.last(); ++j) key = key + v(j) * x(j);
    res(i) = key;
    t = generic_lists::tail_of(t);
  }
  return res;
}

// The caller keeps deco and the three counters between calls, since each call continues from the
// values left by the previous one.
void update(link_to_vecvec& deco, natural& nf, natural& cnt, natural& nbloops, double tol,
            const complex_vector& rftkeys, const complex_vector& v, integer d,
            const standard_sample_list& newl) {
  do_update(nullptr, {deco, nf, cnt, nbloops}, tol, rftkeys, v, d, newl);
}

void update(tf::file_type& file, link_to_vecvec& deco, natural& nf, natural& cnt, natural& nbloops,
            double tol, const complex_vector& rftkeys, const complex_vector& v, integer d,
            const standard_sample_list& newl) {
  do_update(&file, {deco, nf, cnt, nbloops}, tol, rftkeys, v, d, newl);
}

array_of_standard_sample_lists create(const standard_complex_poly_systems::poly_sys& p,
                                      const standard_complex_solutions::solution_list& sols,
                                      natural k) {
  return do_create(nullptr, p, sols, k);
}

array_of_standard_sample_lists create(tf::file_type& file,
                                      const standard_complex_poly_systems::poly_sys& p,
                                      const standard_complex_solutions::solution_list& sols,
                                      natural k) {
  return do_create(&file, p, sols, k);
}

double trace_sum_difference(const natural_vector& f, const array_of_standard_sample_lists& grid) {
  return do_trace_sum_difference(nullptr, f, grid);
}

double trace_sum_difference(tf::file_type& file, const natural_vector& f,
                            const array_of_standard_sample_lists& grid) {
  return do_trace_sum_difference(&file, f, grid);
}

bool certify_factor(double tol, const natural_vector& f,
                    const array_of_standard_sample_lists& grid) {
  return do_certify_factor(nullptr, tol, f, grid);
}

bool certify_factor(tf::file_type& file, double tol, const natural_vector& f,
                    const array_of_standard_sample_lists& grid) {
  return do_certify_factor(&file, tol, f, grid);
}

bool is_factorization(double tol, const vecvec& deco, const array_of_standard_sample_lists& grid) {
  return do_is_factorization(nullptr, tol, deco, grid);
}

bool is_factorization(tf::file_type& file, double tol, const vecvec& deco,
                      const array_of_standard_sample_lists& grid) {
  return do_is_factorization(&file, tol, deco, grid);
}

bool monodromy_breakup(const array_of_standard_sample_lists& grid, natural k, natural threshold,
                       double tol, link_to_vecvec& deco) {
  return do_monodromy_breakup(nullptr, grid, k, threshold, tol, deco);
}

bool monodromy_breakup(tf::file_type& file, const array_of_standard_sample_lists& grid, natural k,
                       natural threshold, double tol, link_to_vecvec& deco) {
  return do_monodromy_breakup(&file, grid, k, threshold, tol, deco);
}

// The partition is returned even when certified comes back false; it then holds the merges found
// before the loops stopped, and the caller has to check the flag.
link_to_vecvec factor(natural k, const array_of_standard_sample_lists& grid, bool& certified) {
  link_to_vecvec deco = initial_partition(grid);
  certified = do_monodromy_breakup(nullptr, grid, k, loop_threshold, tolerance, deco);
  return deco;
}

link_to_vecvec factor(tf::file_type& file, natural k, const array_of_standard_sample_lists& grid,
                      bool& certified) {
  link_to_vecvec deco = initial_partition(grid);
  tf::new_line(file);
  tf::put_line(file, "MONODROMY GROUP BREAKS UP INTO IRREDUCIBLE COMPONENTS");
  tf::new_line(file);
  timing_package::timing_widget timer;
  // The timing covers the breakup alone, including its trace tests, but not the making of the
  // initial partition.
  timing_package::tstart(timer);
  certified = do_monodromy_breakup(&file, grid, k, loop_threshold, tolerance, deco);
  timing_package::tstop(timer);
  tf::new_line(file);
  timing_package::print_times(file, timer, "Monodromy Factorization");
  tf::new_line(file);
  return deco;
}

}  // namespace quellix::monodromy_component_breakup
