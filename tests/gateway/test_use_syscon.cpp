// The jobs of the systems container: building a system polynomial by
// polynomial from text (23, 76) and term by term (26), reading it back (21,
// 22, 24, 25, 28), the interactive reader (20), the copies between the
// container and the operations state (1 to 4), and the symbol-table jobs
// (29, 291).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gateway/quellix_operations.hpp"
#include "gateway/systems_container.hpp"
#include "gateway/use_syscon.hpp"
#include "gateway_test_helpers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"

namespace {

using namespace quellix;
using namespace gateway_test;
using standard_complex_poly_systems::poly_sys;

// Runs the systems-container jobs through the gateway's run call and checks the result code, the
// written text and the state left behind. The helpers pack their arguments into the a, b and c
// arrays as a C caller would. Most tests first make room with job 23, then fill polynomials by
// text or by term and read them back through the count and term jobs or written(). The container,
// the symbol table and the operations state are shared by all calls, so the order of jobs within a
// test matters. A job that fails usually returns its own number.
class SystemsJobs : public Gateway {
 protected:
  // Job 23 with n polynomials.
  static int initialize(int n) {
    int a[1] = {n};
    return run(23, a).result;
  }
  // Job 76: polynomial k in n unknowns from its text.
  static outcome store(int k, int n, const std::string& text) {
    auto b = codes(text);
    // The order in a is the number of character codes, the number of unknowns, then the polynomial
    // index, which differs from the parameter order of store.
    int a[3] = {static_cast<int>(b.size()), n, k};
    return run(76, a, b.data());
  }
  static int dimension() {
    // No valid count is -1, so a job that returned 0 without writing a[0] would show up in the
    // caller's comparison.
    int a[1] = {-1};
    EXPECT_EQ(run(22, a).result, 0);
    return a[0];
  }
  static int terms(int i) {
    // a[1] carries the polynomial index in and a[0] brings the count out.
    int a[2] = {-1, i};
    EXPECT_EQ(run(24, a).result, 0);
    return a[0];
  }
  // Job 26 on polynomial i with the exponents e and coefficient re + im i.
  static outcome add_term(int i, std::vector<int> e, double re, double im = 0.0) {
    // e is taken by value, so e.data() is a writable pointer and its size gives the exponent count
    // in a[0].
    int a[2] = {static_cast<int>(e.size()), i};
    double c[2] = {re, im};
    return run(26, a, e.data(), c);
  }
  // The text of the container's system as the system writer gives it.
  static std::string written() {
    return text_capture::written([](text_files::file_type& f) {
      // p is dereferenced without a check, and retrieve gives null on a cleared container, so the
      // container must hold a system before written() is called.
      const auto p = systems_container::retrieve();
      standard_complex_poly_systems_io::put(f, static_cast<natural>(p->length()), *p);
    });
  }
};

TEST_F(SystemsJobs, CountsOnAnEmptyContainer) {
  EXPECT_EQ(dimension(), 0);
  // On an empty container polynomial 1 counts zero terms with result 0; once job 23 has made room,
  // an index past the end fails with 24 instead.
  EXPECT_EQ(terms(1), 0);
  const outcome r = run(21);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.output, "");
}

TEST_F(SystemsJobs, Job23MakesRoomForPolynomialsAndSymbols) {
  EXPECT_EQ(initialize(3), 0);
  EXPECT_EQ(dimension(), 3);
  EXPECT_EQ(terms(2), 0);
  EXPECT_FALSE(symbol_table::empty());
  // The table has three places but no names yet; the names enter as job 76 parses its texts.
  EXPECT_EQ(symbol_table::maximal_size(), 3);
  EXPECT_EQ(symbol_table::number(), 0);
}

TEST_F(SystemsJobs, Job23RefusesANegativeCount) {
  ASSERT_EQ(initialize(2), 0);
  // The temporary vector lives until the end of this full expression, so its pointer stays valid
  // during the call.
  const outcome r = run(23, std::vector<int>{-1}.data());
  EXPECT_EQ(r.result, 23);
  EXPECT_EQ(r.output, "the system declares -1 polynomials; a negative count is not read\n" +
                          exception_line(23));
  // The system made before the refused call is still there.
  EXPECT_EQ(dimension(), 2);
}

