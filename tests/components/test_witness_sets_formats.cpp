// Witness sets on lines and planes in the extrinsic embedded form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/witness_sets.hpp"
#include "components/witness_sets_formats.hpp"
#include "components/witness_sets_io.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "witness_test_helpers.hpp"

namespace test_witness_sets_formats {

using namespace witness_test;
namespace wsf = quellix::witness_sets_formats;
namespace ws = quellix::witness_sets;
namespace rnd = quellix::standard_random_numbers;
namespace tf = quellix::text_files;
using vector = quellix::standard_complex_vectors::vector;
using vecvec = quellix::standard_complex_vecvecs::vecvec;

// Turns a braced list into a vector indexed from 1, the form that points and directions take here.
// An empty list gives the range 1 to 0.
vector vec(const std::vector<complex_number>& entries) {
  vector v(1, static_cast<integer>(entries.size()));
  for (integer i = 1; i <= v.last(); ++i) v(i) = entries[static_cast<std::size_t>(i - 1)];
  return v;
}

class WitnessFormats : public ::testing::Test {
 protected:
  void SetUp() override {
    p = system_in({"x1", "x2"}, 1, "x1^2 + x2^2 - 1;");
    rnd::set_seed(77);
  }
  poly_sys p;
  // The line is x(t) = b + t*v with b as offset and v as direction, both with one entry per
  // unknown.
  const vector b = vec({{0.5, 0.0}, {-0.25, 1.0}});
  const vector v = vec({{1.0, 2.0}, {3.0, 0.0}});
};

TEST_F(WitnessFormats, LineEmbeddingOfAHypersurface) {
  // One equation in two unknowns becomes two equations in x1, x2 and a slack unknown: the circle
  // with a slack term and the equation of the line.
  const poly_sys e = wsf::embedded_system(2, b, v, p);
  rnd::set_seed(77);
  // This is the only random number replayed: the slack term of the line equation has the fixed
  // coefficient 1.
  const complex_number gamma = rnd::random1();
  ASSERT_EQ(e.first(), 1);
  ASSERT_EQ(e.last(), 2);
  EXPECT_EQ(scp::number_of_unknowns(e(1)), 3);
  EXPECT_TRUE(same(coeff_at(e(1), {0, 0, 1}), gamma));
  EXPECT_EQ(strings::write(ws::remove_embedding(e(1), 1)), strings::write(p(1)));
  EXPECT_TRUE(same(coeff_at(e(2), {0, 0, 1}), {1.0, 0.0}));
  // Each entry is the parameter of one point. For t = 2 the point is (2.5 + 4i, 5.75 + i),
  // followed by a slack coordinate of 0.
  const vector tau = vec({{0.0, 0.0}, {0.5, -1.0}, {2.0, 0.0}});
  solution_list pts = wsf::embedded_extrinsic_solutions(2, b, v, tau);
  const auto r = records(pts);
  ASSERT_EQ(r.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(r[i].n, 3);
    const complex_number t = tau(static_cast<integer>(i + 1));
    for (integer j = 1; j <= 2; ++j) EXPECT_TRUE(same(r[i].v(j), b(j) + t * v(j)));
    EXPECT_TRUE(same(r[i].v(3), {0.0, 0.0}));
    EXPECT_TRUE(same(r[i].t, {1.0, 0.0}));
    EXPECT_EQ(r[i].m, 1);
    EXPECT_EQ(r[i].err, 0.0);
    EXPECT_EQ(r[i].rco, 1.0);
    EXPECT_EQ(r[i].res, 0.0);
    // The line equation holds at every point of the line.
    EXPECT_LT(modulus(quellix::standard_complex_poly_functions::eval(e(2), r[i].v)), 1.0E-14);
  }
  quellix::standard_complex_solutions::deep_clear(pts);
  // No parameters give no points, hence a null list.
  EXPECT_TRUE(sls::is_null(wsf::embedded_extrinsic_solutions(2, b, v, vector(1, 0))));
}

TEST_F(WitnessFormats, PlaneEmbeddingAndItsPoints) {
  const poly_sys q = system_in({"x", "y", "z"}, 1, "x*y*z - 1;");
  // Two directions span a plane in three unknowns, which a single linear equation describes; the
  // embedding therefore has two equations in four unknowns.
  vecvec dirs(1, 2);
  dirs(1) = std::make_shared<vector>(vec({{1.0, 0.0}, {0.0, 1.0}, {2.0, 0.0}}));
  dirs(2) = std::make_shared<vector>(vec({{0.0, 0.0}, {1.0, 0.0}, {-1.0, 0.5}}));
  const vector base = vec({{1.0, 0.0}, {2.0, 0.0}, {3.0, 0.0}});
  const poly_sys e = wsf::embedded_system(3, 2, base, dirs, q);
  ASSERT_EQ(e.last(), 2);
  EXPECT_EQ(scp::number_of_unknowns(e(1)), 4);
  // The two coordinates are parameters along the directions, not coordinates in space. They give
  // the point (1.5, 1 + 1.5i, 4.5 - 1.5i), to which the slack zero is added.
  solution s(2);
  s.v(1) = {0.5, 0.0};
  s.v(2) = {-1.0, 1.0};
  solution_list plane = list_of({s});
  solution_list pts = wsf::embedded_extrinsic_solutions(3, 2, base, dirs, plane);
  const solution x = records(pts).at(0);
  ASSERT_EQ(x.n, 4);
  for (integer j = 1; j <= 3; ++j)
    EXPECT_TRUE(same(x.v(j), base(j) + s.v(1) * (*dirs(1))(j) + s.v(2) * (*dirs(2))(j)));
  EXPECT_LT(modulus(quellix::standard_complex_poly_functions::eval(e(2), x.v)), 1.0E-13);
  // The stated dimension 1 does not agree with the two directions given.
  EXPECT_THROW((void)wsf::embedded_system(3, 1, base, dirs, q), quellix::constraint_error);
  const std::string text = text_capture::written(
      [&](tf::file_type& f) { wsf::write_embedding(f, q, 3, 2, base, dirs, plane); });
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "z", "zz1"}));
  // Searching from position 0 only and expecting 0 tests that the text starts this way. The two
  // numbers are the counts of equations and unknowns.
  EXPECT_EQ(text.rfind("\nTHE EMBEDDED SYSTEM for dimension 1 : \n\n 2 4\n", 0), 0u);
  EXPECT_NE(text.find("\nTHE SOLUTIONS : \n1 4\n"), std::string::npos);
  for (solution_list* l : {&plane, &pts}) quellix::standard_complex_solutions::deep_clear(*l);
}

