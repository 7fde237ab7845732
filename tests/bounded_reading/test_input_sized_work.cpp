// Work and memory that follow the size of the input, not the counts it
// declares: a text in far more unknowns than it names, many zero
// polynomials, a solution far longer than the system, a long sum of one
// term. Each request is refused with its failure code, or done, within a
// peak of live bytes far below the memory budget of this program.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "fresh_gateway.hpp"
#include "gateway/gateway_initialisation.hpp"
#include "gateway/quellix4java_quellix.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway/systems_container.hpp"
#include "gateway/use_c2qlx.h"
#include "memory_budget.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace {

namespace q = quellix;

constexpr std::size_t megabyte = std::size_t{1} << 20;
constexpr int many_unknowns = 1 << 20;

// The action's peak of live bytes, with what it wrote on the output in
// lines; a request refused for the budget of this program fails the test.
std::size_t peak_of(const std::string& name, const std::function<void()>& action,
                    std::string* lines = nullptr) {
  quellix_test::peak_scope scope;
  const std::string out = text_capture::messages(action);
  if (lines != nullptr) *lines = out;
  EXPECT_EQ(scope.refused(), 0U) << name << " asked for more than the memory budget";
  return scope.peak();
}

std::vector<int> codes(const std::string& s) { return {s.begin(), s.end()}; }

// x + x^2 + ... + x^k;
std::string powers_of_x(int k) {
  std::string s;
  for (int e = 1; e <= k; ++e) s += (e > 1 ? " + x^" : "x^") + std::to_string(e);
  return s + ";";
}

int job(int number, std::vector<int> a, std::vector<int> b = {}) {
  std::vector<double> c(8, 0.0);
  return use_c2qlx(number, a.empty() ? nullptr : a.data(), b.empty() ? nullptr : b.data(),
                   c.data());
}

class InputSizedWork : public quellix_test::fresh_gateway {};

// Job 76 and the Java bridge on 300 terms declared in 2^20 unknowns: the
// budget of exponent slots refuses the text with the line of the limit,
// and nothing is stored.
TEST_F(InputSizedWork, ATextInFarMoreUnknownsThanItNamesIsRefused) {
  const std::string text = powers_of_x(300);
  ASSERT_EQ(job(23, {1}), 0);
  std::string lines;
  int r = 0;
  const std::size_t peak = peak_of(
      "job 76",
      [&] {
        r = job(76, {static_cast<int>(text.size()), many_unknowns, 1}, codes(text));
      },
      &lines);
  EXPECT_EQ(r, 76);
  EXPECT_NE(lines.find("beyond the limit 16777216"), std::string::npos) << lines;
  EXPECT_LT(peak, 100 * megabyte);
  EXPECT_EQ(q::systems_container::number_of_terms(1), 0U);
  reset();

  q::quellix4java_quellix::solved_system s;
  const std::size_t bridge = peak_of("the Java bridge", [&] {
    s = q::quellix4java_quellix::solve_system_with_qlx("1$1048576$" + text);
  });
  EXPECT_EQ(s.number_of_solutions, -1);
  EXPECT_LT(bridge, 100 * megabyte);
  EXPECT_EQ(q::systems_container::retrieve(), nullptr);
  reset();

  // Two texts within the budget each, beyond it together, as in a file.
  const auto range = [](int first, int last) {
    std::string t = "x^" + std::to_string(first);
    for (int e = first + 1; e <= last; ++e) t += " + x^" + std::to_string(e);
    return t + ";";
  };
  peak_of(
      "the Java bridge on two texts",
      [&] {
        s = q::quellix4java_quellix::solve_system_with_qlx("2$1048576$" + range(1, 8) +
                                                           "$1048576$" + range(9, 17));
      },
      &lines);
  EXPECT_EQ(s.number_of_solutions, -1);
  EXPECT_NE(lines.find("17 terms in 1048576 unknowns need 17825792 exponent slots (terms times "
                       "unknowns), beyond the limit 16777216\nQuellix ERROR: Could not store the "
                       "specified polynomial."),
            std::string::npos)
      << lines;
  EXPECT_EQ(q::systems_container::retrieve(), nullptr);
}

