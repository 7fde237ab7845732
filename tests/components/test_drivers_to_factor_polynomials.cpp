// The factorization driver of one polynomial: its reports on a file and on
// standard output for both routes (golden files with the timing figures
// masked), the factor files, the black-box entry, and the dialogue with a
// scripted standard input and a fixed seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../common/seeded_random.hpp"
#include "../common/text_capture.hpp"
#include "components/black_box_factorization.hpp"
#include "components/drivers_to_factor_polynomials.hpp"
#include "components/hypersurface_sample_grids.hpp"
#include "hypersurface_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"

namespace test_drivers_to_factor_polynomials {

using namespace quellix;
namespace dfp = drivers_to_factor_polynomials;
namespace scp = standard_complex_polynomials;
namespace tf = text_files;
namespace srn = standard_random_numbers;

// The text follows the parser's form: it ends in a semicolon and names its unknowns x1, x2 and so
// on.
scp::poly poly_of(natural n, const std::string& text) {
  return witness_test::poly_in(hypersurface_test::xs(n), text);
}

// Binary mode keeps the line ends as they were written, so that comparisons are exact. A file that
// can't be opened gives an empty string, not an exception, and the test then fails on the text.
std::string disk_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The figures of the timing blocks and of the five lines of user times
// replaced by <time>.
std::string masked(const std::string& text) {
  // Each head is matched with its exact padding before the colon. A label that changes in the
  // driver is no longer masked, and its timing figure then shows up as a golden difference.
  static const std::vector<std::string> heads = {"The elapsed time in seconds was ",
                                                 "User time for finding the factorization   : ",
                                                 "User time for linear traces certification : ",
                                                 "User time for interpolation at factors    : ",
                                                 "User time for multiplication validation   : ",
                                                 "Total elapsed user time for all stages    : "};
  std::istringstream in(text);
  std::string line, out;
  while (std::getline(in, line)) {
    // Searching backwards from position 0 can only match at the start of the line, so this is a
    // prefix test. A head in the middle of a line is left alone.
    for (const std::string& h : heads)
      if (line.rfind(h, 0) == 0) line = h + "<time>";
    out += line + "\n";
  }
  // getline drops the line ends and the loop adds one after each line, so a text without a final
  // one has gained it: "a\nb" became "a\nb\n" and loses the last character here. The test for an
  // empty text comes first because back() needs a character.
  if (!text.empty() && text.back() != '\n') out.pop_back();
  return out;
}

// The number after label, up to the full stop that ends its line.
double number_after(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  // No residual or certificate is negative, so -1.0 marks a missing label. A check for at least
  // 0.0 beside the upper bound tells a missing line from a small figure.
  if (at == std::string::npos) return -1.0;
  // stod skips leading blanks and stops at the first character that can't continue the number, so
  // a closing full stop after an exponent does no harm. It throws when no number follows the
  // label.
  return std::stod(text.substr(at + label.size()));
}

// The symbol table, the random number generator and the sample grids are shared by the whole
// process, so the fixture resets them around each test. Without this, the result of one test would
// depend on those run before it.
class FactorDrivers : public ::testing::Test {
 protected:
  void SetUp() override {
    symbol_table::clear();
    // The random lines, and with them the figures in the golden files, depend on this seed.
    // Changing it means making the golden files anew.
    srn::set_seed(86);
  }
  void TearDown() override {
    hypersurface_sample_grids::clear();
    srn::initialise();
    symbol_table::clear();
    // Removing a file that doesn't exist is no error, so names may be registered for files a test
    // expects not to be written.
    for (const std::string& f : made_) std::filesystem::remove(f);
  }
  std::string scratch(const std::string& name) {
    const std::string f = testing::TempDir() + "/factor_" + name;
    // A file left by an interrupted run is removed at once, so that the test can't mistake it for
    // its own output.
    std::filesystem::remove(f);
    made_.push_back(f);
    return f;
  }
  // Registers name_f1 .. name_fk for removal.
  void factor_files(const std::string& name, int k) {
    for (int i = 1; i <= k; ++i) made_.push_back(name + "_f" + std::to_string(i));
  }
  // The text against the golden file; the text itself is kept next to the
  // scratch files when they differ.
  void expect_golden(const std::string& text, const std::string& name) {
    const std::string want = text_capture::golden(name);
    EXPECT_EQ(text, want) << name;
    // The temporary stream closes at the end of the statement, so the file is complete. It isn't
    // entered in made_ and thus outlives TearDown, ready to be compared with the golden file.
    if (text != want) std::ofstream(testing::TempDir() + "/" + name) << text;
  }
  std::vector<std::string> made_;
};

std::string report_of(const std::function<void(tf::file_type&)>& run) {
  return text_capture::written(run);
}

TEST_F(FactorDrivers, BlackBoxFactorsTheGivenPolynomialCombinatorially) {
  const std::string name = scratch("lines");
  // One more than the two factors expected: if a wrong third file appears, the test fails but
  // still cleans up.
  factor_files(name, 3);
  // The product is 2*x1^2 - 2*x2^2 + 2*x1 + 6*x2 - 4. The leading 2 shows whether the report
  // prints p itself or a version scaled to leading coefficient 1.
  const scp::poly p = poly_of(2, "2*(x1 + x2 - 1)*(x1 - x2 + 2);");
  bool validated = false;
  const std::string report = report_of([&](tf::file_type& f) {
    validated = black_box_factorization::black_box_factorization(name, f, p);
  });
  EXPECT_TRUE(validated);
  // The polynomial as given, not normalised.
  const std::string head =
      "1 2\n" +
      text_capture::written([&](tf::file_type& f) { standard_complex_polynomials_io::put(f, p); }) +
      "\n\n";
  EXPECT_EQ(report.rfind(head, 0), 0u) << report;
  EXPECT_NE(head.find("2*x1^2"), std::string::npos) << head;
  const double residual = number_after(report, "Validation by multiplied factors :");
  EXPECT_GE(residual, 0.0);
  EXPECT_LT(residual, 1.0e-8);
  EXPECT_EQ(report.find("Maximal difference certificate : "), std::string::npos);
  // No certificate line and a time of exactly zero show that the stage of linear traces was not
  // run on this route. The check uses the unmasked report, since masking would hide the zero.
  EXPECT_NE(report.find("User time for linear traces certification :  0h 0m 0s  0ms\n"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(name + "_f1"));
  EXPECT_TRUE(std::filesystem::exists(name + "_f2"));
  EXPECT_FALSE(std::filesystem::exists(name + "_f3"));
  expect_golden(masked(report), "factor_black_box_two_lines.expected");
  // Each factor file: one polynomial in two unknowns, a term a line, which
  // reads back.
  for (int i = 1; i <= 2; ++i) {
    const std::string text = disk_file(name + "_f" + std::to_string(i));
    EXPECT_EQ(text.rfind("1  2\n+", 0), 0u) << text;
    tf::file_type in;
    // The reader takes a bare polynomial, so the first line with the two counts is cut off before
    // the text is opened.
    tf::open_string(in, text.substr(text.find('\n') + 1));
    scp::poly q;
    standard_complex_polynomials_io::get(in, q);
    EXPECT_EQ(scp::degree(q), 1);
  }
}

TEST_F(FactorDrivers, BlackBoxWithoutWitnessPointsWritesNoFactorFile) {
  const std::string name = scratch("constant");
  factor_files(name, 1);
  // A nonzero constant has no zeros, so no line can meet its hypersurface and every attempt must
  // fail. The term with coefficient 0 drops out, as the expected "3;" shows.
  const scp::poly p = poly_of(2, "3 + 0*x1*x2;");
  // Starting from true, the variable can only end as false if the call really returned false.
  bool validated = true;
  const std::string report = report_of([&](tf::file_type& f) {
    validated = black_box_factorization::black_box_factorization(name, f, p);
  });
  EXPECT_FALSE(validated);
  const std::string failed = "Failed to compute witness points.\n";
  const std::string again = "The factorization is not validated: new random lines.\n";
  // Three attempts in all: the first two failures are each followed by the message about new
  // lines, the third by the closing one.
  EXPECT_EQ(report, "1 2\n3;\n\n" + failed + again + failed + again + failed +
                        "The factorization is not certified.\n");
  EXPECT_FALSE(std::filesystem::exists(name + "_f1"));
}

// An irreducible sextic: of the 31 candidates holding point 1 below the
// full set, the first 16 rejected are reported and the others counted.
TEST_F(FactorDrivers, TheCombinatorialReportCountsRejectionsBeyondSixteen) {
  // Replaces the seed of SetUp, and has to come before the driver draws its random lines.
  srn::set_seed(7);
  const scp::poly p = poly_of(2, "x1^6 + x2^6 + x1*x2 - 1;");
  dfp::link_to_poly_sys factors;
  double residual = 1.0;
  const std::string report = report_of([&](tf::file_type& f) {
    (void)dfp::driver_to_factor(f, false, false, 2, p, factors, residual);
  });
  std::size_t shown = 0;
  // The search resumes one character after the last hit, so each rejection is counted once.
  for (std::size_t at = report.find("  Rejected factor :"); at != std::string::npos;
       at = report.find("  Rejected factor :", at + 1))
    ++shown;
  EXPECT_EQ(shown, 16u) << report;
  // A degree of 6 gives 6 points. With point 1 fixed, the other five allow 2^5 = 32 subsets;
  // without the full set 31 remain, and 31 - 16 = 15 are only counted.
  EXPECT_NE(report.find("  Accepted factor : 1 2 3 4 5 6\nRejected candidates not shown : 15\n"),
            std::string::npos)
      << report;
  EXPECT_LT(residual, 1.0e-8);
}

// x1^15 + x2^15 - 1: more points than the combinatorial search takes, so
// the monodromy loops group them, into one group, which is p itself.
TEST_F(FactorDrivers, MoreThanFourteenPointsAreGroupedByMonodromy) {
  srn::set_seed(7);
  const scp::poly p = poly_of(2, "x1^15 + x2^15 - 1;");
  const std::string name = scratch("fermat15");
  factor_files(name, 2);
  bool validated = false;
  const std::string report = report_of([&](tf::file_type& f) {
    validated = black_box_factorization::black_box_factorization(name, f, p);
  });
  EXPECT_TRUE(validated) << report;
  EXPECT_NE(report.find("More than 14 points: grouped by monodromy loops.\n"), std::string::npos);
  EXPECT_NE(report.find("One factor of degree deg(p): p itself.\n"), std::string::npos);
  // This message belongs to the combinatorial search, so its absence confirms that no candidates
  // were tried.
  EXPECT_EQ(report.find("Rejected factor"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(name + "_f1"));
  EXPECT_FALSE(std::filesystem::exists(name + "_f2"));
}

TEST_F(FactorDrivers, AnIrreduciblePolynomialIsOneFactor) {
  const scp::poly p = poly_of(2, "x1*x2 - 1;");
  dfp::link_to_poly_sys factors;
  bool fail = true;
  const std::string report = report_of(
      [&](tf::file_type& f) { fail = dfp::driver_to_factor(f, false, false, 2, p, factors); });
  ASSERT_FALSE(fail);
  // Both assertions stop the test here on failure, because the lines below dereference factors.
  ASSERT_TRUE(factors);
  EXPECT_EQ(factors->length(), 1);
  EXPECT_NE(report.find("factor 1 :"), std::string::npos);
  EXPECT_NE(report.find("with multiplicity = 1\n"), std::string::npos);
  EXPECT_EQ(report.find("factor 2 :"), std::string::npos);
  EXPECT_LT(number_after(report, "Validation by multiplied factors :"), 1.0e-8);
  const std::string name = scratch("hyperbola");
  factor_files(name, 2);
  dfp::write_factors(name, *factors);
  EXPECT_TRUE(std::filesystem::exists(name + "_f1"));
  EXPECT_FALSE(std::filesystem::exists(name + "_f2"));
}

TEST_F(FactorDrivers, ASquareIsOneFactorOfMultiplicityTwoOnTheMonodromyRoute) {
  // On a general line the two zeros of the square coincide, so a single point of multiplicity 2
  // stands for the whole polynomial of degree 2.
  const scp::poly p = poly_of(2, "(x1 + x2 - 1)*(x1 + x2 - 1);");
  dfp::link_to_poly_sys factors;
  const std::string report = report_of(
      [&](tf::file_type& f) { (void)dfp::driver_to_factor(f, false, true, 2, p, factors); });
  ASSERT_TRUE(factors);
  EXPECT_EQ(factors->length(), 1);
  EXPECT_NE(report.find("with multiplicity = 2\n"), std::string::npos);
  EXPECT_EQ(report.find("with multiplicity = 1\n"), std::string::npos);
  const double certificate = number_after(report, "Maximal difference certificate : ");
  EXPECT_GE(certificate, 0.0);
  EXPECT_LT(certificate, 1.0e-8);
  // The product of the factor squared gives p back.
  EXPECT_LT(number_after(report, "Validation by multiplied factors :"), 1.0e-8);
  expect_golden(masked(report), "factor_square_monodromy.expected");
}

TEST_F(FactorDrivers, FactorFilesAreNumberedWithoutLeadingZeros) {
  const std::string name = scratch("ten");
  factor_files(name, 10);
  // The name a zero-padded number would give is registered too, so that a wrong file doesn't stay
  // behind.
  made_.push_back(name + "_f010");
  dfp::poly_sys factors(1, 10);
  for (integer i = 1; i <= 10; ++i) factors(i) = poly_of(2, "x1 + " + std::to_string(i) + "*x2;");
  dfp::write_factors(name, factors);
  ASSERT_TRUE(std::filesystem::exists(name + "_f10"));
  // The coefficient 1 is written out, each term has its own line, and the header has two blanks
  // between the counts.
  EXPECT_EQ(disk_file(name + "_f10"), "1  2\n+1*x1\n+10*x2;\n");
  // A file of that name is replaced.
  dfp::write_factors(name, factors);
  // Had the second call appended instead, the text would now stand in the file twice.
  EXPECT_EQ(disk_file(name + "_f10"), "1  2\n+1*x1\n+10*x2;\n");
}

TEST_F(FactorDrivers, MaximalCoefficientNormIsTheLargestAbsval) {
  EXPECT_EQ(dfp::maximal_coefficient_norm(scp::poly{}), 0.0);
  // The absolute value used is |re| + |im|: 3 - 4*i counts 3 + 4 = 7, where the modulus would be
  // 5. The other coefficients give 1 and 2.
  EXPECT_EQ(dfp::maximal_coefficient_norm(poly_of(2, "x1 + (3 - 4*i)*x2 - 2;")), 7.0);
}

// What the action says on the current output, reading the script.
std::string said(const std::string& script, const std::function<void()>& action) {
  // The two files are declared before the redirections, so they are destroyed after them and stay
  // valid as long as the streams point to them.
  tf::file_type in, out;
  tf::open_string(in, script);
  tf::create_string(out);
  tf::redirect_input reading(in);
  tf::redirect_output writing(out);
  action();
  return out.text();
}

TEST_F(FactorDrivers, TheDialogueOnStandardOutputWithTheCombinatorialMethod) {
  const test_support::seeded_random seed(86);  // names the seed of a failure
  srn::set_seed(static_cast<integer>(seed.seed));
  // The answers in order: no input file, 2 unknowns, the polynomial, no output file, and method 2,
  // the combinatorial one. An added or dropped question shifts all later answers.
  const std::string text = said("n\n2\n(x1 + x2 - 1)*(x1 - x2 + 2);\nn\n2\n",
                                [] { dfp::driver_to_factor_polynomial(); });
  expect_golden(masked(text), "factor_dialogue_traces.expected");
}

TEST_F(FactorDrivers, TheNamedDialogueReadsAFileAndReportsOnAFile) {
  const test_support::seeded_random seed(86);
  srn::set_seed(static_cast<integer>(seed.seed));
  const std::string input = scratch("input"), output = scratch("output");
  // The factor files take their name from the input file, not from the output file.
  factor_files(input, 3);
  // The temporary stream is closed at the end of this statement, so the driver finds the complete
  // file.
  std::ofstream(input) << "2\n(x1 + x2 - 1)*(x1 - x2 + 2);\n";
  const std::string text = said("y\n" + input + "\ny\n" + output + "\n1\nn\n",
                                [&] { dfp::driver_to_factor_polynomial(input); });
  expect_golden(masked(text), "factor_dialogue_file.expected");
  const std::string report = disk_file(output);
  // Method 1 in the script is the monodromy route, which is the one that reports a certificate.
  EXPECT_NE(report.find("Maximal difference certificate : "), std::string::npos);
  EXPECT_LT(number_after(report, "Validation by multiplied factors :"), 1.0e-8);
  EXPECT_TRUE(std::filesystem::exists(input + "_f1"));
  EXPECT_TRUE(std::filesystem::exists(input + "_f2"));
  EXPECT_FALSE(std::filesystem::exists(input + "_f3"));
}

}  // namespace test_drivers_to_factor_polynomials
