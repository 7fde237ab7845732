// The dialogue on the homotopy settings: golden transcripts of the menu and
// its help texts, the summary on the file, the refusals, and the homotopy
// made from the settings in either precision, with or without the
// projective transformation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "continuation/drivers_for_homotopy_creation.hpp"
#include "continuation/multprec_homotopy.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/homogenization.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace test_drivers_for_homotopy_creation {

using namespace quellix;
using namespace quellix_test;
namespace dhc = drivers_for_homotopy_creation;
namespace sl = standard_complex_solutions::list_of_solutions;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

// The squares 0.36 and 0.64 sum to 1, so this a lies on the unit circle, as the default a does.
const complex_number a0{0.6, 0.8};
const complex_number one{1.0, 0.0};

class HomotopySettings : public ::testing::Test {
 protected:
  void SetUp() override { text_files::create_string(file); }
  // Both homotopies outlive a test, so they are cleared here; otherwise the next test could find
  // one that exists before it has made any.
  void TearDown() override {
    standard_homotopy::clear();
    multprec_homotopy::clear();
  }
  text_files::file_type file;
};

TEST_F(HomotopySettings, TheDefaults) {
  // Neither start value is a valid answer below: a has modulus 0 and t is not 1, so the checks
  // pass only if the call overwrites both. Of a only the modulus is pinned, so any point of the
  // unit circle is accepted.
  complex_number a{0.0, 0.0}, t{3.0, 3.0};
  const dhc::places_and_power dk = dhc::default_homotopy_settings(a, t);
  EXPECT_EQ(dk.d, 16);
  EXPECT_EQ(dk.k, 2);
  EXPECT_NEAR(a.re * a.re + a.im * a.im, 1.0, 1.0E-14);
  EXPECT_EQ(t.re, 1.0);
  EXPECT_EQ(t.im, 0.0);
  const dhc::settings s = dhc::default_homotopy_settings_with_proj(a, t);
  EXPECT_EQ(s.d, 16);
  EXPECT_EQ(s.k, 2);
  EXPECT_FALSE(s.proj);
}

TEST_F(HomotopySettings, ZeroAtOnceKeepsTheSettingsAndWritesSevenLines) {
  complex_number a = a0, t = one;
  dhc::settings s;
  transcript("0\n", [&] { s = dhc::menu_for_homotopy_settings(file, 16, 2, a, t, false); });
  EXPECT_EQ(s.d, 16);
  EXPECT_EQ(s.k, 2);
  EXPECT_FALSE(s.proj);
  EXPECT_EQ(a.re, a0.re);
  EXPECT_EQ(a.im, a0.im);
  const std::string text = file.text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
  // The heading is 23 characters with its two newlines, and the closing line of the summary is 31
  // with its own; both comparisons therefore cover the whole line at each end of the text.
  EXPECT_EQ(text.substr(0, 23), "\nHOMOTOPY PARAMETERS :\n");
  EXPECT_EQ(text.substr(text.size() - 31), "  no projective transformation\n");
}

// i0 shows the menu again; k = 7 is accepted; a = 0 is refused; t = 0 is
// accepted.
TEST_F(HomotopySettings, TheDialogueIsTheGoldenTranscript) {
  complex_number a = a0, t = one;
  dhc::settings s;
  const std::string said = transcript(golden("homotopy_settings_dialogue.in"), [&] {
    s = dhc::menu_for_homotopy_settings(file, 16, 2, a, t, false);
  });
  EXPECT_EQ(said, golden("homotopy_settings_dialogue.expected"));
  EXPECT_EQ(file.text(), golden("homotopy_settings_summary.expected"));
  EXPECT_EQ(s.k, 7);
  EXPECT_EQ(a.re, 0.5);
  EXPECT_EQ(a.im, 0.0);
  EXPECT_EQ(t.re, 0.0);
  EXPECT_EQ(t.im, 0.0);
}

TEST_F(HomotopySettings, TheHelpTextsAreTheGoldenTranscript) {
  complex_number a = a0, t = one;
  const std::string said = transcript("id\nik\nia\nit\nip\n0\n", [&] {
    (void)dhc::menu_for_homotopy_settings(file, 16, 2, a, t, false);
  });
  EXPECT_EQ(said, golden("homotopy_settings_help.expected"));
  // info_on_power and info_on_target write the texts of ik and it.
  const std::string k = transcript("", [] { dhc::info_on_power(); });
  const std::string t_text = transcript("", [] { dhc::info_on_target(); });
  // The newline put in front of each text requires it to begin on a fresh line of the dialogue.
  // The two sizes below, 396 and 462 characters, count the newlines too.
  EXPECT_NE(said.find("\n" + k), std::string::npos);
  EXPECT_NE(said.find("\n" + t_text), std::string::npos);
  EXPECT_EQ(k.size(), 6u * 66u);
  EXPECT_EQ(t_text.size(), 7u * 66u);
}

