// Product polynomials in text: bracketed factors joined by "*".
#include <gtest/gtest.h>

#include "polynomials/standard_complex_poly_lists_io.hpp"
#include "text_io_helpers.hpp"

namespace test_standard_complex_poly_lists_io {

using namespace quellix;
using namespace quellix_test;
namespace splio = quellix::standard_complex_poly_lists_io;
namespace spl = quellix::standard_complex_poly_lists;
namespace lists = spl::lists_of_standard_complex_polynomials;

// Names x and y and owns up to two products. The destructor deep-clears both, so a test that stops
// early at an ASSERT still releases its factors, and a product left null needs no special case.
class ProductText : public symbol_table_test {
 protected:
  ProductText() { set_symbols({"x", "y"}); }
  spl::prod_poly read(const std::string& text) {
    tf::file_type f;
    tf::open_string(f, text);
    spl::prod_poly pp;
    splio::get(f, pp);
    return pp;
  }
  ~ProductText() override {
    for (auto* pp : {&a_, &b_}) spl::deep_clear(*pp);
  }
  spl::prod_poly a_, b_;
};

TEST_F(ProductText, WrittenAndReadBack) {
  a_ = read("(x + 1)*(y - 2);");
  ASSERT_EQ(spl::number_of_factors(a_), 2);
  EXPECT_TRUE(scp::equal(lists::head_of(a_), expected({{1, "x"}, {1, ""}}, {"x", "y"}, 2)));
  const std::string text = written([&](tf::file_type& f) { splio::put(f, a_); });
  // Blanks are dropped and unit coefficients are left out, but the brackets stay even around
  // simple factors.
  EXPECT_EQ(text, "(x+1)*(y-2);");
  b_ = read(text);
  EXPECT_TRUE(scp::equal(spl::expand(a_), spl::expand(b_)));
  EXPECT_TRUE(scp::equal(lists::head_of(lists::tail_of(b_)),
                         expected({{1, "y"}, {-2, ""}}, {"x", "y"}, 2)));
}

TEST_F(ProductText, LineLayout) {
  a_ = read(" ( x + 1 ) *\n (y - 2);");
  const std::string text = written([&](tf::file_type& f) { splio::put_line(f, a_); });
  // Each factor is written one term per line between its own brackets, and the "*" follows the
  // closing bracket on the same line. The input shows that blanks and line breaks around brackets
  // are accepted too.
  EXPECT_EQ(text, "\n(\n+1*x\n+1)*\n(\n+1*y\n-2);\n");
  b_ = read(text);
  EXPECT_TRUE(scp::equal(spl::expand(a_), spl::expand(b_)));
}

TEST_F(ProductText, TheEmptyProduct) {
  // Without factors only the terminator is written, and a lone ";" reads back as the null list.
  EXPECT_EQ(written([&](tf::file_type& f) { splio::put(f, a_); }), ";");
  EXPECT_EQ(written([&](tf::file_type& f) { splio::put_line(f, a_); }), ";\n");
  a_ = read("  ;");
  EXPECT_TRUE(lists::is_null(a_));
}

TEST_F(ProductText, UnexpectedCharactersAreSkipped) {
  const run_result r = run_with_input("", [&] { a_ = read("(x)a*(y)b;"); });
  EXPECT_FALSE(r.raised);
  // A stray character after a bracket is reported on the output and does not raise; both messages
  // run together because neither ends its line.
  EXPECT_EQ(r.output,
            "read character a unexpected, will skip it..."
            "read character b unexpected, will skip it...");
  EXPECT_EQ(spl::number_of_factors(a_), 2);
}

TEST_F(ProductText, ReadingReplacesTheFactors) {
  a_ = read("(x)*(y)*(x + y);");
  tf::file_type f;
  tf::open_string(f, "(y);");
  splio::get(f, a_);
  // The three old factors must be gone: 1 means replaced, 4 would mean appended.
  EXPECT_EQ(spl::number_of_factors(a_), 1);
}

TEST_F(ProductText, CurrentInputAndOutput) {
  const run_result r = run_with_input("(x - y)*(x);", [&] {
    splio::get(a_);
    splio::put(a_);
    splio::put_line(a_);
  });
  // The compact form ends without a line break; the one after the first ";" is the opening line
  // break of put_line.
  EXPECT_EQ(r.output, "(x-y)*(x);\n(\n+1*x\n-1*y)*\n(\n+1*x);\n");
}

}  // namespace test_standard_complex_poly_lists_io
