#pragma once
// Helpers of the solution text tests: files in memory, golden files, the
// symbol table and captured messages.
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

#include "../common/text_capture.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"

namespace solutions_text {

using namespace quellix;

using text_capture::golden;
using text_capture::messages;
using text_capture::written;

// The symbol table holds exactly these names.
inline void names(std::initializer_list<const char*> list) {
  symbol_table::init(static_cast<natural>(list.size()));
  for (const char* name : list) symbol_table::add(symbol_table::create(name));
}

}  // namespace solutions_text
