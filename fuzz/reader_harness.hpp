#pragma once
// A reader on the bytes of one input as its file: the library's own errors
// are its answers to malformed text; anything else (a memory fault, an
// overflow, an allocation beyond the harness's limit, a hang) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "numbers/errors.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"

namespace quellix_fuzz {

template <class Read>
int read_text(const std::uint8_t* data, std::size_t size, Read read) {
  quellix::symbol_table::clear();
  quellix::text_files::file_type f, out;
  quellix::text_files::open_string(f, std::string(reinterpret_cast<const char*>(data), size));
  quellix::text_files::create_string(out);  // what the reader reports
  try {
    quellix::text_files::redirect_output guard(out);
    read(f);
  } catch (const quellix::error&) {
  }
  quellix::symbol_table::clear();
  return 0;
}

}  // namespace quellix_fuzz
