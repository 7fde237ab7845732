// The names of the slack unknowns, their moves and the dialogues on the
// order of the unknowns, witness set files, and the system of a witness set
// without its embedding.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "../common/text_capture.hpp"
#include "components/witness_sets.hpp"
#include "components/witness_sets_io.hpp"
#include "numbers/errors.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_system_and_solutions_io.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "witness_test_helpers.hpp"

namespace test_witness_sets_io {

using namespace witness_test;
namespace wio = quellix::witness_sets_io;
namespace ws = quellix::witness_sets;
namespace tf = quellix::text_files;
namespace scs = quellix::standard_complex_solutions;
using quellix::constraint_error;
using quellix::data_error;
using link_to_poly_sys = quellix::standard_complex_poly_systems::link_to_poly_sys;
using text_capture::messages;

// ---------------------------------------------------------------------------
// Tagged unknowns: equation 1 is the sum of i * u(i), equation 2 the one
// term u(1)^1 u(2)^2 ... and the one solution has v(i) = i, so that after
// any move place q tells by its coefficient, exponent and coordinate which
// unknown stood there first.

struct tagged {
  // The names in their starting order. They serve as the reference from which the tag of each
  // unknown is found after a move.
  std::vector<std::string> first_names;
  poly_sys p;
  solution_list sols;
  // The solution list has to be cleared by hand, and the destructor does so even when a test
  // leaves early through a failed ASSERT.
  ~tagged() { scs::deep_clear(sols); }
};

// For x, zz1, y this builds 1*x + 2*zz1 + 3*y and x^1*zz1^2*y^3 with the solution (1, 2, 3). The
// system, the table and the solution can each go wrong on their own, so each carries its own tag.
void tag(tagged& t, const std::vector<std::string>& vars) {
  t.first_names = vars;
  std::string sum, product;
  for (std::size_t i = 0; i < vars.size(); ++i) {
    sum += (i == 0 ? "" : " + ") + std::to_string(i + 1) + "*" + vars[i];
    product += (i == 0 ? "" : "*") + vars[i] + "^" + std::to_string(i + 1);
  }
  const auto n = static_cast<integer>(vars.size());
  // Parsing with these names also sets the symbol table, which the moves under test change along
  // with the system.
  t.p = system_in(vars, 2, sum + ";" + product + ";");
  solution s(n);
  for (integer i = 1; i <= n; ++i) s.v(i) = {static_cast<double>(i), 0.0};
  t.sols = list_of({s});
}

// Every place q holds the name, the exponent and the coordinate of the same
// unknown.
void expect_in_step(const tagged& t) {
  // The names are read from the table as it now stands, while the tags come from the system and
  // the solution, so a move that forgot one of the three shows up here.
  const std::vector<std::string> now = names();
  const auto n = static_cast<natural>(now.size());
  // Equation 2 has a single term, so its first exponent vector is the whole record of the moves.
  const std::vector<natural> powers = exponents(t.p(2)).at(0);
  const solution s = records(t.sols).at(0);
  for (natural q = 1; q <= n; ++q) {
    const std::string& name = now[static_cast<std::size_t>(q - 1)];
    natural origin = 0;
    while (origin < n && t.first_names[static_cast<std::size_t>(origin)] != name) ++origin;
    // The search counts from 0 and the tags from 1. A name that was not there at the start ends as
    // n + 1, which matches no tag, so the checks fail instead of reading past the list.
    ++origin;
    EXPECT_TRUE(same(coeff_at(t.p(1), unit(n, q)), {static_cast<double>(origin), 0.0})) << name;
    EXPECT_EQ(powers.at(static_cast<std::size_t>(q - 1)), origin) << name;
    EXPECT_TRUE(same(s.v(q), {static_cast<double>(origin), 0.0})) << name;
  }
}

// The integer vector 1..n of the given entries.
quellix::standard_integer_vectors::vector ints(const std::vector<integer>& entries) {
  quellix::standard_integer_vectors::vector v(1, static_cast<integer>(entries.size()));
  for (integer i = 1; i <= v.last(); ++i) v(i) = entries[static_cast<std::size_t>(i - 1)];
  return v;
}

struct move_case {
  std::vector<std::string> before, after;
};

TEST(WitnessSymbols, SwapsMoveTheMatchingUnknownsToTheEnd) {
  // In the first case the result is that of exchanging places 2 and 4, then 2 and 3: x zz1 y zz2
  // becomes x zz2 y zz1 and then x y zz2 zz1. The names without the prefix may change order too,
  // as the second case shows.
  const std::vector<move_case> cases = {
      {{"x", "zz1", "y", "zz2"}, {"x", "y", "zz2", "zz1"}},
      {{"zz1", "x", "y", "zz2"}, {"y", "x", "zz2", "zz1"}},
      {{"x", "zz1", "zz2", "zz3", "y"}, {"x", "y", "zz2", "zz3", "zz1"}},
      {{"x", "y", "zz1", "zz2"}, {"x", "y", "zz1", "zz2"}},
      {{"x", "y"}, {"x", "y"}},
      {{"zz1", "x", "y"}, {"y", "x", "zz1"}},
  };
  for (const move_case& c : cases) {
    tagged t;
    tag(t, c.before);
    const auto nv = static_cast<natural>(c.before.size());
    // The count has to be taken before the move, because a count that does not agree with the
    // table is refused.
    const natural k = wio::count_embed_symbols(nv, "zz");
    wio::swap_symbols_to_end(nv, k, "zz", t.p, t.sols);
    EXPECT_EQ(names(), c.after) << c.before.size();
    expect_in_step(t);
  }
}

TEST(WitnessSymbols, SortingPutsTheSlackNamesInOrderOfTheirNumbers) {
  tagged t;
  tag(t, {"x", "y", "zz2", "zz3", "zz1"});
  // The arguments are five unknowns, of which the first two are left alone and the last three are
  // sorted by number.
  wio::sort_embed_symbols(5, 2, 3, t.p, t.sols);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "zz1", "zz2", "zz3"}));
  expect_in_step(t);
  // The form without solutions moves the system and the names alike.
  poly_sys q = system_in({"zz2", "zz1"}, 1, "zz2 + 2*zz1;");
  wio::sort_embed_symbols(2, 0, 2, q);
  EXPECT_EQ(names(), (std::vector<std::string>{"zz1", "zz2"}));
  // The coefficient 2 belonged to zz1 at place 2 and must follow it to place 1.
  EXPECT_TRUE(same(coeff_at(q(1), {1, 0}), {2.0, 0.0}));
}

