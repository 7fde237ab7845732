#pragma once
// Helpers of the tests of the polynomial readers and the string form:
// expected polynomials written as (coefficient, monomial) pairs over named
// unknowns, the kind of exception a reading raises, a string held in a heap
// block of exactly its length (so that the sanitizer sees any read past its
// end), and a fixture that starts every test from a fresh symbol table and
// keeps the table's messages off standard output.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numbers/parse_polynomial_exceptions.hpp"
#include "numbers/standard_parse_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix_test {

using quellix::integer;
using quellix::natural;
using cnum = quellix::standard_complex_numbers::complex_number;
namespace scp = quellix::standard_complex_polynomials;
namespace ppe = quellix::parse_polynomial_exceptions;
namespace st = quellix::symbol_table;

// How a reading ended.
enum class outcome {
  read,
  illegal_character,
  illegal_operation,
  bad_bracket,
  overflow_of_unknowns,
  invalid_symbol,
  infinite_number,
  end_of_file,
  other
};

inline const char* name_of(outcome o) {
  switch (o) {
    case outcome::read:
      return "read";
    case outcome::illegal_character:
      return "illegal_character";
    case outcome::illegal_operation:
      return "illegal_operation";
    case outcome::bad_bracket:
      return "bad_bracket";
    case outcome::overflow_of_unknowns:
      return "overflow_of_unknowns";
    case outcome::invalid_symbol:
      return "invalid_symbol";
    case outcome::infinite_number:
      return "infinite_number";
    case outcome::end_of_file:
      return "end_of_file";
    case outcome::other:
      return "other";
  }
  return "?";
}

inline std::ostream& operator<<(std::ostream& os, outcome o) { return os << name_of(o); }

inline outcome outcome_of(const std::function<void()>& read) {
  try {
    read();
  } catch (const ppe::illegal_character&) {
    return outcome::illegal_character;
  } catch (const ppe::illegal_operation&) {
    return outcome::illegal_operation;
  } catch (const ppe::bad_bracket&) {
    return outcome::bad_bracket;
  } catch (const ppe::overflow_of_unknowns&) {
    return outcome::overflow_of_unknowns;
  } catch (const st::invalid_symbol&) {
    return outcome::invalid_symbol;
  } catch (const quellix::standard_parse_numbers::infinite_number&) {
    return outcome::infinite_number;
  } catch (const quellix::end_error&) {
    return outcome::end_of_file;
  } catch (...) {
    return outcome::other;
  }
  return outcome::read;
}

// The names of the symbol table in order.
inline std::vector<std::string> table_names() {
  std::vector<std::string> r;
  for (natural i = 1; i <= st::number(); ++i) {
    const st::symbol sb = st::get(i);
    r.emplace_back(sb.places.data(), static_cast<std::size_t>(st::length(sb)));
  }
  return r;
}

// A monomial such as "x^2*y" over the given names (unknown k is names[k-1]),
// as an exponent vector 1..n; "" is the constant.
inline scp::degrees monomial(std::string_view text, const std::vector<std::string>& names,
                             natural n) {
  auto d = std::make_shared<quellix::standard_natural_vectors::vector>(1, n);
  while (!text.empty()) {
    const std::size_t star = text.find('*');
    std::string_view factor = text.substr(0, star);
    text = star == std::string_view::npos ? std::string_view{} : text.substr(star + 1);
    natural e = 1;
    if (const std::size_t caret = factor.find('^'); caret != std::string_view::npos) {
      e = std::stoi(std::string(factor.substr(caret + 1)));
      factor = factor.substr(0, caret);
    }
    natural k = 0;
    for (std::size_t j = 0; j < names.size(); ++j)
      if (names[j] == factor) k = static_cast<natural>(j + 1);
    if (k == 0) throw std::logic_error("test monomial names an unknown unknown");
    (*d)(k) += e;
  }
  return d;
}

struct expected_term {
  expected_term(double re, const char* m) : cf{re, 0.0}, mono(m) {}
  expected_term(cnum c, const char* m) : cf(c), mono(m) {}
  cnum cf;
  const char* mono;
};

// The polynomial sum of the terms, built with add.
inline scp::poly expected(const std::vector<expected_term>& terms,
                          const std::vector<std::string>& names, natural n) {
  scp::poly p;
  for (const auto& t : terms) scp::add(p, scp::term{t.cf, monomial(t.mono, names, n)});
  return p;
}

// A copy of s in a heap block of exactly its length, without a terminator.
class exact_text {
 public:
  explicit exact_text(std::string_view s) : size_(s.size()), data_(new char[s.size() + !s.size()]) {
    std::memcpy(data_.get(), s.data(), s.size());
  }
  std::string_view view() const { return {data_.get(), size_}; }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> data_;
};

// A fresh symbol table for every test; the table's messages go to a string.
class symbol_table_test : public ::testing::Test {
 protected:
  symbol_table_test() : guard_((quellix::text_files::create_string(messages_), messages_)) {
    st::init(3);
  }
  ~symbol_table_test() override { st::clear(); }
  std::string messages() const { return messages_.text(); }

 private:
  quellix::text_files::file_type messages_;
  quellix::text_files::redirect_output guard_;
};

}  // namespace quellix_test
