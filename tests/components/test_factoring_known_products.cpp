// The black-box factorization of products of known factors under several
// seeds: a run either says it is not certified or its factor files are
// exactly the known factors (up to a scalar), one file per distinct
// factor; a wrong factorization passed off as a result fails the test.
// QUELLIX_FACTOR_SEEDS=k runs every case under seeds 1..k (3 by default),
// for a wider sweep by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "../common/text_capture.hpp"
#include "components/black_box_factorization.hpp"
#include "components/drivers_to_factor_polynomials.hpp"
#include "hypersurface_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"

namespace test_factoring_known_products {

using namespace quellix;
namespace scp = standard_complex_polynomials;
namespace tf = text_files;
namespace dfp = drivers_to_factor_polynomials;

struct known_product {
  const char* name;
  natural n;
  std::vector<std::pair<const char*, natural>> factors;  // distinct, with multiplicities
};

const std::vector<known_product>& cases() {
  static const std::vector<known_product> all = {
      {"two lines", 2, {{"x1 + x2 - 1;", 1}, {"x1 - x2 + 2;", 1}}},
      {"x1^2 + x2^2, two lines over C", 2, {{"x1 + i*x2;", 1}, {"x1 - i*x2;", 1}}},
      {"a square line", 2, {{"x1 + x2 - 1;", 2}, {"x1 - x2;", 1}}},
      {"circle and a cubed line", 2, {{"x1^2 + x2^2 - 3;", 1}, {"x1 - 2*x2 + 3;", 3}}},
      {"conic times a square of x1^2 + x2^2 factors",
       2,
       {{"x1*x2 - 1;", 1}, {"x1 + i*x2 - 1;", 2}}},
      {"quartic pair of conics", 2, {{"x1^2 - x2 + 1;", 1}, {"x2^2 + x1*x2 - 2;", 1}}},
      {"sphere and plane", 3, {{"x1^2 + x2^2 + x3^2 - 2;", 1}, {"x1 + x2 + x3 - 1;", 1}}},
      {"cone and a square plane", 3, {{"x1^2 + x2^2 + x3^2;", 1}, {"x1 - x3 + 1;", 2}}},
      {"four unknowns", 4, {{"x1 + x2 + x3 + x4 - 1;", 1}, {"x1*x2 - x3*x4 + 1;", 1}}},
      {"four unknowns, a square", 4, {{"x1 - x4 + 2;", 2}, {"x2 + x3 - 1;", 1}}},
      {"irreducible quintic", 2, {{"x1^5 + x2^5 + x1*x2 - 1;", 1}}},
      {"irreducible sextic surface", 3, {{"x1^6 + x2^6 + x3^6 - x1*x2*x3 - 1;", 1}}},
      {"irreducible octic", 2, {{"x1^8 + x2^8 + x1^3*x2^2 - 1;", 1}}},
      {"a square plane times a quintic in four unknowns",
       4,
       {{"x1 + 2*x2 - x3 + x4 - 1;", 2}, {"x1^5 + x2^5 + x3^5 + x4^5 + x1*x2*x3 - 1;", 1}}},
      {"three factors in five unknowns",
       5,
       {{"x1 + x2 - x3 + 2*x4 - x5 + 1;", 1},
        {"x1*x2 - x3*x4 + x5^2 - 1;", 1},
        {"x1^3 + x2^2*x3 - x4*x5^2 + x1 - 2;", 1}}},
      {"two quadrics and a cubic in four unknowns",
       4,
       {{"x1^2 + x2*x3 - x4 + 1;", 1},
        {"x1*x4 - x2^2 + 2*x3;", 1},
        {"x1^3 - x2*x3*x4 + x4^2 - 3;", 1}}},
      {"a sextic hypersurface and a plane in six unknowns",
       6,
       {{"x1*x2*x3*x4*x5*x6 - 1;", 1}, {"x1 + x2;", 1}}},
  };
  return all;
}

scp::poly parsed(natural n, const std::string& text) {
  return witness_test::poly_in(hypersurface_test::xs(n), text);
}

scp::poly product_of(const known_product& c) {
  scp::poly p = parsed(c.n, "1;");
  for (const auto& [f, m] : c.factors)
    for (natural k = 0; k < m; ++k) scp::mul(p, parsed(c.n, f));
  return p;
}

// Whether f is a scalar multiple of g: f - (f/g at the largest coefficient
// of g) g is small against f.
bool proportional(const scp::poly& f, const scp::poly& g) {
  scp::term big{};
  double size = -1.0;
  scp::for_each_term(g, [&](const scp::term& t, bool&) {
    const double a = standard_complex_numbers::absval(t.cf);
    if (a > size) {
      size = a;
      big = t;
    }
  });
  const auto fc = scp::coeff(f, big.dg);
  scp::poly scaled = g;
  scp::mul(scaled, fc / big.cf);
  return dfp::maximal_coefficient_norm(f - scaled) <= 1.0e-5 * dfp::maximal_coefficient_norm(f);
}

std::string disk_file(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The polynomials of the factor files name_f1, name_f2, ... that exist.
std::vector<scp::poly> factor_files(const std::string& name) {
  std::vector<scp::poly> res;
  for (int i = 1; std::filesystem::exists(name + "_f" + std::to_string(i)); ++i) {
    const std::string text = disk_file(name + "_f" + std::to_string(i));
    tf::file_type in;
    tf::open_string(in, text.substr(text.find('\n') + 1));
    scp::poly q;
    standard_complex_polynomials_io::get(in, q);
    res.push_back(q);
  }
  return res;
}

int seeds() {
  const char* s = std::getenv("QUELLIX_FACTOR_SEEDS");
  return s != nullptr && std::atoi(s) > 0 ? std::atoi(s) : 3;
}

// What one black-box run of a case gave: validated, and then whether its
// factor files are exactly the known factors (failures recorded as the
// test's).
struct outcome {
  bool validated = false;
  bool right = false;
};

outcome run(const known_product& c, int seed, const std::string& name) {
  const scp::poly p = product_of(c);
  standard_random_numbers::set_seed(seed);
  outcome res;
  const std::string report = text_capture::written([&](tf::file_type& f) {
    res.validated = black_box_factorization::black_box_factorization(name, f, p);
  });
  if (!res.validated) {
    EXPECT_NE(report.find("The factorization is not certified.\n"), std::string::npos)
        << c.name << ", seed " << seed;
    return res;
  }
  EXPECT_EQ(report.find("not certified"), std::string::npos) << c.name << ", seed " << seed;
  const std::vector<scp::poly> found = factor_files(name);
  EXPECT_EQ(found.size(), c.factors.size()) << c.name << ", seed " << seed;
  res.right = found.size() == c.factors.size();
  for (const auto& [f, m] : c.factors) {
    const scp::poly g = parsed(c.n, f);
    natural matches = 0;
    for (const scp::poly& q : found)
      if (proportional(q, g)) ++matches;
    EXPECT_EQ(matches, 1u) << c.name << ", seed " << seed << ": " << f;
    res.right = res.right && matches == 1;
  }
  return res;
}

TEST(FactoringKnownProducts, EveryRunIsRightOrSaysItIsNotCertified) {
  const test_support::scratch_folder folder{"known_products"};
  natural runs = 0, certified = 0;
  for (const known_product& c : cases()) {
    natural right = 0;
    for (int seed = 1; seed <= seeds(); ++seed)
      if (run(c, seed, (folder / ("p" + std::to_string(runs++))).string()).right) ++right;
    certified += right;
    // Every case is factored right under one of the seeds at least.
    EXPECT_GE(right, 1u) << c.name;
  }
  RecordProperty("runs", static_cast<int>(runs));
  RecordProperty("certified", static_cast<int>(certified));
  std::cout << "certified and right: " << certified << " of " << runs << " runs\n";
}

// A single term (times a constant): its witness points make every term
// vanish, so that only the rounding of their coordinates tells how close
// they lie; every run is certified and right, under every seed.
TEST(FactoringKnownProducts, SingleTermsAreCertifiedUnderEverySeed) {
  const std::vector<known_product> terms = {
      {"one unknown of three", 3, {{"x1;", 1}}},
      {"nine times a square times a line", 2, {{"3*x1;", 2}, {"x2;", 1}}},
      {"multiplicities one, two and three", 3, {{"x1;", 1}, {"x2;", 2}, {"x3;", 3}}},
      {"four unknowns, a negative constant",
       4,
       {{"-2*x1;", 1}, {"x2;", 1}, {"x3;", 1}, {"x4;", 1}}},
      {"two unknowns of five", 5, {{"x2;", 1}, {"x5;", 2}}},
  };
  const test_support::scratch_folder folder{"single_terms"};
  natural runs = 0;
  for (const known_product& c : terms)
    for (int seed = 1; seed <= 40; ++seed) {
      const outcome o = run(c, seed, (folder / ("p" + std::to_string(runs++))).string());
      EXPECT_TRUE(o.validated && o.right) << c.name << ", seed " << seed;
    }
}

}  // namespace test_factoring_known_products