TEST_F(SystemsJobs, APolynomialIndexOutsideTheContainerEndsInTheGatewayLine) {
  ASSERT_EQ(initialize(2), 0);
  for (int i : {0, 3, -1}) {
    // One array serves three jobs: a[1] is the polynomial index, a[0] the exponent count for jobs
    // 25 and 26, and a[2] the term number for job 25.
    int a[3] = {1, i, 1};
    int b[1] = {0};
    double c[2] = {1.0, 0.0};
    EXPECT_EQ(run(24, a).result, 24) << i;
    EXPECT_EQ(run(25, a, b, c).result, 25) << i;
    const outcome r = run(26, a, b, c);
    EXPECT_EQ(r.result, 26) << i;
    EXPECT_EQ(r.output, exception_line(26));
  }
}

TEST_F(SystemsJobs, ThePolynomialsFromTextGiveTheTotalDegree) {
  ASSERT_EQ(initialize(2), 0);
  EXPECT_EQ(store(1, 2, "x^2 + y - 1;").result, 0);
  EXPECT_EQ(store(2, 2, "x*y - 2;").result, 0);
  int a[1] = {-1};
  EXPECT_EQ(run(28, a).result, 0);
  // The total degree is the product of the degrees: both polynomials have degree 2, so 2 * 2 = 4.
  EXPECT_EQ(a[0], 4);
  EXPECT_EQ(terms(1), 3);
  EXPECT_EQ(terms(2), 2);
  EXPECT_EQ(symbol_table::number(), 2);

  // Job 21 writes the system with its count on the current output.
  const outcome r = run(21);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.output, written());
  EXPECT_EQ(r.output.substr(0, 3), " 2\n");
}

TEST_F(SystemsJobs, TheTotalDegreeOfAnEmptyContainerIsOneAndWritesNothing) {
  int a[1] = {-7};
  const outcome r = run(28, a);
  // An empty container is reported with 1 and no text, not with 28 and the gateway line.
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(a[0], -7);
}

TEST_F(SystemsJobs, ATotalDegreeBeyondTheIntegersEndsInTheGatewayLine) {
  ASSERT_EQ(initialize(2), 0);
  // Each degree fits an int, but the product 65536 * 65536 = 2^32 is beyond the largest 32-bit
  // int, 2147483647.
  ASSERT_EQ(store(1, 2, "x^65536 - 1;").result, 0);
  ASSERT_EQ(store(2, 2, "y^65536 - 1;").result, 0);
  int a[1] = {-7};
  const outcome r = run(28, a);
  EXPECT_EQ(r.result, 28);
  EXPECT_EQ(r.output, exception_line(28));
}

TEST_F(SystemsJobs, Job76AddsToWhatThePolynomialHolds) {
  ASSERT_EQ(initialize(1), 0);
  ASSERT_EQ(store(1, 1, "x^2 + 1;").result, 0);
  ASSERT_EQ(store(1, 1, "x - 1;").result, 0);
  // The two texts sum to x^2 + 1 + x - 1, where the constants cancel and x^2 + x remains.
  const auto expected = standard_complex_poly_strings::parse(1, "x^2 + x;");
  EXPECT_TRUE(standard_complex_polynomials::equal(systems_container::retrieve_poly(1), expected));
}

