// The readers and dialogues on input whose counts, dimensions, precisions
// and powers are far beyond what the rest of the input holds: each input
// gets its reader's error (or, in a dialogue, the question again) before
// storage is sized. Every case runs under the memory budget of this
// program and must keep its peak of live bytes small: a reader that sized
// storage first, even one that caught the failure, shows in the peak.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/witness_sets_io.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/continuation_parameters_io.hpp"
#include "continuation/drivers_for_homotopy_creation.hpp"
#include "memory_budget.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_parse_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "start_systems/standard_complex_prod_systems_io.hpp"
#include "vectors/arrays_of_integer_vector_lists_io.hpp"
#include "vectors/standard_complex_nesvecs_io.hpp"
#include "vectors/standard_floating_vecvecs.hpp"

namespace {

namespace q = quellix;
namespace tf = quellix::text_files;

// No case may have more than this many bytes alive at once beyond what was
// alive when it began.
constexpr std::size_t small_peak = std::size_t{16} << 20;

// What the action raised: the kind and the message, "none" when nothing.
std::string outcome_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const q::standard_parse_numbers::infinite_number& e) {
    return std::string("infinite_number: ") + e.what();
  } catch (const q::data_error& e) {
    return std::string("data_error: ") + e.what();
  } catch (const q::storage_error& e) {
    return std::string("storage_error: ") + e.what();
  } catch (const q::error& e) {
    return std::string("error: ") + e.what();
  } catch (const std::bad_alloc&) {
    return "std::bad_alloc";
  }
  return "none";
}

// The action with text as its current input and a string file as its
// current output; returns what it wrote.
std::string in_dialogue(const std::string& text, const std::function<void()>& action) {
  tf::file_type in, out;
  tf::open_string(in, text);
  tf::create_string(out);
  {
    tf::redirect_input ri(in);
    tf::redirect_output ro(out);
    action();
  }
  return out.text();
}

// A reader on a string file of the given text.
std::function<void()> on_text(const std::string& text,
                              const std::function<void(tf::file_type&)>& read) {
  return [text, read] {
    tf::file_type f;
    tf::open_string(f, text);
    read(f);
  };
}

// The readers that several cases call.
void read_system(tf::file_type& f) {
  q::standard_complex_poly_systems::link_to_poly_sys p;
  q::standard_complex_poly_systems_io::get(f, p);
}
void read_polynomial(tf::file_type& f) {
  q::symbol_table::init(1);
  q::standard_complex_polynomials::poly p;
  q::standard_complex_polynomials_io::get(f, p);
}
void read_product_system(tf::file_type& f) {
  q::standard_complex_prod_systems_io::link_to_prod_sys p;
  q::standard_complex_prod_systems_io::get(f, p);
}

struct reader_case {
  const char* name;
  std::function<void()> read;
  std::string outcome;  // the start of what outcome_of gives
};

class BoundedReading : public testing::Test {
 protected:
  void SetUp() override { q::symbol_table::clear(); }
  void TearDown() override { q::symbol_table::clear(); }

  // The outcome of the action, checked to have kept to a small peak.
  static std::string bounded_outcome(const char* name, const std::function<void()>& action) {
    std::string o;
    std::size_t peak = 0, refused = 0;
    {
      quellix_test::peak_scope scope;
      o = outcome_of(action);
      peak = scope.peak();
      refused = scope.refused();
    }
    EXPECT_LT(peak, small_peak) << name << " allocated " << peak << " bytes at its worst";
    EXPECT_EQ(refused, 0U) << name << " asked for more than the memory budget";
    return o;
  }
};

