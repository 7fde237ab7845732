#pragma once
// The one table of the names of the unknowns: unknown k of every polynomial
// and solution is named by symbol k of this table. The polynomial readers
// fill it through check_symbol in the order in which names first appear; the
// writers write the name of unknown k as symbol k.
//
// A symbol is 80 characters, places 1 to 80: the name is the characters
// before the first blank, every place after it a blank. The table has a
// capacity fixed when it is made and never grows by itself: adding to a full
// table raises overflow_in_the_symbol_table. Storage holds only the symbols
// added, so a capacity read from input sizes nothing (content() alone makes
// an array of the whole capacity). Before the first init (and after
// clear) there is no table: empty() is true and the table then behaves as one
// of capacity 0 (lookups find nothing, add overflows).
//
// Indices below 1 given to get, replace or remove (remove ignores 0) raise
// constraint_error.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers.hpp"

namespace quellix::symbol_table {

inline constexpr natural symbol_size = 80;

struct symbol {
  std::array<char, symbol_size> places;
  symbol() { places.fill(' '); }
  // Place i, 1 to 80; other places raise constraint_error.
  char& operator()(natural i) { return places[checked(i)]; }
  char operator()(natural i) const { return places[checked(i)]; }

 private:
  static std::size_t checked(natural i) {
    if (i < 1 || i > symbol_size) throw constraint_error("symbol place out of range");
    return static_cast<std::size_t>(i - 1);
  }
};

// Symbols indexed by first .. last (empty when last < first).
class array_of_symbols {
 public:
  array_of_symbols() = default;
  array_of_symbols(integer first, integer last);
  integer first() const { return first_; }
  integer last() const { return last_; }
  natural length() const { return static_cast<natural>(items_.size()); }
  symbol& operator()(integer i) { return items_[checked(i)]; }
  const symbol& operator()(integer i) const { return items_[checked(i)]; }

 private:
  std::size_t checked(integer i) const;
  integer first_ = 1;
  integer last_ = 0;
  std::vector<symbol> items_;
};

using link_to_array_of_symbols = std::shared_ptr<array_of_symbols>;

// The character that ends a polynomial in text.
inline constexpr char delimiter = ';';
// The two ways of writing a power: x**2 and x^2.
enum class power : char { star = '*', caret = '^' };

// Adding to a full table.
class overflow_in_the_symbol_table : public error {
 public:
  explicit overflow_in_the_symbol_table(const std::string& what = "overflow_in_the_symbol_table")
      : error(what) {}
};
// Reading a place beyond the number of symbols.
class index_out_of_range : public error {
 public:
  explicit index_out_of_range(const std::string& what = "index_out_of_range") : error(what) {}
};
// A name that a polynomial cannot use.
class invalid_symbol : public error {
 public:
  explicit invalid_symbol(const std::string& what = "invalid_symbol") : error(what) {}
};

// Module initialisation: no table.
void initialise();

// Discards the table and makes one of capacity n without symbols.
void init(natural n);
// Discards the table and makes one that holds the symbols of sa in order.
void init(const array_of_symbols& sa);
// Grows the capacity by n, keeping the symbols; no table: as init(n).
void enlarge(natural n);
// Shrinks the capacity by n, keeping the first symbols that still fit;
// n at least the capacity: as clear(). No table: nothing.
void downsize(natural n);

// The first 80 characters of s, padded with blanks.
symbol create(std::string_view s);

// Stores sb after the last symbol; a full table writes "adding symbol " and
// the name on a line of standard output and raises
// overflow_in_the_symbol_table. No test for a name already present.
void add(const symbol& sb);
void add(const symbol& sb, natural& pos);

// The index of sb as the unknown of a polynomial with n unknowns: a name not
// yet present is added. Raises invalid_symbol for a name that fails is_valid
// and parse_polynomial_exceptions::overflow_of_unknowns (after a message line
// on standard output) when the table is full or the index exceeds n.
natural check_symbol(natural n, const symbol& sb);

// The least index of a symbol equal to sb; 0 when there is none.
natural get(const symbol& sb);
// Symbol i; i beyond the number of symbols raises index_out_of_range.
symbol get(natural i);
void remove(const symbol& sb);
// Removes symbol i, moving the later ones down; 0 or beyond the number of
// symbols: nothing.
void remove(natural i);
// Symbol i becomes sb; i beyond the number of symbols: nothing.
void replace(natural i, const symbol& sb);
// A copy of all places 1 .. capacity; the places after the symbols hold
// blanks.
array_of_symbols content();

void clear();
void clear(link_to_array_of_symbols& sa);

// False when the name begins with a digit or holds one of ( ) * + - / ; ^
// at places 2 to 80.
bool is_valid(const symbol& sb);
// Whether the names agree (places after the first common blank are not
// looked at).
bool equal(const symbol& s1, const symbol& s2);
// The lexicographic order of all 80 places by character code.
bool operator<(const symbol& s1, const symbol& s2);
bool operator>(const symbol& s1, const symbol& s2);
// The number of characters before the first blank; 80 when there is none.
natural length(const symbol& sb);

natural maximal_size();  // the capacity; 0 without a table
natural number();        // the number of symbols; 0 without a table
bool empty();            // whether there is no table

}  // namespace quellix::symbol_table
