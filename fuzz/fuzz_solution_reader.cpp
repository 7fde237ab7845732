// The reader of solution lists on arbitrary text.
#include "reader_harness.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A quellix::error raised by get leaves this lambda and is caught in read_text, which still
  // returns 0; an exception of another type passes through.
  return quellix_fuzz::read_text(data, size, [](quellix::text_files::file_type& f) {
    quellix::standard_complex_solutions::solution_list sols;
    quellix::standard_complex_solutions_io::get(f, sols);
    quellix::standard_complex_solutions::deep_clear(sols);
  });
}
