/*
 * Builds the start and target systems of a diagonal cascade from two witness sets, collapses a
 * diagonal system back to the unknowns of one copy, and completes a system for a given dimension.
 * The dialogues read the input and hand it to steps that work on systems, solutions and names. The
 * symbol table is shared state: exponents, coordinates and names have to be reordered together, or
 * one index would mean different unknowns. Polynomials and solutions are permuted by gathering,
 * names by scattering, so the two use inverse permutations. Solution lists are released by hand,
 * on the error path too.
 */
#include "components/extrinsic_diagonal_solvers.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "components/extrinsic_diagonal_homotopies.hpp"
#include "components/extrinsic_diagonal_homotopies_io.hpp"
#include "components/witness_sets.hpp"
#include "components/witness_sets_io.hpp"
#include "numbers/characters_and_numbers.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/errors.hpp"
#include "numbers/numbers_io.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/permute_operations.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/permutations.hpp"
#include "vectors/standard_integer_vectors_io.hpp"

namespace quellix::extrinsic_diagonal_solvers {

namespace {

namespace scp = standard_complex_polynomials;
namespace scs = standard_complex_solutions;
namespace sls = standard_complex_solutions::list_of_solutions;
namespace st = symbol_table;
namespace edh = extrinsic_diagonal_homotopies;
namespace edio = extrinsic_diagonal_homotopies_io;
namespace ws = witness_sets;
namespace wio = witness_sets_io;
using permutation = standard_integer_vectors::vector;
using text_files::file_type;

std::string number(natural n) { return characters_and_numbers::convert(n); }

// Every solution has its coordinates over the range of f.
void require_range(const permutation& f, const solution_list& sols) {
  // One vector of another range stops the work before permute has changed the vectors ahead of it;
  // an empty list passes.
  for (auto& s : scs::records(sols)) {
    const auto& v = s.v;
    require(v.first() == f.first() && v.last() == f.last(),
            "a solution with another number of coordinates");
  }
}

// Places first..last of sa, in a new array from sa's first index.
array_of_symbols leading(const array_of_symbols& sa, integer last) {
  // The argument last must not pass the end of sa, because each place up to it is read.
  array_of_symbols r(sa.first(), last);
  for (integer i = r.first(); i <= r.last(); ++i) r(i) = sa(i);
  return r;
}

// The label, then the names on the rest of the line.
void write_names(file_type& file, const char* label, const array_of_symbols& sa) {
  text_files::put(file, label);
  edio::write(file, sa);
}

// The label, then the entries each after one blank, and a line end.
void write_permutation(file_type& file, const char* label, const permutation& p) {
  text_files::put(file, label);
  standard_integer_vectors_io::put(file, p);
  text_files::new_line(file);
}

// A new line, the prompt on a line of its own, and the file created.
void create_file(file_type& file, const char* prompt) {
  text_files::new_line();
  text_files::put_line(prompt);
  communications_with_user::read_name_and_create_file(file);
}

// The witness set of a file whose name is asked, after the heading.
void read_witness_set(const char* heading, link_to_poly_sys& p, solution_list& sols, natural& dim) {
  text_files::new_line();
  text_files::put_line(heading);
  wio::standard_read_embedding(p, sols, dim);
}

void write_component(file_type& file, const char* heading, const poly_sys& p, int which,
                     natural dim, natural dummies) {
  text_files::put_line(file, heading);
  standard_complex_poly_systems_io::put(file, p);
  text_files::put_line(file,
                       "Dimension of component " + std::to_string(which) + "  : " + number(dim));
  text_files::put_line(file, "Number of dummy slackvars : " + number(dummies));
}

}  // namespace

// The part down to the slot count only reads the arguments or builds new values; the part after it
// changes sols and the table. A new check belongs in the first part, so that refused input stays
// untouched.
void collapse_system(const poly_sys& p, solution_list& sols, natural k, natural e,
                     link_to_poly_sys& q) {
  require(k >= 0 && e >= 0, "negative counts");
  const natural total = st::number();
  // The names that are not slack must split evenly into two copies: 5 names with k = 1 give n = 2,
  // while 6 names with k = 1 leave 5 and are refused.
  require(total >= k && (total - k) % 2 == 0, "the table does not hold 2n + k names");
  const natural n = (total - k) / 2;
  // Only the last k places are tested; a slack name further ahead is skipped by the retrieval and
  // shows up as a missing name below.
  for (natural i = 2 * n + 1; i <= total; ++i)
    require(edio::is_embed_symbol(st::get(i)), "the last k names are not slack names");
  array_of_symbols s1(1, n), s2(1, n);
  permutation q1(1, n), q2(1, n);
  // The retrieval skips slack names, so zz1 is not taken for a first-copy name because of its '1'.
  edio::retrieve_suffixed_symbols(n, '1', s1, q1);
  edio::retrieve_suffixed_symbols(n, '2', s2, q2);
  // Places the retrieval did not fill keep their 0, which tells that fewer than n names carry the
  // suffix.
  for (integer i = 1; i <= n; ++i)
    require(q1(i) != 0 && q2(i) != 0, "the table does not hold n names of each copy");
  const permutation mp = edio::matching_permutation(s1, s2);
  for (integer i = 1; i <= n; ++i)
    require(mp(i) != 0, "a name of the second copy without its first copy");
  // Lines the second copy up with the first. For the names x1 y1 y2 x2 zz1, q1 is (1, 2), q2 is
  // (3, 4) and mp is (2, 1), so f is (1, 2, 4, 3, 5): new unknown 3 is x2 and new unknown 4 is y2.
  const permutation f = edio::combine_permutations(n, k, q1, q2, mp);
  require_range(f, sols);
  // The product with f is a new system, so p keeps its order. The restriction to the diagonal
  // pairs unknown i with unknown n + i, and these carry the same base name only after f.
  poly_sys c = edh::collapse(permute_operations::operator*(p, f), n);
  const natural d = k + e;
  const auto vanished = static_cast<natural>(
      std::count_if(c.begin(), c.end(), [](const scp::poly& g) { return g.is_null(); }));
  // Vanished equations beyond the first d take no slot. With n = 2 and d = 2 there are 4 slots: 3
  // survivors and 1 vanished equation fit, 3 survivors and 2 vanished ones need 5 and raise.
  require(static_cast<natural>(c.length()) - vanished + std::min(vanished, d) <= n + d,
          "more equations than the slots of the collapsed system");

  // The coordinates are reordered while there are still 2n + k of them, so that the truncation
  // below keeps the first copy.
  permute(f, sols);
  array_of_symbols base(1, n);
  // The first copy gives the names: x1 becomes x.
  for (integer i = 1; i <= n; ++i) base(i) = edio::remove_suffix(s1(i));
  edio::assign_symbol_table(base);
  wio::add_embed_symbols(d);
  auto r = std::make_shared<poly_sys>(1, n + d);
  // counter numbers the vanished equations and so the dummies; slot moves only for an equation
  // that is kept, so the unused places of r stay together at its end.
  natural counter = 0, slot = 0;
  for (scp::poly& ci : c) {
    if (!ci.is_null())
      ci = ws::add_embedding(ci, d);
    else if (++counter <= d)
      ci = ws::add_dummy(n, d, counter);
    // A vanished equation after the first d is still null here and takes no slot.
    if (!ci.is_null()) (*r)(++slot) = std::move(ci);
  }
  // The first n coordinates are taken before sols is released; t is only a stage on the way to the
  // list with d slack coordinates.
  solution_list t = edh::truncate(sols, n);
  scs::deep_clear(sols);
  sols = ws::add_embedding(t, d);
  scs::deep_clear(t);
  q = std::move(r);
}

// With f = (2, 3, 1) the vector (a, b, c) becomes (b, c, a). The caller's list is changed too, not
// just the returned one.
solution_list permute(const permutation& f, solution_list& sols) {
  require_range(f, sols);
  for (auto& s : scs::records(sols)) {
    auto& v = s.v;
    v = permute_operations::operator*(f, v);
  }
  return sols;
}

// For the unknowns x, y, zz1 and k = 1, the equation zz1 counts, x does not, and x + zz1 is passed
// over for its two terms. A nonzero constant counts as well, having degree 0 in every unknown.
natural number_of_dummies(const poly_sys& p, natural k) {
  natural count = 0;
  for (const scp::poly& f : p) {
    if (scp::number_of_terms(f) > 1 || scp::degree(f) > 1) continue;
    bool dummy = true;
    for (integer i = 1; i <= scp::number_of_unknowns(f) - k; ++i)
      dummy = dummy && scp::degree(f, i) != 1;
    if (dummy) ++count;
  }
  return count;
}

// Matching, the permuted system and the range check come first; the report and the changes follow,
// so a failed match leaves p2, sols2, s2 and the table alone.
solution_list permute_by_symbols(file_type& file, poly_sys& p2, solution_list& sols2,
                                 const array_of_symbols& s1, array_of_symbols& s2, natural a,
                                 natural b) {
  require(s1.first() == 1 && s2.first() == 1 && a >= 0 && b >= 0, "names not indexed from 1");
  // Slack names are cut off before the comparison, as a and b may differ while the remaining names
  // must agree in number.
  const array_of_symbols o1 = leading(s1, s1.last() - a);
  array_of_symbols o2 = leading(s2, s2.last() - b);
  require(o1.length() == o2.length(), "the two witness sets have other numbers of names");
  const permutation m = edio::match_symbols(o1, o2);
  // A 0 for a missing name and a place named twice both fail here, so m can be inverted below.
  require(permutations::is_permutation(permutations::permutation(m)),
          "a name of the second witness set without its match in the first");
  permutation g(s2.first(), s2.last());
  // The slack unknowns lie past the end of m and are mapped to themselves.
  for (integer i = g.first(); i <= g.last(); ++i) g(i) = i <= m.last() ? m(i) : i;
  // g tells where an old unknown goes, h where a new one comes from. For o1 = (x, y, z) and o2 =
  // (z, x, y), m is (3, 1, 2) and h is (2, 3, 1): new unknown 1 is old unknown 2, the x.
  const permutation h = permutations::inv(permutations::permutation(g));
  poly_sys permuted = permute_operations::operator*(p2, h);
  require_range(h, sols2);

  write_names(file, "The symbols from the 1st system : ", s1);
  write_names(file, "The symbols from the 2nd system : ", s2);
  write_names(file, "The original first symbols  : ", o1);
  write_names(file, "The original second symbols : ", o2);
  write_permutation(file, "The matching permutation : ", m);
  // Names move forward through m, while exponents and coordinates are gathered through h; both end
  // in the order of o1.
  edio::permute(m, o2);
  for (integer i = o2.first(); i <= o2.last(); ++i) s2(i) = o2(i);
  write_names(file, "The permuted second symbols : ", o2);
  write_permutation(file, "The full matching permutation : ", g);
  write_permutation(file, "Inverse of full permutation   : ", h);
  p2 = std::move(permuted);
  // The table takes the new names before p2 is written, so that names and moved exponents fit
  // together.
  edio::assign_symbol_table(s2);
  text_files::put(file, "The permuted second system : ");
  standard_complex_poly_systems_io::put(file, p2);
  return permute(h, sols2);
}

void build_cascade_homotopy(const poly_sys& p1, const poly_sys& p2, natural a, natural b,
                            const solution_list& sols1, const solution_list& sols2,
                            const array_of_symbols& s1, const array_of_symbols& s2) {
  const natural dim = edh::cascade_dimension(p1, p2, a, b);
  // The unknowns without the slack ones, read off the first equation, so p1 must hold at least
  // one.
  const natural n = scp::number_of_unknowns(p1(p1.first())) - a;
  poly_sys start(1, dim), target(1, dim);
  solution_list r1 = ws::remove_embedding(sols1, a), r2 = ws::remove_embedding(sols2, b);
  solution_list pairs = edh::product(r1, r2), sols;
  for (solution_list* l : {&r1, &r2}) scs::deep_clear(*l);
  try {
    // The case also sets the slack coordinates added to each pair. With a = b = 2, n = 5 gives the
    // first case and b = 2 of them, n = 3 the second case and n - a = 1. At a + b = n both counts
    // agree.
    const bool first_case = a + b < n;
    if (first_case)
      edh::cascade1(p1, p2, a, b, start, target);
    else
      edh::cascade2(p1, p2, a, b, start, target);
    sols = ws::add_embedding(pairs, first_case ? b : n - a);
    scs::deep_clear(pairs);
    // Both sets use the same names after the matching, and the suffixes keep them apart: x becomes
    // x1 and x2. Slack names come off first, so they are not suffixed; b new ones follow.
    edio::assign_symbol_table(edio::add_suffix(edio::remove_embed_symbols(s1), '1'),
                              edio::add_suffix(edio::remove_embed_symbols(s2), '2'));
    wio::add_embed_symbols(b);
    file_type file;
    create_file(file, "Reading the name of the file to save the target system.");
    standard_complex_poly_systems_io::put_line(file, target);
    text_files::close(file);
    create_file(file, "Reading the name of the file to save the start system.");
    standard_complex_poly_systems_io::put_line(file, start);
    text_files::new_line(file);
    text_files::put_line(file, "THE SOLUTIONS :");
    standard_complex_solutions_io::put(file, sls::length_of(sols), dim, sols);
    text_files::close(file);
  } catch (...) {
    // An error during the writing arrives here after pairs was cleared, so this call also meets a
    // list that is already cleared.
    scs::deep_clear(pairs);
    scs::deep_clear(sols);
    throw;
  }
  scs::deep_clear(sols);
}

void build_diagonal_cascade() {
  link_to_poly_sys p1, p2;
  solution_list sols1, sols2;
  natural a = 0, b = 0;
  try {
    read_witness_set("Reading the first embedded polynomial system...", p1, sols1, a);
    const natural nd1 = number_of_dummies(*p1, a);
    // The names are copied now, because the second reading leaves the table with the names of the
    // second set.
    const auto s1 = edio::get_link_to_symbols();
    read_witness_set("Reading the second embedded polynomial system...", p2, sols2, b);
    const natural nd2 = number_of_dummies(*p2, b);
    // Only a warning: the dialogue goes on with the order given.
    if (a < b) {
      text_files::new_line();
      text_files::put_line("WARNING: dim(component-1) = " + number(a) + ", dim(component-2) = " +
                           number(b) + ", and " + number(a) + "<" + number(b) + ".");
      text_files::put_line("This will cause too many variables in the homotopies.");
      text_files::put_line("Be advised to stop program and switch order of systems.");
    }
    file_type file;
    create_file(file, "Reading the name of the output file...");
    write_component(file, "The first polynomial system :", *p1, 1, a, nd1);
    write_component(file, "The second polynomial system :", *p2, 2, b, nd2);
    array_of_symbols s2 = edio::get_symbols();
    write_names(file, "2nd Symbols :", s2);
    // s2 is reordered by this call as well. permuted is the list sols2 itself in its new order, so
    // it gets no clear of its own.
    solution_list permuted = permute_by_symbols(file, *p2, sols2, *s1, s2, a, b);
    write_names(file, "1st Symbols :", *s1);
    write_names(file, "2nd Symbols :", s2);
    text_files::close(file);
    build_cascade_homotopy(*p1, *p2, a, b, sols1, permuted, *s1, s2);
  } catch (...) {
    scs::deep_clear(sols1);
    scs::deep_clear(sols2);
    throw;
  }
  scs::deep_clear(sols1);
  scs::deep_clear(sols2);
}

void collapse_diagonal_system() {
  link_to_poly_sys p, q;
  solution_list sols;
  natural k = 0;
  try {
    text_files::new_line();
    text_files::put("Reading the diagonal system...");
    wio::standard_read_embedding(p, sols, k);
    file_type file;
    create_file(file, "Reading the name of the file to save the collapsed system.");
    text_files::new_line();
    text_files::put("The dimension is " + number(k));
    text_files::new_line();
    text_files::put("Give a natural number to add to the dimension : ");
    const natural e = numbers_io::read_natural(reading_limits::max_dimension);
    // sols is replaced by the collapsed list, so the clear at the end releases the new list.
    collapse_system(*p, sols, k, e, q);
    standard_complex_poly_systems_io::put_line(file, *q);
    text_files::new_line(file);
    text_files::put_line(file, "THE SOLUTIONS :");
    // The collapsed system has as many equations as unknowns, n + d, so its length serves as the
    // number of coordinates.
    standard_complex_solutions_io::put(file, sls::length_of(sols),
                                       static_cast<natural>(q->length()), sols);
    text_files::close(file);
  } catch (...) {
    scs::deep_clear(sols);
    throw;
  }
  scs::deep_clear(sols);
}

void randomize_system() {
  text_files::new_line();
  text_files::put_line("Reading the polynomial system...");
  link_to_poly_sys p;
  standard_complex_poly_systems_io::get(p);
  text_files::new_line();
  text_files::put("Give the dimension of the solution component : ");
  integer k = 0;
  standard_integer_numbers_io::get(k);
  // Drops the rest of the line after the number, so that the file name is read from a fresh line.
  text_files::skip_line();
  const natural n = scp::number_of_unknowns((*p)(p->first()));
  const poly_sys r = ws::complete(n, k, *p);
  file_type file;
  create_file(file, "Reading the name of the file to save the target system.");
  standard_complex_poly_systems_io::put_line(file, r);
  text_files::close(file);
}

}  // namespace quellix::extrinsic_diagonal_solvers
