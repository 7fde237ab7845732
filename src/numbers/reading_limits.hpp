#pragma once
// The ceilings on the sizes that readers and dialogues take from their
// input. A count, dimension, precision or power read from a file or typed
// in a dialogue sizes storage only after it has passed one of these checks,
// so that a few bytes of input cannot make the process allocate without
// limit. A value beyond its ceiling raises the reader's error (data_error
// unless the reader says otherwise) with the value in the message; the
// dialogues take it as an invalid answer and ask again.
//
//   max_count           10^7   items of one list, vector or array read
//   max_dimension       2^20   unknowns, equations, coordinates, supports
//   max_decimal_places  10^4   working precision in decimal places
//   max_power           100    the power k of the continuation parameter t
//   max_order           100    the order of extrapolation of the end games
//   max_exponent_slots  2^24   exponent slots (terms times unknowns) of
//                              the polynomials read from one text: each
//                              term holds one exponent per declared
//                              unknown, used or not, so a count of unknowns
//                              far above what the text names would
//                              otherwise cost megabytes a term. A reader
//                              counts the slots of every exponent vector it
//                              makes before making it, and raises
//                              beyond_exponent_slots past the limit.
#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers.hpp"

namespace quellix::reading_limits {

inline constexpr integer max_count = 10'000'000;
inline constexpr integer max_dimension = 1 << 20;
inline constexpr integer max_decimal_places = 10'000;
inline constexpr integer max_power = 100;
inline constexpr integer max_order = 100;
inline constexpr std::int64_t max_exponent_slots = std::int64_t{1} << 24;

// The error of a text whose terms need more exponent slots than the limit.
class beyond_exponent_slots : public data_error {
 public:
  using data_error::data_error;
};

// "<what> <value> is beyond the limit <limit>" for a value above the limit,
// "<what> <value> is negative" for one below 0.
std::string message(std::string_view what, std::int64_t value, std::int64_t limit);

// "<terms> terms in <unknowns> unknowns need <product> exponent slots
// (terms times unknowns), beyond the limit <max_exponent_slots>".
std::string exponent_slots_message(std::int64_t terms, std::int64_t unknowns);

// "<where> declares <value> <what>; at most <limit> are read" for a value
// above the limit, "<where> declares <value> <what>; a negative count is
// not read" for one below 0: the line of a refused count that says where
// it stands, as in "the dimension line declares 2000000 unknowns; at most
// 1048576 are read".
std::string declared_message(std::string_view where, std::int64_t value, std::string_view what,
                             std::int64_t limit);
// That line on the current output.
void write_declared(std::string_view where, std::int64_t value, std::string_view what,
                    std::int64_t limit);
// The same two for a count given by its text (past the 64-bit integers,
// say), negative when it begins with "-".
std::string declared_message(std::string_view where, std::string_view count, std::string_view what,
                             std::int64_t limit);
void write_declared(std::string_view where, std::string_view count, std::string_view what,
                    std::int64_t limit);

// The digits of a count that a refusal shows: at most shown_digits of them.
inline constexpr std::size_t shown_digits = 40;
// The text of a count whose significant digits begin with `first` and are
// `count` in all: the digits, or the first shown_digits of them and
// "... (<count> digits)".
std::string count_text(std::string_view first, std::size_t count);
// The same of a string of decimal digits, its leading zeros passed over
// ("0" for none but zeros).
std::string count_text(std::string_view digits);

// Whether 0 <= value <= limit.
inline bool within(std::int64_t value, std::int64_t limit) { return value >= 0 && value <= limit; }

// value when 0 <= value <= limit, else E with message(what, value, limit).
template <class E = data_error>
integer bounded(integer value, integer limit, std::string_view what) {
  if (!within(value, limit)) [[unlikely]]
    throw E(message(what, value, limit));
  return value;
}

// value when 0 <= value <= limit, else the line of write_declared(where,
// value, what, limit) and then E with message(name, value, limit).
template <class E = data_error>
integer declared(integer value, integer limit, std::string_view where, std::string_view what,
                 std::string_view name) {
  if (!within(value, limit)) [[unlikely]] {
    write_declared(where, value, what, limit);
    throw E(message(name, value, limit));
  }
  return value;
}

}  // namespace quellix::reading_limits
