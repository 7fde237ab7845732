/*
 * Checks that mixed subdivisions survive the trip to text and back, with floating and with integer
 * coordinates, and that malformed text is refused. The tests build small cells by hand, let
 * written catch what a writer puts into a file, and open that text again as a file for the reader.
 * The header with dimension, supports, mixture and cell count has to be read before the cells. The
 * later tests cover the format for people, whose writers also compute volumes and may store
 * refinements in the subdivision. Cells are released by explicit clear calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../common/text_capture.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"

namespace test_mixed_subdivisions_io {

using namespace quellix_test;
using quellix::data_error;
namespace fio = quellix::floating_mixed_subdivisions_io;
namespace iio = quellix::integer_mixed_subdivisions_io;
namespace fms = quellix::floating_mixed_subdivisions;
namespace ims = quellix::integer_mixed_subdivisions;
namespace gl = quellix::generic_lists;
namespace lfv = quellix::lists_of_floating_vectors;
namespace tf = quellix::text_files;
using fvector = quellix::standard_floating_vectors::vector;
using fpoint = std::vector<double>;
using text_capture::written;

// The normal (-1, -2, 1) has inner product 0 with each of the three points, for instance -2 * 1 +
// 1 * 2 = 0 for (0, 1, 2). Three points are one more than the mixture 2 used with it, so the cell
// is fine. The caller has to clear the result.
fms::mixed_subdivision one_cell_subdivision() {
  fms::mixed_subdivision s, last;
  gl::append(s, last, floating_cell({-1.0, -2.0, 1.0}, {{{0, 0, 0}, {1, 0, 1}, {0, 1, 2}}}));
  return s;
}

// The subdivision that text holds, read by the plain reader.
fms::mixed_subdivision read_floating(const std::string& text, integer& n, integer& r,
                                     ivector& mix) {
  tf::file_type f;
  tf::open_string(f, text);
  return fio::get(f, n, r, mix);
}

TEST(mixed_subdivisions_io, machine_format_of_one_fine_cell) {
  fms::mixed_subdivision s = one_cell_subdivision();
  const std::string text = written([&](tf::file_type& f) { fio::put(f, 2, vec({2}), s); });
  EXPECT_EQ(text, text_capture::golden("mixed_subdivision_machine_format.expected"));
  integer n = 0, r = 0;
  ivector mix;
  fms::mixed_subdivision back = read_floating(text, n, r, mix);
  EXPECT_EQ(n, 2);
  // r is the length of the type of mixture: one distinct support, used twice, gives r = 1 and mix
  // = (2).
  EXPECT_EQ(r, 1);
  EXPECT_EQ(entries(mix), (point{2}));
  EXPECT_TRUE(fms::equal(back, s));
  // the normal on one line reads the same
  std::string one_line = text;
  one_line.replace(one_line.find("-1.00000000000000E+00\n-2"), 42,
                   "-1.00000000000000E+00 -2.00000000000000E+00");
  fms::mixed_subdivision again = read_floating(one_line, n, r, mix);
  EXPECT_TRUE(fms::equal(again, s));
  for (auto* x : {&s, &back, &again}) fms::deep_clear(*x);
}

TEST(mixed_subdivisions_io, empty_subdivisions_and_point_lines) {
  const std::string text = written([&](tf::file_type& f) {
    fio::put(f, 3, vec({1, 2}), fms::mixed_subdivision());
  });
  EXPECT_EQ(text, "3\n2\n 1 2\n0\n");
  integer n = 0, r = 0;
  ivector mix;
  EXPECT_TRUE(gl::is_null(read_floating(text, n, r, mix)));
  EXPECT_EQ(entries(mix), (point{1, 2}));
  // The last coordinate is written in full precision, the others in short form. Two blanks precede
  // 2.50000000000000E-01, the separator and the place of a sign; in the next check the minus of
  // -0.5 takes that second place.
  EXPECT_EQ(written([](tf::file_type& f) {
              fio::put(f, floating_vec({1, 0, 2, 0.25}));
            }),
            " 1.0 0.0 2.0  2.50000000000000E-01");
  EXPECT_EQ(written([](tf::file_type& f) {
              fio::put(f, floating_vec({-1, 3, -0.5}));
            }),
            " -1.0 3.0 -5.00000000000000E-01");
  EXPECT_EQ(written([](tf::file_type& f) {
              fio::write_dimensions(f, 3, 2, vec({1, 2}), 7);
            }),
            "3\n2\n 1 2\n7\n");
  EXPECT_EQ(written([](tf::file_type& f) {
              fio::write_dimensions(f, 3, 2, vec({1, 2}));
            }),
            "3\n2\n 1 2\n");
}

TEST(mixed_subdivisions_io, refinements_nest_and_read_back) {
  fms::mixed_subdivision s = one_cell_subdivision();
  // c is a copy of the head, so the refinement given to it reaches s only through set_head.
  fms::mixed_cell c = gl::head_of(s);
  c.sub = std::make_shared<fms::mixed_subdivision>(one_cell_subdivision());
  gl::set_head(s, c);
  const std::string text = written([&](tf::file_type& f) { fio::put(f, 2, vec({2}), s); });
  const std::string inner = written([&](tf::file_type& f) { fio::put(f, 2, vec({2}), *c.sub); });
  // A refined cell ends with the flag 1 on a line of its own, followed by the refinement as a
  // complete subdivision with its own header. The 2 is the length of the flag and its line end.
  EXPECT_EQ(text.substr(text.size() - inner.size() - 2), "1\n" + inner);
  integer n = 0, r = 0;
  ivector mix;
  fms::mixed_subdivision back = read_floating(text, n, r, mix);
  ASSERT_NE(gl::head_of(back).sub, nullptr);
  EXPECT_TRUE(fms::equal(back, s) || fms::equal(*gl::head_of(back).sub, *c.sub));
  EXPECT_TRUE(fms::equal(*gl::head_of(back).sub, *c.sub));
  // a flag other than 0 or 1 counts as 1; a nested subdivision of no cells
  // is no refinement
  std::string flag7 = text;
  flag7.replace(text.size() - inner.size() - 2, 1, "7");
  fms::mixed_subdivision seven = read_floating(flag7, n, r, mix);
  EXPECT_TRUE(fms::equal(*gl::head_of(seven).sub, *c.sub));
  const std::string empty_inner = written([](tf::file_type& f) {
    fms::mixed_subdivision nothing;
    fio::put(f, 2, vec({2}), nothing);
  });
  // The cut comes after the flag line, so the flag still says 1 while the subdivision behind it
  // has 0 cells. The reader leaves sub null rather than pointing to an empty list.
  const std::string with_empty = text.substr(0, text.size() - inner.size()) + empty_inner;
  fms::mixed_subdivision none = read_floating(with_empty, n, r, mix);
  EXPECT_EQ(gl::head_of(none).sub, nullptr);
  for (auto* x : {&s, &back, &seven, &none}) fms::deep_clear(*x);
}

TEST(mixed_subdivisions_io, readers_bound_what_a_file_asks_for) {
  integer n = 0, r = 0;
  ivector mix;
  // Three sizes out of range: a negative dimension, the largest 32-bit integer as dimension, for
  // which n + 1 coordinates can no longer be counted in 32 bits, and a negative number of
  // supports.
  EXPECT_THROW(read_floating("-1\n1\n 2\n0\n", n, r, mix), data_error);
  EXPECT_THROW(read_floating("2147483647\n1\n 2\n0\n", n, r, mix), data_error);
  EXPECT_THROW(read_floating("2\n-3\n", n, r, mix), data_error);
  // every cell refined by one more cell, deeper than the limit
  std::string deep;
  // One level of nesting is a header of dimension 1, one support, mixture 1 and one cell, then
  // that cell: the normal (0, 1), two points, and the flag 1, which makes the next header its
  // refinement.
  const std::string header = "1\n1\n 1\n1\n";
  const std::string cell = " 0.0E+00\n 1.0E+00\n2\n 0.0 0.0E+00\n 1.0 0.0E+00\n1\n";
  // Both ends of the loop are included, which makes max_nesting + 2 levels. The empty subdivision
  // appended next completes the text, so the depth is what is refused and not a missing end.
  for (integer k = 0; k <= fio::max_nesting + 1; ++k) deep += header + cell;
  deep += "1\n1\n 1\n0\n";
  EXPECT_THROW(read_floating(deep, n, r, mix), data_error);
  {
    tf::file_type f;
    // read_next expects the header to be consumed already and gets the dimension and the number of
    // supports as arguments, hence the cut. Unlike get, it turns the error into a message and sets
    // fail.
    tf::open_string(f, deep.substr(header.size()));
    fms::mixed_cell c;
    bool fail = false;
    const std::string said = text_capture::messages([&] { fio::read_next(f, 1, 1, c, fail); });
    EXPECT_TRUE(fail);
    EXPECT_EQ(said, "An exception occurred while reading a mixed cell.\n");
  }
  // within the limit the same nesting reads
  std::string shallow;
  for (integer k = 0; k < 3; ++k) shallow += header + cell;
  shallow += "1\n1\n 1\n0\n";
  fms::mixed_subdivision s = read_floating(shallow, n, r, mix);
  ASSERT_NE(gl::head_of(s).sub, nullptr);
  fms::deep_clear(s);
  // the end of the file inside a cell
  EXPECT_THROW(read_floating("1\n1\n 1\n1\n 0.0\n", n, r, mix), quellix::end_error);
}

TEST(mixed_subdivisions_io, incremental_readers_report_failures) {
  {
    tf::file_type f;
    // The text breaks off before the type of mixture. What was read until then stays in the
    // parameters, so n is 4 and r is 2 although the call fails.
    tf::open_string(f, "4\n2\n");
    integer n = 0, r = 0, cells = -1;
    ivector mix;
    bool fail = false;
    const std::string said =
        text_capture::messages([&] { fio::read_dimensions(f, n, r, cells, mix, fail); });
    EXPECT_TRUE(fail);
    EXPECT_EQ(said, "An exception occurred when reading the dimensions.\n");
    EXPECT_EQ(n, 4);
    EXPECT_EQ(r, 2);
  }
  {
    fms::mixed_subdivision s = one_cell_subdivision();
    const std::string text = written([&](tf::file_type& f) { fio::put(f, 2, vec({2}), s); });
    tf::file_type f;
    tf::open_string(f, text);
    integer n = 0, r = 0, cells = 0;
    ivector mix;
    // fail goes in as true, so the check below holds only if a successful read sets it to false.
    bool fail = true;
    EXPECT_EQ(text_capture::messages([&] { fio::read_dimensions(f, n, r, cells, mix, fail); }), "");
    EXPECT_FALSE(fail);
    EXPECT_EQ(cells, 1);
    fms::mixed_cell c;
    // Reading continues where read_dimensions stopped in the same file, with the n and r found
    // there, so the two calls cannot change places.
    fio::read_next(f, n, r, c, fail);
    EXPECT_FALSE(fail);
    EXPECT_TRUE(fms::equal(c, gl::head_of(s)));
    fms::deep_clear(c);
    fms::deep_clear(s);
  }
  {
    quellix::standard_floating_vecvecs::array_of_vecvecs lifted(1, 2);
    lifted(1) = std::make_shared<quellix::standard_floating_vecvecs::vecvec>(1, 2);
    (*lifted(1))(1) = std::make_shared<fvector>(floating_vec({0, 0, 1.5}));
    (*lifted(1))(2) = std::make_shared<fvector>(floating_vec({1, 0, 0}));
    lifted(2) = std::make_shared<quellix::standard_floating_vecvecs::vecvec>(1, 1);
    (*lifted(2))(1) = std::make_shared<fvector>(floating_vec({0, 2, -3}));
    // A support is written as its number of points and then the points, with no line for the
    // number of supports. The reader is therefore told 2 as an argument and fills an array that
    // already has the range 1..2.
    const std::string text =
        written([&](tf::file_type& f) { fio::write_lifted_supports(f, lifted); });
    EXPECT_EQ(text,
              "2\n 0.0 0.0  1.50000000000000E+00\n 1.0 0.0  0.00000000000000E+00\n"
              "1\n 0.0 2.0 -3.00000000000000E+00\n");
    tf::file_type f;
    tf::open_string(f, text);
    quellix::standard_floating_vecvecs::array_of_vecvecs back(1, 2);
    bool fail = true;
    fio::read_lifted_supports(f, 2, back, fail);
    EXPECT_FALSE(fail);
    ASSERT_EQ(back(1)->last(), 2);
    EXPECT_EQ(back(2)->last(), 1);
    EXPECT_EQ((*(*back(2))(1))(3), -3.0);
    tf::file_type short_file;
    // Two points are announced and one follows, so the file ends inside the first support.
    tf::open_string(short_file, "2\n 0.0 0.0 1.5\n");
    EXPECT_EQ(text_capture::messages([&] { fio::read_lifted_supports(short_file, 2, back, fail); }),
              "An exception occurred when reading the lifted point sets.\n");
    EXPECT_TRUE(fail);
  }
}

// An integer cell of the normal and one component of points.
ims::mixed_cell integer_cell(const point& normal, const std::vector<point>& points) {
  ims::mixed_cell c;
  c.nor = std::make_shared<ivector>(vec(normal));
  c.pts = std::make_shared<quellix::arrays_of_integer_vector_lists::array_of_lists>(1, 1);
  (*c.pts)(1) = list_of(points);
  return c;
}

ims::mixed_subdivision integer_one_cell_subdivision() {
  ims::mixed_subdivision s, last;
  gl::append(s, last, integer_cell({-1, -2, 1}, {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}}));
  return s;
}

TEST(mixed_subdivisions_io, integer_machine_format) {
  ims::mixed_subdivision s = integer_one_cell_subdivision();
  const std::string text = written([&](tf::file_type& f) { iio::put(f, 2, vec({2}), s); });
  // After the header 2, 1, 2, 1 come the normal, the number of points, the three points and the
  // flag 0 for no refinement. The integer normal stands on one line, where the floating writer
  // starts a new line for each component.
  EXPECT_EQ(text, "2\n1\n 2\n1\n -1 -2 1\n3\n 0 0 0\n 1 0 1\n 0 1 2\n0\n");
  tf::file_type f;
  tf::open_string(f, text);
  integer n = 0, r = 0;
  ivector mix;
  ims::mixed_subdivision back = iio::get(f, n, r, mix);
  EXPECT_TRUE(ims::equal(back, s));
  tf::file_type bad;
  tf::open_string(bad, "-1\n");
  EXPECT_THROW(iio::get(bad, n, r, mix), data_error);
  ims::deep_clear(s);
  ims::deep_clear(back);
}

// The text of what one reader read, written by its writer: Form gives the
// reader and the writer of one machine format and the release of what they
// hold.
using round_trip = std::function<std::string(const std::string&)>;

// Dimension and mixture for writing are those just read, so the result also shows what the reader
// made of the header. If get throws, the exception leaves before put and clear are reached.
template <class Form>
std::string round_of(const std::string& text) {
  tf::file_type f;
  tf::open_string(f, text);
  integer n = 0, r = 0;
  ivector mix;
  auto s = Form::get(f, n, r, mix);
  const std::string back = written([&](tf::file_type& g) { Form::put(g, n, mix, s); });
  Form::clear(s);
  return back;
}

struct integer_form {
  static ims::mixed_subdivision get(tf::file_type& f, integer& n, integer& r, ivector& mix) {
    return iio::get(f, n, r, mix);
  }
  static void put(tf::file_type& f, integer n, const ivector& mix,
                  const ims::mixed_subdivision& s) {
    iio::put(f, n, mix, s);
  }
  static void clear(ims::mixed_subdivision& s) { ims::deep_clear(s); }
};
struct floating_form {
  static fms::mixed_subdivision get(tf::file_type& f, integer& n, integer& r, ivector& mix) {
    return fio::get(f, n, r, mix);
  }
  static void put(tf::file_type& f, integer n, const ivector& mix,
                  const fms::mixed_subdivision& s) {
    fio::put(f, n, mix, s);
  }
  static void clear(fms::mixed_subdivision& s) { fms::deep_clear(s); }
};
// The labelled reader fills a parameter instead of returning its result, so get wraps it to fit
// round_of. The release here is clear, not deep_clear.
struct labelled_form {
  static fms::mixed_sublabeling get(tf::file_type& f, integer& n, integer& r, ivector& mix) {
    fms::mixed_sublabeling s;
    fio::get(f, s, n, r, mix);
    return s;
  }
  static void put(tf::file_type& f, integer n, const ivector& mix,
                  const fms::mixed_sublabeling& s) {
    fio::put(f, n, mix, s);
  }
  static void clear(fms::mixed_sublabeling& s) { fms::clear(s); }
};

const round_trip integer_round = round_of<integer_form>;
const round_trip floating_round = round_of<floating_form>;
const round_trip labelled_round = round_of<labelled_form>;

// A refinement is written with the dimension and the type of mixture of the
// subdivision it refines, so a refinement whose header declares others is
// refused at reading, with the line of the first number that differs: an
// integer subdivision whose cell's refinement has the normal 0, a labelled
// one whose last line has no line end, a floating one whose type of
// mixture is an empty line, and refinements of another number of supports
// or type of mixture. The same refinements with the header of their
// subdivision read back as they are written.
TEST(mixed_subdivisions_io, a_refinement_reads_back_as_written_or_is_refused_with_its_line) {
  struct refused {
    std::string text;
    round_trip read;
    const char* message;
  };
  const std::string flat = "1\n1\n 1\n1\n 0.0\n 1.0\n0\n1\n";  // a cell, then its refinement
  const refused cases[] = {
      {"2 1 1\n1\n0\n0\n1\n2 0 0 0 0 0\n2 1 0\n1\n2\n1 0 1 0 1 0 1 1\n1\n0\n0\n0\n", integer_round,
       "line 7: the refinement's dimension 0 is not its subdivision's 2"},
      {"1 0\n1\n0 0\n1\n0\n1\n2 0 0", labelled_round,
       "line 5: the refinement's dimension 0 is not its subdivision's 1"},
      {"1\n0\n\n1\n0\n0\n1\n0\n1\n2\n1\n0\n1\n0\n0\n", floating_round,
       "line 8: the refinement's dimension 0 is not its subdivision's 1"},
      {flat + "1\n2\n 1 1\n0\n", floating_round,
       "line 10: the refinement's number of supports 2 is not its subdivision's 1"},
      {flat + "1\n1\n 3\n0\n", floating_round,
       "line 11: the refinement's entry 1 of the type of mixture 3 is not its subdivision's 1"},
  };
  for (const refused& c : cases) {
    try {
      c.read(c.text);
      ADD_FAILURE() << c.text << "read";
    } catch (const data_error& e) {
      EXPECT_STREQ(e.what(), c.message) << c.text;
    }
  }
  const std::pair<std::string, round_trip> kept[] = {
      {flat + "1\n1\n 1\n1\n 0.0\n 1.0\n0\n0\n", floating_round},
      {"1\n1\n 1\n1\n 0 1\n1\n 0 0\n1\n1\n1\n 1\n1\n 0 1\n0\n0\n", integer_round},
      {"1\n1\n 1\n1\n 0.0 0.0\n1\n 0.0\n 1.0\n1\n 1\n1\n"
       "1\n1\n 1\n1\n 0.0 0.0\n1\n 0.0\n 1.0\n1\n 1\n0\n",
       labelled_round},
  };
  for (const auto& [text, read] : kept) {
    // The given texts need not be laid out as the writer does it, so the first pass is not
    // compared with its input but with a second pass over its own output, which must change
    // nothing.
    const std::string once = read(text);
    EXPECT_EQ(read(once), once) << text;
    // The pattern is the flag 1 and the refinement's header of dimension 1, one support and
    // mixture 1. The outer header cannot match, since no line end precedes it.
    EXPECT_NE(once.find("\n1\n1\n1\n 1\n"), std::string::npos) << once;  // the refinement
  }
}

TEST(mixed_subdivisions_user_format, volumes_refinements_and_marks) {
  // the integer user format of one fine cell
  ims::mixed_subdivision s = integer_one_cell_subdivision();
  integer mv = -1;
  // put_user writes and returns the total volume in one call. The value -1 set before is no
  // volume, so it shows that mv is assigned. The cell's edges (1, 0) and (0, 1) have determinant
  // 1.
  EXPECT_EQ(written([&](tf::file_type& f) { mv = iio::put_user(f, 2, vec({2}), s); }),
            text_capture::golden("mixed_subdivision_integer_user_format.expected"));
  EXPECT_EQ(mv, 1);
  ims::deep_clear(s);
  // an empty subdivision: the four header lines and 0
  fms::mixed_subdivision none;
  mv = -1;
  EXPECT_EQ(written([&](tf::file_type& f) {
              mv = fio::put_user(f, 3, vec({1, 2}), none);
            }),
            "Dimension without lifting : 3\nNumber of different supports : 2\n"
            "Type of mixture :  1 2\nThe cells in the subdivision :\n");
  EXPECT_EQ(mv, 0);
}

// Four points are one more than a fine cell has for the mixture 2, so the volume has to come from
// a refinement. The unit square has area 1 and counts as 2! * 1 = 2. The results are carried out
// in text, mv and kept, because s has another type in each branch.
TEST(mixed_subdivisions_user_format, a_cell_that_is_not_fine_is_written_with_its_refinement) {
  for (const bool floating : {true, false}) {
    SCOPED_TRACE(floating ? "floating" : "integer");
    std::string text;
    integer mv = -1;
    bool kept = false;
    if (floating) {
      fms::mixed_subdivision s, last;
      gl::append(s, last, floating_cell({0, 0, 1}, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}}));
      text = written([&](tf::file_type& f) { mv = fio::put_user(f, 2, vec({2}), s); });
      // This has to be looked up before deep_clear releases the cell. It is true if put_user
      // stored the refinement it computed in the subdivision passed to it.
      kept = gl::head_of(s).sub != nullptr && !gl::is_null(*gl::head_of(s).sub);
      fms::deep_clear(s);
    } else {
      ims::mixed_subdivision s, last;
      gl::append(s, last, integer_cell({0, 0, 1}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
      text = written([&](tf::file_type& f) { mv = iio::put_user(f, 2, vec({2}), s); });
      kept = gl::head_of(s).sub != nullptr && !gl::is_null(*gl::head_of(s).sub);
      ims::deep_clear(s);
    }
    EXPECT_EQ(mv, 2);
    EXPECT_TRUE(kept) << "the subdivision keeps the refinement";
    const auto at = text.find(" with refinement : \nDimension without lifting : 2\n");
    ASSERT_NE(at, std::string::npos) << text;
    // The points of the cell come first, then its refinement, and the line with the volume closes
    // the text.
    EXPECT_LT(text.find("  component 1 with 4 points :"), at);
    EXPECT_EQ(text.substr(text.size() - 16), "==> Volume : 2.\n");
  }
}

TEST(mixed_subdivisions_user_format, marked_cells_and_their_sums) {
  // The second and third cell have a point with the lifting b. In one unknown the volume is the
  // distance between the two points: 2 - 1 = 1, 0 - (-1) = 1 and 3 - 0 = 3.
  constexpr double b = 10.0;
  fms::mixed_subdivision s, last;
  gl::append(s, last, floating_cell({3.0, 1.0}, {{{1.0, 0.0}, {2.0, 3.0}}}));
  gl::append(s, last, floating_cell({-b, 1.0}, {{{0.0, b}, {-1.0, 0.0}}}));
  gl::append(s, last, floating_cell({b, 1.0}, {{{0.0, b}, {3.0, 0.0}}}));
  integer mv = -1, smv = -1, tmv = -1;
  EXPECT_EQ(written([&](tf::file_type& f) { fio::put_user(f, 1, b, vec({1}), s, mv, smv, tmv); }),
            text_capture::golden("mixed_subdivision_marked_user_format.expected"));
  // The sums nest: mv has one cell of volume 1, smv adds the cell of volume 3 to reach 4, and tmv
  // adds the other cell of volume 1 to reach 5.
  EXPECT_EQ(mv, 1);
  EXPECT_EQ(smv, 4);
  EXPECT_EQ(tmv, 5);
  fms::deep_clear(s);
  // a cell that is original and stable is marked original and counts in
  // all three sums
  fms::mixed_subdivision one, one_last;
  // Both points have inner product 1 with the normal (0.5, 1), as 0.5 * 0 + 1 = 1 and 0.5 * 2 + 0
  // = 1, and neither is lifted to b. The volume is 2.
  gl::append(one, one_last, floating_cell({0.5, 1.0}, {{{0.0, 1.0}, {2.0, 0.0}}}));
  ASSERT_TRUE(fms::is_stable(*gl::head_of(one).nor, b, *gl::head_of(one).pts));
  const std::string text =
      written([&](tf::file_type& f) { fio::put_user(f, 1, b, vec({1}), one, mv, smv, tmv); });
  EXPECT_NE(text.find("==> Volume : 2 original.\n"), std::string::npos);
  EXPECT_EQ(mv, 2);
  EXPECT_EQ(smv, 2);
  EXPECT_EQ(tmv, 2);
  fms::deep_clear(one);
}

// The liftings are random, so the seed is set anew before each call. Only then do the two forms
// with a lifting parameter lift alike and give equal lists.
TEST(mixed_subdivisions_user_format, mixed_volume_with_a_file_reports_the_same_volume) {
  namespace mvc = quellix::mixed_volume_computation;
  namespace rn = quellix::standard_random_numbers;
  namespace aivl = quellix::arrays_of_integer_vector_lists;
  aivl::array_of_lists supports(1, 2);
  supports(1) = list_of({{0, 0}, {1, 0}, {0, 1}, {2, 1}, {1, 2}});
  supports(2) = list_of({{0, 0}, {3, 0}, {0, 1}, {1, 1}});
  const ivector mix = vec({1, 1});
  aivl::array_of_lists lifted, lifted_too;
  ims::mixed_subdivision s, s_too;
  integer mv = -1, mv_too = -1;
  rn::set_seed(321);
  mvc::mixed_volume(2, mix, supports, lifted, s, mv);
  rn::set_seed(321);
  const std::string text = written(
      [&](tf::file_type& f) { mvc::mixed_volume(f, 2, mix, supports, lifted_too, s_too, mv_too); });
  EXPECT_EQ(mv_too, mv);
  EXPECT_TRUE(aivl::equal(lifted, lifted_too));
  EXPECT_EQ(text.rfind("\nTHE LIFTED SUPPORTS :\n\n", 0), 0u);
  EXPECT_NE(text.find("\n\n\nTHE MIXED SUBDIVISION :\n\nDimension without lifting : 2\n"),
            std::string::npos);
  integer reported = -1;
  rn::set_seed(321);
  // This form gets no mixture and has to find it from the supports. Its text is dropped, and the
  // volume must agree with the others.
  written([&](tf::file_type& f) { reported = mvc::mixed_volume(f, 2, supports); });
  EXPECT_EQ(reported, mv);
  for (auto* l : {&lifted, &lifted_too, &supports}) aivl::deep_clear(*l);
  ims::deep_clear(s);
  ims::deep_clear(s_too);
}

}  // namespace test_mixed_subdivisions_io
