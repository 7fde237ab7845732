/*
 * Moves polynomial systems between the C arrays a, b and c and the systems container, which keeps
 * its state from one call to the next. The dispatcher at the end picks a job by its local number;
 * the job copies its inputs out of the arrays, checks them, and then calls the container. To build
 * a system from C, job 3 makes room and job 6 then adds one term per call. The code 1 is returned
 * only for an unknown job and for the total degree of an empty container; other failures leave as
 * exceptions.
 */
#include "gateway/use_syscon.hpp"

#include "gateway/assignments_with_c_arrays.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/systems_container.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "start_systems/total_degree_start_systems.hpp"

namespace quellix {

namespace {

using assignments_with_c_arrays::assign;
using assignments_with_c_arrays::require_array;

int read_system() {
  text_files::new_line();
  text_files::put_line("Reading a polynomial system...");
  standard_complex_poly_systems::link_to_poly_sys p;
  standard_complex_poly_systems_io::get(p);
  systems_container::initialize(*p);
  return 0;
}

int write_system() {
  // An empty container writes nothing and still counts as success.
  if (const auto p = systems_container::retrieve())
    standard_complex_poly_systems_io::put(quellix_operations::retrieve_output_file(),
                                          static_cast<natural>(p->length()), *p);
  return 0;
}

int number_of_polynomials(int* a) {
  assign(systems_container::dimension(), a);
  return 0;
}

int initialize_number(int* a) {
  integer n = 0;
  assign(a, n);
  // The check comes before both calls below, so a rejected count leaves the container and the
  // symbol table as they were.
  reading_limits::declared<constraint_error>(n, reading_limits::max_dimension, "the system",
                                             "polynomials", "the number of polynomials from C");
  systems_container::initialize(n);
  symbol_table::init(n);
  return 0;
}

int number_of_terms(int* a) {
  require_array(a, "a null array a for the number of terms");
  integer i = 0;
  assign(a + 1, i);
  // The array serves both ways: the index came from a[1], and the answer replaces whatever a[0]
  // held.
  assign(static_cast<integer>(systems_container::number_of_terms(i)), a);
  return 0;
}

// The term is written only when it all fits: a term with more exponents
// than b has places raises before anything is written.
int retrieve_term(int* a, int* b, double* c) {
  require_array(a, "a null array a for a term");
  const integer n = a[0], i = a[1], j = a[2];
  require(n >= 0, "a negative size of b for the exponents of a term");
  require(j >= 0, "a negative term index");
  // Tested ahead of the exponents, so that a null c raises while b is still untouched.
  require_array(c, "a null array c for the coefficient of a term");
  const systems_container::term t = systems_container::retrieve_term(i, j);
  // Without an exponent vector b keeps its old contents and only the coefficient is delivered.
  if (t.dg) {
    require(t.dg->length() <= n, "a term with more exponents than b has places");
    assign(*t.dg, b);
  }
  assign(t.cf, c);
  return 0;
}

int add_term(int* a, int* b, double* c) {
  integer n = 0, i = 0;
  assign(a, n);
  assign(a + 1, i);
  // The bound must precede the allocation below, which n sizes.
  reading_limits::bounded<constraint_error>(n, reading_limits::max_dimension,
                                            "the number of exponents of a term from C");
  systems_container::term t;
  assign(c, t.cf);
  // Positions count from 1, so with n = 3 the exponents b[0..2] land in places 1 to 3.
  t.dg = std::make_shared<standard_natural_vectors::vector>(1, n);
  assign(n, b, *t.dg);
  systems_container::add_term(i, t);
  return 0;
}

int total_degree(int* a) {
  const auto p = systems_container::retrieve();
  // Decided before a is looked at: an empty container gives 1 even for a null a.
  if (!p) return 1;
  require_array(a, "a null array a for the total degree");
  // Degrees 2 and 3, for example, give 6.
  const natural d = total_degree_start_systems::product(total_degree_start_systems::degrees(*p));
  assign(d, a);
  return 0;
}

}  // namespace

int use_syscon(int job, int* a, int* b, double* c) {
  switch (job) {
    case 0:
      return read_system();
    case 1:
      return write_system();
    case 2:
      return number_of_polynomials(a);
    case 3:
      return initialize_number(a);
    case 4:
      return number_of_terms(a);
    case 5:
      return retrieve_term(a, b, c);
    case 6:
      return add_term(a, b, c);
    case 7:
      systems_container::clear();
      return 0;
    case 8:
      return total_degree(a);
    case 9:
      symbol_table::clear();
      return 0;
    default:
      text_files::put_line("invalid operation");
      return 1;
  }
}

}  // namespace quellix
