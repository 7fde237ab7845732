#pragma once
// Runs the registered benchmarks and prints, after them, ratios of the times
// per iteration of named pairs beside their goals: the side-by-side report
// of a benchmark program whose figures are ratios against a baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_report {

// Records the time per iteration of every run, by name.
class recording_reporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) ns[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

// time(measured) / time(baseline), to be at most goal (0: no goal, a bound
// reported for information).
struct ratio {
  std::string label, measured, baseline;
  double goal = 0.0;
};

inline int run(int argc, char** argv, const std::vector<ratio>& ratios) {
  benchmark::Initialize(&argc, argv);
  recording_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-40s %10s %8s\n", "ratio", "measured", "goal");
  for (const ratio& r : ratios) {
    const auto m = reporter.ns.find(r.measured), b = reporter.ns.find(r.baseline);
    if (m == reporter.ns.end() || b == reporter.ns.end() || b->second == 0.0) continue;
    const double q = m->second / b->second;
    if (r.goal > 0.0)
      std::printf("%-40s %10.2f %8.2f %s\n", r.label.c_str(), q, r.goal,
                  q <= r.goal ? "met" : "NOT met");
    else
      std::printf("%-40s %10.2f %8s\n", r.label.c_str(), q, "-");
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_report