TEST_F(BoundedReading, ReadersRaiseTheirErrorsBeforeSizingStorage) {
  const std::vector<reader_case> cases = {
      {"system: within the limits", on_text("2 2\n x+y;\n x-y;\n", read_system), "none"},
      {"system: the number of polynomials", on_text("777777777\n x;\n", read_system),
       "data_error: the number of polynomials 777777777 is beyond the limit 1048576"},
      {"system: the number of unknowns", on_text("1 777777777\n x;\n", read_system),
       "data_error: the number of unknowns 777777777 is beyond the limit 1048576"},
      {"system: a negative number of polynomials", on_text("-3\n", read_system),
       "data_error: the number of polynomials -3 is negative"},
      {"polynomial: the number of unknowns",
       on_text("2147483647 x;\n",
               [](tf::file_type& f) {
                 q::natural n = 0;
                 q::standard_complex_polynomials::poly p;
                 q::standard_complex_polynomials_io::get(f, n, p);
               }),
       "data_error: the number of unknowns 2147483647 is beyond the limit 1048576"},
      {"polynomial: an overflowing sum", on_text("1E308+1E308;", read_polynomial),
       "infinite_number"},
      {"polynomial: an overflowing product of a bracket and a coefficient",
       on_text("(8)*6E307;", read_polynomial), "infinite_number"},
      {"polynomial: an overflowing product of a coefficient and a bracket",
       on_text("6E307*(x+8);", read_polynomial), "infinite_number"},
      {"polynomial: an overflowing product of two brackets",
       on_text("(x+1E200)*(x+1E200);", read_polynomial), "infinite_number"},
      {"product system: the number of equations", on_text("2147483647\n", read_product_system),
       "data_error: the number of equations 2147483647 is beyond the limit 1048576"},
      {"product system: the number of unknowns",
       on_text("1 2147483647\n(x);\n", read_product_system),
       "data_error: the number of unknowns 2147483647 is beyond the limit 1048576"},
      {"solutions: the dimension",
       on_text("1 2147483647\n",
               [](tf::file_type& f) {
                 q::standard_complex_solutions::solution_list sols;
                 q::standard_complex_solutions_io::get(f, sols);
               }),
       "data_error: the dimension of the solutions 2147483647 is beyond the limit 1048576"},
      {"solutions: the dimension given to the list reader",
       on_text("",
               [](tf::file_type& f) {
                 q::standard_complex_solutions::solution_list sols;
                 q::standard_complex_solutions_io::get(f, 1, 2000000000, sols);
               }),
       "data_error: the dimension of the solutions 2000000000 is beyond the limit 1048576"},
      {"nested vector: the range of its entries",
       on_text("1 1 2000000000\n",
               [](tf::file_type& f) {
                 q::standard_complex_nesvecs::link_to_nesvec v;
                 q::standard_complex_nesvecs_io::get(f, v);
               }),
       "data_error: the number of entries of a nested vector 2000000000 is beyond the limit "
       "10000000"},
      {"array of vector lists: the number of lists",
       on_text("2000000000\n",
               [](tf::file_type& f) {
                 q::arrays_of_integer_vector_lists::link_to_array_of_lists l;
                 q::arrays_of_integer_vector_lists_io::get(f, l);
               }),
       "data_error: the number of lists 2000000000 is beyond the limit 1048576"},
      {"witness set: the number of equations",
       on_text("2147483647\n",
               [](tf::file_type& f) {
                 q::witness_sets_io::link_to_poly_sys p;
                 q::witness_sets_io::solution_list sols;
                 q::natural dim = 0;
                 q::witness_sets_io::standard_read_embedding(f, p, sols, dim);
               }),
       "data_error: the number of equations 2147483647 is beyond the limit 1048576"},
      {"mixed subdivision: the number of supports",
       on_text("3\n2000000000\n",
               [](tf::file_type& f) {
                 q::integer n = 0, r = 0;
                 q::floating_mixed_subdivisions_io::integer_vector mix;
                 q::floating_mixed_subdivisions_io::get(f, n, r, mix);
               }),
       "data_error: the number of supports 2000000000 is beyond the limit 1048576 in a "
       "subdivision"},
  };
  for (const reader_case& c : cases) {
    const std::string o = bounded_outcome(c.name, [&c] { in_dialogue("", c.read); });
    EXPECT_EQ(o.substr(0, c.outcome.size()), c.outcome) << c.name << ": " << o;
  }
}

