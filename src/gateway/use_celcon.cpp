#include "gateway/use_celcon.hpp"

#include <cstdint>
#include <memory>

#include "gateway/assignments_of_solutions.hpp"
#include "gateway/assignments_with_c_arrays.hpp"
#include "gateway/cells_container.hpp"
#include "gateway/exception_lines.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway/systems_container.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/subdivisions/floating_lifting_utilities.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "vectors/generic_lists.hpp"

namespace quellix {

namespace {

namespace gl = generic_lists;
namespace cc = cells_container;
using assignments_with_c_arrays::assign;
using assignments_with_c_arrays::require_array;
using fvector = standard_floating_vectors::vector;
using ivector = standard_integer_vectors::vector;
using point_list = lists_of_floating_vectors::list;

// Element j of a C array, which must be there.
integer element(const int* a, int j) {
  require_array(a, "a null array where the job reads an int");
  return a[j];
}

// The point at position j of l (the first for j <= 1), null past the end.
const fvector* point_at(const point_list& l, integer j) {
  integer i = 1;
  for (const auto& p : items(l))
    if (i++ >= j) return p.get();
  return nullptr;
}

// Cell k, or fail.
bool find_cell(const int* a, cc::mixed_cell& c) {
  bool fail = true;
  cc::retrieve(element(a, 0), c, fail);
  return !fail;
}

// The lengths of the lists of pts, from b[0] on.
void write_lengths(const arrays_of_floating_vector_lists::array_of_lists& pts, int* b) {
  ivector lengths(1, static_cast<integer>(pts.length()));
  for (integer i = pts.first(); i <= pts.last(); ++i)
    lengths(i - pts.first() + 1) = gl::length_of(pts(i));
  assign(lengths, b);
}

const cc::poly_sys& stored_system() {
  const auto q = cc::retrieve_random_coefficient_system();
  require(q != nullptr, "no random coefficient system stored");
  return *q;
}

// 80: the configuration of a file named on the current input; the lifted
// supports are the points of its cells.
int job0() {
  text_files::new_line();
  text_files::put_line("Reading the file name for a mixed-cell configuration.");
  text_files::file_type file;
  communications_with_user::read_name_and_open_file(file);
  integer n = 0, r = 0;
  ivector mix;
  cc::mixed_subdivision cells;
  try {
    cells = floating_mixed_subdivisions_io::get(file, n, r, mix);
    text_files::close(file);
    auto lifsup = std::make_shared<arrays_of_floating_vector_lists::array_of_lists>(
        floating_lifting_utilities::lifted_supports(r, cells));
    cc::initialize(std::make_shared<ivector>(std::move(mix)), lifsup, cells);
  } catch (...) {
    floating_mixed_subdivisions::deep_clear(cells);
    if (text_files::is_open(file)) text_files::close(file);
    throw;
  }
  return 0;
}

// 81: the configuration in the user format and its mixed volume.
int write_configuration() {
  const auto cells = cc::retrieve();
  if (cc::length() == 0) return 0;
  const auto mix = cc::type_of_mixture();
  require(mix != nullptr, "no type of mixture stored");
  const integer mv = floating_mixed_subdivisions_io::put_user(cc::dimension() - 1, *mix, *cells);
  text_files::put("The mixed volume is ");
  standard_integer_numbers_io::put(mv);
  text_files::put_line(".");
  return 0;
}

// 84: r and the type of mixture.
int type_of_mixture(int* a, int* b) {
  const auto mix = cc::type_of_mixture();
  if (!mix) {
    assign(0, a);
    return 0;
  }
  assign(mix->last(), a);
  assign(*mix, b);
  return 0;
}

// 85: r and the number of points of every lifted support.
int job5(int* a, int* b) {
  const auto lifsup = cc::lifted_supports();
  if (!lifsup) {
    assign(0, a);
    return 0;
  }
  assign(lifsup->last(), a);
  write_lengths(*lifsup, b);
  return 0;
}

// 86: point b[0] of lifted support a[0].
int job6(int* a, int* b, double* c) {
  const auto lifsup = cc::lifted_supports();
  if (!lifsup) return 1;
  const fvector* x = point_at((*lifsup)(element(a, 0)), element(b, 0));
  if (!x) return 1;
  assign(*x, c);
  return 0;
}

// 87: the normal of cell a[0].
int job7(int* a, double* c) {
  cc::mixed_cell cell;
  if (!find_cell(a, cell)) return 1;
  require(cell.nor != nullptr, "a mixed cell without a normal");
  assign(*cell.nor, c);
  return 0;
}

// 88: the number of points in every component of cell a[0].
int job8(int* a, int* b) {
  cc::mixed_cell cell;
  if (!find_cell(a, cell)) return 1;
  require(cell.pts != nullptr, "a mixed cell without point lists");
  write_lengths(*cell.pts, b);
  return 0;
}

// 89: point b[1] of component b[0] of cell a[0].
int job9(int* a, int* b, double* c) {
  cc::mixed_cell cell;
  if (!find_cell(a, cell)) return 1;
  require(cell.pts != nullptr, "a mixed cell without point lists");
  const fvector* x = point_at((*cell.pts)(element(b, 0)), element(b, 1));
  if (!x) return 1;
  assign(*x, c);
  return 0;
}

// 90: the mixed volume of cell a[0] into b[0].
int job10(int* a, int* b) {
  cc::mixed_cell cell;
  if (!find_cell(a, cell)) return 1;
  const auto mix = cc::type_of_mixture();
  if (!mix) return 1;
  integer mv = 0;
  mixed_volume_computation::mixed_volume(cc::dimension() - 1, *mix, cell, mv);
  assign(mv, b);
  return 0;
}

// 91: the type of mixture b[0..a[0]-1].
int job11(int* a, int* b) {
  const integer r = reading_limits::bounded<constraint_error>(
      element(a, 0), reading_limits::max_dimension, "the number of supports from C");
  auto mix = std::make_shared<ivector>(1, r);
  assign(r, b, *mix);
  cc::initialize(mix);
  return 0;
}

// 92: the point c[0..b[0]-1] appended to lifted support a[0].
int job12(int* a, int* b, double* c) {
  const integer s = element(a, 0);
  const integer m = reading_limits::bounded<constraint_error>(
      element(b, 0), reading_limits::max_dimension, "the number of coordinates from C");
  fvector x(1, m);
  assign(m, c, x);
  return cc::append_to_support(s, x) ? 1 : 0;
}

// 93: a cell from counts and labels. The numbers must agree (a[2] = 1 + r +
// L and L the sum of the counts) before anything beyond b[a[2] - 1] is
// read; otherwise 1 and nothing stored.
int job13(int* a, int* b, double* c) {
  require_array(a, "a null array a for a mixed cell");
  const integer r = a[0], len = a[1], size = a[2];
  if (!reading_limits::within(r, reading_limits::max_dimension) ||
      !reading_limits::within(len, reading_limits::max_dimension) || size < 1)
    return 1;
  require_array(b, "a null array b for a mixed cell");
  const integer labels = b[0];
  if (!reading_limits::within(labels, reading_limits::max_count) ||
      std::int64_t{size} != 1 + std::int64_t{r} + labels)
    return 1;
  ivector counts(1, r), lab(1, labels);
  assign(r, b + 1, counts);
  std::int64_t sum = 0;
  for (integer i = 1; i <= r; ++i) sum += counts(i);
  if (sum != labels) return 1;
  assign(labels, b + 1 + r, lab);
  fvector normal(1, len);
  assign(len, c, normal);
  cc::append_mixed_cell(counts, lab, normal);
  return 0;
}

// 95: cell a[0] in the layout of job 93.
int job15(int* a, int* b, double* c) {
  bool fail = true;
  ivector counts, labels;
  standard_floating_vectors::link_to_vector normal;
  cc::retrieve_mixed_cell(element(a, 0), fail, counts, labels, normal);
  if (fail) return 1;
  require(normal != nullptr, "a mixed cell without a normal");
  require_array(b, "a null array b for a mixed cell");
  assign(labels.length(), b);
  assign(counts, b + 1);
  assign(labels, b + 1 + counts.length());
  assign(*normal, c);
  return 0;
}

// 97: a random coefficient system by dialogue.
int read_system() {
  text_files::new_line();
  text_files::put_line("Reading a random coefficient polynomial system ...");
  cc::link_to_poly_sys q;
  standard_complex_poly_systems_io::get(q);
  cc::initialize_random_coefficient_system(*q);
  return 0;
}

// 98: the system and the banner of its solutions on the output file.
int write_system() {
  const cc::poly_sys& q = stored_system();
  text_files::file_type& file = quellix_operations::retrieve_output_file();
  standard_complex_poly_systems_io::put_line(file, q);
  text_files::new_line(file);
  text_files::put_line(file, "THE SOLUTIONS :");
  return 0;
}

// 100: the system of the systems container.
int take_system() {
  const auto p = systems_container::retrieve();
  require(p != nullptr, "no system in the systems container");
  cc::initialize_random_coefficient_system(*p);
  return 0;
}

// 102: b[0] := the number of start solutions of cell a[0].
int job22(int* a, int* b) {
  const integer k = element(a, 0);
  require_array(b, "a null array b for the number of start solutions");
  assign(cc::solve_start_system(k), b);
  return 0;
}

// 103: start solution b[0] of cell a[0] tracked, reporting when b[1] /= 0.
int job23(int* a, int* b) {
  const integer k = element(a, 0), i = element(b, 0), flag = element(b, 1);
  cc::track_solution_path(k, i, flag != 0);
  return 0;
}

// 104: target solution b[0] of cell a[0] appended to the solutions.
int job24(int* a, int* b) {
  const auto ls = cc::retrieve_target_solution(element(a, 0), element(b, 0));
  require(ls != nullptr, "no such target solution of the cell");
  solutions_container::append(*ls);
  return 0;
}

int handle_jobs(int job, int* a, int* b, double* c) {
  switch (job) {
    case 0:
      return job0();
    case 1:
      return write_configuration();
    case 2:
      assign(static_cast<integer>(cc::length()), a);
      return 0;
    case 3:
      assign(cc::dimension(), a);
      return 0;
    case 4:
      return type_of_mixture(a, b);
    case 5:
      return job5(a, b);
    case 6:
      return job6(a, b, c);
    case 7:
      return job7(a, c);
    case 8:
      return job8(a, b);
    case 9:
      return job9(a, b, c);
    case 10:
      return job10(a, b);
    case 11:
      return job11(a, b);
    case 12:
      return job12(a, b, c);
    case 13:
      return job13(a, b, c);
    case 14:
      cc::clear();
      return 0;
    case 15:
      return job15(a, b, c);
    case 16:
      cc::generate_random_coefficient_system();
      return 0;
    case 17:
      return read_system();
    case 18:
      return write_system();
    case 19:
      systems_container::initialize(stored_system());
      return 0;
    case 20:
      return take_system();
    case 21:
      cc::create_polyhedral_homotopy();
      return 0;
    case 22:
      return job22(a, b);
    case 23:
      return job23(a, b);
    case 24:
      return job24(a, b);
    default:
      text_files::put_line("invalid operation");
      return 1;
  }
}

}  // namespace

int use_celcon(int job, int* a, int* b, double* c) {
  try {
    return handle_jobs(job, a, b, c);
  } catch (...) {
    exception_lines::report("Exception raised in use_celcon handling job ", job,
                            ".  Will try to ignore...");
    return 1;
  }
}

}  // namespace quellix
