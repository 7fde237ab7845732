/*
 * Prepares and carries out the search for mixed cells: it settles the type of mixture, builds the
 * faces of the lifted supports and prunes their combinations down to cells. The integer and the
 * floating route differ in how they make faces and which pruning they call, then share one
 * template for the reports, the timing and the clean-up. Faces live only until the pruning ends,
 * while the cells pass to the caller. The arrays over the supports follow the index range of the
 * type of mixture, so the lifted lists must be indexed in the same way.
 */
#include "polyhedral/mixedvol/drivers_for_static_lifting_cells.hpp"

#include <cstdint>
#include <limits>
#include <string>

#include "numbers/errors.hpp"
#include "numbers/timing_package.hpp"
#include "polyhedral/mixedvol/pruning_statistics.hpp"
#include "polyhedral/polytopes/floating_faces_of_polytope.hpp"
#include "polyhedral/polytopes/integer_faces_of_polytope.hpp"
#include "polyhedral/subdivisions/floating_lifting_functions.hpp"
#include "polyhedral/subdivisions/floating_pruning_methods.hpp"
#include "polyhedral/subdivisions/integer_pruning_methods.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "vectors/lists_of_integer_vectors_io.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors_io.hpp"

namespace quellix::drivers_for_static_lifting {

namespace {

namespace gl = generic_lists;
namespace tf = text_files;
namespace tp = timing_package;
namespace mvc = mixed_volume_computation;
namespace ifp = integer_faces_of_polytope;
namespace ffp = floating_faces_of_polytope;
using counts = standard_floating_vectors::vector;

// One value for the creation of faces and for the pruning, so that both floating stages judge
// near-equal numbers by the same measure.
constexpr double tolerance = 1.0E-12;

// The 64-bit parameter lets lengths, indices and sums not yet checked against 32 bits share one
// conversion.
std::string decimal(std::int64_t x) { return std::to_string(x); }

// "TYPE OF MIXTURE : " with the permutation when r differs from n.
void write_mixture(file_type& file, integer n, const vector& mix, const vector& perm) {
  tf::new_line(file);
  tf::put(file, "TYPE OF MIXTURE : #supports : " + decimal(mix.length()) + "  occurrences : ");
  standard_integer_vectors_io::put(file, mix);
  if (mix.length() != n) {
    tf::new_line(file);
    tf::put(file, "  the permutation : ");
    standard_integer_vectors_io::put(file, perm);
    tf::new_line(file);
  }
  tf::new_line(file);
}

// Serves both polynomial and Laurent systems. For supports A, B, A with n = 3, grouping gives A,
// A, B and mix = (2, 1); r = 2 differs from 3, so the permutation is written too. Without compute
// the supports are left alone, and a null mix is refused before p is touched.
template <class System>
link_to_vector mixture_of(file_type& file, integer n, bool compute, array_of_lists& supports,
                          link_to_vector& mix, System& p) {
  link_to_vector perm;
  if (compute) {
    mvc::mixture m = mvc::compute_mixture(supports);
    mix = m.mix;
    perm = m.perm;
  } else {
    if (!mix) throw constraint_error("no type of mixture to keep");
    perm = mvc::compute_permutation(n);
  }
  // The supports were regrouped by the same permutation, so polynomial and support keep matching
  // positions. Skipping this step would pair polynomials with the wrong supports.
  p = mvc::permute(p, *perm);
  write_mixture(file, n, *mix, *perm);
  return mix;
}

// Zero counts over the range of mix.
counts zeros(const vector& mix) {
  counts c(mix.first(), mix.last());
  for (double& x : c) x = 0.0;
  return c;
}

// The face counts, the cardinalities block, the timing of the faces and the
// heading of the pruning.
template <class Faces>
void write_faces(file_type& file, const vector& mix, const Faces& faces,
                 const tp::timing_widget& timer) {
  // Counted over the range of mix, because write_cardinalities reads mix(i) and the count at the
  // same index i.
  vector lengths(mix.first(), mix.last());
  for (integer i = mix.first(); i <= mix.last(); ++i) lengths(i) = gl::length_of(faces(i));
  write_cardinalities(file, mix, lengths);
  tf::new_line(file);
  tp::print_times(file, timer, "Creation of the faces of lower hull");
  tf::new_line(file);
  tf::put_line(file, "PRUNING TO EXTRACT THE MIXED CELLS :");
}

// The report of every new cell while the pruning runs: its number, normal,
// points and volume, with the running mixed volume.
class cell_writer {
 public:
  cell_writer(file_type& file, integer n, const vector& mix) : file_(file), n_(n), mix_(mix) {}

