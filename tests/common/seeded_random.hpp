#pragma once
// The random numbers of the tests. A seeded_random draws from a Mersenne
// twister whose seed is the value of the environment variable
// QUELLIX_TEST_SEED when that is set, else the seed the test gives (or, when
// it gives none, one drawn from the system). While it lives, every failure
// that the test reports names the seed, so a failing run can be repeated
// with QUELLIX_TEST_SEED=<seed>. rounds(n) lets QUELLIX_TEST_ITERATIONS run
// the rounds of a randomised test a given number of times over.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace quellix::test_support {

// QUELLIX_TEST_SEED when it is set to a number, else fallback.
inline std::uint32_t test_seed(std::uint32_t fallback) {
  const char* text = std::getenv("QUELLIX_TEST_SEED");
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (*end != '\0') {
    ADD_FAILURE() << "QUELLIX_TEST_SEED is not a number: " << text;
    return fallback;
  }
  return static_cast<std::uint32_t>(value);
}

// QUELLIX_TEST_ITERATIONS when it is set to a positive number, else 1: the
// factor by which the randomised tests multiply their rounds, so that a
// user can run them longer (QUELLIX_TEST_ITERATIONS=100).
inline int iteration_multiplier() {
  static const int factor = [] {
    const char* text = std::getenv("QUELLIX_TEST_ITERATIONS");
    if (text == nullptr || *text == '\0') return 1;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > 1000000) {
      ADD_FAILURE() << "QUELLIX_TEST_ITERATIONS is not a number in 1..1000000: " << text;
      return 1;
    }
    return static_cast<int>(value);
  }();
  return factor;
}

// The n rounds of a randomised test times the iteration multiplier (at most
// the largest int).
inline int rounds(int n) {
  const long long r = static_cast<long long>(n) * iteration_multiplier();
  return r > INT_MAX ? INT_MAX : static_cast<int>(r);
}

class seeded_random {
 public:
  // The seed of the test, for reproducible tables of cases.
  explicit seeded_random(std::uint32_t fixed, const char* file = __builtin_FILE(),
                         int line = __builtin_LINE())
      : seeded_random(file, line, test_seed(fixed)) {}
  // A seed of the system's, different at every run.
  seeded_random(const char* file = __builtin_FILE(), int line = __builtin_LINE())
      : seeded_random(file, line, test_seed(std::random_device{}())) {}

  const std::uint32_t seed;
  std::mt19937 gen;

  // Uniform in [-1, 1).
  double uniform() { return std::uniform_real_distribution<double>(-1.0, 1.0)(gen); }
  // Uniform in [low, high).
  double uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(gen);
  }
  // Uniform in 0 .. n - 1.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); }
  // Uniform in low .. high.
  std::int32_t between(std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(gen);
  }

 private:
  seeded_random(const char* file, int line, std::uint32_t s)
      : seed(s),
        gen(s),
        trace_(file, line,
               "random seed " + std::to_string(s) + " (QUELLIX_TEST_SEED=" + std::to_string(s) +
                   " repeats it)") {}
  ::testing::ScopedTrace trace_;
};

}  // namespace quellix::test_support
