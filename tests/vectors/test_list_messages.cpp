// The list messages of the instances of the vector layer.
#include "../common/list_messages.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_complex_veclists.hpp"

namespace quellix_test {
namespace test_list_messages {

using namespace quellix;

// Pairs a list type with the site text that belongs to it. The member names list and site have to
// agree across the three structs, because one suite is instantiated over them.
struct complex_veclists {
  using list = standard_complex_veclists::list;
  static constexpr const char* site =
      "generic_lists_of_vectors:21 instantiated at standard_complex_veclists:6";
};
struct floating_veclists {
  using list = lists_of_floating_vectors::list;
  static constexpr const char* site =
      "generic_lists_of_vectors:21 instantiated at lists_of_floating_vectors:6";
};
struct integer_veclists {
  using list = lists_of_integer_vectors::list;
  static constexpr const char* site =
      "generic_lists_of_vectors:21 instantiated at lists_of_integer_vectors:6";
};

using instances = ::testing::Types<complex_veclists, floating_veclists, integer_veclists>;
// Runs the type-parameterized suite of the common header once per struct in instances; a further
// list type takes part once its struct is added there.
INSTANTIATE_TYPED_TEST_SUITE_P(vectors, list_messages, instances);

}  // namespace test_list_messages
}  // namespace quellix_test
