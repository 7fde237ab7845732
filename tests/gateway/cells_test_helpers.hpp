#pragma once
// What the tests of the cells container and its jobs share: a fixture that
// also starts the cells container empty, a system stored by text through
// the gateway, and small hand-made lifted points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gateway/cells_container.hpp"
#include "gateway_test_helpers.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace cells_test {

using namespace gateway_test;

class CellsGateway : public Gateway {
 protected:
  void SetUp() override {
    Gateway::SetUp();
    quellix::cells_container::initialise();
  }
  void TearDown() override {
    quellix::cells_container::initialise();
    Gateway::TearDown();
  }

  // Job 78: the mixed volume, the configuration into the cells container.
  static int mixed_volume() {
    int a[1] = {-1};
    EXPECT_EQ(run(78, a).result, 0);
    return a[0];
  }
};

inline quellix::standard_floating_vectors::vector point(std::vector<double> x) {
  quellix::standard_floating_vectors::vector v(1, static_cast<quellix::integer>(x.size()));
  for (std::size_t i = 0; i < x.size(); ++i) v(static_cast<quellix::integer>(i + 1)) = x[i];
  return v;
}

inline quellix::standard_integer_vectors::vector ints(std::vector<int> x) {
  quellix::standard_integer_vectors::vector v(1, static_cast<quellix::integer>(x.size()));
  for (std::size_t i = 0; i < x.size(); ++i) v(static_cast<quellix::integer>(i + 1)) = x[i];
  return v;
}

inline std::vector<int> values(const quellix::standard_integer_vectors::vector& v) {
  std::vector<int> r;
  for (quellix::integer i = v.first(); i <= v.last(); ++i) r.push_back(v(i));
  return r;
}

}  // namespace cells_test
