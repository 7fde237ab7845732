// The black-box solver on systems whose solutions are known by
// construction (tests/common/known_structure_systems.hpp), each family
// drawn and solved on many seeds, its answers judged against the truth
// (tests/common/verdict_sweep.hpp):
//
//   quellix_sweep [--solves N] [--first-seed S] [--family NAME]... [--notes]
//
// Each family named (all of them without --family) is solved on the seeds
// S .. S + N - 1 (N = 20 and S = 1 by default), the seed of the draw being
// that of the library's generator too, so a run is repeated exactly. A
// table of the wrong verdicts per family follows; --notes writes each
// wrong solve first (its system, what was wrong, its records and account).
// The exit code is 0 when no verdict is wrong, 1 when one is, 2 on a wrong
// command line.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "known_structure_systems.hpp"
#include "verdict_sweep.hpp"

namespace {

namespace ks = quellix::test_support::known_structure_systems;
namespace vs = quellix::test_support::verdict_sweep;

constexpr const char* usage =
    "usage: quellix_sweep [--solves N] [--first-seed S] [--family NAME]... [--notes]\n";

// The number of text, or -1 where it is none (or above max).
long long number(const char* text, long long max) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  return end == text || *end != '\0' || v < 0 || v > max ? -1 : v;
}

}  // namespace

int main(int argc, char** argv) {
  long long solves = 20, first = 1;
  bool notes = false;
  std::vector<std::string> families;
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    const bool valued = a == "--solves" || a == "--first-seed" || a == "--family";
    if (a == "--help" || a == "-h") {
      std::cout << usage << "families:";
      for (const std::string& f : ks::family_names()) std::cout << " " << f;
      std::cout << "\n";
      return 0;
    }
    if (a == "--notes") {
      notes = true;
    } else if (valued && k + 1 < argc) {
      const char* v = argv[++k];
      if (a == "--family") {
        const auto& names = ks::family_names();
        if (std::find(names.begin(), names.end(), v) == names.end()) {
          std::cerr << "quellix_sweep: no family named " << v << "\n" << usage;
          return 2;
        }
        families.emplace_back(v);
      } else if ((a == "--solves" ? solves : first) = number(v, 1LL << 31);
                 (a == "--solves" ? solves : first) < 0) {
        std::cerr << "quellix_sweep: not a number for " << a << ": " << v << "\n" << usage;
        return 2;
      }
    } else {
      std::cerr << usage;
      return 2;
    }
  }
  if (families.empty()) families = ks::family_names();
  try {
    const auto rows = vs::sweep(families, static_cast<std::uint64_t>(first),
                                static_cast<long>(solves), notes ? &std::cout : nullptr);
    std::cout << "Seeds " << first << " to " << first + solves - 1 << " of each family.\n";
    vs::write_table(std::cout, rows);
    std::cout
        << "(wrong: solves with a wrong verdict; wrong m: roots not written as one record of\n"
           " their multiplicity; off: the record of a root farther from it than its multiplicity\n"
           " allows; set m>=1: points of solution sets of positive dimension written with m >= 1;\n"
           " inf.fail: paths to infinity counted failed; lost: roots lost without a \"may be\n"
           " missing\"; non-root: records on no set and near no root; account: a Root count line\n"
           " that does not add up, or a root count below the roots.)\n";
    return vs::any_wrong(rows) ? 1 : 0;
  } catch (const std::exception& e) {
    std::cerr << "quellix_sweep: " << e.what() << "\n";
    return 2;
  }
}
