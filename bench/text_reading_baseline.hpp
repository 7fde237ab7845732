#pragma once
// The yardstick of the text readers' benchmarks: every number of a text
// through strtod, the speed of reading the same bytes with nothing but the
// conversion of their numbers.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace bench_text {

inline double sum_of_numbers(const std::string& text) {
  double sum = 0.0;
  const char* p = text.c_str();
  while (*p != '\0') {
    if (std::isdigit(static_cast<unsigned char>(*p))) {
      char* end = nullptr;
      sum += std::strtod(p, &end);
      p = end;
    } else {
      ++p;
    }
  }
  return sum;
}

// The strtod loop over text as the body of a benchmark, in bytes per second.
inline void strtod_loop(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(sum_of_numbers(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

}  // namespace bench_text
