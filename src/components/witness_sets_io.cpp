/*
 * Reorders the unknowns of embedded polynomial systems and reads such systems from files. The
 * order lives in three places, the global symbol table, the exponents of the terms and the
 * coordinates of the solutions, and the moves change them together. The path in read_embedding is
 * typical: equations and names are read, matching names go to the end by exchanges, and a sort by
 * number repairs the order that the exchanges disturbed. Moves and sorts check their preconditions
 * before the first change, because stopping halfway would leave the three out of step. The
 * dialogues build a permutation from typed names and apply it with the same primitives.
 */
#include "components/witness_sets_io.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/witness_sets.hpp"
#include "numbers/characters_and_numbers.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/errors.hpp"
#include "numbers/file_scanning.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/symbol_table_io.hpp"
#include "polynomials/generic_poly_systems_io.hpp"
#include "polynomials/multprec_complex_poly_systems_io.hpp"
#include "polynomials/permute_operations.hpp"
#include "polynomials/planes_and_polynomials.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/standard_integer_vectors_io.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::witness_sets_io {

namespace {

namespace scp = standard_complex_polynomials;
namespace scs = standard_complex_solutions;
namespace st = symbol_table;
using scs::solution;
using text_files::put;

// Both prefixes must stay two characters long, because sort_by_number reads the number of a name
// from its third character on.
constexpr std::string_view slack_prefix = "zz";
constexpr std::string_view square_prefix = "ss";

// The names prefix1 .. prefixk appended after room for k more is made.
void add_numbered_symbols(std::string_view prefix, natural k) {
  require(k >= 0, "a negative number of names");
  if (k == 0) return;
  st::enlarge(k);
  // Numbering restarts at 1 on each call, whatever names the table already holds.
  for (natural i = 1; i <= k; ++i)
    st::add(st::create(std::string(prefix) + characters_and_numbers::convert(i)));
}

// Every exponent vector of p and every solution has at least nv entries
// (exactly nv when exact), so that moving unknowns 1..nv addresses only
// places they have.
void require_unknowns(const poly_sys& p, const solution_list* sols, natural nv, bool exact) {
  // Exchanging two places works on longer vectors too, but gathering by a permutation of nv places
  // needs vectors of just that length, hence the two modes.
  const auto fits = [&](std::int64_t length) { return exact ? length == nv : length >= nv; };
  for (const poly& f : p)
    scp::walk_terms(f, [&](const term& t) {
      // A term without an exponent vector passes, since it has no places to move.
      require(!t.dg || (t.dg->first() == 1 && fits(t.dg->length())),
              "a term in another number of unknowns");
    });
  if (sols != nullptr)
    for (const solution& s : scs::records(*sols))
      require(fits(s.n), "a solution with another number of coordinates");
}

// The first place in from..to whose name matches the prefix, else to + 1.
natural first_match(natural from, natural to, std::string_view prefix) {
  for (natural i = from; i <= to; ++i)
    if (is_match(st::get(i), prefix)) return i;
  // One past the range means no match. In move_to_end with k = 0 this equals the target nv + 1, so
  // nothing is exchanged.
  return to + 1;
}

// Unknowns i and j exchanged in the equations, the solutions and the table.
void exchange(natural i, natural j, poly_sys& p, solution_list* sols) {
  for (poly& f : p) swap(f, i, j);
  if (sols != nullptr)
    for (solution& s : scs::records(*sols)) std::swap(s.v(i), s.v(j));
  // A copy of the first name is kept, because the next line overwrites its place.
  const symbol si = st::get(i);
  st::replace(i, st::get(j));
  st::replace(j, si);
}

void move_to_end(natural nv, natural k, std::string_view prefix, poly_sys& p, solution_list* sols) {
  require(nv >= 0, "a negative number of places");
  // A wrong k would give a target that the first match never settles on, so the loop below relies
  // on this check.
  require(count_embed_symbols(nv, prefix) == k,
          "k is not the number of matching names among the places");
  require_unknowns(p, sols, nv, false);
  const natural target = nv - k + 1;
  natural ind = first_match(1, nv, prefix);
  // The matches are in place once the first one stands at the target. Each exchange puts a match
  // at place last, so the next search may stop there. The names zz1 x zz2 with k = 2 and target 2
  // become zz2 x zz1, then x zz2 zz1. The matches can thus end up out of order, which is why a
  // sort follows in read_embedding.
  for (natural last = nv; ind != target; --last) {
    exchange(ind, last, p, sols);
    ind = first_match(1, last, prefix);
  }
}

void sort_by_number(natural nv, natural n, natural d, poly_sys& p, solution_list* sols) {
  require(n >= 0 && d >= 0 && n + d <= nv, "names to sort outside the places");
  // Indexed by the number in the name, with 0 for a number not yet met; slot 0 stays unused.
  std::vector<natural> place_of(static_cast<std::size_t>(d) + 1, 0);
  for (natural q = n + 1; q <= n + d; ++q) {
    const symbol sb = st::get(q);
    const natural number = characters_and_numbers::convert(
        std::string_view(sb.places.data() + 2, st::symbol_size - 2));
    // The range is tested before the subscript. As d names with distinct numbers in 1..d use each
    // number once, passing the loop means that place_of is filled and perm below is a true
    // permutation.
    require(number >= 1 && number <= d && place_of[static_cast<std::size_t>(number)] == 0,
            "the names to sort are not numbered 1 to d, each once");
    place_of[static_cast<std::size_t>(number)] = q;
  }
  require_unknowns(p, sols, nv, true);
  permutation perm(1, nv);
  // Places outside n+1..n+d keep their unknowns. With n = 2 and the names zz3 zz1 zz2 at places 3
  // to 5, perm becomes (1, 2, 4, 5, 3), so place 3 receives zz1 from place 4.
  for (integer i = 1; i <= nv; ++i) perm(i) = i;
  for (natural j = 1; j <= d; ++j) perm(n + j) = place_of[static_cast<std::size_t>(j)];
  // The table goes first because its own range check can still fail, at a moment when the
  // solutions and equations are unchanged.
  permute_symbol_table(perm);
  if (sols != nullptr) permute_solutions(perm, *sols);
  permute_polynomial_system(perm, p);
}

// The name that the current input gives, written back after "  Your
// symbol : ".
symbol read_answer() {
  symbol sb;
  symbol_table_io::get(sb);
  put("  Your symbol : ");
  symbol_table_io::put(sb);
  return sb;
}

void put_number(natural n) { put(characters_and_numbers::convert(n)); }

// Asks for one more name with its prompt and appends it.
void read_extra_symbol(natural place) {
  // The place only serves the prompt: the name is appended after those present, so the caller must
  // have made room and must count the places itself.
  put("Give symbol for variable ");
  put_number(place);
  put(" : ");
  symbol sb;
  symbol_table_io::get(sb);
  st::add(sb);
}

void reorder(poly_sys& p, solution_list* sols) {
  require(!p.empty(), "no equations to count the unknowns of");
  // The first equation stands for the whole system in counting the unknowns.
  const natural n = scp::number_of_unknowns(p(p.first()));
  put("There are ");
  put_number(n);
  put(" unknowns, ordered as ");
  write_symbol_table(text_files::current_output());
  put("Do you wish to determine a new order ? (y/n) ");
  if (communications_with_user::ask_yes_or_no() != 'y') return;
  const permutation perm = interactive_read_permutation(n);
  // The permuted system is built aside and the solutions are checked next, so that a failure in
  // either leaves p, the names and the coordinates as they were.
  poly_sys q = permute_operations::operator*(p, perm);
  if (sols != nullptr)
    for (const solution& s : scs::records(*sols))
      require(s.n == n, "a solution with another number of coordinates");
  permute_symbol_table(perm);
  p = std::move(q);
  if (sols != nullptr) permute_solutions(perm, *sols);
}

// Reads a witness set from file. Without a "SOLUTIONS" line the list is
// read from a solution file whose name is asked when ask_for_list, else it
// is empty. With nsq, the "ss" unknowns are moved and sorted as well. The
// results are assigned only when everything is read.
void read_embedding(file_type& file, link_to_poly_sys& lp, solution_list& sols, natural& dim,
                    natural* nsq, bool ask_for_list) {
  integer count = 0;
  standard_integer_numbers_io::get(file, count);
  const natural n =
      reading_limits::bounded(count, reading_limits::max_dimension, "the number of equations");
  auto p = std::make_shared<poly_sys>(1, n);
  // Done before the equations are read, since reading them enters the names. The earlier names are
  // gone from here on, even if a later step fails.
  st::init(n);
  standard_complex_poly_systems_io::get(file, *p);
  solution_list s;
  natural k = 0, m = 0;
  try {
    if (file_scanning::scan_and_skip(file, "SOLUTIONS")) {
      standard_complex_solutions_io::get(file, s);
    } else if (ask_for_list) {
      text_files::new_line();
      standard_complex_solutions_io::read(s);
    }
    // Checked ahead of the moves, which exchange coordinates by place, and reported as an error in
    // the data.
    for (const solution& r : scs::records(s))
      if (r.n != n) throw data_error("a solution with another number of coordinates");
    for (solution& r : scs::records(s)) r.rco = 1.0;
    k = count_embed_symbols(n, slack_prefix);
    swap_symbols_to_end(n, k, slack_prefix, *p, s);
    // With a single slack name there is no order to repair, so its number is not checked either: a
    // lone zz3 is accepted.
    if (k >= 2) sort_embed_symbols(n, n - k, k, *p, s);
    if (nsq != nullptr) {
      m = count_embed_symbols(n, square_prefix);
      // The slack unknowns already fill the last k places, so only the first n - k are searched.
      // With n = 6, k = 2 and m = 1 the extra unknown goes to place 4. The sort still gets the
      // full n, as it permutes whole vectors.
      if (m > 0) swap_symbols_to_end(n - k, m, square_prefix, *p, s);
      if (m > 1) sort_embed_symbols(n, n - k - m, m, *p, s);
    }
  } catch (...) {
    // The list does not release its solutions by itself, so it is cleared before the error goes
    // on.
    scs::deep_clear(s);
    throw;
  }
  // The results are handed over only here, after the last step that can reject the input.
  lp = std::move(p);
  sols = s;
  dim = k;
  if (nsq != nullptr) *nsq = m;
}

void read_named_embedding(link_to_poly_sys& lp, solution_list& sols, natural& dim, natural* nsq) {
  text_files::new_line();
  text_files::put_line("Reading the name of the file for the embedded system.");
  file_type file;
  communications_with_user::read_name_and_open_file(file);
  read_embedding(file, lp, sols, dim, nsq, true);
  text_files::close(file);
}

}  // namespace

