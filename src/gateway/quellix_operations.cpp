#include "gateway/quellix_operations.hpp"

#include <memory>

#include "continuation/standard_homotopy.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"

namespace quellix::quellix_operations {

namespace {

link_to_poly_sys start_sys;
link_to_poly_sys target_sys;
solution_list start_sols;
solution_list target_sols;
complex_number gamma_constant{};
bool zero_constant = true;
text_files::file_type output_file;
bool file_okay = false;
bool empty_homotopy = true;
bool auto_tune = true;

link_to_poly_sys deep_copy(const poly_sys& p) {
  auto q = std::make_shared<poly_sys>(p.first(), p.last());
  standard_complex_poly_systems::copy(p, *q);
  return q;
}

}  // namespace

void initialise() {
  auto_tune = true;
  file_okay = false;
  empty_homotopy = true;
  zero_constant = true;
  if (text_files::is_open(output_file)) text_files::close(output_file);
  start_sys.reset();
  target_sys.reset();
  standard_complex_solutions::shallow_clear(start_sols);
  standard_complex_solutions::shallow_clear(target_sols);
}

void store_start_system(const poly_sys& p) {
  try {
    start_sys = deep_copy(p);
  } catch (...) {
    text_files::put_line("Exception raised in Store_Start_System");
    text_files::put_line("The system p is ");
    standard_complex_poly_systems_io::put(p);
    throw;
  }
}

void store_target_system(const poly_sys& p) { target_sys = deep_copy(p); }

void store_start_solutions(const solution_list& sols) {
  standard_complex_solutions::copy(sols, start_sols);
}

void store_target_solutions(const solution_list& sols) {
  standard_complex_solutions::copy(sols, target_sols);
}

link_to_poly_sys retrieve_start_system() { return start_sys; }
link_to_poly_sys retrieve_target_system() { return target_sys; }
solution_list retrieve_start_solutions() { return start_sols; }
solution_list retrieve_target_solutions() { return target_sols; }

void store_gamma_constant(const complex_number& g) {
  gamma_constant = g;
  zero_constant = false;
}

void create_homotopy(const complex_number& gamma) {
  standard_homotopy::clear();
  try {
    require(start_sys != nullptr, "no start system stored for the homotopy");
    require(target_sys != nullptr, "no target system stored for the homotopy");
    standard_homotopy::create(*target_sys, *start_sys, 2, gamma);
  } catch (...) {
    text_files::put_line("exception raised when creating a homotopy");
    throw;
  }
}

void create_homotopy() { create_homotopy(standard_random_numbers::random1()); }

void clear_homotopy() {
  try {
    standard_homotopy::clear();
  } catch (...) {
    text_files::put_line("exception raised when clearing a homotopy");
    throw;
  }
}

void define_output_file() {
  text_files::new_line();
  text_files::put_line("Reading the name of the output file...");
  communications_with_user::read_name_and_create_file(output_file);
  file_okay = true;
}

void define_output_file(const std::string& name) {
  text_files::create(output_file, text_files::file_mode::out_file, name);
  file_okay = true;
}

bool is_file_defined() { return file_okay; }

text_files::file_type& retrieve_output_file() {
  return file_okay ? output_file : text_files::current_output();
}

void close_output_file() { text_files::close(output_file); }

void tuned_continuation_parameters() { auto_tune = false; }

bool are_continuation_parameters_tuned() { return !auto_tune; }

void clear() {
  start_sys.reset();
  standard_complex_solutions::shallow_clear(start_sols);
  target_sys.reset();
  standard_complex_solutions::shallow_clear(target_sols);
  if (!empty_homotopy) {
    standard_homotopy::clear();
    empty_homotopy = true;
  }
}

}  // namespace quellix::quellix_operations
