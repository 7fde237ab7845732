#pragma once
// The two forms of every path tracker are one body over a reporting
// policy: `silent` writes nothing, `reporting` traces through process_io on
// its file. Both compute the same, so the two forms give the same results.
// The writers take the numbers of either precision (process_io has a form
// of each writer for the doubles and for the multiprecision numbers).
#include "continuation/process_io.hpp"

namespace quellix::path_reports {

using process_io::complex_number;
using process_io::solution;

struct silent {
  static constexpr bool writes = false;
  template <class... A>
  void swrite(const A&...) const {}
  template <class... A>
  void pwrite(const A&...) const {}
  template <class... A>
  void cwrite(const A&...) const {}
  void write_path(natural) const {}
};

struct reporting {
  static constexpr bool writes = true;
  explicit reporting(text_files::file_type& f) : file(&f) {}
  text_files::file_type* file;
  template <class... A>
  void swrite(const A&... a) const {
    process_io::swrite(*file, a...);
  }
  template <class... A>
  void pwrite(const A&... a) const {
    process_io::pwrite(*file, a...);
  }
  template <class... A>
  void cwrite(const A&... a) const {
    process_io::cwrite(*file, a...);
  }
  void write_path(natural k) const { process_io::write_path(*file, k); }
};

}  // namespace quellix::path_reports