// ---------------------------------------------------------------------------
// Names.

bool is_match(const symbol& sb, std::string_view prefix) {
  // The length is compared first so that the comparison of characters stays within the symbol.
  // Upper and lower case differ.
  return prefix.size() <= sb.places.size() &&
         std::equal(prefix.begin(), prefix.end(), sb.places.begin());
}

natural count_embed_symbols(const array_of_symbols& s, std::string_view prefix) {
  natural count = 0;
  for (integer i = s.first(); i <= s.last(); ++i)
    if (is_match(s(i), prefix)) ++count;
  return count;
}

natural count_embed_symbols(natural n, std::string_view prefix) {
  natural count = 0;
  for (natural i = 1; i <= n; ++i)
    if (is_match(st::get(i), prefix)) ++count;
  return count;
}

void add_embed_symbols(natural k) { add_numbered_symbols(slack_prefix, k); }

void add_slack_symbols(natural k) { add_numbered_symbols(square_prefix, k); }

void write_symbol_table(file_type& file) {
  for (natural i = 1; i <= st::number(); ++i) {
    symbol_table_io::put(file, st::get(i));
    put(file, ' ');
  }
  text_files::new_line(file);
}

// ---------------------------------------------------------------------------
// Moving and sorting.

void swap_symbols_to_end(natural nv, natural k, std::string_view prefix, poly_sys& p) {
  // The null pointer tells that there are no solutions to keep in step.
  move_to_end(nv, k, prefix, p, nullptr);
}

