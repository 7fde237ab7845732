// Text of derivative operators and of evaluation trees, plain and with the
// sizes of the values.
#include <gtest/gtest.h>

#include <string>

#include "newton/standard_evaluate_deflation_io.hpp"
#include "newton_test_helpers.hpp"

namespace test_standard_evaluate_deflation_io {

using namespace newton_test;
namespace sed = quellix::standard_evaluate_deflation;
namespace io = quellix::standard_evaluate_deflation_io;
using naturals = quellix::standard_natural_vectors::vector;

// Compares the text written for derivative operators and evaluation trees with exact strings and
// golden files. An operator may carry a level, which adds A(m), and a depth, which indents it by
// two blanks per step. Trees are written from the root down, either bare or with the sizes
// computed from the vectors nv, nq and nm. The forms that take a file are checked through written,
// those without one through messages, and both have to give the same text.
TEST(evaluate_deflation_io, operators_indentation_and_zero_places) {
  const naturals d(0, {1, 0, 0});
  EXPECT_EQ(written([&](auto& f) { io::write_derivative_operator(f, d); }), "d(1,0,0)");
  EXPECT_EQ(written([&](auto& f) { io::write_derivative_operator(f, d, 1); }), "d(1,0,0)A(1)");
  EXPECT_EQ(written([&](auto& f) {
              io::write_derivative_operator(f, naturals(0, {0, 0}), 1, 1);
            }),
            "  d(0,0)A(1)");
  EXPECT_EQ(written([&](auto& f) { io::write_derivative_operator(f, naturals()); }), "d(");
  EXPECT_EQ(written([](auto& f) { io::write_spaces(f, 0); }), "");
  EXPECT_EQ(written([](auto& f) { io::write_spaces(f, -2); }), "");
  // Three steps of indentation make six blanks; zero and negative counts above give none.
  EXPECT_EQ(written([](auto& f) { io::write_spaces(f, 3); }), "      ");
  EXPECT_EQ(written([](auto& f) { io::write_zero(f, 0); }), "0\n");
  EXPECT_EQ(written([](auto& f) { io::write_zero(f, 2); }), "    0\n");
  // The operator ends without a line feed, unlike write_zero, so more text can follow on its line.
  EXPECT_EQ(messages([&] { io::write_derivative_operator(d, 0, 2); }), "    d(1,0,0)A(0)");
}

TEST(evaluate_deflation_io, tree_of_one_level_has_three_new_nodes) {
  sed::link_to_eval_tree t = sed::create(1);
  EXPECT_EQ(written([&](auto& f) { io::write(f, *t); }),
            "d(0,0)A(1)    Node 0 does not occur yet.\n"
            "  d(0,0)A(0)  Node 1 does not occur yet.\n"
            "  d(1,0)A(0)  Node 2 does not occur yet.\n");
  sed::clear(t);
}

TEST(evaluate_deflation_io, tree_of_two_levels_with_shared_and_zero_places) {
  sed::link_to_eval_tree t = sed::create(2);
  EXPECT_EQ(written([&](auto& f) { io::write(f, *t); }), golden("deflation_tree_2.expected"));
  EXPECT_EQ(messages([&] { io::write(*t); }), golden("deflation_tree_2.expected"));
  sed::clear(t);
}

TEST(evaluate_deflation_io, sizes_of_the_tree_of_two_levels_count_shared_nodes_once) {
  sed::link_to_eval_tree t = sed::create(2);
  // The three vectors must fit together: nq grows as 2*2 + 1 = 5 and 2*5 + 1 = 11, and nv as 2 + 1
  // = 3 and 3 + 1 = 4. Only nm starts at 1, since level 0 has no multipliers.
  const naturals nv(0, {2, 3, 4}), nq(0, {2, 5, 11}), nm(1, {1, 1});
  const std::string text = written([&](auto& f) { io::write(f, *t, nv, nq, nm); });
  EXPECT_EQ(text, golden("deflation_tree_2_sizes.expected"));
  EXPECT_EQ(messages([&] { io::write(*t, nv, nq, nm); }), text);
  sed::clear(t);
}

TEST(evaluate_deflation_io, sizes_follow_the_numbers_of_multipliers) {
  // Two multipliers at level 1 in three unknowns: d(0,1)A(0) does not
  // occur, d(1,0)A(0) is three 4-by-3 derivatives.
  sed::link_to_eval_tree t = sed::create(1);
  const naturals nv(0, {3, 5}), nq(0, {4, 9}), nm(1, {2});
  // The number behind the plus sign is the count of entries: 9*5 = 45, 4*3 = 12 and 3*4*3 = 36.
  // The first total adds 45 + 12 = 57, while the 36 entries of the derivatives are counted as
  // Jacobian matrices.
  EXPECT_EQ(written([&](auto& f) { io::write(f, *t, nv, nq, nm); }),
            "d(0,0)A(1)    Node 0  9-by-5 matrix + 45\n"
            "  d(0,0)A(0)  Node 1  4-by-3 matrix + 12\n"
            "  d(1,0)A(0)  Node 2  3 4-by-3 matrices + 36\n"
            "#numbers in deflation matrices : 57\n"
            "#numbers in Jacobian matrices : 36\n");
  sed::clear(t);
}

}  // namespace test_standard_evaluate_deflation_io
