// The list messages of the instances of the product root-count layer.
#include "../common/list_messages.hpp"
#include "start_systems/standard_linear_product_system.hpp"

namespace quellix_test {
namespace {

using namespace quellix;

struct hyperplanes {
  using list = standard_linear_product_system::list_of_vectors::list;
  static constexpr const char* site = "standard_linear_product_system:17";
};

using instances = ::testing::Types<hyperplanes>;
INSTANTIATE_TYPED_TEST_SUITE_P(root_counts_product, list_messages, instances);

}  // namespace
}  // namespace quellix_test
