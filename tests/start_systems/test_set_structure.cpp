// Set structures: the construction from the terms of a polynomial on the
// examples of its design, the generalized Bezout number and its tuples, and
// the text form written, golden, and read back.
#include <string>
#include <vector>

#include "product_test_helpers.hpp"
#include "start_systems/random_product_start_systems.hpp"
#include "start_systems/root_counts_product_initialisation.hpp"
#include "start_systems/set_structure_io.hpp"
#include "vectors/lists_of_integer_vectors.hpp"

namespace quellix_test {
namespace {

namespace ss = quellix::set_structure;
namespace ssio = quellix::set_structure_io;
namespace rpss = quellix::random_product_start_systems;
namespace liv = quellix::lists_of_integer_vectors;
using sets_list = std::vector<std::vector<natural>>;

// The structure under test is module state reached through ss, not a member of the fixture. Each
// test therefore sets up its own, and numbers_out_of_range_raise counts on starting with none
// stored.
class set_structures : public product_test {};

// The sets of equation i as lists of unknowns.
sets_list sets_of_equation(natural i) {
  sets_list r;
  for (natural j = 1; j <= ss::number_of_sets(i); ++j) {
    std::vector<natural> s;
    // The unknowns are tried in ascending order, so the result does not depend on the order in
    // which they were added or read: "{ y x }" comes back as {1, 2}.
    for (natural k = 1; k <= ss::dimension(); ++k)
      if (ss::is_in(i, j, k)) s.push_back(k);
    // An empty set is kept as an empty list, so that position j in the result still stands for set
    // j.
    r.push_back(s);
  }
  return r;
}

// The structure of the system of the text in the unknowns x, y (and z).
void build(natural n, const std::string& text) {
  // Any n other than 2 gets three names, so callers pass 2 or 3. The names must stand before the
  // text is parsed, since their order numbers x as 1, y as 2 and z as 3.
  if (n == 2)
    use_symbols({"x", "y"});
  else
    use_symbols({"x", "y", "z"});
  rpss::build_set_structure(system_of(n, text));
}

TEST_F(set_structures, none_at_initialisation) {
  quellix::standard_natural_vectors::vector ns(1, 1);
  ns(1) = 1;
  ss::init(ns);
  EXPECT_FALSE(ss::empty());
  ss::initialise();
  EXPECT_TRUE(ss::empty());
  EXPECT_EQ(ss::dimension(), 0);
  quellix::root_counts_product_initialisation::initialise_root_counts_product();
  EXPECT_TRUE(ss::empty());
  ss::init(ns);
  // This time a structure is in place, and it must survive, unlike under ss::initialise above,
  // which drops it.
  quellix::root_counts_product_initialisation::initialise_root_counts_product();
  EXPECT_EQ(ss::dimension(), 1) << "a second call of the layer's initialiser changes nothing";
}

TEST_F(set_structures, built_from_the_terms) {
  build(2, "x^2 + x*y + 1; x*y + x + y;");
  EXPECT_EQ(ss::dimension(), 2);
  // x^2 needs x in two sets. For x*y the first set supplies x, so y has to join the second, which
  // gives {1} and {1, 2}.
  EXPECT_EQ(sets_of_equation(1), (sets_list{{1}, {1, 2}}));
  EXPECT_EQ(sets_of_equation(2), (sets_list{{1}, {2}}));
}

TEST_F(set_structures, linear_and_constant_equations) {
  build(3, "2*x + 3*y - z + 1; 7; x*y*z - x^3;");
  EXPECT_EQ(sets_of_equation(1), (sets_list{{1, 2, 3}}));
  EXPECT_EQ(ss::number_of_sets(2), 0) << "a constant gets no sets";
  EXPECT_EQ(sets_of_equation(3), (sets_list{{1}, {1, 2}, {1, 3}}));
  // A tuple takes one set from each equation, so a single equation without sets leaves no tuple to
  // count.
  EXPECT_EQ(ss::b(), 0) << "no set for the constant equation";
}

TEST_F(set_structures, dominated_terms_and_division) {
  use_symbols({"x", "y"});
  const poly_sys p = system_of(2, "x^2*y + x; y;");
  // The leading term y of p(2) divides x^2*y in p(1), while x^2*y divides nothing in p(2). A null
  // degree vector with a null polynomial gives false rather than an error.
  EXPECT_TRUE(rpss::dominated(quellix::generic_polynomials::head(p(2)).dg, p(1)));
  EXPECT_FALSE(rpss::dominated(quellix::generic_polynomials::head(p(1)).dg, p(2)));
  EXPECT_FALSE(rpss::dominated(nullptr, quellix::standard_complex_polynomials::poly{}));
  quellix::standard_natural_vectors::vector ns(1, 2);
  ns(1) = 3;
  ns(2) = 1;
  ss::init(ns);
  ss::add(1, 2, 1);
  ss::add(1, 3, 1);
  quellix::standard_natural_vectors::vector v(1, 2);
  v(1) = 1;
  v(2) = 1;
  rpss::boolean_array used(1, 3);
  // Dividing x*y by the three sets takes x out at set 2, the lowest one that holds it, so v goes
  // from (1, 1) to (0, 1). No set holds y, so its exponent stays, and set 3 remains free for a
  // further factor x.
  rpss::divide(v, 1, 3, used);
  EXPECT_EQ(v(1), 0);
  EXPECT_EQ(v(2), 1);
  EXPECT_FALSE(used(1));
  EXPECT_TRUE(used(2)) << "the first set that holds x";
  EXPECT_FALSE(used(3));
}

TEST_F(set_structures, generalized_bezout_number_and_its_tuples) {
  structure_x_y();
  EXPECT_EQ(ss::b(), 2);
  liv::list l;
  liv::append(l, l, quellix::standard_integer_vectors::vector(1, {9, 9}));
  // The return value counts only the acceptable tuples, (1, 2) and (2, 1). The entry {9, 9}
  // already in the list is neither counted nor removed.
  EXPECT_EQ(ss::b(l), 2);
  std::vector<std::vector<integer>> tuples;
  for (const auto& x : items(l)) {
    const auto& v = *x;
    tuples.emplace_back(v.begin(), v.end());
  }
  EXPECT_EQ(tuples, (std::vector<std::vector<integer>>{{9, 9}, {1, 2}, {2, 1}}))
      << "appended after what the list held";
  liv::deep_clear(l);
}

TEST_F(set_structures, generalized_bezout_number_of_built_structures) {
  build(2, "x^2 + x*y + 1; x*y + x + y;");
  EXPECT_EQ(ss::b(), 3) << "(1,2), (2,1), (2,2) are acceptable, (1,1) is not";
  build(3, "x + y + z; x*y + z; x*y*z - 1;");
  // {x, y, z}; {x, z}, {y}; {x}, {y}, {z}: only {y} twice fails.
  EXPECT_EQ(ss::b(), 5);
}

TEST_F(set_structures, written_line_by_line) {
  use_symbols({"x", "y"});
  structure_x_y();
  EXPECT_EQ(written([](tf::file_type& f) { ssio::put(f); }), "     { x }{ y }\n     { x }{ y }\n");
  EXPECT_EQ(written([](tf::file_type& f) { ssio::put(f, 2, 2); }), "{ y }");
}

TEST_F(set_structures, written_with_standard_names_without_symbols) {
  use_symbols({"x", "y"});
  structure_x_y();
  // Names are looked up when the structure is written, not when it is built, so emptying the table
  // here is enough to switch to x1 and x2.
  use_symbols({});
  EXPECT_EQ(written([](tf::file_type& f) { ssio::put(f); }),
            "     { x1 }{ x2 }\n     { x1 }{ x2 }\n");
}

TEST_F(set_structures, written_as_the_golden_file) {
  build(3, "x^2*y + z^2 + 1; x*y*z - x - 1; x^3 + y^2 + z;");
  EXPECT_EQ(written([](tf::file_type& f) { ssio::put(f); }), golden("set_structure.expected"));
  EXPECT_EQ(written_on_output([] { ssio::put(); }), golden("set_structure.expected"));
}

TEST_F(set_structures, read_back_what_was_written) {
  build(3, "x^2*y + z^2 + 1; x*y*z - x - 1; x^3 + y^2 + z;");
  const std::string text = written([](tf::file_type& f) { ssio::put(f); });
  std::vector<sets_list> before;
  quellix::standard_natural_vectors::vector ns(1, 3);
  for (natural i = 1; i <= 3; ++i) {
    before.push_back(sets_of_equation(i));
    // The reader fills sets that already exist, so the number of sets of each equation has to be
    // saved before clear and handed to init again.
    ns(i) = ss::number_of_sets(i);
  }
  ss::clear();
  ss::init(ns);
  tf::file_type f;
  tf::open_string(f, text);
  ssio::get(f);
  for (natural i = 1; i <= 3; ++i) EXPECT_EQ(sets_of_equation(i), before[i - 1]) << i;
}

TEST_F(set_structures, reading_skips_a_set_without_brace_and_refuses_unknown_names) {
  use_symbols({"x", "y", "z"});
  quellix::standard_natural_vectors::vector ns(1, 2);
  ns(1) = 2;
  ns(2) = 1;
  ss::init(ns);
  tf::file_type f;
  // The character # uses up set 1 of equation 1, which stays empty. Then { y x } fills set 2, and
  // {y} goes to the only set of equation 2.
  tf::open_string(f, "  # { y x }\n{y}");
  ssio::get(f);
  EXPECT_EQ(sets_of_equation(1), (sets_list{{}, {1, 2}}));
  EXPECT_EQ(sets_of_equation(2), (sets_list{{2}}));
  tf::file_type g;
  tf::open_string(g, "{ w }");
  EXPECT_THROW(ssio::get(g), quellix::data_error);
  EXPECT_EQ(st::number(), 3) << "the name is not added";
  tf::file_type h;
  tf::open_string(h, "{ z }");
  EXPECT_THROW(ssio::get(h), quellix::constraint_error) << "z is unknown 3 of 2";
}

TEST_F(set_structures, numbers_out_of_range_raise) {
  EXPECT_THROW(ss::add(1, 1, 1), quellix::constraint_error) << "no structure";
  EXPECT_THROW(ss::b(), quellix::constraint_error);
  quellix::standard_natural_vectors::vector ns(1, 2);
  ns(1) = 1;
  ns(2) = -1;
  ss::init(ns);
  EXPECT_EQ(ss::number_of_sets(2), 0) << "a negative number gives no sets";
  // Each call breaks one bound: set 2 of an equation with one set, unknown 3 of 2, and equation 3
  // of 2.
  EXPECT_THROW(ss::add(1, 2, 1), quellix::constraint_error);
  EXPECT_THROW(ss::add(1, 1, 3), quellix::constraint_error);
  EXPECT_THROW(ss::is_in(3, 1, 1), quellix::constraint_error);
}

}  // namespace
}  // namespace quellix_test
