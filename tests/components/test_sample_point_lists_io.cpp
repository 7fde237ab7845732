// The text of samples and sample lists: the layout of one sample, the
// numbering and header lines of lists, their reading back, the summary
// lines, and what the readers do with bad counts and text cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/sample_point_lists.hpp"
#include "components/sample_point_lists_io.hpp"
#include "components/sample_points_io.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "sample_list_fixture.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"

namespace test_sample_point_lists_io {

using namespace witness_sets_for_tests;
namespace sp = sample_points;
namespace io = sample_point_lists_io;
namespace tf = text_files;
using text_capture::written;

// The symbol table is global and decides how coordinates are named in the text, so it is filled
// with x and y before a test and emptied after it. The static helpers build samples with known
// numbers and cut written text into lines, so that layouts can be checked by line index.
class SampleText : public ::testing::Test {
 protected:
  void SetUp() override { names({"x", "y"}); }
  void TearDown() override { symbol_table::clear(); }
  // The old names are cleared first, then room is made for the new count. The order of the list
  // gives the order of the unknowns, so the first name belongs to coordinate 1.
  static void names(std::initializer_list<const char*> list) {
    symbol_table::clear();
    symbol_table::init(static_cast<natural>(list.size()));
    for (const char* s : list) symbol_table::add(symbol_table::create(s));
  }
  // The sample of the golden file: x = 1.5 - 0.25i, y = 2i on the slice
  // 1 + 2i x - y = 0, with shift i added to x when given.
  static sp::standard_sample sample(double shift = 0.0) {
    // All numbers are fixed, and simple enough to foresee their printed form. The shift goes into
    // the imaginary part of coordinate 1: shift 2 gives 1.5 + 1.75i.
    standard_complex_solutions::solution s(2);
    s.t = {1.0, 0.0};
    s.m = 1;
    s.v = cvector(1, {{1.5, -0.25 + shift}, {0.0, 2.0}});
    s.err = 1.0E-15;
    s.rco = 0.5;
    s.res = 2.5E-16;
    standard_complex_vecvecs::vecvec h(1, 1);
    h(1) = std::make_shared<cvector>(cvector(0, {{1.0, 0.0}, {0.0, 2.0}, {-1.0, 0.0}}));
    return sp::create(s, h);
  }
  // Sample i is built with shift i, so the imaginary parts of coordinate 1 are -0.25, 0.75, 1.75
  // and so on, and samples that change places can be told apart. A length of 0 gives a null list.
  static spl::standard_sample_list list(int len) {
    spl::standard_sample_list first, last;
    for (int i = 0; i < len; ++i) spl::append(first, last, sample(i));
    return first;
  }
  // Text behind the last line end is dropped: "a\nb" yields just "a". The counts in the tests are
  // thus counts of finished lines.
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> r;
    std::string::size_type at = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', at)) {
      r.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return r;
  }
  // Points may differ by rounding in the last digits, but slice coefficients must come back
  // exactly. Both slices must start at index 0, which is checked before their distance is taken.
  // The links and the numbers err, rco and res are not compared.
  static bool same(const sp::standard_sample& a, const sp::standard_sample& b) {
    const cvector x = sp::sample_point(a).v, y = sp::sample_point(b).v;
    const cvector& c = *sp::hyperplane_sections(a)(1);
    const cvector& d = *sp::hyperplane_sections(b)(1);
    return distance(x, y) < 1.0E-14 && c.first() == 0 && d.first() == 0 && distance(c, d) == 0.0;
  }
};

