/*
 * Prepends the links of one solution list to another: pushing (a, b) onto (c) gives (b, a, c).
 */
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::standard_complex_solutions {

void push(const solution_list& from, solution_list& to) {
  using namespace list_of_solutions;
  for (const auto& ls : items(from)) construct(ls, to);
}

}  // namespace quellix::standard_complex_solutions
