#pragma once
// The fixture of the gateway's bounded-reading tests: each test starts and
// ends with the gateway initialised and its containers, operations state
// and symbol table empty, so that no test sees what another stored.
#include <gtest/gtest.h>

#include "gateway/gateway_initialisation.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway/systems_container.hpp"
#include "numbers/symbol_table.hpp"

namespace quellix_test {

class fresh_gateway : public testing::Test {
 protected:
  void SetUp() override {
    quellix::gateway_initialisation::initialise_gateway();
    reset();
  }
  void TearDown() override { reset(); }
  static void reset() {
    quellix::systems_container::clear();
    quellix::solutions_container::initialise();
    quellix::quellix_operations::initialise();
    quellix::symbol_table::clear();
  }
};

}  // namespace quellix_test
