#pragma once
// The pieces of polynomial text that the writers of ordinary and Laurent
// polynomials share. The names of the unknowns, the factors of a term and
// the default layout, in which terms follow each other and a line is broken
// after the term whose counted characters pass column 48.
//
// The writers need of a polynomial type only walk_terms (found by argument-
// dependent lookup) and terms {cf, dg} with a complex coefficient and a link
// to an exponent vector (null: all exponents 0). A factor is written for
// every non-zero exponent, with a power for every exponent other than 0
// and 1, so the same code writes x^2 and x^-2.
#include <string>
#include <string_view>

#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/symbol_table_io.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/line_breaks.hpp"
#include "polynomials/standard_write_numbers.hpp"

namespace quellix::generic_polynomial_writer {

using symbol_table::power;
using text_files::file_type;

// How unknown j is named: "x" and j (the standard names), symbol j of the
// table, or entry j of an array of symbols. Names from an array are counted
// as the standard names are.
class namer {
 public:
  // The symbols of the table, or the standard names when the table holds
  // fewer symbols than there are unknowns.
  static namer for_unknowns(integer unknowns) {
    namer nm;
    nm.standard_ = static_cast<integer>(symbol_table::number()) < unknowns;
    return nm;
  }
  static namer table() { return namer{}; }
  static namer standard() {
    namer nm;
    nm.standard_ = true;
    return nm;
  }
  static namer from(const symbol_table::array_of_symbols& s) {
    namer nm;
    nm.s_ = &s;
    return nm;
  }

  void put(file_type& f, integer j) const {
    if (s_ != nullptr) {
      symbol_table_io::put(f, (*s_)(j));
    } else if (standard_) {
      text_files::put(f, 'x');
      standard_integer_numbers_io::put(f, j);
    } else {
      symbol_table_io::put(f, symbol_table::get(static_cast<natural>(j)));
    }
  }
  // The count of the factor of unknown j with exponent d.
  natural count(natural d, integer j, power pow) const {
    return line_breaks::length(d, j, standard_ || s_ != nullptr, pow);
  }

 private:
  bool standard_ = false;
  const symbol_table::array_of_symbols* s_ = nullptr;
};

inline void put_power(file_type& f, integer d, power pow) {
  text_files::put(f, pow == power::caret ? "^" : "**");
  standard_integer_numbers_io::put(f, d);
}

// Whether every exponent is 0 (or the vector is absent).
template <class Degrees>
bool is_constant(const Degrees& d) {
  if (!d) return true;
  for (integer j = d->first(); j <= d->last(); ++j)
    if (d->unchecked(j) != 0) return false;
  return true;
}

// The factors of d joined by "*" (nothing for a constant); the result is
// their count: the factors' counts and 1 for every "*".
template <class Degrees>
natural put_factors(file_type& f, const Degrees& d, const namer& nm, power pow) {
  natural count = 0;
  if (!d) return count;
  bool first = true;
  for (integer j = d->first(); j <= d->last(); ++j) {
    const integer e = d->unchecked(j);
    if (e == 0) continue;
    if (!first) {
      text_files::put(f, '*');
      count += 1;
    }
    first = false;
    count += nm.count(e, j, pow);
    nm.put(f, j);
    if (e != 1) put_power(f, e, pow);
  }
  return count;
}

// The terms of p one after the other, without ";". Every term but the
// first starts with the "+" it needs; a term with factors adds its count to
// the column and may end the line; a constant term is not counted.
template <class Poly>
void put_terms(file_type& f, const Poly& p, const namer& nm, power pow) {
  line_breaks::init_line();
  bool first = true;
  walk_terms(p, [&](const auto& t) {
    natural count = first ? 0 : standard_write_numbers::write_plus(f, t.cf);
    first = false;
    if (is_constant(t.dg)) {
      standard_write_numbers::write_number(f, t.cf);
      return;
    }
    count += standard_write_numbers::write_coefficient(f, t.cf);
    count += put_factors(f, t.dg, nm, pow);
    line_breaks::line(f, count);
  });
}

// A line of a format description on the current output, padded with blanks
// to 65 characters.
inline void put_format_line(std::string_view line) {
  std::string padded(line);
  if (padded.size() < 65) padded.resize(65, ' ');
  text_files::put_line(padded);
}

}  // namespace quellix::generic_polynomial_writer