TEST_F(SystemsJobs, Job76FailuresLeaveTheContainerUnchanged) {
  ASSERT_EQ(initialize(2), 0);
  ASSERT_EQ(store(1, 2, "x + y;").result, 0);
  // Storing x + y has filled both places of the symbol table, which is what makes z fail below.
  // Every failing call is compared with this snapshot.
  const std::string before = written();
  const struct {
    int k, n;
    std::string text;
  } cases[] = {
      {0, 2, "x - 1;"},      // no polynomial 0
      {3, 2, "x - 1;"},      // beyond the last polynomial
      {2, 2, ""},            // the empty text has no ";"
      {2, 2, "x + (y;"},     // a bracket left open
      {2, 2, "x + y + z;"},  // a third unknown finds the table full
      {2, 1, "y;"},          // y would be unknown 2 of a polynomial in 1
  };
  for (const auto& k : cases) {
    const outcome r = store(k.k, k.n, k.text);
    EXPECT_EQ(r.result, 76) << k.text;
    EXPECT_NE(r.output.find(exception_line(76)), std::string::npos) << r.output;
    EXPECT_EQ(written(), before) << k.text;
  }
  // Negative counts from C, and missing arrays.
  int a[3] = {-1, 2, 1};
  // First the character count is negative, then in a2 the number of unknowns. The counts in a3 are
  // valid, so there the null b alone causes the failure.
  EXPECT_EQ(run(76, a, codes("x;").data()).result, 76);
  int a2[3] = {2, -2, 1};
  EXPECT_EQ(run(76, a2, codes("x;").data()).result, 76);
  int a3[3] = {2, 2, 1};
  EXPECT_EQ(run(76, a3, nullptr).result, 76);
  EXPECT_EQ(run(76).result, 76);
  EXPECT_EQ(written(), before);
}

TEST_F(SystemsJobs, Job76MakesASymbolTableOfNPlacesWhenThereIsNone) {
  ASSERT_EQ(initialize(1), 0);
  // Job 23 made a table with one place, which would be full after x; without a table, job 76 takes
  // the size from n = 3.
  symbol_table::clear();
  ASSERT_EQ(store(1, 3, "x*y*z - 1;").result, 0);
  EXPECT_EQ(symbol_table::maximal_size(), 3);
  EXPECT_EQ(symbol_table::number(), 3);
}

TEST_F(SystemsJobs, TermsAddUpAndCancel) {
  ASSERT_EQ(initialize(1), 0);
  EXPECT_EQ(add_term(1, {2, 1}, 1.5, -0.5).result, 0);
  EXPECT_EQ(add_term(1, {2, 1}, 2.0, 0.25).result, 0);
  EXPECT_EQ(terms(1), 1);
  int a[3] = {2, 1, 1};
  int b[2] = {-1, -1};
  double c[2] = {};
  ASSERT_EQ(run(25, a, b, c).result, 0);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 1);
  // The sums 1.5 + 2.0 = 3.5 and -0.5 + 0.25 = -0.25 are exact in binary, so they can be compared
  // without a tolerance.
  EXPECT_EQ(c[0], 3.5);
  EXPECT_EQ(c[1], -0.25);

  EXPECT_EQ(add_term(1, {0, 0}, 0.0).result, 0);  // a zero coefficient adds nothing
  EXPECT_EQ(terms(1), 1);
  EXPECT_EQ(add_term(1, {2, 1}, -3.5, 0.25).result, 0);  // the sum is exactly zero
  EXPECT_EQ(terms(1), 0);
}

TEST_F(SystemsJobs, TermsComeBackInTermOrder) {
  ASSERT_EQ(initialize(1), 0);
  symbol_table::clear();  // job 76 makes a table for its unknowns
  ASSERT_EQ(store(1, 2, "3*x*y^2 - 2*x^3 + 5;").result, 0);
  // Graded lexicographic order, highest first: x^3, x*y^2, 1.
  const struct {
    // x^3 and x*y^2 both have degree 3; the higher exponent of x decides, so x^3 is term 1.
    int j;
    int e0, e1;
    double re;
  } expected[] = {{1, 3, 0, -2.0}, {2, 1, 2, 3.0}, {3, 0, 0, 5.0}};
  for (const auto& k : expected) {
    int a[3] = {2, 1, k.j};
    int b[2] = {-1, -1};
    double c[2] = {-1.0, -1.0};
    ASSERT_EQ(run(25, a, b, c).result, 0);
    EXPECT_EQ(b[0], k.e0) << k.j;
    EXPECT_EQ(b[1], k.e1) << k.j;
    EXPECT_EQ(c[0], k.re) << k.j;
    EXPECT_EQ(c[1], 0.0) << k.j;
  }
}

