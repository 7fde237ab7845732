/*
 * Keeps one list of solutions, four text files and three symbol arrays as file-level state shared
 * by the functions below, so what one call stores the next one finds. List access by position goes
 * through node, and access to a witness file or symbol array by number goes through a lookup that
 * gives null for an unknown number. The list is held as a first and a last handle, which appending
 * and clearing must keep in step.
 */
#include "gateway/solutions_container.hpp"

#include <memory>

#include "numbers/communications_with_user.hpp"

namespace quellix::solutions_container {

namespace {

solution_list first, last;
file_type input_file, output_file, wfile1, wfile2;
link_to_array_of_symbols solsym, ls1, ls2;

// The node of the k-th solution, counted from 1; the empty list when there
// is none (k = 0 never matches).
solution_list node(integer k) {
  // With two stored solutions and k = 3 the loop steps twice and ends on the empty list. With k =
  // 0 it does not step at all and t is still the first node, hence the test on k in the return.
  solution_list t = first;
  for (integer i = 1; i < k && !generic_lists::is_null(t); ++i) t = generic_lists::tail_of(t);
  return k >= 1 ? t : solution_list{};
}

// Witness file k; null for another k.
file_type* witness_file(integer k) {
  if (k == 1) return &wfile1;
  if (k == 2) return &wfile2;
  return nullptr;
}

// Gives the address of the stored link, not the link, so that callers can replace or reset it in
// place.
link_to_array_of_symbols* symbol_array(integer k) {
  switch (k) {
    case 0:
      return &solsym;
    case 1:
      return &ls1;
    case 2:
      return &ls2;
    default:
      return nullptr;
  }
}

// Closing a file that is not open raises an error, so initialise, which may run before any file
// was opened, has to test first.
void close_if_open(file_type& f) {
  if (text_files::is_open(f)) text_files::close(f);
}

}  // namespace

void initialise() {
  clear();
  for (file_type* f : {&input_file, &output_file, &wfile1, &wfile2}) close_if_open(*f);
  for (integer k = 0; k <= 2; ++k) clear_symbol_table(k);
}

void initialize(const solution_list& sols) {
  for (const auto& ls : items(sols)) append(*ls);
}

natural length() { return generic_lists::length_of(first); }

integer dimension() { return generic_lists::is_null(first) ? 0 : generic_lists::head_of(first)->n; }

solution_list retrieve() { return first; }

void retrieve(integer k, link_to_solution& ls, bool& fail) {
  const solution_list t = node(k);
  fail = generic_lists::is_null(t);
  // The caller gets the link of the node, so a change made through ls shows in the stored
  // solution.
  if (!fail) ls = generic_lists::head_of(t);
}

void retrieve(integer k, solution& s, bool& fail) {
  const solution_list t = node(k);
  // The null test comes first because head_of needs a node; the dimension is compared only when
  // there is one.
  fail = generic_lists::is_null(t) || generic_lists::head_of(t)->n != s.n;
  if (!fail) s = *generic_lists::head_of(t);
}

void replace(integer k, const solution& s, bool& fail) {
  const solution_list t = node(k);
  fail = generic_lists::is_null(t) || generic_lists::head_of(t)->n != s.n;
  // Assigns into the existing record, so links handed out earlier see the new values.
  if (!fail) *generic_lists::head_of(t) = s;
}

void replace(integer k, const link_to_solution& ls, bool& fail) {
  require(ls != nullptr, "a null solution for the solutions container");
  solution_list t = node(k);
  fail = generic_lists::is_null(t);
  // Puts another link in the node; the earlier record is not written to, and a holder of its link
  // keeps the old values.
  if (!fail) generic_lists::set_head(t, ls);
}

void append(const solution& s) { standard_complex_solutions::append(first, last, s); }

void append(const link_to_solution& ls) {
  require(ls != nullptr, "a null solution for the solutions container");
  standard_complex_solutions::append(first, last, ls);
}

void clear() {
  standard_complex_solutions::shallow_clear(first);
  // last must be emptied together with first, or the next append would work from a node of the
  // dropped list.
  last = solution_list{};
}

void silent_open_input_file() { communications_with_user::read_name_and_open_file(input_file); }

void silent_open_input_file(integer k) {
  if (file_type* f = witness_file(k)) communications_with_user::read_name_and_open_file(*f);
}

void silent_open_input_file(const std::string& name) {
  text_files::open(input_file, text_files::file_mode::in_file, name);
}

void silent_open_input_file(integer k, const std::string& name) {
  if (file_type* f = witness_file(k)) text_files::open(*f, text_files::file_mode::in_file, name);
}

void open_input_file() {
  text_files::put_line("Reading the name of the input file for solutions.");
  silent_open_input_file();
}

void open_input_file(integer k) {
  text_files::put("Reading the name of the input file for witness set ");
  text_files::put(std::to_string(k));
  text_files::put_line(".");
  silent_open_input_file(k);
}

void create_output_file() {
  text_files::put_line("Reading the name of the output file for solutions.");
  communications_with_user::read_name_and_create_file(output_file);
}

file_type& solution_input_file() { return input_file; }

file_type& solution_input_file(integer k) {
  file_type* f = witness_file(k);
  return f ? *f : input_file;
}

file_type& solution_output_file() { return output_file; }

void reset_input_file(integer k) {
  if (file_type* f = witness_file(k)) {
    // The name is copied before the close, so reopening does not depend on what the closed file
    // object still holds.
    const std::string name = f->name();
    text_files::close(*f);
    text_files::open(*f, text_files::file_mode::in_file, name);
  }
}

void close_input_file() { text_files::close(input_file); }

void close_input_file(integer k) {
  if (k == 0)
    text_files::close(input_file);
  else if (file_type* f = witness_file(k))
    text_files::close(*f);
}

void close_output_file() { text_files::close(output_file); }

void store_symbol_table(integer k, const symbol_table::array_of_symbols& sbs) {
  // A fresh array is made each time, so a link retrieved before keeps the old symbols.
  if (link_to_array_of_symbols* place = symbol_array(k))
    *place = std::make_shared<symbol_table::array_of_symbols>(sbs);
}

link_to_array_of_symbols retrieve_symbol_table(integer k) {
  const link_to_array_of_symbols* place = symbol_array(k);
  if (place && *place) return *place;
  // This empty array is not stored: symbols written into it do not reach the container.
  return std::make_shared<symbol_table::array_of_symbols>();
}

void clear_symbol_table(integer k) {
  if (link_to_array_of_symbols* place = symbol_array(k)) place->reset();
}

}  // namespace quellix::solutions_container
