// The list messages of the instances of the components layer.
#include "../common/list_messages.hpp"
#include "components/sample_point_grids.hpp"
#include "components/sample_point_lists.hpp"

namespace quellix_test {
namespace test_list_messages {

using namespace quellix;

// The four structs offer the same two names, list and site, so that one typed suite can be
// instantiated over them all.
struct standard_samples {
  using list = sample_point_lists::standard_sample_list;
  static constexpr const char* site = "sample_point_lists:36";
};
struct multprec_samples {
  using list = sample_point_lists::multprec_sample_list;
  static constexpr const char* site = "sample_point_lists:44";
};
// Here and in the next struct, list is a grid type, although the struct's name speaks of sample
// lists.
struct standard_sample_lists {
  using list = sample_point_grids::standard_sample_grid;
  static constexpr const char* site = "sample_point_grids:23";
};
struct multprec_sample_lists {
  using list = sample_point_grids::multprec_sample_grid;
  static constexpr const char* site = "sample_point_grids:31";
};

using instances = ::testing::Types<standard_samples, multprec_samples, standard_sample_lists,
                                   multprec_sample_lists>;
// The whole suite runs once per type in instances, so a further list type needs only its struct
// and an entry there.
INSTANTIATE_TYPED_TEST_SUITE_P(components, list_messages, instances);

}  // namespace test_list_messages
}  // namespace quellix_test
