// Parsing a polynomial of 2000 terms in 8 unknowns from its string form,
// as the gateway does for every polynomial it receives, and writing it back;
// reading a dense system of 102,960 terms from its text, beside a strtod
// loop over the numbers of the same text (the bytes per second of both are
// the figures to compare).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "text_reading_baseline.hpp"

namespace {

using namespace quellix;
namespace sps = quellix::standard_complex_poly_strings;

constexpr natural unknowns = 8;

// A polynomial of the given number of different monomials in 8 unknowns,
// with exponents up to 5 and integral, decimal and complex coefficients, in
// the string form that write gives it.
std::string polynomial_text(int terms) {
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> coefficient(-999, 999);
  standard_complex_polynomials::poly p;
  for (int k = 0; k < terms; ++k) {
    const double c = coefficient(gen);
    const standard_complex_numbers::complex_number cf =
        k % 3 == 0   ? standard_complex_numbers::complex_number{c, 0.0}
        : k % 3 == 1 ? standard_complex_numbers::complex_number{c + 0.125, 0.0}
                     : standard_complex_numbers::complex_number{c + 0.5, -2.25};
    // The digits of k in base 6 as the exponents make every monomial new.
    auto d = std::make_shared<standard_natural_vectors::vector>(1, unknowns);
    for (natural j = 1, rest = k; j <= unknowns; ++j, rest /= 6) (*d)(j) = rest % 6;
    standard_complex_polynomials::add(p, standard_complex_polynomials::term{cf, d});
  }
  return sps::write(p);
}

// The unknowns x1 .. x8, named in this order.
void name_unknowns() {
  symbol_table::init(unknowns);
  for (natural j = 1; j <= unknowns; ++j)
    symbol_table::add(symbol_table::create("x" + std::to_string(j)));
}

void parse_string(benchmark::State& state) {
  name_unknowns();
  const std::string text = polynomial_text(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(sps::parse(unknowns, text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  symbol_table::clear();
}
BENCHMARK(parse_string)->Arg(2000)->Unit(benchmark::kMillisecond);

void write_string(benchmark::State& state) {
  name_unknowns();
  const auto p = sps::parse(unknowns, polynomial_text(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(sps::write(p));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  symbol_table::clear();
}
BENCHMARK(write_string)->Arg(2000)->Unit(benchmark::kMillisecond);

// The dense system: 8 polynomials in x1 .. x8, each with every monomial of
// degree at most 8 (12,870 terms) and random complex coefficients, as the
// system writer writes it (terms in the order of the polynomials).
// Calls f on every exponent vector e(k..) whose entries sum to at most left.
template <class F>
void monomials(std::vector<natural>& e, std::size_t k, natural left, F& f) {
  if (k == e.size()) return f(e);
  for (natural x = 0; x <= left; ++x) {
    e[k] = x;
    monomials(e, k + 1, left - x, f);
  }
  e[k] = 0;
}

const std::string& dense_system_text() {
  static const std::string text = [] {
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    name_unknowns();
    standard_complex_poly_systems::poly_sys p(1, unknowns);
    for (natural i = 1; i <= unknowns; ++i) {
      // The terms in any order through the string parser, which sorts them.
      std::string terms;
      std::vector<natural> e(unknowns, 0);
      auto add = [&](const std::vector<natural>& x) {
        const double re = u(gen), im = u(gen);
        terms += " + (" + std::to_string(re) + (im < 0 ? " - " : " + ") +
                 std::to_string(std::abs(im)) + "*i)";
        for (natural j = 1; j <= unknowns; ++j)
          terms +=
              "*x" + std::to_string(j) + "^" + std::to_string(x[static_cast<std::size_t>(j - 1)]);
      };
      monomials(e, 0, 8, add);
      p(i) = sps::parse(unknowns, terms + ";");
    }
    text_files::file_type f;
    text_files::create_string(f);
    standard_complex_poly_systems_io::put(f, unknowns, p);
    symbol_table::clear();
    return f.text();
  }();
  return text;
}

void read_dense_system(benchmark::State& state) {
  const std::string& text = dense_system_text();
  for (auto _ : state) {
    symbol_table::clear();
    text_files::file_type f;
    text_files::open_string(f, text);
    standard_complex_poly_systems::link_to_poly_sys lp;
    standard_complex_poly_systems_io::get(f, lp);
    benchmark::DoNotOptimize(lp);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  symbol_table::clear();
}
BENCHMARK(read_dense_system)->Unit(benchmark::kMillisecond);

// The same text through the strtod loop.
void strtod_dense_system(benchmark::State& state) {
  bench_text::strtod_loop(state, dense_system_text());
}
BENCHMARK(strtod_dense_system)->Unit(benchmark::kMillisecond);

}  // namespace
