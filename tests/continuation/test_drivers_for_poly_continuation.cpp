// The dialogues around polynomial continuation: the output levels with the
// output code each sets, the loop over the continuation parameters with the
// table on the file, the offer to move start solutions off t = 1, the timed
// runs, and the whole dialogues from a start system (or a natural parameter)
// and start solutions on files to the end points.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../common/scratch_folder.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/drivers_for_poly_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/multprec_homotopy.hpp"
#include "continuation/multprec_incfix_continuation.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/machines.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace test_drivers_for_poly_continuation {

using namespace quellix;
using namespace quellix_test;
namespace dpc = drivers_for_poly_continuation;
namespace sl = standard_complex_solutions::list_of_solutions;
using process_io::output_code;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

// Each test feeds scripted answers to a dialogue through transcript, then checks what was said,
// what was written to an in-memory file, and the state left behind. That state sits in modules
// shared by the whole program: the continuation parameters, the output code, the homotopy and the
// symbol table. A homotopy must therefore be created before paths are tracked and cleared
// afterwards, and the fixtures reset the rest around each test. Runs are mostly judged against a
// second list with the same start values, tracked directly by the continuation routine beneath the
// dialogue. The derived fixture adds files on disk and named unknowns for the dialogues that read
// systems.
class ContinuationMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    continuation_parameters::initialise();
    process_io::initialise();
    // The file lives in memory, so that a test can read back with file.text() what a driver wrote.
    // Tests that run a driver more than once create it again to start from empty text.
    text_files::create_string(file);
  }
  // The reset is repeated here because the tests change the current parameters and the output code
  // in place. Without it a value such as endext_order = 1 would still be set when code outside
  // this fixture runs next.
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
  // Indexed by the typed answer, so the order must follow the menu. Answers 0 and 1 both give nil,
  // which is why the test also checks the returned number: the output code alone can't tell these
  // two apart.
  const output_code codes[] = {output_code::nil, output_code::nil, output_code::s,
                               output_code::p,   output_code::c,   output_code::sp,
                               output_code::sc,  output_code::pc,  output_code::spc};
  for (natural k = 0; k <= 8; ++k) {
    SCOPED_TRACE("answer " + std::to_string(k));
    text_files::create_string(file);
    // Start from the fullest code, so that answers 0 to 7 pass only if the driver really replaces
    // it. With nil left from initialise, a driver that set nothing would still pass for 0 and 1.
    process_io::set_output_code(output_code::spc);
    // 99 is no answer of the menu, so a match with k shows that the driver returned a value.
    natural chosen = 99;
    const std::string said =
        transcript(std::to_string(k) + "\n", [&] { chosen = dpc::driver_for_process_io(file); });
    EXPECT_EQ(said, menu);
    EXPECT_EQ(chosen, k);
    EXPECT_EQ(process_io::get_output_code(), codes[k]);
    // The chosen line of the menu, as shown: 65 characters.
    const std::size_t at = menu.find("  " + std::to_string(k) + " : ");
    // The 65 characters leave out the line end, which is added back in the comparison. For k = 3
    // the search looks for "  3 : " and the cut starts at its two leading blanks.
    const std::string line = menu.substr(at, 65);
    EXPECT_EQ(file.text(), "\nOUTPUT INFORMATION DURING CONTINUATION :\n" + line + "\n");
  }
}

TEST_F(ContinuationMenus, AnAnswerOutsideTheMenuIsAskedAgain) {
  natural chosen = 99;
  // 9 is a number just past the last choice and x is no number at all. Both must lead to the same
  // message, and 3 then ends the dialogue.
  const std::string said =
      transcript("9\nx\n3\n", [&] { chosen = dpc::driver_for_process_io(file); });
  // The transcript holds what the program says and not the typed answers. The menu appears once,
  // followed by one complaint for each of the two refused answers.
  EXPECT_EQ(said, golden("output_level_menu.expected") + invalid + invalid);
  EXPECT_EQ(chosen, 3);
  EXPECT_EQ(process_io::get_output_code(), output_code::p);
}

TEST_F(ContinuationMenus, TheParameterLoopShowsTheTableUntilZeroAndWritesTheLastOne) {
  const std::string prompt = "Type a number to change (0 to exit), preceded by i for info : ";
  // 1 selects the condition parameter, 2 is its new value, and 0 leaves the loop. The table is
  // shown on entry and again after the change, but not a second time on leaving.
  const std::string said =
      transcript("1\n2\n0\n", [&] { dpc::driver_for_continuation_parameters(file); });
  const std::string first = banner + golden("continuation_parameters_table.expected") + stars;
  const std::string second =
      banner + golden("continuation_parameters_table_tune2.expected") + stars;
  EXPECT_EQ(said, first + prompt + "  condition parameter : " + second + prompt);
  // The file gets one table, written when the loop ends, so the values before the change don't
  // appear on it.
  EXPECT_EQ(file.text(), "\n" + second);
  EXPECT_EQ(continuation_parameters::current().condition, 2);
}

