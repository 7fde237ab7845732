// The list messages of the instances of the polyhedral layer.
#include "../common/list_messages.hpp"
#include "polyhedral/polytopes/floating_faces_of_polytope.hpp"
#include "polyhedral/polytopes/integer_faces_of_polytope.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/triangulations.hpp"

namespace quellix_test {
namespace test_list_messages {

using namespace quellix;

// The suite takes this type as a template argument and no object of it is needed, so the list type
// and its text are a nested alias and a static constant. The four structs below follow the same
// shape.
struct integer_faces {
  using list = integer_faces_of_polytope::faces;
  static constexpr const char* site = "integer_faces_of_polytope:34";
};

struct floating_faces {
  using list = floating_faces_of_polytope::faces;
  static constexpr const char* site = "floating_faces_of_polytope:30";
};

struct floating_cells {
  using list = floating_mixed_subdivisions::mixed_subdivision;
  static constexpr const char* site = "floating_mixed_subdivisions:25";
};

struct integer_cells {
  using list = integer_mixed_subdivisions::mixed_subdivision;
  static constexpr const char* site = "integer_mixed_subdivisions:22";
};

struct simplices_lists {
  using list = triangulations::triangulation;
  static constexpr const char* site = "triangulations:14";
};

using instances =
    ::testing::Types<integer_faces, floating_faces, floating_cells, integer_cells, simplices_lists>;
// Googletest runs each test registered in list_messages once for each type in instances, so a
// struct missing from that list still compiles but goes untested. The prefix becomes part of the
// test names and keeps this instantiation apart from others of the same suite.
INSTANTIATE_TYPED_TEST_SUITE_P(root_counts_polyhedral, list_messages, instances);

}  // namespace test_list_messages
}  // namespace quellix_test
