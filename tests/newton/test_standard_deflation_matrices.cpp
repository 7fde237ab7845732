// Block arithmetic of deflation matrices: sizes, products, permutations,
// right multiplications, and the assembly of values from the remember
// table and the children.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>

#include "newton/standard_deflation_matrices.hpp"
#include "newton_test_helpers.hpp"

namespace test_standard_deflation_matrices {

using namespace newton_test;
namespace sdm = quellix::standard_deflation_matrices;
using quellix::standard_complex_matrices::matrix;
using quellix::standard_complex_vectors::vector;
using naturals = quellix::standard_natural_vectors::vector;

naturals nat(integer first, std::initializer_list<natural> e) { return naturals(first, e); }

// Entries (i, j) distinct: i + j/100 + i*j/1000 i.
matrix numbered(integer rows, integer cols, double base = 0.0) {
  matrix a(1, rows, 1, cols);
  for (integer i = 1; i <= rows; ++i)
    for (integer j = 1; j <= cols; ++j) a(i, j) = {base + i + j / 100.0, i * j / 1000.0};
  return a;
}

matrix random_matrix(integer rows, integer cols, std::uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  matrix a(1, rows, 1, cols);
  for (integer i = 1; i <= rows; ++i)
    for (integer j = 1; j <= cols; ++j) a(i, j) = {u(gen), u(gen)};
  return a;
}

bool same(const complex_number& a, const complex_number& b) { return a.re == b.re && a.im == b.im; }

bool same(const matrix& a, const matrix& b) {
  if (a.last_row() != b.last_row() || a.last_column() != b.last_column()) return false;
  for (integer i = 1; i <= a.last_row(); ++i)
    for (integer j = 1; j <= a.last_column(); ++j)
      if (!same(a(i, j), b(i, j))) return false;
  return true;
}

bool is_zero(const matrix& a) { return same(a, sdm::zero_matrix(a.last_row(), a.last_column())); }

// sum over q of x(q) y(q), from zero, in the order of the module.
complex_number dot(std::initializer_list<complex_number> x,
                   std::initializer_list<complex_number> y) {
  complex_number s{0.0, 0.0};
  auto b = y.begin();
  for (const complex_number& a : x) s = s + a * *b++;
  return s;
}

TEST(deflation_matrices, number_of_columns) {
  const naturals nv = nat(0, {3, 5, 7}), nm = nat(1, {2, 2});
  EXPECT_EQ(sdm::number_of_columns(nat(0, {0, 0, 0}), nv, nm, 2), 7);
  EXPECT_EQ(sdm::number_of_columns(nat(0, {1, 0, 0}), nv, nm, 2), 21);
  EXPECT_EQ(sdm::number_of_columns(nat(0, {1, 0, 0}), nv, nm, 1), 15);
  EXPECT_EQ(sdm::number_of_columns(nat(0, {2, 1, 1}), nv, nm, 2), 7 * 9 * 2 * 2);
  const naturals big = nat(0, {1000, 1000});
  EXPECT_EQ(sdm::number_of_columns(nat(0, {2, 0}), big, nat(1, {1}), 1), 1000000000);
  EXPECT_THROW(sdm::number_of_columns(nat(0, {3, 0}), big, nat(1, {1}), 1),
               quellix::constraint_error);
}

TEST(deflation_matrices, products) {
  const matrix M = random_matrix(2, 3, 1), N = random_matrix(3, 2, 2);
  matrix A = sdm::zero_matrix(4, 5);
  sdm::multiply(A, 2, 3, M, N);
  const matrix MN = quellix::standard_complex_matrices::operator*(M, N);
  for (integer i = 1; i <= 2; ++i)
    for (integer j = 1; j <= 2; ++j) EXPECT_TRUE(same(A(i + 1, j + 2), MN(i, j)));
  EXPECT_TRUE(same(A(1, 1), {0, 0}));
  // Block by vector: JM 2 x 6 as three blocks of width 2.
  const matrix JM = random_matrix(2, 6, 3);
  vector v(1, 2);
  v(1) = {0.5, -1.0};
  v(2) = {2.0, 0.25};
  matrix C = sdm::zero_matrix(3, 4);
  sdm::multiply(C, 2, 2, JM, v);
  for (integer b = 0; b < 3; ++b)
    for (integer i = 1; i <= 2; ++i)
      EXPECT_TRUE(same(C(i + 1, 2 + b), dot({JM(i, 2 * b + 1), JM(i, 2 * b + 2)}, {v(1), v(2)})));
  // A vector longer than the block writes nothing.
  matrix D = sdm::zero_matrix(2, 2);
  sdm::multiply(D, 1, 1, random_matrix(2, 1, 4), v);
  EXPECT_TRUE(is_zero(D));
  // Vecmat by vecvec over B's range.
  sdm::vecmat B(1, 2);
  sdm::vecvec x(0, 2);
  B(1) = std::make_shared<matrix>(random_matrix(3, 2, 5));
  B(2) = std::make_shared<matrix>(random_matrix(5, 1, 6));
  x(1) = std::make_shared<vector>(v);
  x(2) = std::make_shared<vector>(1, 1);
  (*x(2))(1) = {3, 0};
  const sdm::vecvec Bl = sdm::multiply(B, x);
  ASSERT_EQ(Bl.first(), 1);
  EXPECT_EQ(Bl(1)->last(), 3);
  EXPECT_TRUE(same((*Bl(1))(2), dot({(*B(1))(2, 1), (*B(1))(2, 2)}, {v(1), v(2)})));
  EXPECT_EQ(Bl(2)->last(), 5);
  x(2).reset();
  EXPECT_THROW(sdm::multiply(B, x), quellix::constraint_error);
}

TEST(deflation_matrices, alternating_permutation) {
  const matrix original = numbered(4, 8);
  struct case_ {
    const char* name;
    integer row, col, nbrows, nbcols, nbvars;
  };
  for (const case_& c :
       {case_{"one variable", 1, 1, 4, 8, 1}, case_{"no variable", 1, 1, 4, 8, 0},
        case_{"no columns", 1, 1, 4, 0, 2}, case_{"no rows", 1, 1, 0, 8, 2},
        case_{"past the last row", 2, 1, 4, 6, 2}, case_{"past the last column", 1, 4, 2, 6, 3}}) {
    matrix A = original;
    sdm::alternating_permute(A, c.row, c.col, c.nbrows, c.nbcols, c.nbvars);
    EXPECT_TRUE(same(A, original)) << c.name;
  }
  // nbcols = q nbvars: column (p-1) nbvars + v goes to (v-1) q + p; q restores.
  matrix A = original;
  sdm::alternating_permute(A, 2, 2, 3, 6, 2);  // q = 3
  for (integer p = 1; p <= 3; ++p)
    for (integer v = 1; v <= 2; ++v)
      EXPECT_TRUE(same(A(3, 1 + (v - 1) * 3 + p), original(3, 1 + (p - 1) * 2 + v)));
  EXPECT_TRUE(same(A(1, 2), original(1, 2)));
  EXPECT_TRUE(same(A(2, 8), original(2, 8)));
  sdm::alternating_permute(A, 2, 2, 3, 6, 3);
  EXPECT_TRUE(same(A, original));
  const std::string report = written([&](text_files::file_type& f) {
    matrix B = original;
    sdm::alternating_permute(f, B, 1, 2, 3, 4, 1);
  });
  EXPECT_EQ(report,
            "-> Alternating_Permute on A, A'last(1) = 4 A'last(2) = 8\n"
            " row = 1 col = 2 nbrows = 3 nbcols = 4 nbvars = 1\n");
}

TEST(deflation_matrices, mixed_derivatives_and_their_permutation) {
  EXPECT_FALSE(sdm::is_mixed(nat(0, {0, 0, 0})));
  EXPECT_FALSE(sdm::is_mixed(nat(0, {2, 0, 0})));
  EXPECT_TRUE(sdm::is_mixed(nat(0, {1, 1, 0})));
  // nm(0) = 2, nm(1) = 2: 8 columns, second band of 2 rows.
  const naturals nm = nat(0, {2, 2});
  const matrix V = numbered(4, 8);
  const auto W1 = sdm::permute(V, 2, 1, nm);
  const auto W2 = sdm::permute(V, 2, 2, nm);
  matrix E1 = V, E2 = V;
  sdm::alternating_permute(E1, 3, 1, 2, 8, 2);
  sdm::alternating_permute(E2, 3, 1, 2, 4, 2);
  sdm::alternating_permute(E2, 3, 5, 2, 4, 2);
  EXPECT_TRUE(same(*W1, E1));
  EXPECT_TRUE(same(*W2, E2));
  EXPECT_FALSE(same(*W1, *W2));
  for (integer j = 1; j <= 8; ++j) EXPECT_TRUE(same((*W1)(1, j), V(1, j))) << "first band stays";
}

// m = 2: JM a derivative of A(1), groups 0 and 1 of nm(0) = 2, nm(1) = 1
// unknowns; k = 2: the extra derivative is by group 1 (one column).
TEST(deflation_matrices, one_right_multiplication_with_bl) {
  const naturals nm = nat(0, {2, 1, 1});
  const matrix JM = random_matrix(2, 3, 7);  // nm(1) nv(1) = 1 * 3 columns
  vector Bl(1, 3);
  for (integer q = 1; q <= 3; ++q) Bl(q) = {q * 0.5, -0.25 * q};
  matrix A = sdm::zero_matrix(3, 6);
  A(2, 3) = {1, 1};
  sdm::one_right_multiply_deflation(A, 2, 2, 3, 2, nm, JM, Bl);
  for (integer i = 1; i <= 2; ++i) {
    const complex_number s0 = dot({JM(i, 1), JM(i, 2)}, {Bl(1), Bl(2)});
    const complex_number s1 = dot({JM(i, 3)}, {Bl(3)});
    const complex_number start = i == 1 ? complex_number{1, 1} : complex_number{0, 0};
    EXPECT_TRUE(same(A(i + 1, 3), start + s0 + s1)) << "it adds";
  }
  // one_right_multiply shifts to the columns of group k-1: k = 1 from c,
  // k = 3 from c + nm(0) + nm(1).
  for (integer k : {1, 3}) {
    SCOPED_TRACE(k);
    const matrix J = random_matrix(1, nm(k - 1) * 3, 8);
    matrix a = sdm::zero_matrix(1, 8), b = sdm::zero_matrix(1, 8);
    sdm::one_right_multiply(a, 2, 1, 2, k, nm, J, Bl);
    sdm::one_right_multiply_deflation(b, 2, 1, 2 + (k == 1 ? 0 : 3), k, nm, J, Bl);
    EXPECT_TRUE(same(a, b));
    EXPECT_FALSE(is_zero(a));
  }
  matrix untouched = sdm::zero_matrix(3, 6);
  sdm::one_right_multiply_deflation(untouched, 0, 1, 1, 2, nm, JM, Bl);
  sdm::one_right_multiply_deflation(untouched, 2, 1, 1, 2, nat(0, {2, 0, 1}), JM, Bl);
  EXPECT_TRUE(is_zero(untouched));
  const std::string report = written([&](text_files::file_type& f) {
    matrix a = sdm::zero_matrix(3, 6);
    sdm::one_right_multiply_deflation(f, a, 2, 2, 3, 2, nm, JM, Bl);
  });
  EXPECT_EQ(report, "-> executing One_Right_Multiply_Deflation on Bl, k = 2, r = 2 and c = 3\n");
}

TEST(deflation_matrices, column_p_multiplication_stops_at_a_narrow_jm) {
  const naturals nm = nat(0, {2, 1});
  const matrix B = random_matrix(2, 2, 9);
  const matrix JM = random_matrix(1, 3, 10);  // needs nm(0) nv(0) = 4 columns
  matrix A = sdm::zero_matrix(1, 4);
  sdm::one_right_multiply_deflation(A, 1, 1, 1, 1, 2, nm, JM, B);
  EXPECT_TRUE(same(A(1, 1), dot({JM(1, 1), JM(1, 2)}, {B(1, 2), B(2, 2)})));
  EXPECT_TRUE(same(A(1, 2), {0, 0})) << "stopped at the missing fourth column";
  // The whole-B form is the column-p forms and one permutation.
  const matrix J = random_matrix(1, 4, 11);
  matrix a = sdm::zero_matrix(1, 4), b = sdm::zero_matrix(1, 4);
  sdm::one_right_multiply_deflation(a, 1, 1, 1, 1, nm, J, B);
  sdm::one_right_multiply_deflation(b, 1, 1, 1, 1, 1, nm, J, B);
  sdm::one_right_multiply_deflation(b, 1, 1, 3, 1, 2, nm, J, B);
  sdm::alternating_permute(b, 1, 1, 1, 4, 2);
  EXPECT_TRUE(same(a, b));
}

TEST(deflation_matrices, second_order_right_multiplication_of_pure_tuples) {
  // m = 1, k = 1, d = 2 e_0, nm(0) = 2: pivot - 1 = 0, four tuples.
  const naturals nm = nat(0, {2, 1});
  const naturals d = nat(0, {2, 0});
  const matrix JM = random_matrix(2, 8, 12);
  vector Bl(1, 2);
  Bl(1) = {0.75, 0.5};
  Bl(2) = {-1.5, 2.0};
  matrix A = sdm::zero_matrix(3, 7);
  sdm::multi_right_multiply_deflation(A, 1, 2, 3, 1, 2, d, nm, JM, Bl);
  for (integer i = 1; i <= 2; ++i)
    for (integer tuple = 1; tuple <= 4; ++tuple)
      EXPECT_TRUE(same(A(i + 1, 3 + tuple - 1),
                       dot({JM(i, 2 * tuple - 1), JM(i, 2 * tuple)}, {Bl(1), Bl(2)})))
          << i << " " << tuple;
  EXPECT_TRUE(same(A(2, 7), {0, 0}));
  // Targets past A are skipped: with c = 6 only the tuples (1,1), (1,2) fit.
  matrix B = sdm::zero_matrix(3, 7);
  sdm::multi_right_multiply_deflation(B, 1, 2, 6, 1, 2, d, nm, JM, Bl);
  EXPECT_TRUE(same(B(2, 6), A(2, 3)));
  EXPECT_TRUE(same(B(2, 7), A(2, 4)));
}

// The remember-table entry of order 2 in two unknowns: monomials (2,0),
// (1,1), (0,2) at places 1, 2, 3.
sdm::vecmat order_two_entry() {
  sdm::vecmat e(1, 3);
  for (integer p = 1; p <= 3; ++p) e(p) = std::make_shared<matrix>(numbered(2, 2, 10.0 * p));
  return e;
}

TEST(deflation_matrices, higher_derivatives_by_ordered_tuples) {
  const sdm::vecmat entry = order_two_entry();
  const auto keys = quellix::monomial_hashing::monomial_keys(3, 2);
  matrix A = sdm::zero_matrix(3, 9);
  integer c = 2;
  sdm::assign_higher_jacobian_matrices(A, 2, c, entry, keys, 2, 2);
  EXPECT_EQ(c, 10);
  const integer expected_place[] = {1, 2, 2, 3};  // (1,1), (1,2), (2,1), (2,2)
  for (integer b = 0; b < 4; ++b)
    for (integer i = 1; i <= 2; ++i)
      for (integer j = 1; j <= 2; ++j)
        EXPECT_TRUE(same(A(i + 1, 2 + 2 * b + j - 1), (*entry(expected_place[b]))(i, j)));
  // Times Bl, one column per tuple.
  vector Bl(1, 2);
  Bl(1) = {1, 0};
  Bl(2) = {0, 1};
  matrix C = sdm::zero_matrix(2, 5);
  c = 1;
  std::string report = written([&](text_files::file_type& f) {
    sdm::assign_higher_jacobian_matrices(f, C, 1, c, entry, keys, Bl, 2, 2);
  });
  EXPECT_EQ(c, 5);
  EXPECT_TRUE(same(C(1, 2), C(1, 3))) << "(1,2) and (2,1)";
  EXPECT_EQ(report.substr(0, report.find('\n') + 1),
            "multiplying Jacobian matrix  2 0 with Bl into row = 1 and column = 1 ...  done.\n");
  report = written([&](text_files::file_type& f) {
    matrix D = sdm::zero_matrix(3, 9);
    integer col = 2;
    sdm::assign_higher_jacobian_matrices(f, D, 2, col, entry, keys, 2, 2);
  });
  EXPECT_EQ(report.substr(0, report.find('\n') + 1),
            "assigning Jacobian  2 0 into row 2 and column 2\n");
  // Keys made for order 1 do not hold the monomials of order 2.
  const auto short_keys = quellix::monomial_hashing::monomial_keys(1, 2);
  c = 1;
  EXPECT_THROW(sdm::assign_higher_jacobian_matrices(A, 1, c, entry, short_keys, 2, 2),
               quellix::constraint_error);
}

TEST(deflation_matrices, root_child_with_the_jacobian_matrix) {
  // d = 0 at level 1: V = A(0) of 2 x 2, B(1) 2 x 1, h(1) of 1 entry.
  const matrix V = random_matrix(2, 2, 13), B = random_matrix(2, 1, 14);
  matrix A = sdm::zero_matrix(5, 3);
  vector h(1, 1);
  h(1) = {0.6, 0.8};
  sdm::assign_scaling_coefficients(A, h);
  sdm::derivative_value v0{std::make_shared<matrix>(V)};
  const auto keys = quellix::monomial_hashing::monomial_keys(3, 2);
  const sdm::remember_table jrt(0, 0);
  sdm::assign_root_child(A, 0, 1, nat(0, {2, 1}), v0, keys, jrt, B);
  for (integer i = 1; i <= 2; ++i)
    for (integer j = 1; j <= 2; ++j) EXPECT_TRUE(same(A(i, j), V(i, j)));
  const matrix VB = quellix::standard_complex_matrices::operator*(V, B);
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(same(A(2 + i, 3), VB(i, 1)));
  EXPECT_TRUE(same(A(5, 3), h(1)));
  EXPECT_TRUE(same(A(1, 3), {0, 0}));
  EXPECT_TRUE(same(A(3, 1), {0, 0}));
}

TEST(deflation_matrices, a_one_by_one_jacobian_is_a_value_not_an_order) {
  // One equation in one unknown: V = A(0) is 1 x 1.
  matrix V(1, 1, 1, 1);
  V(1, 1) = {3, 0};
  matrix B(1, 1, 1, 1);
  B(1, 1) = {0.5, 0.5};
  matrix A = sdm::zero_matrix(3, 2);
  const auto keys = quellix::monomial_hashing::monomial_keys(3, 1);
  sdm::assign_root_child(A, 0, 1, nat(0, {1, 1}),
                         sdm::derivative_value{std::make_shared<matrix>(V)}, keys,
                         sdm::remember_table(0, 0), B);
  EXPECT_TRUE(same(A(1, 1), V(1, 1)));
  EXPECT_TRUE(same(A(2, 2), V(1, 1) * B(1, 1)));
}

TEST(deflation_matrices, root_child_with_an_order_value) {
  // Orders 0 and 1 of a system of 2 equations in 2 unknowns: the entries
  // side by side in the top rows, then times B in the next band.
  sdm::remember_table jrt(0, 1);
  jrt(0) = std::make_shared<sdm::vecmat>(1, 1);
  (*jrt(0))(1) = std::make_shared<matrix>(numbered(2, 2));
  jrt(1) = std::make_shared<sdm::vecmat>(1, 2);
  (*jrt(1))(2) = std::make_shared<matrix>(numbered(2, 2, 5.0));  // place 1 absent
  const matrix B = random_matrix(2, 1, 15);
  const auto keys = quellix::monomial_hashing::monomial_keys(3, 2);
  matrix A = sdm::zero_matrix(5, 6);
  sdm::derivative_value order1;
  order1.order = 1;
  const std::string report = written([&](text_files::file_type& f) {
    sdm::assign_root_child(f, A, 1, 1, nat(0, {2, 1}), order1, keys, jrt, B);
  });
  EXPECT_EQ(report, "Dimensions ind = 1  nbcols = 2\n");
  const matrix& M2 = *(*jrt(1))(2);
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_TRUE(same(A(i, 1), {0, 0})) << "the absent entry keeps its columns";
    EXPECT_TRUE(same(A(i, 3), M2(i, 1)));
    EXPECT_TRUE(same(A(i, 4), M2(i, 2)));
  }
  const matrix MB = quellix::standard_complex_matrices::operator*(M2, B);
  // Times B from column 5 (after 2 entries of width 2), one column per entry.
  EXPECT_TRUE(same(A(3, 5), {0, 0}));
  EXPECT_TRUE(same(A(3, 6), MB(1, 1)));
  EXPECT_TRUE(same(A(4, 6), MB(2, 1)));
}