TEST_F(WitnessFormats, WrittenInTheTitledLayoutWithSlackNames) {
  // On a line one record carries a parameter per coordinate, so this single record is written as
  // two points of three coordinates each.
  solution params(2);
  params.v(1) = {0.5, 0.0};
  params.v(2) = {1.0, 0.0};
  solution_list sols = list_of({params});
  set_names({"x1", "x2"});
  const std::string text =
      text_capture::written([&](tf::file_type& f) { wsf::write_embedding(f, p, 2, b, v, sols); });
  EXPECT_EQ(names(), (std::vector<std::string>{"x1", "x2", "zz1"}));
  EXPECT_EQ(text.rfind("\nTHE EMBEDDED SYSTEM for dimension 1 : \n\n 2 3\n", 0), 0u);
  EXPECT_NE(text.find("\nTHE SOLUTIONS : \n2 3\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
  // A table with its 2n - 1 names stays; the reader refuses the layout.
  (void)text_capture::written([&](tf::file_type& f) { wsf::write_embedding(f, p, 2, b, v, sols); });
  // The second writing finds the slack name in the table and does not add it again.
  EXPECT_EQ(names(), (std::vector<std::string>{"x1", "x2", "zz1"}));
  tf::file_type in;
  // The text opens with a title where the reader expects the number of equations, so it fails with
  // a data error.
  tf::open_string(in, text);
  quellix::standard_complex_poly_systems::link_to_poly_sys lp;
  solution_list read;
  natural dim = 0;
  EXPECT_THROW(quellix::witness_sets_io::standard_read_embedding(in, lp, read, dim),
               quellix::data_error);
  solution_list none;
  EXPECT_THROW((void)text_capture::written(
                   [&](tf::file_type& f) { wsf::write_embedding(f, p, 2, b, v, none); }),
               quellix::standard_complex_solutions::list_of_solutions::list_is_null);
  quellix::standard_complex_solutions::deep_clear(sols);
}

}  // namespace test_witness_sets_formats