// Builds a list of solutions in one unknown, one for each given t and in the order given. The
// coordinate v(1) is not set here, so a test that tracks paths must fill it in first. The caller
// clears the list with deep_clear.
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
  // The second solution starts at 0.5 to show that the first one alone decides whether the
  // question is asked, while the new value goes to both.
  solution_list sols = at({{1.0, 0.0}, {0.5, 0.0}});
  const std::string said =
      transcript("y\n0.25\n-1\n", [&] { dpc::check_continuation_parameter(sols); });
  EXPECT_EQ(said, question + "Give real part of t (by default, type 0) : " +
                      "Give imaginary part of t (by default, type 0) : ");
  for (const auto& ls : items(sols)) {
    EXPECT_EQ(ls->t.re, 0.25);
    EXPECT_EQ(ls->t.im, -1.0);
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
  // No answers are supplied and nothing may be said. The value 1 + 0.5i has real part 1, so this
  // case fails if the test for t = 1 ignores the imaginary part.
  EXPECT_EQ(transcript("", [&] { dpc::check_continuation_parameter(off); }), "");
  EXPECT_EQ(sl::head_of(off)->t.im, 0.5);
  solution_list empty;
  EXPECT_EQ(transcript("", [&] { dpc::check_continuation_parameter(empty); }), "");
  standard_complex_solutions::deep_clear(kept);
  standard_complex_solutions::deep_clear(off);
}

// x^2 - 4 from x^2 - 1, starting at 1 and -1.
void make_homotopy() {
  // The target comes first and the start system second. A term is a coefficient with its
  // exponents, and an empty exponent list makes the constant term. The constant 0.6 + 0.8i has
  // modulus 1, as 0.36 + 0.64 = 1, and being fixed it makes repeated runs follow the same paths.
  standard_homotopy::create(system_of({polynomial({{{1.0, 0.0}, {2}}, {{-4.0, 0.0}, {}}})}),
                            system_of({polynomial({{{1.0, 0.0}, {2}}, {{-1.0, 0.0}, {}}})}), 2,
                            complex_number{0.6, 0.8});
}

TEST_F(ContinuationMenus, TheTimedRunIsTheListContinuationFollowedByItsTimes) {
  make_homotopy();
  // The evaluator takes no arguments: it works on the homotopy that make_homotopy left in the
  // module, so that homotopy has to stay in place until both passes of the loop are done.
  const standard_homotopy::functions h;
  for (bool report : {false, true}) {
    SCOPED_TRACE(report ? "reporting" : "silent");
    // Tracking overwrites the solutions with their end points, so the two runs need separate lists
    // with the same start values.
    solution_list direct = at({{0.0, 0.0}, {0.0, 0.0}}), timed = at({{0.0, 0.0}, {0.0, 0.0}});
    sl::head_of(direct)->v(1) = {1.0, 0.0};
    sl::head_of(sl::tail_of(direct))->v(1) = {-1.0, 0.0};
    sl::head_of(timed)->v(1) = {1.0, 0.0};
    sl::head_of(sl::tail_of(timed))->v(1) = {-1.0, 0.0};
    text_files::file_type reference;
    text_files::create_string(reference);
    // The reporting version writes to the reference file. The silent one has no file argument, so
    // the reference stays empty in that pass.
    if (report)
      list_continuation::track(reference, h, direct, false, {1.0, 0.0});
    else
      list_continuation::track(h, direct, false, {1.0, 0.0});
    text_files::create_string(file);
    dpc::continue_(file, timed, false, report, {1.0, 0.0});
    // Exact equality is meant, since both runs do the same arithmetic from the same start. The
    // loop moves copies of the list handles, so direct and timed still point at their first
    // element when they are cleared below.
    for (auto a = direct, b = timed; !sl::is_null(a); a = sl::tail_of(a), b = sl::tail_of(b)) {
      EXPECT_EQ(sl::head_of(a)->v(1).re, sl::head_of(b)->v(1).re);
      EXPECT_EQ(sl::head_of(a)->v(1).im, sl::head_of(b)->v(1).im);
      EXPECT_EQ(sl::head_of(b)->t.re, 1.0);
    }
    // The absolute value accepts either root of x^2 - 4. Which root is reached matters less here
    // than that both runs reach the same one.
    EXPECT_NEAR(std::abs(sl::head_of(timed)->v(1).re), 2.0, 1e-12);
    const std::string& text = file.text();
    // One newline separates the report from the times. In the silent pass the reference is empty,
    // so this compares just the first character with a newline.
    ASSERT_EQ(text.substr(0, reference.text().size() + 1), reference.text() + "\n");
    // Times differ from run to run, so the check is limited to finding the word after the report.
    // Searching from the end of the report keeps a match inside the report itself from counting.
    EXPECT_NE(text.find("continuation", reference.text().size()), std::string::npos) << text;
    standard_complex_solutions::deep_clear(direct);
    standard_complex_solutions::deep_clear(timed);
  }
  standard_homotopy::clear();
}

