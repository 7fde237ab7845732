// The forms of the refiners without deflation (system_forms): the values
// and the Jacobian matrix of the evaluation forms of the system bit for
// bit (Horner forms in blocks, or the term form where it pays), the checks
// of a square system, and Newton's method on them without an allocation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "../common/seeded_random.hpp"
#include "newton/standard_root_refiners.hpp"
#include "newton/standard_sparse_evaluation.hpp"
#include "newton_test_helpers.hpp"

namespace test_standard_root_refiners_forms {

using namespace newton_test;
namespace srr = quellix::standard_root_refiners;
using quellix::standard_complex_matrices::matrix;
using quellix::standard_complex_vectors::vector;

bool same_bits(const complex_number& a, const complex_number& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The values and matrices of system_forms are those of the Horner forms
// (blocks) or of the term form (where it pays), to the bit, a zero entry
// written zero; each evaluation allocates nothing.
TEST(SystemForms, TheValuesOfTheEvaluationFormsBitForBit) {
  const struct {
    natural n;
    const char* text;
    bool term_form;
  } systems[] = {
      {2, "x^2 + y^2 - 5; x*y - 2;", false},
      {4, "x1 - 1; x2^3 - 2*x2 + i; x4 - x1; x3*x4 - 3;", false},
      {3, "x - 1; y*z + 2; 3;", false},
      {2, "x^5000 - 1; y - 1;", true},
  };
  quellix::test_support::seeded_random random(2027);
  for (const auto& k : systems) {
    SCOPED_TRACE(k.text);
    const auto p = system_of(k.n, k.n, k.text);
    const forms h(p);
    const srr::detail::system_forms s(p);
    ASSERT_EQ(quellix::standard_sparse_evaluation::pays(p), k.term_form);
    ASSERT_EQ(s.equations(), static_cast<integer>(k.n));
    const quellix::standard_sparse_evaluation::form t =
        quellix::standard_sparse_evaluation::create(p);
    for (int round = 0; round < 16; ++round) {
      const vector x = near_unit_circle(random, k.n);
      vector y(1, k.n), want(1, k.n);
      matrix a(1, k.n, 1, k.n), wanted(1, k.n, 1, k.n);
      for (integer i = 1; i <= k.n; ++i) {
        y(i) = {9.0, 9.0};
        for (integer j = 1; j <= k.n; ++j) a(i, j) = {9.0, 9.0};
      }
      if (k.term_form) {
        quellix::standard_sparse_evaluation::eval(want, t, x);
        quellix::standard_sparse_evaluation::eval_jacobian(wanted, t, x);
      } else {
        standard_complex_poly_sysfun::eval(want, h.f, x);
        standard_complex_jaco_matrices::eval(wanted, h.jf, x);
      }
      EXPECT_EQ(allocations_of([&] {
                  srr::detail::forms_values{s}(y, x);
                  srr::detail::forms_jacobian{s}(a, x);
                }),
                0u);
      for (integer i = 1; i <= k.n; ++i) {
        ASSERT_TRUE(same_bits(y(i), want(i))) << "equation " << i;
        for (integer j = 1; j <= k.n; ++j)
          ASSERT_TRUE(same_bits(a(i, j), wanted(i, j))) << "entry " << i << "," << j;
      }
    }
  }
}

// A system that is not square raises as the refiners do on its evaluation
// forms (require_square), with the same message.
TEST(SystemForms, RefuseASystemThatIsNotSquare) {
  const auto message = [](const standard_complex_poly_systems::poly_sys& p) {
    try {
      const srr::detail::system_forms s(p);
    } catch (const constraint_error& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  const auto more_unknowns = system_of(2, 3, "x + y + z; x - y;");
  EXPECT_EQ(message(more_unknowns),
            "the Jacobian matrix is not square of the solution's dimension");
  const forms h(more_unknowns);
  EXPECT_THROW(srr::detail::require_square(h.f, h.jf, h.f.last()), constraint_error);
  standard_complex_poly_systems::poly_sys shifted(0, 1);
  const auto square = system_of(2, 2, "x - 1; y - 2;");
  shifted(0) = square(1);
  shifted(1) = square(2);
  EXPECT_EQ(message(shifted), "the system does not have one equation per coordinate");
  EXPECT_EQ(message(square), "no error");
}

// Newton's method on the forms converges as on the evaluation forms, to the
// same bits, and with its storage made allocates nothing.
TEST(SystemForms, NewtonOnTheFormsAsOnTheEvaluationForms) {
  const auto p = system_of(3, 3, "x^2 + y^2 + z^2 - 14; x*y - 2; x + y + z + y*z - 12;");
  const forms h(p);
  const srr::detail::system_forms s(p);
  const auto start = make_solution({{1.1, 0.05}, {1.9, -0.02}, {3.1, 0.01}});
  solution on_forms = start, on_blocks = start;
  natural numit = 0, steps = 0;
  const bool fail = srr::silent_newton(h.f, h.jf, on_forms, 1.0e-13, 1.0e-13, numit, 8);
  srr::newton_workspace w(3);
  srr::detail::silent_report report;
  srr::detail::forms_values values{s};
  srr::detail::forms_jacobian jacobian{s};
  bool fail_blocks = true;
  EXPECT_EQ(allocations_of([&] {
              fail_blocks = srr::detail::newton(report, values, jacobian, w, on_blocks,
                                                {1.0e-13, 1.0e-13, 0.0, 8}, steps);
            }),
            0u);
  EXPECT_FALSE(fail);
  EXPECT_EQ(fail_blocks, fail);
  EXPECT_EQ(steps, numit);
  for (integer k = 1; k <= 3; ++k) EXPECT_TRUE(same_bits(on_blocks.v(k), on_forms.v(k))) << k;
  EXPECT_EQ(on_blocks.err, on_forms.err);
  EXPECT_EQ(on_blocks.res, on_forms.res);
  EXPECT_EQ(on_blocks.rco, on_forms.rco);
}

}  // namespace test_standard_root_refiners_forms