  // Volumes 4 and then 3 are written as "0 + 4 = 4" and "4 + 3 = 7". The normal and the points go
  // out before the volume is computed, so they are already in the file when the measurement or the
  // range check throws.
  void operator()(const integer_mixed_subdivisions::mixed_cell& c) {
    ++count_;
    tf::put_line(file_, "Cell no. " + decimal(count_) + " : ");
    tf::put(file_, " normal to cell : ");
    standard_integer_vectors_io::put(file_, c.nor);
    tf::new_line(file_);
    tf::put_line(file_, " the points in the cell : ");
    for (integer k = c.pts->first(); k <= c.pts->last(); ++k) {
      tf::put_line(file_, "  component " + decimal(k) + " with " +
                              decimal(gl::length_of((*c.pts)(k))) + " points :");
      lists_of_integer_vectors_io::put(file_, (*c.pts)(k));
    }
    const std::int64_t volume = mvc::mixed_volume(n_, mix_, c);
    // Added in 64 bits so that an overflow is seen instead of wrapping: 2147483647 + 1 gives
    // 2147483648, which exceeds the limit and throws before volume_ changes.
    const std::int64_t sum = volume_ + volume;
    if (sum > std::numeric_limits<integer>::max())
      throw constraint_error("the mixed volume of the cells leaves 32 bits");
    tf::put_line(file_, " with volume addition : " + decimal(volume_) + " + " + decimal(volume) +
                            " = " + decimal(sum));
    volume_ = static_cast<integer>(sum);
  }

