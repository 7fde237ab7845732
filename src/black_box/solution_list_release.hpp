#pragma once
// Releases the records of a solution list when the scope of an entry ends,
// also when an exception leaves it.
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::solution_list_release {

class list_release {
 public:
  explicit list_release(standard_complex_solutions::solution_list& l) : list_(l) {}
  list_release(const list_release&) = delete;
  list_release& operator=(const list_release&) = delete;
  ~list_release() { standard_complex_solutions::deep_clear(list_); }

 private:
  standard_complex_solutions::solution_list& list_;
};

}  // namespace quellix::solution_list_release
