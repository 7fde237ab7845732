#pragma once
// Helpers of the tests of the product root counts: systems from text in
// named unknowns, sets from lists of unknowns, what a writer puts into a
// string file, golden files, and a fixture that starts every test from a
// fresh symbol table and no set structure.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "start_systems/partitions_of_sets_of_unknowns.hpp"
#include "start_systems/set_structure.hpp"
#include "start_systems/sets_of_unknowns.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix_test {

using quellix::integer;
using quellix::natural;
namespace tf = quellix::text_files;
namespace st = quellix::symbol_table;
namespace sou = quellix::sets_of_unknowns;
namespace posu = quellix::partitions_of_sets_of_unknowns;
using poly_sys = quellix::standard_complex_poly_systems::poly_sys;

// The symbol table made anew with the given names, in order.
inline void use_symbols(std::initializer_list<const char*> names) {
  st::clear();
  st::init(static_cast<natural>(names.size()));
  for (const char* s : names) st::add(st::create(s));
}

// The square system of the text (polynomials ended by ";") in the unknowns
// of the symbol table.
inline poly_sys system_of(natural n, const std::string& text) {
  return quellix::standard_complex_poly_strings::parse(n, n, text);
}

// The set of dimension n holding the given unknowns.
inline sou::set set_of(natural n, std::initializer_list<natural> elements) {
  sou::set s = sou::create(n);
  for (natural k : elements) sou::add(s, k);
  return s;
}

// The elements of s in increasing order.
inline std::vector<natural> elements(const sou::set& s) {
  std::vector<natural> r;
  for (natural k = 1; k <= sou::dimension(s); ++k)
    if (sou::is_in(s, k)) r.push_back(k);
  return r;
}

// The partition z(1..m) as lists of elements.
inline std::vector<std::vector<natural>> sets_of(const posu::partition& z, natural m) {
  std::vector<std::vector<natural>> r;
  for (natural j = z.first(); j < z.first() + m; ++j) r.push_back(elements(z(j)));
  return r;
}

// The set structure {x1}, {x2} for both equations of a system in x1, x2.
inline void structure_x_y() {
  quellix::standard_natural_vectors::vector ns(1, {2, 2});
  quellix::set_structure::init(ns);
  for (natural i = 1; i <= 2; ++i) {
    quellix::set_structure::add(i, 1, 1);
    quellix::set_structure::add(i, 2, 2);
  }
}

// The hyperplane h(0) + h(1) x1 + ... with the given real coefficients.
inline quellix::standard_complex_vectors::vector hyperplane(std::initializer_list<double> h) {
  quellix::standard_complex_vectors::vector v(0, static_cast<integer>(h.size()) - 1);
  integer k = 0;
  for (double x : h) v(k++) = quellix::standard_complex_numbers::create(x);
  return v;
}

using text_capture::written;
// What w writes on the current output.
inline std::string written_on_output(const std::function<void()>& w) {
  return text_capture::messages(w);
}

using text_capture::golden;

// Every test starts without a symbol table and without a set structure.
class product_test : public ::testing::Test {
 protected:
  void SetUp() override {
    st::clear();
    quellix::set_structure::clear();
  }
  void TearDown() override {
    st::clear();
    quellix::set_structure::clear();
  }
};

}  // namespace quellix_test
