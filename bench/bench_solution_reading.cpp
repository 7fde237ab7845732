// Reading a list of 10,000 solutions of dimension 8 in double precision from
// its text, beside a strtod loop over the numbers of the same text (the
// bytes per second of both are the figures to compare).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "text_reading_baseline.hpp"

namespace {

using namespace quellix;
namespace scs = quellix::standard_complex_solutions;
namespace scsio = quellix::standard_complex_solutions_io;

constexpr integer length = 10000;
constexpr integer dimension = 8;

// The list with random coordinates and diagnostics, as the list writer
// writes it, coordinates named x1 .. x8.
const std::string& solutions_text() {
  static const std::string text = [] {
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    scs::solution_list first, last;
    for (integer k = 0; k < length; ++k) {
      scs::solution s(dimension);
      s.t = {1.0, 0.0};
      s.m = 1;
      for (integer i = 1; i <= dimension; ++i) s.v(i) = {u(gen), u(gen)};
      s.err = 1.0e-15 * (1.0 + u(gen));
      s.rco = 0.5 + 0.5 * u(gen);
      s.res = 1.0e-14 * (1.0 + u(gen));
      scs::append(first, last, s);
    }
    symbol_table::init(dimension);
    for (integer i = 1; i <= dimension; ++i)
      symbol_table::add(symbol_table::create("x" + std::to_string(i)));
    text_files::file_type f;
    text_files::create_string(f);
    scsio::put(f, static_cast<natural>(length), static_cast<natural>(dimension), first);
    scs::deep_clear(first);
    symbol_table::clear();
    return f.text();
  }();
  return text;
}

void read_solutions(benchmark::State& state) {
  const std::string& text = solutions_text();
  for (auto _ : state) {
    symbol_table::clear();
    text_files::file_type f;
    text_files::open_string(f, text);
    scs::solution_list sols;
    scsio::get(f, sols);
    benchmark::DoNotOptimize(sols);
    scs::deep_clear(sols);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  symbol_table::clear();
}
BENCHMARK(read_solutions)->Unit(benchmark::kMillisecond);

// The same text through the strtod loop.
void strtod_solutions(benchmark::State& state) { bench_text::strtod_loop(state, solutions_text()); }
BENCHMARK(strtod_solutions)->Unit(benchmark::kMillisecond);

}  // namespace
