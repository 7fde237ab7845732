// The readers of mixed subdivisions on arbitrary text, in the integer, the
// floating and the labelled machine format: what a reader reads must read
// back as it was written, and give the same text when it is written again.
// A writing that does not read back, or that reads back as another text,
// is a finding, as a fault of the readers is.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "numbers/errors.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions_io.hpp"

namespace {

namespace q = quellix;
namespace tf = quellix::text_files;
namespace fio = quellix::floating_mixed_subdivisions_io;
namespace iio = quellix::integer_mixed_subdivisions_io;
namespace fms = quellix::floating_mixed_subdivisions;
namespace ims = quellix::integer_mixed_subdivisions;

// The text that the reader of a Form reads from text, written by its
// writer; Form gives the reader, the writer and the release of one machine
// format.
template <class Form>
std::string round_of(const std::string& text) {
  tf::file_type f, out;
  tf::open_string(f, text);
  q::integer n = 0, r = 0;
  q::standard_integer_vectors::vector mix;
  auto s = Form::get(f, n, r, mix);
  tf::create_string(out);
  Form::put(out, n, mix, s);
  Form::clear(s);
  return out.text();
}

using mix_type = q::standard_integer_vectors::vector;
struct integer_form {
  static ims::mixed_subdivision get(tf::file_type& f, q::integer& n, q::integer& r, mix_type& mix) {
    return iio::get(f, n, r, mix);
  }
  static void put(tf::file_type& f, q::integer n, const mix_type& mix,
                  const ims::mixed_subdivision& s) {
    iio::put(f, n, mix, s);
  }
  static void clear(ims::mixed_subdivision& s) { ims::deep_clear(s); }
};
struct floating_form {
  static fms::mixed_subdivision get(tf::file_type& f, q::integer& n, q::integer& r, mix_type& mix) {
    return fio::get(f, n, r, mix);
  }
  static void put(tf::file_type& f, q::integer n, const mix_type& mix,
                  const fms::mixed_subdivision& s) {
    fio::put(f, n, mix, s);
  }
  static void clear(fms::mixed_subdivision& s) { fms::deep_clear(s); }
};
struct labelled_form {
  static fms::mixed_sublabeling get(tf::file_type& f, q::integer& n, q::integer& r, mix_type& mix) {
    fms::mixed_sublabeling s;
    fio::get(f, s, n, r, mix);
    return s;
  }
  static void put(tf::file_type& f, q::integer n, const mix_type& mix,
                  const fms::mixed_sublabeling& s) {
    fio::put(f, n, mix, s);
  }
  static void clear(fms::mixed_sublabeling& s) { fms::clear(s); }
};

[[noreturn]] void finding(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s:\n%s\n", what, text.c_str());
  std::abort();
}

// The text read, written, read and written again: both writings the same.
template <class Form>
void reads_back(const std::string& text) {
  std::string once;
  try {
    once = round_of<Form>(text);
  } catch (const q::error&) {
    return;  // refused: the reader's answer to malformed text
  }
  std::string twice;
  try {
    twice = round_of<Form>(once);
  } catch (const q::error& e) {
    finding(e.what(), once);
  }
  if (twice != once) finding("a writing that reads back as another text", once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tf::file_type out;
  tf::create_string(out);
  tf::redirect_output guard(out);
  reads_back<integer_form>(text);
  reads_back<floating_form>(text);
  reads_back<labelled_form>(text);
  return 0;
}
