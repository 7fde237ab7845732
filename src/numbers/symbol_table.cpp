#include "numbers/symbol_table.hpp"

#include <algorithm>
#include <cstdint>

#include "numbers/characters_and_numbers.hpp"
#include "numbers/parse_polynomial_exceptions.hpp"
#include "numbers/text_files.hpp"

namespace quellix::symbol_table {

namespace {

// Storage holds the symbols added, not the capacity: a capacity read from
// input sizes nothing.
struct table {
  natural capacity = 0;
  std::vector<symbol> symbols;  // symbols 1 .. number, at most capacity
};

// The one table; null when there is none.
std::unique_ptr<table> st;

void require_natural(natural n) {
  if (n < 0) throw constraint_error("negative size of the symbol table");
}

void require_index(natural i) {
  if (i < 1) throw constraint_error("symbol index below 1");
}

std::string_view name_of(const symbol& sb) {
  return std::string_view(sb.places.data(), static_cast<std::size_t>(length(sb)));
}

void write_message(std::string_view text, const symbol& sb) {
  text_files::file_type& out = text_files::current_output();
  text_files::put(out, text);
  text_files::put_line(out, name_of(sb));
}

void make_table(natural capacity) {
  auto t = std::make_unique<table>();
  t->capacity = capacity;
  st = std::move(t);
}

// Makes a new table of the given capacity and adds the kept symbols back.
void remake(natural capacity, const std::vector<symbol>& kept) {
  make_table(capacity);
  for (const symbol& sb : kept) add(sb);
}

std::vector<symbol> first_symbols(natural count) {
  return std::vector<symbol>(st->symbols.begin(), st->symbols.begin() + count);
}

}  // namespace

array_of_symbols::array_of_symbols(integer first, integer last) : first_(first), last_(last) {
  const std::int64_t size = std::int64_t{last} - first + 1;
  if (size > 0) items_.resize(static_cast<std::size_t>(size));
}

std::size_t array_of_symbols::checked(integer i) const {
  if (i < first_ || i > last_) throw constraint_error("index outside the array of symbols");
  return static_cast<std::size_t>(std::int64_t{i} - first_);
}

void initialise() { st.reset(); }

void init(natural n) {
  require_natural(n);
  make_table(n);
}

void init(const array_of_symbols& sa) {
  make_table(sa.length());
  for (integer i = sa.first(); i <= sa.last(); ++i) add(sa(i));
}

void enlarge(natural n) {
  require_natural(n);
  if (!st) return init(n);
  if (st->capacity > 2147483647 - n) throw constraint_error("symbol table too large");
  // The symbols stay where they are: a deflation adds names a few at a time
  // to a table that holds thousands, so copying them all would make a
  // refinement of many singular points quadratic.
  st->capacity += n;
}

void downsize(natural n) {
  require_natural(n);
  if (!st) return;
  if (n >= st->capacity) return clear();
  const natural capacity = st->capacity - n;
  remake(capacity, first_symbols(std::min(number(), capacity)));
}

symbol create(std::string_view s) {
  symbol sb;
  std::copy_n(s.begin(), std::min(s.size(), sb.places.size()), sb.places.begin());
  return sb;
}

void add(const symbol& sb) {
  natural pos = 0;
  add(sb, pos);
}

void add(const symbol& sb, natural& pos) {
  if (!st || number() >= st->capacity) {
    write_message("adding symbol ", sb);
    throw overflow_in_the_symbol_table();
  }
  st->symbols.push_back(sb);
  pos = number();
}

natural check_symbol(natural n, const symbol& sb) {
  if (!is_valid(sb)) throw invalid_symbol();
  natural i = get(sb);
  if (i == 0) {
    try {
      add(sb, i);
    } catch (const overflow_in_the_symbol_table&) {
      write_message("looking up symbol ", sb);
      throw parse_polynomial_exceptions::overflow_of_unknowns();
    }
  }
  if (i > n) {
    write_message("checking symbol ", sb);
    throw parse_polynomial_exceptions::overflow_of_unknowns();
  }
  return i;
}

natural get(const symbol& sb) {
  if (!st) return 0;
  for (natural i = 0; i < number(); ++i)
    if (equal(st->symbols[static_cast<std::size_t>(i)], sb)) return i + 1;
  return 0;
}

symbol get(natural i) {
  require_index(i);
  if (i > number()) throw index_out_of_range();
  return st->symbols[static_cast<std::size_t>(i - 1)];
}

void remove(const symbol& sb) { remove(get(sb)); }

void remove(natural i) {
  if (i == 0) return;
  require_index(i);
  if (i > number()) return;
  st->symbols.erase(st->symbols.begin() + (i - 1));
}

void replace(natural i, const symbol& sb) {
  require_index(i);
  if (i > number()) return;
  st->symbols[static_cast<std::size_t>(i - 1)] = sb;
}

array_of_symbols content() {
  array_of_symbols sa(1, maximal_size());
  for (natural i = 1; i <= number(); ++i) sa(i) = st->symbols[static_cast<std::size_t>(i - 1)];
  return sa;
}

void clear() { st.reset(); }

void clear(link_to_array_of_symbols& sa) { sa.reset(); }

namespace {

// The characters that no name may hold after its first place.
constexpr std::array<bool, 256> operator_characters = [] {
  std::array<bool, 256> t{};
  for (const char c : std::string_view("()*+-/;^")) t[static_cast<unsigned char>(c)] = true;
  return t;
}();

bool holds_operator(const char* first, const char* last) {
  return std::any_of(first, last,
                     [](char c) { return operator_characters[static_cast<unsigned char>(c)]; });
}

constexpr std::array<char, symbol_size> blank_places = [] {
  std::array<char, symbol_size> a{};
  a.fill(' ');
  return a;
}();

}  // namespace

bool is_valid(const symbol& sb) {
  if (characters_and_numbers::convert(sb.places[0]) < 10) return false;
  // A name is followed by blanks only, as every name read from text is:
  // then the places after the name hold no operator, and only the name's
  // own places are looked at.
  const char* first = sb.places.data();
  const char* last = first + symbol_size;
  const char* blank = std::find(first + 1, last, ' ');
  if (std::equal(blank, last, blank_places.data())) return !holds_operator(first + 1, blank);
  return !holds_operator(first + 1, last);
}

bool equal(const symbol& s1, const symbol& s2) {
  for (std::size_t k = 0; k < s1.places.size(); ++k) {
    if (s1.places[k] != s2.places[k]) return false;
    if (s1.places[k] == ' ') return true;
  }
  return true;
}

bool operator<(const symbol& s1, const symbol& s2) {
  return std::lexicographical_compare(
      s1.places.begin(), s1.places.end(), s2.places.begin(), s2.places.end(),
      [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
}

bool operator>(const symbol& s1, const symbol& s2) { return s2 < s1; }

natural length(const symbol& sb) {
  const auto blank = std::find(sb.places.begin(), sb.places.end(), ' ');
  return static_cast<natural>(blank - sb.places.begin());
}

natural maximal_size() { return st ? st->capacity : 0; }
natural number() { return st ? static_cast<natural>(st->symbols.size()) : 0; }
bool empty() { return !st; }

}  // namespace quellix::symbol_table
