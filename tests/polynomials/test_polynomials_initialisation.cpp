/*
 * Checks that the first initialisation resets the shared output column and that a later one leaves
 * it alone.
 */
#include <gtest/gtest.h>

#include "numbers/text_files.hpp"
#include "polynomials/line_breaks.hpp"
#include "polynomials/polynomials_initialisation.hpp"

namespace test_polynomials_initialisation {

using namespace quellix;

TEST(PolynomialsInitialisation, OnlyTheFirstCallDoesAnything) {
  text_files::file_type f;
  text_files::create_string(f);
  line_breaks::line(f, 7);
  ASSERT_EQ(line_breaks::column(), 7);
  polynomials_initialisation::initialise_polynomials();
  // Holds only if nothing has initialised the polynomials earlier in this process.
  EXPECT_EQ(line_breaks::column(), 0);
  line_breaks::line(f, 5);
  polynomials_initialisation::initialise_polynomials();
  EXPECT_EQ(line_breaks::column(), 5);
  // Puts the shared column back for whatever test runs next.
  line_breaks::init_line();
}

}  // namespace test_polynomials_initialisation
