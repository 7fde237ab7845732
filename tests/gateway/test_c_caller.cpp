// The gateway called from C (c_caller.c).
#include <gtest/gtest.h>

#include "gateway_test_helpers.hpp"

// Both functions have C linkage and are defined in C; the tests check the integer each returns and
// the messages it prints.
extern "C" int c_caller_total_degree(void);
extern "C" int c_caller_invalid_job(void);

namespace {

using namespace gateway_test;

using CCaller = Gateway;

TEST_F(CCaller, BuildsASystemAndReadsItsTotalDegree) {
  int d = 0;
  const std::string said = text_capture::messages([&] { d = c_caller_total_degree(); });
  EXPECT_EQ(d, 6);
  EXPECT_EQ(said, "");
  // No system may be left stored after the call.
  EXPECT_EQ(quellix::systems_container::retrieve(), nullptr);
}

TEST_F(CCaller, GetsTheInvalidResult) {
  int r = 0;
  EXPECT_EQ(text_capture::messages([&] { r = c_caller_invalid_job(); }), invalid_line);
  EXPECT_EQ(r, 1);
}

}  // namespace
