// The list messages of the instances of the solution layer.
#include "../common/list_messages.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix_test {
namespace test_list_messages {

using namespace quellix;

// Each struct pairs a list type with the site text expected in its messages; the typed suite finds
// both through the member names list and site.
struct standard_solutions {
  using list = standard_complex_solutions::solution_list;
  static constexpr const char* site = "standard_complex_solutions:25";
};
struct multprec_solutions {
  using list = multprec_complex_solutions::solution_list;
  // The multiprecision test of list_is_null expects this text after "instantiated at".
  static constexpr const char* site = "multprec_complex_solutions:26";
};

using instances = ::testing::Types<standard_solutions, multprec_solutions>;
INSTANTIATE_TYPED_TEST_SUITE_P(solutions, list_messages, instances);

}  // namespace test_list_messages
}  // namespace quellix_test