TEST_F(SystemsJobs, Job25OutsideTheTermsWritesTheZeroTermAndLeavesBUntouched) {
  ASSERT_EQ(initialize(1), 0);
  ASSERT_EQ(store(1, 1, "x - 1;").result, 0);
  // x - 1 has terms 1 and 2, so 0 and 3 lie just outside. Unlike a wrong polynomial index, a wrong
  // term number still returns 0, and the zero coefficient is the sign of it.
  for (int j : {0, 3}) {
    int a[3] = {1, 1, j};
    int b[1] = {-9};
    double c[2] = {-1.0, -1.0};
    EXPECT_EQ(run(25, a, b, c).result, 0) << j;
    EXPECT_EQ(c[0], 0.0);
    EXPECT_EQ(c[1], 0.0);
    EXPECT_EQ(b[0], -9);
  }
}

TEST_F(SystemsJobs, Job25RefusesATermThatDoesNotFitB) {
  ASSERT_EQ(initialize(1), 0);
  symbol_table::clear();
  ASSERT_EQ(store(1, 3, "x*y*z - 1;").result, 0);
  int a[3] = {2, 1, 1};  // room for 2 exponents, the term has 3
  // b really has three places, so an unwanted write would change a -9 instead of running past the
  // array.
  int b[3] = {-9, -9, -9};
  double c[2] = {-1.0, -1.0};
  const outcome r = run(25, a, b, c);
  EXPECT_EQ(r.result, 25);
  EXPECT_EQ(r.output, exception_line(25));
  EXPECT_EQ(b[0], -9);
  EXPECT_EQ(b[1], -9);
  EXPECT_EQ(b[2], -9);
  EXPECT_EQ(c[0], -1.0);
  EXPECT_EQ(c[1], -1.0);
  // With room for more than the term has, the term's exponents alone.
  int a4[3] = {3, 1, 1};
  ASSERT_EQ(run(25, a4, b, c).result, 0);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], 1);
  EXPECT_EQ(b[2], 1);
  EXPECT_EQ(c[0], 1.0);
}

TEST_F(SystemsJobs, Job26RefusesNegativeExponentsBeforeAddingAnything) {
  ASSERT_EQ(initialize(1), 0);
  const outcome r = add_term(1, {1, -1}, 1.0);
  EXPECT_EQ(r.result, 26);
  EXPECT_EQ(r.output, exception_line(26));
  // The first exponent was valid and the second negative; no term at all shows that the exponents
  // are checked before the addition.
  EXPECT_EQ(terms(1), 0);
  int a[2] = {-2, 1};
  double c[2] = {1.0, 0.0};
  EXPECT_EQ(run(26, a, nullptr, c).result, 26);
  int a2[2] = {2, 1};
  EXPECT_EQ(run(26, a2, nullptr, c).result, 26);  // no exponents
  EXPECT_EQ(terms(1), 0);
}

TEST_F(SystemsJobs, Job27ClearsTheContainer) {
  ASSERT_EQ(initialize(2), 0);
  EXPECT_EQ(run(27).result, 0);
  EXPECT_EQ(dimension(), 0);
  // A cleared container gives a null pointer, not a system of length 0.
  EXPECT_EQ(systems_container::retrieve(), nullptr);
}

TEST_F(SystemsJobs, Job20ReadsASystemFromTheDialogue) {
  const outcome r = run_with_input("n\n2\n2\nx^2 + y - 1;\nx*y - 2;\n", 20);
  EXPECT_EQ(r.result, 0);
  // 32 is the length of this banner with both line breaks; the prompts after it are not compared.
  EXPECT_EQ(r.output.substr(0, 32), "\nReading a polynomial system...\n");
  EXPECT_EQ(dimension(), 2);
  int a[1] = {-1};
  EXPECT_EQ(run(28, a).result, 0);
  EXPECT_EQ(a[0], 4);
}

TEST_F(SystemsJobs, Job20EndsInTheGatewayLineWhenTheInputEnds) {
  ASSERT_EQ(initialize(1), 0);
  const outcome r = run_with_input("n\n2\n", 20);
  EXPECT_EQ(r.result, 20);
  EXPECT_EQ(r.output.substr(r.output.size() - exception_line(20).size()), exception_line(20));
  // The failed read leaves the earlier system of one polynomial in place.
  EXPECT_EQ(dimension(), 1);
}

