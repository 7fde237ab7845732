// Transformations of solutions: the monomial map of a unimodular
// transformation on one record and on lists, in place and into new
// records, and the insertion of a coordinate into records and lists.
#include <complex>
#include <vector>

#include "../implicit_lifting_test_helpers.hpp"
#include "polyhedral/continuation/transforming_solutions.hpp"

namespace implicit_lifting_test {
namespace test_transforming_solutions {

namespace ts = quellix::transforming_solutions;
namespace tr = quellix::transformations;

// Row i holds the exponents with which the old coordinate z_i enters the new ones, so column j
// spells out the monomial for x_j.
tr::transformation by_rows(const std::vector<std::vector<integer>>& rows) {
  return tr::create(simplex_test::imat(rows));
}

// Copies the 1-based coordinates into a 0-based vector of std::complex, so that whole points
// compare with one EXPECT_EQ.
std::vector<cplx> coordinates_of(const solution& s) {
  std::vector<cplx> x;
  for (integer i = 1; i <= s.n; ++i) x.push_back({s.v(i).re, s.v(i).im});
  return x;
}

// The matrix is not symmetric, so mixing up rows and columns shows: read by rows, x1 would be 2/3
// instead of 2. The values 2, 3 and 1.5 are exact in binary, which allows equality without a
// tolerance.
TEST(transforming_solutions, a_negative_exponent_divides) {
  // Row 1 = (1, -1), row 2 = (0, 1): x1 = z1, x2 = z1^-1 * z2.
  const tr::transformation t = by_rows({{1, -1}, {0, 1}});
  const solution given = sol({2.0, 3.0}, 4);
  const solution r = ts::transformed(t, given);
  EXPECT_EQ(coordinates_of(r), (std::vector<cplx>{2.0, 1.5}));
  expect_same_fields(r, given);
  // The form that returns a record must leave its argument alone; the in-place form below
  // therefore works on a copy, with given still there to compare against.
  EXPECT_EQ(coordinates_of(given), (std::vector<cplx>{2.0, 3.0}));
  solution s = given;
  ts::transform(t, s);
  EXPECT_EQ(coordinates_of(s), (std::vector<cplx>{2.0, 1.5}));
  expect_same_fields(s, given);
}

TEST(transforming_solutions, the_monomial_map_reads_columns_and_agrees_with_exponents) {
  // The point transformed and the monomial of exponent d of the image is
  // the monomial of exponent t*d of the point.
  const tr::transformation t = by_rows({{2, 1, 0}, {1, 1, 0}, {3, -2, 1}});
  const std::vector<cplx> z{{0.5, 1.0}, {-1.25, 0.25}, {2.0, -0.5}};
  const solution x = ts::transformed(t, sol(z));
  const std::vector<std::vector<integer>> ds{{1, 0, 0}, {0, 2, -1}, {-1, 3, 2}};
  for (const auto& d : ds) {
    cplx lhs = 1.0, rhs = 1.0;
    std::vector<integer> td(3, 0);
    // Entry k of t*d sums over the columns of row k. For d = (0, 2, -1) this gives td = (2, 2,
    // -5), and indeed x2^2 / x3 = (z1 * z2 * z3^-2)^2 / z3.
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) td[std::size_t(k)] += (*t)(k + 1, j + 1) * d[std::size_t(j)];
    for (int k = 0; k < 3; ++k) {
      lhs *= std::pow(cplx{x.v(k + 1).re, x.v(k + 1).im}, d[std::size_t(k)]);
      rhs *= std::pow(z[std::size_t(k)], td[std::size_t(k)]);
    }
    // The bound is relative to rhs because the monomials differ in size with d, and complex powers
    // round.
    EXPECT_LT(std::abs(lhs - rhs), 1.0E-12 * std::abs(rhs)) << d[0] << d[1] << d[2];
  }
}

TEST(transforming_solutions, the_in_place_transform_of_a_list_keeps_its_records_and_nodes) {
  const tr::transformation t = by_rows({{1, -1}, {0, 1}});
  owned_list l{list_of({sol({2.0, 3.0}, 1), sol({4.0, 2.0}, 2)})};
  // Both links are taken before the call, since a list rebuilt with equal coordinates would pass
  // the value checks and differ only in identity.
  const auto first_record = sl::head_of(l.sols);
  const auto second_node = sl::tail_of(l.sols);
  ts::transform(t, l.sols);
  EXPECT_EQ(sl::head_of(l.sols), first_record);
  EXPECT_EQ(sl::tail_of(l.sols), second_node);
  EXPECT_EQ(coordinates_of(*first_record), (std::vector<cplx>{2.0, 1.5}));
  EXPECT_EQ(coordinates(l.sols), (std::vector<std::vector<cplx>>{{2.0, 1.5}, {4.0, 0.5}}));
  EXPECT_EQ(multiplicities(l.sols), (std::vector<integer>{1, 2}));

  // The map acts on the already transformed list, so the second coordinate is divided by the first
  // once more: 1.5 / 2 = 0.75 and 0.5 / 4 = 0.125.
  owned_list fresh{ts::transformed(t, l.sols)};
  EXPECT_EQ(coordinates(fresh.sols), (std::vector<std::vector<cplx>>{{2.0, 0.75}, {4.0, 0.125}}));
  EXPECT_NE(sl::head_of(fresh.sols), first_record);
  EXPECT_EQ(coordinates(l.sols), (std::vector<std::vector<cplx>>{{2.0, 1.5}, {4.0, 0.5}}));
}

TEST(transforming_solutions, insert_puts_the_value_at_its_position) {
  const cplx a{1.0, 2.0}, b{-3.0, 0.5};
  const complex_number c{7.0, -1.0};
  const solution s = sol({a, b}, 3);
  struct case_ {
    integer i;
    std::vector<cplx> want;
  };
  // With n = 2 the valid positions run from 1 to n + 1 = 3, the last one appending; 0 and 4 are
  // the nearest values outside and must throw.
  for (const case_& k : {case_{1, {{7.0, -1.0}, a, b}}, case_{2, {a, {7.0, -1.0}, b}},
                         case_{3, {a, b, {7.0, -1.0}}}}) {
    const solution r = ts::insert(c, k.i, s);
    EXPECT_EQ(r.n, 3);
    EXPECT_EQ(coordinates_of(r), k.want) << "i = " << k.i;
    expect_same_fields(r, s);
  }
  EXPECT_THROW(ts::insert(c, 4, s), quellix::constraint_error);
  EXPECT_THROW(ts::insert(c, 0, s), quellix::constraint_error);
}

TEST(transforming_solutions, a_vector_of_values_gives_one_solution_per_value_in_order) {
  const solution s = sol({{1.0, 1.0}, {2.0, 0.0}}, 1);
  const quellix::standard_complex_vectors::vector c =
      simplex_test::cvec({{5.0, 0.0}, {6.0, 0.0}, {7.0, 0.0}});
  owned_list l{ts::insert(c, 2, s)};
  EXPECT_EQ(coordinates(l.sols),
            (std::vector<std::vector<cplx>>{
                {{1.0, 1.0}, 5.0, 2.0}, {{1.0, 1.0}, 6.0, 2.0}, {{1.0, 1.0}, 7.0, 2.0}}));
  for (const auto& ls : items(l.sols)) expect_same_fields(*ls, s);
  // The range 1..0 holds no values, so no solution is made and the list is null.
  quellix::standard_complex_vectors::vector none(1, 0);
  EXPECT_TRUE(sl::is_null(ts::insert(none, 1, s)));
}

TEST(transforming_solutions, insert_into_a_list_replaces_its_records_in_order) {
  owned_list l{list_of({sol({1.0}, 1), sol({2.0}, 0), sol({3.0}, 2)})};
  // Kept from before the insertion, because afterwards the head of the list leads to a different
  // record.
  const auto old_first = sl::head_of(l.sols);
  owned_list fresh{ts::inserted({9.0, 0.0}, 1, l.sols)};
  EXPECT_EQ(coordinates(fresh.sols),
            (std::vector<std::vector<cplx>>{{9.0, 1.0}, {9.0, 2.0}, {9.0, 3.0}}));
  EXPECT_EQ(coordinates(l.sols), (std::vector<std::vector<cplx>>{{1.0}, {2.0}, {3.0}}));

  // Position 2 is n + 1 for these records of one coordinate, so the value goes to the end.
  ts::insert({9.0, 0.0}, 2, l.sols);
  EXPECT_EQ(coordinates(l.sols),
            (std::vector<std::vector<cplx>>{{1.0, 9.0}, {2.0, 9.0}, {3.0, 9.0}}));
  // Multiplicity 0 among the inputs shows that the field is carried over as it is, not reset to 1.
  EXPECT_EQ(multiplicities(l.sols), (std::vector<integer>{1, 0, 2}));
  EXPECT_NE(sl::head_of(l.sols), old_first);
  EXPECT_EQ(old_first->n, 1);  // the old record is untouched
  for (const auto& item : items(l.sols)) {
    EXPECT_EQ(item->t.re, 0.25);
    EXPECT_EQ(item->res, 2.0E-7);
  }
}

TEST(transforming_solutions, a_list_of_mixed_dimensions_is_refused_and_left_as_it_was) {
  owned_list l{list_of({sol({1.0, 2.0}), sol({3.0})})};
  // Position 1 is in range for both records, so only the differing dimensions 2 and 1 can cause
  // the throw. The first record would be fine by itself, so the next check also rules out a list
  // that is half replaced.
  EXPECT_THROW(ts::insert({0.0, 0.0}, 1, l.sols), quellix::constraint_error);
  EXPECT_EQ(coordinates(l.sols), (std::vector<std::vector<cplx>>{{1.0, 2.0}, {3.0}}));
}

// An empty list has no record to take a dimension from, so neither the 2 by 2 matrix nor the
// position can conflict with it, and no form may throw.
TEST(transforming_solutions, every_form_on_the_empty_list_gives_the_empty_list) {
  const tr::transformation t = by_rows({{1, 0}, {0, 1}});
  solution_list empty;
  ts::transform(t, empty);
  EXPECT_TRUE(sl::is_null(empty));
  ts::insert({1.0, 0.0}, 1, empty);
  EXPECT_TRUE(sl::is_null(empty));
  EXPECT_TRUE(sl::is_null(ts::transformed(t, empty)));
  EXPECT_TRUE(sl::is_null(ts::inserted({1.0, 0.0}, 1, empty)));
}

}  // namespace test_transforming_solutions
}  // namespace implicit_lifting_test
