/*
 * Reads and writes products of bracketed factors. The reader scans single characters and hands
 * over to the polynomial reader at each "("; both writers walk the list with put_factors and
 * differ only in the separators and the term layout they pass in.
 */
#include "polynomials/standard_complex_poly_lists_io.hpp"

#include <utility>

#include "numbers/standard_parse_numbers.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"

namespace quellix::standard_complex_poly_lists_io {

namespace lists = standard_complex_poly_lists::lists_of_standard_complex_polynomials;
namespace scpio = standard_complex_polynomials_io;

namespace {

// w(factor) for every factor, between(false) before the first and
// between(true) before every later one.
template <class Between, class W>
void put_factors(const prod_poly& pp, Between between, W w) {
  bool later = false;
  for (const auto& p : items(pp)) {
    between(later);
    later = true;
    w(p);
  }
}

}  // namespace

void get(file_type& f, prod_poly& pp) {
  standard_complex_poly_lists::deep_clear(pp);
  // Follows the end of pp for append; it can start out null because pp has just been emptied.
  prod_poly last;
  for (;;) {
    char c = 0;
    text_files::get(f, c);
    if (c == ';') return;
    if (c == '(') {
      standard_complex_polynomials::poly factor;
      // This call also consumes the closing ")", so for (x+1)*(y-2); the loop itself sees only
      // "(", "*", "(" and ";".
      scpio::get(f, factor);
      lists::append(pp, last, std::move(factor));
    } else if (c != '*' && !standard_parse_numbers::is_to_skip(c)) {
      text_files::put("read character ");
      text_files::put(c);
      text_files::put(" unexpected, will skip it...");
    }
  }
}
void get(prod_poly& pp) { get(text_files::current_input(), pp); }

void put(file_type& f, const prod_poly& pp) {
  put_factors(
      pp, [&](bool later) { text_files::put(f, later ? "*(" : "("); },
      [&](const standard_complex_polynomials::poly& p) {
        // Writes the terms alone, because the ";" belongs after the last factor of the product.
        scpio::put_terms(f, p);
        text_files::put(f, ')');
      });
  text_files::put(f, ';');
}
void put(const prod_poly& pp) { put(text_files::current_output(), pp); }

void put_line(file_type& f, const prod_poly& pp) {
  put_factors(
      pp,
      [&](bool later) {
        // The "*" closes the line of the previous factor. The line end that follows is written
        // before the first factor too, so each "(" begins a line.
        if (later) text_files::put(f, '*');
        text_files::new_line(f);
        text_files::put(f, '(');
      },
      [&](const standard_complex_polynomials::poly& p) {
        scpio::put_terms_line(f, p);
        text_files::put(f, ')');
      });
  text_files::put(f, ';');
  text_files::new_line(f);
}
void put_line(const prod_poly& pp) { put_line(text_files::current_output(), pp); }

}  // namespace quellix::standard_complex_poly_lists_io