TEST_F(HomotopySettings, TheSecondFormHasNoProjectiveChoice) {
  complex_number a = a0, t = one;
  dhc::places_and_power dk;
  // In this form ip and p are both refused, d then asks for the decimal places and takes 30, and 0
  // leaves the menu.
  const std::string said = transcript(
      "ip\np\nd\n30\n0\n", [&] { dk = dhc::menu_for_homotopy_settings(file, 16, 2, a, t); });
  EXPECT_EQ(dk.d, 30);
  EXPECT_EQ(dk.k, 2);
  const std::string prompt =
      "Type d,k,a, or t to change, preceded by i for info.  Type 0 to exit : ";
  const std::string refused = "Invalid alternative.  Please try again : ";
  // The two refusals follow one prompt directly, so a refused answer is asked for again without
  // repeating the prompt. The accepted d then leads straight to its own question.
  EXPECT_NE(said.find(prompt + refused + refused + "Give the number of decimal places"),
            std::string::npos);
  EXPECT_EQ(said.find("projective"), std::string::npos);
  const std::string text = file.text();
  // One line fewer than the seven of the form with the projective choice, whose last line is about
  // the transformation.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
  EXPECT_NE(text.find("  d : 30\n"), std::string::npos);
  EXPECT_EQ(text.find("projective"), std::string::npos);
}

// x^2 - 4 = y^2 - 9 = 0 from x^2 - 1 = y^2 - 1 = 0 with its four roots.
struct systems {
  poly_sys p = system_of({polynomial({{one, {2, 0}}, {{-4.0, 0.0}, {0, 0}}}),
                          polynomial({{one, {0, 2}}, {{-9.0, 0.0}, {0, 0}}})});
  poly_sys q = system_of({polynomial({{one, {2, 0}}, {{-1.0, 0.0}, {0, 0}}}),
                          polynomial({{one, {0, 2}}, {{-1.0, 0.0}, {0, 0}}})});
  solution_list sols;
  systems() {
    // Append needs the end of the list between calls, so last lives outside the loops. The roots
    // enter as (1, 1), (1, -1), (-1, 1), (-1, -1).
    solution_list last;
    for (double x : {1.0, -1.0})
      for (double y : {1.0, -1.0}) {
        solution s(2);
        s.v(1) = {x, 0.0};
        s.v(2) = {y, 0.0};
        standard_complex_solutions::append(sols, last, s);
      }
  }
};

// Every polynomial of p in n unknowns with all its terms of one degree.
bool homogeneous(const poly_sys& p, integer n) {
  namespace scp = standard_complex_polynomials;
  for (integer i = p.first(); i <= p.last(); ++i) {
    // The number of unknowns is compared first, so a system left in its two original unknowns is
    // not homogeneous in three. For the rest the term counts decide: x^2 - 4 has two terms of
    // different degree, and its homogeneous part has fewer.
    if (scp::number_of_unknowns(p(i)) != n) return false;
    if (scp::number_of_terms(homogenization::homogeneous_part(p(i))) != scp::number_of_terms(p(i)))
      return false;
  }
  return true;
}

TEST_F(HomotopySettings, TheHomotopyOfTheChosenPrecision) {
  struct construction_case {
    std::string input;
    natural d;
    bool proj;
  };
  // The cases sit on both sides of the limit: 16 decimal places still give the standard homotopy
  // and 17 the multiprecision one, each without and with the transformation.
  const construction_case cases[] = {{"0\n", 16, false},
                                     {"p\ny\n0\n", 16, true},
                                     {"d\n17\n0\n", 17, false},
                                     {"d\n17\np\ny\n0\n", 17, true}};
  for (const construction_case& c : cases) {
    // Whatever the previous case created must go first, since the checks below require exactly one
    // of the two homotopies to exist. The file is also made anew, so the summary searched at the
    // end belongs to this case alone.
    standard_homotopy::clear();
    multprec_homotopy::clear();
    text_files::create_string(file);
    systems sys;
    complex_number target{0.0, 0.0};
    natural d = 0;
    transcript(c.input, [&] {
      d = dhc::driver_for_homotopy_construction(file, sys.p, sys.q, sys.sols, target);
    });
    SCOPED_TRACE(c.input);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(target.re, 1.0);
    // The transformation adds one unknown and one equation, so two become three, in the systems as
    // well as in the solutions.
    const natural n = c.proj ? 3 : 2;
    const bool multprec = c.d > 16;
    ASSERT_EQ(standard_homotopy::exists(), !multprec);
    ASSERT_EQ(multprec_homotopy::exists(), multprec);
    const auto equations = multprec ? multprec_homotopy::homotopy_system().length()
                                    : standard_homotopy::homotopy_system().length();
    EXPECT_EQ(equations, n);
    EXPECT_EQ(homogeneous(sys.p, 3), c.proj);
    EXPECT_EQ(homogeneous(sys.q, 3), c.proj);
    ASSERT_EQ(sl::length_of(sys.sols), 4u);
    for (const auto& ls : items(sys.sols)) {
      const solution& s = *ls;
      ASSERT_EQ(s.n, n);
      if (c.proj) {
        // The added coordinate of a start solution is 1, which leaves the values of the first two
        // coordinates meaningful as they were.
        EXPECT_EQ(s.v(3).re, 1.0);
        EXPECT_EQ(s.v(3).im, 0.0);
      }
      if (!multprec) {
        // The start solutions are roots of the homotopy at t = 0.
        cvector y(1, n);
        standard_homotopy::eval(y, s.v, complex_number{0.0, 0.0});
        for (integer i = 1; i <= n; ++i) EXPECT_LT(magnitude(y(i)), 1.0E-14);
      }
    }
    const std::string text = file.text();
    // The leading newline and two spaces tie the match to the start of a line; without them the
    // positive text would also be found inside the negative one.
    EXPECT_NE(text.find(c.proj ? "\n  projective transformation\n"
                               : "\n  no projective transformation\n"),
              std::string::npos);
  }
}

}  // namespace test_drivers_for_homotopy_creation
