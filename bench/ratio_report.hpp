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

// Records the time per iteration of every run, by name; with repetitions
// (--benchmark_repetitions), the median of the repetitions.
class recording_reporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration && !ns.count(r.benchmark_name()))
        ns[r.benchmark_name()] = r.GetAdjustedRealTime();
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        ns[r.run_name.str()] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// time(measured) / time(baseline), to be at most goal (0: no goal, a bound
// reported for information).
struct ratio {
  std::string label, measured, baseline;
  double goal = 0.0;
};

// The quotient of two of the ratios above, named by their labels (how much
// faster one cost grows than another), to be at most goal (0: no goal).
struct growth {
  std::string label, measured, baseline;
  double goal = 0.0;
};

inline void print_line(const std::string& label, double q, double goal) {
  if (goal > 0.0)
    std::printf("%-40s %10.2f %8.2f %s\n", label.c_str(), q, goal, q <= goal ? "met" : "NOT met");
  else
    std::printf("%-40s %10.2f %8s\n", label.c_str(), q, "-");
}

inline int run(int argc, char** argv, const std::vector<ratio>& ratios,
               const std::vector<growth>& growths = {}) {
  benchmark::Initialize(&argc, argv);
  recording_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-40s %10s %8s\n", "ratio", "measured", "goal");
  std::map<std::string, double> measured;
  for (const ratio& r : ratios) {
    const auto m = reporter.ns.find(r.measured), b = reporter.ns.find(r.baseline);
    if (m == reporter.ns.end() || b == reporter.ns.end() || b->second == 0.0) continue;
    const double q = m->second / b->second;
    measured[r.label] = q;
    print_line(r.label, q, r.goal);
  }
  for (const growth& g : growths) {
    const auto m = measured.find(g.measured), b = measured.find(g.baseline);
    if (m != measured.end() && b != measured.end())
      print_line(g.label, m->second / b->second, g.goal);
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_report
