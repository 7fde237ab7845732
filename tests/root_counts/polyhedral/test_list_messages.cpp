// The list messages of the instances of the polyhedral layer.
#include "../../common/list_messages.hpp"
#include "root_counts/polyhedral/integer_faces_of_polytope.hpp"

namespace quellix_test {
namespace {

using namespace quellix;

struct integer_faces {
  using list = integer_faces_of_polytope::faces;
  static constexpr const char* site = "integer_faces_of_polytope:34";
};

using instances = ::testing::Types<integer_faces>;
INSTANTIATE_TYPED_TEST_SUITE_P(root_counts_polyhedral, list_messages, instances);

}  // namespace
}  // namespace quellix_test
