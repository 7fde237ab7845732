// The expansion of a product of sums as the parser reads it: k factors,
// each the sum x1 + ... + x28, for k = 1 (the one sum, no product) to 4
// (about 31,000 terms), the items of each run being the terms of the
// result, so that a time per item that stays flat as k grows shows the
// expansion linear in the size of its result up to a logarithm; and gateway
// job 76 on k = 4, which parses the text and adds the result to the empty
// polynomial of the systems container.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gateway/gateway_initialisation.hpp"
#include "gateway/use_c2qlx.h"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace {

using namespace quellix;

constexpr natural unknowns = 28;

std::string product_of_sums(int factors) {
  std::string sum = "(";
  for (natural j = 1; j <= unknowns; ++j) sum += (j > 1 ? "+x" : "x") + std::to_string(j);
  sum += ")";
  std::string text = sum;
  for (int k = 1; k < factors; ++k) text += "*" + sum;
  return text + ";";
}

void expand_product(benchmark::State& state) {
  symbol_table::clear();
  symbol_table::init(unknowns);
  for (natural j = 1; j <= unknowns; ++j)
    symbol_table::add(symbol_table::create("x" + std::to_string(j)));
  const std::string text = product_of_sums(static_cast<int>(state.range(0)));
  natural terms = 0;
  for (auto _ : state) {
    const auto p = standard_complex_poly_strings::parse(unknowns, text);
    terms = standard_complex_polynomials::number_of_terms(p);
    benchmark::DoNotOptimize(terms);
  }
  state.SetItemsProcessed(state.iterations() * terms);
  state.counters["terms"] = terms;
  symbol_table::clear();
}
BENCHMARK(expand_product)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void gateway_job_76(benchmark::State& state) {
  gateway_initialisation::initialise_gateway();
  const std::string text = product_of_sums(4);
  std::vector<int> codes(text.begin(), text.end());
  for (auto _ : state) {
    int n = unknowns;
    use_c2qlx(23, &n, nullptr, nullptr);
    int a[3] = {static_cast<int>(codes.size()), unknowns, 1};
    if (use_c2qlx(76, a, codes.data(), nullptr) != 0) state.SkipWithError("job 76 failed");
    use_c2qlx(27, nullptr, nullptr, nullptr);
  }
  symbol_table::clear();
}
BENCHMARK(gateway_job_76)->Unit(benchmark::kMillisecond);

}  // namespace