TEST(WitnessSymbols, MovesRefuseWhatWouldAddressOtherPlaces) {
  // Two slack names must carry the numbers 1 and 2, once each. These lists break that with a gap,
  // a repeated number, a name without a number and a number 0.
  const std::vector<std::vector<std::string>> unsortable = {
      {"x", "zz1", "zz3"}, {"x", "zz1", "zz1"}, {"x", "zzx", "zz1"}, {"x", "zz0", "zz1"}};
  for (const auto& vars : unsortable) {
    tagged t;
    // The system and the solution are made with harmless names and the table entries are then
    // replaced one by one, so that only the names are at odds when the sort begins.
    tag(t, {"x", "a", "b"});
    for (natural i = 2; i <= 3; ++i)
      st::replace(i, st::create(vars[static_cast<std::size_t>(i - 1)]));
    // This copy, with the names and the last coordinate checked below, shows that the refusal
    // comes before the first exchange.
    const poly_sys before = t.p;
    EXPECT_THROW(wio::sort_embed_symbols(3, 1, 2, t.p, t.sols), constraint_error) << vars[2];
    EXPECT_EQ(names(), vars);
    for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(scp::equal(t.p(i), before(i)));
    EXPECT_TRUE(same(records(t.sols).at(0).v(3), {3.0, 0.0}));
  }
  tagged t;
  tag(t, {"x", "zz1", "y", "zz2"});
  // Two names start with the prefix, so both 1 and 3 are wrong counts, with or without solutions.
  EXPECT_THROW(wio::swap_symbols_to_end(4, 1, "zz", t.p, t.sols), constraint_error);
  EXPECT_THROW(wio::swap_symbols_to_end(4, 3, "zz", t.p), constraint_error);
  EXPECT_EQ(names(), t.first_names);
  expect_in_step(t);
  // Solutions without a coordinate for every place move nothing.
  solution_list short_list = list_of({solution(3)});
  EXPECT_THROW(wio::swap_symbols_to_end(4, 2, "zz", t.p, short_list), constraint_error);
  EXPECT_EQ(names(), t.first_names);
  scs::deep_clear(short_list);
  // The table holds four names, so asking for five runs past its end.
  EXPECT_THROW(wio::swap_symbols_to_end(5, 2, "zz", t.p),
               quellix::symbol_table::index_out_of_range);
}

TEST(WitnessSymbols, SquaredAndSlackUnknownsGoLastInTheirOrder) {
  tagged t;
  // The order of the steps matters. Moving and sorting the zz names first gives ss2 x y ss1 zz1
  // zz2; the ss names are then moved within the first four places only, so the zz names stay last.
  tag(t, {"ss2", "x", "zz1", "ss1", "y", "zz2"});
  wio::swap_symbols_to_end(6, 2, "zz", t.p, t.sols);
  wio::sort_embed_symbols(6, 4, 2, t.p, t.sols);
  wio::swap_symbols_to_end(4, 2, "ss", t.p, t.sols);
  // Two unknowns are skipped and the next two sorted, which leaves places 5 and 6 alone.
  wio::sort_embed_symbols(6, 2, 2, t.p, t.sols);
  EXPECT_EQ(names(), (std::vector<std::string>{"y", "x", "ss1", "ss2", "zz1", "zz2"}));
  expect_in_step(t);
}

