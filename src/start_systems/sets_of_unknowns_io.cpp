/*
 * Reads and writes one set in braces, translating between names and unknown numbers through the
 * symbol table. Reading can enlarge that table, so the order in which new names appear influences
 * their numbers, and later sets share them. Reading only adds elements, so those already in the
 * set stay.
 */
#include "start_systems/sets_of_unknowns_io.hpp"

#include <string>

#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/symbol_table_io.hpp"

namespace quellix::sets_of_unknowns_io {

namespace {

// The index of sb in the symbol table, added to it when it is not there.
natural index_of(const symbol_table::symbol& sb) {
  natural k = symbol_table::get(sb);
  if (k == 0) symbol_table::add(sb, k);
  return k;
}

}  // namespace

void get(file_type& f, set& s) {
  char ch = ' ';
  do {
    text_files::get(f, ch);
  } while (ch != '{' && ch != '}');
  if (ch == '}') return;
  for (;;) {
    do {
      text_files::get(f, ch);
    } while (ch == ' ');
    if (ch == '}') return;
    symbol_table::symbol sb;
    // ch carries the first character of the name in and the character that ended it out, hence the
    // second test for "}" below.
    symbol_table_io::get(f, ch, sb, '}');
    const natural k = index_of(sb);
    // The name has already been entered in the symbol table at this point and stays there even
    // when its number is too large for s.
    if (k > sets_of_unknowns::dimension(s))
      throw constraint_error("unknown " + std::to_string(k) + " beyond the dimension of the set");
    sets_of_unknowns::add(s, k);
    if (ch == '}') return;
  }
}

void get(set& s) { get(text_files::current_input(), s); }

void put(file_type& f, const set& s) {
  // Decided once for the whole set, so named and numbered unknowns are not mixed within the
  // braces.
  const bool named = symbol_table::number() > 0;
  text_files::put(f, '{');
  for (natural k = 1; k <= sets_of_unknowns::dimension(s); ++k) {
    if (!sets_of_unknowns::is_in(s, k)) continue;
    if (named) {
      symbol_table_io::put(f, symbol_table::get(k));
      text_files::put(f, ' ');
    } else {
      text_files::put(f, 'x');
      standard_integer_numbers_io::put(f, k, 2);
      if (k > 9) text_files::put(f, ' ');
    }
  }
  text_files::put(f, '}');
}

void put(const set& s) { put(text_files::current_output(), s); }

}  // namespace quellix::sets_of_unknowns_io
