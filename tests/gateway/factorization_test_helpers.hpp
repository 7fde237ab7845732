#pragma once
// What the tests of the factorization jobs share: witness sets of plane
// curves written as the hypersurface witness-set files are written, from a
// seeded generator; a fixture that starts every case with no sampler and
// no monodromy breakup; and the steps of a breakup through the jobs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "components/hypersurface_witness_sets_io.hpp"
#include "gateway/monodromy_permutations.hpp"
#include "gateway/sampling_operations.hpp"
#include "gateway_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"

namespace factorization_test {

using namespace gateway_test;

// The witness set of the curve p(x1, x2) = 0 on the file of that name: its
// points on a random line drawn after set_seed(seed). The symbol table is
// cleared after, so that the file is read as a C caller reads it.
inline void write_witness_set(const std::string& p, const std::string& name, unsigned seed) {
  namespace tf = quellix::text_files;
  quellix::symbol_table::init(2);
  const auto f = quellix::standard_complex_poly_strings::parse(2, p);
  quellix::standard_random_numbers::set_seed(seed);
  tf::file_type file;
  tf::create(file, tf::file_mode::out_file, name);
  const bool fail =
      quellix::hypersurface_witness_sets_io::call_root_finder(file, f, false, 1.0E-10);
  tf::close(file);
  quellix::symbol_table::clear();
  ASSERT_FALSE(fail) << p;
}

// What job 64 gives back: equations, dimension and points.
struct witness_sizes {
  int result = -1;
  int equations = 0, dimension = 0, points = 0;
  std::string output;
};

inline witness_sizes read_witness_set(const std::string& name) {
  std::vector<int> b = codes(name);
  b.resize(std::max<std::size_t>(b.size(), 2));
  int a[1] = {static_cast<int>(name.size())};
  const outcome r = run(64, a, b.data());
  return {r.result, a[0], b[0], b[1], r.output};
}

class Factorization : public Gateway {
 protected:
  void SetUp() override {
    Gateway::SetUp();
    quellix::sampling_operations::clear();
    quellix::monodromy_permutations::clear();
  }
  void TearDown() override {
    quellix::sampling_operations::clear();
    quellix::monodromy_permutations::clear();
    Gateway::TearDown();
  }
  std::string path(const std::string& name) const { return (folder / name).string(); }
  // The witness set of p read by job 64 (the sizes asserted in the test).
  witness_sizes load(const std::string& p, unsigned seed = 91) {
    const std::string name = path("witness");
    write_witness_set(p, name, seed);
    return read_witness_set(name);
  }
  quellix::test_support::scratch_folder folder{"use_c2fac"};
};

// Runs the job and expects 0, with what it wrote in the message.
inline void ok(int job, int* a = nullptr, int* b = nullptr, double* c = nullptr) {
  const outcome r = run(job, a, b, c);
  EXPECT_EQ(r.result, 0) << "job " << job << ": " << r.output;
}

inline void with_int(int job, int x) {
  int a[1] = {x};
  ok(job, a);
}

// Job 43: coefficient j of new slice i := z.
inline void assign_coefficient(int i, int j, double re, double im) {
  int a[1] = {i}, b[1] = {j};
  double c[2] = {re, im};
  ok(43, a, b, c);
}

// Job 44 for every one of the n equations, with random gamma constants.
inline void random_gammas(int n) {
  for (int i = 0; i < n; ++i) {
    const auto g = quellix::standard_random_numbers::random1();
    int a[1] = {i};
    double c[2] = {g.re, g.im};
    ok(44, a, nullptr, c);
  }
}

// Job 61: the doubles of section s (m of them).
inline std::vector<double> section(int s, int m) {
  int a[3] = {m, 0, 0}, b[1] = {s};
  std::vector<double> c(static_cast<std::size_t>(m), 0.0);
  ok(61, a, b, c.data());
  return c;
}

}  // namespace factorization_test