// The budget of exponent slots holds over the systems container, not per
// call: two texts of 200 terms in 2^16 unknowns fit one at a time, not
// together (job 76), and 17 terms of 2^20 exponents do not fit where 16 do
// (job 26); a refusal names the limit and leaves the container as it was,
// and an addition whose terms merge with those stored still fits.
TEST_F(InputSizedWork, TheBudgetOfExponentSlotsHoldsOverTheContainer) {
  const auto range = [](int first, int last) {
    std::string t = "x^" + std::to_string(first);
    for (int e = first + 1; e <= last; ++e) t += " + x^" + std::to_string(e);
    return t + ";";
  };
  constexpr int n = 1 << 16;
  const std::string first = range(1, 200), second = range(201, 400);
  ASSERT_EQ(job(23, {2}), 0);
  ASSERT_EQ(job(76, {static_cast<int>(first.size()), n, 1}, codes(first)), 0);
  EXPECT_EQ(q::systems_container::exponent_slots(), std::int64_t{200} * n);
  std::string lines;
  int r = 0;
  const std::size_t peak = peak_of(
      "job 76 on the second text",
      [&] {
        r = job(76, {static_cast<int>(second.size()), n, 2}, codes(second));
      },
      &lines);
  EXPECT_EQ(r, 76);
  EXPECT_NE(lines.find("400 terms in 65536 unknowns need 26214400 exponent slots (terms times "
                       "unknowns), beyond the limit 16777216"),
            std::string::npos)
      << lines;
  EXPECT_LT(peak, 200 * megabyte);
  EXPECT_EQ(q::systems_container::number_of_terms(1), 200U);
  EXPECT_EQ(q::systems_container::number_of_terms(2), 0U);
  EXPECT_EQ(q::systems_container::exponent_slots(), std::int64_t{200} * n);
  // The first text again merges into the terms it stored: 2*x^e, no new slot.
  EXPECT_EQ(job(76, {static_cast<int>(first.size()), n, 1}, codes(first)), 0);
  EXPECT_EQ(q::systems_container::number_of_terms(1), 200U);
  EXPECT_EQ(q::systems_container::exponent_slots(), std::int64_t{200} * n);
  const std::string x = "x^401;";
  EXPECT_EQ(job(76, {static_cast<int>(x.size()), n, 2}, codes(x)), 0);
  EXPECT_EQ(q::systems_container::exponent_slots(), std::int64_t{201} * n);
  reset();

  ASSERT_EQ(job(23, {1}), 0);
  std::vector<int> exponents(static_cast<std::size_t>(many_unknowns), 0);
  std::vector<double> c = {1.0, 0.0};
  const auto add_term = [&](int k) {
    exponents[0] = k;
    std::vector<int> a = {many_unknowns, 1};
    return use_c2qlx(26, a.data(), exponents.data(), c.data());
  };
  for (int k = 1; k <= 16; ++k) ASSERT_EQ(add_term(k), 0) << k;
  const std::size_t more = peak_of(
      "job 26 past the budget", [&] { r = add_term(17); }, &lines);
  EXPECT_EQ(r, 26);
  EXPECT_LT(more, 100 * megabyte);
  EXPECT_EQ(q::systems_container::number_of_terms(1), 16U);
  EXPECT_EQ(q::systems_container::exponent_slots(), std::int64_t{16} * many_unknowns);
  // A term that merges with a stored one still fits.
  EXPECT_EQ(add_term(16), 0);
  EXPECT_EQ(q::systems_container::number_of_terms(1), 16U);
}

// A sum of 2*10^5 characters that merges into one term holds a few bytes a
// character of its text at its worst, and the dense exponent vectors of
// that term (the one read and the one stored): from job 76 in one unknown,
// in a hundred and in 2^20, and from a file that declares 2^20 unknowns.
TEST_F(InputSizedWork, ALongSumOfOneTermTakesAFewBytesACharacter) {
  std::string text;
  constexpr int terms = 100'000;
  text.reserve(2 * terms);
  for (int k = 0; k < terms; ++k) text += k == 0 ? "x" : "+x";
  text += ";";
  const std::vector<int> b = codes(text);
  const auto bound = [&](int n) { return 10 * text.size() + 2 * sizeof(q::natural) * n; };
  for (const int n : {1, 100, many_unknowns}) {
    ASSERT_EQ(job(23, {1}), 0);
    int r = 0;
    const std::size_t peak = peak_of("job 76 on x+x+...+x", [&] {
      r = job(76, {static_cast<int>(text.size()), n, 1}, b);
    });
    EXPECT_EQ(r, 0) << n;
    EXPECT_LT(peak, bound(n)) << n;
    ASSERT_EQ(q::systems_container::number_of_terms(1), 1U);
    EXPECT_EQ(q::standard_complex_poly_strings::write(q::systems_container::retrieve_poly(1)),
              std::to_string(terms) + "*x;");
    reset();
  }
  q::standard_complex_poly_systems::link_to_poly_sys lp;
  const std::size_t peak = peak_of("a file of x+x+...+x", [&] {
    q::text_files::file_type f;
    q::text_files::open_string(f, "1 " + std::to_string(many_unknowns) + "\n" + text + "\n");
    q::standard_complex_poly_systems_io::get(f, lp);
  });
  EXPECT_LT(peak, bound(many_unknowns));
  ASSERT_NE(lp, nullptr);
  EXPECT_EQ(q::standard_complex_poly_strings::write((*lp)(1)), std::to_string(terms) + "*x;");
}

