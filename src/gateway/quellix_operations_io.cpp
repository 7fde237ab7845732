/*
 * Loads polynomial systems and solution lists from text files into the operations state and writes
 * them out again. Typically a reader opens a file, by dialogue or by name, and hands it to a
 * shared routine that parses, closes and only then stores. The witness-set reader and the
 * start-system reader without solutions work instead on files held by the solutions container.
 * Witness set 1 has to be read before set 2, which is matched against what the first call stored.
 * Writers fetch the stored object first and touch an output file only when there is something to
 * write.
 */
#include "gateway/quellix_operations_io.hpp"

#include <string_view>

#include "components/extrinsic_diagonal_homotopies.hpp"
#include "components/extrinsic_diagonal_homotopies_io.hpp"
#include "components/jumpstart_diagonal_homotopies.hpp"
#include "components/witness_sets_io.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/file_scanning.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "start_systems/standard_complex_prod_planes.hpp"
#include "start_systems/standard_complex_prod_systems.hpp"
#include "start_systems/standard_complex_prod_systems_io.hpp"

namespace quellix::quellix_operations_io {

namespace {

namespace qo = quellix_operations;
namespace tf = text_files;
using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using text_files::file_type;

// A file that is closed when the scope ends, if it is still open.
struct closing {
  file_type& f;
  ~closing() {
    // A destructor is noexcept by default, so an exception leaving it would end the program; a
    // failed close is therefore swallowed here.
    try {
      // After the explicit close on the normal path this test is false, so the guard acts only
      // when an exception cut the routine short.
      if (tf::is_open(f)) tf::close(f);
    } catch (...) {
    }
  }
};

// A list that releases its share of its records when the scope ends.
struct released {
  solution_list l;
  ~released() { standard_complex_solutions::deep_clear(l); }
};

// The stores of one kind of system of the operations state.
struct kind {
  void (*store_system)(const poly_sys&);
  void (*store_solutions)(const solution_list&);
  link_to_poly_sys (*system)();
  solution_list (*solutions)();
};
// A kind is a table of function pointers, so one reading routine serves both systems:
// read_system_and_solutions(f, start) calls qo::store_start_system, and the same call with target
// uses qo::store_target_system.
constexpr kind start = {qo::store_start_system, qo::store_start_solutions,
                        qo::retrieve_start_system, qo::retrieve_start_solutions};
constexpr kind target = {qo::store_target_system, qo::store_target_solutions,
                         qo::retrieve_target_system, qo::retrieve_target_solutions};

void heading(std::string_view line) {
  tf::new_line();
  tf::put_line(line);
}

void open_by_dialogue(file_type& f, std::string_view line) {
  heading(line);
  communications_with_user::read_name_and_open_file(f);
}

void open_by_name(file_type& f, const std::string& name) {
  tf::open(f, tf::file_mode::in_file, name);
}

// The system of f and, after a "SOLUTIONS" line, its solutions.
void read_system_and_solutions(file_type& f, const kind& k) {
  const closing close{f};
  link_to_poly_sys p;
  standard_complex_poly_systems_io::get(f, p);
  released sols{};
  if (file_scanning::scan_and_skip(f, "SOLUTIONS")) standard_complex_solutions_io::get(f, sols.l);
  // Closing explicitly lets a close failure reach the caller, which the guard would hide. It comes
  // before both stores, so a failure up to this point leaves the operations state as it was.
  tf::close(f);
  k.store_system(*p);
  if (!generic_lists::is_null(sols.l)) k.store_solutions(sols.l);
}

void read_system_alone(file_type& f, const kind& k) {
  const closing close{f};
  link_to_poly_sys p;
  standard_complex_poly_systems_io::get(f, p);
  tf::close(f);
  k.store_system(*p);
}

void read_solutions(file_type& f, const kind& k, bool keep_when_empty) {
  const closing close{f};
  released sols{};
  standard_complex_solutions_io::get(f, sols.l);
  tf::close(f);
  // With the flag true an empty list is dropped and the stored one kept; with it false the list is
  // stored whatever its length, so an empty one replaces what was there. The dialogue readers pass
  // true, the readers by name false.
  if (!keep_when_empty || !generic_lists::is_null(sols.l)) k.store_solutions(sols.l);
}

// Returns a failure flag, so false means success. Exceptions from reading, closing or storing end
// here as a printed line and true, and do not reach the caller.
bool store_linear_product_system(file_type& f) {
  try {
    const closing close{f};
    standard_complex_prod_systems::link_to_prod_sys q;
    standard_complex_prod_systems_io::get(f, q);
    tf::close(f);
    require(q != nullptr, "no linear-product system read");
    // store answers true when it refuses the system. The expanded form goes into the operations
    // state only after the linear-product module has accepted the factors.
    if (standard_complex_prod_planes::store(*q)) {
      tf::put_line("Storing the system as a linear-product system failed!");
      return true;
    }
    qo::store_start_system(standard_complex_prod_systems::expand(*q));
    return false;
  } catch (...) {
    tf::put_line("Exception raised when reading linear-product start system.");
    return true;
  }
}

// The writers: the text on the defined output file, or on a new file of
// the given name.
void put_system(file_type& f, const poly_sys& p) {
  standard_complex_poly_systems_io::put(f, static_cast<natural>(p.length()), p);
}

// The list must not be empty, because the dimension for the header is taken from its first
// solution; the callers return early on a null list.
void put_solutions(file_type& f, const solution_list& sols) {
  standard_complex_solutions_io::put(f, generic_lists::length_of(sols),
                                     generic_lists::head_of(sols)->n, sols);
}

// Runs write between creating and closing the file. The guard covers a write that throws, while
// the explicit close lets a closing error reach the caller. Callers check that they have data
// first, since creation happens unconditionally.
template <class Write>
void write_to_new_file(const std::string& name, Write write) {
  file_type f;
  tf::create(f, tf::file_mode::out_file, name);
  const closing close{f};
  write(f);
  tf::close(f);
}

void put_number(natural x) { standard_integer_numbers_io::put(x); }

}  // namespace

void read_start_system() {
  file_type f;
  open_by_dialogue(f, "Reading the start system...");
  read_system_and_solutions(f, start);
}

void read_start_system(const std::string& name) {
  file_type f;
  open_by_name(f, name);
  read_system_and_solutions(f, start);
}

void read_target_system() {
  file_type f;
  open_by_dialogue(f, "Reading the target system...");
  read_system_and_solutions(f, target);
}

void read_target_system(const std::string& name) {
  file_type f;
  open_by_name(f, name);
  read_system_and_solutions(f, target);
}

namespace {
void read_start_system_from_input_file() {
  link_to_poly_sys p;
  // The container holds this file, so there is no closing guard: the file has to stay open just
  // behind the system for its solutions to be read later.
  standard_complex_poly_systems_io::get(solutions_container::solution_input_file(), p);
  qo::store_start_system(*p);
}
}  // namespace

void read_start_system_without_solutions() {
  heading("Reading the name of the file for the start system.");
  solutions_container::silent_open_input_file();
  read_start_system_from_input_file();
}

void read_start_system_without_solutions(const std::string& name) {
  solutions_container::silent_open_input_file(name);
  read_start_system_from_input_file();
}

void read_target_system_without_solutions() {
  file_type f;
  open_by_dialogue(f, "Reading the name of the file for the target system.");
  read_system_alone(f, target);
}

void read_target_system_without_solutions(const std::string& name) {
  file_type f;
  open_by_name(f, name);
  read_system_alone(f, target);
}

void read_start_solutions() {
  file_type f;
  open_by_dialogue(f, "Reading the start solutions...");
  read_solutions(f, start, true);
}

void read_start_solutions(const std::string& name) {
  file_type f;
  open_by_name(f, name);
  read_solutions(f, start, false);
}

void read_target_solutions() {
  file_type f;
  open_by_dialogue(f, "Reading the target solutions...");
  read_solutions(f, target, true);
}

void read_target_solutions(const std::string& name) {
  file_type f;
  open_by_name(f, name);
  read_solutions(f, target, false);
}

bool read_linear_product_start_system() {
  file_type f;
  // Opening needs its own try block because store_linear_product_system catches only what happens
  // once the file is open. Both places report the same line and return true.
  try {
    tf::put_line("Reading the name of a file for a linear-product start system...");
    communications_with_user::read_name_and_open_file(f);
  } catch (...) {
    tf::put_line("Exception raised when reading linear-product start system.");
    return true;
  }
  return store_linear_product_system(f);
}

bool read_linear_product_start_system(const std::string& name) {
  file_type f;
  try {
    open_by_name(f, name);
  } catch (...) {
    tf::put_line("Exception raised when reading linear-product start system.");
    return true;
  }
  return store_linear_product_system(f);
}

void read_witness_set_for_diagonal_homotopy(integer k, natural& n, natural& dim, natural& deg,
                                            bool& fail) {
  // Any other k is answered before a file is opened, and n, dim and deg keep the values the caller
  // passed in.
  if (k != 1 && k != 2) {
    fail = true;
    return;
  }
  try {
    solutions_container::open_input_file(k);
    file_type& f = solutions_container::solution_input_file(k);
    integer neq = 0;
    standard_integer_numbers_io::get(f, neq);
    // The count sizes both the array 1..neq and the symbol table below, so a negative value has to
    // be stopped first.
    require(neq >= 0, "a negative number of equations for a witness set");
    tf::skip_line(f);
    tf::put("The ambient dimension : ");
    put_number(neq);
    tf::new_line();
    poly_sys p(1, neq);
    symbol_table::init(neq);
    standard_complex_poly_systems_io::get(f, p);
    // Counts the unknowns whose names start with "zz": for x, y, zz1, zz2 the result is 2, which
    // is also the dimension reported for the witness set.
    const natural d = witness_sets_io::count_embed_symbols(neq, "zz");
    tf::put("  dimension of the witness set : ");
    put_number(d);
    tf::new_line();
    // With the order x, zz1, y this puts zz1 last. The symbols are fetched only after this step,
    // so the table stored for set k has the new order.
    witness_sets_io::swap_symbols_to_end(neq, d, "zz", p);
    // len goes in as the number of names in the symbol table and points as 0; these values stand
    // when the file has no solutions section.
    natural points = 0, len = symbol_table::number();
    jumpstart_diagonal_homotopies::read_degree_of_witness_set(f, points, len);
    tf::put("  degree of the solution set : ");
    put_number(points);
    tf::new_line();
    const auto symbols = extrinsic_diagonal_homotopies_io::get_link_to_symbols();
    solutions_container::store_symbol_table(k, *symbols);
    if (k == 1) {
      // Set 1 waits in the target slot, where the call for set 2 finds it again to get n1.
      qo::store_target_system(p);
    } else {
      const auto first = qo::retrieve_target_system();
      require(first != nullptr, "witness set 1 is to be read before witness set 2");
      const natural n1 = first->last();
      // This table was stored by the call with k equal to 1; its "zz" names give the dimension of
      // the first set without reading that file again.
      const auto s1 = solutions_container::retrieve_symbol_table(1);
      const natural dim1 = witness_sets_io::count_embed_symbols(*s1, "zz");
      tf::put("  n1 = ");
      put_number(n1);
      tf::put("  dim1 = ");
      put_number(dim1);
      tf::new_line();
      const auto matched =
          jumpstart_diagonal_homotopies::match_symbols(n1, len, dim1, d, p, s1, symbols);
      // p is stored only after match_symbols has worked with it, so that the start system agrees
      // with the unknowns of set 1.
      qo::store_start_system(p);
      tf::put_line("Stored start system ...");
      // Slot 0 takes the matched names, while slots 1 and 2 keep the names of each set on its own.
      solutions_container::store_symbol_table(0, *matched);
      tf::put_line("Stored symbol table ...");
      product_of_symbol_tables(n1, len, dim1, d, *matched);
      tf::put_line("Did product of symbol tables...");
    }
    // The results are assigned last, so an exception leaves all four as the caller passed them,
    // fail included; fail therefore says nothing after an exception.
    n = len;
    dim = d;
    deg = points;
    fail = false;
  } catch (...) {
    tf::put_line("Exception raised in Read_Witness_Set_for_Diagonal_Homotopy");
    throw;
  }
}

void reset_witness_input_file(integer k, natural& deg, natural& dim, bool& fail) {
  solutions_container::reset_input_file(k);
  file_type& f = solutions_container::solution_input_file(k);
  fail = !file_scanning::scan_and_skip(f, "SOLUTIONS");
  // Without the "SOLUTIONS" line deg and dim are not assigned, so fail must be looked at before
  // they are used.
  if (!fail) standard_complex_solutions_io::read_first(f, deg, dim);
}

void product_of_symbol_tables(natural n1, natural n2, natural dim1, natural dim2,
                              const symbol_table::array_of_symbols& s) {
  namespace edh = extrinsic_diagonal_homotopies_io;
  // For the names x, y, zz1 this leaves x, y; the suffixes then give x1, y1 and x2, y2. The new
  // names are built before the symbol table is cleared.
  const symbol_table::array_of_symbols s0 = edh::remove_embed_symbols(s);
  const symbol_table::array_of_symbols s1 = edh::add_suffix(s0, '1');
  const symbol_table::array_of_symbols s2 = edh::add_suffix(s0, '2');
  const natural cd = extrinsic_diagonal_homotopies::cascade_dimension(n1, n2, dim1, dim2);
  symbol_table::clear();
  edh::assign_symbol_table(s1, s2);
  const natural have = symbol_table::number();
  // Only the shortfall is filled: with the four names x1, y1, x2, y2 and a cascade dimension of 6,
  // two slack names are added. When there are already enough names, none are.
  if (cd > have) witness_sets_io::add_embed_symbols(cd - have);
}

void write_start_system() {
  const auto p = qo::retrieve_start_system();
  if (!p) return;
  file_type& f = qo::retrieve_output_file();
  tf::put_line(f, "THE START SYSTEM :");
  put_system(f, *p);
}

void write_start_system(const std::string& name) {
  const auto p = qo::retrieve_start_system();
  if (!p) return;
  write_to_new_file(name, [&](file_type& f) {
    tf::put_line(f, "THE START SYSTEM :");
    put_system(f, *p);
  });
}

void write_target_system() {
  // Unlike the form with a name, this one writes no title line before the system.
  if (const auto p = qo::retrieve_target_system()) put_system(qo::retrieve_output_file(), *p);
}

void write_target_system(const std::string& name) {
  const auto p = qo::retrieve_target_system();
  if (!p) return;
  write_to_new_file(name, [&](file_type& f) {
    tf::put_line(f, "THE TARGET SYSTEM :");
    put_system(f, *p);
  });
}

void write_start_solutions() {
  const solution_list sols = qo::retrieve_start_solutions();
  if (generic_lists::is_null(sols)) return;
  file_type& f = qo::retrieve_output_file();
  tf::put_line(f, "THE START SOLUTIONS :");
  put_solutions(f, sols);
}

void write_start_solutions(const std::string& name) {
  const solution_list sols = qo::retrieve_start_solutions();
  if (generic_lists::is_null(sols)) return;
  write_to_new_file(name, [&](file_type& f) {
    tf::put_line(f, "THE START SOLUTIONS :");
    put_solutions(f, sols);
  });
}

void write_target_solutions() {
  const solution_list sols = qo::retrieve_target_solutions();
  if (generic_lists::is_null(sols)) return;
  file_type& f = qo::retrieve_output_file();
  // put leaves the line open, so the header of the solution list follows on the same line as the
  // title; the form with a name uses put_line instead.
  tf::put(f, "THE TARGET SOLUTIONS :");
  put_solutions(f, sols);
}

void write_target_solutions(const std::string& name) {
  const solution_list sols = qo::retrieve_target_solutions();
  if (generic_lists::is_null(sols)) return;
  write_to_new_file(name, [&](file_type& f) {
    tf::put_line(f, "THE TARGET SOLUTIONS :");
    put_solutions(f, sols);
  });
}

}  // namespace quellix::quellix_operations_io
