/*
 * Checks how a multiprecision complex coefficient is written inside a polynomial. One writer
 * decides whether a plus sign goes in front, another writes the number with its parentheses and
 * factor i, and four tests tell which parts are zero or positive. Each number is written into a
 * text file held in memory, and the text is compared with the expected one.
 */
#include <gtest/gtest.h>

#include <string>

#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/multprec_write_numbers.hpp"

namespace test_multprec_write_numbers {

using namespace quellix;
namespace mwn = quellix::multprec_write_numbers;
using mcomplex = multprec_complex_numbers::complex_number;

// The doubles used in the rows below are exact in binary, so the short decimals expected are their
// whole values.
mcomplex mp(double re, double im) {
  return multprec_complex_number_tools::create(standard_complex_numbers::complex_number{re, im});
}

// f receives a file kept in memory and has to write to that one; its contents are returned.
template <class F>
std::string written(F f) {
  text_files::file_type file;
  text_files::create_string(file);
  f(file);
  return file.text();
}

TEST(MultprecWriteNumbers, PlusSignsAndCoefficients) {
  struct row {
    double re, im;
    const char* plus;
    const char* number;
  };
  // The plus depends on the first character that follows: (-1.5-2.0*i) opens with a parenthesis
  // and still takes a plus, while -3.5 brings its own sign. Zero gets no plus, and a negative zero
  // is written as plain 0.
  const row rows[] = {
      {2.0, 0.0, "+", "2.0"},
      {-3.5, 0.0, "", "-3.5"},
      {0.0, 4.0, "+", "4.0*i"},
      {0.0, -1.5, "", "-1.5*i"},
      {1.5, 2.0, "+", "(1.5+2.0*i)"},
      {1.5, -2.0, "+", "(1.5-2.0*i)"},
      {-1.5, -2.0, "+", "(-1.5-2.0*i)"},
      {0.0, 0.0, "", "0"},
      {-0.0, 0.0, "", "0"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.number));
    const mcomplex c = mp(r.re, r.im);
    EXPECT_EQ(written([&](text_files::file_type& f) { mwn::write_plus(f, c); }), r.plus);
    EXPECT_EQ(written([&](text_files::file_type& f) { mwn::write_number(f, c); }), r.number);
  }
}

TEST(MultprecWriteNumbers, EveryDigitIsWritten) {
  namespace mfn = multprec_floating_numbers;
  // A third in 40 digits and a negative seventh in as many.
  mfn::floating_number third = mfn::expand(mfn::create(1), 4);
  // The numerator is widened before the division so that the quotient is worked out to the full 40
  // digits.
  mfn::div(third, mfn::create(3));
  mfn::floating_number seventh = mfn::expand(mfn::create(-1), 4);
  mfn::div(seventh, mfn::create(7));
  const mcomplex c = multprec_complex_numbers::create(third, seventh);
  const std::string text = written([&](text_files::file_type& f) { mwn::write_number(f, c); });
  const std::string re = multprec_floating_numbers_io::full_form(third);
  const std::string im = multprec_floating_numbers_io::full_form(seventh);
  EXPECT_EQ(text, "(" + re + im + "*i)");  // the negative part brings its minus sign
  // rfind from position 0 tests for a prefix; the last digits are left open because they depend on
  // rounding.
  EXPECT_EQ(re.rfind("3.3333333333333333333333333333333", 0), 0u) << re;
  EXPECT_EQ(im.rfind("-1.428571428571428571428571428", 0), 0u) << im;
}

TEST(MultprecWriteNumbers, PartTests) {
  struct row {
    double re, im;
    bool real, imag, positive_real, positive_imag;
  };
  // Zero counts as real and as imaginary but is positive in neither sense. A number with two
  // nonzero parts, such as 1 + i, fails all four tests.
  const row rows[] = {
      {0.0, 0.0, true, true, false, false},   {2.0, 0.0, true, false, true, false},
      {-2.0, 0.0, true, false, false, false}, {0.0, 3.0, false, true, false, true},
      {0.0, -3.0, false, true, false, false}, {1.0, 1.0, false, false, false, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.re) + " " + std::to_string(r.im));
    const mcomplex c = mp(r.re, r.im);
    EXPECT_EQ(mwn::is_real(c), r.real);
    EXPECT_EQ(mwn::is_imag(c), r.imag);
    EXPECT_EQ(mwn::is_positive_real(c), r.positive_real);
    EXPECT_EQ(mwn::is_positive_imag(c), r.positive_imag);
  }
}

}  // namespace test_multprec_write_numbers