TEST(WitnessSymbols, NamesAreMatchedCountedAddedAndWritten) {
  const auto sym = [](const std::string& s) { return st::create(s); };
  // Only the start of the name counts, so zzx matches although it has no number; sorting is what
  // later refuses it. A prefix longer than the name, such as 81 letters, gives no match.
  EXPECT_TRUE(wio::is_match(sym("zz1"), "zz"));
  EXPECT_TRUE(wio::is_match(sym("zzx"), "zz"));
  EXPECT_FALSE(wio::is_match(sym("z"), "zz"));
  EXPECT_FALSE(wio::is_match(sym("xzz"), "zz"));
  EXPECT_FALSE(wio::is_match(sym("zz1"), std::string(81, 'z')));
  st::array_of_symbols a(1, 3);
  a(1) = sym("zz1");
  a(2) = sym("ss1");
  a(3) = sym("zz2");
  EXPECT_EQ(wio::count_embed_symbols(a, "zz"), 2);
  EXPECT_EQ(wio::count_embed_symbols(a, "ss"), 1);

  set_names({"x", "zz1", "y"});
  EXPECT_EQ(wio::count_embed_symbols(3, "zz"), 1);
  // Only the first place is looked at, and zz1 stands at the second.
  EXPECT_EQ(wio::count_embed_symbols(1, "zz"), 0);
  EXPECT_THROW((void)wio::count_embed_symbols(4, "zz"), quellix::symbol_table::index_out_of_range);
  EXPECT_EQ(text_capture::written([](tf::file_type& f) { wio::write_symbol_table(f); }),
            "x zz1 y \n");

  set_names({"x", "y"});
  wio::add_embed_symbols(0);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y"}));
  // Adding no names must not enlarge the table either.
  EXPECT_EQ(st::maximal_size(), 2);
  wio::add_embed_symbols(3);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "zz1", "zz2", "zz3"}));
  // The room grows with the names, from 2 to 5 and then to 7. The new names are numbered from 1
  // and go after those already in the table.
  EXPECT_EQ(st::maximal_size(), 5);
  wio::add_slack_symbols(2);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "zz1", "zz2", "zz3", "ss1", "ss2"}));
  EXPECT_EQ(st::maximal_size(), 7);
}

TEST(WitnessSymbols, PrimitivesSwapAndPermute) {
  const poly f = poly_in({"x", "y", "z"}, "x^2*z^3 + y;");
  const scp::term lead = scp::head(f);
  // On a term the swap returns a new one. The check on lead below guards against a shared exponent
  // vector being changed through the copy.
  const scp::term swapped = wio::swap(lead, 1, 3);
  EXPECT_EQ((std::vector<natural>(swapped.dg->begin(), swapped.dg->end())),
            (std::vector<natural>{3, 0, 2}));
  EXPECT_EQ((std::vector<natural>(lead.dg->begin(), lead.dg->end())),
            (std::vector<natural>{2, 0, 3}));
  // A term without exponents has nothing to exchange and must come back as it is.
  EXPECT_EQ(wio::swap(scp::term{{1.0, 0.0}, nullptr}, 1, 2).dg, nullptr);
  poly g = f;
  // On a polynomial the swap works in place: x^2*z^3 + y becomes y^2*z^3 + x.
  wio::swap(g, 1, 2);
  EXPECT_EQ(strings::write(g), "y^2*z^3 + x;");

  // Place i receives what stood at place p(i). With 3, 1, 2 the exponents (0, 2, 3) become (3, 0,
  // 2), and by the same rule the names x, y, z become z, x, y.
  wio::permute_polynomial(ints({3, 1, 2}), g);
  EXPECT_EQ(exponents(g).at(0), (std::vector<natural>{3, 0, 2}));
  wio::permute_symbol_table(ints({3, 1, 2}));
  EXPECT_EQ(names(), (std::vector<std::string>{"z", "x", "y"}));
  // An entry outside 1 to 3 is refused before any name moves.
  EXPECT_THROW(wio::permute_symbol_table(ints({4, 1, 2})), constraint_error);
  EXPECT_EQ(names(), (std::vector<std::string>{"z", "x", "y"}));
}

// ---------------------------------------------------------------------------
// Dialogues.

// What the current output receives while action runs on the given input.
template <class F>
std::string dialogue(const std::string& input, F action) {
  // The input file and the guard are locals, so the redirection holds until action has returned
  // and its output is collected.
  tf::file_type in;
  tf::open_string(in, input);
  tf::redirect_input guard(in);
  return messages(action);
}