 private:
  // The file and the mixture are held by reference and must outlive the writer. The number and the
  // running volume start at 0 in a new writer, so each pruning needs its own.
  file_type& file_;
  integer n_;
  const vector& mix_;
  integer count_ = 0;
  integer volume_ = 0;
};

// The faces of the floating creation, with the tolerance.
ffp::array_of_faces floating_faces(integer n, const vector& mix,
                                   const floating_array_of_lists& supports,
                                   const standard_floating_vecvecs::link_to_vecvec& lifting_vectors,
                                   const floating_array_of_lists& lifted) {
  // Without lifting vectors the faces are taken from the lifted points, which have n + 1
  // coordinates because the lifting value is added to the n original ones. With them, the faces
  // are found among the original points in n coordinates and lifted afterwards. The lifted lists
  // are then not read here, though the pruning still receives them.
  ffp::array_of_faces faces(mix.first(), mix.last());
  try {
    if (!lifting_vectors) {
      // A single support has no other support to combine with, so its lower facets already are the
      // candidates for cells.
      if (mix.length() == 1) {
        faces(mix.first()) = ffp::create_lower_facets(n + 1, lifted(mix.first()), tolerance);
      } else {
        for (integer i = mix.first(); i <= mix.last(); ++i)
          faces(i) = ffp::create_lower(mix(i), n + 1, lifted(i), tolerance);
      }
    } else {
      for (integer i = mix.first(); i <= mix.last(); ++i) {
        // These faces are only a stepping stone and are released after lifting, whether it
        // succeeds or not; the lifted faces must therefore not depend on them.
        ffp::faces unlifted = ffp::create(mix(i), n, supports(i), tolerance);
        try {
          faces(i) = floating_lifting_functions::linear_lift(unlifted, *(*lifting_vectors)(i));
        } catch (...) {
          ffp::deep_clear(unlifted);
          throw;
        }
        ffp::deep_clear(unlifted);
      }
    }
  } catch (...) {
    // Also releases the entries completed before the failure, since the caller never receives the
    // array.
    ffp::deep_clear(faces);
    throw;
  }
  return faces;
}

// One name for the four clean-up routines, so that the template below can release faces and cells
// of either arithmetic.
void release(ifp::array_of_faces& faces) { ifp::deep_clear(faces); }
void release(ffp::array_of_faces& faces) { ffp::deep_clear(faces); }
void release(integer_subdivision& cells) { integer_mixed_subdivisions::deep_clear(cells); }
void release(floating_subdivision& cells) { floating_mixed_subdivisions::deep_clear(cells); }

// The stages after the faces (timed by face_timer): the cardinalities, the
// pruning prune(successes, failures) timed, the statistics and the timing
// under the tag. The faces are released; so are the cells on a failure.
template <class Faces, class Prune>
auto prune_and_report(file_type& file, const vector& mix, Faces& faces,
                      const tp::timing_widget& face_timer, const char* tag, Prune prune) {
  // The faces are counted and reported first because they are gone after the pruning. Both kinds
  // of failure end here: one during the pruning releases the faces, and one during the later
  // reports releases the cells as well.
  try {
    write_faces(file, mix, faces, face_timer);
    tp::timing_widget timer;
    tp::tstart(timer);
    counts successes = zeros(mix);
    counts failures = zeros(mix);
    auto cells = prune(successes, failures);
    tp::tstop(timer);
    // The faces are dropped before the statistics are written. A later failure still reaches the
    // outer handler, which releases them again, so deep_clear has to leave the array empty.
    release(faces);
    try {
      pruning_statistics::pruning_statistics(file, successes, failures);
      tf::new_line(file);
      tp::print_times(file, timer, tag);
    } catch (...) {
      release(cells);
      throw;
    }
    return cells;
  } catch (...) {
    release(faces);
    throw;
  }
}

}  // namespace

void static_lifting_info() {
  static const char* const lines[] = {
      "  Static lifting is a  general  procedure  to  construct  regular",
      "mixed  subdivisions  of  a tuple of polytopes.   For mixed-volume",
      "computation, only those cells that are  spanned  by  a  tuple  of",
      "edges  contribute  to  the mixed volume.  These cells are the so-",
      "called mixed cells in the subdivision.  The collection  of  mixed",
      "cells  is  computed  efficiently by pruning in the tree of lifted",
      "edge-edge combinations.                                          ",
      "  These mixed cells provide the start systems in  the  polyhedral",
      "homotopy methods used to solve a random coefficient start system.",
      "Recursion is applied in case the lifting does not induce at  once",
      "a fine mixed subdivision.                                        "};
  for (const char* line : lines) tf::put_line(line);
}

link_to_vector compute_mixture(file_type& file, integer n, bool compute, array_of_lists& supports,
                               link_to_vector& mix, poly_sys& p) {
  return mixture_of(file, n, compute, supports, mix, p);
}

link_to_vector compute_mixture(file_type& file, integer n, bool compute, array_of_lists& supports,
                               link_to_vector& mix, laur_sys& p) {
  return mixture_of(file, n, compute, supports, mix, p);
}

// For mix = (2, 1) the total is 3: x(1) is copied to r(1) and r(2), and x(2) to r(3). The index j
// runs on across the groups, and x must have an entry for every index of mix.
array_of_lists expand(const vector& mix, const array_of_lists& x) {
  std::int64_t total = 0;
  for (integer k = mix.first(); k <= mix.last(); ++k) {
    // A negative entry would shrink the total while the copy loop merely skips it: (2, -1) would
    // allot one entry for two copies.
    if (mix(k) < 0) throw constraint_error("a negative entry in the type of mixture");
    total += mix(k);
  }
  if (total > std::numeric_limits<integer>::max())
    throw constraint_error("a type of mixture beyond 32 bits");
  array_of_lists r(1, static_cast<integer>(total));
  try {
    integer j = 1;
    for (integer k = mix.first(); k <= mix.last(); ++k)
      for (integer t = 0; t < mix(k); ++t) gl::copy(x(k), r(j++));
  } catch (...) {
    // Only the nodes of the copies are released, because the points still belong to x.
    arrays_of_integer_vector_lists::shallow_clear(r);
    throw;
  }
  return r;
}

// The number before "-faces" is the dimension mix(i), the last one the count. With mix(1) = 2 and
// counts(1) = 5 the line reads "  #lifted 2-faces of polytope 1 : 5". The loop follows the range
// of counts, which mix must cover.
void write_cardinalities(file_type& file, const vector& mix, const vector& counts) {
  tf::new_line(file);
  tf::put_line(file, "CARDINALITIES OF THE LIFTED FACES :");
  tf::new_line(file);
  for (integer i = counts.first(); i <= counts.last(); ++i)
    tf::put_line(file, "  #lifted " + decimal(mix(i)) + "-faces of polytope " + decimal(i) + " : " +
                           decimal(counts(i)));
}

integer_subdivision integer_create_mixed_cells(file_type& file, integer n, const vector& mix,
                                               bool report, const array_of_lists& /*supports*/,
                                               const array_of_lists& lifted,
                                               const integer_subdivision& /*s*/) {
  tp::timing_widget timer;
  // This timer covers the creation of the faces alone; the pruning is timed separately in
  // prune_and_report.
  tp::tstart(timer);
  ifp::array_of_faces faces(mix.first(), mix.last());
  try {
    for (integer i = mix.first(); i <= mix.last(); ++i)
      faces(i) = ifp::create_lower(mix(i), n + 1, lifted(i));
  } catch (...) {
    release(faces);
    throw;
  }
  tp::tstop(timer);
  // The lambda captures by reference, which holds because it is called before prune_and_report
  // returns. Both branches prune the same faces; reporting additionally passes a fresh
  // cell_writer, whose numbering and sum start at zero.
  return prune_and_report(
      file, mix, faces, timer, "Pruning for Mixed Cells", [&](counts& successes, counts& failures) {
        return report
                   ? integer_pruning_methods::reporting_create_cs(
                         n, mix, faces, lifted, successes, failures, cell_writer(file, n, mix))
                   : integer_pruning_methods::create_cs(n, mix, faces, lifted, successes, failures);
      });
}

floating_subdivision floating_create_mixed_cells(
    file_type& file, integer n, const vector& mix, const floating_array_of_lists& supports,
    const standard_floating_vecvecs::link_to_vecvec& lifting_vectors,
    const floating_array_of_lists& lifted, const floating_subdivision& /*s*/) {
  tp::timing_widget timer;
  tp::tstart(timer);
  // If this throws, floating_faces has already released its partial result. Once it returns,
  // prune_and_report takes over the release.
  ffp::array_of_faces faces = floating_faces(n, mix, supports, lifting_vectors, lifted);
  tp::tstop(timer);
  return prune_and_report(file, mix, faces, timer, "Pruning for Mixed Cells.",
                          [&](counts& successes, counts& failures) {
                            // The lifted supports are passed even when the faces came from linear
                            // lifting vectors, so they have to agree with that lifting.
                            return floating_pruning_methods::create(n, mix, faces, lifted,
                                                                    tolerance, successes, failures);
                          });
}

}  // namespace quellix::drivers_for_static_lifting
