#pragma once
// The two forms of every path tracker are one body over a reporting
// policy: `silent` writes nothing, `reporting` traces through process_io on
// its file. Both compute the same, so the two forms give the same results.
#include "continuation/process_io.hpp"

namespace quellix::path_reports {

using process_io::complex_number;
using process_io::solution;

struct silent {
  static constexpr bool writes = false;
  void swrite(const solution&) const {}
  void pwrite(double, const complex_number&, const solution&) const {}
  void cwrite(double, double, double, double) const {}
  void cwrite(double, integer) const {}
  void pwrite(double, const complex_number&) const {}
  void write_path(natural) const {}
};

struct reporting {
  static constexpr bool writes = true;
  explicit reporting(text_files::file_type& f) : file(&f) {}
  text_files::file_type* file;
  void swrite(const solution& s) const { process_io::swrite(*file, s); }
  void pwrite(double step, const complex_number& t, const solution& s) const {
    process_io::pwrite(*file, step, t, s);
  }
  void cwrite(double a_corr, double r_corr, double a_res, double r_res) const {
    process_io::cwrite(*file, a_corr, r_corr, a_res, r_res);
  }
  void cwrite(double rcond, integer m) const { process_io::cwrite(*file, rcond, m); }
  void pwrite(double step, const complex_number& t) const { process_io::pwrite(*file, step, t); }
  void write_path(natural k) const { process_io::write_path(*file, k); }
};

}  // namespace quellix::path_reports