TEST_F(SampleText, OneSampleIsItsPointItsLineEndAndItsSlices) {
  const sp::standard_sample s = sample();
  const std::string text = written([&](tf::file_type& f) { sample_points_io::put(f, s); });
  EXPECT_EQ(text, text_capture::golden("sample_n2_k1.expected"));
  EXPECT_EQ(lines(text).size(), 10U);
  tf::file_type in;
  tf::open_string(in, text);
  sp::standard_sample back;
  // The reader takes the dimensions from its caller, here 2 variables and 1 slice.
  sample_points_io::get(in, 2, 1, back);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(sp::number_of_variables(back), 2);
  EXPECT_EQ(sp::number_of_slices(back), 1);
  EXPECT_EQ(sp::hyperplane_sections(back)(1)->last(), 2);
  EXPECT_TRUE(same(back, s));
  EXPECT_DOUBLE_EQ(sp::sample_point(back).rco, 0.5);
  // A sample that has been read has no link to a refinement yet.
  EXPECT_EQ(sp::refined(back), nullptr);
  // With fewer names than unknowns the coordinates are x1, x2.
  symbol_table::clear();
  const std::vector<std::string> unnamed =
      lines(written([&](tf::file_type& f) { sample_points_io::put(f, s); }));
  // Line index 3 holds the first coordinate and index 4 the second.
  EXPECT_EQ(unnamed[3].substr(0, 6), " x1 : ");
  EXPECT_EQ(unnamed[4].substr(0, 6), " x2 : ");
}

TEST_F(SampleText, EmptyListsAndTheirHeaders) {
  const spl::standard_sample_list empty;
  // Without counts an empty list writes nothing at all. With them the header line alone appears,
  // which the reader below must accept.
  EXPECT_EQ(written([&](tf::file_type& f) { io::put(f, empty); }), "");
  EXPECT_EQ(written([&](tf::file_type& f) { io::put(f, 0, 3, 1, empty); }), "0 3 1\n");
  spl::standard_sample_list first = list(1), last = first;
  const spl::standard_sample_list before = first;
  tf::file_type in;
  tf::open_string(in, "0 3 1\n");
  io::get(in, first, last);
  // A header that announces 0 samples must leave a pair that already holds something as it was,
  // both first and last.
  EXPECT_EQ(first, before);
  EXPECT_EQ(last, before);
  EXPECT_EQ(spl::length_of(first), 1);
  spl::deep_clear(first);
}

TEST_F(SampleText, NumberedListsReadBackInBothPrecisions) {
  spl::standard_sample_list l = list(3);
  const std::string text = written([&](tf::file_type& f) { io::put(f, 3, 2, 1, l); });
  const std::vector<std::string> ls = lines(text);
  // One header line is followed by 11 lines for each of the three samples, a numbered heading and
  // the 10 lines of the sample itself: 34 in all.
  ASSERT_EQ(ls.size(), 1U + 3U * 11U);
  EXPECT_EQ(ls[0], "3 2 1");
  EXPECT_EQ(ls[1], "Sample 1 :");
  // Headings stand at 1 + 11 (i - 1) for sample i, so sample 3 is at index 23.
  EXPECT_EQ(ls[23], "Sample 3 :");
  spl::standard_sample_list first, last;
  tf::file_type in;
  tf::open_string(in, text);
  io::get(in, first, last);
  const std::vector<sp::standard_sample> given = items_of(l), back = items_of(first);
  ASSERT_EQ(back.size(), 3U);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(same(back[i], given[i])) << i;
  EXPECT_EQ(spl::head_of(last), back[2]);
  spl::deep_clear(first);

  // The list needs one set of slices, taken from the first sample. All samples made by the list
  // helper have the same coefficients, so these suit the whole list.
  multprec_complex_vecvecs::vecvec mphyp =
      multprec_complex_vector_tools::create(sp::hyperplane_sections(given[0]));
  multprec_complex_solutions::solution_list mpsols =
      multprec_complex_solutions::create(spl::sample_points(l));
  spl::multprec_sample_list ml = spl::create(mpsols, mphyp);
  const std::string mptext = written([&](tf::file_type& f) { io::put(f, ml); });
  // This text was written without a header line, so the third heading is at index 22. In
  // multiprecision the heading also ends with a space, which an exact comparison of lines must
  // include.
  EXPECT_EQ(lines(mptext)[2 * 11], "Sample 3 : ");
  spl::multprec_sample_list mfirst, mlast;
  tf::file_type mpin;
  tf::open_string(mpin, mptext);
  // With no header in the text, the length 3, the 2 variables and the 1 slice are passed as
  // arguments.
  io::get(mpin, 3, 2, 1, mfirst, mlast);
  const std::vector<sp::multprec_sample> mback = items_of(mfirst);
  ASSERT_EQ(mback.size(), 3U);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& v = sp::sample_point(mback[i]).v;
    EXPECT_NEAR(multprec_floating_numbers::round(v(1).im), -0.25 + static_cast<double>(i), 1.0E-14);
    EXPECT_EQ(sp::hyperplane_sections(mback[i])(1)->last(), 2);
  }
  spl::deep_clear(mfirst);
  spl::deep_clear(ml);
  multprec_complex_solutions::deep_clear(mpsols);
  spl::deep_clear(l);
}