void swap_symbols_to_end(natural nv, natural k, std::string_view prefix, poly_sys& p,
                         solution_list& sols) {
  move_to_end(nv, k, prefix, p, &sols);
}

void sort_embed_symbols(natural nv, natural n, natural d, poly_sys& p) {
  sort_by_number(nv, n, d, p, nullptr);
}

void sort_embed_symbols(natural nv, natural n, natural d, poly_sys& p, solution_list& sols) {
  sort_by_number(nv, n, d, p, &sols);
}

// ---------------------------------------------------------------------------
// Primitives.

term swap(const term& t, natural i, natural j) {
  term r{t.cf, nullptr};
  if (t.dg) {
    // The exponents sit behind a shared pointer, so they are copied: an exchange in place could
    // alter other terms that hold the same vector.
    auto e = std::make_shared<standard_natural_vectors::vector>(*t.dg);
    std::swap((*e)(i), (*e)(j));
    r.dg = std::move(e);
  }
  return r;
}

void swap(poly& p, natural i, natural j) {
  // The sum is collected aside and replaces p after the walk, so the walk does not meet changed
  // terms. Distinct monomials stay distinct under an exchange, so no terms merge.
  poly r;
  scp::walk_terms(p, [&](const term& t) { scp::add(r, swap(t, i, j)); });
  p = std::move(r);
}

