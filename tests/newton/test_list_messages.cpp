// The list messages of the instances of the Newton layer.
#include "../common/list_messages.hpp"
#include "newton/standard_evaluate_deflation.hpp"

namespace quellix_test {
namespace test_list_messages {

using namespace quellix;

struct deflation_nodes {
  using list = standard_evaluate_deflation::node_list;
  static constexpr const char* site = "standard_evaluate_deflation:34";
};

using instances = ::testing::Types<deflation_nodes>;
INSTANTIATE_TYPED_TEST_SUITE_P(newton, list_messages, instances);

}  // namespace test_list_messages
}  // namespace quellix_test
