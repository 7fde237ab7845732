// The menus around polynomial continuation: the output levels with the
// output code each sets, the loop over the continuation parameters with the
// table on the file, and the offer to move start solutions off t = 1.
#include <gtest/gtest.h>

#include <string>

#include "continuation/continuation_parameters.hpp"
#include "continuation/drivers_for_poly_continuation.hpp"
#include "continuation/process_io.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/text_files.hpp"

namespace {

using namespace quellix;
using namespace quellix_test;
namespace dpc = drivers_for_poly_continuation;
namespace sl = standard_complex_solutions::list_of_solutions;
using process_io::output_code;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

class ContinuationMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    continuation_parameters::initialise();
    process_io::initialise();
    text_files::create_string(file);
  }
  void TearDown() override {
    continuation_parameters::initialise();
    process_io::initialise();
  }
  text_files::file_type file;
};

const std::string banner = "****************** CURRENT CONTINUATION PARAMETERS *****************\n";
const std::string stars = std::string(68, '*') + "\n";
const std::string invalid = "Invalid alternative.  Please try again : ";

TEST_F(ContinuationMenus, EveryOutputLevelSetsItsCodeAndWritesItsLine) {
  const std::string menu = golden("output_level_menu.expected");
  const output_code codes[] = {output_code::nil, output_code::nil, output_code::s,
                               output_code::p,   output_code::c,   output_code::sp,
                               output_code::sc,  output_code::pc,  output_code::spc};
  for (natural k = 0; k <= 8; ++k) {
    SCOPED_TRACE("answer " + std::to_string(k));
    text_files::create_string(file);
    process_io::set_output_code(output_code::spc);
    natural chosen = 99;
    const std::string said =
        transcript(std::to_string(k) + "\n", [&] { chosen = dpc::driver_for_process_io(file); });
    EXPECT_EQ(said, menu);
    EXPECT_EQ(chosen, k);
    EXPECT_EQ(process_io::get_output_code(), codes[k]);
    // The chosen line of the menu, as shown: 65 characters.
    const std::size_t at = menu.find("  " + std::to_string(k) + " : ");
    const std::string line = menu.substr(at, 65);
    EXPECT_EQ(file.text(), "\nOUTPUT INFORMATION DURING CONTINUATION :\n" + line + "\n");
  }
}

TEST_F(ContinuationMenus, AnAnswerOutsideTheMenuIsAskedAgain) {
  natural chosen = 99;
  const std::string said =
      transcript("9\nx\n3\n", [&] { chosen = dpc::driver_for_process_io(file); });
  EXPECT_EQ(said, golden("output_level_menu.expected") + invalid + invalid);
  EXPECT_EQ(chosen, 3);
  EXPECT_EQ(process_io::get_output_code(), output_code::p);
}

TEST_F(ContinuationMenus, TheParameterLoopShowsTheTableUntilZeroAndWritesTheLastOne) {
  const std::string prompt = "Type a number to change (0 to exit), preceded by i for info : ";
  const std::string said =
      transcript("1\n2\n0\n", [&] { dpc::driver_for_continuation_parameters(file); });
  const std::string first = banner + golden("continuation_parameters_table.expected") + stars;
  const std::string second =
      banner + golden("continuation_parameters_table_tune2.expected") + stars;
  EXPECT_EQ(said, first + prompt + "  condition parameter : " + second + prompt);
  EXPECT_EQ(file.text(), "\n" + second);
  EXPECT_EQ(continuation_parameters::current().condition, 2);
}

solution_list at(std::initializer_list<complex_number> ts) {
  solution_list first, last;
  for (const complex_number& t : ts) {
    solution s(1);
    s.t = t;
    standard_complex_solutions::append(first, last, s);
  }
  return first;
}

const std::string question =
    "The first solution has continuation parameter t = 1.0.\n"
    "By default, the continuation goes from t = 0.0 to 1.0.\n"
    "Do you want to change t ? (y/n) ";

TEST_F(ContinuationMenus, StartSolutionsAtOneMayMoveEveryT) {
  solution_list sols = at({{1.0, 0.0}, {0.5, 0.0}});
  const std::string said =
      transcript("y\n0.25\n-1\n", [&] { dpc::check_continuation_parameter(sols); });
  EXPECT_EQ(said, question + "Give real part of t (by default, type 0) : " +
                      "Give imaginary part of t (by default, type 0) : ");
  for (auto l = sols; !sl::is_null(l); l = sl::tail_of(l)) {
    EXPECT_EQ(sl::head_of(l)->t.re, 0.25);
    EXPECT_EQ(sl::head_of(l)->t.im, -1.0);
  }
  standard_complex_solutions::deep_clear(sols);
}

TEST_F(ContinuationMenus, NoChangeOfTUnlessAskedAtExactlyOne) {
  solution_list kept = at({{1.0, 0.0}, {0.5, 0.0}});
  EXPECT_EQ(transcript("n\n", [&] { dpc::check_continuation_parameter(kept); }), question);
  EXPECT_EQ(sl::head_of(kept)->t.re, 1.0);
  EXPECT_EQ(sl::head_of(sl::tail_of(kept))->t.re, 0.5);
  // A first t off 1 + 0i asks nothing, nor does an empty list.
  solution_list off = at({{1.0, 0.5}});
  EXPECT_EQ(transcript("", [&] { dpc::check_continuation_parameter(off); }), "");
  EXPECT_EQ(sl::head_of(off)->t.im, 0.5);
  solution_list empty;
  EXPECT_EQ(transcript("", [&] { dpc::check_continuation_parameter(empty); }), "");
  standard_complex_solutions::deep_clear(kept);
  standard_complex_solutions::deep_clear(off);
}

}  // namespace