TEST(deflation_matrices, children_move_the_column_cursor) {
  // Level 1, place 0 present as an order value of order 0; place 1 a
  // second-order child without derivative vector: the cursor still moves.
  const naturals nm = nat(0, {2, 1});
  sdm::remember_table jrt(0, 0);
  jrt(0) = std::make_shared<sdm::vecmat>(1, 1);
  (*jrt(0))(1) = std::make_shared<matrix>(numbered(2, 2));
  const matrix B = random_matrix(2, 1, 16);
  vector Bl(1, 2);
  Bl(1) = {1, 0};
  Bl(2) = {2, 0};
  const auto keys = quellix::monomial_hashing::monomial_keys(3, 2);
  sdm::derivative_values mats(0, 2);
  mats(0).order = 0;
  mats(1).value = std::make_shared<matrix>(random_matrix(2, 8, 17));
  mats(2).order = 0;
  quellix::standard_natural_vecvecs::vecvec ders(0, 2);
  matrix A = sdm::zero_matrix(5, 12);
  sdm::assign_children(A, 2, 0, 1, 2, ders, nm, mats, keys, jrt, B, Bl);
  // Place 2, an order value with place 0 present: one column per entry
  // times Bl, at the cursor after place 1 (1 + nm(0)^2 = 5).
  const matrix& J = *(*jrt(0))(1);
  EXPECT_TRUE(same(A(3, 5), dot({J(1, 1), J(1, 2)}, {Bl(1), Bl(2)})));
  EXPECT_TRUE(same(A(4, 5), dot({J(2, 1), J(2, 2)}, {Bl(1), Bl(2)})));
  // Place 0, order 0: J in the top rows, J B from column 3 of the middle rows.
  const matrix JB = quellix::standard_complex_matrices::operator*(J, B);
  EXPECT_TRUE(same(A(1, 2), J(1, 2)));
  EXPECT_TRUE(same(A(3, 3), JB(1, 1)));
  for (integer j : {1, 2, 4}) EXPECT_TRUE(same(A(3, j), {0, 0})) << j;
}

TEST(deflation_matrices, scaling_coefficients_end_the_last_row) {
  matrix A = sdm::zero_matrix(7, 9);
  vector h(1, 2);
  h(1) = {0.6, 0.8};
  h(2) = {-0.8, 0.6};
  sdm::assign_scaling_coefficients(A, h);
  EXPECT_TRUE(same(A(7, 8), h(1)));
  EXPECT_TRUE(same(A(7, 9), h(2)));
  A(7, 8) = A(7, 9) = {0, 0};
  EXPECT_TRUE(is_zero(A)) << "nothing else is written";
}

}  // namespace test_standard_deflation_matrices
