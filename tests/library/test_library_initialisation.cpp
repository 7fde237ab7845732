// The library's one initialiser: it brings every module with state to its
// documented start, whatever came before it, and a later call changes
// nothing.
#include <gtest/gtest.h>

#include "components/sampling_machine.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/standard_homotopy.hpp"
#include "library/library_initialisation.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_floating_ring.hpp"
#include "numbers/symbol_table.hpp"
#include "root_counts/product/set_structure.hpp"

namespace {

using namespace quellix;

// Moves the states away from their starting values, so that a reset can be told from a call that
// did nothing. One symbol is added to a table made for two, hence the count of 1 later.
void change_the_states() {
  symbol_table::init(2);
  symbol_table::add(symbol_table::create("x"));
  continuation_parameters::current().max_steps = 7;
  set_structure::init(standard_natural_vectors::vector(1, {1, 1}));
  sampling_machine::default_tune_refiner();
}

// The first half needs a process in which the initialiser has not run yet, since only its first
// call resets anything.
TEST(LibraryInitialisation, TheFirstCallSetsEveryStateTheLaterOnesNone) {
  change_the_states();
  library_initialisation::initialise_library();
  EXPECT_TRUE(symbol_table::empty());
  EXPECT_EQ(symbol_table::number(), 0);
  EXPECT_EQ(continuation_parameters::current().max_steps, 500);
  EXPECT_EQ(continuation_parameters::current().start_end_game, 0.1);
  EXPECT_FALSE(standard_homotopy::exists());
  EXPECT_TRUE(set_structure::empty());
  EXPECT_EQ(sampling_machine::settings().maxit, 0);
  EXPECT_TRUE(multprec_floating_numbers::equal(multprec_floating_ring::one, 1.0));
  EXPECT_TRUE(multprec_floating_numbers::is_zero(multprec_floating_ring::zero));

  // The same changes are made again, but now they must survive the call: 1 symbol, 7 steps and the
  // refiner's 4 iterations, where the first call left 0, 500 and 0.
  change_the_states();
  library_initialisation::initialise_library();
  EXPECT_EQ(symbol_table::number(), 1);
  EXPECT_EQ(continuation_parameters::current().max_steps, 7);
  EXPECT_FALSE(set_structure::empty());
  EXPECT_EQ(sampling_machine::settings().maxit, 4);
}

}  // namespace
