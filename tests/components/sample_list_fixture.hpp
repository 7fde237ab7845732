#pragma once
// The sampling machine loaded with the circle of witness_set_systems.hpp
// on its first slice, tuned as the gateway tunes it, with the two witness
// points as samples; for the tests of the sample lists and grids.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "components/sample_point_lists.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "witness_set_systems.hpp"

namespace witness_sets_for_tests {

namespace spl = sample_point_lists;

class SampleLists : public ::testing::Test {
 protected:
  void SetUp() override {
    sm::initialise();
    continuation_parameters::initialise();
    standard_random_numbers::set_seed(78);
    sm::initialize(embedded_circle(first_slice()), original(circle_equation), 1, 2);
    sm::default_tune_sampler(2);
    sm::default_tune_refiner();
    sm::default_tune_refiner(2);
    sols = list_of(circle_points(first_slice()));
    witness = spl::create(sols, slices_of(first_slice()));
  }
  void TearDown() override {
    spl::deep_clear(witness);
    standard_complex_solutions::deep_clear(sols);
    sm::initialise();
    continuation_parameters::initialise();
    standard_random_numbers::initialise();
  }
  standard_complex_solutions::solution_list sols;
  spl::standard_sample_list witness;
};

template <class List>
std::vector<typename List::item_type> items_of(const List& l) {
  std::vector<typename List::item_type> r;
  for (const auto& item : items(l)) r.push_back(item);
  return r;
}

template <class List>
List list_of_items(const std::vector<typename List::item_type>& v) {
  List first, last;
  for (const auto& s : v) generic_lists::append(first, last, s);
  return first;
}

}  // namespace witness_sets_for_tests
