/*
 * Pins down the exact text that vectors, matrices and vectors of vectors are written as, and how
 * they are read back. Most tests write into a string file and compare every blank and line end, or
 * open a string as input and check the values, index ranges and exceptions. Input tests also rely
 * on the reading position, since successive reads continue in the same file. The last test
 * compares the complex writers with a stored text, so a change of layout must be matched both
 * there and in the literals here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "numbers/text_files.hpp"
#include "vectors/standard_complex_matrices_io.hpp"
#include "vectors/standard_complex_vectors_io.hpp"
#include "vectors/standard_complex_vecvecs_io.hpp"
#include "vectors/standard_floating_matrices_io.hpp"
#include "vectors/standard_floating_vectors_io.hpp"
#include "vectors/standard_integer_matrices_io.hpp"
#include "vectors/standard_integer_vectors_io.hpp"
#include "vectors/standard_integer_vecvecs_io.hpp"
#include "vectors/standard_natural_vectors_io.hpp"

namespace test_vectors_text_forms {

using namespace quellix;
using text_files::file_type;
using ivec = standard_integer_vectors::vector;
using imat = standard_integer_matrices::matrix;
using standard_complex_numbers::complex_number;

// What write(f) puts into a string file.
std::string written(const std::function<void(file_type&)>& write) {
  // An exception from the writer passes straight through and the partial text is lost with f.
  // Tests that inspect the text left by a failed write therefore create their own file.
  file_type f;
  text_files::create_string(f);
  write(f);
  return f.text();
}

TEST(VectorTextForms, IntegerVectorWithAndWithoutLayout) {
  const ivec v(1, {1, -2, 30});
  EXPECT_EQ(written([&](file_type& f) { standard_integer_vectors_io::put(f, v); }), " 1 -2 30");
  // The width covers the number only and the separating blank comes on top, so 1 in width 3 takes
  // four characters. In put_line there is no separator, and the same number takes three.
  EXPECT_EQ(written([&](file_type& f) { standard_integer_vectors_io::put(f, v, 3); }),
            "   1  -2  30");
  EXPECT_EQ(written([&](file_type& f) { standard_integer_vectors_io::put_line(f, v); }),
            "1\n-2\n30\n");
  EXPECT_EQ(written([&](file_type& f) { standard_integer_vectors_io::put_line(f, v, 3); }),
            "  1\n -2\n 30\n");
}

TEST(VectorTextForms, EmptyVectorsAndNullLinksWriteNothing) {
  const ivec empty(1, 0);
  const standard_integer_vectors::link_to_vector null;
  // The element type is spelled out because each lambda has a type of its own; std::function gives
  // them a common one.
  const std::function<void(file_type&)> writers[] = {
      [&](file_type& f) { standard_integer_vectors_io::put(f, empty); },
      [&](file_type& f) { standard_integer_vectors_io::put_line(f, empty); },
      [&](file_type& f) { standard_integer_vectors_io::put(f, empty, 4); },
      [&](file_type& f) { standard_integer_vectors_io::put(f, null); },
      [&](file_type& f) { standard_integer_vectors_io::put_line(f, null); },
      [&](file_type& f) { standard_integer_vectors_io::put(f, null, 2); },
      [&](file_type& f) { standard_integer_vectors_io::put_line(f, null, 2); },
  };
  for (const auto& w : writers) EXPECT_EQ(written(w), "");
}

TEST(VectorTextForms, WrittenVectorsReadBack) {
  // The entries cover a negative number, zero and the largest signed 32-bit value, in a range that
  // starts at -1.
  const ivec v(-1, {7, -12, 0, 2147483647});
  for (const auto& text :
       {written([&](file_type& f) { standard_integer_vectors_io::put(f, v); }),
        written([&](file_type& f) { standard_integer_vectors_io::put_line(f, v); })}) {
    file_type f;
    text_files::open_string(f, text);
    // This form of get fills an existing vector, so the range -1..2 has to be set up beforehand to
    // take the four numbers.
    ivec back(-1, 2);
    standard_integer_vectors_io::get(f, back);
    EXPECT_TRUE(equal(back, v)) << text;
  }
  const standard_floating_vectors::vector x(1, {1.0, -0.25, 6.02e23});
  file_type f;
  text_files::open_string(f,
                          written([&](file_type& g) { standard_floating_vectors_io::put(g, x); }));
  // Given a count instead of a vector, get makes the vector itself and indexes it from 1. The
  // exact comparison works because these three values survive being written with 14 decimals.
  standard_floating_vectors::link_to_vector y;
  standard_floating_vectors_io::get(f, 3, y);
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->first(), 1);
  EXPECT_TRUE(equal(*y, x));
}

TEST(VectorTextForms, ReadingZeroNumbersGivesAnEmptyHeapVector) {
  file_type f;
  text_files::open_string(f, "5");
  standard_integer_vectors::link_to_vector v;
  standard_integer_vectors_io::get(f, 0, v);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->first(), 1);
  EXPECT_EQ(v->last(), 0);
  // Reading 5 afterwards proves that a count of zero left the input position untouched.
  integer next = 0;
  standard_integer_numbers_io::get(f, next);
  EXPECT_EQ(next, 5);  // nothing was read
}

TEST(VectorTextForms, ReadErrorsKeepWhatWasRead) {
  file_type f;
  // The third item is not a number, so reading stops there: entries 1 and 2 are already stored,
  // and the 4 behind it never reaches v(4).
  text_files::open_string(f, "1 2 x 4");
  ivec v(1, {0, 0, 0, 0});
  EXPECT_THROW(standard_integer_vectors_io::get(f, v), data_error);
  EXPECT_EQ(v(1), 1);
  EXPECT_EQ(v(2), 2);
  EXPECT_EQ(v(4), 0);
  file_type g;
  text_files::open_string(g, " 3\n");
  // The link is set before the numbers are complete, so after end_error the caller holds a vector
  // whose first entry is 3. Only that entry is checked, as the second was never read.
  standard_integer_vectors::link_to_vector w;
  EXPECT_THROW(standard_integer_vectors_io::get(g, 2, w), end_error);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ((*w)(1), 3);
}

TEST(VectorTextForms, ChecksComeAfterTheBlankOfTheFailingNumber) {
  const standard_floating_vectors::vector x(1, {1.0, std::numeric_limits<double>::infinity()});
  file_type f;
  text_files::create_string(f);
  EXPECT_THROW(standard_floating_vectors_io::put(f, x), constraint_error);
  // The trailing blank belongs to the infinity: put writes the separator first and checks the
  // number after it. With put_line there is no separator, so its text ends at the previous line
  // end.
  EXPECT_EQ(f.text(), "  1.00000000000000E+00 ");
  file_type g;
  text_files::create_string(g);
  EXPECT_THROW(standard_floating_vectors_io::put_line(g, x), constraint_error);
  EXPECT_EQ(g.text(), " 1.00000000000000E+00\n");

  // A natural vector can be built with -1 in it; the sign is checked only when the entry is
  // written.
  const standard_natural_vectors::vector n(1, {4, -1});
  file_type h;
  text_files::create_string(h);
  EXPECT_THROW(standard_natural_vectors_io::put(h, n), constraint_error);
  EXPECT_EQ(h.text(), " 4 ");
  // The same values as integers are written.
  EXPECT_EQ(written([&](file_type& k) {
              standard_integer_vectors_io::put(k, ivec(1, {4, -1}));
            }),
            " 4 -1");
}

TEST(VectorTextForms, ComplexVectorsInTheDefaultLayoutAndWithDp) {
  const standard_complex_vectors::vector c(1, {complex_number{1, 0}, complex_number{-1, -0.25}});
  // A positive number gets a blank where the minus sign would stand, which keeps the columns
  // aligned: -0.25 becomes -2.50000000000000E-01, as wide as the zero above it.
  EXPECT_EQ(written([&](file_type& f) { standard_complex_vectors_io::put_line(f, c); }),
            " 1.00000000000000E+00   0.00000000000000E+00\n"
            "-1.00000000000000E+00  -2.50000000000000E-01\n");
  // With three decimals each number takes ten characters, sign position included. Two blanks
  // precede a real part and three an imaginary part.
  EXPECT_EQ(written([&](file_type& f) { standard_complex_vectors_io::put(f, c, 3); }),
            "   1.000E+00    0.000E+00  -1.000E+00   -2.500E-01");
}

TEST(VectorTextForms, FormsOnTheCurrentInputAndOutput) {
  file_type out;
  text_files::create_string(out);
  {
    // The inner block limits the life of the guard, so the output is redirected only for these
    // writes and not for the comparison that follows.
    text_files::redirect_output guard(out);
    const ivec v(1, {1, 2});
    standard_integer_vectors_io::put(v);
    standard_integer_vectors_io::put(v, 2);
    standard_integer_vectors_io::put_line(v);
    standard_integer_vectors_io::put_line(std::make_shared<ivec>(v), 2);
    standard_integer_matrices_io::put(imat(1, 1, {{5, 6}}));
    standard_integer_matrices_io::put(imat(1, 1, {{5, 6}}), 2);
    standard_integer_vecvecs::vecvec vv(1, 1);
    vv(1) = std::make_shared<ivec>(v);
    standard_integer_vecvecs_io::put(vv);
  }
  EXPECT_EQ(out.text(),
            " 1 2  1  2"
            "1\n2\n"
            " 1\n 2\n"
            " 5 6\n"
            "  5  6\n"
            " 1 2\n");

  file_type in;
  text_files::open_string(in, "3 4\n5 6 7 8\n");
  // Declared after the file it refers to, so it is destroyed first. The three reads below share
  // one position: the vector takes 3 4, the matrix 5 6 and the vecvec 7 8.
  text_files::redirect_input guard(in);
  ivec v(1, 2);
  standard_integer_vectors_io::get(v);
  EXPECT_EQ(v(2), 4);
  imat a(1, 1, 1, 2);
  standard_integer_matrices_io::get(a);
  EXPECT_EQ(a(1, 2), 6);
  standard_integer_vecvecs::link_to_vecvec l;
  // One vector of two numbers: the count of vectors comes before their length.
  standard_integer_vecvecs_io::get(1, 2, l);
  EXPECT_EQ((*(*l)(1))(2), 8);
}

TEST(MatrixTextForms, RowsAndEmptyRanges) {
  // Rows are numbered from 0 and columns from 1, so rows 1 to 2 below are the second and third,
  // and row 3 is out of range.
  const imat a(0, 1, {{1, 2}, {-3, 4}, {5, 6}});
  EXPECT_EQ(written([&](file_type& f) { standard_integer_matrices_io::put(f, a); }),
            " 1 2\n -3 4\n 5 6\n");
  EXPECT_EQ(written([&](file_type& f) { standard_integer_matrices_io::put(f, a, 1, 2); }),
            " -3 4\n 5 6\n");
  EXPECT_EQ(written([&](file_type& f) { standard_integer_matrices_io::put(f, a, 1, 1, 3); }),
            "  -3   4\n");
  // Each row ends its line even without columns, so two empty rows give two line ends, while a
  // matrix without rows gives no text.
  EXPECT_EQ(written([&](file_type& f) { standard_integer_matrices_io::put(f, imat(1, 2, 1, 0)); }),
            "\n\n");
  EXPECT_EQ(written([&](file_type& f) { standard_integer_matrices_io::put(f, imat(1, 0, 1, 3)); }),
            "");
  EXPECT_THROW(written([&](file_type& f) { standard_integer_matrices_io::put(f, a, 1, 3); }),
               constraint_error);
}

TEST(MatrixTextForms, ReadingSomeRowsLeavesTheOthers) {
  imat a(1, 1, {{0, 0}, {0, 0}, {0, 0}});
  file_type f;
  // Line ends count as plain white space here: row 3 takes its 3 and 4 from two different lines.
  text_files::open_string(f, "1 2\n3\n4");
  standard_integer_matrices_io::get(f, a, 2, 3);
  EXPECT_TRUE(equal(a, imat(1, 1, {{0, 0}, {1, 2}, {3, 4}})));
  file_type g;
  text_files::open_string(g, "");
  // The input is empty, yet the row range is what gets reported: it is checked before any number
  // is read. With a valid row the same file gives end_error.
  EXPECT_THROW(standard_integer_matrices_io::get(g, a, 3, 4), constraint_error);
  EXPECT_THROW(standard_integer_matrices_io::get(g, a, 1, 1), end_error);
  const standard_floating_matrices::matrix bad(1, 1, {{std::nan("")}});
  EXPECT_THROW(written([&](file_type& h) { standard_floating_matrices_io::put(h, bad); }),
               constraint_error);
}

TEST(VecvecTextForms, OneVectorPerLineAndEmptyLines) {
  // Entry 2 stays a null link and is written as an empty line, so the line number still tells
  // which vector it was. The start index 0 of the third vector leaves no trace in the text.
  standard_integer_vecvecs::vecvec v(1, 3);
  v(1) = std::make_shared<ivec>(1, std::initializer_list<integer>{1, 2});
  v(3) = std::make_shared<ivec>(0, std::initializer_list<integer>{-3});
  EXPECT_EQ(written([&](file_type& f) { standard_integer_vecvecs_io::put(f, v); }),
            " 1 2\n\n -3\n");
  standard_integer_vecvecs::vecvec two(1, 2);
  two(1) = std::make_shared<ivec>(1, std::initializer_list<integer>{1, 2});
  two(2) = std::make_shared<ivec>(1, std::initializer_list<integer>{3, 4});
  // Here every number has its own line, and an extra line end closes each vector.
  EXPECT_EQ(written([&](file_type& f) { standard_integer_vecvecs_io::put_line(f, two); }),
            "1\n2\n\n3\n4\n\n");
  EXPECT_EQ(written([&](file_type& f) { standard_integer_vecvecs_io::put(f, two, 2); }),
            "  1  2\n  3  4\n");
  EXPECT_EQ(written([&](file_type& f) {
              standard_integer_vecvecs_io::put(f, standard_integer_vecvecs::link_to_vecvec());
            }),
            "");
}

TEST(VecvecTextForms, ReadersMakeNewVectorsIndexedFromOne) {
  file_type f;
  text_files::open_string(f, "1 2 3\n4 5 6\n");
  standard_integer_vecvecs::vecvec v(0, 1);
  // A second holder of the vector shows whether the reader overwrites the numbers in place or
  // replaces the link. The values 9 must survive.
  auto old = std::make_shared<ivec>(1, std::initializer_list<integer>{9, 9, 9});
  v(0) = old;
  standard_integer_vecvecs_io::get(f, 3, v);
  EXPECT_NE(v(0).get(), old.get());
  EXPECT_EQ((*old)(1), 9);  // the former vector is left to its other holder
  EXPECT_EQ(v(0)->first(), 1);
  EXPECT_EQ((*v(1))(3), 6);
  file_type g;
  text_files::open_string(g, "1 2 3 4");
  standard_integer_vecvecs::link_to_vecvec l;
  standard_integer_vecvecs_io::get(g, 2, 2, l);
  EXPECT_EQ(l->first(), 1);
  EXPECT_EQ(l->last(), 2);
  EXPECT_EQ((*(*l)(2))(1), 3);
}

// Every writer of a complex matrix and a complex vecvec, compared in full.
TEST(TextFormsGolden, ComplexMatricesAndVecvecs) {
  standard_complex_matrices::matrix a(1, 0,
                                      {{complex_number{1, 0}, complex_number{0.5, -2}},
                                       {complex_number{-1.0e-100, 3}, complex_number{0, 0}}});
  // Entry 1 is left null on purpose, so the stored text also covers a missing vector.
  standard_complex_vecvecs::vecvec vv(1, 2);
  vv(2) = std::make_shared<standard_complex_vectors::vector>(
      1, std::initializer_list<complex_number>{{2.0 / 3.0, 123.456}});
  // All six calls append to one text, so their order here must match the order in the stored file.
  const std::string got = written([&](file_type& f) {
    standard_complex_matrices_io::put(f, a);
    standard_complex_matrices_io::put(f, a, 2);
    standard_complex_matrices_io::put(f, a, 2, 2, 4);
    standard_complex_vecvecs_io::put(f, vv);
    standard_complex_vecvecs_io::put_line(f, vv);
    standard_complex_vecvecs_io::put_line(f, vv, 3);
  });
  std::ifstream expected_file(std::string(QUELLIX_TEST_DATA) + "/vectors_text_forms.expected");
  // Stops here when the file cannot be opened; otherwise the failure would show up as a confusing
  // difference from an empty text.
  ASSERT_TRUE(expected_file) << "missing golden file";
  std::stringstream expected;
  expected << expected_file.rdbuf();
  EXPECT_EQ(got, expected.str());
}

}  // namespace test_vectors_text_forms
