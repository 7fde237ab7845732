// The multiprecision instances of the containers: ownership of their
// numbers, text forms, norms, random vectors and the conversions between
// precisions.
#include <gtest/gtest.h>

#include <cmath>

#include "numbers/multprec_floating_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/multprec_complex_matrices.hpp"
#include "vectors/multprec_complex_norms_equals.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"
#include "vectors/multprec_complex_vectors_io.hpp"
#include "vectors/multprec_complex_vecvecs.hpp"
#include "vectors/multprec_complex_vecvecs_io.hpp"
#include "vectors/multprec_floating_matrices.hpp"
#include "vectors/multprec_floating_matrices_io.hpp"
#include "vectors/multprec_floating_vectors_io.hpp"
#include "vectors/multprec_floating_vecvecs.hpp"
#include "vectors/multprec_random_vectors.hpp"

namespace test_multprec_containers {

using namespace quellix;
namespace mf = multprec_floating_numbers;
namespace mc = multprec_complex_numbers;
using mf::floating_number;

// The 3 is expanded before the division, since the operands' size decides how many digits the
// quotient keeps: third(2) gives the 24 digits that the inner product test counts on.
floating_number third(natural size) { return mf::create(1) / mf::expand(mf::create(3), size); }

mc::complex_number z(double re, double im) { return mc::create(mf::create(re), mf::create(im)); }

// Runs write on a file kept in memory and returns the text it produced. The parameter is a plain
// function pointer, so the lambdas passed here cannot capture and must build their data inside.
std::string written(void (*write)(text_files::file_type&)) {
  text_files::file_type f;
  text_files::create_string(f);
  write(f);
  return f.text();
}

TEST(MultprecContainers, NewEntriesAreNullAndClearReleases) {
  multprec_floating_vectors::vector v(1, 3);
  // An entry that was not assigned has neither fraction nor exponent. This state differs from the
  // number zero, which the text form tests create explicitly.
  for (const auto& x : v) EXPECT_TRUE(mf::fraction(x).is_null() && mf::exponent(x).is_null());
  v(2) = third(2);
  multprec_floating_vectors::clear(v);
  // clear releases the numbers but keeps the index range 1..3, so the vector can be filled again.
  EXPECT_EQ(v.first(), 1);
  EXPECT_EQ(v.last(), 3);
  for (const auto& x : v) EXPECT_TRUE(mf::fraction(x).is_null());
  multprec_complex_matrices::matrix a(1, 2, 1, 2);
  EXPECT_TRUE(mf::fraction(a(2, 2).im).is_null());
}

TEST(MultprecContainers, InnerProductFollowsThePrecision) {
  multprec_floating_vectors::vector v(1, 2), w(1, 2);
  v(1) = third(2);
  v(2) = third(2);
  w(1) = mf::create(3);
  w(2) = mf::create(6);
  // The sum is 1/3 * 3 + 1/3 * 6. The factors 3 and 6 are short numbers, yet the result keeps the
  // size of the longer operands.
  const floating_number p = v * w;
  EXPECT_EQ(mf::size_fraction(p), 2);
  // 1/3 * 6 rounds up to 2 at 24 digits, and 0.99..9 + 2 rounds up to 3.
  EXPECT_EQ(multprec_floating_numbers_io::full_form(p), "3.0");
  // The 24 threes times 3 give 24 nines: one before the point and 23 after it, with exponent -1.
  // The exact 1 is not restored by rounding here.
  EXPECT_EQ(multprec_floating_numbers_io::full_form(v(1) * w(1)),
            "9." + std::string(23, '9') + "E-1");
}

TEST(MultprecContainers, TransposeAndCreateCopyAreDeep) {
  // Rows run over 1..2 and columns over 0..1, so a mix-up of the two ranges in transpose would
  // show. The entries a(1, 1) and a(2, 0) stay unset and must pass through transpose as well.
  multprec_floating_matrices::matrix a(1, 2, 0, 1);
  a(1, 0) = mf::create(10);
  a(2, 1) = third(1);
  multprec_floating_matrices::matrix t = multprec_floating_matrices::transpose(a);
  // The original is cleared before the transpose is read; numbers shared between the two would be
  // gone by then.
  multprec_floating_matrices::clear(a);
  EXPECT_TRUE(mf::equal(t(0, 1), mf::create(10)));
  EXPECT_TRUE(mf::equal(t(1, 2), third(1)));
  multprec_floating_matrices::clear(t);

  // The second entry stays a null link, which create_copy has to carry over as null instead of
  // following it.
  multprec_complex_vecvecs::vecvec vv(1, 2);
  vv(1) = std::make_shared<multprec_complex_vectors::vector>(0, 1);
  (*vv(1))(0) = z(1.5, -2);
  multprec_complex_vecvecs::vecvec copy = multprec_complex_vecvecs::create_copy(vv);
  EXPECT_EQ(copy(2), nullptr);
  EXPECT_NE(copy(1), vv(1));
  multprec_complex_vecvecs::clear(vv);
  EXPECT_TRUE(mc::equal((*copy(1))(0), z(1.5, -2)));
  EXPECT_EQ(copy(1)->first(), 0);
  // The range 3..2 is empty, and the copy still has to start at 3.
  multprec_floating_vecvecs::vecvec empty(3, 2);
  EXPECT_EQ(multprec_floating_vecvecs::create_copy(empty).first(), 3);
}

TEST(MultprecContainers, TextForms) {
  EXPECT_EQ(written([](text_files::file_type& f) {
              multprec_floating_vectors::vector v(1, 3);
              // create takes a mantissa and a power of ten: 15 and -1 make 1.5, while 7 and 20
              // make 7.0E+20.
              v(1) = mf::create(15, -1);
              v(2) = mf::create(-2);
              v(3) = mf::create(7, 20);
              multprec_floating_vectors_io::put(f, v);
              text_files::put(f, '|');
              multprec_floating_vectors_io::put_line(f, v);
              // With 3 decimals the numbers switch to scientific form in columns of 12 characters,
              // where a minus sign takes the place of a blank.
              multprec_floating_vectors_io::put(f, v, 3);
            }),
            " 1.5 -2.0 7.0E+20|1.5\n-2.0\n7.0E+20\n   1.500E+00  -2.000E+00   7.000E+20");
  EXPECT_EQ(written([](text_files::file_type& f) {
              multprec_floating_matrices::matrix a(1, 2, 1, 2);
              a(1, 1) = mf::create(1);
              a(1, 2) = mf::create(-1, -3);
              // Zero is written as a bare 0, without the point and decimal that other whole
              // numbers get.
              a(2, 1) = mf::create(0);
              a(2, 2) = mf::create(25, 1);
              multprec_floating_matrices_io::put(f, a);
            }),
            " 1.0 -1.0E-3\n 0 2.5E+2\n");
  EXPECT_EQ(written([](text_files::file_type& f) {
              // The first link stays null and shows up in the text as an empty line.
              multprec_complex_vecvecs::vecvec vv(1, 2);
              vv(2) = std::make_shared<multprec_complex_vectors::vector>(1, 1);
              (*vv(2))(1) = z(1, -2);
              multprec_complex_vecvecs_io::put(f, vv);
            }),
            "\n 1.0  -2.0\n");
}

TEST(MultprecContainers, TextFormsReadBack) {
  text_files::file_type in;
  // The three reads below share this one input. The vector takes its numbers across a line end,
  // and the complex read goes on from where it stopped.
  text_files::open_string(in, " 1.5 -2.25E-40\n 3\n 1.0  -2.0 0.5 0\n");
  multprec_floating_vectors::vector v(1, 3);
  multprec_floating_vectors_io::get(in, v);
  EXPECT_TRUE(mf::equal(v(2), mf::create(-225, -42)));
  EXPECT_TRUE(mf::equal(v(3), mf::create(3)));
  multprec_complex_vectors::link_to_vector w;
  // The link starts out null; get creates a vector of 2 entries with indices from 1 and reads its
  // numbers as pairs of real and imaginary part.
  multprec_complex_vectors_io::get(in, 2, w);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(mc::equal((*w)(1), z(1, -2)));
  EXPECT_TRUE(mc::equal((*w)(2), z(0.5, 0)));
}

TEST(MultprecContainers, Norms) {
  namespace norms = multprec_complex_norms_equals;
  multprec_complex_vectors::vector v(1, 1);
  // The parts 3 and 4 tell the two measures apart: norm2 gives sqrt(9 + 16) = 5, while max_norm
  // adds the parts to 7.
  v(1) = z(3, 4);
  EXPECT_TRUE(mf::equal(norms::norm2(v), mf::create(5)));
  EXPECT_TRUE(mf::equal(norms::max_norm(v), mf::create(7)));
  EXPECT_TRUE(mf::is_zero(norms::norm2(multprec_complex_vectors::vector(1, 0))));
  multprec_complex_vectors::vector w(1, 3);
  w(1) = z(1, -1);
  w(2) = z(-3, 0.5);
  w(3) = z(0, 2);
  // The magnitudes are 1 + 1 = 2, 3 + 0.5 = 3.5 and 0 + 2 = 2, which sum to 7.5 with 3.5 as the
  // largest.
  EXPECT_TRUE(mf::equal(norms::sum_norm(w), mf::create(75, -1)));
  EXPECT_TRUE(mf::equal(norms::max_norm(w), mf::create(35, -1)));
  // The distance is 0.6 + 0.6 = 1.2. The comparison is strict, so tolerances 1 and 1.2 fail and
  // 1.2000001 passes; for the same reason a number does not equal itself at tolerance 0.
  const mc::complex_number x = mc::create(0), y = z(0.6, 0.6);
  EXPECT_FALSE(norms::equal(x, y, mf::create(1)));
  EXPECT_FALSE(norms::equal(x, y, mf::create(12, -1)));
  EXPECT_TRUE(norms::equal(x, y, mf::create(12000001, -7)));
  EXPECT_FALSE(norms::equal(x, x, mf::create(0)));
  EXPECT_TRUE(norms::equal(w, w, mf::create(1, -30)));
  multprec_complex_vectors::vector u = w;
  // Moves one imaginary part by 0.5, so the vectors differ at tolerance 0.5 and agree at 0.51.
  u(3) = z(0, 2.5);
  EXPECT_FALSE(norms::equal(w, u, mf::create(5, -1)));
  EXPECT_TRUE(norms::equal(w, u, mf::create(51, -2)));
}

TEST(MultprecContainers, RandomVectors) {
  namespace rv = multprec_random_vectors;
  standard_random_numbers::set_seed(2024);
  const auto a = rv::random_complex_vector(1, 3, 2);
  standard_random_numbers::set_seed(2024);
  const auto b = rv::random_complex_vector(1, 3, 2);
  EXPECT_TRUE(generic_vectors::equal(a, b));
  for (const auto& c : a) EXPECT_EQ(mf::size_fraction(c.re), 2);
  const auto f = rv::random_floating_vector(-1, 1, 0);
  EXPECT_EQ(f.first(), -1);
  // Drawn values are zero or lie from 0.1 up to but not including 1.
  for (const auto& x : f) EXPECT_TRUE(mf::is_zero(x) || (x < 1.0 && !(x < 0.1)));
  const auto i = rv::random_integer_vector(1, 4, 1);
  for (const auto& x : i) EXPECT_EQ(multprec_integer_numbers::size(x), 1);
  standard_random_numbers::set_seed(5);
  // An empty vector must not draw from the generator: after the same seed, the next number has to
  // be the one seen without the call.
  const double next = standard_random_numbers::random();
  standard_random_numbers::set_seed(5);
  EXPECT_EQ(rv::random_floating_vector(1, 0, 3).length(), 0);
  EXPECT_EQ(standard_random_numbers::random(), next);
}

TEST(MultprecContainers, ConversionsBetweenPrecisions) {
  namespace tools = multprec_complex_vector_tools;
  standard_complex_vectors::vector v(0, 1);
  v(0) = {0.5, -1.25};
  // 3.0 and the parts of v(0) are exact in binary, so they are compared exactly after the round
  // trip; 1.0E-5 is not and gets a small margin.
  v(1) = {3.0, 1.0E-5};
  multprec_complex_vectors::vector m = tools::create(v);
  EXPECT_EQ(m.first(), 0);
  tools::set_size(m, 4);
  EXPECT_EQ(mf::size_fraction(m(1).im), 4);
  const standard_complex_vectors::vector back = tools::round(m);
  EXPECT_EQ(back(0).im, -1.25);
  EXPECT_EQ(back(1).re, 3.0);
  EXPECT_NEAR(back(1).im, 1.0E-5, 1.0E-20);

  // Null links surround the one vector, so create and set_size have to step over them at both
  // ends.
  standard_complex_vecvecs::vecvec sv(1, 3);
  sv(2) = std::make_shared<standard_complex_vectors::vector>(v);
  multprec_complex_vecvecs::vecvec mv = tools::create(sv);
  EXPECT_EQ(mv(1), nullptr);
  EXPECT_EQ(mv(3), nullptr);
  ASSERT_NE(mv(2), nullptr);
  tools::set_size(mv, 3);
  EXPECT_EQ(mf::size_fraction((*mv(2))(0).re), 3);
  standard_complex_vecvecs::array_of_vecvecs sa(1, 2);
  sa(1) =
      std::make_shared<standard_complex_vecvecs::vecvec>(standard_complex_vecvecs::create_copy(sv));
  multprec_complex_vecvecs::array_of_vecvecs ma = tools::create(sa);
  EXPECT_EQ(ma(2), nullptr);
  tools::set_size(ma, 5);
  // From the outside in: entry 1 of the array, vector 2 of that vecvec, then number 1 of the
  // vector. The size must reach this innermost level.
  EXPECT_EQ(mf::size_fraction((*(*ma(1))(2))(1).re), 5);
  multprec_complex_vecvecs::vecvec nulls = tools::create(standard_complex_vecvecs::vecvec(1, 2));
  tools::set_size(nulls, 4);
  EXPECT_EQ(nulls(1), nullptr);
}

}  // namespace test_multprec_containers