// Jobs 78 and 164 on N zero polynomials (job 164 from the start system
// that job 4 copies), and job 16 on them as start and target system (jobs 4
// and 2): refused with their codes and the line of the zero polynomial
// before a support or an evaluator is made, the systems kept.
TEST_F(InputSizedWork, ZeroPolynomialsAreRefusedAtOnce) {
  for (const int n : {4000, many_unknowns}) {
    ASSERT_EQ(job(23, {n}), 0);
    int r = 0;
    std::string lines;
    const std::size_t mv = peak_of(
        "job 78", [&] { r = job(78, {0}); }, &lines);
    EXPECT_EQ(r, 78) << n;
    EXPECT_NE(lines.find("polynomial 1 is zero: it has no support"), std::string::npos) << lines;
    EXPECT_LT(mv, megabyte) << n;
    EXPECT_EQ(q::systems_container::retrieve()->length(), n);
    ASSERT_EQ(job(4, {0}), 0);
    const std::size_t cascade = peak_of(
        "job 164", [&] { r = job(164, {0}); }, &lines);
    EXPECT_EQ(r, 164) << n;
    EXPECT_NE(lines.find("polynomial 1 is zero in the start and the target"), std::string::npos)
        << lines;
    EXPECT_LT(cascade, megabyte) << n;
    EXPECT_EQ(q::quellix_operations::retrieve_target_system(), nullptr) << n;
    EXPECT_EQ(q::quellix_operations::retrieve_start_system()->length(), n);
    ASSERT_EQ(job(2, {0}), 0);
    const std::size_t solve = peak_of(
        "job 16", [&] { r = job(16, {0}); }, &lines);
    EXPECT_EQ(r, 1) << n;
    EXPECT_EQ(lines,
              "polynomial 1 is zero in the start and the target system: the homotopy has no "
              "equation there\n")
        << n;
    EXPECT_LT(solve, megabyte) << n;
    EXPECT_EQ(q::quellix_operations::retrieve_target_system()->length(), n);
    reset();
  }
  // A zero polynomial in the target alone leaves an equation: the homotopy
  // is made.
  const std::string x = "x - 1;";
  ASSERT_EQ(job(23, {1}), 0);
  ASSERT_EQ(job(76, {static_cast<int>(x.size()), 1, 1}, codes(x)), 0);
  ASSERT_EQ(job(4, {0}), 0);
  ASSERT_EQ(job(23, {1}), 0);
  ASSERT_EQ(job(2, {0}), 0);
  EXPECT_EQ(job(152, {0}), 0);
}

// Job 9 on a stored solution far longer than the system in one unknown:
// refused before its Newton workspace is sized, the solution kept.
TEST_F(InputSizedWork, ASolutionLongerThanTheSystemIsRefused) {
  for (const int n : {16'384, many_unknowns}) {
    const std::string x = "x - 1;";
    ASSERT_EQ(job(23, {1}), 0);
    ASSERT_EQ(job(76, {static_cast<int>(x.size()), 1, 1}, codes(x)), 0);
    q::standard_complex_solutions::solution_list sols, last;
    q::standard_complex_solutions::append(sols, last, q::standard_complex_solutions::solution(n));
    q::solutions_container::initialize(sols);
    q::standard_complex_solutions::deep_clear(sols);
    int r = 0;
    std::string lines;
    const std::size_t peak = peak_of(
        "job 9", [&] { r = job(9, {0}); }, &lines);
    EXPECT_EQ(r, 9) << n;
    EXPECT_NE(lines.find("solution 1 has " + std::to_string(n) + " coordinates, the system 1"),
              std::string::npos)
        << lines;
    EXPECT_LT(peak, 50 * megabyte) << n;
    EXPECT_EQ(q::solutions_container::dimension(), n);
    reset();
  }
}

}  // namespace
