#pragma once
// The machine format of mixed subdivisions, written and read back exactly,
// over the two twins. A header of n (the unknowns without the lifting), r,
// the type of mixture and the number of cells, then every cell as its
// normal, per component a count and the lifted points, and 0, or 1 and the
// refinement as a whole subdivision in the same format. The instance
// modules give the layout of a normal and of a point line (Twin):
//   Twin::put_normal(file, v), Twin::put_point_line(file, p),
//   Twin::get_number(file, x) for one entry of a vector.
//
// Numbers are read free-form: blanks and line ends between them are
// skipped, the line structure is not checked. The readers raise what the
// number readers raise (data_error, end_error). Since n and r size the
// vectors that are read and every refinement nests one reading in another,
// an n or r outside 0..max_dimension and a refinement nested deeper than
// max_nesting raise data_error: a file cannot make a reader allocate
// without bound or exhaust the stack. A refinement is written with the n
// and the type of mixture of the subdivision it refines, so one that
// declares others would not read back as it was written: its header is
// refused with data_error "line <l>: the refinement's dimension 0 is not
// its subdivision's 2" (or number of supports, or entry i of the type of
// mixture), lines counted from 1 where the reading began.
#include <memory>
#include <string>
#include <utility>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/subdivisions/generic_mixed_subdivisions.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/generic_lists_of_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::generic_mixed_subdivisions_io {

using standard_integer_vectors::vector;
using text_files::file_type;

// The largest n and r a reader accepts.
inline constexpr integer max_dimension = reading_limits::max_dimension;
// The deepest nesting of refinements a reader accepts (the library's own
// refinements nest a few levels deep).
inline constexpr integer max_nesting = 100;

// The file of a reader and the line of the number it read last, counted
// from 1 where the reading began.
class line_reader {
 public:
  explicit line_reader(file_type& file) : file_(file) {}
  integer get_integer() {
    to_number();
    integer x = 0;
    standard_integer_numbers_io::get(file_, x);
    return x;
  }
  template <class Twin, class X>
  void get_number(X& x) {
    to_number();
    Twin::get_number(file_, x);
  }
  integer line() const { return line_; }

