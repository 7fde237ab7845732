/*
 * Turns a solution into text and reads such text back. For writing, the append functions add the
 * pieces to a string while the length functions compute the same sizes separately, and written
 * compares the two, so a change of layout has to be made in both. For reading, a position k is
 * passed by reference through the parsers, and parse chains them as introduction, vector and
 * diagnostics. Names of unknowns come from the shared symbol_table, so texts and lengths depend on
 * what it holds at the time of the call.
 */
#include "solutions/standard_solution_strings.hpp"

#include <algorithm>
#include <cstdint>

#include "numbers/characters_and_numbers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/string_parsing.hpp"

namespace quellix::standard_solution_strings {

namespace {

// The parsers do not use these labels but search for literals such as the colon, so a changed
// label may need a change there too.
constexpr std::string_view t_label = "t : ";
constexpr std::string_view m_label = "m : ";
constexpr std::string_view solution_line = "the solution for t :";
constexpr std::string_view name_separator = " : ";
constexpr std::string_view err_label = "== err : ";
constexpr std::string_view rco_label = " = rco : ";
constexpr std::string_view res_label = " = res : ";
constexpr std::string_view closing = " =";

// The characters of the introduction and of a coordinate line other than
// their numbers and names.
constexpr natural intro_frame =
    static_cast<natural>(t_label.size() + 1 + m_label.size() + 1 + solution_line.size() + 1);
constexpr natural line_frame = static_cast<natural>(1 + name_separator.size() + 1);
constexpr natural field_of_a_part = 22;
constexpr natural field_of_a_diagnostic = 10;
constexpr natural diagnostics_length =
    static_cast<natural>(err_label.size() + rco_label.size() + res_label.size() + closing.size() +
                         3 * field_of_a_diagnostic);
// The introduction has 4 + 1 + 4 + 1 + 20 + 1 = 31 and the diagnostics 9 + 9 + 9 + 2 + 3 * 10 =
// 59; a label of another length stops the build here.
static_assert(intro_frame == 31 && line_frame == 5 && diagnostics_length == 59);

// A part of a complex number: the value right-justified in 22 characters,
// cut to the last 21 when its exponent has two digits (the field then starts
// with a blank followed by a blank or a minus sign).
std::string part(double x) {
  std::string field(field_of_a_part, ' ');
  standard_floating_numbers_io::put(field, x);
  // A field that starts with a blank and then a digit keeps its 22 characters, so the two parts of
  // one number may differ in width.
  if (field[0] == ' ' && (field[1] == ' ' || field[1] == '-')) field.erase(0, 1);
  return field;
}

void append_number(std::string& out, const complex_number& c) {
  out += part(c.re);
  out += "  ";
  out += part(c.im);
}

void append_diagnostic(std::string& out, double x) {
  std::string field(field_of_a_diagnostic, ' ');
  standard_floating_numbers_io::put(field, x, 3, 3);  // layout_error when it does not fit
  out += field;
}

void append_multiplicity(std::string& out, integer m) {
  // A negative multiplicity is written as 0, one character, in agreement with number_of_digits,
  // which returns 1 for it.
  out += m < 0 ? std::string("0") : characters_and_numbers::convert(m);
}

void require_unknown(natural k) {
  if (k < 1) throw constraint_error("unknowns are numbered from 1");
}

// The name of unknown k, which the caller has checked.
void append_symbol(std::string& out, natural k) {
  // With two symbols in the table, unknown 3 is written x3. length_symbol has to make the same
  // choice.
  if (symbol_table::number() >= k) {
    const symbol_table::symbol sb = symbol_table::get(k);
    out.append(sb.places.data(), static_cast<std::size_t>(symbol_table::length(sb)));
  } else {
    out += 'x';
    out += characters_and_numbers::convert(k);
  }
}

void append_line(std::string& out, natural i, const complex_number& c) {
  out += ' ';
  append_symbol(out, i);
  out += name_separator;
  append_number(out, c);
  out += '\n';
}

void append_intro(std::string& out, const solution& s) {
  out += t_label;
  append_number(out, s.t);
  out += '\n';
  out += m_label;
  append_multiplicity(out, s.m);
  out += '\n';
  out += solution_line;
  out += '\n';
}

void append_lines(std::string& out, natural k, const vector& v) {
  for (natural i = 1; i <= k; ++i) append_line(out, i, v(i));
}

void append_diagnostics(std::string& out, double err, double rco, double res) {
  out += err_label;
  append_diagnostic(out, err);
  out += rco_label;
  append_diagnostic(out, rco);
  out += res_label;
  append_diagnostic(out, res);
  out += closing;
}

// Runs the appender on a string with room for the computed length and
// checks that it wrote exactly that many characters.
template <class Appender>
std::string written(natural length, Appender appender) {
  std::string out;
  out.reserve(static_cast<std::size_t>(length));
  appender(out);
  if (out.size() != static_cast<std::size_t>(length))
    throw layout_error("solution text of another length than computed");
  return out;
}

// ---------------------------------------------------------------- reading

// Positions of a string of at most 2^31 - 1 characters fit an integer.
std::string_view bounded(std::string_view s) {
  return s.substr(0, std::min<std::size_t>(s.size(), INT32_MAX));
}
integer size_of(std::string_view s) { return static_cast<integer>(s.size()); }

// The index of the last character of the first occurrence of pattern that
// starts at or after from, or -1.
integer scan_from(std::string_view s, integer from, std::string_view pattern) {
  from = std::max<integer>(from, 0);
  if (from >= size_of(s)) return -1;
  // The scan counts from the start of the substring, so from is added back: in "m : 1" searched
  // from index 1, the colon is found at 1 and reported as 2.
  const integer found = string_parsing::scan(s.substr(static_cast<std::size_t>(from)), pattern);
  return found < 0 ? -1 : found + from;
}

// from is clamped in place because the caller adds it to last afterwards; a negative start would
// shift that index.
void require_position(std::string_view s, integer& from) {
  from = std::max<integer>(from, 0);
  if (from >= size_of(s)) throw end_error("no number before the end of the string");
}

// A double read from s[from] on (blanks first passed over); last is the
// index of its last character.
void read_double(std::string_view s, integer from, double& x, integer& last) {
  require_position(s, from);
  standard_floating_numbers_io::get(s.substr(static_cast<std::size_t>(from)), x, last);
  last += from;
}

void read_integer(std::string_view s, integer from, integer& x, integer& last) {
  require_position(s, from);
  standard_integer_numbers_io::get(s.substr(static_cast<std::size_t>(from)), x, last);
  last += from;
}

// The real part from s[from] on and the imaginary part after it.
void read_complex(std::string_view s, integer from, complex_number& c, integer& last) {
  // c is assigned once both parts are read, so a failure in the second leaves it untouched.
  double re = 0.0;
  double im = 0.0;
  read_double(s, from, re, last);
  read_double(s, last + 1, im, last);
  c = standard_complex_numbers::create(re, im);
}

bool blank_or_line_end(char c) { return c == ' ' || c == '\n' || c == '\r'; }

}  // namespace

// ---------------------------------------------------------------- lengths

natural number_of_digits(integer i) {
  natural digits = 1;
  // 0 to 9 and negative values give 1; 120 goes to 12 and then to 1, which gives 3.
  for (; i > 9; i /= 10) ++digits;
  return digits;
}

// The width depends on the value, so the number is formatted in full just to be measured.
natural length_number(double x) { return static_cast<natural>(part(x).size()); }

natural length_number(const complex_number& c) {
  return length_number(c.re) + 2 + length_number(c.im);
}

natural length_intro(const solution& s) {
  return intro_frame + length_number(s.t) + number_of_digits(s.m);
}

natural length_symbol(natural k) {
  require_unknown(k);
  if (symbol_table::number() >= k) return symbol_table::length(symbol_table::get(k));
  return 1 + number_of_digits(k);
}

natural length_components(natural k, const vector& v, natural accu) {
  // The sum is kept in 64 bits and tested after each line, before it is narrowed. A line for x1
  // with two parts of 21 characters adds 5 + 2 + 44 = 51.
  std::int64_t length = accu;
  for (natural i = k; i >= 1; --i) {
    length += line_frame + length_symbol(i) + length_number(v(i));
    if (length > INT32_MAX) throw constraint_error("solution text too long for a string");
  }
  return static_cast<natural>(length);
}

natural length_vector(const vector& v) { return length_components(v.last(), v, 0); }
natural length_vector(const solution& s) { return length_vector(s.v); }

natural length_diagnostics() { return diagnostics_length; }

natural length(const solution& s) {
  // Each length fits by itself but the sum may not, hence the 64 bits.
  const std::int64_t total =
      std::int64_t{length_intro(s)} + length_vector(s) + length_diagnostics();
  if (total > INT32_MAX) throw constraint_error("solution text too long for a string");
  return static_cast<natural>(total);
}

// ---------------------------------------------------------------- writers

std::string write_number(const complex_number& c) {
  return written(length_number(c), [&](std::string& out) { append_number(out, c); });
}

std::string write_intro(const solution& s) {
  return written(length_intro(s), [&](std::string& out) { append_intro(out, s); });
}

std::string write_symbol(natural k) {
  return written(length_symbol(k), [&](std::string& out) { append_symbol(out, k); });
}

// accu is the text that follows the lines of unknowns 1..k; its size seeds length_components, so
// the check in written covers the whole string.
std::string write_components(natural k, const vector& v, const std::string& accu) {
  const natural accu_length = static_cast<natural>(accu.size());
  return written(length_components(k, v, accu_length), [&](std::string& out) {
    append_lines(out, k, v);
    out += accu;
  });
}

std::string write_vector(const vector& v) { return write_components(v.last(), v, std::string()); }
std::string write_vector(const solution& s) { return write_vector(s.v); }

std::string write_diagnostics(double err, double rco, double res) {
  return written(length_diagnostics(),
                 [&](std::string& out) { append_diagnostics(out, err, rco, res); });
}

std::string write_diagnostics(const solution& s) { return write_diagnostics(s.err, s.rco, s.res); }

std::string write(const solution& s) {
  return written(length(s), [&](std::string& out) {
    append_intro(out, s);
    append_lines(out, s.v.last(), s.v);
    append_diagnostics(out, s.err, s.rco, s.res);
  });
}

// ---------------------------------------------------------------- parsers

void parse_intro(std::string_view s, integer& k, complex_number& t, integer& m, bool& fail) {
  s = bounded(s);
  t = standard_complex_numbers::create(0.0);
  m = 0;
  fail = false;
  const integer t_colon = scan_from(s, k, ":");
  if (t_colon < 0) return;
  try {
    integer last = t_colon;
    read_complex(s, t_colon + 1, t, last);
    const integer m_colon = scan_from(s, last + 1, ":");
    if (m_colon < 0) return;
    read_integer(s, m_colon + 1, m, last);
    k = last;
  } catch (const quellix::error&) {
    fail = true;
  }
}

void parse_symbol(std::string_view s, integer& k, symbol_table::symbol& name, bool& fail) {
  s = bounded(s);
  name = symbol_table::symbol();
  fail = false;
  integer i = std::max<integer>(k, 0);
  while (i < size_of(s) && blank_or_line_end(s[static_cast<std::size_t>(i)])) ++i;
  // Only a blank ends the name, so the text needs one between a name and its colon.
  const integer start = i;
  while (i < size_of(s) && s[static_cast<std::size_t>(i)] != ' ') ++i;
  // A name longer than a symbol keeps its first places and fails: cutting
  // it silently could make two different names one unknown.
  const integer taken = std::min<integer>(i - start, symbol_table::symbol_size);
  std::copy_n(s.begin() + start, taken, name.places.begin());
  if (i - start > symbol_table::symbol_size) {
    fail = true;
    k = i;
    return;
  }
  const integer colon = scan_from(s, i, ":");
  // k is left on the colon and parse_vector reads on from k + 1: for "x1 : 0.5" read from 0, k
  // becomes 3. With no colon k is the size of s, and reading a number after it raises end_error.
  k = colon < 0 ? size_of(s) : colon;
}

void parse_vector(std::string_view s, integer& k, natural n, vector& v, bool& fail) {
  if (n < 0) throw constraint_error("negative dimension");
  s = bounded(s);
  // All coordinates start at zero before any is read, so that a value placed
  // by its name at a later index is not cleared when that index comes up.
  v = vector(1, n);
  fail = false;
  const bool by_name = symbol_table::number() >= n;
  for (natural i = 1; i <= n; ++i) {
    symbol_table::symbol name;
    parse_symbol(s, k, name, fail);
    if (fail) return;
    try {
      complex_number c{};
      integer last = k;
      read_complex(s, k + 1, c, last);
      natural j = i;
      if (by_name) {
        const natural index = symbol_table::get(name);
        // With x and y in the table as unknowns 1 and 2, a first line for y fills v(2). An index
        // outside 1..n falls back to the position of the line.
        if (index >= 1 && index <= n) j = index;
      }
      v(j) = c;
      const integer line_end = scan_from(s, last + 1, "\n");
      // The rest of the line is passed over; k stays on the line end, which the next parse_symbol
      // skips.
      k = line_end < 0 ? size_of(s) - 1 : line_end;
    } catch (const quellix::error&) {
      // The coordinates read so far stay in v and the others are zero.
      fail = true;
      return;
    }
  }
}

void parse_diagnostics(std::string_view s, integer& k, double& err, double& rco, double& res,
                       bool& fail) {
  s = bounded(s);
  err = 0.0;
  rco = 0.0;
  res = 0.0;
  fail = false;
  try {
    integer last = k;
    // scan_from returns the index of the colon, so the value starts one further. A missing label
    // is no failure: the values not reached stay 0 and k stays on the last one read.
    const integer err_at = scan_from(s, k, "err :");
    if (err_at < 0) return;
    read_double(s, err_at + 1, err, last);
    k = last;
    const integer rco_at = scan_from(s, last, "rco :");
    if (rco_at < 0) return;
    read_double(s, rco_at + 1, rco, last);
    k = last;
    const integer res_at = scan_from(s, last, "res :");
    if (res_at < 0) return;
    read_double(s, res_at + 1, res, last);
    k = last;
  } catch (const quellix::error&) {
    fail = true;
  }
}

void parse(std::string_view s, integer& k, natural n, solution& sol, bool& fail) {
  if (n < 0) throw constraint_error("negative dimension");
  s = bounded(s);
  solution result(n);
  parse_intro(s, k, result.t, result.m, fail);
  // Passes the colon that ends the line "the solution for t :". Without this step parse_symbol
  // would start on the last digit of the multiplicity and take it into a name. It runs after a
  // failed introduction too, so k moves even then.
  const integer colon = scan_from(s, k + 1, ":");
  k = colon < 0 ? size_of(s) : colon + 1;
  if (!fail) {
    parse_vector(s, k, n, result.v, fail);
    if (!fail) parse_diagnostics(s, k, result.err, result.rco, result.res, fail);
  }
  // sol is replaced even when fail is set, and then holds what was read before the failure. After
  // a complete text k is on the last character of res, with the closing equals sign unread.
  sol = std::move(result);
}

}  // namespace quellix::standard_solution_strings
