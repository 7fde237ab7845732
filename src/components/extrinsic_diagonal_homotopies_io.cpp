/*
 * Handles the names of unknowns for two systems that are joined: it marks names with a
 * one-character suffix, finds matching names in two lists, and turns the matches into
 * permutations. A typical path reads the symbol table into an array, works on that copy, and
 * writes it back with assign_symbol_table, since nothing else here changes the table. Positions
 * found by the search functions become the entries of a permutation, and permute refuses entries
 * that lie outside the array or occur twice. Names are blank-padded, so the first blank marks
 * their end.
 */
#include "components/extrinsic_diagonal_homotopies_io.hpp"

#include <memory>
#include <vector>

#include "numbers/errors.hpp"
#include "numbers/symbol_table_io.hpp"

namespace quellix::extrinsic_diagonal_homotopies_io {

namespace {

namespace st = symbol_table;
constexpr natural size = st::symbol_size;

// The place of the first blank, size + 1 when there is none.
natural first_blank(const symbol& sb) {
  // The value size + 1 lets callers treat a full-length name like the others: its last character
  // is still at the result minus one.
  for (natural i = 1; i <= size; ++i)
    if (sb(i) == ' ') return i;
  return size + 1;
}

// Whether the entries of p are distinct and within first..last.
bool distinct_within(const permutation& p, integer first, integer last) {
  std::vector<bool> seen(static_cast<std::size_t>(last >= first ? last - first + 1 : 0), false);
  for (integer i = p.first(); i <= p.last(); ++i) {
    const integer e = p(i);
    if (e < first || e > last) return false;
    // vector<bool> hands out a proxy, hence auto&&; the range check above has to come first,
    // because e - first is used as an index.
    auto&& at = seen[static_cast<std::size_t>(e - first)];
    if (at) return false;
    at = true;
  }
  return true;
}

}  // namespace

// The suffix takes the place of the first blank, so "x1" with 'a' becomes "x1a" and sb itself is
// unchanged.
symbol add_suffix(const symbol& sb, char c) {
  const natural i = first_blank(sb);
  require(i <= size, "a name of 80 characters has no place for a suffix");
  symbol r = sb;
  r(i) = c;
  return r;
}

array_of_symbols add_suffix(const array_of_symbols& sa, char c) {
  array_of_symbols r(sa.first(), sa.last());
  for (integer i = sa.first(); i <= sa.last(); ++i) r(i) = add_suffix(sa(i), c);
  return r;
}

// This is simply the last character of the name, whether or not it was added as a suffix; an empty
// name gives a blank.
char suffix(const symbol& sb) {
  const natural i = first_blank(sb);
  return i == 1 ? ' ' : sb(i - 1);
}

symbol remove_suffix(const symbol& sb) {
  const natural i = first_blank(sb);
  symbol r = sb;
  if (i > 1) r(i - 1) = ' ';
  return r;
}

bool is_embed_symbol(const symbol& sb) { return sb(1) == 'z' && sb(2) == 'z'; }

// The first test compares where the names end, the loop everything but the last character of s.
// For "x1a" and "x1b" the blank is at 4, so only places 1 and 2 are compared and the names match.
// A one-character s matches every one-character t, as nothing is left to compare.
bool equals_mod_suffix(const symbol& s, const symbol& t) {
  const natural i = first_blank(s);
  if (i > size ? first_blank(t) <= size : t(i) != ' ') return false;
  for (natural j = 1; j + 2 <= i; ++j)
    if (s(j) != t(j)) return false;
  return true;
}

// Zero means not found, which is unambiguous only for arrays indexed from 1. With duplicates the
// first position wins.
integer look_for_position(const array_of_symbols& sa, const symbol& t) {
  for (integer i = sa.first(); i <= sa.last(); ++i)
    if (st::equal(sa(i), t)) return i;
  return 0;
}

integer search_position(const array_of_symbols& sa, const symbol& t) {
  for (integer i = sa.first(); i <= sa.last(); ++i)
    if (equals_mod_suffix(sa(i), t)) return i;
  return 0;
}

// Entry i is the place in s1 of the name s2(i), so permute with this result puts s2 in the order
// of s1. For s1 = x y z and s2 = z x y it is (3,1,2). A name missing from s1 leaves a 0, which
// permute refuses for arrays indexed from 1.
permutation match_symbols(const array_of_symbols& s1, const array_of_symbols& s2) {
  permutation r(s2.first(), s2.last());
  for (integer i = s2.first(); i <= s2.last(); ++i) r(i) = look_for_position(s1, s2(i));
  return r;
}

permutation matching_permutation(const array_of_symbols& s1, const array_of_symbols& s2) {
  permutation r(s2.first(), s2.last());
  for (integer i = s2.first(); i <= s2.last(); ++i) r(i) = search_position(s1, s2(i));
  return r;
}

permutation combine_permutations(natural n, natural d, const permutation& p1, const permutation& p2,
                                 const permutation& p3) {
  require(n >= 0 && d >= 0, "negative counts");
  for (const permutation* p : {&p1, &p2, &p3})
    require(p->first() == 1 && p->last() == n, "permutations not indexed 1..n");
  // Were p3 to repeat a value, some place in n + 1..2n would never be written below.
  require(distinct_within(p3, 1, n), "p3 is no permutation of 1..n");
  permutation r(1, 2 * n + d);
  for (integer i = 1; i <= n; ++i) {
    r(i) = p1(i);
    // p2's entries are stored in the order p3 dictates. With n = 2, d = 1, p1 = (1,2), p2 = (4,3)
    // and p3 = (2,1), the result is (1,2,3,4,5), the last entry being a slack place that stays
    // put.
    r(n + p3(i)) = p2(i);
  }
  for (integer j = 1; j <= d; ++j) r(2 * n + j) = 2 * n + j;
  return r;
}

void permute(const permutation& p, array_of_symbols& sa) {
  require(p.empty() || (p.first() >= sa.first() && p.last() <= sa.last()),
          "a permutation beyond the symbols");
  require(distinct_within(p, sa.first(), sa.last()),
          "a permutation that names a place twice or beyond the symbols");
  // Reading from a copy is needed because an assignment may overwrite a symbol that a later step
  // still has to move. Places p does not name keep their symbol.
  const array_of_symbols old = sa;
  for (integer i = p.first(); i <= p.last(); ++i) sa(p(i)) = old(i);
}

array_of_symbols get_symbols() {
  array_of_symbols r(1, st::number());
  for (integer i = 1; i <= r.last(); ++i) r(i) = st::get(i);
  return r;
}

link_to_array_of_symbols get_link_to_symbols() {
  return std::make_shared<array_of_symbols>(get_symbols());
}

array_of_symbols suffixed_symbols(char c) { return add_suffix(get_symbols(), c); }

array_of_symbols retrieve_suffixed_symbols(natural n, char c) {
  array_of_symbols s(1, n);
  permutation q(1, n);
  retrieve_suffixed_symbols(n, c, s, q);
  return s;
}

// Scans the table in order and stops at the n-th hit; q records the table positions. For xa, zz1,
// yb, ya with suffix 'a' and n = 2, s is xa, ya and q is (1,4). With fewer hits, the remaining
// entries of s and q are left as they were.
void retrieve_suffixed_symbols(natural n, char c, array_of_symbols& s, permutation& q) {
  natural found = 0;
  for (natural i = 1; i <= st::number() && found < n; ++i) {
    const symbol sb = st::get(i);
    if (is_embed_symbol(sb) || suffix(sb) != c) continue;
    ++found;
    s(found) = sb;
    q(found) = i;
  }
}

array_of_symbols remove_embed_symbols(const array_of_symbols& sa) {
  std::vector<const symbol*> kept;
  for (integer i = sa.first(); i <= sa.last(); ++i)
    if (!is_embed_symbol(sa(i))) kept.push_back(&sa(i));
  // The result keeps sa's first index and closes the gaps; when nothing is kept, the last index is
  // one below the first and the range is empty.
  array_of_symbols r(sa.first(), sa.first() + static_cast<integer>(kept.size()) - 1);
  for (std::size_t k = 0; k < kept.size(); ++k) r(sa.first() + static_cast<integer>(k)) = *kept[k];
  return r;
}

// The table is emptied and sized before the names go in, and their order in sa decides their order
// in the table.
void assign_symbol_table(const array_of_symbols& sa) {
  st::clear();
  st::init(sa.length());
  for (integer i = sa.first(); i <= sa.last(); ++i) st::add(sa(i));
}

void assign_symbol_table(const array_of_symbols& s1, const array_of_symbols& s2) {
  st::clear();
  st::init(s1.length() + s2.length());
  for (integer i = s1.first(); i <= s1.last(); ++i) st::add(s1(i));
  for (integer i = s2.first(); i <= s2.last(); ++i) st::add(s2(i));
}

// Each name gets a leading blank, and the line is ended even when there are no names.
void write(text_files::file_type& file, const array_of_symbols& sa) {
  for (integer i = sa.first(); i <= sa.last(); ++i) {
    text_files::put(file, ' ');
    symbol_table_io::put(file, sa(i));
  }
  text_files::new_line(file);
}

void write(const array_of_symbols& sa) { write(text_files::current_output(), sa); }

void write_symbol_table() {
  text_files::put_line("The symbol table :");
  write(get_symbols());
}

}  // namespace quellix::extrinsic_diagonal_homotopies_io
