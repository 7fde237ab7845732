/*
 * Turns mixed cells, subdivisions, lifted supports and their labelled variants into text and
 * parses them back. Plain cells and subdivisions go through the templates of
 * generic_mixed_subdivisions_io, which receive the floating-point parts through the local struct
 * twin. The labelled form is handled here, by functions that recurse through the refinements of
 * cells. Reading functions set up a line_reader on the file and either let exceptions through
 * (get) or turn them into a message and a flag (the read functions). Writer and reader of a form
 * must agree on the order of the items, so a change in one needs its counterpart.
 */
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"

#include <memory>
#include <vector>

#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"

namespace quellix::floating_mixed_subdivisions_io {

namespace {

namespace gio = generic_mixed_subdivisions_io;
namespace gl = generic_lists;
namespace sfio = standard_floating_numbers_io;
using point_list = lists_of_floating_vectors::list;

// Template argument for the generic reader and writer: it fixes the layout of the numbers and the
// way a volume is computed.
struct twin {
  static void put_normal(file_type& file, const vector& v) {
    for (const double x : v) {
      sfio::put(file, x);
      text_files::new_line(file);
    }
  }
  // The overload of put for one point is defined further down and is known here from its
  // declaration in the header.
  static void put_point_line(file_type& file, const vector& p) {
    put(file, p);
    text_files::new_line(file);
  }
  static void get_number(file_type& file, double& x) { sfio::get(file, x); }
  static void put_user_normal(file_type& file, const vector& v) {
    text_files::new_line(file);
    put_normal(file, v);
  }
  // The cell is not const because computing its volume may store a refinement in it.
  static void volume(integer n, const integer_vector& mix, mixed_cell& c, integer& vol) {
    mixed_volume_computation::mixed_volume(n, mix, c, vol);
  }
};

// Ends a volume line in the unmarked user format; the cell and its volume go unused, but the
// signature has to match the callback that the marked form fills with a lambda.
void full_stop(file_type& file, const mixed_cell&, integer) { text_files::put(file, "."); }

// The line of one exception message on the current output.
void report(const char* message) { text_files::put_line(text_files::current_output(), message); }

// c points of n+1 numbers as a new vecvec 1..c; the points are gathered as
// they are read, so a count sizes nothing before its points are there.
std::shared_ptr<standard_floating_vecvecs::vecvec> get_points(gio::line_reader& in, integer n,
                                                              integer c) {
  // With n = 2 every point takes three numbers, the last one its lifting. A count c = 0 skips both
  // loops and gives a vecvec with range 1..0, not a null pointer.
  std::vector<std::shared_ptr<vector>> points;
  for (integer k = 0; k < c; ++k)
    points.push_back(std::make_shared<vector>(gio::get_vector<twin, vector>(in, n + 1)));
  auto v = std::make_shared<standard_floating_vecvecs::vecvec>(1, c);
  // The gathered points count from 0 and the vecvec from 1, so points[0] goes to index 1; moving
  // hands over the pointers without copying the vectors.
  for (integer k = 1; k <= c; ++k) (*v)(k) = std::move(points[static_cast<std::size_t>(k - 1)]);
  return v;
}

}  // namespace

void put(file_type& file, const vector& p) {
  // Runs over the vector's own index range, so a point need not start at 1; the entry at p.last()
  // is taken as the lifting, whatever the length.
  for (integer i = p.first(); i <= p.last(); ++i) {
    text_files::put(file, ' ');
    if (i < p.last())
      sfio::put(file, p(i), 1, 1, 0);
    else
      sfio::put(file, p(i));
  }
}

void put(file_type& file, const point_list& l) {
  for (const auto& v : items(l)) twin::put_point_line(file, *v);
}

// An empty list still gives its empty line, so the k-th empty line closes the k-th list.
void put(file_type& file, const array_of_lists& a) {
  for (const point_list& l : a) {
    put(file, l);
    text_files::new_line(file);
  }
}

void put(const vector& p) { put(text_files::current_output(), p); }
void put(const point_list& l) { put(text_files::current_output(), l); }
void put(const array_of_lists& a) { put(text_files::current_output(), a); }

void put(file_type& file, integer n, const integer_vector& mix, const mixed_cell& c) {
  gio::put<twin, mixed_cell>(file, n, mix, c);
}
void put(file_type& file, integer n, const integer_vector& mix, const mixed_subdivision& s) {
  gio::put<twin, mixed_cell>(file, n, mix, s);
}
void put(integer n, const integer_vector& mix, const mixed_cell& c) {
  put(text_files::current_output(), n, mix, c);
}
void put(integer n, const integer_vector& mix, const mixed_subdivision& s) {
  put(text_files::current_output(), n, mix, s);
}

void get(file_type& file, integer n, integer r, mixed_cell& c) {
  gio::line_reader in(file);
  gio::get_cell<twin, mixed_cell>(in, n, r, c, 0);
}
void get(integer n, integer r, mixed_cell& c) { get(text_files::current_input(), n, r, c); }
mixed_subdivision get(file_type& file, integer& n, integer& r, integer_vector& mix) {
  gio::line_reader in(file);
  return gio::get_subdivision<twin, mixed_cell>(in, 0, n, r, mix);
}
mixed_subdivision get(integer& n, integer& r, integer_vector& mix) {
  return get(text_files::current_input(), n, r, mix);
}

// The number r serves only for the check against mix; the generic writer gets mix alone.
void write_dimensions(file_type& file, integer n, integer r, const integer_vector& mix,
                      integer cells) {
  require(mix.last() == r, "a type of mixture of another length than r");
  // Also keeps a count apart from -1, the value by which the other form asks for no count line.
  require(cells >= 0, "a negative number of cells");
  gio::put_dimensions(file, n, mix, cells);
}
void write_dimensions(file_type& file, integer n, integer r, const integer_vector& mix) {
  require(mix.last() == r, "a type of mixture of another length than r");
  gio::put_dimensions(file, n, mix, -1);
}

void read_dimensions(file_type& file, integer& n, integer& r, integer& cells, integer_vector& mix,
                     bool& fail) {
  // The shorter form resets fail and reports its own failure, so returning at once avoids a second
  // message and leaves cells as it was.
  read_dimensions(file, n, r, mix, fail);
  if (fail) return;
  try {
    // A second line_reader takes over here, so the first one must have left the file just behind
    // the last entry of mix.
    gio::line_reader in(file);
    cells = in.get_integer();
  } catch (...) {
    report("An exception occurred when reading the dimensions.");
    fail = true;
  }
}

void read_dimensions(file_type& file, integer& n, integer& r, integer_vector& mix, bool& fail) {
  fail = false;
  try {
    gio::line_reader in(file);
    n = gio::get_size(in, max_dimension, "the dimension");
    r = gio::get_size(in, max_dimension, "the number of supports");
    // The new vector replaces mix before its entries are read: with r = 2 and a failure at the
    // second number, mix has length 2 and only its first entry comes from the file.
    mix = integer_vector(1, r);
    for (integer& x : mix) x = in.get_integer();
  } catch (...) {
    report("An exception occurred when reading the dimensions.");
    fail = true;
  }
}

void read_next(file_type& file, integer n, integer r, mixed_cell& c, bool& fail) {
  fail = false;
  try {
    // A normal has n+1 entries, so n must stay strictly below max_dimension, while r may equal it.
    // The check stands inside the try so that bad arguments also end in the message and the flag.
    if (n < 0 || n >= max_dimension || r < 0 || r > max_dimension)
      throw data_error("dimensions out of range for a cell");
    gio::line_reader in(file);
    gio::get_cell<twin, mixed_cell>(in, n, r, c, 0);
  } catch (...) {
    report("An exception occurred while reading a mixed cell.");
    fail = true;
  }
}

void write_lifted_supports(file_type& file, const standard_floating_vecvecs::array_of_vecvecs& s) {
  for (const auto& support : s) {
    // Taking last() as the count relies on supports indexed from 1. A null support is written as
    // count 0, and so comes back as an empty vecvec.
    const integer count = support ? support->last() : 0;
    gio::put_integer_line(file, count);
    if (!support) continue;
    for (const auto& p : *support) {
      // The count is already in the file, so leaving out a null point would make a reader take
      // later numbers for the missing one.
      require(p != nullptr, "a lifted support with a null point");
      twin::put_point_line(file, *p);
    }
  }
}

void read_lifted_supports(file_type& file, integer n,
                          standard_floating_vecvecs::array_of_vecvecs& s, bool& fail) {
  fail = false;
  try {
    if (n < 0 || n >= max_dimension) throw data_error("the dimension out of range");
    gio::line_reader in(file);
    // The caller sets the index range of s, which tells how many supports are read. Entries are
    // replaced one by one, so those read before a failure stay in s.
    for (auto& support : s) {
      const integer count = in.get_integer();
      support = get_points(in, n, count < 0 ? 0 : count);
    }
  } catch (...) {
    report("An exception occurred when reading the lifted point sets.");
    fail = true;
  }
}

integer put_user(file_type& file, integer n, const integer_vector& mix, mixed_cell& c) {
  return gio::put_user<twin, mixed_cell>(file, n, mix, c);
}
integer put_user(file_type& file, integer n, const integer_vector& mix, mixed_subdivision& s) {
  return gio::put_user<twin, mixed_cell>(file, n, mix, s, full_stop);
}
integer put_user(integer n, const integer_vector& mix, mixed_cell& c) {
  return put_user(text_files::current_output(), n, mix, c);
}
integer put_user(integer n, const integer_vector& mix, mixed_subdivision& s) {
  return put_user(text_files::current_output(), n, mix, s);
}

void put_user(file_type& file, integer n, double b, const integer_vector& mix, mixed_subdivision& s,
              integer& mv, integer& smv, integer& tmv) {
  using arithmetic = standard_integer_linear_solvers::arithmetic;
  // The sums are kept in locals and handed over at the end, so an exception on the way leaves mv,
  // smv and tmv unchanged.
  integer m = 0, sm = 0, t = 0;
  gio::put_user<twin, mixed_cell>(
      file, n, mix, s, [&](file_type& f, const mixed_cell& c, integer vol) {
        t = arithmetic::plus(t, vol);
        // The three sums are nested: an original cell counts in all of them, a stable one in sm
        // and t, a superfluous one in t only. Volumes 4 (original), 2 (stable) and 1 (superfluous)
        // give m = 4, sm = 6 and t = 7.
        if (floating_mixed_subdivisions::is_original(c, b)) {
          m = arithmetic::plus(m, vol);
          sm = arithmetic::plus(sm, vol);
          text_files::put(f, " original.");
        } else if (floating_mixed_subdivisions::is_stable(*c.nor, b, *c.pts)) {
          sm = arithmetic::plus(sm, vol);
          text_files::put(f, " stable.");
        } else {
          text_files::put(f, " superfluous.");
        }
      });
  mv = m;
  smv = sm;
  tmv = t;
}

namespace {

namespace fms = floating_mixed_subdivisions;

void put_labels(file_type& file, const integer_vector& labels) {
  // As with supports, last() is the count only for labels indexed from 1; with no labels, the
  // count 0 is still followed by an empty line.
  gio::put_integer_line(file, labels.last());
  for (const integer k : labels) {
    text_files::put(file, ' ');
    standard_integer_numbers_io::put(file, k);
  }
  text_files::new_line(file);
}

// A count of what is read next: data_error when negative.
integer get_count(gio::line_reader& in) {
  const integer c = in.get_integer();
  // Stricter than read_lifted_supports, which takes a negative count as zero.
  if (c < 0) throw data_error("a negative count in a labelled subdivision");
  return c;
}

// Declared ahead because the two readers call each other: a cell reads its refinement as a
// subdivision, which reads its cells. The pointer outer carries the sizes a refinement has to
// match and is null at the top.
void get_labelled_subdivision(gio::line_reader& in, integer depth, mixed_sublabeling& s, integer& n,
                              integer& r, integer_vector& mix, const gio::enclosing* outer);

// A labelled cell; its refinement with the n, r and (when not null) the
// type of mixture mix of the cell's subdivision.
void get_labelled_cell(gio::line_reader& in, integer n, integer r, mixed_labels& m, integer depth,
                       const integer_vector* mix) {
  if (n < 0 || n >= max_dimension || r < 0 || r > max_dimension)
    throw data_error("dimensions out of range for a labelled cell");
  // Bounds the recursion, so a long chain of refinements in the input ends in an error and not in
  // an exhausted stack. The outermost cell has depth 0.
  if (depth > max_nesting) throw data_error("refinements nested too deeply in a subdivision");
  // Everything is read into result first, so m keeps its old value when reading fails.
  mixed_labels result;
  try {
    result.nor = std::make_shared<vector>(gio::get_vector<twin, vector>(in, n + 1));
    result.lab = std::make_shared<standard_integer_vecvecs::vecvec>(1, r);
    for (integer i = 1; i <= r; ++i) {
      const integer c = get_count(in);
      // Labels are gathered before the vector 1..c is made, so a huge count with few numbers
      // behind it fails on reading and not on allocating.
      std::vector<integer> labels;
      for (integer k = 0; k < c; ++k) labels.push_back(in.get_integer());
      auto v = std::make_shared<integer_vector>(1, c);
      for (integer k = 1; k <= c; ++k) (*v)(k) = labels[static_cast<std::size_t>(k - 1)];
      (*result.lab)(i) = std::move(v);
    }
    // Any nonzero number announces a refinement, though put writes 1.
    if (in.get_integer() != 0) {
      auto sub = std::make_shared<mixed_sublabeling>();
      // These receive the refinement's own sizes, which are not kept once it has been read.
      integer sn = 0, sr = 0;
      integer_vector smix;
      const gio::enclosing outer{n, r, mix};
      get_labelled_subdivision(in, depth + 1, *sub, sn, sr, smix, &outer);
      result.sub = std::move(sub);
    }
  } catch (...) {
    fms::clear(result);
    throw;
  }
  // The old contents are released only now that the new cell is complete.
  fms::clear(m);
  m = std::move(result);
}

void get_labelled_subdivision(gio::line_reader& in, integer depth, mixed_sublabeling& s, integer& n,
                              integer& r, integer_vector& mix, const gio::enclosing* outer) {
  // The dimensions go straight into the caller's variables, so they may change even when a later
  // failure leaves s untouched.
  gio::get_dimensions(in, n, r, mix, outer);
  if (n >= max_dimension) throw data_error("the dimension out of range in a subdivision");
  mixed_sublabeling result;
  try {
    result.pts = std::make_shared<standard_floating_vecvecs::array_of_vecvecs>(1, r);
    for (integer i = 1; i <= r; ++i) {
      (*result.pts)(i) = get_points(in, n, get_count(in));
    }
    const integer cells = get_count(in);
    fms::lists_of_mixed_labels::list last;
    for (integer k = 0; k < cells; ++k) {
      mixed_labels m;
      // The depth is passed on unchanged, since it grows only where a cell opens a refinement; the
      // address of mix lets that refinement be compared with this subdivision.
      get_labelled_cell(in, n, r, m, depth, &mix);
      gl::append(result.cells, last, m);
    }
  } catch (...) {
    fms::clear(result);
    throw;
  }
  fms::clear(s);
  s = std::move(result);
}

}  // namespace

void put(file_type& file, integer n, const integer_vector& mix, const mixed_labels& m) {
  require(m.nor != nullptr && m.lab != nullptr, "a labelled cell without normal or labels");
  twin::put_normal(file, *m.nor);
  for (const auto& labels : *m.lab) {
    require(labels != nullptr, "a component without labels");
    put_labels(file, *labels);
  }
  if (!m.sub) {
    gio::put_integer_line(file, 0);
  } else {
    // The refinement repeats n and mix of its enclosing subdivision, which is what the reader
    // demands of it.
    gio::put_integer_line(file, 1);
    put(file, n, mix, *m.sub);
  }
}

void put(file_type& file, integer n, const integer_vector& mix, const mixed_sublabeling& s) {
  // The -1 holds back the count of cells, because the points come between the type of mixture and
  // that count.
  gio::put_dimensions(file, n, mix, -1);
  if (s.pts) write_lifted_supports(file, *s.pts);
  gio::put_integer_line(file, static_cast<integer>(gl::length_of(s.cells)));
  for (const auto& c : items(s.cells)) put(file, n, mix, c);
}

void get(file_type& file, integer n, integer r, mixed_labels& m) {
  gio::line_reader in(file);
  // A cell read on its own has no known type of mixture, hence the null pointer; a refinement
  // inside it is then held to n and r alone.
  get_labelled_cell(in, n, r, m, 0, nullptr);
}

void get(file_type& file, mixed_sublabeling& s, integer& n, integer& r, integer_vector& mix) {
  gio::line_reader in(file);
  get_labelled_subdivision(in, 0, s, n, r, mix, nullptr);
}

// The number k appears only in the message and does not select a cell.
void read_next(file_type& file, integer n, integer r, integer k, mixed_labels& m, bool& fail) {
  fail = false;
  try {
    gio::line_reader in(file);
    get_labelled_cell(in, n, r, m, 0, nullptr);
  } catch (...) {
    text_files::file_type& out = text_files::current_output();
    text_files::put(out, "An exception occurred when reading cell ");
    standard_integer_numbers_io::put(out, k);
    text_files::put_line(out, ".");
    fail = true;
  }
}

}  // namespace quellix::floating_mixed_subdivisions_io