TEST_F(SystemsJobs, UnknownLocalNumbersWriteTheSubDispatchersLine) {
  for (int job : {-1, 10, 100}) {
    int result = 0;
    // The sub-dispatcher is called directly, so the result is its own 1 and the text its own line.
    // Null arrays suffice because no job is reached.
    const std::string said =
        text_capture::messages([&] { result = use_syscon(job, nullptr, nullptr, nullptr); });
    EXPECT_EQ(result, 1) << job;
    EXPECT_EQ(said, "invalid operation\n") << job;
  }
}

// ---------------------------------------------------------------------------
// Copies between the container and the operations state.

TEST_F(SystemsJobs, CopiesWithoutASourceGiveTheirNumberAndChangeNothing) {
  EXPECT_EQ(run(1).result, 1);
  EXPECT_EQ(run(2).result, 2);
  EXPECT_EQ(run(3).result, 3);
  EXPECT_EQ(run(4).result, 4);
  EXPECT_EQ(systems_container::retrieve(), nullptr);
  EXPECT_EQ(quellix_operations::retrieve_target_system(), nullptr);
  EXPECT_EQ(quellix_operations::retrieve_start_system(), nullptr);
}

TEST_F(SystemsJobs, CopiesGoBothWaysAsDeepCopies) {
  ASSERT_EQ(initialize(2), 0);
  ASSERT_EQ(store(1, 2, "x^2 + y - 1;").result, 0);
  ASSERT_EQ(store(2, 2, "x*y - 2;").result, 0);
  const std::string text = written();
  EXPECT_EQ(run(2).result, 0);
  EXPECT_EQ(run(4).result, 0);
  // Job 76 adds x to polynomial 1, so a stored copy that shared terms with the container would no
  // longer match text.
  ASSERT_EQ(store(1, 2, "x;").result, 0);  // the stored copies keep their value
  // Clearing first means that the text compared below can only come from the copy that job 1
  // brings back.
  EXPECT_EQ(run(27).result, 0);
  EXPECT_EQ(run(1).result, 0);
  EXPECT_EQ(written(), text);
  EXPECT_EQ(run(27).result, 0);
  EXPECT_EQ(run(3).result, 0);
  EXPECT_EQ(written(), text);
  // The texts are equal, so only the pointers can show that the container holds an object of its
  // own.
  EXPECT_NE(systems_container::retrieve(), quellix_operations::retrieve_start_system());
}

// ---------------------------------------------------------------------------
// The symbol table.

TEST_F(SystemsJobs, Job29ClearsTheSymbolTable) {
  ASSERT_EQ(initialize(1), 0);
  EXPECT_EQ(run(29).result, 0);
  EXPECT_TRUE(symbol_table::empty());
}

TEST_F(SystemsJobs, Job291RemovesASymbolAndShrinksTheTable) {
  ASSERT_EQ(initialize(3), 0);
  ASSERT_EQ(store(1, 3, "x + y;").result, 0);  // x, y and a free place
  // a[0] is the number of the symbol to remove, and 0 matches none. Over the three calls the table
  // goes from 3 places to 2, stays at 2, then drops to 1.
  int a[1] = {0};
  EXPECT_EQ(run(291, a).result, 0);  // no symbol goes, the free place does
  EXPECT_EQ(symbol_table::number(), 2);
  EXPECT_EQ(symbol_table::maximal_size(), 2);

  EXPECT_EQ(run(291, a).result, 0);  // a full table keeps its symbols
  EXPECT_EQ(symbol_table::number(), 2);
  EXPECT_EQ(symbol_table::maximal_size(), 2);

  a[0] = 1;
  EXPECT_EQ(run(291, a).result, 0);  // x goes, y moves down, the place goes
  EXPECT_EQ(symbol_table::number(), 1);
  EXPECT_EQ(symbol_table::maximal_size(), 1);
  EXPECT_TRUE(symbol_table::equal(symbol_table::get(1), symbol_table::create("y")));
}

TEST_F(SystemsJobs, Job291FailsWithoutASymbolTable) {
  symbol_table::clear();
  int a[1] = {1};
  const outcome r = run(291, a);
  EXPECT_EQ(r.result, 291);
  // Job 291 writes a line of its own here in place of the general gateway line.
  EXPECT_EQ(r.output, "Exception raised when removing a symbol from the table\n");
  const outcome n = run(291);
  EXPECT_EQ(n.result, 291);
}

}  // namespace
