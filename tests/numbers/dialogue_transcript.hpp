#pragma once
// Runs a dialogue with the given text as its input and returns what it wrote
// to its output.
#include <functional>
#include <string>

#include "numbers/text_files.hpp"

namespace quellix_test {

inline std::string transcript(const std::string& input, const std::function<void()>& dialogue) {
  using namespace quellix::text_files;
  file_type in, out;
  open_string(in, input);
  create_string(out);
  redirect_input reading(in);
  redirect_output writing(out);
  dialogue();
  return out.text();
}

}  // namespace quellix_test