 private:
  // Passes the blanks and line ends before a number (those the number
  // readers pass), counting the lines.
  void to_number() {
    for (int c = file_.look(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = file_.look()) {
      if (c == '\n') ++line_;
      file_.skip();
    }
  }
  file_type& file_;
  integer line_ = 1;
};

// What a refinement must declare: the dimension, the number of supports and
// (when known) the type of mixture of the subdivision it refines.
struct enclosing {
  integer n, r;
  const vector* mix;  // null when not known
};

// A number of a refinement's header that differs from its subdivision's:
// data_error naming the line.
inline void require_same(integer line, const std::string& what, integer x, integer y) {
  if (x != y)
    throw data_error("line " + std::to_string(line) + ": the refinement's " + what + " " +
                     std::to_string(x) + " is not its subdivision's " + std::to_string(y));
}

inline void put_integer_line(file_type& file, integer x) {
  standard_integer_numbers_io::put(file, x);
  text_files::new_line(file);
}

// Line 1 to 3 of the header, and line 4 when cells is not negative.
inline void put_dimensions(file_type& file, integer n, const vector& mix, integer cells) {
  put_integer_line(file, n);
  put_integer_line(file, mix.last());
  for (const integer m : mix) {
    text_files::put(file, ' ');
    standard_integer_numbers_io::put(file, m);
  }
  text_files::new_line(file);
  if (cells >= 0) put_integer_line(file, cells);
}

// An integer that sizes what is read next: data_error, with the value,
// outside 0..limit.
inline integer get_size(line_reader& in, integer limit, const char* what) {
  const integer x = in.get_integer();
  if (!reading_limits::within(x, limit))
    throw data_error(reading_limits::message(what, x, limit) + " in a subdivision");
  return x;
}

// n, r and the type of mixture (1..r) of a header; those of a refinement
// (outer not null) the same as its subdivision's.
inline void get_dimensions(line_reader& in, integer& n, integer& r, vector& mix,
                           const enclosing* outer = nullptr) {
  n = get_size(in, max_dimension, "the dimension");
  if (outer) require_same(in.line(), "dimension", n, outer->n);
  r = get_size(in, max_dimension, "the number of supports");
  if (outer) require_same(in.line(), "number of supports", r, outer->r);
  vector m(1, r);
  for (integer i = 1; i <= r; ++i) {
    m(i) = in.get_integer();
    if (outer && outer->mix)
      require_same(in.line(), "entry " + std::to_string(i) + " of the type of mixture", m(i),
                   (*outer->mix)(i));
  }
  mix = std::move(m);
}

template <class Twin, class Cell>
void put(file_type& file, integer n, const vector& mix, const typename Cell::mixed_subdivision& s);

template <class Twin, class Cell>
void put(file_type& file, integer n, const vector& mix, const Cell& c) {
  require(c.nor != nullptr && c.pts != nullptr, "a cell without normal or points");
  Twin::put_normal(file, *c.nor);
  for (const auto& l : *c.pts) {
    put_integer_line(file, static_cast<integer>(generic_lists::length_of(l)));
    for (const auto& item : items(l)) Twin::put_point_line(file, *item);
  }
  if (!c.sub) {
    put_integer_line(file, 0);
  } else {
    put_integer_line(file, 1);
    put<Twin, Cell>(file, n, mix, *c.sub);
  }
}

template <class Twin, class Cell>
void put(file_type& file, integer n, const vector& mix, const typename Cell::mixed_subdivision& s) {
  put_dimensions(file, n, mix, static_cast<integer>(generic_lists::length_of(s)));
  for (const auto& item : items(s)) put<Twin, Cell>(file, n, mix, item);
}

// A vector 1..k of numbers read free-form.
template <class Twin, class V>
V get_vector(line_reader& in, integer k) {
  V v(1, k);
  for (auto& x : v) in.get_number<Twin>(x);
  return v;
}

template <class Twin, class Cell>
typename Cell::mixed_subdivision get_subdivision(line_reader& in, integer depth, integer& n,
                                                 integer& r, vector& mix,
                                                 const enclosing* outer = nullptr);

// One cell of n+1 lifted coordinates and r components into c (released
// first), its refinement read at the nesting depth + 1 with the n, r and
// (when not null) the type of mixture mix of the cell's subdivision.
template <class Twin, class Cell>
void get_cell(line_reader& in, integer n, integer r, Cell& c, integer depth,
              const vector* mix = nullptr) {
  using V = typename Cell::vector;
  using L = typename Cell::point_list;
  require(n >= 0 && n < max_dimension && r >= 0 && r <= max_dimension,
          "dimensions out of range for a cell");
  if (depth > max_nesting) throw data_error("refinements nested too deeply in a subdivision");
  Cell result;
  try {
    result.nor = std::make_shared<V>(get_vector<Twin, V>(in, n + 1));
    result.pts = std::make_shared<typename Cell::array_of_lists>(1, r);
    for (integer i = 1; i <= r; ++i) {
      const integer count = in.get_integer();
      L last;
      for (integer k = 0; k < count; ++k)
        generic_lists_of_vectors::append((*result.pts)(i), last, get_vector<Twin, V>(in, n + 1));
    }
    if (in.get_integer() != 0) {
      integer sn = 0, sr = 0;
      vector smix;
      const enclosing outer{n, r, mix};
      auto s = get_subdivision<Twin, Cell>(in, depth + 1, sn, sr, smix, &outer);
      if (!generic_lists::is_null(s))
        result.sub = std::make_shared<typename Cell::mixed_subdivision>(s);
    }
  } catch (...) {
    generic_mixed_subdivisions::deep_clear(result);
    throw;
  }
  generic_mixed_subdivisions::deep_clear(c);
  c = std::move(result);
}

// n, r, mix and the cells of a subdivision, the cells' refinements at the
// nesting depth + 1; a refinement's header (outer not null) as outer says.
template <class Twin, class Cell>
typename Cell::mixed_subdivision get_subdivision(line_reader& in, integer depth, integer& n,
                                                 integer& r, vector& mix, const enclosing* outer) {
  get_dimensions(in, n, r, mix, outer);
  if (n >= max_dimension) throw data_error("the dimension out of range in a subdivision");
  const integer m = in.get_integer();
  typename Cell::mixed_subdivision first, last;
  try {
    for (integer k = 0; k < m; ++k) {
      Cell c;
      get_cell<Twin, Cell>(in, n, r, c, depth, &mix);
      generic_lists::append(first, last, c);
    }
  } catch (...) {
    generic_mixed_subdivisions::deep_clear(first);
    throw;
  }
  return first;
}

// ---------------------------------------------------------------------------
// The user format: a report with the volume of every cell, computed on the
// way by Twin::volume(n, mix, cell, vol), which may attach a refinement to
// the cell. Twin::put_user_normal(file, v) writes the line(s) of the
// normal after " normal to cell :". Mark(cell, vol) ends the volume line of
// a cell (with "." in the plain format).

template <class Twin, class Cell, class Mark>
integer put_user(file_type& file, integer n, const vector& mix, typename Cell::mixed_subdivision& s,
                 Mark mark);

// The normal and points of c; then its volume, and its refinement when it
// has one after that (whose total is then the volume).
template <class Twin, class Cell>
integer put_user(file_type& file, integer n, const vector& mix, Cell& c) {
  require(c.nor != nullptr && c.pts != nullptr, "a cell without normal or points");
  text_files::put(file, " normal to cell : ");
  Twin::put_user_normal(file, *c.nor);
  text_files::put_line(file, " the points in the cell : ");
  for (integer i = c.pts->first(); i <= c.pts->last(); ++i) {
    const auto& l = (*c.pts)(i);
    text_files::put(file, "  component ");
    standard_integer_numbers_io::put(file, i);
    text_files::put(file, " with ");
    standard_integer_numbers_io::put(file, static_cast<integer>(generic_lists::length_of(l)));
    text_files::put_line(file, " points :");
    for (const auto& item : items(l)) Twin::put_point_line(file, *item);
  }
  integer vol = 0;
  Twin::volume(n, mix, c, vol);
  if (c.sub) {
    text_files::put_line(file, " with refinement : ");
    vol = put_user<Twin, Cell>(file, n, mix, *c.sub,
                               [](file_type& f, const Cell&, integer) { text_files::put(f, "."); });
  }
  return vol;
}

template <class Twin, class Cell, class Mark>
integer put_user(file_type& file, integer n, const vector& mix, typename Cell::mixed_subdivision& s,
                 Mark mark) {
  text_files::put(file, "Dimension without lifting : ");
  put_integer_line(file, n);
  text_files::put(file, "Number of different supports : ");
  put_integer_line(file, mix.last());
  text_files::put(file, "Type of mixture : ");
  for (const integer m : mix) {
    text_files::put(file, ' ');
    standard_integer_numbers_io::put(file, m);
  }
  text_files::new_line(file);
  text_files::put_line(file, "The cells in the subdivision :");
  integer sum = 0, k = 0;
  for (Cell& c : generic_lists::items(s)) {
    text_files::put(file, "Cell ");
    standard_integer_numbers_io::put(file, ++k);
    text_files::put_line(file, " :");
    const integer vol = put_user<Twin, Cell>(file, n, mix, c);
    text_files::put(file, "==> Volume : ");
    standard_integer_numbers_io::put(file, vol);
    mark(file, c, vol);
    text_files::new_line(file);
    sum = standard_integer_linear_solvers::arithmetic::plus(sum, vol);
  }
  return sum;
}

}  // namespace quellix::generic_mixed_subdivisions_io
