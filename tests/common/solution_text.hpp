#pragma once
// The text of a solution list as standard_complex_solutions_io::put writes
// it, for tests that compare the solutions of two runs byte for byte.
#include <string>

#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace solution_text {

inline std::string written(const quellix::standard_complex_solutions::solution_list& sols) {
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  quellix::standard_complex_solutions_io::put(f, sols);
  return f.text();
}

}  // namespace solution_text
