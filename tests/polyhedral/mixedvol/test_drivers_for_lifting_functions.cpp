// The lifting-function dialogue on scripted input: the menu, the default
// bounds and their dialogue, the point-wise, linear, polynomial and stable
// liftings against the lifting functions they run, the lifting vectors the
// caller gets back, and the combined entries with their floating flag and
// stable lifting bound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "../static_lifting_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polyhedral/mixedvol/drivers_for_lifting_functions.hpp"
#include "polyhedral/subdivisions/floating_integer_convertors.hpp"
#include "polyhedral/subdivisions/floating_lifting_functions.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/integer_lifting_functions.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/arrays_of_integer_vector_lists_io.hpp"

namespace test_drivers_for_lifting_functions {

using namespace quellix_test;
using laurent_test::laur_sys;
using laurent_test::poly_sys;
using laurent_test::terms;
using static_lifting_test::golden;
using static_lifting_test::occurrences;
using static_lifting_test::transcript;
using static_lifting_test::written;
namespace q = quellix;
namespace dlf = quellix::drivers_for_lifting_functions;
namespace ail = quellix::arrays_of_integer_vector_lists;
namespace afl = quellix::arrays_of_floating_vector_lists;
namespace gl = quellix::generic_lists;
using ilists = dlf::integer_lists;
using flists = dlf::float_lists;
using fvector = quellix::standard_floating_vectors::vector;
using fpoint = std::vector<double>;

constexpr q::integer seed = 4321;

// The unknowns x and y in the symbol table and a fixed seed.
class LiftingDialogue : public ::testing::Test {
 protected:
  void SetUp() override {
    q::symbol_table::init(2);
    q::symbol_table::add(q::symbol_table::create("x"));
    q::symbol_table::add(q::symbol_table::create("y"));
    q::standard_random_numbers::set_seed(seed);
  }
  void TearDown() override { q::symbol_table::clear(); }
};

std::vector<std::vector<fpoint>> floating_points_of(const flists& a) {
  std::vector<std::vector<fpoint>> r;
  for (const auto& l : a) {
    std::vector<fpoint> ps;
    for (const auto& item : items(l)) ps.push_back(floating_entries(*item));
    r.push_back(ps);
  }
  return r;
}

std::vector<std::vector<point>> integer_points_of(const ilists& a) {
  std::vector<std::vector<point>> r;
  for (const auto& l : a) r.push_back(points_of(l));
  return r;
}

// Supports of 7, 8 and no points.
std::vector<std::vector<point>> three_supports() {
  std::vector<point> seven, eight;
  for (q::integer i = 0; i < 7; ++i) seven.push_back({i, 1});
  for (q::integer i = 0; i < 8; ++i) eight.push_back({1, i});
  return {seven, eight, {}};
}

std::vector<std::vector<point>> two_supports() {
  return {{{0, 0}, {2, 0}, {1, 1}}, {{0, 1}, {1, 0}}};
}

// x^2 + x*y + y^2 (no constant term) and x^2 + y - 1: two quadrics.
poly_sys two_quadrics() {
  return laurent_test::system<poly_sys>(
      {{{{1.0, 0.0}, {2, 0}}, {{1.0, 0.0}, {1, 1}}, {{1.0, 0.0}, {0, 2}}},
       {{{1.0, 0.0}, {2, 0}}, {{1.0, 0.0}, {0, 1}}, {{-1.0, 0.0}, {0, 0}}}});
}

ilists supports_of_quadrics() {
  return supports_of({{{2, 0}, {1, 1}, {0, 2}}, {{2, 0}, {0, 1}, {0, 0}}});
}

TEST_F(LiftingDialogue, TheDefaultBoundsOfSupportsOfSevenEightAndNoPoints) {
  ilists s = supports_of(three_supports());
  ilists lifted;
  const std::string said = transcript("n\n", [&] {
    EXPECT_EQ(written([&](auto& f) { dlf::integer_random_point_wise_lifting(f, s, lifted); }),
              "  Lower bounds :  0 0 0\n  Upper bounds :  21 23 0\n");
  });
  EXPECT_NE(said.find("  lower :  0 0 0\n  upper :  21 23 0\n"), std::string::npos);
  // The draws are those of the random lifting under these bounds.
  q::standard_random_numbers::set_seed(seed);
  ilists again = q::integer_lifting_functions::random_lift(vec({0, 0, 0}), vec({21, 23, 0}), s);
  EXPECT_EQ(integer_points_of(lifted), integer_points_of(again));
  for (const auto& l : integer_points_of(lifted)) {
    for (const point& p : l) {
      EXPECT_GE(p.back(), 0);
      EXPECT_LE(p.back(), l.size() == 7 ? 21 : 23);
    }
  }
  flists fs = q::floating_integer_convertors::convert(s);
  flists flifted;
  transcript("n\n", [&] {
    EXPECT_EQ(written([&](auto& f) { dlf::float_random_point_wise_lifting(f, fs, flifted); }),
              "  Lower bounds :  0.000E+00 0.000E+00 0.000E+00\n"
              "  Upper bounds :  2.100E+01 2.300E+01 0.000E+00\n");
  });
  EXPECT_EQ(floating_points_of(flifted)[2].size(), 0u);
  for (auto* a : {&s, &lifted, &again}) ail::deep_clear(*a);
  afl::deep_clear(fs);
  afl::deep_clear(flifted);
}

// y: all lower bounds, then all upper bounds (a word where a number
// belongs asked again), the new values shown and asked again; n writes them.
TEST_F(LiftingDialogue, TheBoundDialogueReadsAllLowerThenAllUpperBounds) {
  ivector lower = vec({0, 0}), upper = vec({9, 6});
  std::string file_text;
  EXPECT_EQ(
      transcript(
          golden("lifting_bounds_dialogue.in"),
          [&] { file_text = written([&](auto& f) { dlf::set_integer_bounds(f, lower, upper); }); }),
      golden("lifting_bounds_dialogue.expected"));
  EXPECT_EQ(file_text, "  Lower bounds :  1 -2\n  Upper bounds :  5 -6\n");
  EXPECT_EQ(entries(lower), (point{1, -2}));
  EXPECT_EQ(entries(upper), (point{5, -6}));
  // A lower bound above the upper one is taken as typed.
  fvector flower = floating_vec({0.0, 0.0}), fupper = floating_vec({9.0, 6.0});
  const std::string said = transcript("y\n7.5\n0\n1\n2\nn\n", [&] {
    EXPECT_EQ(written([&](auto& f) { dlf::set_float_bounds(f, flower, fupper); }),
              "  Lower bounds :  7.500E+00 0.000E+00\n  Upper bounds :  1.000E+00 2.000E+00\n");
  });
  EXPECT_EQ(occurrences(said, "Reading 2 lower bounds for the lifting.\n"), 1);
  EXPECT_EQ(occurrences(said, "Reading 2 upper bounds for the lifting.\n"), 1);
  EXPECT_EQ(occurrences(said, "Give float for component 2 : "), 2);
}

TEST_F(LiftingDialogue, APointShownForItsFloatingLiftingHasNoSeparators) {
  q::lists_of_floating_vectors::list l = laurent_test::flist_of({{1.0, 2.5}, {0.0, -3.0}});
  q::lists_of_floating_vectors::list lifted;
  EXPECT_EQ(transcript("3.5\nx\n-1\n", [&] { lifted = dlf::read_float_lifting(l); }),
            "Give a lifting value for the following points :\n1.02.5 : 0.0-3.0 : "
            "This is not a floating point number, try again : ");
  q::arrays_of_floating_vector_lists::array_of_lists a(1, 1);
  a(1) = lifted;
  EXPECT_EQ(floating_points_of(a),
            (std::vector<std::vector<fpoint>>{{{1.0, 2.5, 3.5}, {0.0, -3.0, -1.0}}}));
  ilist il = list_of({{1, 2}});
  ilist ilifted;
  EXPECT_EQ(transcript("7\n", [&] { ilifted = dlf::read_integer_lifting(il); }),
            "Give a lifting value for the following points :\n 1 2 : ");
  EXPECT_EQ(points_of(ilifted), (std::vector<point>{{1, 2, 7}}));
  afl::deep_clear(a);
  q::lists_of_floating_vectors::deep_clear(l);
  q::lists_of_integer_vectors::deep_clear(il);
  q::lists_of_integer_vectors::deep_clear(ilifted);
}

TEST_F(LiftingDialogue, TheMenuOffersTheStableLiftingOnlyWithoutNegativeExponents) {
  const laur_sys genuine =
      laurent_test::system<laur_sys>({{{{1.0, 0.0}, {-1, 0}}, {{1.0, 0.0}, {0, 1}}},
                                      {{{1.0, 0.0}, {1, 1}}, {{-1.0, 0.0}, {0, 0}}}});
  const laur_sys plain =
      laurent_test::system<laur_sys>({{{{1.0, 0.0}, {1, 0}}, {{1.0, 0.0}, {0, 1}}},
                                      {{{1.0, 0.0}, {1, 1}}, {{-1.0, 0.0}, {0, 0}}}});
  ilists s = supports_of({{{1, 0}, {2, 1}}, {{1, 1}, {0, 0}}});
  flists fs, flifted;
  ilists ilifted;
  bool float_lifting = false;
  double stlb = -1.0;
  dlf::integer_vecvec iv;
  dlf::float_vecvec fv;
  // 6 is refused for the genuine Laurent system; 4 lifts by it.
  const std::string said = transcript("6\n4\nn\n", [&] {
    written([&](auto& f) {
      dlf::driver_for_lifting_functions(f, genuine, s, fs, ilifted, flifted, float_lifting, stlb,
                                        iv, fv);
    });
  });
  EXPECT_EQ(said, golden("lifting_menu_laurent.expected"));
  EXPECT_TRUE(float_lifting);
  EXPECT_EQ(stlb, 0.0);
  EXPECT_EQ(floating_points_of(flifted),
            (std::vector<std::vector<fpoint>>{{{1.0, 0.0, 1.0}, {2.0, 1.0, 1.5}},
                                              {{1.0, 1.0, 0.0}, {0.0, 0.0, -1.0}}}));
  const std::string menu = transcript("0\n", [] { dlf::menu_for_lifting_functions(false); });
  EXPECT_EQ(menu, golden("lifting_menu.expected"));
  afl::deep_clear(flifted);
  afl::deep_clear(fs);
  const std::string full = transcript("6\n", [&] {
    written([&](auto& f) {
      dlf::driver_for_lifting_functions(f, plain, s, fs, ilifted, flifted, float_lifting, stlb, iv,
                                        fv);
    });
  });
  EXPECT_EQ(full, menu);
  EXPECT_TRUE(float_lifting);
  EXPECT_EQ(stlb, 24.0);  // n (n + 1) d^n for n = 2 and the degree 2 of x*y
  afl::deep_clear(fs);
  afl::deep_clear(flifted);
  ail::deep_clear(s);
}

TEST_F(LiftingDialogue, TheStableLiftingOfTwoQuadricsAsksNoIntegerQuestion) {
  const poly_sys p = two_quadrics();
  ilists s = supports_of_quadrics();
  flists fs, flifted;
  ilists ilifted(1, 2);
  bool float_lifting = false;
  double stlb = 0.0;
  dlf::integer_vecvec iv;
  dlf::float_vecvec fv;
  std::string file_text;
  const std::string said = transcript("6\n", [&] {
    file_text = written([&](auto& f) {
      dlf::driver_for_lifting_functions(f, p, s, fs, ilifted, flifted, float_lifting, stlb, iv, fv);
    });
  });
  EXPECT_EQ(said.find("Change default floating-point lifting to integer? (y/n) "),
            std::string::npos);
  EXPECT_TRUE(float_lifting);
  EXPECT_EQ(stlb, 24.0);
  EXPECT_NE(file_text.find("\nFLOATING-POINT LIFTING FUNCTION : lifting for stable mixed volume.\n"
                           "  Lifting bound for stable mixed volume :  2.40000000000000E+01\n"
                           "\nTHE LIFTED SUPPORTS :\n\n"),
            std::string::npos);
  // The first support lacks the origin: it comes in front, lifted to 24;
  // the second holds it, randomly lifted like its other points.
  const auto pts = floating_points_of(flifted);
  ASSERT_EQ(pts.size(), 2u);
  ASSERT_EQ(pts[0].size(), 4u);
  EXPECT_EQ(pts[0][0], (fpoint{0.0, 0.0, 24.0}));
  ASSERT_EQ(pts[1].size(), 3u);
  for (const auto& l : pts)
    for (std::size_t k = l.size() == 4 ? 1 : 0; k < l.size(); ++k) {
      EXPECT_GE(l[k][2], 0.0);
      EXPECT_LE(l[k][2], 1.0);
    }
  EXPECT_EQ(integer_points_of(ilifted), (std::vector<std::vector<point>>{{}, {}}));
  EXPECT_EQ(floating_points_of(fs)[0], (std::vector<fpoint>{{2, 0}, {1, 1}, {0, 2}}));
  ail::deep_clear(s);
  afl::deep_clear(fs);
  afl::deep_clear(flifted);
}

// Every choice but 6 gives the bound 0.0 and floating-point lifting unless
// the user answers y; only the taken path's out parameters are set.
struct combined_case {
  const char* input;
  bool float_lifting;
};

class CombinedChoices : public LiftingDialogue,
                        public ::testing::WithParamInterface<combined_case> {};

TEST_P(CombinedChoices, GiveTheBoundZeroAndTheFlagOfTheAnswer) {
  const poly_sys p = two_quadrics();
  ilists s = supports_of_quadrics();
  flists fs(5, 4), flifted(5, 4);
  ilists ilifted(5, 4);
  bool float_lifting = !GetParam().float_lifting;
  double stlb = -1.0;
  dlf::integer_vecvec iv;
  dlf::float_vecvec fv;
  std::string file_text;
  const std::string said = transcript(GetParam().input, [&] {
    file_text = written([&](auto& f) {
      dlf::driver_for_lifting_functions(f, p, s, fs, ilifted, flifted, float_lifting, stlb, iv, fv);
    });
  });
  EXPECT_EQ(occurrences(said, "Change default floating-point lifting to integer? (y/n) "), 1);
  EXPECT_EQ(stlb, 0.0);
  EXPECT_EQ(float_lifting, GetParam().float_lifting);
  if (float_lifting) {
    EXPECT_NE(file_text.find("FLOATING-POINT LIFTING FUNCTION : "), std::string::npos);
    EXPECT_EQ(floating_points_of(flifted).size(), 2u);
    EXPECT_EQ(ilifted.first(), 5);
    EXPECT_EQ(ilifted.last(), 4);
  } else {
    EXPECT_NE(file_text.find("INTEGER LIFTING FUNCTION : "), std::string::npos);
    EXPECT_EQ(integer_points_of(ilifted).size(), 2u);
    EXPECT_EQ(flifted.first(), 5);
    EXPECT_EQ(fs.first(), 5);
  }
  ail::deep_clear(s);
  ail::deep_clear(ilifted);
  afl::deep_clear(fs);
  afl::deep_clear(flifted);
}

INSTANTIATE_TEST_SUITE_P(
    LiftingDialogue, CombinedChoices,
    ::testing::Values(combined_case{"0\nn\nn\n", true}, combined_case{"0\ny\nn\n", false},
                      combined_case{"1\nn\n1\n2\n3\n4\n5.5\n6\n", true},
                      combined_case{"2\nn\nn\n", true}, combined_case{"2\ny\nn\n", false},
                      combined_case{"3\ny\n1 1\n2 0\n", false}, combined_case{"4\nn\n", true},
                      combined_case{"4\ny\n", false}));

// The lifting by the system itself, whole file: the real part of
// polynomial i at the points of support i, rounded in integers.
TEST_F(LiftingDialogue, TheSystemItselfLiftsItsSupportsOnTheFile) {
  const poly_sys p =
      laurent_test::system<poly_sys>({{{{2.5, 1.0}, {1, 0}}, {{1.0, 0.0}, {0, 1}}},
                                      {{{1.0, 0.0}, {2, 0}}, {{-0.5, 0.0}, {0, 0}}}});
  ilists s = supports_of(two_supports());
  ilists ilifted;
  dlf::integer_vecvec iv;
  EXPECT_EQ(written([&](auto& f) { dlf::dispatch_integer_lifting(f, p, '4', s, ilifted, iv); }),
            golden("lifting_by_system_integer.expected"));
  flists fs = q::floating_integer_convertors::convert(s), flifted;
  dlf::float_vecvec fv;
  EXPECT_EQ(written([&](auto& f) { dlf::dispatch_float_lifting(f, p, '4', 0.0, fs, flifted, fv); }),
            golden("lifting_by_system_float.expected"));
  EXPECT_EQ(floating_points_of(flifted)[0],
            (std::vector<fpoint>{{0, 0, 0.0}, {2, 0, 5.0}, {1, 1, 3.5}}));
  EXPECT_EQ(integer_points_of(ilifted)[0], (std::vector<point>{{0, 0, 0}, {2, 0, 5}, {1, 1, 4}}));
  ail::deep_clear(s);
  ail::deep_clear(ilifted);
  afl::deep_clear(fs);
  afl::deep_clear(flifted);
}

TEST_F(LiftingDialogue, ASystemWithoutAPolynomialForEverySupportIsRefused) {
  const poly_sys one = laurent_test::system<poly_sys>({{{{1.0, 0.0}, {1, 0}}}});
  ilists s = supports_of(two_supports());
  ilists lifted = supports_of({{{5, 5}}});
  const ilist kept = lifted(1);
  dlf::integer_vecvec iv;
  q::text_files::file_type file;
  q::text_files::create_string(file);
  EXPECT_THROW(
      transcript("", [&] { dlf::dispatch_integer_lifting(file, one, '4', s, lifted, iv); }),
      q::constraint_error);
  EXPECT_EQ(file.text(), "\nINTEGER LIFTING FUNCTION : polynomial system.\n");
  // Typed for choice 5: one polynomial for two supports, refused before it
  // is written.
  flists fs = q::floating_integer_convertors::convert(s);
  flists flifted(1, 1);
  dlf::float_vecvec fv;
  q::text_files::file_type ffile;
  q::text_files::create_string(ffile);
  EXPECT_THROW(
      transcript("n\n1\n2\nx + y;\n",
                 [&] { dlf::dispatch_float_lifting(ffile, one, '5', 0.0, fs, flifted, fv); }),
      q::constraint_error);
  EXPECT_EQ(ffile.text(), "\nFLOATING-POINT LIFTING FUNCTION : polynomials provided by user.\n");
  EXPECT_EQ(lifted.first(), 1);
  EXPECT_EQ(lifted.last(), 1);
  EXPECT_EQ(lifted(1), kept);
  EXPECT_EQ(integer_points_of(lifted), (std::vector<std::vector<point>>{{{5, 5}}}));
  EXPECT_EQ(flifted.last(), 1);
  EXPECT_TRUE(gl::is_null(flifted(1)));
  ail::deep_clear(s);
  ail::deep_clear(lifted);
  afl::deep_clear(fs);
}

TEST_F(LiftingDialogue, TypedPolynomialsLiftAndAreWrittenOnTheFile) {
  const poly_sys p = two_quadrics();
  ilists s = supports_of(two_supports());
  ilists lifted;
  dlf::integer_vecvec iv;
  std::string file_text;
  transcript("n\n2\n2\nx*y + 3;\n2*x - y;\n", [&] {
    file_text = written([&](auto& f) { dlf::dispatch_integer_lifting(f, p, '5', s, lifted, iv); });
  });
  const auto lifted_at = file_text.find("\nTHE LIFTED SUPPORTS :");
  ASSERT_NE(lifted_at, std::string::npos);
  EXPECT_EQ(file_text.rfind("\nINTEGER LIFTING FUNCTION : polynomials provided by user.\n", 0), 0u);
  EXPECT_EQ(occurrences(file_text.substr(0, lifted_at), ";\n"), 2);
  EXPECT_EQ(integer_points_of(lifted),
            (std::vector<std::vector<point>>{{{0, 0, 3}, {2, 0, 3}, {1, 1, 4}},
                                             {{0, 1, -1}, {1, 0, 2}}}));
  ail::deep_clear(s);
  ail::deep_clear(lifted);
}

// Choices 2 and 3 hand the caller a new array of n-entry vectors (n the
// number of polynomials, also with fewer supports); an array the caller
// still holds stays valid. The other choices give the array back as it was.
TEST_F(LiftingDialogue, LinearLiftingsReplaceTheLiftingVectors) {
  // Three polynomials in three unknowns, the last two on one support.
  const poly_sys three = laurent_test::system<poly_sys>(
      {{{{1.0, 0.0}, {0, 0, 0}}, {{1.0, 0.0}, {1, 0, 0}}, {{1.0, 0.0}, {0, 1, 1}}},
       {{{1.0, 0.0}, {1, 1, 0}}, {{1.0, 0.0}, {0, 0, 1}}},
       {{{2.0, 0.0}, {1, 1, 0}}, {{1.0, 0.0}, {0, 0, 1}}}});
  ilists s = supports_of({{{0, 0, 0}, {1, 0, 0}, {0, 1, 1}}, {{1, 1, 0}, {0, 0, 1}}});
  auto old_iv = std::make_shared<q::standard_integer_vecvecs::vecvec>(1, 1);
  (*old_iv)(1) = std::make_shared<ivector>(vec({7}));
  dlf::integer_vecvec iv = old_iv;
  ilists lifted;
  transcript("n\n", [&] {
    written([&](auto& f) { dlf::dispatch_integer_lifting(f, three, '2', s, lifted, iv); });
  });
  ASSERT_NE(iv, old_iv);
  EXPECT_EQ(entries(*(*old_iv)(1)), (point{7}));
  ASSERT_EQ(iv->first(), 1);
  ASSERT_EQ(iv->last(), 2);
  for (q::integer i = 1; i <= 2; ++i) {
    EXPECT_EQ((*iv)(i)->first(), 1);
    EXPECT_EQ((*iv)(i)->last(), 3);
  }
  const auto lifted_points = integer_points_of(lifted);
  for (std::size_t k = 0; k < 2; ++k) {
    const ivector& v = *(*iv)(static_cast<q::integer>(k + 1));
    for (const point& x : lifted_points[k])
      EXPECT_EQ(x[3], v(1) * x[0] + v(2) * x[1] + v(3) * x[2]);
  }
  flists fs = q::floating_integer_convertors::convert(s), flifted;
  dlf::float_vecvec fv;
  transcript("n\n", [&] {
    written([&](auto& f) { dlf::dispatch_float_lifting(f, three, '2', 0.0, fs, flifted, fv); });
  });
  ASSERT_TRUE(fv);
  EXPECT_EQ((*fv)(1)->last(), 3);
  EXPECT_EQ((*fv)(2)->last(), 3);
  const dlf::integer_vecvec before = iv;
  ilists again;
  transcript("n\n", [&] {
    written([&](auto& f) { dlf::dispatch_integer_lifting(f, three, '0', s, again, iv); });
  });
  EXPECT_EQ(iv, before);
  ail::deep_clear(again);
  std::string file_text;
  EXPECT_EQ(transcript("1 -1 2\n0 2 5\n",
                       [&] {
                         file_text = written([&](auto& f) {
                           dlf::dispatch_integer_lifting(f, three, '3', s, again, iv);
                         });
                       }),
            "Give 3 integers for vector 1 : Give 3 integers for vector 2 : ");
  flists flifted3;
  EXPECT_EQ(transcript("1 0 0\n0 1 0.5\n",
                       [&] {
                         written([&](auto& f) {
                           dlf::dispatch_float_lifting(f, three, '3', 0.0, fs, flifted3, fv);
                         });
                       }),
            "Give 3 floats for vector 1 : Give 3 floats for vector 2 : ");
  EXPECT_EQ(floating_points_of(flifted3)[1], (std::vector<fpoint>{{1, 1, 0, 1.0}, {0, 0, 1, 0.5}}));
  afl::deep_clear(flifted3);
  EXPECT_NE(iv, before);
  EXPECT_NE(file_text.find("linear provided by user.\n vector 1 :  1 -1 2\n vector 2 :  0 2 5\n"),
            std::string::npos);
  EXPECT_EQ(integer_points_of(again)[1], (std::vector<point>{{1, 1, 0, 2}, {0, 0, 1, 5}}));
  for (auto* a : {&s, &lifted, &again}) ail::deep_clear(*a);
  afl::deep_clear(fs);
  afl::deep_clear(flifted);
}

TEST_F(LiftingDialogue, TheStableChoiceOfTheIntegerEntryLiftsNothing) {
  const poly_sys p = two_quadrics();
  ilists s = supports_of(two_supports());
  ilists lifted = supports_of({{{1, 2, 3}}, {}});
  dlf::integer_vecvec iv;
  std::string file_text;
  transcript("6\n", [&] {
    file_text = written([&](auto& f) { dlf::driver_for_lifting_functions(f, p, s, lifted, iv); });
  });
  EXPECT_EQ(file_text, "\nINTEGER LIFTING FUNCTION : \nTHE LIFTED SUPPORTS :\n\n 1 2 3\n\n\n");
  EXPECT_FALSE(iv);
  ail::deep_clear(s);
  ail::deep_clear(lifted);
}

}  // namespace test_drivers_for_lifting_functions
