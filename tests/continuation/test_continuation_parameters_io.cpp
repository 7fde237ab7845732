// The table of the continuation parameters and the dialogue that changes
// them: golden tables and transcripts, the answers of one pass of get, the
// readers' retries and the help texts.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "continuation/continuation_parameters.hpp"
#include "continuation/continuation_parameters_io.hpp"
#include "continuation/pack_continuation_parameters.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/text_files.hpp"

namespace test_continuation_parameters_io {

using namespace quellix;
namespace cp = continuation_parameters;
namespace cpio = continuation_parameters_io;

using quellix_test::golden;

using quellix_test::transcript;

// Returns the printed table as a string. The tests also compare it before and after a dialogue, to
// show that no displayed parameter has changed.
std::string table() {
  text_files::file_type f;
  text_files::create_string(f);
  cpio::put(f);
  return f.text();
}

// The blank at the end is part of the expected output, since transcripts are compared character by
// character.
const std::string prompt = "Type a number to change (0 to exit), preceded by i for info : ";
const std::string typing_zero = "By typing 0, the current continuation parameters are used.\n";

// Resets the shared parameters around each test, because a dialogue changes them in place. The get
// helper feeds its input to one pass and hands back both the number returned and the text written.
class ParametersDialogue : public ::testing::Test {
 protected:
  void SetUp() override { cp::initialise(); }
  void TearDown() override { cp::initialise(); }
  // One pass of get on the input: its result and the transcript.
  natural get(const std::string& input, std::string& said) {
    // Starts from -1, a result that none of these tests expects, so a value left unset cannot pass
    // for an answer.
    natural k = -1;
    said = transcript(input, [&] { k = cpio::get(); });
    return k;
  }
};

TEST_F(ParametersDialogue, TheTableOfTheDefaultsIsTheGoldenText) {
  EXPECT_EQ(table(), golden("continuation_parameters_table.expected"));
  // Without a file the table goes to the current output.
  EXPECT_EQ(transcript("", [] { cpio::put(); }), table());
}

TEST_F(ParametersDialogue, TheTableAfterTuningToLevelTwoIsTheGoldenText) {
  cp::tune(2);
  EXPECT_EQ(table(), golden("continuation_parameters_table_tune2.expected"));
}

// The first line chooses parameter 1 and the second gives its value. Matching the same golden
// table as a direct tune(2) proves that a new condition retunes the other parameters too.
TEST_F(ParametersDialogue, SettingTheConditionToTwoRetunesTheTableShown) {
  std::string said;
  EXPECT_EQ(get("1\n2\n", said), 1);
  EXPECT_EQ(said, prompt + "  condition parameter : ");
  EXPECT_EQ(table(), golden("continuation_parameters_table_tune2.expected"));
}

TEST_F(ParametersDialogue, AWholeSessionIsTheGoldenTranscript) {
  // The loop is the way a caller drives the dialogue: show the table, take one change, and stop
  // when get returns 0. The input must therefore contain an answer that leaves, or the reader runs
  // into the end of the input.
  const std::string said = transcript(golden("continuation_parameters_dialogue.in"), [] {
    cpio::put();
    while (cpio::get() != 0) cpio::put();
  });
  EXPECT_EQ(said, golden("continuation_parameters_dialogue.expected"));
  const cp::parameters& p = cp::current();
  EXPECT_EQ(p.condition, 2);
  EXPECT_EQ(p.endext_order, 1);
  // tune puts the block size back to 1, so a 4 at the end means that this answer came after the
  // condition was set.
  EXPECT_EQ(p.block_size, 4);
  EXPECT_EQ(p.predictor_path_type, 0);  // the tune of the condition came after the 3
  EXPECT_EQ(p.predictor_endg_type, 2);
}

// One pass of get with its expected result and output. The prompt that opens every pass is left
// out of said, and the test adds it.
struct answer_case {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* input;
  natural result;
  const char* said;  // after the first prompt
};

// Invalid answers make get ask again, so those inputs end in an empty line, which leaves with 0.
// For "12x" that gives the message, the prompt once more and the result 0. Numbers beyond 34 are
// returned as typed, and blanks between digits are skipped, so " 4 0 " reads as 40. An i alone
// returns 1 when the user stays, which keeps a loop on nonzero results running.
const answer_case answer_cases[] = {
    {"EmptyLineLeaves", "\n", 0, ""},
    {"BlanksAloneLeave", "   \n", 0, ""},
    {"InfoAloneThenNoStays", "i\nn\n", 1,
     "\nBy typing 0, the current continuation parameters are used.\n\n"
     "Do you want to leave this menu ? (y/n) "},
    {"InfoAloneThenYesLeaves", "i\ny\n", 0,
     "\nBy typing 0, the current continuation parameters are used.\n\n"
     "Do you want to leave this menu ? (y/n) "},
    {"LetterAfterDigitsIsInvalid", "12x\n\n", 0,
     "Invalid answer.  Please try again.\nType a number to change (0 to exit), preceded by i "
     "for info : "},
    {"CapitalIIsInvalid", "I3\n\n", 0,
     "Invalid answer.  Please try again.\nType a number to change (0 to exit), preceded by i "
     "for info : "},
    {"NumberBeyondTheTableChangesNothing", "40\n", 40, ""},
    {"InfoOnANumberBeyondTheTable", "i40\nn\n", 40,
     "\nBy typing 0, the current continuation parameters are used.\n\n"
     "Do you want to change the value of this parameter ? (y/n) "},
    {"InfoOnANumberBeyondTheTableChangedStillNothing", "i40\ny\n", 40,
     "\nBy typing 0, the current continuation parameters are used.\n\n"
     "Do you want to change the value of this parameter ? (y/n) \n"},
    {"DigitsBeyondTheNaturals", "4294967296\n\n", 0,
     "No natural number.  Please try again.\nThe current string is :4294967296\n"
     "Type a number to change (0 to exit), preceded by i for info : "},
    {"BlanksAroundAndBetweenDigits", " 4 0 \n", 40, ""},
};

class Answers : public ParametersDialogue, public ::testing::WithParamInterface<answer_case> {};

TEST_P(Answers, GiveTheirNumberAndMessages) {
  const answer_case& c = GetParam();
  // The table has to be taken before the pass, or the final comparison would say nothing.
  const std::string before = table();
  std::string said;
  EXPECT_EQ(get(c.input, said), c.result);
  EXPECT_EQ(said, prompt + c.said);
  EXPECT_EQ(table(), before);  // none of these changes a parameter
}

INSTANTIATE_TEST_SUITE_P(OnePass, Answers, ::testing::ValuesIn(answer_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The result is 5 whether or not the user goes on to change the value, so a caller cannot tell
// from it that anything changed. Only the second pass, answered with y, stores an order.
TEST_F(ParametersDialogue, InfoOnFiveShowsItsHelpAndReturnsFiveWhateverTheAnswer) {
  std::string no, yes;
  EXPECT_EQ(get("i 5\nn\n", no), 5);
  EXPECT_EQ(cp::current().endext_order, 0);
  EXPECT_EQ(get("i 5\ny\n2\n", yes), 5);
  EXPECT_EQ(cp::current().endext_order, 2);
  // The order retunes the end game: geometric predictor after a secant.
  EXPECT_EQ(cp::current().predictor_endg_type, 2);
  EXPECT_EQ(cp::current().max_endg_step_size, 0.5);
  const std::string question = "Do you want to change the value of this parameter ? (y/n) ";
  EXPECT_EQ(no.substr(no.size() - question.size()), question);
  // Up to the question both passes write the same text. Answering y adds just a line end and the
  // prompt for the new value.
  EXPECT_EQ(yes, no + "\n  order of extrapolator in end game : ");
  EXPECT_NE(no.find("Order 0 switches this end game"), std::string::npos);
}

// One answer takes at most ten characters, and the rest of the line stays in the input. Here the
// first pass sees ten blanks and returns 0, and the second picks up the 40 without a new line
// being typed.
TEST_F(ParametersDialogue, ALongLineIsReadTenCharactersAtATime) {
  std::string said;
  // Ten blanks are the first answer (0); "40" is the next.
  text_files::file_type in, out;
  text_files::open_string(in, "          40\n");
  text_files::create_string(out);
  // Both redirections last until the end of the test, so the two passes read on from the same
  // position in one input.
  text_files::redirect_input reading(in);
  text_files::redirect_output writing(out);
  EXPECT_EQ(cpio::get(), 0);
  EXPECT_EQ(cpio::get(), 40);
  EXPECT_EQ(out.text(), prompt + prompt);
}

TEST_F(ParametersDialogue, StepSizesRefuseZeroAndNegativeValues) {
  std::string said;
  // After each refusal the next line is read for the same parameter, so three lines yield one
  // stored value. The refused 0 and -1 never reach the record.
  EXPECT_EQ(get("9\n0\n-1\n2.5E-7\n", said), 9);
  EXPECT_EQ(said, prompt + "  minimum step size along the path : " +
                      "Zero or negative value not allowed, try again : " +
                      "Zero or negative value not allowed, try again : ");
  EXPECT_EQ(cp::current().min_path_step_size, 2.5E-7);
  // Text that is no number is refused by the reader.
  EXPECT_EQ(get("12\n-0.5\nx\n0.5\n", said), 12);
  EXPECT_EQ(said, prompt + "  maximum step size at end of path : " +
                      "Zero or negative value not allowed, try again : " +
                      "This is not a floating point number, try again : ");
  EXPECT_EQ(cp::current().max_endg_step_size, 0.5);
}

// One parameter with the line typed for it and the prompt it must show. Numbers 1 and 5 are not in
// the list because their answers retune other parameters, which the test below does not allow.
struct parameter_case {
  natural k;
  // Serves twice: as the text typed and, through std::stod, as the value expected afterwards.
  // std::stod stops at the line end.
  const char* input;
  const char* prompt;
};

// Every parameter but the two predictors, with a value that differs from
// its default.
const parameter_case parameter_cases[] = {
    {2, "3\n", "  number of paths tracked simultaneously : "},
    {3, "70\n", "  maximum number of steps along a path : "},
    {4, "0.25\n", "  distance from target to start end game : "},
    {6, "0\n", "  maximum number of re-runs : "},
    {9, "1.5E-7\n", "  minimum step size along the path : "},
    {10, "1.5E-9\n", "  minimum step size at end of path : "},
    {11, "0.2\n", "  maximum step size along the path : "},
    {12, "0.02\n", "  maximum step size at end of path : "},
    {13, "0.8\n", "  reduction factor for step size along the path : "},
    {14, "1.5\n", "  reduction factor for step size at end of path : "},
    {15, "1.3\n", "  expansion factor for step size along the path : "},
    {16, "1.2\n", "  expansion factor for step size at end of path : "},
    {17, "2\n", "  expansion threshold along the path : "},
    {18, "5\n", "  expansion threshold at end of path : "},
    {19, "6\n", "  maximum number of iterations along the path : "},
    {20, "7\n", "  maximum number of iterations at end of path : "},
    {21, "1.0E-8\n", "  relative precision for residual along the path : "},
    {22, "2.0E-8\n", "  relative precision for residual at end of path : "},
    {23, "3.0E-8\n", "  absolute precision for residual along the path : "},
    {24, "4.0E-8\n", "  absolute precision for residual at end of path : "},
    {25, "5.0E-8\n", "  relative precision for correction along the path : "},
    {26, "6.0E-8\n", "  relative precision for correction at end of path : "},
    {27, "7.0E-8\n", "  absolute precision for correction along the path : "},
    {28, "8.0E-8\n", "  absolute precision for correction at end of path : "},
    {29, "1.0E-5\n", "  inverse condition of Jacobian along the path : "},
    {30, "1.0E-13\n", "  inverse condition of Jacobian at end of path : "},
    {31, "1.0E-5\n", "  clustering of solutions along the path : "},
    {32, "1.0E-13\n", "  clustering of solutions at end of path : "},
    {33, "1.0E+7\n", "  solution at infinity along the path : "},
    {34, "1.0E+13\n", "  solution at infinity at end of path : "},
};

class Parameters : public ParametersDialogue,
                   public ::testing::WithParamInterface<parameter_case> {};

// Calls get_parameter directly, so no menu prompt comes first. The packed array gives all
// parameters an index, which lets one loop check that entry k took the value and that the others
// stayed exactly equal. A value equal to the default would hide an answer that was ignored.
TEST_P(Parameters, TakeTheirValueAndChangeNothingElse) {
  const parameter_case& c = GetParam();
  const standard_floating_vectors::vector before = pack_continuation_parameters::get();
  const std::string said = transcript(c.input, [&] { cpio::get_parameter(c.k); });
  EXPECT_EQ(said, c.prompt);
  const standard_floating_vectors::vector after = pack_continuation_parameters::get();
  for (integer j = 1; j <= cp::number_of_parameters; ++j) {
    if (j == c.k)
      EXPECT_EQ(after(j), std::stod(c.input)) << "parameter " << j;
    else
      EXPECT_EQ(after(j), before(j)) << "parameter " << j << " changed by " << c.k;
  }
}

INSTANTIATE_TEST_SUITE_P(OneByOne, Parameters, ::testing::ValuesIn(parameter_cases),
                         [](const auto& info) {
                           return "parameter" + std::to_string(info.param.k);
                         });

// The two readers differ on zero. Parameter 6 accepts 0 and refuses only the negative number here,
// while parameter 19 needs at least 1 and so asks again after 0.
TEST_F(ParametersDialogue, NaturalAndPositiveReadersRetry) {
  std::string said = transcript("-2\n3\n", [] { cpio::get_parameter(6); });
  EXPECT_EQ(said, "  maximum number of re-runs : This is not a natural number, try again : ");
  EXPECT_EQ(cp::current().max_reruns, 3);
  said = transcript("0\n2\n", [] { cpio::get_parameter(19); });
  EXPECT_EQ(said,
            "  maximum number of iterations along the path : This is not a positive number, try "
            "again : ");
  EXPECT_EQ(cp::current().max_path_iter, 2);
}

TEST_F(ParametersDialogue, NumbersOutsideTheTableChangeNothing) {
  const std::string before = table();
  // An answer is offered in each case, but the empty transcript shows that no prompt is written
  // for these numbers.
  for (natural k : {0, 35, -1, 1000})
    EXPECT_EQ(transcript("5\n", [&] { cpio::get_parameter(k); }), "") << k;
  EXPECT_EQ(table(), before);
}

TEST_F(ParametersDialogue, ThePredictorMenuRetriesUntilADigitFromZeroToSix) {
  const std::string menu =
      "MENU with Predictors for Solution x & Continuation Parameter t : \n"
      "  0. Secant  : linear extrapolation & Real      increment for t; \n"
      "  1. Secant  :  based on 2 previous & Complex   increment for t; \n"
      "  2. Secant  :    solution values   & Geometric series    for t; \n"
      "  3. Tangent : linear extrapolation & Real      increment for t; \n"
      "  4. Tangent :   based on Jacobi    & Complex   increment for t; \n"
      "  5. Tangent :  matrix at solution  & Geometric series    for t; \n"
      "  6. Hermite : cubic extrapolation  & Real      increment for t; \n"
      "Select predictor by typing number between 0 and 6 : ";
  // Both 7 and x draw the same message, and the menu itself is not repeated. The 6 is stored for
  // the end game alone, since number 8 leaves the path predictor at 0.
  std::string said = transcript("7\nx\n6\n", [] { cpio::get_parameter(8); });
  EXPECT_EQ(said, menu + "Invalid alternative.  Please try again : " +
                      "Invalid alternative.  Please try again : ");
  EXPECT_EQ(cp::current().predictor_endg_type, 6);
  EXPECT_EQ(cp::current().predictor_path_type, 0);
  natural type = -1;
  // Called by itself, the menu hands the chosen type back to its caller.
  said = transcript("4\n", [&] { type = cpio::menu_predictor(); });
  EXPECT_EQ(type, 4);
  EXPECT_EQ(said, menu);
}

TEST_F(ParametersDialogue, TheTableShowsBothPredictorsWithTheirBanners) {
  cp::current().predictor_path_type = 4;
  // Writing to the record directly goes round the menu, which would refuse a 9. The table must
  // still cope with such a type, and it shows the banner for no predictor next to the number.
  cp::current().predictor_endg_type = 9;
  const std::string t = table();
  EXPECT_NE(t.find("  7: 8. type ( x:Tan,t:Com ): no predictor   : 4         : 9\n"),
            std::string::npos);
  // The position in this array is the predictor type. The seven banners and the text for no
  // predictor are all 15 characters wide, which keeps the columns of the table in line.
  const char* banners[] = {"( x:Sec,t:Rea )", "( x:Sec,t:Com )", "( x:Sec,t:Geo )",
                           "( x:Tan,t:Rea )", "( x:Tan,t:Com )", "( x:Tan,t:Geo )",
                           "( x:Her,t:Rea )"};
  for (natural k = 0; k <= 6; ++k) EXPECT_EQ(cpio::predictor_banner(k), banners[k]);
  EXPECT_EQ(cpio::predictor_banner(7), " no predictor  ");
  EXPECT_EQ(cpio::predictor_banner(-1), " no predictor  ");
}

// The help text of parameter k as get_parameter_with_info writes it.
std::string help(natural k) {
  // The n declines the change, so nothing is asked after the question and no parameter is altered.
  const std::string said = transcript("n\n", [&] { cpio::get_parameter_with_info(k); });
  const std::string question = "\nDo you want to change the value of this parameter ? (y/n) ";
  // For 0 there is no question about a change. The text stands between two line ends, and taking
  // size - 2 characters from position 1 removes both.
  if (k == 0) return said.substr(1, said.size() - 2);
  EXPECT_EQ(said.substr(said.size() - question.size()), question) << k;
  // Drops the line end before the text and the question after it, which brings its own leading
  // line end. What remains ends with the line end of the last help line.
  return said.substr(1, said.size() - 1 - question.size());
}

TEST_F(ParametersDialogue, HelpTextsAreParagraphsOfLinesOfSixtyFiveCharacters) {
  EXPECT_EQ(help(0), typing_zero);
  // A number beyond the table gets the same text as 0, but with the question after it, so it
  // passes through the other branch of help.
  EXPECT_EQ(help(35), typing_zero);
  std::set<std::string> texts;
  for (natural k = 1; k <= 34; ++k) {
    const std::string text = help(k);
    ASSERT_FALSE(text.empty()) << k;
    ASSERT_EQ(text.back(), '\n') << k;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      // The expected width is exact, not an upper limit, so an edit to a help text has to fill its
      // lines to 65 characters again. The loop starts at 1 because the text for 0 does not follow
      // this layout.
      EXPECT_EQ(line.size(), 65u) << "parameter " << k << ": \"" << line << "\"";
      EXPECT_NE(line.front(), ' ') << k;
    }
    if (k >= 7) {
      // Finds the other half of a pair: 7 gives 8 and 8 gives 7, up to 33 and 34. Parameters 1 to
      // 6 stand alone.
      const natural mate = k % 2 == 1 ? k + 1 : k - 1;
      EXPECT_EQ(text, help(mate)) << k << " and " << mate;
    }
    texts.insert(text);
  }
  // The set merges equal texts, so the count also proves that no two pairs or single parameters
  // share a help text: 6 + 28 / 2 = 20.
  EXPECT_EQ(texts.size(), 20u);  // six single parameters and fourteen pairs
  EXPECT_EQ(golden("continuation_parameters_help.expected"), [] {
    std::string all;
    // The golden file holds the texts joined in the order of their numbers, with the line for 0
    // first and each pair's text twice in a row.
    for (natural k = 0; k <= 34; ++k) all += help(k);
    return all;
  }());
}

// Each writer is called without a number and must produce just the text, without the surrounding
// line ends and question that help strips. One number of a pair is enough, because the previous
// test shows that both halves agree.
TEST_F(ParametersDialogue, TheHelpWritersWriteTheTextsOfTheirParameters) {
  EXPECT_EQ(transcript("", cpio::number_of_paths_info), help(2));
  EXPECT_EQ(transcript("", cpio::distance_info), help(4));
  EXPECT_EQ(transcript("", cpio::predictor_info), help(8));
  EXPECT_EQ(transcript("", cpio::expansion_threshold_info), help(18));
  EXPECT_EQ(transcript("", cpio::number_of_iterations_info), help(20));
  EXPECT_EQ(transcript("", cpio::infinity_info), help(34));
}

// The input ends at three different points: at the first prompt, at the retry after a refused 0,
// and at the question that follows an i. The exception is what ends the retry loops when no more
// answers come.
TEST_F(ParametersDialogue, TheEndOfTheInputRaisesEndError) {
  EXPECT_THROW(transcript("", [] { cpio::get(); }), end_error);
  EXPECT_THROW(transcript("9\n0\n", [] { cpio::get(); }), end_error);
  EXPECT_THROW(transcript("i\n", [] { cpio::get(); }), end_error);
}

}  // namespace test_continuation_parameters_io