TEST(WitnessDialogues, PermutationIsReadAskedAgainAndConfirmed) {
  set_names({"x", "y", "z"});
  quellix::standard_integer_vectors::vector p;
  // The prepared input and the expected text go together: a change in a prompt, or in how often a
  // question is asked, needs both files looked at.
  const std::string out = dialogue(text_capture::golden("witness_permutation_dialogue.in"),
                                   [&] { p = wio::interactive_read_permutation(3); });
  EXPECT_EQ(out, text_capture::golden("witness_permutation_dialogue.expected"));
  EXPECT_EQ((std::vector<integer>(p.begin(), p.end())), (std::vector<integer>{3, 1, 2}));
  // Reading a permutation only returns it; the table changes when it is applied.
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "z"}));
}

TEST(WitnessDialogues, PermutationOfAnotherLengthThanTheTableIsRefused) {
  set_names({"x", "y", "z"});
  const std::string out = dialogue(
      "x\ny\n", [] { EXPECT_THROW((void)wio::interactive_read_permutation(2), constraint_error); });
  // The empty output shows that the lengths are compared before the first prompt.
  EXPECT_EQ(out, "");
  quellix::standard_integer_vectors::vector shorter(1, 2);
  EXPECT_THROW(wio::read_permutation(shorter), constraint_error);
}

TEST(WitnessDialogues, DetermineOrderPermutesSystemNamesAndSolutions) {
  tagged t;
  tag(t, {"x", "y", "z"});
  // Declining prints the question and leaves everything in place, which the check on the names
  // confirms.
  const std::string declined = dialogue("n\n", [&] { wio::determine_order(t.p, t.sols); });
  EXPECT_EQ(declined,
            "There are 3 unknowns, ordered as x y z \n"
            "Do you wish to determine a new order ? (y/n) ");
  EXPECT_EQ(names(), t.first_names);
  (void)dialogue("y\nz\nx\ny\ny\n", [&] { wio::determine_order(t.p, t.sols); });
  EXPECT_EQ(names(), (std::vector<std::string>{"z", "x", "y"}));
  // The new order z, x, y turns the exponents (1, 2, 3) of the tagged term into (3, 1, 2).
  EXPECT_EQ(exponents(t.p(2)).at(0), (std::vector<natural>{3, 1, 2}));
  expect_in_step(t);
  // The form without solutions.
  poly_sys q = system_in({"x", "y"}, 1, "x*y^2;");
  (void)dialogue("y\ny\nx\ny\n", [&] { wio::determine_order(q); });
  EXPECT_EQ(names(), (std::vector<std::string>{"y", "x"}));
  // The exponent 2 belongs to y, which now comes first.
  EXPECT_EQ(exponents(q(1)).at(0), (std::vector<natural>{2, 1}));
  // A table of more names than the system has unknowns.
  poly_sys r = system_in({"x", "y"}, 1, "x*y;");
  // The third name makes the table longer than the two unknowns of the system. After the answer y
  // the call is refused and the exponents stay as they were.
  st::enlarge(1);
  st::add(st::create("w"));
  (void)dialogue("y\n", [&] { EXPECT_THROW(wio::determine_order(r), constraint_error); });
  EXPECT_EQ(exponents(r(1)).at(0), (std::vector<natural>{1, 1}));
}

TEST(WitnessDialogues, ExtraSymbolsAreReadAndAppended) {
  set_names({"x", "y"});
  EXPECT_EQ(dialogue("w\n", [] { wio::add_extra_symbols(1); }),
            "The current symbols are : x y \nGive symbol for variable 3 : ");
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "w"}));
  // Places are numbered on from the size of the table, here 4 and 5. The name x is taken although
  // it is there already, so no check for repeated names is made at this point.
  EXPECT_EQ(dialogue("u\nx\n", [] { wio::add_extra_symbols(2); }),
            "The current symbols are : x y w \nReading 2 extra symbols ...\n"
            "Give symbol for variable 4 : Give symbol for variable 5 : ");
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "w", "u", "x"}));
}

// ---------------------------------------------------------------------------
// Squaring and embedding with the names.

TEST(WitnessSquareAndEmbed, NamesFollowTheAddedUnknowns) {
  const poly_sys square = system_in({"x", "y"}, 2, "x^2 - 1; x + y;");
  // A square system with no slices gains no unknowns, so neither the equations nor the names
  // change.
  const poly_sys same_system = wio::square_and_embed(square, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(scp::equal(same_system(2), square(2)));

  const poly_sys over = system_in({"x", "y"}, 3, "x - 1; y - 2; x*y - 2;");
  // Squaring adds one unknown, as there are three equations in two, and the slice adds another.
  // The names follow in that order, ss1 before zz1, and the slice brings the equations to four.
  const poly_sys e = wio::square_and_embed(over, 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "ss1", "zz1"}));
  ASSERT_EQ(e.length(), 4);
  for (integer i = 1; i <= 4; ++i) EXPECT_EQ(scp::number_of_unknowns(e(i)), 4);
}

