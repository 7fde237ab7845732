// The reader of sample lists (a header, then samples of a point and its
// slices) on arbitrary text.
#include "components/sample_point_lists_io.hpp"
#include "reader_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return quellix_fuzz::read_text(data, size, [](quellix::text_files::file_type& f) {
    quellix::sample_point_lists::standard_sample_list first, last;
    quellix::sample_point_lists_io::get(f, first, last);
    quellix::sample_point_lists::deep_clear(first);
  });
}
