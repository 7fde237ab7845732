// Parsing a polynomial of 2000 terms in 8 unknowns from its string form,
// as the gateway does for every polynomial it receives, and writing it back.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"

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

}  // namespace