TEST(WitnessSquareAndEmbed, OnlyTheAppendedHyperplanesAreEmptied) {
  for (natural k : {1, 2, 3}) {
    // One equation in three unknowns is squared with two random hyperplanes at places 2 and 3. For
    // k = 1 only place 3 is emptied, for k = 2 both, and k = 3 still stops at these two, so that
    // x*y*z - 1 is kept.
    const poly_sys under = system_in({"x", "y", "z"}, 1, "x*y*z - 1;");
    const poly_sys e = wio::square_and_embed(under, k);
    ASSERT_EQ(e.length(), 3 + k);
    // Taking out the k slack unknowns leaves an emptied place as a null polynomial, which tells it
    // apart from a hyperplane.
    const poly_sys before = ws::remove_embedding1(e, k);
    set_names({"x", "y", "z"});
    EXPECT_EQ(strings::write(before(1)), strings::write(under(1))) << k;
    // Places 3 - min(k, 2) + 1 .. 3 were emptied, the others hold their
    // hyperplanes.
    for (integer i = 2; i <= 3; ++i)
      EXPECT_EQ(before(i).is_null(), i > 3 - std::min<integer>(k, 2)) << k << "," << i;
  }
}

// ---------------------------------------------------------------------------
// Witness set files.

// The solution list of records whose coordinates are listed in the order
// of the given names (which become the table for the writing).
std::string solutions_text(const std::vector<std::string>& order,
                           const std::vector<std::vector<double>>& values) {
  // This replaces the symbol table as a side effect. Coordinates are written under these names, so
  // the order decides which value belongs to which unknown.
  set_names(order);
  std::vector<solution> ss;
  for (const auto& v : values) {
    solution s(static_cast<integer>(v.size()));
    // Each value v is stored as v - v*i, so the imaginary part is tested along with the real one.
    for (std::size_t i = 0; i < v.size(); ++i) s.v(static_cast<integer>(i + 1)) = {v[i], -v[i]};
    s.err = 1.0E-10;
    s.rco = 0.25;
    s.res = 3.0E-12;
    ss.push_back(s);
  }
  solution_list l = list_of(ss);
  const std::string text = text_capture::written([&](tf::file_type& f) {
    // The number of solutions and their dimension go in front of the list. All records must have
    // one coordinate per name.
    quellix::standard_complex_solutions_io::put(f, static_cast<natural>(values.size()),
                                                static_cast<natural>(order.size()), l);
  });
  scs::deep_clear(l);
  return text;
}

// Receives what a reader returns and clears the solution list at the end. The pointer and the list
// start out empty, so a failed read can be recognised by their still being so.
struct witness_set {
  link_to_poly_sys p;
  solution_list sols;
  natural dim = 0;
  natural nsq = 0;
  ~witness_set() { scs::deep_clear(sols); }
};

// The flag chooses the overload that also counts the ss names; without it nsq keeps its old value.
void read_text(const std::string& text, witness_set& w, bool squared = false) {
  tf::file_type f;
  tf::open_string(f, text);
  if (squared)
    wio::standard_read_embedding(f, w.p, w.sols, w.dim, w.nsq);
  else
    wio::standard_read_embedding(f, w.p, w.sols, w.dim);
}

TEST(WitnessSetFiles, PlainLayoutReadsBackInOrderOfFirstAppearance) {
  const poly_sys p =
      system_in({"x", "y", "zz1"}, 3, "y^2 + x + zz1; x*y - 1 + 0.5*zz1; 2*x - 3*y + zz1 + 1;");
  solution s = record(3, 0.0, 1.0E-9, 0.125, 2.0E-13);
  solution_list sols = list_of({s});
  const std::string text = text_capture::written(
      [&](tf::file_type& f) { quellix::standard_system_and_solutions_io::put(f, p, sols); });
  // The terms are noted by name before reading, because the reader fills the table anew and the
  // same coefficient may then stand at another place.
  std::vector<named> terms;
  for (integer i = 1; i <= 3; ++i) terms.push_back(named_terms(p(i)));
  scs::deep_clear(sols);

  witness_set w;
  read_text(text, w);
  // The text begins with y^2, so y is met first and takes place 1.
  EXPECT_EQ(names(), (std::vector<std::string>{"y", "x", "zz1"}));
  EXPECT_EQ(w.dim, 1);
  ASSERT_EQ(w.p->length(), 3);
  for (integer i = 1; i <= 3; ++i) EXPECT_EQ(named_terms((*w.p)(i)), terms[i - 1]) << i;
  const auto r = records(w.sols);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(same(coordinate(r[0], "x"), s.v(1)));
  EXPECT_TRUE(same(coordinate(r[0], "y"), s.v(2)));
  EXPECT_TRUE(same(coordinate(r[0], "zz1"), s.v(3)));
  // The value 0.125 does not survive the reading: rco comes back as 1, while err, res and m are
  // kept.
  EXPECT_EQ(r[0].rco, 1.0);
  EXPECT_EQ(r[0].err, 1.0E-9);
  EXPECT_EQ(r[0].res, 2.0E-13);
  EXPECT_EQ(r[0].m, s.m);
}