TEST_F(ContinuationMenus, TheMultiprecisionRunIsItsContinuationFollowedByItsTimes) {
  // Same pair of systems as make_homotopy, converted from standard to multiprecision coefficients.
  // This homotopy is held by its own module, so it needs its own clear at the end.
  multprec_homotopy::create(standard_to_multprec_convertors::convert(
                                system_of({polynomial({{{1.0, 0.0}, {2}}, {{-4.0, 0.0}, {}}})})),
                            standard_to_multprec_convertors::convert(
                                system_of({polynomial({{{1.0, 0.0}, {2}}, {{-1.0, 0.0}, {}}})})),
                            2, multprec_complex_number_tools::create(complex_number{0.6, 0.8}));
  const multprec_homotopy::functions h;
  const auto target = multprec_complex_number_tools::create(complex_number{1.0, 0.0});
  // Makes a fresh multiprecision list with the start solution x = 1 at t = 0. The standard list is
  // cleared before the return, so the result must not share its data. Calling it twice gives two
  // lists that can be tracked independently.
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
  // The fourth argument asks for a silent run, so the file opens directly with the newline that
  // precedes the times.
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
  // The dialogue tracks sols in place, while direct keeps the untouched start values for the
  // comparison run.
  solution_list sols = plus_and_minus_one(), direct = plus_and_minus_one();
  // The first 0 leaves the parameter loop without a change and the second picks output level 0. No
  // question about t comes up, as the answers and the transcript show.
  const std::string said = transcript("0\n0\n", [&] {
    dpc::driver_for_polynomial_continuation(file, sols, false, {1.0, 0.0});
  });
  EXPECT_EQ(said, "\n" + table + prompt + "\n" + menu + no_more);
  EXPECT_EQ(file.text().substr(0, table.size() + 1), "\n" + table);
  EXPECT_NE(file.text().find("OUTPUT INFORMATION DURING CONTINUATION :\n  0 : "),
            std::string::npos);
  // With the parameters as initialised no directions are estimated. The second half of the test
  // changes that one setting and expects the opposite.
  EXPECT_EQ(file.text().find("Computed direction"), std::string::npos);
  const standard_homotopy::functions h;
  list_continuation::track(h, direct, false, {1.0, 0.0});
  for (auto a = direct, b = sols; !sl::is_null(a); a = sl::tail_of(a), b = sl::tail_of(b))
    EXPECT_EQ(sl::head_of(a)->v(1).re, sl::head_of(b)->v(1).re);
  // The end points have to be released here, because sols is given a new list further down and the
  // old one could no longer be reached.
  standard_complex_solutions::deep_clear(sols);
  standard_complex_solutions::deep_clear(direct);

  // With an extrapolation order the run estimates and lists the directions.
  text_files::create_string(file);
  // The order is set directly in the current parameters. The first 0 typed below leaves the loop
  // at once, so this value is still in force when the run starts.
  continuation_parameters::current().endext_order = 1;
  sols = plus_and_minus_one();
  transcript("0\n0\n", [&] {
    dpc::driver_for_polynomial_continuation(file, sols, false, {1.0, 0.0});
  });
  // Looking for path 2 rather than path 1 shows that the listing goes on past the first solution.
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
  // Work out beforehand what tuning for 32 decimal places gives. The result is copied into tuned,
  // because the next call to initialise overwrites the current parameters.
  continuation_parameters::tune(0, 32);
  const continuation_parameters::parameters tuned = continuation_parameters::current();
  continuation_parameters::initialise();
  // Put the odd value back, so that the dialogue itself has to tune. If it skipped that step,
  // max_steps would still be 7 at the end and the comparison with tuned.max_steps would show it.
  continuation_parameters::current().max_steps = 7;
  standard_complex_solutions::solution_list l = plus_and_minus_one();
  auto sols = multprec_complex_solutions::create(l);
  const std::string said = transcript("0\n0\n", [&] {
    dpc::driver_for_polynomial_continuation(file, sols, false, 32, {1.0, 0.0});
  });
  // Just the banner is compared, since the values in the table are the tuned ones and differ from
  // the table used in the other tests.
  EXPECT_EQ(said.substr(0, banner.size() + 1), "\n" + banner);
  EXPECT_EQ(said.substr(said.size() - no_more.size()), no_more);
  EXPECT_EQ(continuation_parameters::current().max_steps, tuned.max_steps);
  // The run is the multiprecision continuation under the tuned parameters.
  namespace ml = multprec_complex_solutions::list_of_solutions;
  auto direct = multprec_complex_solutions::create(l);
  // This has to come after the dialogue: the direct run uses the current parameters, and they are
  // the tuned ones from then on. Run earlier, it would track with max_steps = 7 and could end at
  // different numbers.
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

TEST_F(ContinuationMenus, TheOrderSetInTheParameterLoopDecidesOnDirections) {
  make_homotopy();
  solution_list sols = plus_and_minus_one();
  // Parameter 5, the order of the extrapolator, becomes 1 in the loop.
  transcript("5\n1\n0\n0\n", [&] {
    dpc::driver_for_polynomial_continuation(file, sols, false, {1.0, 0.0});
  });
  // The order becomes 1 only during the dialogue, so the directions below appear only if the
  // driver looks at it after the loop has ended and not on entry.
  EXPECT_EQ(continuation_parameters::current().endext_order, 1);
  EXPECT_NE(file.text().find("Computed direction of path 1 :"), std::string::npos);
  EXPECT_NE(file.text().find("toric continuation"), std::string::npos);
  standard_complex_solutions::deep_clear(sols);
  standard_homotopy::clear();
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search resumes one character after the last match, so overlapping matches count too: "aa"
  // occurs twice in "aaa".
  for (auto k = text.find(what); k != std::string::npos; k = text.find(what, k + 1)) ++n;
  return n;
}

// x^d - 1 in unknown i of two.
poly power_minus_one(natural d, integer i) {
  // The exponent list has a place for both unknowns, {d, 0} for the first and {0, d} for the
  // second. Any i other than 1 selects the second unknown.
  return i == 1 ? polynomial({{{1.0, 0.0}, {d, 0}}, {{-1.0, 0.0}, {}}})
                : polynomial({{{1.0, 0.0}, {0, d}}, {{-1.0, 0.0}, {}}});
}

TEST_F(ContinuationMenus, MoreThanOneArrayOfPathsComesBackInInputOrder) {
  // Start and target are one system and every start solution sits at the
  // target already, so every path ends at its start point: 20001 distinct
  // pairs of 142nd roots of unity. Every end point counts as at infinity,
  // which spares the comparison of each with all before it.
  constexpr natural d = 142;
  // One more than the 20000 paths that fit in an array, so that a second array is needed. As 142 *
  // 142 = 20164 there are enough pairs of roots, while 141 * 141 = 19881 would fall short.
  constexpr natural count = 20001;
  const poly_sys q = system_of({power_minus_one(d, 1), power_minus_one(d, 2)});
  standard_homotopy::create(q, q, 2, complex_number{0.6, 0.8});
  const double pi = 3.141592653589793;
  const auto root = [&](natural k) {
    return complex_number{std::cos(2 * pi * k / d), std::sin(2 * pi * k / d)};
  };
  solution_list sols, last;
  for (natural k = 0; k < count; ++k) {
    solution s(2);
    s.t = {1.0, 0.0};
    // Quotient and remainder number the pairs without repeats: k = 143 gives roots 1 and 1, and
    // the last one, k = 20000, gives roots 140 and 120. The check after the run rebuilds the same
    // pairs from k.
    s.v(1) = root(k / d);
    s.v(2) = root(k % d);
    standard_complex_solutions::append(sols, last, s);
  }
  continuation_parameters::current().tol_endg_at_infinity = 0.5;
  // The run is a reporting one, because the test recognises the arrays by the summaries in the
  // file.
  dpc::continue_(file, sols, false, true, {1.0, 0.0});
  // One array of 20000 paths and one of 1, each with its summary.
  const std::string& text = file.text();
  const std::string first = "== #regu : 0 = #sing : 0 = #clus : 0 = #infi : 20000 = #fail : 0 == ";
  const std::string second = "== #regu : 0 = #sing : 0 = #clus : 0 = #infi : 1 = #fail : 0 == ";
  EXPECT_EQ(count_of(text, "== #regu : "), 2u);
  EXPECT_EQ(count_of(text, first), 1u);
  EXPECT_LT(text.find(first), text.find(second));
  // Needed next to the comparison of positions: a missing second summary gives npos, which is
  // larger than any position, and the comparison would pass.
  EXPECT_NE(text.find(second), std::string::npos);
  ASSERT_EQ(sl::length_of(sols), count);
  natural k = 0;
  for (const auto& ls : items(sols)) {
    const solution& s = *ls;
    // Position k must hold the end point of start solution k, so arrays put back in the wrong
    // order or a lost element show up here. The assertion stops at the first mismatch instead of
    // reporting thousands.
    ASSERT_TRUE(near(s.v(1), root(k / d), 1.0E-10)) << "solution " << k + 1;
    ASSERT_TRUE(near(s.v(2), root(k % d), 1.0E-10)) << "solution " << k + 1;
    ASSERT_EQ(s.t.re, 1.0);
    ++k;
  }
  standard_complex_solutions::deep_clear(sols);
  standard_homotopy::clear();
}

// The whole dialogue: start systems and solutions on files in a folder of
// the test's own, the unknowns x and y of the target named in the symbol
// table, a fixed seed for the accessibility constant.
class ContinuationDialogue : public ContinuationMenus {
 protected:
  void SetUp() override {
    ContinuationMenus::SetUp();
    // The table gets room for exactly two symbols, x as unknown 1 and y as unknown 2. The order
    // has to match the exponent places in two_by_two_target, and the full table is what makes a
    // third name in a file an error.
    symbol_table::init(2);
    symbol_table::add(symbol_table::create("x"));
    symbol_table::add(symbol_table::create("y"));
    // The dialogue draws its constant at random, and the expected texts on file can match only if
    // the draw repeats.
    standard_random_numbers::set_seed(2026);
  }
  void TearDown() override {
    // Both kinds of homotopy are cleared whichever one the test made, since the number of decimal
    // places chosen in the dialogue decides which it is. Tests of this fixture can therefore leave
    // the homotopy in place and still use it for comparison runs.
    standard_homotopy::clear();
    multprec_homotopy::clear();
    symbol_table::clear();
    ContinuationMenus::TearDown();
  }
  // Writes the text into the file of that name in the folder; returns the
  // path as the user types it.
  std::string write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = folder / name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a driver opens it. Binary mode keeps the line ends as given on every platform.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  quellix::test_support::scratch_folder folder{"quellix_drv_"};
};

// A list in its text format, with the header.
std::string text_of(const solution_list& sols) {
  text_files::file_type f;
  text_files::create_string(f);
  // The number of unknowns is read from the first solution, so the list must not be empty. The
  // test of an empty list writes its header by hand for this reason.
  standard_complex_solutions_io::put(f, sl::length_of(sols),
                                     static_cast<natural>(sl::head_of(sols)->n), sols);
  return f.text();
}

// The four start solutions (+-1, +-1) of x^2 - 1 = y^2 - 1 = 0.
solution_list four_start_solutions() {
  solution_list first, last;
  // The order is (1, 1), (1, -1), (-1, 1), (-1, -1). Tests rely on the first one being (1, 1),
  // whose path ends at (2, 3).
  for (double a : {1.0, -1.0})
    for (double b : {1.0, -1.0}) {
      solution s(2);
      s.v(1) = {a, 0.0};
      s.v(2) = {b, 0.0};
      s.rco = 1.0;
      standard_complex_solutions::append(first, last, s);
    }
  return first;
}

// x^2 - 4 = y^2 - 9 = 0.
poly_sys two_by_two_target() {
  return system_of({polynomial({{{1.0, 0.0}, {2, 0}}, {{-4.0, 0.0}, {}}}),
                    polynomial({{{1.0, 0.0}, {0, 2}}, {{-9.0, 0.0}, {}}})});
}

const std::string start_system = "x^2 - 1;\ny^2 - 1;\n";

// The file up to the times of the run, which follow it.
void expect_file_up_to_the_times(const std::string& text, const std::string& expected) {
  // A failed assertion returns from this helper only, and the calling test goes on with its own
  // checks. The return keeps the search below from starting beyond the end of a shorter text.
  ASSERT_EQ(text.substr(0, expected.size()), expected);
  EXPECT_NE(text.find("continuation", expected.size()), std::string::npos);
}

TEST_F(ContinuationDialogue, TheStartSystemAndItsSolutionsFromOneFile) {
  const poly_sys p = two_by_two_target();
  solution_list start = four_start_solutions();
  // The first line says 3: it is passed over and the 2 equations are read.
  const std::string name =
      write("start", "3\n" + start_system + "\nTHE SOLUTIONS :\n" + text_of(start));
  solution_list sols;
  multprec_complex_solutions::solution_list mpsols;
  // Starts at 0 so that the check for 1 below shows that the dialogue sets the target value.
  complex_number target{0.0, 0.0};
  // After the name, the first 0 accepts the homotopy settings, the second leaves the parameter
  // loop and the third picks the output level.
  const std::string said = transcript(name + "\n0\n0\n0\n", [&] {
    dpc::driver_for_polynomial_continuation(file, p, sols, mpsols, target);
  });
  EXPECT_EQ(said, golden("drv_start_system_dialogue.expected"));
  expect_file_up_to_the_times(file.text(), golden("drv_start_system_file.expected"));
  EXPECT_EQ(target.re, 1.0);
  EXPECT_EQ(target.im, 0.0);
  EXPECT_TRUE(multprec_complex_solutions::list_of_solutions::is_null(mpsols));
  // The end points are those of the list continuation on the homotopy made.
  const standard_homotopy::functions h;
  // The dialogue leaves its homotopy and parameters in place, so tracking the original start list
  // now repeats its run. That allows a comparison bit by bit, with no tolerance.
  list_continuation::track(h, start, false, {1.0, 0.0});
  ASSERT_EQ(sl::length_of(sols), 4u);
  for (auto a = start, b = sols; !sl::is_null(a); a = sl::tail_of(a), b = sl::tail_of(b)) {
    EXPECT_TRUE(same_bits(sl::head_of(a)->v(1), sl::head_of(b)->v(1)));
    EXPECT_TRUE(same_bits(sl::head_of(a)->v(2), sl::head_of(b)->v(2)));
  }
  EXPECT_TRUE(near(sl::head_of(sols)->v(1), {2.0, 0.0}, 1.0E-10));
  EXPECT_TRUE(near(sl::head_of(sols)->v(2), {3.0, 0.0}, 1.0E-10));
  // The caller's system is left as it was.
  EXPECT_EQ(standard_complex_polynomials::number_of_unknowns(p(1)), 2);
  standard_complex_solutions::deep_clear(start);
  standard_complex_solutions::deep_clear(sols);
}

TEST_F(ContinuationDialogue, AFileThatDoesNotReadIsReportedAndAnotherAsked) {
  const poly_sys p = two_by_two_target();
  solution_list start = four_start_solutions();
  for (const auto& item : items(start)) item->t = {1.0, 0.0};
  const std::string bad = write("bad", "2\nx^2 - 1;\nz^2 - 1;\n");  // no room for z
  // Announces two equations but holds one, so reading runs into the end of the file.
  const std::string short_one = write("short", "2\nx^2 - 1;\n");
  const std::string good = write("good", "2\n" + start_system);
  const std::string solutions = write("solutions", text_of(start));
  const std::string missing = (folder / "missing").string();
  solution_list sols;
  multprec_complex_solutions::solution_list mpsols;
  complex_number target;
  // The start solutions sit at t = 1 and are moved to t = 0.
  const std::string said =
      transcript(missing + "\n" + bad + "\n" + short_one + "\n" + good + "\n" + solutions +
                     "\ny\n0\n0\n0\n0\n0\n",
                 [&] { dpc::driver_for_polynomial_continuation(file, p, sols, mpsols, target); });
  const std::string ask = "Reading the name of the file for start system.\n";
  const std::string refused = "The system on the file is not correct.  Try again...\n";
  // Four names are typed but the request is made three times: the missing file is asked for again
  // within the first request, while the two files that don't read each start a new one.
  EXPECT_EQ(count_of(said, ask), 3u);
  EXPECT_EQ(count_of(said, refused), 2u);
  const std::size_t at = said.find("could not be found, please try again...");
  const std::size_t first = said.find(refused);
  const std::size_t second = said.find(refused, first + 1);
  const std::size_t solutions_asked = said.find("Reading the name of the file for the solutions.");
  const std::size_t t_asked = said.find(question);
  // The chain of comparisons ends at t_asked, which is then checked against npos. Together they
  // prove that each of the messages was found, and in this order.
  EXPECT_LT(at, first);
  EXPECT_LT(first, second);
  EXPECT_LT(second, solutions_asked);
  EXPECT_LT(solutions_asked, t_asked);
  EXPECT_NE(t_asked, std::string::npos);
  // These 46 characters show that the file opens with the system that was accepted. The systems
  // refused before it leave nothing on the output file.
  EXPECT_EQ(file.text().substr(0, 46), "THE START SYSTEM : \n 2\nx^2-1;\ny^2-1;\n\nTHE STAR");
  ASSERT_EQ(sl::length_of(sols), 4u);
  EXPECT_TRUE(near(sl::head_of(sols)->v(1), {2.0, 0.0}, 1.0E-10));
  EXPECT_TRUE(near(sl::head_of(sols)->v(2), {3.0, 0.0}, 1.0E-10));
  standard_complex_solutions::deep_clear(start);
  standard_complex_solutions::deep_clear(sols);
}

TEST_F(ContinuationDialogue, AProjectiveTransformationAsksANameForTheNewUnknown) {
  const poly_sys p = two_by_two_target();
  solution_list start = four_start_solutions();
  const std::string name = write("start", "2\n" + start_system + "\nSOLUTIONS\n" + text_of(start));
  solution_list sols;
  multprec_complex_solutions::solution_list mpsols;
  complex_number target;
  // The answers p and y switch the transformation on and 0 leaves the settings. Then z names the
  // added unknown, 0 leaves the parameter loop and 1 picks the output level.
  const std::string said = transcript(name + "\np\ny\n0\nz\n0\n1\n", [&] {
    dpc::driver_for_polynomial_continuation(file, p, sols, mpsols, target);
  });
  const std::string prompt = "Give symbol to display additional unknown : ";
  EXPECT_NE(said.find(prompt + "\n\n" + banner), std::string::npos);
  // The fixture named two unknowns, so the third symbol can only come from the dialogue.
  ASSERT_EQ(symbol_table::number(), 3);
  EXPECT_TRUE(symbol_table::equal(symbol_table::get(3), symbol_table::create("z")));
  EXPECT_NE(file.text().find("  projective transformation\n"), std::string::npos);
  // The reporting run names the added unknown in the end points.
  EXPECT_NE(file.text().find(" z : "), std::string::npos);
  ASSERT_EQ(sl::length_of(sols), 4u);
  EXPECT_EQ(standard_complex_polynomials::number_of_unknowns(p(1)), 2);
  for (const auto& ls : items(sols)) {
    const solution& s = *ls;
    ASSERT_EQ(s.n, 3);
    // The end points are in three coordinates, and dividing by the added one brings them back to
    // the original unknowns. For example (2c, 3c, c) gives x = 2 and y = 3 whatever the nonzero c
    // is.
    const complex_number x = s.v(1) / s.v(3), y = s.v(2) / s.v(3);
    EXPECT_NEAR(std::abs(x.re), 2.0, 1.0E-8);
    EXPECT_NEAR(std::abs(y.re), 3.0, 1.0E-8);
  }
  standard_complex_solutions::deep_clear(start);
  standard_complex_solutions::deep_clear(sols);
}

TEST_F(ContinuationDialogue, MoreThanSixteenPlacesRunInMultiprecision) {
  const poly_sys p = system_of({polynomial({{{1.0, 0.0}, {2}}, {{-4.0, 0.0}, {}}})});
  solution_list start = plus_and_minus_one();
  const std::string name = write("start", "1\nx^2 - 1;\n\nTHE SOLUTIONS :\n" + text_of(start));
  // The projective transformation is made in multiprecision too, as the
  // settings on the file say, and the added unknown is named.
  for (bool proj : {false, true}) {
    SCOPED_TRACE(proj ? "projective" : "affine");
    // The fixture named x and y, but this target has one unknown. The table is made anew in each
    // pass so that the count checked below starts from 1.
    symbol_table::init(1);
    symbol_table::add(symbol_table::create("x"));
    text_files::create_string(file);
    solution_list sols = at({{0.5, 0.0}});  // left as it was
    multprec_complex_solutions::solution_list mpsols;
    complex_number target;
    // The answers d and 20 ask for 20 decimal places, which moves the run to multiprecision. The
    // projective pass adds p and y before leaving the settings, and the name z after it.
    const std::string answers = proj ? "d\n20\np\ny\n0\nz\n0\n0\n" : "d\n20\n0\n0\n0\n";
    const std::string said = transcript(name + "\n" + answers, [&] {
      dpc::driver_for_polynomial_continuation(file, p, sols, mpsols, target);
    });
    EXPECT_EQ(said.find("Give symbol") != std::string::npos, proj);
    EXPECT_NE(file.text().find("  d : 20\n"), std::string::npos);
    EXPECT_NE(file.text().find(proj ? "\n  projective" : "\n  no projective"), std::string::npos);
    EXPECT_EQ(symbol_table::number(), proj ? 2 : 1);
    // The one solution at t = 0.5 is a marker: the end points must arrive in mpsols while the
    // standard list keeps its length and its value of t.
    ASSERT_EQ(sl::length_of(sols), 1u);
    EXPECT_EQ(sl::head_of(sols)->t.re, 0.5);
    namespace ml = multprec_complex_solutions::list_of_solutions;
    ASSERT_EQ(ml::length_of(mpsols), 2u);
    const double signs[] = {1.0, -1.0};
    int k = 0;
    for (const auto& ls : items(mpsols)) {
      const auto& s = *ls;
      ASSERT_EQ(s.n, proj ? 2 : 1);
      complex_number x = multprec_complex_number_tools::round(s.v(1));
      // The second coordinate is the added unknown, and the quotient is the value of x. Both are
      // rounded to standard precision first, which is enough for the tolerance of 1.0E-12.
      if (proj) x = x / multprec_complex_number_tools::round(s.v(2));
      EXPECT_TRUE(near(x, {2.0 * signs[k], 0.0}, 1.0E-12)) << "solution " << k + 1;
      EXPECT_EQ(multprec_complex_number_tools::round(s.t).re, 1.0);
      ++k;
    }
    standard_complex_solutions::deep_clear(sols);
    multprec_complex_solutions::deep_clear(mpsols);
    // The next pass creates its own homotopy in the same module, so this one is released here and
    // not left to TearDown.
    multprec_homotopy::clear();
  }
  standard_complex_solutions::deep_clear(start);
}

TEST_F(ContinuationDialogue, AnEmptyStartListEndsTheDialogue) {
  const poly_sys p = two_by_two_target();
  // The header 0 2 announces no solutions in two unknowns, so the list reads without error but is
  // empty.
  const std::string name = write("start", "2\n" + start_system + "\nTHE SOLUTIONS :\n0 2\n");
  solution_list sols;
  multprec_complex_solutions::solution_list mpsols;
  complex_number target;
  EXPECT_THROW(
      transcript(name + "\n",
                 [&] { dpc::driver_for_polynomial_continuation(file, p, sols, mpsols, target); }),
      sl::list_is_null);
  // The system and the heading are written before the empty list stops the dialogue, so the file
  // ends right after the heading.
  EXPECT_EQ(file.text(), "THE START SYSTEM : \n 2\nx^2-1;\ny^2-1;\n\nTHE START SOLUTIONS : \n");
}

TEST_F(ContinuationDialogue, TheNaturalParameterRunsFromItsStartSolutions) {
  // x^2 - 1 - 3 s = 0 with s, unknown 2, the parameter: x = 1 at s = 0,
  // x = 2 at s = 1.
  const poly_sys p =
      system_of({polynomial({{{1.0, 0.0}, {2, 0}}, {{-3.0, 0.0}, {0, 1}}, {{-1.0, 0.0}, {}}})});
  solution_list start = at({{0.0, 0.0}});
  // The start solution has one coordinate although the system has two unknowns: s is not stored as
  // a coordinate but runs along as the continuation parameter t.
  sl::head_of(start)->v(1) = {1.0, 0.0};
  const std::string name = write("start", text_of(start));
  solution_list sols;
  // Two answers suffice after the name. The equation itself is the homotopy here, so there is no
  // start system to read and no menu of homotopy settings to leave.
  const std::string said = transcript(name + "\n0\n0\n", [&] {
    sols = dpc::driver_for_polynomial_continuation(file, p, 2, {1.0, 0.0});
  });
  const std::string table = banner + golden("continuation_parameters_table.expected") + stars;
  EXPECT_EQ(said,
            "\nReading the name of the file for the solutions.\nGive a string of characters : \n" +
                table + "Type a number to change (0 to exit), preceded by i for info : \n" +
                golden("output_level_menu.expected") + no_more);
  expect_file_up_to_the_times(file.text(), golden("drv_natural_parameter_file.expected"));
  // The kind is still available after the dialogue because the homotopy stays in its module until
  // TearDown clears it.
  EXPECT_EQ(standard_homotopy::kind(), standard_homotopy::homotopy_kind::natural_parameter);
  ASSERT_EQ(sl::length_of(sols), 1u);
  EXPECT_TRUE(near(sl::head_of(sols)->v(1), {2.0, 0.0}, 1.0E-10));
  EXPECT_EQ(sl::head_of(sols)->t.re, 1.0);
  standard_complex_solutions::deep_clear(start);
  standard_complex_solutions::deep_clear(sols);
}

}  // namespace test_drivers_for_poly_continuation
