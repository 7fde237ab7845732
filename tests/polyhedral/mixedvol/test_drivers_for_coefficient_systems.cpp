// The polyhedral continuation menu on scripted input: no continuation, a
// random coefficient system with the monomials of the target written to the
// output file and to a file of its own, the target itself with a file for
// the solutions, and the flags that the continuation parameters and the
// output level leave.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../common/scratch_folder.hpp"
#include "../laurent_test_helpers.hpp"
#include "../static_lifting_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/process_io.hpp"
#include "numbers/machines.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polyhedral/mixedvol/drivers_for_coefficient_systems.hpp"
#include "polynomials/standard_complex_laur_systems_io.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"

namespace test_drivers_for_coefficient_systems {

using laurent_test::laur_sys;
using laurent_test::poly_sys;
using laurent_test::terms;
using static_lifting_test::golden;
using static_lifting_test::occurrences;
using static_lifting_test::transcript;
using static_lifting_test::written;
namespace q = quellix;
namespace tf = quellix::text_files;
namespace dcs = quellix::drivers_for_coefficient_systems;

// The text that the driver adds at the end when its closing flag is set; the first test cuts it
// off the golden text to get the output without the flag.
const std::string no_more = "\nNo more input expected.  See output file for results.\n\n";

// Default continuation settings, the unknowns x and y, a fixed seed and a
// folder of the test's own for the files the dialogue creates.
class CoefficientSystemDialogue : public ::testing::Test {
 protected:
  // The settings, symbols and random numbers are shared by the whole program, so each test sets
  // them anew. The symbol table is given room for 2 symbols before x and y are added, and the
  // fixed seed makes the random coefficients repeatable.
  void SetUp() override {
    q::continuation_parameters::initialise();
    q::process_io::initialise();
    q::symbol_table::init(2);
    q::symbol_table::add(q::symbol_table::create("x"));
    q::symbol_table::add(q::symbol_table::create("y"));
    q::standard_random_numbers::set_seed(2718);
    // This output file is held in memory, so the tests read it with text() instead of from disk.
    tf::create_string(file);
  }
  void TearDown() override {
    // Some tests leave a file open, so what is still open is closed here before the shared tables
    // go back to their defaults.
    for (tf::file_type* f : {&qfile, &solsfile})
      if (tf::is_open(*f)) tf::close(*f);
    q::symbol_table::clear();
    q::continuation_parameters::initialise();
    q::process_io::initialise();
  }
  std::string path(const std::string& name) const { return (folder / name).string(); }
  // What the file of that name holds, after the dialogue's file is closed.
  std::string contents(tf::file_type& f, const std::string& name) {
    // Closing comes first so that buffered output reaches the disk before a second stream reads
    // it. Binary mode keeps the line ends as written, for an exact comparison.
    if (tf::is_open(f)) tf::close(f);
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  template <class S>
  std::string run(const std::string& input, const S& p, q::natural option, bool close, S& sys) {
    // The driver fills sys, the two files and the three flags of the fixture by reference; only
    // the screen text is returned, and the tests look at the rest afterwards.
    return transcript(input, [&] {
      dcs::driver_for_coefficient_system(file, p, option, close, sys, qfile, solsfile, tosolve,
                                         ranstart, contrep);
    });
  }
  // Declared before the files, so it is destroyed after them, as members go in reverse order.
  quellix::test_support::scratch_folder folder{"qdcs_"};
  tf::file_type file, qfile, solsfile;
  // All three start as true, so a false found after a run was set by the driver.
  bool tosolve = true, ranstart = true, contrep = true;
};

// x^2*y + 3 and 2*x - y + 1.
poly_sys target() {
  // Each term is a complex coefficient followed by the exponents of x and y: {{2.0, 0.0}, {1, 0}}
  // stands for 2*x.
  return laurent_test::system<poly_sys>(
      {{{{1.0, 0.0}, {2, 1}}, {{3.0, 0.0}, {0, 0}}},
       {{{2.0, 0.0}, {1, 0}}, {{-1.0, 0.0}, {0, 1}}, {{1.0, 0.0}, {0, 0}}}});
}

template <class S>
std::string put_line_of(const S& s) {
  // The choice is made at compile time, so only the writer that accepts S is instantiated.
  if constexpr (std::is_same_v<S, poly_sys>)
    return written([&](auto& f) { q::standard_complex_poly_systems_io::put_line(f, s); });
  else
    return written([&](auto& f) { q::standard_complex_laur_systems_io::put_line(f, s); });
}

// The same monomials in the same order, every coefficient of modulus one.
template <class S>
void expect_randomized(const S& random, const S& p) {
  // These are assertions that stop the function, since the loops below index both systems over the
  // range and the term count of one of them.
  ASSERT_EQ(random.first(), p.first());
  ASSERT_EQ(random.last(), p.last());
  for (q::integer i = p.first(); i <= p.last(); ++i) {
    const terms r = laurent_test::terms_of(random(i)), t = laurent_test::terms_of(p(i));
    ASSERT_EQ(r.size(), t.size());
    for (std::size_t k = 0; k < r.size(); ++k) {
      EXPECT_EQ(r[k].e, t[k].e);
      EXPECT_NEAR(std::hypot(r[k].cf.re, r[k].cf.im), 1.0, 1.0E-14);
      // A coefficient 1 or -1 of the target has modulus one already and would pass the check above
      // even if left alone; the differing real part shows that it was replaced.
      EXPECT_NE(r[k].cf.re, t[k].cf.re);
    }
  }
}

TEST_F(CoefficientSystemDialogue, NoContinuationAsksNothingMoreAndChangesNothing) {
  const poly_sys p = target();
  // Starts as the single polynomial 5*x*y, unlike the target, so both an overwritten and an
  // emptied system would be noticed.
  poly_sys sys = laurent_test::system<poly_sys>({{{{5.0, 0.0}, {1, 1}}}});
  EXPECT_EQ(run("0\n", p, 0, true, sys), golden("coefficient_system_none.expected"));
  EXPECT_FALSE(tosolve);
  EXPECT_FALSE(ranstart);
  EXPECT_FALSE(contrep);
  EXPECT_EQ(sys.last(), 1);
  EXPECT_EQ(laurent_test::terms_of(sys(1)), (terms{{{5.0, 0.0}, {1, 1}}}));
  EXPECT_FALSE(tf::is_open(qfile));
  EXPECT_FALSE(tf::is_open(solsfile));
  EXPECT_EQ(file.text(), "");
  // Without the closing flag the menu is all; a wrong answer is asked again.
  const std::string said = run("7\n0\n", p, 0, false, sys);
  const std::string with_close = golden("coefficient_system_none.expected");
  // The sizes are unsigned: without this guard a golden text shorter than the closing message
  // would make the subtraction below wrap around.
  ASSERT_GT(with_close.size(), no_more.size());
  // The 7 is refused and asked again, and the 0 is then taken, so the text is the menu followed by
  // one refusal.
  EXPECT_EQ(said, with_close.substr(0, with_close.size() - no_more.size()) +
                      "Invalid alternative.  Please try again : ");
  EXPECT_EQ(said.find(no_more), std::string::npos);
}

TEST_F(CoefficientSystemDialogue, ARandomSystemGoesToTheOutputFileAndToItsOwn) {
  const poly_sys p = target();
  poly_sys sys;
  // The answers in order: choice 1, the name of the file for the system, 0 to leave the
  // continuation parameters, and 0 as the output level, which is why contrep ends up false.
  EXPECT_EQ(run("1\n" + path("random") + "\n0\n0\n", p, 0, true, sys),
            golden("coefficient_system_random.expected"));
  EXPECT_TRUE(tosolve);
  EXPECT_TRUE(ranstart);
  EXPECT_FALSE(contrep);
  expect_randomized(sys, p);
  EXPECT_FALSE(tf::is_open(solsfile));
  const std::string system_text = put_line_of(sys);
  // The heading with its line breaks has 36 characters. The system follows it directly, and what
  // remains after both is the report of the settings.
  ASSERT_EQ(file.text().substr(0, 36 + system_text.size()),
            "\nRANDOM COEFFICIENT START SYSTEM :\n\n" + system_text);
  EXPECT_EQ(file.text().substr(36 + system_text.size()),
            golden("coefficient_system_settings_file.expected"));
  EXPECT_EQ(contents(qfile, "random"), system_text);
}

TEST_F(CoefficientSystemDialogue, ANonzeroOptionWritesTheRandomSystemNowhere) {
  const poly_sys p = target();
  poly_sys sys;
  // The file name is still part of the script. The random system comes back in sys, but the output
  // file holds only the settings and the system's own file has no text.
  run("1\n" + path("random") + "\n0\n0\n", p, 1, false, sys);
  EXPECT_TRUE(ranstart);
  expect_randomized(sys, p);
  EXPECT_EQ(file.text(), golden("coefficient_system_settings_file.expected"));
  EXPECT_EQ(contents(qfile, "random"), "");
}

TEST_F(CoefficientSystemDialogue, TheGivenSystemIsSolvedWithAFileForTheSolutions) {
  poly_sys p = target();
  poly_sys sys;
  // Choice 2 asks for a solutions file instead of one for the system, and the output level 3 turns
  // contrep on.
  const std::string said = run("2\n" + path("sols") + "\n0\n3\n", p, 0, true, sys);
  EXPECT_EQ(occurrences(said, "Reading a name of a file to write start solutions on.\n"), 1);
  EXPECT_EQ(said.find("Reading a file name to write random coefficient system."),
            std::string::npos);
  EXPECT_TRUE(tosolve);
  EXPECT_FALSE(ranstart);
  EXPECT_TRUE(contrep);
  EXPECT_FALSE(tf::is_open(qfile));
  EXPECT_TRUE(tf::is_open(solsfile));
  EXPECT_EQ(put_line_of(sys), put_line_of(p));
  EXPECT_EQ(file.text().find("RANDOM"), std::string::npos);
  // q holds the polynomials as its own: clearing it leaves p.
  q::standard_complex_poly_systems::clear(sys);
  EXPECT_EQ(put_line_of(p), put_line_of(target()));
  EXPECT_EQ(contents(solsfile, "sols"), "");
}

// The base fixture is not parameterized, so the interface is added here to give TEST_P its
// parameter.
class OutputLevels : public CoefficientSystemDialogue, public ::testing::WithParamInterface<int> {};

TEST_P(OutputLevels, GiveTheReportFlagUnlessTheLevelIsZero) {
  const poly_sys p = target();
  poly_sys sys;
  run("2\n" + path("sols") + "\n0\n" + std::to_string(GetParam()) + "\n", p, 0, false, sys);
  EXPECT_EQ(contrep, GetParam() != 0);
}

// The end of the range is excluded: the levels run from 0 to 8, and only 0 should leave contrep
// false.
INSTANTIATE_TEST_SUITE_P(CoefficientSystemDialogue, OutputLevels, ::testing::Range(0, 9));

TEST_F(CoefficientSystemDialogue, ALaurentSystemIsRandomizedAndWrittenAsOne) {
  // The negative exponents, as in x^-1*y^2 + 3, need the Laurent type, so run and put_line_of are
  // instantiated for laur_sys here.
  const laur_sys p =
      laurent_test::system<laur_sys>({{{{1.0, 0.0}, {-1, 2}}, {{3.0, 0.0}, {0, 0}}},
                                      {{{2.0, 0.0}, {1, -1}}, {{1.0, 0.0}, {0, 0}}}});
  laur_sys sys;
  run("1\n" + path("random") + "\n0\n0\n", p, 0, false, sys);
  expect_randomized(sys, p);
  const std::string system_text = put_line_of(sys);
  EXPECT_EQ(file.text().substr(0, 36 + system_text.size()),
            "\nRANDOM COEFFICIENT START SYSTEM :\n\n" + system_text);
  EXPECT_EQ(contents(qfile, "random"), system_text);
}

}  // namespace test_drivers_for_coefficient_systems