// An 11-byte file whose count of lifted points would size 3 GB: the points
// are gathered as they are read, so the reader fails at the missing first
// point with its own message.
TEST_F(BoundedReading, LiftedSupportsSizeNothingBeforeTheirPoints) {
  q::standard_floating_vecvecs::array_of_vecvecs s(1, 2);
  bool fail = false;
  std::string written;
  const std::string o = bounded_outcome("lifted supports", [&] {
    written = in_dialogue("", on_text("200000000\n", [&](tf::file_type& f) {
                            q::floating_mixed_subdivisions_io::read_lifted_supports(f, 2, s, fail);
                          }));
  });
  EXPECT_EQ(o, "none");
  EXPECT_TRUE(fail);
  EXPECT_EQ(written, "An exception occurred when reading the lifted point sets.\n");
}

// The symbol table holds the symbols added, not its capacity.
TEST_F(BoundedReading, SymbolTableCapacitySizesNothing) {
  const std::string o = bounded_outcome("symbol table", [] {
    q::symbol_table::init(777777777);
    q::symbol_table::add(q::symbol_table::create("x"));
    q::symbol_table::add(q::symbol_table::create("y"));
  });
  EXPECT_EQ(o, "none");
  EXPECT_EQ(q::symbol_table::maximal_size(), 777777777);
  EXPECT_EQ(q::symbol_table::number(), 2);
  EXPECT_EQ(q::symbol_table::get(q::symbol_table::create("y")), 2);
}

// The dialogues take a number beyond the ceiling as an invalid answer.
TEST_F(BoundedReading, DialoguesAskAgainForNumbersBeyondTheirCeilings) {
  namespace dhc = q::drivers_for_homotopy_creation;
  struct dialogue_case {
    const char* name;
    std::string answers;
    std::function<std::string()> run;  // the value that the dialogue settled on
    std::string expected;
    std::string retry;
  };
  tf::file_type summary;
  tf::create_string(summary);
  const auto homotopy = [&summary] {
    q::standard_complex_numbers::complex_number a{1.0, 0.0}, t{1.0, 0.0};
    const dhc::places_and_power dk = dhc::menu_for_homotopy_settings(summary, 16, 2, a, t);
    return std::to_string(dk.d) + " " + std::to_string(dk.k);
  };
  const std::vector<dialogue_case> cases = {
      {"homotopy: decimal places", "d\n2147483647\n10001\n10000\n0\n", homotopy, "10000 2",
       "This number is beyond 10000, try again : This number is beyond 10000, try again : "},
      {"homotopy: the power of t", "k\n1100\n101\n100\n0\n", homotopy, "16 100",
       "This number is beyond 100, try again : This number is beyond 100, try again : "},
      {"continuation: the order of the extrapolator", "2147483647\n101\n4\n",
       [] {
         q::continuation_parameters_io::get_parameter(5);
         return std::to_string(q::continuation_parameters::current().endext_order);
       },
       "4", "This number is beyond 100, try again : This number is beyond 100, try again : "},
      {"system: the numbers of polynomials and of unknowns", "n\n777777777\n1\n2147483647\n1\nx;\n",
       [] {
         q::standard_complex_poly_systems::link_to_poly_sys p;
         q::standard_complex_poly_systems_io::get(p);
         return std::to_string(p->last()) + " " + std::to_string(q::symbol_table::maximal_size());
       },
       "1 1", "This number is beyond 1048576, try again : "},
  };
  for (const dialogue_case& c : cases) {
    q::symbol_table::clear();
    q::continuation_parameters::current() = q::continuation_parameters::parameters{};
    std::string value;
    std::string written;
    const std::string o = bounded_outcome(
        c.name, [&] { written = in_dialogue(c.answers, [&] { value = c.run(); }); });
    EXPECT_EQ(o, "none") << c.name;
    EXPECT_EQ(value, c.expected) << c.name;
    EXPECT_NE(written.find(c.retry), std::string::npos) << c.name << ":\n" << written;
  }
  q::continuation_parameters::current() = q::continuation_parameters::parameters{};
}

}  // namespace
