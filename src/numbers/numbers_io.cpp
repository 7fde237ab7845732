#include "numbers/numbers_io.hpp"

#include <string>

#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/text_files.hpp"

namespace quellix::numbers_io {

namespace {

// Skips the rest of the current line and its line end; nothing when the
// input has ended.
void skip_rest_of_line(text_files::file_type& f) {
  if (!text_files::end_of_file(f)) text_files::skip_line(f);
}

// Reads numbers with get until one is acceptable and small; after every
// number, good or not, the rest of its line is skipped. Only text that is no
// number, or a number that is not acceptable (retry) or not small
// (too_large), is retried: the end of the input passes through.
template <class T, class Acceptable, class Small>
T read_until(const char* retry, Acceptable acceptable, Small small, const std::string& too_large) {
  text_files::file_type& in = text_files::current_input();
  for (;;) {
    T x{};
    bool ok;
    try {
      using standard_floating_numbers_io::get;
      using standard_integer_numbers_io::get;
      get(in, x);
      ok = acceptable(x);
    } catch (const data_error&) {
      ok = false;
    }
    skip_rest_of_line(in);
    if (ok && small(x)) return x;
    text_files::put(ok ? too_large.c_str() : retry);
  }
}

template <class T, class Acceptable>
T read_until(const char* retry, Acceptable acceptable) {
  return read_until<T>(
      retry, acceptable, [](T) { return true; }, "");
}

std::string beyond(integer limit) {
  return "This number is beyond " + std::to_string(limit) + ", try again : ";
}

constexpr auto any = [](auto) { return true; };
constexpr const char* not_a_float = "This is not a floating point number, try again : ";

}  // namespace

integer read_positive() {
  return read_until<integer>("This is not a positive number, try again : ",
                             [](integer i) { return i >= 1; });
}

natural read_natural() {
  return read_until<natural>("This is not a natural number, try again : ",
                             [](natural i) { return i >= 0; });
}

integer read_integer() {
  return read_until<integer>("This is not an integer number, try again : ", any);
}

integer read_positive(integer limit) {
  return read_until<integer>(
      "This is not a positive number, try again : ", [](integer i) { return i >= 1; },
      [limit](integer i) { return i <= limit; }, beyond(limit));
}

natural read_natural(natural limit) {
  return read_until<natural>(
      "This is not a natural number, try again : ", [](natural i) { return i >= 0; },
      [limit](natural i) { return i <= limit; }, beyond(limit));
}

single_float read_single_float() { return read_until<single_float>(not_a_float, any); }

double_float read_double_float() { return read_until<double_float>(not_a_float, any); }

natural number_of_decimal_places(natural n) {
  natural places = 1;
  for (natural bound = 9; n > bound && places < 9; bound = bound * 10 + 9) ++places;
  return places;
}

}  // namespace quellix::numbers_io
