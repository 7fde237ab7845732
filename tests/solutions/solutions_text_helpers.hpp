#pragma once
// Helpers of the solution text tests: files in memory, golden files, the
// symbol table and captured messages.
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"

namespace solutions_text {

using namespace quellix;

// What writer(file) writes.
inline std::string written(const std::function<void(text_files::file_type&)>& writer) {
  text_files::file_type f;
  text_files::create_string(f);
  writer(f);
  return f.text();
}

// What the current output receives while action runs.
inline std::string messages(const std::function<void()>& action) {
  text_files::file_type out;
  text_files::create_string(out);
  text_files::redirect_output guard(out);
  action();
  return out.text();
}

inline std::string golden(const std::string& name) {
  std::ifstream in(std::string(QUELLIX_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The symbol table holds exactly these names.
inline void names(std::initializer_list<const char*> list) {
  symbol_table::init(static_cast<natural>(list.size()));
  for (const char* name : list) symbol_table::add(symbol_table::create(name));
}

}  // namespace solutions_text
