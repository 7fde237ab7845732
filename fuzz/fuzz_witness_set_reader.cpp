// The reader of witness sets (an embedded system and its points) on
// arbitrary text.
#include "components/witness_sets_io.hpp"
#include "reader_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return quellix_fuzz::read_text(data, size, [](quellix::text_files::file_type& f) {
    quellix::witness_sets_io::link_to_poly_sys p;
    quellix::witness_sets_io::solution_list sols;
    quellix::natural dim = 0;
    quellix::witness_sets_io::standard_read_embedding(f, p, sols, dim);
    quellix::standard_complex_solutions::deep_clear(sols);
  });
}
