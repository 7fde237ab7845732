// The interactive deflation dialogues, driven by input scripts: the
// transcripts on the current output and the reports on the file are golden
// texts compared in full.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "newton/standard_deflation_dialogues.hpp"
#include "newton_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace test_standard_deflation_dialogues {

using namespace newton_test;
namespace sdm = quellix::standard_deflation_methods;
using quellix::standard_complex_poly_systems::poly_sys;

// x is a double root: the Jacobian matrix has rank 1 at (x, 1) for small x
// (with the rank tolerance 0.1).
const char* const double_root = "x^2; y - 1;";
constexpr double tol = 0.1;

// What a dialogue writes on the current output and on its file.
struct run {
  std::string said;
  std::string filed;
};

run dialogue(const std::string& input, const std::function<void(text_files::file_type&)>& talk) {
  text_files::file_type in, out, file;
  text_files::open_string(in, input);
  text_files::create_string(out);
  text_files::create_string(file);
  {
    text_files::redirect_input reading(in);
    text_files::redirect_output writing(out);
    talk(file);
  }
  return {out.text(), file.text()};
}

class DeflationDialogues : public ::testing::Test {
 protected:
  void SetUp() override {
    standard_random_numbers::set_seed(1234);
    p = system_of(2, 2, double_root);
    name_x_and_y();
  }
  static void name_x_and_y() {
    symbol_table::clear();
    symbol_table::init(2);
    symbol_table::add(symbol_table::create("x"));
    symbol_table::add(symbol_table::create("y"));
  }
  void TearDown() override { symbol_table::clear(); }
  poly_sys p;
  const standard_complex_vectors::vector start = real_vector({0.01, 1.0});
};

TEST_F(DeflationDialogues, AnsweringNoToEveryQuestionWritesTheGivenSystem) {
  const run r = dialogue(
      "n\nn\nn\n", [&](auto& file) { sdm::interactive_symbolic_deflation(file, p, start, tol); });
  EXPECT_EQ(r.said, golden("deflation_dialogue_no.expected"));
  EXPECT_EQ(r.filed, golden("deflation_dialogue_no_file.expected"));
  EXPECT_NE(r.filed.find("\nDEFLATED SYSTEM #1 :\n"), std::string::npos);
}

// The values of the lines that start with label, in order.
std::vector<double> values_after(const std::string& text, const std::string& label) {
  std::vector<double> r;
  for (std::size_t at = text.find("\n" + label); at != std::string::npos;
       at = text.find("\n" + label, at + 1))
    r.push_back(std::stod(text.substr(at + 1 + label.size())));
  return r;
}

// x is a triple root of x^3, y - 1: two corank-one deflations, then three
// Newton steps on the twice deflated system, which converge: the
// multipliers of the second level are fitted from its own equations.
TEST_F(DeflationDialogues, TwoCorankOneDeflationsChainTheSecondOnTheFirst) {
  const poly_sys triple = system_of(2, 2, "x^3; y - 1;");
  name_x_and_y();
  const run r = dialogue("n\ny\ny\ny\ny\ny\ny\nn\ny\ny\ny\nn\nn\nn\n", [&](auto& file) {
    sdm::interactive_symbolic_deflation(file, triple, real_vector({0.05, 1.0}), tol);
  });
  EXPECT_EQ(r.said, golden("deflation_dialogue_corank_one.expected"));
  EXPECT_EQ(r.filed, golden("deflation_dialogue_corank_one_file.expected"));
  const std::string second = r.said.substr(r.said.find("k = 2"));
  const std::vector<double> multipliers =
      values_after(second, "Residual of multiplier computation :");
  ASSERT_EQ(multipliers.size(), 1u);
  EXPECT_LT(multipliers[0], 0.1) << "the fit of the second level's multipliers";
  const std::vector<double> errors = values_after(second, "error : ");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_LT(errors[0], 1.0E-3) << "the first step moves by about x, not by a jump";
  EXPECT_LT(errors[2], 1.0E-10);
}

TEST_F(DeflationDialogues, AnEmptyListAsksForTheStartAndHandlesOneRoot) {
  const run r = dialogue("0.01 0.0 1.0 0.0\nn\nn\nn\n", [&](auto& file) {
    sdm::interactive_symbolic_deflation(file, p, solution_list{}, tol);
  });
  EXPECT_EQ(r.said.rfind("Give 2 complex numbers to start at :\n", 0), 0u);
  EXPECT_EQ(r.said.find("Move on to root #"), std::string::npos);
  // The same dialogue as from the point given.
  standard_random_numbers::set_seed(1234);
  const run one = dialogue(
      "n\nn\nn\n", [&](auto& file) { sdm::interactive_symbolic_deflation(file, p, start, tol); });
  EXPECT_EQ(r.filed, one.filed);
  EXPECT_EQ(r.said.substr(r.said.find('\n') + 1),
            one.said.substr(0, one.said.find("Do you want to continue ? (y/n) ")) +
                "Do you want to continue on this root ? (y/n) ");
}

TEST_F(DeflationDialogues, AListOfThreeRootsAsksToMoveOnAfterTheFirst) {
  solution_list sols =
      list_of({make_solution({{0.01, 0.0}, {1.0, 0.0}}), make_solution({{0.02, 0.0}, {1.0, 0.0}}),
               make_solution({{0.03, 0.0}, {1.0, 0.0}})});
  list_guard keep{sols};
  run r = dialogue("n\nn\nn\nn\n",
                   [&](auto& file) { sdm::interactive_symbolic_deflation(file, p, sols, tol); });
  EXPECT_EQ(r.said.substr(r.said.size() - 27), "Move on to root #2 ? (y/n) ");
  EXPECT_NE(r.filed.find("DEFLATED SYSTEM #1 :"), std::string::npos);
  EXPECT_EQ(r.filed.find("DEFLATED SYSTEM #2 :"), std::string::npos);
  // Deflated on the first root, the second starts again from p.
  r = dialogue("n\ny\nn\nn\nn\ny\nn\nn\nn\nn\n",
               [&](auto& file) { sdm::interactive_symbolic_deflation(file, p, sols, tol); });
  EXPECT_NE(r.filed.find("DEFLATED SYSTEM #1 :\n 5  4\n"), std::string::npos);
  EXPECT_NE(r.filed.find("DEFLATED SYSTEM #2 :\n 2  2\n"), std::string::npos);
  EXPECT_NE(r.said.find("Move on to root #3 ? (y/n) "), std::string::npos);
}

TEST_F(DeflationDialogues, TheAlgorithmicDialogueRefusesAFourthDeflation) {
  const run r = dialogue("n\ny\nn\ny\nn\ny\nn\ny\nn\n", [&](auto& file) {
    sdm::interactive_algorithmic_deflation(file, p, start, tol);
  });
  EXPECT_EQ(r.said, golden("deflation_dialogue_algorithmic.expected"));
  EXPECT_EQ(r.filed, golden("deflation_dialogue_algorithmic_file.expected"));
}

}  // namespace test_standard_deflation_dialogues
