// The menus around polynomial continuation: the output levels with the
// output code each sets, the loop over the continuation parameters with the
// table on the file, and the offer to move start solutions off t = 1.
#include <gtest/gtest.h>

#include <string>

#include "continuation/continuation_parameters.hpp"
#include "continuation/drivers_for_poly_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/multprec_homotopy.hpp"
#include "continuation/multprec_incfix_continuation.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"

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

// x^2 - 4 from x^2 - 1, starting at 1 and -1.
void make_homotopy() {
  standard_homotopy::create(system_of({polynomial({{{1.0, 0.0}, {2}}, {{-4.0, 0.0}, {}}})}),
                            system_of({polynomial({{{1.0, 0.0}, {2}}, {{-1.0, 0.0}, {}}})}), 2,
                            complex_number{0.6, 0.8});
}

TEST_F(ContinuationMenus, TheTimedRunIsTheListContinuationFollowedByItsTimes) {
  make_homotopy();
  const standard_homotopy::functions h;
  for (bool report : {false, true}) {
    SCOPED_TRACE(report ? "reporting" : "silent");
    solution_list direct = at({{0.0, 0.0}, {0.0, 0.0}}), timed = at({{0.0, 0.0}, {0.0, 0.0}});
    sl::head_of(direct)->v(1) = {1.0, 0.0};
    sl::head_of(sl::tail_of(direct))->v(1) = {-1.0, 0.0};
    sl::head_of(timed)->v(1) = {1.0, 0.0};
    sl::head_of(sl::tail_of(timed))->v(1) = {-1.0, 0.0};
    text_files::file_type reference;
    text_files::create_string(reference);
    if (report)
      list_continuation::track(reference, h, direct, false, {1.0, 0.0});
    else
      list_continuation::track(h, direct, false, {1.0, 0.0});
    text_files::create_string(file);
    dpc::continue_(file, timed, false, report, {1.0, 0.0});
    for (auto a = direct, b = timed; !sl::is_null(a); a = sl::tail_of(a), b = sl::tail_of(b)) {
      EXPECT_EQ(sl::head_of(a)->v(1).re, sl::head_of(b)->v(1).re);
      EXPECT_EQ(sl::head_of(a)->v(1).im, sl::head_of(b)->v(1).im);
      EXPECT_EQ(sl::head_of(b)->t.re, 1.0);
    }
    EXPECT_NEAR(std::abs(sl::head_of(timed)->v(1).re), 2.0, 1e-12);
    const std::string& text = file.text();
    ASSERT_EQ(text.substr(0, reference.text().size() + 1), reference.text() + "\n");
    EXPECT_NE(text.find("continuation", reference.text().size()), std::string::npos) << text;
    standard_complex_solutions::deep_clear(direct);
    standard_complex_solutions::deep_clear(timed);
  }
  standard_homotopy::clear();
}

TEST_F(ContinuationMenus, TheMultiprecisionRunIsItsContinuationFollowedByItsTimes) {
  multprec_homotopy::create(standard_to_multprec_convertors::convert(
                                system_of({polynomial({{{1.0, 0.0}, {2}}, {{-4.0, 0.0}, {}}})})),
                            standard_to_multprec_convertors::convert(
                                system_of({polynomial({{{1.0, 0.0}, {2}}, {{-1.0, 0.0}, {}}})})),
                            2, multprec_complex_number_tools::create(complex_number{0.6, 0.8}));
  const multprec_homotopy::functions h;
  const auto target = multprec_complex_number_tools::create(complex_number{1.0, 0.0});
  const auto start = [] {
    standard_complex_solutions::solution_list l = at({{0.0, 0.0}});
    sl::head_of(l)->v(1) = {1.0, 0.0};
    auto m = multprec_complex_solutions::create(l);
    standard_complex_solutions::deep_clear(l);
    return m;
  };
  namespace ml = multprec_complex_solutions::list_of_solutions;
  auto direct = start(), timed = start();
  multprec_incfix_continuation::track(h, direct, false, target);
  dpc::continue_(file, timed, false, false, target);
  EXPECT_TRUE(multprec_complex_numbers::equal(ml::head_of(direct)->v(1), ml::head_of(timed)->v(1)));
  EXPECT_EQ(file.text().substr(0, 1), "\n");
  EXPECT_NE(file.text().find("continuation"), std::string::npos);
  multprec_complex_solutions::deep_clear(direct);
  multprec_complex_solutions::deep_clear(timed);
  multprec_homotopy::clear();
}

const std::string no_more = "\nNo more input expected.  See output file for results.\n\n";

