#include "numbers/reading_limits.hpp"

#include "numbers/text_files.hpp"

namespace quellix::reading_limits {

std::string message(std::string_view what, std::int64_t value, std::int64_t limit) {
  std::string m(what);
  m += ' ';
  m += std::to_string(value);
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

std::string declared_message(std::string_view where, std::int64_t value, std::string_view what,
                             std::int64_t limit) {
  std::string m(where);
  m += " declares " + std::to_string(value) + ' ';
  m += what;
  m += value < 0 ? "; a negative count is not read"
                 : "; at most " + std::to_string(limit) + " are read";
  return m;
}

void write_declared(std::string_view where, std::int64_t value, std::string_view what,
                    std::int64_t limit) {
  text_files::put_line(declared_message(where, value, what, limit));
}

}  // namespace quellix::reading_limits
