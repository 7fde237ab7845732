// The nearest distances of the refiners' report (the distance of every
// solution to its nearest other one) found by the index of
// standard_root_refiners::detail::nearest_at_once beside the walk over all
// pairs, on 2,000 and 20,000 points in 9 complex coordinates, on one
// thread, in three shapes:
//  - spread: parts uniform in [-1, 1], the hardest case for any index (in
//    18 real dimensions a box seldom lies farther than the nearest point);
//  - orbits: every coordinate one of three values, as the roots of a
//    system symmetric in its unknowns (noon, cyclic) lie in orbits of
//    permutations; the nearest point differs in few coordinates;
//  - clustered: points about 200 centres, as end points of paths about
//    multiple roots, within 1e-3 .. 1e-12 of them.
// The benchmark checks that both give the same bits before it times; the
// goal of every ratio is 1: the index is never slower than the walk. The
// report's table needs only the slot of each distance (its decade, the
// last slot 15): the search for the slots passes over every box without a
// point of a higher slot, timed beside the exact search (goal 1.1: on
// clustered points both pass over nearly the same boxes, and the slots
// cost a few logarithms more). It is checked to give the walk's slots.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../tests/newton/nearest_distances_reference.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution;

constexpr integer dimension = 9;
constexpr integer table_last = 15;  // the last slot of the report's table

enum shape { spread, orbits, clustered };
const char* const shape_names[] = {"spread", "orbits", "clustered"};

std::vector<solution> points_of(int form, int count) {
  std::mt19937 gen(static_cast<unsigned>(20261218 + 7 * form + count));
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const auto random_point = [&] {
    solution s(dimension);
    for (complex_number& c : s.v) c = complex_number{u(gen), u(gen)};
    return s;
  };
  std::vector<solution> points;
  if (form == spread) {
    for (int i = 0; i < count; ++i) points.push_back(random_point());
  } else if (form == orbits) {
    const complex_number values[] = {{u(gen), u(gen)}, {u(gen), u(gen)}, {u(gen), u(gen)}};
    std::uniform_int_distribution<int> which(0, 2);
    for (int i = 0; i < count; ++i) {
      solution s(dimension);
      for (complex_number& c : s.v) c = values[which(gen)];
      points.push_back(s);
    }
  } else {
    std::vector<solution> centres;
    for (int c = 0; c < 200; ++c) centres.push_back(random_point());
    std::uniform_int_distribution<int> centre(0, 199), digits(3, 12);
    for (int i = 0; i < count; ++i) {
      solution s = centres[static_cast<std::size_t>(centre(gen))];
      const double radius = std::pow(10.0, -digits(gen));
      for (complex_number& c : s.v) c = c + complex_number{radius * u(gen), radius * u(gen)};
      points.push_back(s);
    }
  }
  return points;
}

// The points of one shape and count, made and checked once.
struct point_set {
  point_set(int form, int count) : points(points_of(form, count)) {
    for (const solution& s : points) all.push_back(&s);
    const std::vector<double> a = quellix_test::nearest_over_all_pairs(all);
    const std::vector<double> b = standard_root_refiners::detail::nearest_at_once(all, 1);
    if (std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) != 0) {
      std::fprintf(stderr, "the index and the walk over all pairs differ (%s, %d points)\n",
                   shape_names[form], count);
      std::exit(1);
    }
    const std::vector<double> c =
        standard_root_refiners::detail::nearest_at_once(all, 1, table_last);
    for (std::size_t i = 0; i < a.size(); ++i)
      if (standard_condition_tables::distance_slot(a[i], table_last) !=
          standard_condition_tables::distance_slot(c[i], table_last)) {
        std::fprintf(stderr, "the slots of the index and the walk differ (%s, %d points)\n",
                     shape_names[form], count);
        std::exit(1);
      }
  }
  std::vector<solution> points;
  std::vector<const solution*> all;
};

const point_set& the_points(const benchmark::State& state) {
  static std::map<std::pair<int, int>, point_set> made;
  const int form = static_cast<int>(state.range(0)), count = static_cast<int>(state.range(1));
  return made.try_emplace({form, count}, form, count).first->second;
}

void set_label(benchmark::State& state) {
  state.SetLabel(std::string(shape_names[state.range(0)]) + ", " + std::to_string(state.range(1)) +
                 " points");
}

void all_pairs(benchmark::State& state) {
  const point_set& p = the_points(state);
  for (auto _ : state) benchmark::DoNotOptimize(quellix_test::nearest_over_all_pairs(p.all));
  set_label(state);
}

void indexed(benchmark::State& state) {
  const point_set& p = the_points(state);
  for (auto _ : state)
    benchmark::DoNotOptimize(standard_root_refiners::detail::nearest_at_once(p.all, 1));
  set_label(state);
}

void in_slots(benchmark::State& state) {
  const point_set& p = the_points(state);
  for (auto _ : state)
    benchmark::DoNotOptimize(standard_root_refiners::detail::nearest_at_once(p.all, 1, table_last));
  set_label(state);
}

BENCHMARK(all_pairs)
    ->ArgsProduct({{spread, orbits, clustered}, {2000, 20000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(indexed)
    ->ArgsProduct({{spread, orbits, clustered}, {2000, 20000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(in_slots)
    ->ArgsProduct({{spread, orbits, clustered}, {2000, 20000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench_report::ratio> ratios;
  for (const int form : {spread, orbits, clustered})
    for (const int count : {2000, 20000}) {
      const std::string args = "/" + std::to_string(form) + "/" + std::to_string(count);
      ratios.push_back(
          {std::string("index / all pairs, ") + shape_names[form] + ", " + std::to_string(count),
           "indexed" + args, "all_pairs" + args, 1.0});
      ratios.push_back(
          {std::string("slots / index, ") + shape_names[form] + ", " + std::to_string(count),
           "in_slots" + args, "indexed" + args, 1.1});
    }
  return bench_report::run(argc, argv, ratios);
}
