/*
 * Prints a deflation tree as one nested listing or as a set of node files, and extends the symbol
 * table with the multiplier names the polynomials need. Both walks go depth first and hold a
 * multiplier_names object while inside a child, so the names of the levels above are in the table
 * when a deeper system is written. The names come and go as a stack, which relies on nothing else
 * staying behind on top of them.
 */
#include "newton/standard_deflation_trees_io.hpp"

#include "numbers/characters_and_numbers.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace quellix::standard_deflation_trees_io {

namespace {

// The symbols of the multipliers of one level for the span of writing a
// subtree: added when made, the last ones of the table removed when it goes
// (the last one first).
class multiplier_names {
 public:
  multiplier_names(natural k, natural nm) : count_(nm) { add_multiplier_symbols(k, nm); }
  multiplier_names(const multiplier_names&) = delete;
  multiplier_names& operator=(const multiplier_names&) = delete;
  ~multiplier_names() {
    // n is read once, before the removals shrink the table; with 7 symbols and count_ = 2 the
    // places 7 and 6 go, in that order.
    const natural n = symbol_table::number();
    for (natural i = n; i > n - count_; --i) symbol_table::remove(i);
  }

 private:
  natural count_;
};

std::string digits(natural n) { return characters_and_numbers::convert(n); }

}  // namespace

void write(file_type& file, const node& nd) {
  text_files::put_line(file, "Level " + digits(nd.d) + " :");
  standard_complex_poly_systems_io::put(file, nd.s);
  for (natural i = 1; i <= nd.nv; ++i) {
    if (!nd.children(i)) continue;
    text_files::put(file, std::string(static_cast<std::size_t>(2 * nd.d + 2), ' '));
    text_files::put_line(file, "Child " + digits(i) + " :");
    // Lives for one turn of the loop, so the names of this child are gone before a sibling adds
    // its own.
    const multiplier_names names(nd.d + 1, i);
    write(file, *nd.children(i));
  }
}

void write(file_type& file, const std::string& name, const node& nd) {
  text_files::new_line(file);
  detail::write_nodes(file, name, nd, nd.s);
}

void write_deflated_system(file_type& file, const poly_sys& p, const poly_sys& dp) {
  standard_integer_numbers_io::put(file, dp.last(), 2);
  text_files::put(file, ' ');
  standard_integer_numbers_io::put(
      file, standard_complex_polynomials::number_of_unknowns(dp(dp.first())), 2);
  text_files::new_line(file);
  for (integer i = dp.first(); i <= p.last(); ++i) {
    standard_complex_polynomials_io::put(file, dp(i));
    text_files::new_line(file);
  }
  for (integer i = p.last() + 1; i <= dp.last(); ++i)
    standard_complex_polynomials_io::put_line(file, dp(i));
}

void add_multiplier_symbols(natural k, natural nm) {
  symbol_table::symbol level;
  level(1) = 'l';
  level(2) = 'm';
  level(3) = '[';
  // append_number returns the place of the last digit: for k = 12 the digits fill places 4 and 5
  // and the comma goes to 6.
  const natural comma = detail::append_number(level, 3, k) + 1;
  level(comma) = ',';
  symbol_table::enlarge(nm);
  for (natural j = 1; j <= nm; ++j) {
    // Starts again from the bare prefix, so nothing of the previous name is left over.
    symbol_table::symbol sb = level;
    sb(detail::append_number(sb, comma, j) + 1) = ']';
    symbol_table::add(sb);
  }
}

namespace detail {

void write_nodes(file_type& file, const std::string& name, const node& nd, const poly_sys& p) {
  if (!standard_complex_solutions::list_of_solutions::is_null(nd.sols)) {
    // Only the file of the root takes the suffix _d0; name itself goes unchanged into the names of
    // the children.
    const std::string file_name = nd.d == 0 ? name + "_d0" : name;
    text_files::put_line(file, "See the file " + file_name);
    file_type node_file;
    text_files::create(node_file, text_files::file_mode::out_file, file_name);
    if (nd.d == 0)
      standard_complex_poly_systems_io::put(node_file, static_cast<natural>(nd.s.length()), nd.s);
    else
      write_deflated_system(node_file, p, nd.s);
    text_files::new_line(node_file);
    text_files::put_line(node_file, "THE SOLUTIONS OF DEFLATION LEVEL " + digits(nd.d) + " :");
    standard_complex_solutions_io::put(
        node_file, standard_complex_solutions::list_of_solutions::length_of(nd.sols),
        static_cast<natural>(standard_complex_solutions::list_of_solutions::head_of(nd.sols)->n),
        nd.sols);
    text_files::close(node_file);
  }
  for (natural i = 1; i <= nd.nv; ++i) {
    if (!nd.children(i)) continue;
    const multiplier_names names(nd.d + 1, i);
    // p is handed down unchanged, so the files of deeper nodes are also laid out against the
    // system given at the top.
    write_nodes(file, name + "_d" + digits(nd.d + 1) + "R" + digits(i - 1), *nd.children(i), p);
  }
}

natural append_number(symbol_table::symbol& s, natural k, natural n) {
  const std::string text = digits(n);
  for (std::size_t i = 0; i < text.size(); ++i) s(k + 1 + static_cast<natural>(i)) = text[i];
  return k + static_cast<natural>(text.size());
}

}  // namespace detail

}  // namespace quellix::standard_deflation_trees_io