TEST(WitnessSetFiles, SlackUnknownsEndLastAndSortedWhereverTheyStand) {
  // The system introduces its names in the order x, zz1, zz2, zz3, y and the solutions list theirs
  // in a different one. The reader has to bring both to the same order, with the slack names last
  // and sorted.
  const std::string text =
      "5\n"
      "x + 2*zz1 + 3*zz2 + 4*zz3;\n"
      "y*zz2 + x^2;\n"
      "zz1 - zz3;\n"
      "y^3 - x;\n"
      "zz2*zz3 + 1;\n"
      "\nTHE SOLUTIONS : \n" +
      solutions_text({"zz3", "y", "x", "zz1", "zz2"}, {{4, 5, 1, 2, 3}, {40, 50, 10, 20, 30}});
  witness_set w;
  read_text(text, w);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y", "zz1", "zz2", "zz3"}));
  EXPECT_EQ(w.dim, 3);
  EXPECT_EQ(named_terms((*w.p)(1)),
            (named{{"x", {1, 0}}, {"zz1", {2, 0}}, {"zz2", {3, 0}}, {"zz3", {4, 0}}}));
  EXPECT_EQ(named_terms((*w.p)(2)), (named{{"x^2", {1, 0}}, {"y*zz2", {1, 0}}}));
  EXPECT_EQ(named_terms((*w.p)(5)), (named{{"1", {1, 0}}, {"zz2*zz3", {1, 0}}}));
  // The term y*zz2 has its ones at places 2 and 4 of x, y, zz1, zz2, zz3.
  EXPECT_EQ(exponents((*w.p)(2)).at(1), (std::vector<natural>{0, 1, 0, 1, 0}));
  const auto r = records(w.sols);
  ASSERT_EQ(r.size(), 2u);
  const std::vector<std::pair<std::string, double>> expected = {
      {"x", 1}, {"y", 5}, {"zz1", 2}, {"zz2", 3}, {"zz3", 4}};
  for (std::size_t j = 0; j < 2; ++j)
    for (const auto& [name, v] : expected) {
      // The second solution is ten times the first, so coordinates mixed up between records would
      // show as well.
      const double x = j == 0 ? v : 10 * v;
      EXPECT_TRUE(same(coordinate(r[j], name), {x, -x})) << name;
      // The match by name alone is not enough: the coordinate must also stand at the place its
      // name has in the table.
      EXPECT_TRUE(same(r[j].v(place(name)), {x, -x}));
    }
  EXPECT_EQ(r[1].rco, 1.0);
  EXPECT_EQ(r[1].err, 1.0E-10);
  EXPECT_EQ(r[1].res, 3.0E-12);
}

TEST(WitnessSetFiles, BannerIsTheUpperCaseWordAnywhereOnItsLine) {
  const std::string system = "2\nx + zz1;\nx - zz1 - 1;\n";
  const std::string list = solutions_text({"x", "zz1"}, {{1, 2}});
  // The first banner has text on both sides of the word. The second has an extra S in front, so a
  // search that fails at the second letter must take that S as a new beginning.
  for (const std::string banner : {"here are the SOLUTIONS, two of them\n", "SSOLUTIONS\n"}) {
    witness_set w;
    read_text(system + banner + list, w);
    EXPECT_EQ(scs::list_of_solutions::length_of(w.sols), 1) << banner;
    EXPECT_EQ(w.dim, 1);
  }
  // In lower case it is no banner: the list is empty, and nothing is read
  // from the current input (an empty file, whose reading would raise).
  tf::file_type nothing;
  // With an empty current input, a reader that turned to the user for the missing solutions would
  // fail, and this test with it.
  tf::open_string(nothing, "");
  tf::redirect_input guard(nothing);
  witness_set w;
  // The list after the lower case line is left unread. That the output is empty shows that no
  // question was asked either.
  const std::string out = messages([&] { read_text(system + "the solutions\n" + list, w); });
  EXPECT_TRUE(sls::is_null(w.sols));
  EXPECT_EQ(w.dim, 1);
  ASSERT_TRUE(w.p);
  EXPECT_EQ(w.p->length(), 2);
  EXPECT_EQ(out, "");
  witness_set bare;
  read_text(system, bare);
  EXPECT_TRUE(sls::is_null(bare.sols));
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "zz1"}));
}

