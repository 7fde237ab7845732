/*
 * Writes the parts of a trace to its file; callers must have checked that the file is set.
 */
#include "newton/standard_deflation_traces.hpp"

#include <string>

namespace quellix::standard_deflation_traces {

void trace::write(const char* s) { text_files::put(*file_, s); }

void trace::write(integer i) { text_files::put(*file_, std::to_string(i)); }

void trace::write(const naturals& v) {
  for (natural e : v) text_files::put(*file_, " " + std::to_string(e));
}

}  // namespace quellix::standard_deflation_traces
