// The operations state: deep copies in, the stored objects out, links that
// stay valid past a later store, the homotopy between the stored systems,
// the output file and clear; and the gateway's initialiser.
#include <gtest/gtest.h>

#include <string>

#include "../common/scratch_folder.hpp"
#include "continuation/standard_homotopy.hpp"
#include "gateway/gateway_initialisation.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway_test_helpers.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"

namespace {

using namespace quellix;
using namespace gateway_test;
namespace qo = quellix_operations;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

// Checks the state that the gateway keeps between calls: start and target systems, their
// solutions, the homotopy, the tuning flag and the output file. Data goes in through the store
// functions as copies and comes out through the retrieve functions as links to the stored objects,
// so the tests change or release one side and look at the other. A homotopy is made from the two
// stored systems and then lives in standard_homotopy, apart from them. The last test stands
// outside the fixture and checks that a repeated gateway initialisation leaves existing data
// alone.
class OperationsState : public Gateway {
 protected:
  void SetUp() override {
    Gateway::SetUp();
    // Two symbols, to match the two unknowns for which system() parses its text.
    symbol_table::init(2);
  }
  static poly_sys system(const std::string& text) {
    return standard_complex_poly_strings::parse(2, 2, text);
  }
  static std::string text(const poly_sys& p) {
    // Systems are compared by their written form, so two separate objects with equal polynomials
    // give equal strings.
    return text_capture::written(
        [&](text_files::file_type& f) { standard_complex_poly_systems_io::put(f, p); });
  }
  static solution_list solutions(int count) {
    solution_list first, last;
    for (int k = 1; k <= count; ++k) {
      solution s(2);
      // The numbers 1 to count mark the records, so a test can tell which one it holds and whether
      // it was changed.
      s.m = k;
      s.v(1) = standard_complex_numbers::create(k, -k);
      standard_complex_solutions::append(first, last, s);
    }
    return first;
  }
};

TEST_F(OperationsState, BeforeAnyStoreThereIsNothing) {
  EXPECT_EQ(qo::retrieve_start_system(), nullptr);
  EXPECT_EQ(qo::retrieve_target_system(), nullptr);
  EXPECT_TRUE(
      standard_complex_solutions::list_of_solutions::is_null(qo::retrieve_start_solutions()));
  EXPECT_TRUE(
      standard_complex_solutions::list_of_solutions::is_null(qo::retrieve_target_solutions()));
  EXPECT_FALSE(qo::are_continuation_parameters_tuned());
  EXPECT_FALSE(qo::is_file_defined());
}

TEST_F(OperationsState, AStoredSystemIsACopyAndRetrievedAsItself) {
  poly_sys p = system("x^2 - 1; x*y + 2;");
  const std::string stored = text(p);
  qo::store_start_system(p);
  qo::store_target_system(p);
  // Changing the caller's system after both stores shows that neither of them shares its
  // polynomials.
  p(1) = standard_complex_poly_strings::parse(2, "y;");
  EXPECT_EQ(text(*qo::retrieve_start_system()), stored);
  EXPECT_EQ(text(*qo::retrieve_target_system()), stored);
  // Repeated calls give the same object, not a fresh copy each time, while start and target stay
  // separate objects even when stored from the same system.
  EXPECT_EQ(qo::retrieve_start_system().get(), qo::retrieve_start_system().get());
  EXPECT_NE(qo::retrieve_start_system().get(), qo::retrieve_target_system().get());
  EXPECT_EQ(qo::retrieve_start_system()->first(), 1);
}

TEST_F(OperationsState, ASystemHandedOutStaysUsableAfterTheNextStore) {
  qo::store_start_system(system("x - 1; y - 1;"));
  const auto first = qo::retrieve_start_system();
  const std::string before = text(*first);
  // A store has to put a new object in place of the old one. Writing into the old one would change
  // the system that first still holds.
  qo::store_start_system(system("x + 1; y + 1;"));
  EXPECT_EQ(text(*first), before);
  EXPECT_NE(text(*qo::retrieve_start_system()), before);
  qo::clear();
  EXPECT_EQ(text(*first), before);
  EXPECT_EQ(qo::retrieve_start_system(), nullptr);
}

TEST_F(OperationsState, StoredSolutionsAreDeepCopies) {
  solution_list sols = solutions(3);
  qo::store_target_solutions(sols);
  qo::store_start_solutions(sols);
  const solution_list kept = qo::retrieve_target_solutions();
  EXPECT_EQ(generic_lists::length_of(kept), 3);
  EXPECT_NE(generic_lists::head_of(kept).get(), generic_lists::head_of(sols).get());
  // The change to 99 stays in the caller's list; both stored lists still show 1 in their first
  // record.
  generic_lists::head_of(sols)->m = 99;
  EXPECT_EQ(generic_lists::head_of(kept)->m, 1);
  EXPECT_EQ(generic_lists::head_of(qo::retrieve_start_solutions())->m, 1);
  EXPECT_EQ(qo::retrieve_target_solutions(), qo::retrieve_target_solutions());

  // A second store replaces the list.
  solution_list two = solutions(2);
  qo::store_target_solutions(two);
  EXPECT_EQ(generic_lists::length_of(qo::retrieve_target_solutions()), 2);
  // The caller's lists and the stored ones have no records in common, so each side releases its
  // own.
  standard_complex_solutions::deep_clear(sols);
  standard_complex_solutions::deep_clear(two);
  qo::clear();
  EXPECT_TRUE(
      standard_complex_solutions::list_of_solutions::is_null(qo::retrieve_start_solutions()));
  EXPECT_TRUE(
      standard_complex_solutions::list_of_solutions::is_null(qo::retrieve_target_solutions()));
}

TEST_F(OperationsState, AHomotopyNeedsBothSystems) {
  qo::store_start_system(system("x^2 - 1; y^2 - 1;"));
  qo::store_target_system(system("x^2 + y - 3; x*y - 2;"));
  qo::create_homotopy();
  ASSERT_TRUE(standard_homotopy::exists());

  qo::clear();
  // Only the start system is stored again, so the target is missing when the next homotopy is
  // asked for.
  qo::store_start_system(system("x^2 - 1; y^2 - 1;"));
  EXPECT_TRUE(standard_homotopy::exists());  // clear leaves a homotopy made here
  std::string said;
  EXPECT_THROW(said = text_capture::messages(
                   [] { qo::create_homotopy(standard_complex_numbers::create(1.0)); }),
               constraint_error);
  EXPECT_FALSE(standard_homotopy::exists());  // the old one is gone too
}

TEST_F(OperationsState, AFailedHomotopyWritesItsLine) {
  const std::string said = text_capture::messages([] {
    try {
      qo::create_homotopy();
    } catch (const constraint_error&) {
      text_files::put("raised");
    }
  });
  // The order of the two texts shows that the line is written before the exception reaches the
  // caller, and that it is passed on rather than swallowed.
  EXPECT_EQ(said, "exception raised when creating a homotopy\nraised");
}

TEST_F(OperationsState, TheHomotopyRunsFromTheStartToTheTargetSystem) {
  const poly_sys q = system("x^2 - 1; y^2 - 1;");
  const poly_sys p = system("x^2 + y - 3; x*y - 2;");
  qo::store_start_system(q);
  qo::store_target_system(p);
  const auto gamma = standard_complex_numbers::create(0.6, 0.8);
  // At the point below, the first target polynomial has real part 0.1875 - 1.5 - 3 = -4.3125,
  // while the first start polynomial would give 0.1875 - 1 = -0.8125. Systems passed in the wrong
  // order would therefore show.
  qo::create_homotopy(gamma);
  standard_complex_vectors::vector x(1, 2), y(1, 2), expected(1, 2);
  x(1) = standard_complex_numbers::create(0.5, 0.25);
  x(2) = standard_complex_numbers::create(-1.5, 2.0);
  // At t = 1 the homotopy is the target system.
  standard_homotopy::eval(y, x, standard_complex_numbers::create(1.0));
  // The homotopy made directly, with the target before the start system, takes the place of the
  // one made from the stored systems, so y has to be evaluated before this call. The values are
  // compared exactly.
  standard_homotopy::create(p, q, 2, gamma);
  standard_homotopy::eval(expected, x, standard_complex_numbers::create(1.0));
  EXPECT_EQ(y(1).re, expected(1).re);
  EXPECT_EQ(y(2).im, expected(2).im);
  qo::clear_homotopy();
  EXPECT_FALSE(standard_homotopy::exists());
}

TEST_F(OperationsState, TuningAndGamma) {
  qo::tuned_continuation_parameters();
  EXPECT_TRUE(qo::are_continuation_parameters_tuned());
  qo::store_gamma_constant(standard_complex_numbers::create(0.0, 1.0));
  // Initialising again takes back the tuned flag.
  qo::initialise();
  EXPECT_FALSE(qo::are_continuation_parameters_tuned());
}

TEST_F(OperationsState, TheOutputFileStaysDefinedAfterClosing) {
  test_support::scratch_folder folder("qgo");
  qo::define_output_file((folder / "out").string());
  EXPECT_TRUE(qo::is_file_defined());
  text_files::put(qo::retrieve_output_file(), "first");
  qo::close_output_file();
  // Defined means that a file was given, not that it is open. Writing after the close raises
  // status_error, and so does a second close, so this flag cannot tell whether writing is
  // possible.
  EXPECT_TRUE(qo::is_file_defined());
  EXPECT_THROW(text_files::put(qo::retrieve_output_file(), "late"), status_error);
  EXPECT_THROW(qo::close_output_file(), status_error);
}

TEST_F(OperationsState, TheDialogueDefinesTheOutputFile) {
  test_support::scratch_folder folder("qgo");
  const std::string name = (folder / "dialogue").string();
  text_files::file_type in;
  text_files::open_string(in, name + "\n");
  // Input comes from the string for as long as the guard lives. The guard is declared after the
  // file it reads from, so it is destroyed first.
  text_files::redirect_input guard(in);
  const std::string said = text_capture::messages([] { qo::define_output_file(); });
  // The expected line is 40 characters long with both its newlines; whatever the dialogue writes
  // after it is left open.
  EXPECT_EQ(said.substr(0, 40), "\nReading the name of the output file...\n");
  EXPECT_TRUE(qo::is_file_defined());
  qo::close_output_file();
  EXPECT_TRUE(std::filesystem::exists(name));
}

// The test also holds when an earlier test in the same process has already initialised the
// gateway, because only the second call here has to do nothing. Without the fixture, it must clear
// the container and the symbol table itself.
TEST(GatewayInitialisation, OnlyTheFirstCallActs) {
  gateway_initialisation::initialise_gateway();
  systems_container::initialize(2);
  symbol_table::init(1);
  gateway_initialisation::initialise_gateway();  // changes nothing
  EXPECT_EQ(systems_container::dimension(), 2);
  EXPECT_FALSE(symbol_table::empty());
  systems_container::clear();
  symbol_table::clear();
}

}  // namespace
