// The black-box solve of cyclic 5-roots and katsura-6 for a fixed seed on
// one thread: the written start solutions of the polyhedral start system
// and the written solutions of the whole solve hash to the values stored in
// tests/data/black_box_solution_hashes.txt, so that a faster kernel of the
// tracking (evaluation, LU, condition estimate, step) must give the very
// same solutions: a change in any bit of an end point, its diagnostics
// (err, rco, res) or the order of the solutions changes a hash.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "../common/solution_text.hpp"
#include "../common/threads_setting.hpp"
#include "../polynomials/benchmark_systems.hpp"
#include "black_box/black_box_root_counters.hpp"
#include "black_box/black_box_solvers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace test_black_box_solution_hashes {

using namespace quellix;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;

// FNV-1a over the bytes of s, in 16 hexadecimal digits.
std::string hash_of(const std::string& s) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(h));
  return digits;
}

using solution_text::written;

void start_afresh() {
  continuation_parameters::initialise();
  process_io::initialise();
  standard_random_numbers::set_seed(2026);
}

// name start <hash of the start solutions on the torus, then of those with
// zero coordinates>, name solve <root count> <hash of the solutions>.
void hashes_of(const std::string& name, const poly_sys& system,
               std::map<std::string, std::string>& r) {
  const quellix_test::threads_setting one("1");
  {
    start_afresh();
    poly_sys p = system, q;
    solution_list qsols, qsols0;
    natural rc = 0;
    timing_package::duration roco{}, hoco{};
    black_box_root_counters::black_box_root_counting(p, false, rc, q, qsols, qsols0, roco, hoco);
    r[name + " start"] = hash_of(written(qsols)) + " " + hash_of(written(qsols0));
    standard_complex_solutions::deep_clear(qsols);
    standard_complex_solutions::deep_clear(qsols0);
  }
  {
    start_afresh();
    natural rc = 0;
    solution_list sols;
    black_box_solvers::solve(system, rc, sols);
    r[name + " solve"] = std::to_string(rc) + " " + hash_of(written(sols));
    standard_complex_solutions::deep_clear(sols);
    standard_homotopy::clear();
  }
  continuation_parameters::initialise();
}

TEST(BlackBoxSolutionHashes, WrittenSolutionsAreThoseStored) {
  std::map<std::string, std::string> computed;
  hashes_of("cyclic-5", quellix_test::cyclic(5), computed);
  hashes_of("katsura-6", quellix_test::katsura(6), computed);
  std::ifstream stored(std::string(QUELLIX_TEST_DATA) + "/black_box_solution_hashes.txt");
  ASSERT_TRUE(stored) << "no black_box_solution_hashes.txt";
  std::map<std::string, std::string> expected;
  for (std::string line; std::getline(stored, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string system, phase, rest;
    in >> system >> phase;
    std::getline(in >> std::ws, rest);
    expected[system + " " + phase] = rest;
  }
  EXPECT_EQ(expected.size(), computed.size());
  for (const auto& [key, value] : computed) {
    const auto e = expected.find(key);
    if (e == expected.end())
      ADD_FAILURE() << key << " " << value << " is not stored";
    else
      EXPECT_EQ(value, e->second) << key;
  }
}

}  // namespace test_black_box_solution_hashes
