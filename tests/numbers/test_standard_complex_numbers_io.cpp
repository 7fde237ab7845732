/*
 * Checks the text form of complex numbers, written as the real part, two blanks and the imaginary
 * part. Output goes to string files, directly or through redirected standard output, and input
 * comes from string files in the same two ways. Reading takes two floating-point numbers in a row,
 * so a failure can occur after the first has been read.
 */
#include <gtest/gtest.h>

#include <string>

#include "numbers/standard_complex_numbers_io.hpp"

namespace test_standard_complex_numbers_io {

using namespace quellix;
using namespace quellix::standard_complex_numbers_io;
using quellix::text_files::file_type;

TEST(ComplexText, Write) {
  file_type f;
  text_files::create_string(f);
  put(f, complex_number{1.0, 0.0});
  text_files::new_line(f);
  put(f, complex_number{-1.0, -0.25});
  text_files::new_line(f);
  put(f, complex_number{0.5, 2.0}, 1, 2, 2);
  text_files::new_line(f);
  // One layout number sets all three fields: 3 gives two blanks before the 5, three decimals and
  // an exponent of a sign and two digits.
  put(f, complex_number{0.5, -2.0}, 3);
  EXPECT_EQ(f.text(),
            " 1.00000000000000E+00   0.00000000000000E+00\n"
            "-1.00000000000000E+00  -2.50000000000000E-01\n"
            "5.00E-1  2.00E+0\n"
            "  5.000E-01   -2.000E+00");

  file_type g;
  text_files::create_string(g);
  {
    // The inner block ends the redirection before the text is checked. Nothing is written between
    // calls, so the outputs run together.
    text_files::redirect_output guard(g);
    put(complex_number{3.0, 4.0});
    put(complex_number{3.0, 4.0}, 1, 1, 1);
    put(complex_number{3.0, 4.0}, 1);
  }
  EXPECT_EQ(g.text(), " 3.00000000000000E+00   4.00000000000000E+003.0E+0  4.0E+03.0E+0  4.0E+0");
}

TEST(ComplexText, ReadWhatIsWritten) {
  file_type out;
  text_files::create_string(out);
  // The tiny part needs a three-digit exponent but few digits, so it comes back exactly.
  const complex_number c{-1.25, 3.0e-200};
  put(out, c);
  file_type in;
  text_files::open_string(in, out.text() + "\n 7 8\n");
  complex_number d{};
  get(in, d);
  EXPECT_EQ(d.re, c.re);
  EXPECT_EQ(d.im, c.im);
  text_files::redirect_input guard(in);
  get(d);
  EXPECT_EQ(d.re, 7.0);
  EXPECT_EQ(d.im, 8.0);
  // Only a line end is left, which is skipped as blank space, so this is the end of input and not
  // bad data.
  EXPECT_THROW(get(d), end_error);
}

TEST(ComplexText, ReadFailures) {
  file_type in;
  text_files::open_string(in, "1.0 x");
  complex_number d{};
  EXPECT_THROW(get(in, d), data_error);
  file_type half;
  // Running out of text before the imaginary part is end_error; a wrong character there, as above,
  // is data_error.
  text_files::open_string(half, "1.0");
  EXPECT_THROW(get(half, d), end_error);
}

}  // namespace test_standard_complex_numbers_io