void permute_symbol_table(const permutation& p) {
  const natural n = st::number();
  require(p.empty() || (p.first() == 1 && p.last() <= n), "a permutation beyond the names");
  // The old names are saved because a replacement may overwrite a name that a later place needs.
  // For p = (2, 1), place 2 would otherwise receive the name just written to place 1.
  std::vector<symbol> old;
  old.reserve(static_cast<std::size_t>(n));
  for (natural i = 1; i <= n; ++i) old.push_back(st::get(i));
  // All entries are checked in a loop of their own, before the first replacement. Only their range
  // is tested; that they are distinct is up to the caller.
  for (integer i = p.first(); i <= p.last(); ++i)
    require(p(i) >= 1 && p(i) <= n, "a permutation entry beyond the names");
  for (integer i = p.first(); i <= p.last(); ++i)
    st::replace(i, old[static_cast<std::size_t>(p(i) - 1)]);
}

void permute_polynomial(const permutation& p, poly& f) { f = permute_operations::operator*(p, f); }

void permute_polynomial_system(const permutation& p, poly_sys& s) {
  for (poly& f : s) permute_polynomial(p, f);
}

void permute_solutions(const permutation& p, solution_list& sols) {
  for (solution& s : scs::records(sols)) s.v = permute_operations::operator*(p, s.v);
}

// ---------------------------------------------------------------------------
// Dialogues.

void read_permutation(permutation& p) {
  const natural n = st::number();
  require(n == 0 || (p.first() <= 1 && p.last() >= n), "no place in p for every name");
  // The loop advances only on an accepted name, so a rejected answer asks for the same place
  // again.
  for (natural i = 1; i <= n;) {
    put("Give symbol at place ");
    put_number(i);
    put(" : ");
    const natural pos = st::get(read_answer());
    // Stored before the checks; a rejected position is overwritten by the next answer. For the
    // names x y z, the answers z, x, y give p = (3, 1, 2).
    p(i) = pos;
    if (pos == 0) {
      text_files::put_line(" did not occur before!  Please try again...");
      continue;
    }
    // Looks for the position among the places already given. Refusing repeats makes p a
    // permutation once n names are accepted.
    natural j = 1;
    while (j < i && p(j) != pos) ++j;
    if (j < i) {
      put(" occurs already at new place ");
      put_number(j);
      text_files::put_line("!  Please try again...");
      continue;
    }
    put(" was at position ");
    put_number(pos);
    text_files::new_line();
    ++i;
  }
}

permutation interactive_read_permutation(natural n) {
  // read_permutation runs over the names of the table while p has n places, so the two counts must
  // agree.
  require(st::number() == n, "the symbol table holds another number of names");
  permutation p(1, n);
  for (;;) {
    text_files::new_line();
    text_files::put_line("Reading a permutation of the unknowns.");
    read_permutation(p);
    put("The permutation : ");
    standard_integer_vectors_io::put(text_files::current_output(), p);
    text_files::new_line();
    put("The new order of symbols : ");
    // Shows the order by looking names up through p; the table itself is not changed, so a refusal
    // simply starts over.
    for (natural i = 1; i <= st::number(); ++i) {
      symbol_table_io::put(st::get(p(i)));
      put(' ');
    }
    text_files::new_line();
    put("Happy with this new order ? (y/n) ");
    if (communications_with_user::ask_yes_or_no() == 'y') return p;
  }
}

void determine_order(poly_sys& p) { reorder(p, nullptr); }

void determine_order(poly_sys& p, solution_list& sols) { reorder(p, &sols); }

