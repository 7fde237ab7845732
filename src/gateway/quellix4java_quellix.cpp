#include "gateway/quellix4java_quellix.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <string>

#include "gateway/quellix.h"
#include "gateway/solcon.h"
#include "gateway/syscon.h"
#include "numbers/reading_limits.hpp"
#include "numbers/text_files.hpp"

namespace quellix::quellix4java_quellix {

namespace {

// The fields of the string, as the C library's tokenizer splits it on "$".
class fields {
 public:
  explicit fields(std::string_view s) : rest_(s) {}
  // The next field; false when none is left.
  bool next(std::string& field) {
    const auto start = rest_.find_first_not_of('$');
    if (start == std::string_view::npos) return false;
    rest_.remove_prefix(start);
    const auto end = rest_.find('$');
    field.assign(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end);
    return true;
  }

 private:
  std::string_view rest_;
};

// The number at the start of s as atoi reads it, when it is an int: true
// with its value. A number beyond the ints gives false, with its text (the
// sign and the digits, reading_limits::count_text) for the refusal, where
// atoi itself would be undefined.
bool to_int(std::string_view s, int& value, std::string& text) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t first = i;
  std::int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    v = std::min<std::int64_t>(v * 10 + (s[i] - '0'), std::int64_t{1} << 32);
  if (negative) v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    text = (negative ? "-" : "") + reading_limits::count_text(s.substr(first, i - first));
    return false;
  }
  value = static_cast<int>(v);
  return true;
}

// The road of steps 2 to 9; false after the line of a failed step.
bool solve(std::string_view serialized, solved_system& result) {
  const auto fail = [](const char* line) {
    text_files::put("Quellix ERROR: ");
    text_files::put_line(line);
    return false;
  };
  fields f(serialized);
  std::string field, text;
  if (!f.next(field)) {
    text_files::put_line("the serialized system holds no number of polynomials");
    return fail("Could not read the serialized system.");
  }
  int declared = 0;
  std::string given;  // a count beyond the ints as it was given
  if (!to_int(field, declared, given)) {
    reading_limits::write_declared("the serialized system", given, "polynomials",
                                   reading_limits::max_dimension);
    return fail("Could not initialize system container.");
  }
  if (syscon_initialize_number(declared) != 0)
    return fail("Could not initialize system container.");
  for (int k = 1; f.next(field); ++k) {
    if (!f.next(text)) {
      text_files::put_line("the serialized system declares " + std::to_string(declared) +
                           " polynomials and holds " + std::to_string(k - 1) +
                           ", then a number of unknowns without its polynomial");
      return fail("Could not read the serialized system.");
    }
    int n = 0;
    if (!to_int(field, n, given)) {
      reading_limits::write_declared("polynomial " + std::to_string(k), given, "unknowns",
                                     reading_limits::max_dimension);
      return fail("Could not store the specified polynomial.");
    }
    if (syscon_store_polynomial(static_cast<int>(text.size()), n, k, text.data()) != 0)
      return fail("Could not store the specified polynomial.");
  }
  int rc = 0;
  if (solcon_clear_solutions() != 0 || solve_system(&rc) != 0)
    return fail("Could not solve the system.");
  int count = 0, n = 0;
  if (solcon_number_of_solutions(&count) != 0)
    return fail("Could not determine number of solutions.");
  if (solcon_dimension_of_solutions(&n) != 0)
    return fail("Could not determine dimension of solutions.");
  // Java arrays are indexed by ints: the doubles of all solutions must fit
  // one, or nothing is serialized.
  if (count < 0 || n < 0 ||
      std::int64_t{count} * (2 * std::int64_t{n} + 5) > std::numeric_limits<int>::max())
    return fail("Could not allocate memory for solution serialization.");
  const std::size_t size = 2 * static_cast<std::size_t>(n) + 5;
  try {
    result.ints.resize(static_cast<std::size_t>(count));
    result.doubles.resize(static_cast<std::size_t>(count) * size);
  } catch (const std::bad_alloc&) {
    return fail("Could not allocate memory for solution serialization.");
  }
  for (int i = 1; i <= count; ++i)
    if (solcon_retrieve_solution(n, i, &result.ints[i - 1], &result.doubles[(i - 1) * size]) != 0)
      return fail("Could not retrieve a solution.");
  result.number_of_solutions = count;
  result.dimension_of_solutions = n;
  return true;
}

}  // namespace

solved_system solve_system_with_qlx(std::string_view serialized) {
  solved_system result;
  bool solved = false;
  try {
    solved = solve(serialized, result);
  } catch (...) {  // a failed allocation in the reading of the fields
  }
  if (!solved) result = solved_system{};
  syscon_clear_system();
  solcon_clear_solutions();
  return result;
}

}  // namespace quellix::quellix4java_quellix
