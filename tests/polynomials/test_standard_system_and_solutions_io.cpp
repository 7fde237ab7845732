// Files of a system and its solutions: written with the banner between
// them, read back by the word SOLUTIONS.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "polynomials/standard_complex_laurentials_io.hpp"
#include "polynomials/standard_system_and_solutions_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "text_io_helpers.hpp"

namespace test_standard_system_and_solutions_io {

using namespace quellix;
using namespace quellix_test;
namespace sss = quellix::standard_system_and_solutions_io;
namespace scs = quellix::standard_complex_solutions;
namespace scl = quellix::standard_complex_laurentials;
namespace sols_list = scs::list_of_solutions;
using quellix::standard_complex_laur_systems::laur_sys;
using quellix::standard_complex_laur_systems::link_to_laur_sys;
using quellix::standard_complex_poly_systems::link_to_poly_sys;
using quellix::standard_complex_poly_systems::poly_sys;

// Every test starts with x and y in the table, a system of two equations and a list of one
// solution, x = 1 and y = 2 - 0.5i. That point is no root, as x + y - 3 gives -0.5i there; it need
// not be one, since only texts and values read back are compared.
class SystemAndSolutions : public symbol_table_test {
 protected:
  SystemAndSolutions() {
    // The table has to be filled before the two reads, because read_polynomial takes its unknowns
    // from it; x becomes unknown 1 and y unknown 2.
    set_symbols({"x", "y"});
    p_ = poly_sys(1, 2);
    p_(1) = read_polynomial("x + y - 3;");
    p_(2) = read_polynomial("x - y + 1;");
    auto s = std::make_shared<scs::solution>(2);
    s->t = {1, 0};
    s->m = 1;
    s->v(1) = {1, 0};
    s->v(2) = {2, -0.5};
    s->err = 1e-15;
    s->rco = 0.5;
    s->res = 2e-16;
    sols_list::construct(s, sols_);
  }
  // A failed ASSERT leaves the test body at once, but the fixture is still destroyed, so the files
  // are removed here and not at the end of each test.
  ~SystemAndSolutions() override {
    sols_list::clear(sols_);
    for (const auto& f : files_) std::remove(f.c_str());
  }
  // The stream is a temporary that is flushed and closed at the end of its statement, so the text
  // is complete on disk before the path is handed to a reader.
  std::string temp_file(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    files_.push_back(path);
    return path;
  }
  // The expected tail comes from the solutions writer itself. The tests thus pin the system, the
  // blank line and the banner as literals, but not the layout of a solution.
  std::string solutions_text() const {
    return written([&](tf::file_type& f) { scs_io_put(f); });
  }
  // The 1 and the 2 repeat the length of sols_ and the dimension of its solution; they must be
  // changed along with the constructor.
  void scs_io_put(tf::file_type& f) const {
    quellix::standard_complex_solutions_io::put(f, 1, 2, sols_);
  }
  poly_sys p_;
  scs::solution_list sols_;
  std::vector<std::string> files_;
};

TEST_F(SystemAndSolutions, WrittenWithTheBanner) {
  EXPECT_EQ(written([&](tf::file_type& f) { sss::put(f, p_, sols_); }),
            " 2\nx+y-3;\nx-y+1;\n\nTHE SOLUTIONS : \n" + solutions_text());
  // The line form puts each term on a line of its own and writes unit coefficients out: x - y + 1
  // becomes +1*x, -1*y and +1.
  EXPECT_EQ(written([&](tf::file_type& f) { sss::put_line(f, p_, sols_); }),
            " 2\n\n+1*x\n+1*y\n-3;\n\n+1*x\n-1*y\n+1;\n\nTHE SOLUTIONS : \n" + solutions_text());
  // No solutions: the system alone.
  EXPECT_EQ(written([&](tf::file_type& f) { sss::put(f, p_, scs::solution_list{}); }),
            " 2\nx+y-3;\nx-y+1;\n");
}

TEST_F(SystemAndSolutions, ReadBack) {
  const std::string path = temp_file("system_and_solutions.txt",
                                     written([&](tf::file_type& f) { sss::put(f, p_, sols_); }));
  // The constructor has already put x and y in the table. Without emptying it, the check of
  // table_names below would pass even if reading added no names.
  st::clear();
  link_to_poly_sys lp;
  scs::solution_list read;
  // The reader asks for a file name, so the path and a line end are given as its input.
  const run_result r = run_with_input(path + "\n", [&] { sss::get(lp, read); });
  EXPECT_FALSE(r.raised) << r.output;
  // Searching backwards from position 0 can match at the start only, which makes this a prefix
  // test; whatever the dialogue prints afterwards is left open.
  EXPECT_EQ(r.output.rfind("\nReading the name of the input file...\n", 0), 0u) << r.output;
  ASSERT_TRUE(lp);
  EXPECT_EQ(table_names(), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(scp::equal((*lp)(1), p_(1)));
  EXPECT_TRUE(scp::equal((*lp)(2), p_(2)));
  ASSERT_EQ(sols_list::length_of(read), 1);
  const scs::solution& s = *sols_list::head_of(read);
  EXPECT_EQ(s.n, 2);
  // Both 2 and -0.5 are exact in binary and in few decimal digits, so they survive the text
  // unchanged and can be compared without a tolerance.
  EXPECT_EQ(s.v(2).im, -0.5);
  EXPECT_EQ(s.v(2).re, 2.0);
  sols_list::clear(read);
}

TEST_F(SystemAndSolutions, AnyLineWithTheWordAndNoneWithout) {
  // The word stands in the middle of a line that is not the banner, and the solutions start on the
  // line after it.
  const std::string with =
      temp_file("with_word.txt",
                "2\nx + y;\nx - y;\nhere come SOLUTIONS, the rest is skipped\n" + solutions_text());
  const std::string without = temp_file("without_word.txt", "2\nx + y;\nx - y;\nnothing more\n");
  link_to_poly_sys lp;
  scs::solution_list read;
  EXPECT_FALSE(run_with_input(with + "\n", [&] { sss::get(lp, read); }).raised);
  EXPECT_EQ(sols_list::length_of(read), 1);
  // The list still holds the solution of the first file. The count of 1 below therefore shows that
  // a file without the word neither raises nor empties the list.
  EXPECT_FALSE(run_with_input(without + "\n", [&] { sss::get(lp, read); }).raised);
  EXPECT_EQ(sols_list::length_of(read), 1);  // left as it was
  ASSERT_TRUE(lp);
  EXPECT_EQ(lp->length(), 2);
  sols_list::clear(read);
}

TEST_F(SystemAndSolutions, LaurentSystems) {
  laur_sys q(1, 2);
  {
    // Both polynomials come from one string file: the first read stops after its semicolon and the
    // second goes on from there.
    tf::file_type f;
    tf::open_string(f, "x^-1 + y; x - y^-2;");
    standard_complex_laurentials_io::get(f, q(1));
    standard_complex_laurentials_io::get(f, q(2));
  }
  const std::string text = written([&](tf::file_type& f) { sss::put(f, q, sols_); });
  // Here the dimension has no blank before it, unlike in the line form below and in both forms of
  // the ordinary systems.
  EXPECT_EQ(text, "2\ny+x^-1;\nx-y^-2;\n\nTHE SOLUTIONS : \n" + solutions_text());
  EXPECT_EQ(written([&](tf::file_type& f) { sss::put_line(f, q, sols_); }),
            " 2\n\n+1*y\n+1*x^-1;\n\n\n+1*x\n-1*y^-2;\n\n\nTHE SOLUTIONS : \n" + solutions_text());
  const std::string path = temp_file("laurent_and_solutions.txt", text);
  link_to_laur_sys lp;
  scs::solution_list read;
  EXPECT_FALSE(run_with_input(path + "\n", [&] { sss::get(lp, read); }).raised);
  ASSERT_TRUE(lp);
  // The second equation is the one compared, as its y^-2 shows that a negative exponent and a
  // minus sign both come back.
  EXPECT_TRUE(scl::equal((*lp)(2), q(2)));
  EXPECT_EQ(sols_list::length_of(read), 1);
  sols_list::clear(read);
}

}  // namespace test_standard_system_and_solutions_io
