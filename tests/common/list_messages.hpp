#pragma once
// The messages of the two exceptions of a list instance: the line of the
// operation in the list template, then the sites where the instance is made,
// innermost first. A test program instantiates the suite over the list
// instances of its layer, each described by
//
//   struct some_instance {
//     using list = <the list type>;
//     static constexpr const char* site = "<what follows 'instantiated at '>";
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(layer, list_messages,
//                                  ::testing::Types<some_instance, ...>);
//
// The program needs the replacement of operator new of
// allocation_counting.cpp, which makes the heap fail for construct and copy.
#include <gtest/gtest.h>

#include <string>

#include "allocation_counting.hpp"
#include "vectors/generic_lists.hpp"

namespace quellix_test {

template <class Instance>
struct list_messages : ::testing::Test {
  using list = typename Instance::list;
  using item = typename list::item_type;
  using overflow = quellix::generic_lists::overflow<item, typename list::site_type>;
  using list_is_null = quellix::generic_lists::list_is_null<item, typename list::site_type>;
  static std::string at(int line) {
    return "generic_lists:" + std::to_string(line) + " instantiated at " + Instance::site;
  }
};

TYPED_TEST_SUITE_P(list_messages);

TYPED_TEST_P(list_messages, TailOfTheEmptyListAndTheOtherFirstNodeOperations) {
  using fixture = list_messages<TypeParam>;
  namespace gl = quellix::generic_lists;
  typename fixture::list l, other;
  const auto expect_null = [](auto operation, int line) {
    try {
      operation();
      ADD_FAILURE() << "nothing raised for line " << line;
    } catch (const typename fixture::list_is_null& e) {
      EXPECT_EQ(e.what(), fixture::at(line));
    }
  };
  expect_null([&] { (void)gl::tail_of(l); }, 183);
  expect_null([&] { (void)gl::head_of(l); }, 176);
  expect_null([&] { gl::set_head(l, typename fixture::item{}); }, 96);
  expect_null([&] { gl::swap_tail(l, other); }, 108);
}

// construct on a full heap: the nodes that the pool and the current chunk
// still hold are taken first; the allocation of the next chunk fails.
TYPED_TEST_P(list_messages, ConstructOnAFullHeap) {
  using fixture = list_messages<TypeParam>;
  namespace gl = quellix::generic_lists;
  typename fixture::list l;
  fail_next_allocation();
  bool raised = false;
  for (int k = 0; k < 100000 && !raised; ++k) {
    try {
      gl::construct(typename fixture::item{}, l);
    } catch (const typename fixture::overflow& e) {
      raised = true;
      EXPECT_FALSE(allocation_failure_pending());
      EXPECT_EQ(e.what(), fixture::at(63));
    }
  }
  cancel_allocation_failure();
  EXPECT_TRUE(raised);
  // The list given to the failing construct is unchanged; the next one works.
  const auto length = gl::length_of(l);
  gl::construct(typename fixture::item{}, l);
  EXPECT_EQ(gl::length_of(l), length + 1);
  gl::clear(l);
}

// copy takes its nodes the same way; its overflow carries its own line.
TYPED_TEST_P(list_messages, CopyOnAFullHeap) {
  using fixture = list_messages<TypeParam>;
  namespace gl = quellix::generic_lists;
  typename fixture::list source, last, target;
  // more nodes than a chunk holds, so the copy needs a chunk of its own
  for (int k = 0; k < 4096; ++k) gl::append(source, last, typename fixture::item{});
  fail_next_allocation();
  try {
    gl::copy(source, target);
    ADD_FAILURE() << "nothing raised";
  } catch (const typename fixture::overflow& e) {
    EXPECT_EQ(e.what(), fixture::at(131));
  }
  cancel_allocation_failure();
  EXPECT_TRUE(gl::is_null(target));
  gl::clear(source);
}

REGISTER_TYPED_TEST_SUITE_P(list_messages, TailOfTheEmptyListAndTheOtherFirstNodeOperations,
                            ConstructOnAFullHeap, CopyOnAFullHeap);

}  // namespace quellix_test
