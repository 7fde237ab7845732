/*
 * Builds the wording with which oversized or negative counts are refused, and prints some of it on
 * the current output. Nothing here compares a value with its limit or throws: callers decide on
 * the refusal first, and the sign alone selects the wording. Both forms of a declared count,
 * number and text, end in one shared line builder, so their lines read alike.
 */
#include "numbers/reading_limits.hpp"

#include <algorithm>

#include "numbers/text_files.hpp"

namespace quellix::reading_limits {

std::string message(std::string_view what, std::int64_t value, std::int64_t limit) {
  std::string m(what);
  m += ' ';
  m += std::to_string(value);
  // A value within 0 .. limit would also be called beyond the limit, so call this only after the
  // range check has failed.
  m += value < 0 ? " is negative" : " is beyond the limit " + std::to_string(limit);
  return m;
}

std::string exponent_slots_message(std::int64_t terms, std::int64_t unknowns) {
  return std::to_string(terms) + (terms == 1 ? " term in " : " terms in ") +
         std::to_string(unknowns) + (unknowns == 1 ? " unknown needs " : " unknowns need ") +
         std::to_string(terms * unknowns) +
         " exponent slots (terms times unknowns), beyond the limit " +
         std::to_string(max_exponent_slots);
}

namespace {

std::string declared_line(std::string_view where, std::string_view count, bool negative,
                          std::string_view what, std::int64_t limit) {
  std::string m(where);
  m += " declares ";
  m += count;
  m += ' ';
  m += what;
  m += negative ? "; a negative count is not read"
                : "; at most " + std::to_string(limit) + " are read";
  return m;
}

}  // namespace

std::string declared_message(std::string_view where, std::int64_t value, std::string_view what,
                             std::int64_t limit) {
  return declared_line(where, std::to_string(value), value < 0, what, limit);
}

std::string declared_message(std::string_view where, std::string_view count, std::string_view what,
                             std::int64_t limit) {
  // The sign is read from the text because the count may not fit an integer; the empty test must
  // come first, as count[0] needs a character.
  return declared_line(where, count, !count.empty() && count[0] == '-', what, limit);
}

void write_declared(std::string_view where, std::int64_t value, std::string_view what,
                    std::int64_t limit) {
  text_files::put_line(declared_message(where, value, what, limit));
}

void write_declared(std::string_view where, std::string_view count, std::string_view what,
                    std::int64_t limit) {
  text_files::put_line(declared_message(where, count, what, limit));
}

std::string count_text(std::string_view first, std::size_t count) {
  // first may hold just the leading digits of the number, since its full length comes from count.
  std::string t(first.substr(0, shown_digits));
  if (t.empty()) return "0";
  if (count > shown_digits) t += "... (" + std::to_string(count) + " digits)";
  return t;
}

std::string count_text(std::string_view digits) {
  // With nothing but zeros the search gives npos, which min turns into size(), so substr yields an
  // empty view instead of throwing and the result is "0". For "000120", start is 3, leaving "120"
  // and a count of 3.
  const std::size_t start = std::min(digits.find_first_not_of('0'), digits.size());
  return count_text(digits.substr(start), digits.size() - start);
}

}  // namespace quellix::reading_limits