TEST(WitnessSetFiles, SquaredFormsOrderTheExtraUnknownsBeforeTheSlackOnes) {
  const std::string text =
      "6\n"
      "ss2 + 2*x + 3*zz1 + 4*ss1 + 5*y + 6*zz2;\n"
      "x - 1;\ny - 2;\nss1;\nss2;\nzz1 - zz2;\n"
      "THE SOLUTIONS :\n" +
      solutions_text({"ss2", "x", "zz1", "ss1", "y", "zz2"}, {{1, 2, 3, 4, 5, 6}});
  witness_set w;
  read_text(text, w, true);
  EXPECT_EQ(names(), (std::vector<std::string>{"y", "x", "ss1", "ss2", "zz1", "zz2"}));
  EXPECT_EQ(w.dim, 2);
  EXPECT_EQ(w.nsq, 2);
  // These are the tags of y, x, ss1, ss2, zz1, zz2 in that order. The coefficients in equation 1
  // and the coordinates of the solution carry the same tags, so one loop checks both.
  const std::vector<double> tags = {5, 2, 4, 1, 3, 6};
  const solution s = records(w.sols).at(0);
  for (integer q = 1; q <= 6; ++q) {
    const double v = tags[static_cast<std::size_t>(q - 1)];
    EXPECT_TRUE(same(coeff_at((*w.p)(1), unit(6, q)), {v, 0.0})) << q;
    EXPECT_TRUE(same(s.v(q), {v, -v})) << q;
  }
  // Without "ss" names the count is zero.
  witness_set plain;
  // The form that counts ss names also accepts a file without them.
  read_text("2\nx + zz1;\nx - 1;\n", plain, true);
  EXPECT_EQ(plain.nsq, 0);
  EXPECT_EQ(plain.dim, 1);
}

TEST(WitnessSetFiles, MalformedFilesFailAndReturnNothing) {
  // The second argument serves only to pass the expected exception type, which decltype takes from
  // it; its value is not used.
  const auto fails = [](const std::string& text, auto kind) {
    witness_set w;
    using error = decltype(kind);
    (void)messages([&] { EXPECT_THROW(read_text(text, w), error) << text; });
    // The results are handed over only when the whole reading has succeeded, so the caller's
    // pointer and list stay empty after a failure.
    EXPECT_FALSE(w.p);
    EXPECT_TRUE(sls::is_null(w.sols));
  };
  // The cases are a title where the count should be, a negative count, slack numbers with a gap,
  // and zzx, which matches the prefix but has no number.
  fails("\nTHE EMBEDDED SYSTEM for dimension 1 : \n\n 2\nx + zz1;\nx - 1;\n", data_error{""});
  fails("-2\nx;\n", data_error{""});
  fails("2\nzz1 + zz3;\nzz1 - zz3;\n", constraint_error{""});
  fails("3\nx + zzx + zz1;\nx;\nzz1;\n", constraint_error{""});
  // A list of dimension N - 1 fails before any name moves.
  const std::string shorter =
      "2\nzz1 + x;\nx - 1;\nTHE SOLUTIONS :\n" + solutions_text({"zz1"}, {{1}});
  fails(shorter, data_error{""});
  // The names are in the order of their first appearance, with zz1 still in front. Had the moves
  // begun before the dimensions were compared, x would come first.
  EXPECT_EQ(names(), (std::vector<std::string>{"zz1", "x"}));
}

TEST(WitnessSetFiles, NamedFormsAskForTheFilesAndCloseThem) {
  quellix::test_support::scratch_folder folder("wsio");
  const std::string system_file = (folder / "ws").string(), list_file = (folder / "sols").string();
  const std::string list = solutions_text({"x", "zz1"}, {{1, 2}, {3, 4}});
  // The stream is a temporary, so the file is written and closed at the end of the statement,
  // before the reader opens it.
  std::ofstream(system_file) << "2\nzz1 + x;\nx - 1;\n";
  std::ofstream(list_file) << list;
  witness_set w;
  // The system file has no banner, so the reader asks for a second file; both answers are prepared
  // in the input.
  const std::string out = dialogue(system_file + "\n" + list_file + "\n",
                                   [&] { wio::standard_read_embedding(w.p, w.sols, w.dim); });
  EXPECT_EQ(out.rfind("\nReading the name of the file for the embedded system.\n", 0), 0u);
  EXPECT_NE(out.find("Reading the name of the file for the solutions."), std::string::npos);
  EXPECT_EQ(scs::list_of_solutions::length_of(w.sols), 2);
  EXPECT_EQ(w.dim, 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "zz1"}));
  EXPECT_TRUE(same(records(w.sols).at(1).v(1), {3.0, -3.0}));

  // The same record is used for the second reading, so its first list is released here before it
  // is replaced.
  scs::deep_clear(w.sols);
  // This time the banner and the solutions follow the system in one file, so a single name answers
  // the dialogue.
  std::ofstream(system_file) << "3\nzz1 + ss1 + x;\nx - 1;\nss1 - 2;\nTHE SOLUTIONS :\n"
                             << solutions_text({"x", "ss1", "zz1"}, {{1, 2, 3}});
  (void)dialogue(system_file + "\n",
                 [&] { wio::standard_read_embedding(w.p, w.sols, w.dim, w.nsq); });
  EXPECT_EQ(w.nsq, 1);
  EXPECT_EQ(w.dim, 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "ss1", "zz1"}));
  EXPECT_TRUE(same(coordinate(records(w.sols).at(0), "ss1"), {2.0, -2.0}));
}

