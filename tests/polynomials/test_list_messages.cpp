// The list messages of the instances of the polynomial layer.
#include "../common/list_messages.hpp"
#include "polynomials/multprec_complex_polynomials.hpp"
#include "polynomials/multprec_floating_polynomials.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_complex_poly_lists.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix_test {
namespace test_list_messages {

using namespace quellix;

// One case for the typed suite: a list type and the text that names its place. The structs below
// have the same two members under the same names, and a new instance needs them too.
struct standard_terms {
  using list = standard_complex_polynomials::term_list;
  static constexpr const char* site =
      "generic_polynomials:16 instantiated at standard_complex_polynomials:4";
};
struct multprec_complex_terms {
  using list = multprec_complex_polynomials::term_list;
  static constexpr const char* site =
      "generic_polynomials:16 instantiated at multprec_complex_polynomials:4";
};
struct multprec_floating_terms {
  using list = multprec_floating_polynomials::term_list;
  static constexpr const char* site =
      "generic_polynomials:16 instantiated at multprec_floating_polynomials:4";
};
// Laurent term lists come from another generic package than the three above, so both the name and
// the number before "instantiated at" differ.
struct laurent_terms {
  using list = standard_complex_laurentials::term_list;
  static constexpr const char* site =
      "generic_laurent_polynomials:18 instantiated at standard_complex_laurentials:4";
};
// A list of factors instead of terms; its site text has a single part, without an instantiation.
struct factor_lists {
  using list = standard_complex_poly_lists::prod_poly;
  static constexpr const char* site = "standard_complex_poly_lists:9";
};

using instances = ::testing::Types<standard_terms, multprec_complex_terms, multprec_floating_terms,
                                   laurent_terms, factor_lists>;
// Runs the suite once for each type in instances; a struct left out of that list is not tested.
INSTANTIATE_TYPED_TEST_SUITE_P(polynomials, list_messages, instances);

}  // namespace test_list_messages
}  // namespace quellix_test
