#include "solutions/standard_complex_solutions.hpp"

namespace quellix::standard_complex_solutions {

void push(const solution_list& from, solution_list& to) {
  using namespace list_of_solutions;
  for (solution_list t = from; !is_null(t); t = tail_of(t)) construct(head_of(t), to);
}

}  // namespace quellix::standard_complex_solutions