TEST_F(SampleText, OneSummaryLinePerSample) {
  // Twelve samples bring the numbering to two digits, which shows that numbers are aligned to the
  // right in a field of width 4.
  spl::standard_sample_list l = list(12);
  const std::vector<std::string> ls =
      lines(written([&](tf::file_type& f) { io::write_summaries(f, l); }));
  ASSERT_EQ(ls.size(), 12U);
  EXPECT_EQ(ls[0], "   1 :  err :   1.000E-15   rco :   5.000E-01   res :   2.500E-16");
  EXPECT_EQ(ls[11].substr(0, 7), "  12 : ");
  EXPECT_EQ(written([&](tf::file_type& f) { io::write_summaries(f, {}); }), "");
  spl::deep_clear(l);
}

TEST_F(SampleText, BadCountsAndTextCutShort) {
  spl::standard_sample_list first = list(1), last = first;
  const spl::standard_sample_list before = first;
  tf::file_type in;
  // The header has a negative number of variables, so the reader must refuse it before it builds a
  // sample.
  tf::open_string(in, "2 -3 1\nSample 1 :\n");
  EXPECT_THROW(io::get(in, first, last), data_error);
  tf::file_type given;
  // The text is empty, so an attempt to read would run into its end. Getting data_error instead
  // shows that the counts are checked first.
  tf::open_string(given, "");
  EXPECT_THROW(io::get(given, 1, 2, -1, first, last), data_error);
  EXPECT_THROW(io::get(given, -1, 2, 1, first, last), data_error);
  sp::standard_sample s;
  EXPECT_THROW(sample_points_io::get(given, -2, 1, s), data_error);
  EXPECT_EQ(first, before);
  EXPECT_EQ(last, before);
  spl::deep_clear(first);

  // Cut after the first of two samples: that one is kept and the pair
  // stays sound for a later append.
  spl::standard_sample_list two = list(2);
  std::string text = written([&](tf::file_type& f) { io::put(f, 2, 2, 1, two); });
  // The heading "Sample 2 :" has 10 characters, so adding 12 keeps the heading and two characters
  // after it. The reader then meets the end of the text inside the second sample.
  text = text.substr(0, text.find("Sample 2 :") + 12);
  spl::standard_sample_list f, l;
  tf::file_type cut;
  tf::open_string(cut, text);
  EXPECT_THROW(io::get(cut, f, l), end_error);
  ASSERT_EQ(spl::length_of(f), 1);
  // With one sample kept, first and last must both refer to it.
  EXPECT_EQ(spl::head_of(l), spl::head_of(f));
  EXPECT_TRUE(same(spl::head_of(f), spl::head_of(two)));
  // The missing sample is appended through the last pointer left by the failed read. If that
  // pointer were stale, the new node would not be reachable from f.
  spl::append(f, l, spl::head_of(spl::tail_of(two)));
  EXPECT_EQ(spl::length_of(f), 2);
  EXPECT_EQ(spl::head_of(spl::tail_of(f)), spl::head_of(l));
  spl::deep_clear(f);
  spl::deep_clear(two);
}

}  // namespace test_sample_point_lists_io
