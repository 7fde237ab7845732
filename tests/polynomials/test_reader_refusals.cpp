// What the readers of systems say when they refuse a file: one table of
// files, each with a fragment of the refusal that names what the user wrote
// (the count, the line and the column of the text at fault), read by the
// heap readers of the ordinary, the Laurent and the multiprecision systems
// from a fresh symbol table. Every refusal raises, names itself once and is
// never followed by "UNKNOWN ERROR".
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/multprec_complex_poly_systems_io.hpp"
#include "polynomials/standard_complex_laur_systems_io.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "text_io_helpers.hpp"

namespace test_reader_refusals {

using namespace quellix;
using namespace quellix_test;

struct refusal_case {
  std::string file;
  std::string said;  // a fragment of what the reader writes
};

const std::string many_digits = std::string(60, '7') + std::string(40, '1');

const refusal_case cases[] = {
    // A name that begins with e or E cannot begin a term: the letter would
    // be the exponent mark of a number without digits.
    {"3\ne + c1 + c2 - 3;\nc1 - 1;\nc2 - 1;\n",
     "line 2, column 1: a term cannot begin with the name \"e\", whose first letter would read as "
     "the exponent mark of a number; write 1*e instead"},
    {"2\nx + y;\nx - E1*y;\n", "line 3, column 5: a term cannot begin with the name \"E1\""},
    {"2\nx + y;\n(x - e) * y;\n", "line 3, column 6: a term cannot begin with the name \"e\""},
    // An exponent mark with no digits after it.
    {"2\n2.5e*x + y;\ny;\n",
     "line 2, column 4: the exponent mark \"e\" after the number \"2.5\" has no digits after it; "
     "write 2.5*e for a product with an unknown, or 2.5e0 for the number"},
    // An operator after an operator, a sign with no term after it.
    {"2\nx +* y;\nx - y;\n", "line 2, column 4: the operator \"*\" follows the operator \"+\""},
    {"2\nx - - y;\ny;\n", "line 2, column 5: the operator \"-\" follows the operator \"-\""},
    {"2\nx*-y;\ny;\n", "line 2, column 3: the operator \"-\" follows the operator \"*\""},
    {"2\nx + y;\nx - ;\n", "line 3, column 5: the operator \"-\" has no term after it"},
    {"2\n\n   x + y;\n\n  x +\n  * y;\n",
     "line 6, column 3: the operator \"*\" follows the operator \"+\""},
    // The end of the file inside a polynomial, and before one.
    {"2\nx + y;\nx - y\n",
     "the file ends inside polynomial 2 at line 3, column 5, before its \";\""},
    // At the end of the file, after the blanks and line ends that follow.
    {"2\nx + y;\nx - y   \n\n", "the file ends inside polynomial 2 at line 4, column 1"},
    {"3\nx + y;\nx - y;\n", "the file declares 3 polynomials and holds 2\n"},
    {"3\nx + y;\nx - y;\n  \n\n", "the file declares 3 polynomials and holds 2\n"},
    // Counts on the dimension line, also past the 32 and the 64 bits.
    {"4294967298\nx;\n",
     "the dimension line declares 4294967298 polynomials; at most 1048576 are read"},
    {"-99999999999\nx;\n",
     "the dimension line declares -99999999999 polynomials; a negative count is not read"},
    {"2 4294967298\nx;\ny;\n",
     "the dimension line declares 4294967298 unknowns; at most 1048576 are read"},
    {"2 " + many_digits + "\nx;\ny;\n", "the dimension line declares " + many_digits.substr(0, 40) +
                                            "... (100 digits) unknowns; at most 1048576 are read"},
    {"2000000\nx;\n", "the dimension line declares 2000000 polynomials; at most 1048576 are read"},
};

class ReaderRefusals : public symbol_table_test {};

TEST_F(ReaderRefusals, EachRefusalNamesWhatTheUserWrote) {
  namespace spsio = standard_complex_poly_systems_io;
  namespace slsio = standard_complex_laur_systems_io;
  namespace msio = multprec_complex_poly_systems_io;
  const std::pair<const char*, std::function<void(text_files::file_type&)>> readers[] = {
      {"ordinary",
       [](text_files::file_type& f) {
         spsio::link_to_poly_sys lp;
         spsio::get(f, lp);
       }},
      {"Laurent",
       [](text_files::file_type& f) {
         slsio::link_to_laur_sys lp;
         slsio::get(f, lp);
       }},
      {"multiprecision",
       [](text_files::file_type& f) {
         msio::link_to_poly_sys lp;
         msio::get(f, lp);
       }},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.file);
    for (const auto& [kind, read] : readers) {
      SCOPED_TRACE(kind);
      symbol_table::clear();
      text_files::file_type f;
      text_files::open_string(f, c.file);
      const run_result r = run_with_input("", [&] { read(f); });
      EXPECT_TRUE(r.raised);
      const std::size_t at = r.output.find(c.said);
      EXPECT_NE(at, std::string::npos) << r.output;
      EXPECT_EQ(r.output.find(c.said, at + 1), std::string::npos) << r.output;
      EXPECT_EQ(r.output.find("UNKNOWN ERROR"), std::string::npos) << r.output;
    }
  }
}

}  // namespace test_reader_refusals
