// Job 169 of the path-tracking and witness-set band: the witness set of one
// polynomial of the systems container written to a named file; and the
// numbers outside the band.
#include <gtest/gtest.h>

#include <complex>
#include <fstream>
#include <sstream>
#include <string>

#include "../common/scratch_folder.hpp"
#include "components/hypersurface_witness_sets_io.hpp"
#include "components/witness_sets_io.hpp"
#include "gateway/quellix.h"
#include "gateway/use_track.hpp"
#include "gateway_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"

namespace {

using namespace gateway_test;
namespace tf = quellix::text_files;

class WitnessSetJob : public Gateway {
 protected:
  // The container holds these polynomials in the unknowns x and y.
  static void store(const std::string& text, quellix::natural m) {
    quellix::symbol_table::init(2);
    quellix::systems_container::initialize(
        quellix::standard_complex_poly_strings::parse(m, 2, text));
  }
  // Job 169 on polynomial k and the file name.
  static outcome job(int k, const std::string& name) {
    auto b = codes(name);
    int a[2] = {k, static_cast<int>(b.size())};
    return run(169, a, b.data());
  }
  quellix::test_support::scratch_folder folder{"use_track"};
  const std::string name = (folder / "witness").string();
};

// A cubic in two unknowns: a witness set of 3 points in the 3 unknowns of
// the embedded system, the same file as the silent root finder to the
// accuracy 1e-10 writes from the same random numbers.
TEST_F(WitnessSetJob, CubicInTwoUnknownsHasThreeWitnessPoints) {
  store("x^2 - 1; x^3 + x*y^2 - 2*y + 1;", 2);
  std::ofstream(name) << "an older file of this name\n";
  quellix::standard_random_numbers::set_seed(169);
  const outcome r = job(2, name);
  EXPECT_EQ(r.result, 0) << r.output;
  EXPECT_EQ(r.output, "");
  const std::string text = contents(name);
  EXPECT_EQ(text.rfind(" 3\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nTHE SOLUTIONS :\n3 3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("solution 3 :\n"), std::string::npos);
  EXPECT_EQ(text.find("solution 4 :"), std::string::npos);
  EXPECT_EQ(text.find("older"), std::string::npos);
  EXPECT_NE(text.find("Witness set computation succeeded.\n"), std::string::npos) << text;

  quellix::standard_random_numbers::set_seed(169);
  const std::string direct = text_capture::written([](tf::file_type& f) {
    (void)quellix::hypersurface_witness_sets_io::call_root_finder(
        f, quellix::systems_container::retrieve_poly(2), false, 1.0E-10);
  });
  EXPECT_EQ(text, direct);
}

// The C function of the job: the same file from the same random numbers.
TEST_F(WitnessSetJob, CFunctionRunsTheJob) {
  store("x^2 - 1; x^3 + x*y^2 - 2*y + 1;", 2);
  quellix::standard_random_numbers::set_seed(169);
  ASSERT_EQ(job(2, name).result, 0);
  const std::string by_job = contents(name);
  std::string c_name = name;
  quellix::standard_random_numbers::set_seed(169);
  int result = -1;
  (void)text_capture::messages([&] {
    result = hypersurface_witness_set(2, static_cast<int>(c_name.size()), c_name.data());
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(contents(name), by_job);
  const std::string said = text_capture::messages([&] {
    result = hypersurface_witness_set(3, static_cast<int>(c_name.size()), c_name.data());
  });
  EXPECT_EQ(result, 19);
  EXPECT_EQ(said, "Exception raised at hypersurface witness set computation.\n");
}

// A polynomial number outside the container, an empty container, an empty
// name and a constant polynomial all fail with the job's line and 19.
TEST_F(WitnessSetJob, FailuresGiveTheLineAndNineteen) {
  const std::string line = "Exception raised at hypersurface witness set computation.\n";
  const outcome empty = job(1, name);
  EXPECT_EQ(empty.result, 19);
  EXPECT_EQ(empty.output, line);
  store("x^2 - 1; 3;", 2);
  for (int k : {0, 3, -1}) {
    const outcome r = job(k, name);
    EXPECT_EQ(r.result, 19) << k;
    EXPECT_EQ(r.output, line) << k;
  }
  int a[2] = {1, 0};
  int b[1] = {0};
  const outcome unnamed = run(169, a, b);
  EXPECT_EQ(unnamed.result, 19);
  EXPECT_EQ(unnamed.output, line);
  const outcome without_a = run(169, nullptr, b);
  EXPECT_EQ(without_a.result, 169);
  EXPECT_EQ(without_a.output, exception_line(169));
  const outcome constant = job(2, name);
  EXPECT_EQ(constant.result, 19);
  EXPECT_EQ(constant.output, line);
  EXPECT_EQ(contents(name), "");  // made, then nothing written to it
}

// x^D + y - 1 for high degrees D: the job either writes D points on the
// curve (relative residual |x^D + y - 1| / (|x|^D + |y| + 1) at most 1e-8)
// or fails with 19 and says the accuracy is not reached.
TEST_F(WitnessSetJob, HighDegreesGiveRightPointsOrNineteen) {
  for (const int d : {20, 150, 250}) {
    store("x^" + std::to_string(d) + " + y - 1; x;", 2);
    quellix::standard_random_numbers::set_seed(169);
    const outcome r = job(1, name);
    const std::string text = contents(name);
    if (r.result != 0) {
      EXPECT_EQ(r.result, 19) << d;
      EXPECT_NE(text.find("The required accuracy is not reached.\n"), std::string::npos) << d;
      continue;
    }
    EXPECT_NE(text.find("Witness set computation succeeded.\n"), std::string::npos) << d;
    tf::file_type in;
    tf::open_string(in, text);
    quellix::standard_complex_poly_systems::link_to_poly_sys lp;
    quellix::standard_complex_solutions::solution_list sols;
    quellix::natural k = 0;
    quellix::witness_sets_io::standard_read_embedding(in, lp, sols, k);
    EXPECT_EQ(quellix::standard_complex_solutions::list_of_solutions::length_of(sols),
              static_cast<quellix::natural>(d));
    for (auto s = sols; !quellix::standard_complex_solutions::list_of_solutions::is_null(s);
         s = quellix::standard_complex_solutions::list_of_solutions::tail_of(s)) {
      const auto& v = quellix::standard_complex_solutions::list_of_solutions::head_of(s)->v;
      const std::complex<double> x(v(1).re, v(1).im), y(v(2).re, v(2).im);
      const double res =
          std::abs(std::pow(x, d) + y - 1.0) / (std::pow(std::abs(x), d) + std::abs(y) + 1.0);
      EXPECT_LE(res, 1e-8) << d;
    }
    quellix::standard_complex_solutions::deep_clear(sols);
  }
}

// The numbers outside the band.
TEST_F(WitnessSetJob, OtherNumbersAreInvalid) {
  for (int k : {-1, 22, 150}) {
    int result = 0;
    const std::string said =
        text_capture::messages([&] { result = quellix::use_track(k, nullptr, nullptr, nullptr); });
    EXPECT_EQ(result, 1) << k;
    EXPECT_EQ(said, invalid_line) << k;
  }
}

}  // namespace
