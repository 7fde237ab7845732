// The list messages of the instances of the continuation layer.
#include "../common/list_messages.hpp"
#include "continuation/standard_continuation_data.hpp"

namespace quellix_test {
namespace test_list_messages {

using namespace quellix;

struct solu_info_arrays {
  using list = standard_continuation_data::solu_info_array_list;
  static constexpr const char* site = "standard_continuation_data:58";
};

using instances = ::testing::Types<solu_info_arrays>;
INSTANTIATE_TYPED_TEST_SUITE_P(continuation, list_messages, instances);

}  // namespace test_list_messages
}  // namespace quellix_test
