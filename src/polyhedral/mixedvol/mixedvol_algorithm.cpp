/*
 * Carries the supports of a polynomial system through to a mixed subdivision. extract_supports
 * flattens the supports into one coordinate vector, mv rebuilds the points from it, reduces them
 * to vertices, lifts these at random and has the mixed cells put on a stack, and
 * create_mixed_cell_configuration turns the stack into cells with normals and lifted points. The
 * last step needs the vertex points, lifting values and type of mixture exactly as mv left them,
 * because the labels on the stack are positions in those arrays. Coordinates and support lists are
 * indexed from 1 in the first step, vertices and labels from 0 after it.
 */
#include "polyhedral/mixedvol/mixedvol_algorithm.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/mixedvol/cell_tracking.hpp"
#include "polyhedral/mixedvol/mixed_volume.hpp"
#include "polyhedral/mixedvol/prepare_for_mv.hpp"
#include "polyhedral/mixedvol/support_order.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/lists_of_integer_vectors.hpp"

namespace quellix::mixedvol_algorithm {

namespace {

namespace gl = generic_lists;
namespace liv = lists_of_integer_vectors;
namespace lfv = lists_of_floating_vectors;
namespace fms = floating_mixed_subdivisions;
using arithmetic = standard_integer_linear_solvers::arithmetic;

// The supports of a system, released also when the extraction fails.
template <class System>
void extract_from_system(integer n, const System& p, ivector& first_indices, ivector& support_sizes,
                         integer& m, link_to_ivector& coordinates) {
  // The lists belong to this function and are cleared on both ways out. The coordinates survive
  // that, because flatten writes the numbers into a vector of its own.
  array_of_lists supports = supports_of_polynomial_systems::create(p);
  try {
    extract_supports(n, supports, first_indices, support_sizes, m, coordinates);
  } catch (...) {
    arrays_of_integer_vector_lists::deep_clear(supports);
    throw;
  }
  arrays_of_integer_vector_lists::deep_clear(supports);
}

// Fresh copies of the vertices of distinct support i from position next
// on in points, with a new origin in front when origin is set; next moves
// past the last vector written.
void copy_support(integer i, const ivector& vertex_starts, const vecvec& vertex_points,
                  vecvec& points, integer& next) {
  // Each vector is copied, so the new array shares no point with the old one.
  for (integer k = vertex_starts(i); k < vertex_starts(i + 1); ++k)
    points(next++) = std::make_shared<ivector>(*vertex_points(k));
}
void add_point(integer n, integer i, const ivector& vertex_starts, const vecvec& vertex_points,
               vecvec& points, integer& next) {
  // The new vector serves as the origin as it is constructed, with no coordinate set;
  // add_artificial_origins makes its own origin in the same way.
  points(next++) = std::make_shared<ivector>(0, n - 1);
  copy_support(i, vertex_starts, vertex_points, points, next);
}

// Whether distinct support i holds the point among its vertices.
bool holds_point(integer i, const ivector& vertex_starts, const vecvec& vertex_points,
                 const ivector& point) {
  for (integer k = vertex_starts(i); k < vertex_starts(i + 1); ++k)
    if (standard_integer_vectors::equal(*vertex_points(k), point)) return true;
  return false;
}

// The cell's lifted points into the lists chosen by target(i) for distinct
// support i.
template <class Target>
lifted_lists lifted_points_of_cell(integer n, integer r, const ivector& mixture_type,
                                   const ivector& labels, const vecvec& vertex_points,
                                   const fvector& lifting_values, Target target) {
  // Reads the labels group by group, mixture_type(i) + 1 for support i, and appends each point
  // with its lifting value as coordinate n + 1. target picks the list, while position runs on
  // through the labels whatever list is chosen.
  lifted_lists result(1, r);
  // The end of each list is remembered, so that append need not walk the list and the points keep
  // the order of their labels. Lists count from 1, so entry 0 stays unused.
  std::vector<lfv::list> lasts(static_cast<std::size_t>(r) + 1);
  try {
    integer position = labels.first();
    fvector point(1, n + 1);
    for (integer i = 0; i < r; ++i) {
      const integer list = target(i);
      require(list >= 1 && list <= r, "mixedvol_algorithm: a permutation outside the supports");
      for (integer h = 0; h <= mixture_type(i); ++h) {
        const integer label = labels(position++);
        const ivector& vertex = *vertex_points(label);
        // The vertices are indexed 0..n-1 and the lifted point 1..n+1, hence the shift by one in
        // the copy below.
        require(vertex.first() == 0 && vertex.last() == n - 1,
                "mixedvol_algorithm: a vertex without its coordinates 0..n-1");
        for (integer j = 0; j < n; ++j) point(j + 1) = static_cast<double>(vertex(j));
        point(n + 1) = lifting_values(label);
        lfv::append(result(list), lasts[static_cast<std::size_t>(list)], point);
      }
    }
  } catch (...) {
    // The lists built so far have not reached the caller yet, so they are released here.
    arrays_of_floating_vector_lists::deep_clear(result);
    throw;
  }
  return result;
}

template <class Points>
void cells_of_stack(integer n, integer r, integer cell_count, const ivector& mixture_type,
                    const vecvec& vertex_points, const fvector& lifting_values,
                    cell_stack::cellstack& cells, mixed_subdivision& sub, Points points_of) {
  // Finds the last cell already in sub, so that new cells go behind the existing ones. For an
  // empty sub both stay null.
  mixed_subdivision last = sub;
  while (!gl::is_null(last) && !gl::is_null(gl::tail_of(last))) last = gl::tail_of(last);
  for (integer k = 1; k <= cell_count; ++k) {
    const link_to_ivector labels = cell_stack::cs_cur(cells);
    // The normal is recomputed from the labels and the lifting; dependent edges raise here, with
    // the earlier cells already in sub.
    const fvector normal =
        mixed_volume::inner_normal(n, r, mixture_type, *labels, vertex_points, lifting_values);
    fms::mixed_cell c;
    // With 1.0 as coordinate n + 1, the inner product of this normal with a lifted point is <x, a>
    // + lifting(x), the value that all points of a group share.
    c.nor = std::make_shared<fvector>(1, n + 1);
    for (integer j = 1; j <= n; ++j) (*c.nor)(j) = normal(j - 1);
    (*c.nor)(n + 1) = 1.0;
    c.pts = std::make_shared<lifted_lists>(points_of(*labels));
    try {
      gl::append(sub, last, c);
    } catch (...) {
      // Until the append succeeds, sub does not hold the cell, so its parts are released here.
      fms::deep_clear(c);
      throw;
    }
    // The last cell stays on the stack, so cell_count cells take cell_count - 1 pops.
    if (k != cell_count) cell_stack::cs_pop(cells);
  }
}

}  // namespace

void extract_supports(integer n, const standard_complex_poly_systems::poly_sys& p,
                      ivector& first_indices, ivector& support_sizes, integer& m,
                      link_to_ivector& coordinates) {
  extract_from_system(n, p, first_indices, support_sizes, m, coordinates);
}

void extract_supports(integer n, const standard_complex_laur_systems::laur_sys& p,
                      ivector& first_indices, ivector& support_sizes, integer& m,
                      link_to_ivector& coordinates) {
  extract_from_system(n, p, first_indices, support_sizes, m, coordinates);
}

// Supports of 3 and 2 points in n = 2 unknowns give sizes (3, 2), m = 5, first indices (1, 4) and
// coordinates 1..10. Both index vectors take the range of supports, and flatten_supports requires
// that range of first_indices.
void extract_supports(integer n, const array_of_lists& supports, ivector& first_indices,
                      ivector& support_sizes, integer& m, link_to_ivector& coordinates) {
  require(n >= 1, "mixedvol_algorithm.extract_supports: no unknowns");
  first_indices = ivector(supports.first(), supports.last());
  support_sizes = ivector(supports.first(), supports.last());
  m = 0;
  for (integer i = supports.first(); i <= supports.last(); ++i) {
    support_sizes(i) = liv::length_of(supports(i));
    m = arithmetic::plus(m, support_sizes(i));
  }
  // A temporary array of links, just large enough for the m points counted above.
  vecvec points(1, m);
  flatten_supports(n, m, supports, first_indices, points);
  coordinates = flatten(n, m, points);
}

// n and m are not used: the lists decide how many links are written, and each write is checked
// against the end of points.
void flatten_supports(integer n, integer m, const array_of_lists& supports, ivector& first_indices,
                      vecvec& points) {
  (void)n;
  (void)m;
  require(first_indices.first() == supports.first() && first_indices.last() == supports.last(),
          "mixedvol_algorithm.flatten_supports: indices not over the supports");
  integer k = 0;
  for (integer i = supports.first(); i <= supports.last(); ++i) {
    // Positions count from 1. An empty support gets the position at which the next one starts, so
    // its range is empty.
    first_indices(i) = k + 1;
    for (const auto& v : items(supports(i))) {
      require(k + 1 <= points.last(), "mixedvol_algorithm.flatten_supports: too few links");
      points(++k) = v;
    }
  }
}

// Point k fills positions (k - 1) n + 1 to k n of the result. A point of length 0 stands for n
// zeros, and p->first() allows any lower index bound. With m = 0 the result is empty.
link_to_ivector flatten(integer n, integer m, const vecvec& points) {
  require(n >= 1 && m >= 0 && (m == 0 || (points.first() == 1 && points.last() >= m)),
          "mixedvol_algorithm.flatten: too few points");
  // The length is computed in 64 bits, since n times m can leave the 32-bit range although both
  // fit.
  const std::int64_t length = std::int64_t{n} * m;
  require(length <= INT32_MAX, "mixedvol_algorithm.flatten: beyond the 32-bit indices");
  auto result = std::make_shared<ivector>(1, static_cast<integer>(length));
  integer* out = result->data();
  for (integer k = 1; k <= m; ++k) {
    const auto& p = points(k);
    require(p != nullptr && (p->length() == 0 || p->length() == n),
            "mixedvol_algorithm.flatten: a point without n coordinates");
    for (integer j = 0; j < n; ++j) *out++ = p->length() == 0 ? 0 : (*p)(p->first() + j);
  }
  return result;
}

// Counts the supports that hold the point, not the points: a support adds at most 1, so the result
// lies between 0 and r.
integer number_of_occurrences(integer r, const ivector& vertex_starts, const vecvec& vertex_points,
                              const ivector& point) {
  integer count = 0;
  for (integer i = 0; i < r; ++i)
    if (holds_point(i, vertex_starts, vertex_points, point)) ++count;
  return count;
}

// Gives every support without the origin a new one as its first point. For starts (0, 3, 5), where
// only the second support holds the origin, added is 1, positions(1) is 0 and the starts become
// (0, 4, 6).
void add_artificial_origins(integer n, integer r, ivector& vertex_starts, vecvec& vertex_points,
                            integer& added, ivector& positions) {
  const ivector origin(0, n - 1);
  added = r - number_of_occurrences(r, vertex_starts, vertex_points, origin);
  positions = ivector(1, added);
  // Nothing is missing, so the starts and points stay as they are.
  if (added == 0) return;
  // The new starts go into a copy, because the loop still reads the old ranges from vertex_starts.
  // Copying also keeps the entries beyond r.
  ivector starts = vertex_starts;
  vecvec points(0, vertex_starts(r) + added - 1);
  integer next = 0, q = 0;
  for (integer i = 0; i < r; ++i) {
    starts(i) = next;
    if (holds_point(i, vertex_starts, vertex_points, origin)) {
      copy_support(i, vertex_starts, vertex_points, points, next);
    } else {
      // Recorded before add_point moves next: the position of the origin in the new numbering,
      // which mv uses to set its lifting.
      positions(++q) = next;
      add_point(n, i, vertex_starts, vertex_points, points, next);
    }
  }
  starts(r) = next;
  // The inputs are replaced after all copies are made, since holds_point and copy_support read
  // them up to the last support.
  vertex_starts = std::move(starts);
  vertex_points = std::move(points);
}

// The order of the steps matters: vertices first, then the origins, which shift the labels, then
// one lifting value per final label, then the search. A nonzero stlb asks for the origins and is
// their lifting value.
void mv(integer n, integer m, const ivector& first_indices, const ivector& support_sizes,
        const ivector& coordinates, double stlb, cell_stack::cellstack& cells, integer& r,
        ivector& mixture_type, link_to_ivector& permutation, ivector& vertex_starts,
        vecvec& vertex_points, fvector& lifting_values, integer& cell_size, integer& cell_count,
        integer& mixed_volume, mixed_volume::search_counts* counts, bool look_ahead, bool reorder) {
  (void)first_indices;
  require(n >= 1 && support_sizes.length() == n,
          "mixedvol_algorithm.mv: not one support per unknown");
  require(m >= 0 && (m == 0 || (coordinates.first() == 1 &&
                                std::int64_t{coordinates.last()} >= std::int64_t{n} * m)),
          "mixedvol_algorithm.mv: too few coordinates");
  // The starts are rebuilt from the sizes, counting from 0, which is why first_indices is not
  // needed. Sizes (3, 2) give starts (0, 3, 5).
  ivector support_starts(0, n);
  for (integer i = 0; i < n; ++i)
    support_starts(i + 1) =
        arithmetic::plus(support_starts(i), support_sizes(support_sizes.first() + i));
  require(support_starts(n) == m, "mixedvol_algorithm.mv: sizes that do not add up to m");
  vecvec support_points(0, m - 1);
  vertex_points = vecvec(0, m - 1);
  const integer* coordinate = coordinates.data();
  for (integer k = 0; k < m; ++k) {
    support_points(k) = std::make_shared<ivector>(0, n - 1);
    for (integer j = 0; j < n; ++j) (*support_points(k))(j) = *coordinate++;
    // One vector per input point is made ready for pre4mv, which chooses the vertices; how many
    // are in use is read from vertex_starts(r) afterwards.
    vertex_points(k) = std::make_shared<ivector>(0, n - 1);
  }
  mixture_type = ivector(0, n - 1);
  vertex_starts = ivector(0, n);
  ivector source_indices(0, m - 1);
  r = prepare_for_mv::pre4mv(n, n, mixture_type, support_points, support_starts, vertex_points,
                             vertex_starts, source_indices, permutation);
  // The order of the fast route, from the sizes before any origin is added.
  std::vector<integer> sizes(static_cast<std::size_t>(r));
  for (integer i = 0; i < r; ++i)
    sizes[static_cast<std::size_t>(i)] = vertex_starts(i + 1) - vertex_starts(i);
  integer added = 0;
  ivector positions(1, 0);
  // Supports that all hold the origin leave added at 0 even for a nonzero stlb, and the lifting
  // below is then the ordinary one.
  if (stlb != 0.0) add_artificial_origins(n, r, vertex_starts, vertex_points, added, positions);
  const integer count = vertex_starts(r);
  lifting_values = fvector(0, count - 1);
  for (integer k = 0; k < count; ++k) {
    // One number is drawn for every point, the new origins included, whose draws are overwritten
    // below. Without new origins a draw of 0.5 becomes 2 (0.5 + 1.5) = 4; with them it is used as
    // drawn.
    const double draw = standard_random_numbers::random();
    lifting_values(k) = added > 0 ? draw : 2.0 * (draw + 1.5);
  }
  for (integer q = 1; q <= added; ++q) lifting_values(positions(q)) = stlb;
  // The parameter mixed_volume does not hide the namespace here, since a name in front of :: is
  // looked up among namespaces and types. The stack must get this same size, because the search
  // compares the two.
  cell_size = mixed_volume::cell_size(r, mixture_type);
  cell_stack::cs_init(cells, cell_size);
  if (look_ahead && reorder) {
    // A true result means that the cells, their count and the volume are already in place.
    // Otherwise the search in the chosen order of supports does the work.
    if (cell_tracking::mixedvol(n, r, cell_size, mixture_type, vertex_starts, vertex_points,
                                lifting_values, cells, cell_count, mixed_volume, counts))
      return;
    support_order::mixedvol_in_order(n, r, cell_size, mixture_type, vertex_starts, vertex_points,
                                     lifting_values, support_order::search_order(sizes), cells,
                                     cell_count, mixed_volume, counts);
  } else {
    // Without the look ahead or the reordering, the supports are searched in the order that pre4mv
    // gave them.
    mixed_volume::mixedvol(n, r, cell_size, mixture_type, vertex_starts, vertex_points,
                           lifting_values, cells, cell_count, mixed_volume, counts, look_ahead);
  }
}

// List i + 1 gets the points of distinct support i.
lifted_lists supports_of_mixed_cell(integer n, integer r, const ivector& mixture_type,
                                    const ivector& labels, const vecvec& vertex_points,
                                    const fvector& lifting_values) {
  return lifted_points_of_cell(n, r, mixture_type, labels, vertex_points, lifting_values,
                               [](integer i) { return i + 1; });
}

// List permutation(i) + 1 gets the points of distinct support i: with permutation (1, 0) the first
// group of labels goes to list 2 and the second to list 1.
lifted_lists supports_of_mixed_cell(integer n, integer r, const ivector& mixture_type,
                                    const ivector& permutation, const ivector& labels,
                                    const vecvec& vertex_points, const fvector& lifting_values) {
  return lifted_points_of_cell(n, r, mixture_type, labels, vertex_points, lifting_values,
                               [&permutation](integer i) { return permutation(i) + 1; });
}

// Uses up the stack except for its last cell, so a second call would not see the same cells.
void create_mixed_cell_configuration(integer n, integer r, integer cell_size, integer cell_count,
                                     const ivector& mixture_type, const vecvec& vertex_points,
                                     const fvector& lifting_values, cell_stack::cellstack& cells,
                                     mixed_subdivision& sub) {
  (void)cell_size;
  cells_of_stack(n, r, cell_count, mixture_type, vertex_points, lifting_values, cells, sub,
                 [&](const ivector& labels) {
                   return supports_of_mixed_cell(n, r, mixture_type, labels, vertex_points,
                                                 lifting_values);
                 });
}

// Differs from the version above in the lists alone, which follow the permutation; the normals do
// not depend on it.
void create_mixed_cell_configuration(integer n, integer r, integer cell_size, integer cell_count,
                                     const ivector& mixture_type, const ivector& permutation,
                                     const vecvec& vertex_points, const fvector& lifting_values,
                                     cell_stack::cellstack& cells, mixed_subdivision& sub) {
  (void)cell_size;
  cells_of_stack(n, r, cell_count, mixture_type, vertex_points, lifting_values, cells, sub,
                 [&](const ivector& labels) {
                   return supports_of_mixed_cell(n, r, mixture_type, permutation, labels,
                                                 vertex_points, lifting_values);
                 });
}

// Reads s + 1 starts, the last being the end of support s. Supports are numbered from 1 in the
// output, and an empty one gives its heading without points.
void write_supports(integer s, const ivector& support_starts, const vecvec& support_points) {
  std::string line = "The index set : ";
  for (integer i = 0; i <= s; ++i) line += " " + std::to_string(support_starts(i));
  text_files::put_line(line);
  for (integer i = 1; i <= s; ++i) {
    text_files::put_line("Support " + std::to_string(i) + " :");
    for (integer k = support_starts(i - 1); k < support_starts(i); ++k) {
      line.clear();
      for (const integer x : *support_points(k)) line += " " + std::to_string(x);
      text_files::put_line(line);
    }
  }
}

}  // namespace quellix::mixedvol_algorithm
