#pragma once
// Text that tests compare: what a writer puts into a string file, what the
// current output receives while an action runs, and the golden files of
// tests/data.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "numbers/text_files.hpp"

namespace text_capture {

// What writer(file) writes into a fresh string file.
inline std::string written(const std::function<void(quellix::text_files::file_type&)>& writer) {
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  writer(f);
  return f.text();
}

// What the current output receives while action runs.
inline std::string messages(const std::function<void()>& action) {
  quellix::text_files::file_type out;
  quellix::text_files::create_string(out);
  {
    quellix::text_files::redirect_output guard(out);
    action();
  }
  return out.text();
}

// The report of a run with its times (every line that names one) left out.
inline std::string timeless(const std::string& text) {
  std::istringstream in(text);
  std::string line, out;
  while (std::getline(in, line)) {
    std::string lower = line;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("time") == std::string::npos) out += line + "\n";
  }
  return out;
}

// The whole content of tests/data/name.
inline std::string golden(const std::string& name) {
  std::ifstream in(std::string(QUELLIX_TEST_DATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing golden file " << name;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace text_capture