// The start solutions 1 and -1 of x^2 - 1.
solution_list plus_and_minus_one() {
  solution_list l = at({{0.0, 0.0}, {0.0, 0.0}});
  sl::head_of(l)->v(1) = {1.0, 0.0};
  sl::head_of(sl::tail_of(l))->v(1) = {-1.0, 0.0};
  return l;
}

TEST_F(ContinuationMenus, TheRunDialogueAsksParametersAndOutputThenRuns) {
  make_homotopy();
  const std::string prompt = "Type a number to change (0 to exit), preceded by i for info : ";
  const std::string table = banner + golden("continuation_parameters_table.expected") + stars;
  const std::string menu = golden("output_level_menu.expected");
  solution_list sols = plus_and_minus_one(), direct = plus_and_minus_one();
  const std::string said = transcript("0\n0\n", [&] {
    dpc::driver_for_polynomial_continuation(file, sols, false, {1.0, 0.0});
  });
  EXPECT_EQ(said, "\n" + table + prompt + "\n" + menu + no_more);
  EXPECT_EQ(file.text().substr(0, table.size() + 1), "\n" + table);
  EXPECT_NE(file.text().find("OUTPUT INFORMATION DURING CONTINUATION :\n  0 : "),
            std::string::npos);
  EXPECT_EQ(file.text().find("Computed direction"), std::string::npos);
  const standard_homotopy::functions h;
  list_continuation::track(h, direct, false, {1.0, 0.0});
  for (auto a = direct, b = sols; !sl::is_null(a); a = sl::tail_of(a), b = sl::tail_of(b))
    EXPECT_EQ(sl::head_of(a)->v(1).re, sl::head_of(b)->v(1).re);
  standard_complex_solutions::deep_clear(sols);
  standard_complex_solutions::deep_clear(direct);

  // With an extrapolation order the run estimates and lists the directions.
  text_files::create_string(file);
  continuation_parameters::current().endext_order = 1;
  sols = plus_and_minus_one();
  transcript("0\n0\n", [&] {
    dpc::driver_for_polynomial_continuation(file, sols, false, {1.0, 0.0});
  });
  EXPECT_NE(file.text().find("Computed direction of path 2 :"), std::string::npos);
  EXPECT_NE(file.text().find("toric continuation"), std::string::npos);
  standard_complex_solutions::deep_clear(sols);
  standard_homotopy::clear();
}

TEST_F(ContinuationMenus, TheMultiprecisionRunDialogueTunesForItsDecimalPlaces) {
  multprec_homotopy::create(standard_to_multprec_convertors::convert(
                                system_of({polynomial({{{1.0, 0.0}, {2}}, {{-4.0, 0.0}, {}}})})),
                            standard_to_multprec_convertors::convert(
                                system_of({polynomial({{{1.0, 0.0}, {2}}, {{-1.0, 0.0}, {}}})})),
                            2, multprec_complex_number_tools::create(complex_number{0.6, 0.8}));
  const multprec_homotopy::functions multprec_homotopy_functions;
  const complex_number one{1.0, 0.0};
  continuation_parameters::current().max_steps = 7;  // undone by the tuning
  continuation_parameters::tune(0, 32);
  const continuation_parameters::parameters tuned = continuation_parameters::current();
  continuation_parameters::initialise();
  continuation_parameters::current().max_steps = 7;
  standard_complex_solutions::solution_list l = plus_and_minus_one();
  auto sols = multprec_complex_solutions::create(l);
  const std::string said = transcript("0\n0\n", [&] {
    dpc::driver_for_polynomial_continuation(file, sols, false, 32, {1.0, 0.0});
  });
  EXPECT_EQ(said.substr(0, banner.size() + 1), "\n" + banner);
  EXPECT_EQ(said.substr(said.size() - no_more.size()), no_more);
  EXPECT_EQ(continuation_parameters::current().max_steps, tuned.max_steps);
  // The run is the multiprecision continuation under the tuned parameters.
  namespace ml = multprec_complex_solutions::list_of_solutions;
  auto direct = multprec_complex_solutions::create(l);
  multprec_incfix_continuation::track(multprec_homotopy_functions, direct, false,
                                      multprec_complex_number_tools::create(one));
  for (auto a = direct, b = sols; !ml::is_null(a); a = ml::tail_of(a), b = ml::tail_of(b)) {
    EXPECT_TRUE(multprec_complex_numbers::equal(ml::head_of(a)->v(1), ml::head_of(b)->v(1)));
    EXPECT_TRUE(multprec_complex_numbers::equal(ml::head_of(a)->t, ml::head_of(b)->t));
  }
  standard_complex_solutions::deep_clear(l);
  multprec_complex_solutions::deep_clear(sols);
  multprec_complex_solutions::deep_clear(direct);
  multprec_homotopy::clear();
}

}  // namespace
