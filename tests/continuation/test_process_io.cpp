// The output levels of tracing: which writer writes at which code, and the
// layouts of their lines.
#include <gtest/gtest.h>

#include <string>

#include "continuation/process_io.hpp"

namespace test_process_io {

using namespace quellix;
using process_io::output_code;

// The output code belongs to process_io, not to the fixture, so a code set in one test would still
// hold in the next if TearDown did not reset it. Each test gets a fresh string file. Text
// accumulates in it, so tests that compare several codes create further files.
class ProcessIo : public ::testing::Test {
 protected:
  void SetUp() override { text_files::create_string(file); }
  void TearDown() override { process_io::initialise(); }
  text_files::file_type file;
};

// Paired by index with the letters in LettersOfTheCodes, so the two arrays must keep the same
// order and length.
const output_code all_codes[] = {output_code::nil, output_code::s,  output_code::p,
                                 output_code::c,   output_code::sp, output_code::sc,
                                 output_code::pc,  output_code::spc};

standard_complex_solutions::solution point() {
  standard_complex_solutions::solution s(1);
  s.t = {0.5, 0.0};
  s.v(1) = {2.0, -1.0};
  return s;
}

// Calls initialise itself, because the fixture does so only after a test; the result then does not
// depend on what ran before.
TEST_F(ProcessIo, StartsAtNil) {
  process_io::initialise();
  EXPECT_EQ(process_io::get_output_code(), output_code::nil);
  process_io::set_output_code(output_code::pc);
  EXPECT_EQ(process_io::get_output_code(), output_code::pc);
}

// The letters serve as the expected answer: at k = 5, "sc", the solutions and the corrector must
// be traced and the predictor must not.
TEST_F(ProcessIo, LettersOfTheCodes) {
  const char* letters[] = {"", "s", "p", "c", "sp", "sc", "pc", "spc"};
  for (int k = 0; k < 8; ++k) {
    const std::string l = letters[k];
    EXPECT_EQ(process_io::traces_solutions(all_codes[k]), l.find('s') != std::string::npos);
    EXPECT_EQ(process_io::traces_predictor(all_codes[k]), l.find('p') != std::string::npos);
    EXPECT_EQ(process_io::traces_corrector(all_codes[k]), l.find('c') != std::string::npos);
  }
}

TEST_F(ProcessIo, PathNumbersAtEveryCodeButNilBlocksAlways) {
  for (output_code code : all_codes) {
    // A new file for each code, since the comparison is with the whole text and earlier lines
    // would spoil it.
    text_files::file_type f;
    text_files::create_string(f);
    process_io::set_output_code(code);
    process_io::write_path(f, 7);
    process_io::write_block(f, 12);
    // Both numbers are right-aligned in eleven places: 12 follows nine blanks here, and the 7 of
    // the path line follows ten.
    const std::string block = "#####       block         12       #####\n";
    if (code == output_code::nil)
      EXPECT_EQ(f.text(), block);
    else
      EXPECT_EQ(f.text(), "*****       path          7       *****\n" + block);
  }
}

// Under sp both the step line and the solution appear, under p the step line alone. Under sc
// nothing is written, although s is set: without the predictor's letter this writer stays silent.
TEST_F(ProcessIo, PredictedSolutionOnlyWithSolutionsAndPredictor) {
  process_io::set_output_code(output_code::sp);
  process_io::pwrite(file, 0.1, {0.5, 0.0}, point());
  EXPECT_NE(file.text().find("the predicted solution for t :\n"), std::string::npos);
  // With start position 0, rfind can match nowhere but at the front, so this checks a prefix
  // without searching the rest of the text.
  EXPECT_EQ(file.text().rfind("step :    1.00000000000000E-01  t :  5.00000000000000E-01   "
                              "0.00000000000000E+00\n",
                              0),
            0u);
  text_files::file_type g;
  text_files::create_string(g);
  process_io::set_output_code(output_code::p);
  process_io::pwrite(g, 0.1, {0.5, 0.0}, point());
  EXPECT_EQ(g.text().find("the predicted solution"), std::string::npos);
  EXPECT_EQ(std::count(g.text().begin(), g.text().end(), '\n'), 1);
  text_files::file_type h;
  text_files::create_string(h);
  process_io::set_output_code(output_code::sc);
  process_io::pwrite(h, 0.1, {0.5, 0.0}, point());
  EXPECT_EQ(h.text(), "");
}

TEST_F(ProcessIo, CorrectorMeasuresInTheShortLayout) {
  process_io::set_output_code(output_code::c);
  process_io::cwrite(file, 1.0E-3, 1.0E-4, 1.0E-5, 1.0E-6);
  EXPECT_EQ(file.text(),
            "correction (a&r):  1.000E-03  1.000E-04 residual (a&r):  1.000E-05  1.000E-06\n");
  // The overload for rcond and multiplicity appends to the same file, hence a search here instead
  // of a comparison with the whole text.
  process_io::cwrite(file, 0.25, 3);
  EXPECT_NE(file.text().find("rcond :  2.50000000000000E-01  multiplicity : 3\n"),
            std::string::npos);
  text_files::file_type g;
  text_files::create_string(g);
  process_io::set_output_code(output_code::sp);
  process_io::cwrite(g, 1.0E-3, 1.0E-4, 1.0E-5, 1.0E-6);
  EXPECT_EQ(g.text(), "");
}

TEST_F(ProcessIo, SolutionsAndStatistics) {
  process_io::set_output_code(output_code::p);
  process_io::swrite(file, point());
  EXPECT_EQ(file.text(), "");
  process_io::set_output_code(output_code::s);
  process_io::swrite(file, point());
  EXPECT_EQ(file.text().rfind("t :  5.00000000000000E-01", 0), 0u);
  EXPECT_EQ(file.text().back(), '\n');

  text_files::file_type g;
  text_files::create_string(g);
  process_io::set_output_code(output_code::nil);
  // This overload, told apart by the step number in front, writes even at nil, as do the
  // statistics. It takes the step size before t but prints t first, and of t just the real part:
  // 0.25 appears, 0.5 does not.
  process_io::pwrite(g, 3, 0.01, {0.25, 0.5});
  process_io::write_statistics(g, 12, 3, 25, 25);
  process_io::write_total_statistics(g, 1, 2, 3, 4);
  EXPECT_EQ(g.text(), "step# 3  t =   2.500E-01  step =   1.000E-02\n" + std::string(54, '#') +
                          "\n"
                          "number of steps      :         12\n"
                          "number of failures   :          3\n"
                          "number of iterations :         25\n"
                          "number of systems    :         25\n"
                          "total number of steps      :          1\n"
                          "total number of failures   :          2\n"
                          "total number of iterations :          3\n"
                          "total number of systems    :          4\n");
}

}  // namespace test_process_io
