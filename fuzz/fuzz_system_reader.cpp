// The reader of polynomial systems on arbitrary text.
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "reader_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return quellix_fuzz::read_text(data, size, [](quellix::text_files::file_type& f) {
    quellix::standard_complex_poly_systems::link_to_poly_sys p;
    quellix::standard_complex_poly_systems_io::get(f, p);
  });
}
