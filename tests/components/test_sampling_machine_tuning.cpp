// Tuning of the sampler and of the two refiners of the sampling machine:
// the defaults, the menus and the settings blocks.
#include <gtest/gtest.h>

#include <string>

#include "../common/text_capture.hpp"
#include "components/sampling_machine.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/continuation_parameters_io.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"

namespace test_sampling_machine_tuning {

using namespace quellix;
namespace sm = sampling_machine;
namespace mfn = multprec_floating_numbers;
namespace cp = continuation_parameters;

// Tuning the sampler writes to the continuation parameters and tuning the refiners writes to the
// machine's settings, so both modules are reset around each test.
class SamplerTuning : public ::testing::Test {
 protected:
  void SetUp() override {
    sm::initialise();
    cp::initialise();
  }
  void TearDown() override {
    sm::initialise();
    cp::initialise();
  }
};

// What the dialogue writes on the current output, reading input.
std::string dialogue(const std::string& input, const std::function<void()>& run) {
  // The file is declared before the redirection that refers to it, so it is destroyed after it.
  // The input must hold all the answers up to the closing 0.
  text_files::file_type in;
  text_files::open_string(in, input);
  text_files::redirect_input reading(in);
  return text_capture::messages(run);
}

// The exact text, spacing included, that is expected both from the defaults and at the start of
// the standard menu.
const std::string standard_block_of_defaults =
    "\n"
    "Current settings for standard root refiner : \n"
    "  1. tolerance on error on root   :   1.000E-14\n"
    "  2. tolerance on residual        :   1.000E-14\n"
    "  3. tolerance on singular rcond  :   1.000E-08\n"
    "  4. maximal number of iterations : 4\n";

// One tol serves both the error and the residual, because the defaults set them alike. The last
// two settings are fixed at their defaults, so this fits only a block where those are unchanged.
std::string multprec_block(const std::string& places, const std::string& tol) {
  return "\n"
         "Current settings for multi-precision root refiner : \n"
         "  1. number of decimal places     : " +
         places +
         "\n"
         "  2. tolerance on error on root   :   " +
         tol +
         "\n"
         "  3. tolerance on residual        :   " +
         tol +
         "\n"
         "  4. tolerance on singular rcond  :   1.000E-08\n"
         "  5. maximal number of iterations : 4\n";
}

TEST_F(SamplerTuning, StandardDefaultsAndTheSettingsBlockByteForByte) {
  sm::default_tune_refiner();
  EXPECT_EQ(sm::settings().epsxa, 1.0E-14);
  EXPECT_EQ(sm::settings().epsfa, 1.0E-14);
  EXPECT_EQ(sm::settings().tolsing, 1.0E-8);
  EXPECT_EQ(sm::settings().maxit, 4);
  EXPECT_TRUE(mfn::is_zero(sm::settings().mpepsxa));  // the multiprecision ones untouched
  // The overload with a file sets the same defaults and then writes the block.
  EXPECT_EQ(text_capture::written([](text_files::file_type& f) { sm::default_tune_refiner(f); }),
            standard_block_of_defaults);
}

TEST_F(SamplerTuning, MultiprecisionDefaultsForEverySize) {
  struct tuned {
    natural size;
    double tol;
    const char* places;
    const char* shown;
  };
  // The table follows two rules: the decimal places are 8 * (size + 1) and the tolerance is 10^(-8
  // * size). For size 2 that is 24 places and 1.0E-16.
  for (const tuned& c :
       {tuned{1, 1.0E-8, "16", "1.000E-08"}, tuned{2, 1.0E-16, "24", "1.000E-16"},
        tuned{3, 1.0E-24, "32", "1.000E-24"}, tuned{4, 1.0E-32, "40", "1.000E-32"}}) {
    SCOPED_TRACE(c.size);
    const std::string block = text_capture::written(
        [&](text_files::file_type& f) { sm::default_tune_refiner(f, c.size); });
    EXPECT_EQ(block, multprec_block(c.places, c.shown));
    const sm::refiner_settings& s = sm::settings();
    EXPECT_EQ(s.mpsize, c.size);
    EXPECT_EQ(s.mpmaxit, 4);
    EXPECT_TRUE(mfn::equal(s.mpepsxa, mfn::create(c.tol)));
    EXPECT_TRUE(mfn::equal(s.mpepsfa, mfn::create(c.tol)));
    // The tolerance on the singular rcond does not follow the size; it is 1.0E-8 in all four rows.
    EXPECT_TRUE(mfn::equal(s.mptolsing, mfn::create(1.0E-8)));
    EXPECT_EQ(s.epsxa, 0.0);  // the standard ones untouched
  }
}

TEST_F(SamplerTuning, TheToleranceOfLargeSizesDoesNotUnderflowToZero) {
  sm::default_tune_refiner(40);  // 10^(-320): a subnormal double, converted
  // A subnormal double holds only a few digits, so the converted value is not exactly 10^(-320).
  // The expected value therefore goes through the same double.
  EXPECT_TRUE(mfn::equal(sm::settings().mpepsxa, mfn::create(1.0E-320)));
  sm::default_tune_refiner(41);  // 10^(-328): no double, formed in multiprecision
  EXPECT_FALSE(mfn::is_zero(sm::settings().mpepsxa));
  // Here the expected value is built from a fraction and a decimal exponent, 1 and -328, because
  // the literal 1.0E-328 would already be zero as a double.
  EXPECT_TRUE(mfn::equal(sm::settings().mpepsxa, mfn::create(1, -328)));
  EXPECT_TRUE(mfn::equal(sm::settings().mpepsfa, mfn::create(1, -328)));
  EXPECT_EQ(multprec_floating_numbers_io::layout_form(sm::settings().mpepsxa, 3, 3, 3),
            "  1.000E-328");
}

TEST_F(SamplerTuning, TheSamplerIsTunedThroughTheContinuationParameters) {
  // The argument becomes the condition level of the continuation parameters: 2 here, and 1 in the
  // call with a file below.
  sm::default_tune_sampler(2);
  EXPECT_EQ(cp::current().max_reruns, 3);
  EXPECT_EQ(cp::current().condition, 2);
  EXPECT_EQ(cp::current().predictor_path_type, 0);
  const std::string table =
      text_capture::written([](text_files::file_type& f) { sm::default_tune_sampler(f, 1); });
  EXPECT_EQ(cp::current().condition, 1);
  // The expected text is written from the current parameters, so it must be taken before anything
  // changes them.
  EXPECT_EQ(table, text_capture::written(
                       [](text_files::file_type& f) { continuation_parameters_io::put(f); }));
  // The menu of the parameters: answer 0 leaves them, the file receives
  // the table.
  const std::string shown = dialogue("0\n", [] { sm::interactive_tune_sampler(); });
  EXPECT_NE(shown.find("GLOBAL MONITOR : "), std::string::npos);
  EXPECT_EQ(cp::current().condition, 1);
  text_files::file_type f;
  text_files::create_string(f);
  (void)dialogue("0\n", [&] { sm::interactive_tune_sampler(f); });
  // The condition level is still 1 after both dialogues, so the table captured earlier is what the
  // file should contain.
  EXPECT_NE(f.text().find(table), std::string::npos);
}

TEST_F(SamplerTuning, StandardMenuChangesOneSettingPerAnswer) {
  text_files::file_type f;
  text_files::create_string(f);
  // The answers in turn: 1 and 1.0E-10 change the error tolerance, 4 and 7 the iterations, x is no
  // valid choice and changes nothing, and 0 leaves the menu.
  const std::string shown =
      dialogue("1\n1.0E-10\n4\n7\nx\n0\n", [&] { sm::interactive_tune_refiner(f); });
  const std::string prompt = "Type 0 to exit, 1,2,3 or 4 to change : ";
  // The settings are shown before the first question, and they are the defaults although the
  // fixture left zeros, so the menu tunes before it asks.
  EXPECT_EQ(shown.substr(0, standard_block_of_defaults.size() + prompt.size()),
            standard_block_of_defaults + prompt);
  EXPECT_NE(shown.find(prompt + "Give new tolerance on error on root : "), std::string::npos);
  EXPECT_NE(shown.find(prompt + "Give new maximal number of iterations : "), std::string::npos);
  EXPECT_EQ(sm::settings().epsxa, 1.0E-10);
  EXPECT_EQ(sm::settings().epsfa, 1.0E-14);
  EXPECT_EQ(sm::settings().maxit, 7);
  // The file gets the final settings once, without the prompts or the blocks in between.
  EXPECT_EQ(f.text(),
            "\n"
            "Current settings for standard root refiner : \n"
            "  1. tolerance on error on root   :   1.000E-10\n"
            "  2. tolerance on residual        :   1.000E-14\n"
            "  3. tolerance on singular rcond  :   1.000E-08\n"
            "  4. maximal number of iterations : 7\n");
  // The menu starts from the defaults.
  (void)dialogue("2\n3.0E-9\n3\n1.0E-5\n0\n", [] { sm::interactive_tune_refiner(); });
  // The 1.0E-10 of the first dialogue is gone, and so are its 7 iterations.
  EXPECT_EQ(sm::settings().epsxa, 1.0E-14);
  EXPECT_EQ(sm::settings().epsfa, 3.0E-9);
  EXPECT_EQ(sm::settings().tolsing, 1.0E-5);
  EXPECT_EQ(sm::settings().maxit, 4);
}

TEST_F(SamplerTuning, MultiprecisionMenuNewDecimalPlacesResetTheTolerances) {
  text_files::file_type f;
  text_files::create_string(f);
  // The order of the answers is the point: the error tolerance becomes 1.0E-5 and the iterations
  // 9, and only then are 20 places asked for, which sets the defaults of the new size over both.
  const std::string shown =
      dialogue("2\n1.0E-5\n5\n9\n1\n20\n0\n", [&] { sm::interactive_tune_refiner(f, 3); });
  EXPECT_EQ(shown.substr(0, multprec_block("32", "1.000E-24").size()),
            multprec_block("32", "1.000E-24"));
  EXPECT_NE(
      shown.find("Type 0 to exit, 1,2,3,4 or 5 to change : Give new number of decimal places : "),
      std::string::npos);
  // Size 1 gives 16 places, too few for 20, so the size becomes 2.
  EXPECT_EQ(sm::settings().mpsize, 2);
  EXPECT_EQ(sm::settings().mpmaxit, 4);  // 9 was lost with the new size
  EXPECT_TRUE(mfn::equal(sm::settings().mpepsxa, 1.0E-16));
  // The block shows 24 places, those the size provides, and not the 20 that were typed.
  EXPECT_EQ(f.text(), multprec_block("24", "1.000E-16"));
  // Changes of the tolerances stay when no size follows; 0 places is asked
  // again.
  const std::string again =
      dialogue("1\n0\n16\n3\n2.5E-30\n4\n1.0E-3\n0\n", [] { sm::interactive_tune_refiner(2); });
  const std::string question = "Give new number of decimal places : ";
  // The question appears twice in a row, without a menu in between: the 0 was taken as an answer
  // to it and not as the choice to exit.
  EXPECT_NE(again.find(question + question), std::string::npos);
  EXPECT_EQ(sm::settings().mpsize, 1);
  // The dialogue began at size 2 with 1.0E-16. The 16 places brought size 1 and its tolerance of
  // 1.0E-8.
  EXPECT_TRUE(mfn::equal(sm::settings().mpepsxa, 1.0E-8));
  // 25 * 10^(-31) is 2.5E-30, built here in multiprecision without passing through a double.
  EXPECT_TRUE(mfn::equal(sm::settings().mpepsfa, mfn::create(25, -31)));
  EXPECT_TRUE(mfn::equal(sm::settings().mptolsing, 1.0E-3));
}

}  // namespace test_sampling_machine_tuning