// ---------------------------------------------------------------------------
// The system without its embedding.

TEST(WitnessWithoutEmbedding, LastVariablesAndSlicesAreRemoved) {
  const poly f = poly_in({"x1", "z1", "z2"}, "3*x1 + 2 + 5*z1 + 7*x1*z2;");
  // The term 5*z1 goes, and 7*x1*z2 loses z2 to become 7*x1, which with 3*x1 gives 10*x1.
  const poly r = wio::remove_last_variables(f, 2);
  set_names({"x1"});
  EXPECT_EQ(strings::write(r), strings::write(poly_in({"x1"}, "10*x1 + 2;")));
  const poly_sys p = system_in({"x", "y"}, 2, "x^2 + y - 1; x*y - 2;");
  const poly_sys copy = wio::remove_slices(p, 0);
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(scp::equal(copy(i), p(i)));
  quellix::standard_random_numbers::set_seed(7);
  // Removing as many slices as were added must give back the equations of p, compared as text in x
  // and y.
  const poly_sys back = wio::remove_slices(ws::slice_and_embed(p, 2), 2);
  EXPECT_EQ(strings::write(back), strings::write(p));
}

class WitnessMultprecSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    quellix::standard_random_numbers::set_seed(11);
    // Three equations in x, y, zz1. With one slice to remove, two polynomials in two unknowns are
    // left to convert or to read.
    e = ws::slice_and_embed(system_in({"x", "y"}, 2, "x^2 + 0.5*y - 1; x*y - 2;"), 1);
    set_names({"x", "y", "zz1"});
  }
  poly_sys e;
  quellix::test_support::scratch_folder folder{"wsmp"};
};

TEST_F(WitnessMultprecSystem, ConvertedFromTheSystemWithoutItsSlices) {
  namespace mcp = quellix::multprec_complex_poly_systems;
  namespace conv = quellix::standard_to_multprec_convertors;
  mcp::link_to_poly_sys r;
  // The arguments are the embedded system, the size of the numbers and the number of slices. The
  // answer n chooses conversion over reading a file.
  const std::string out = dialogue("n\n", [&] { r = wio::get_multprec_system(e, 5, 1); });
  EXPECT_EQ(out, "Do you wish to read in the multi-precision coefficients? (y/n) ");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->length(), 2);
  mcp::poly_sys expected = conv::convert(ws::remove_embedding1(e, 1));
  // The reference is converted first and then set to size 5, so that the comparison is between
  // numbers of the same size.
  conv::set_size(expected, 5);
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_TRUE(quellix::multprec_complex_polynomials::equal((*r)(i), expected(i)));
    quellix::multprec_complex_polynomials::walk_terms((*r)(i), [](const auto& t) {
      // Equal values alone would not show that the size was applied, so it is checked on the real
      // part of each coefficient.
      EXPECT_EQ(quellix::multprec_floating_numbers::size_fraction(t.cf.re), 5);
    });
  }
}

TEST_F(WitnessMultprecSystem, ReadFromAFileOfExactlyNMinusKPolynomials) {
  namespace mcp = quellix::multprec_complex_poly_systems;
  const std::string name = (folder / "mp").string();
  // The file holds the system without slack terms, and its count must be 3 - 1 = 2. The
  // coefficients equal those from which the fixture was made, so the result can be compared with a
  // conversion.
  std::ofstream(name) << "2\nx^2 + 0.5*y - 1;\nx*y - 2;\n";
  mcp::link_to_poly_sys r;
  const std::string out =
      dialogue("y\n" + name + "\n", [&] { r = wio::get_multprec_system(e, 4, 1); });
  EXPECT_NE(out.find("Reading the polynomial system with multi-precision coefficients.\n"),
            std::string::npos);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->length(), 2);
  // The answer n with the same size gives the converted system as the reference for the one read.
  const mcp::link_to_poly_sys converted = [&] {
    mcp::link_to_poly_sys c;
    (void)dialogue("n\n", [&] { c = wio::get_multprec_system(e, 4, 1); });
    return c;
  }();
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_EQ(quellix::multprec_complex_polynomials::number_of_unknowns((*r)(i)), 2);
    EXPECT_TRUE(quellix::multprec_complex_polynomials::equal((*r)(i), (*converted)(i))) << i;
  }
  // The file has three polynomials in either round and only the stated count differs. Both one too
  // many and one too few are refused.
  for (const std::string count : {"3", "1"}) {
    std::ofstream(name) << count << "\nx^2 + 0.5*y - 1;\nx*y - 2;\nx - y;\n";
    mcp::link_to_poly_sys none;
    (void)dialogue("y\n" + name + "\n", [&] {
      EXPECT_THROW(none = wio::get_multprec_system(e, 4, 1), constraint_error) << count;
    });
    // The exception leaves before the assignment, so the pointer is still null.
    EXPECT_FALSE(none);
  }
}

}  // namespace test_witness_sets_io