void add_extra_symbols(natural k) {
  require(k >= 0, "a negative number of names");
  // Taken before names are added, so the prompts count on from the last present place: with 3
  // names, the new ones are announced as 4, 5 and so on.
  const natural n = st::number();
  put("The current symbols are : ");
  write_symbol_table(text_files::current_output());
  st::enlarge(k);
  if (k == 1) {
    read_extra_symbol(n + 1);
    return;
  }
  put("Reading ");
  put_number(k);
  text_files::put_line(" extra symbols ...");
  for (natural i = 1; i <= k; ++i) read_extra_symbol(n + i);
}

poly_sys square_and_embed(const poly_sys& p, natural k) {
  poly_sys sq = witness_sets::square(p);
  const natural neq = static_cast<natural>(p.length());
  const natural nvr = scp::number_of_unknowns(p(p.first()));
  // With more equations than unknowns, squaring adds one unknown per surplus equation. Their names
  // must precede the slack names added below, so that the table follows the order of the unknowns.
  if (neq > nvr) add_slack_symbols(neq - nvr);
  if (k == 0) return sq;
  add_embed_symbols(k);
  // With fewer equations than unknowns, places neq+1..nvr hold the appended hyperplanes. For neq =
  // 2, nvr = 5 and k = 2, places 4 and 5 are emptied; for k = 4 the minimum is 3, and equations 1
  // and 2 remain.
  const natural emptied = nvr > neq ? std::min(k, nvr - neq) : 0;
  for (natural i = nvr - emptied + 1; i <= nvr; ++i) sq(i) = poly{};
  return witness_sets::slice_and_embed(sq, k);
}

// ---------------------------------------------------------------------------
// Witness set files.

void standard_read_embedding(file_type& file, link_to_poly_sys& lp, solution_list& sols,
                             natural& dim) {
  // Without a pointer for their number, the "ss" unknowns are not sorted; without the request for
  // a list, a missing one stays empty and no prompt appears.
  read_embedding(file, lp, sols, dim, nullptr, false);
}

void standard_read_embedding(file_type& file, link_to_poly_sys& lp, solution_list& sols,
                             natural& dim, natural& nsq) {
  read_embedding(file, lp, sols, dim, &nsq, false);
}

void standard_read_embedding(link_to_poly_sys& lp, solution_list& sols, natural& dim) {
  read_named_embedding(lp, sols, dim, nullptr);
}

void standard_read_embedding(link_to_poly_sys& lp, solution_list& sols, natural& dim,
                             natural& nsq) {
  read_named_embedding(lp, sols, dim, &nsq);
}

// ---------------------------------------------------------------------------
// The system without its embedding.

poly remove_last_variables(const poly& f, natural n) {
  return witness_sets::remove_embedding(f, n);
}

poly_sys remove_slices(const poly_sys& s, natural n) {
  return witness_sets::remove_embedding1(s, n);
}

multprec_complex_poly_systems::link_to_poly_sys get_multprec_system(const poly_sys& s, natural size,
                                                                    natural k) {
  require(k >= 0 && k <= s.length(), "more slack unknowns than equations");
  const integer last = s.last();
  auto r = std::make_shared<multprec_complex_poly_systems::poly_sys>(s.first(), last - k);
  put("Do you wish to read in the multi-precision coefficients? (y/n) ");
  if (communications_with_user::ask_yes_or_no() == 'y') {
    text_files::put_line("Reading the polynomial system with multi-precision coefficients.");
    file_type file;
    communications_with_user::read_name_and_open_file(file);
    const natural m = generic_poly_systems_io::read_count(file);
    // The result is already sized for N - k polynomials, so the count is compared before they are
    // read into it.
    require(m == r->length(), "the file holds another number of polynomials than N - k");
    multprec_complex_poly_systems_io::get(file, *r);
    text_files::close(file);
    // The slack unknowns are removed from the highest index down, so the indices still to come do
    // not shift. For last = 5 and k = 2, unknown 5 goes before 4; removing 4 first would turn 5
    // into 4.
    for (auto& f : *r)
      for (integer j = last; j > last - k; --j) f = planes_and_polynomials::remove_variable(f, j);
  } else {
    *r = standard_to_multprec_convertors::convert(remove_slices(s, k));
  }
  // Applied to both branches, so the coefficients have the requested size whether read or
  // converted.
  standard_to_multprec_convertors::set_size(*r, size);
  return r;
}

}  // namespace quellix::witness_sets_io
