// The ring modules: the field and domain operations they bind, and their
// text forms, which write with the layout parameter as the number modules do
// and read back what they write.
#include <gtest/gtest.h>

#include <string>

#include "multprec_floating_helpers.hpp"
#include "numbers/integer_io.hpp"
#include "numbers/multprec_complex_ring.hpp"
#include "numbers/multprec_complex_ring_io.hpp"
#include "numbers/multprec_floating_ring.hpp"
#include "numbers/multprec_floating_ring_io.hpp"
#include "numbers/standard_complex_ring.hpp"
#include "numbers/standard_complex_ring_io.hpp"
#include "numbers/standard_floating_ring.hpp"
#include "numbers/standard_floating_ring_io.hpp"
#include "numbers/standard_integer_ring.hpp"
#include "numbers/standard_integer_ring_io.hpp"
#include "numbers/standard_natural_ring.hpp"
#include "numbers/standard_natural_ring_io.hpp"

namespace quellix {
namespace test_ring_modules {

using namespace test_multprec;

// What put writes on a string file.
template <class Put>
std::string written(Put put) {
  // A string file keeps the output in memory, so text() returns exactly what put wrote, with no
  // line end added.
  text_files::file_type f;
  text_files::create_string(f);
  put(f);
  return f.text();
}

// x read back from text by get.
template <class T, class Get>
T read(const std::string& text, Get get) {
  // The lambda passed as get takes auto& parameters, so this one helper serves the hardware and
  // the multiprecision types. An exception from get passes through to the caller, which the
  // data_error check on integers relies on.
  text_files::file_type f;
  text_files::open_string(f, text);
  T x{};
  get(f, x);
  return x;
}

TEST(RingModules, FieldsDivideAndDomainsDivideWithFlooredRemainder) {
  double d = 7.0;
  standard_floating_ring::ffield::div(d, 2.0);
  EXPECT_EQ(d, 3.5);

  using standard_complex_ring::number;
  number c{1.0, 2.0};
  // Called by its qualified name so that the operator bound in ffield is tested; the infix form
  // could pick another one through argument-dependent lookup. Here (1 + 2i) / i = 2 - i.
  const number q = standard_complex_ring::ffield::operator/(c, number{0.0, 1.0});
  EXPECT_EQ(q.re, 2.0);
  EXPECT_EQ(q.im, -1.0);
  // c still holds 1 + 2i, since the operator above returned its quotient separately; halving it in
  // place gives 0.5 + i.
  standard_complex_ring::ffield::div(c, number{2.0, 0.0});
  EXPECT_EQ(c.re, 0.5);
  EXPECT_EQ(c.im, 1.0);

  multprec_floating_ring::number f = mf::create(7.0);
  multprec_floating_ring::ffield::div(f, mf::create(2.0));
  // Checked by multiplying back: 7 / 2 = 3.5, and 2 * 3.5 = 7.
  EXPECT_EQ(mf::round(mf::create(2.0) * f), 7.0);
  EXPECT_EQ(mf::round(multprec_floating_ring::ffield::operator/(mf::create(9.0), mf::create(3.0))),
            3.0);

  namespace dd = standard_integer_ring::ddomain;
  integer a = -7, quotient = 0, remainder = 0;
  // The quotient is cut toward zero (-3.5 becomes -3) while the remainder takes the sign of the
  // divisor (-7 = -4 * 2 + 1). The two follow different roundings, so quotient * 2 + remainder is
  // -5 here, and callers can't rebuild a from them.
  dd::div(a, 2, quotient, remainder);
  EXPECT_EQ(quotient, -3);
  EXPECT_EQ(remainder, 1);
  // a must still be -7 here: had div overwritten it with -3, this quotient would be -1.
  EXPECT_EQ(dd::quotient(a, 2), -3);
  dd::rmd_in_place(a, 2);
  EXPECT_EQ(a, 1);
}

TEST(RingModules, HardwareTextFormsUseTheLayoutParameter) {
  // For floating types the single layout number stands for all three fields, so 3 means the same
  // as 3, 3, 3. For the integer types below it is the total width, padded with blanks on the left.
  EXPECT_EQ(written([](auto& f) { standard_floating_ring_io::put(f, 2.5, 3); }),
            written([](auto& f) { standard_floating_numbers_io::put(f, 2.5, 3, 3, 3); }));
  EXPECT_EQ(written([](auto& f) { standard_integer_ring_io::put(f, -42, 6); }), "   -42");
  EXPECT_EQ(written([](auto& f) { standard_natural_ring_io::put(f, natural{42}, 4); }), "  42");
  const standard_complex_ring::number c{1.5, -0.25};
  EXPECT_EQ(written([&](auto& f) { standard_complex_ring_io::put(f, c, 2); }),
            written([&](auto& f) { standard_complex_numbers_io::put(f, c, 2, 2, 2); }));

  // 1.5 and -0.25 are exact in binary and need few decimal digits, so the default layout loses
  // nothing and the parts can be compared with ==.
  const std::string text = written([&](auto& f) { standard_complex_ring_io::put(f, c); });
  const auto back = read<standard_complex_ring::number>(
      text, [](auto& f, auto& x) { standard_complex_ring_io::get(f, x); });
  EXPECT_EQ(back.re, c.re);
  EXPECT_EQ(back.im, c.im);
  EXPECT_EQ(read<double>(written([](auto& f) { standard_floating_ring_io::put(f, -0.125); }),
                         [](auto& f, auto& x) { standard_floating_ring_io::get(f, x); }),
            -0.125);
  EXPECT_EQ(read<integer>(" -17", [](auto& f, auto& x) { standard_integer_ring_io::get(f, x); }),
            -17);
}

TEST(RingModules, MultiprecisionTextFormsReadBack) {
  // -3.75 is a sum of powers of two, so the value starts out exact and a difference after reading
  // back comes from the text form.
  const multprec_floating_ring::number f = mf::create(-3.75);
  EXPECT_EQ(written([&](auto& o) { multprec_floating_ring_io::put(o, f, 4); }),
            written([&](auto& o) { multprec_floating_numbers_io::put(o, f, 4, 4, 4); }));
  const auto g = read<multprec_floating_ring::number>(
      written([&](auto& o) { multprec_floating_ring_io::put(o, f); }),
      [](auto& i, auto& x) { multprec_floating_ring_io::get(i, x); });
  EXPECT_TRUE(mf::equal(f, g)) << fields(g);

  const multprec_complex_ring::number c =
      multprec_complex_numbers::create(mf::create(2.0), mf::create(-3.0));
  const std::string text = written([&](auto& o) { multprec_complex_ring_io::put(o, c); });
  const auto d = read<multprec_complex_ring::number>(
      text, [](auto& i, auto& x) { multprec_complex_ring_io::get(i, x); });
  EXPECT_TRUE(multprec_complex_numbers::equal(c, d)) << text;
}

TEST(IntegerIo, DefaultWidthHoldsEveryIntegerWithABlank) {
  // The default width is 11, one sign place and ten digits: the most negative integer fills it,
  // and the largest one leaves a single blank.
  struct {
    integer i;
    const char* text;
  } cases[] = {{0, "          0"}, {-2147483647 - 1, "-2147483648"}, {2147483647, " 2147483647"}};
  for (const auto& c : cases) EXPECT_EQ(written([&](auto& f) { integer_io::put(f, c.i); }), c.text);
  // A width smaller than the text is exceeded rather than cutting off digits.
  EXPECT_EQ(written([](auto& f) { integer_io::put(f, -5, 1); }), "-5");
  EXPECT_EQ(read<integer>("\n  12 ", [](auto& f, auto& x) { integer_io::get(f, x); }), 12);
  EXPECT_THROW(read<integer>(" x", [](auto& f, auto& x) { integer_io::get(f, x); }), data_error);
}

}  // namespace test_ring_modules
}  // namespace quellix
