/*
 * Moves the module-held set structure to and from text, set by set within each equation. Reading
 * looks names up in the symbol table and never adds to it, so the table and the structure must
 * both be set up first. Without a structure the dimension is 0: reading consumes nothing and
 * writing the whole structure writes nothing, whereas writing one equation raises
 * constraint_error.
 */
#include "start_systems/set_structure_io.hpp"

#include <string>

#include "numbers/symbol_table.hpp"
#include "numbers/symbol_table_io.hpp"
#include "polynomials/generic_polynomial_writer.hpp"
#include "start_systems/set_structure.hpp"

namespace quellix::set_structure_io {

namespace {

// Reads the names of one set after its "{" up to "}".
void get_set(file_type& f, natural i, natural j) {
  char ch = ' ';
  for (;;) {
    do {
      text_files::get(f, ch);
    } while (ch == ' ');
    if (ch == '}') return;
    symbol_table::symbol sb;
    // ch goes in with the first character of the name and comes back with the one that ended it.
    // The test after the add therefore closes the set when "}" follows the name directly.
    symbol_table_io::get(f, ch, sb, '}');
    const natural k = symbol_table::get(sb);
    if (k == 0) {
      std::string name;
      for (natural p = 1; p <= symbol_table::length(sb); ++p) name += sb(p);
      throw data_error("the unknown " + name + " is not in the symbol table");
    }
    // The table may hold more symbols than the structure has unknowns, so a known name can still
    // be out of range. Names added before it stay in the set.
    if (k > set_structure::dimension())
      throw constraint_error("unknown " + std::to_string(k) + " beyond the set structure");
    set_structure::add(i, j, k);
    if (ch == '}') return;
  }
}

}  // namespace

void get(file_type& f) {
  for (natural i = 1; i <= set_structure::dimension(); ++i)
    for (natural j = 1; j <= set_structure::number_of_sets(i); ++j) {
      char ch = ' ';
      do {
        text_files::get(f, ch);
      } while (ch == ' ');
      // The character is consumed either way: with two sets to read, "-{x}" leaves set 1 unchanged
      // and puts x into set 2.
      if (ch == '{') get_set(f, i, j);
    }
}

void get() { get(text_files::current_input()); }

void put(file_type& f, natural i, natural j) {
  // The unknowns are named by the symbol table, or x1, x2, ... as the
  // polynomial writers name them when the table holds too few symbols (a
  // system that was built, not read).
  const natural n = set_structure::dimension();
  const auto names = generic_polynomial_writer::namer::for_unknowns(static_cast<integer>(n));
  text_files::put(f, "{ ");
  for (natural k = 1; k <= n; ++k)
    if (set_structure::is_in(i, j, k)) {
      names.put(f, static_cast<integer>(k));
      text_files::put(f, ' ');
    }
  text_files::put(f, '}');
}

void put(natural i, natural j) { put(text_files::current_output(), i, j); }

void put(file_type& f, natural i) {
  for (natural j = 1; j <= set_structure::number_of_sets(i); ++j) put(f, i, j);
}

void put(natural i) { put(text_files::current_output(), i); }

void put(file_type& f) {
  for (natural i = 1; i <= set_structure::dimension(); ++i) {
    text_files::put(f, "     ");
    put(f, i);
    text_files::new_line(f);
  }
}

void put() { put(text_files::current_output()); }

}  // namespace quellix::set_structure_io
