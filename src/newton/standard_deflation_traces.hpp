#pragma once
// The trace of the reporting forms of the deflation matrices. It writes
// texts, integers in their shortest form and natural vectors (every entry
// after one blank) to a text file, and nothing at all without one, so that
// the silent and the reporting form of an operation share one body.
#include "numbers/text_files.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_deflation_traces {

using text_files::file_type;
using naturals = standard_natural_vectors::vector;

// The trace of a reporting form; silent when it has no file.
class trace {
 public:
  explicit trace(file_type* file = nullptr) : file_(file) {}
  bool on() const { return file_ != nullptr; }
  template <class... Parts>
  void put(const Parts&... parts) {
    if (file_ != nullptr) (write(parts), ...);
  }
  template <class... Parts>
  void line(const Parts&... parts) {
    if (file_ == nullptr) return;
    (write(parts), ...);
    text_files::new_line(*file_);
  }

 private:
  void write(const char* s);
  void write(integer i);
  // Every entry after one blank.
  void write(const naturals& v);
  file_type* file_;
};

}  // namespace quellix::standard_deflation_traces
