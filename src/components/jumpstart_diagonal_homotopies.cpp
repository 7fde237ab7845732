/*
 * Starts diagonal and cascade homotopies from witness sets stored in files, reading start points
 * one at a time. For an intersection, two systems are read, the unknowns of the second are matched
 * to the first, and intersect_witness_sets builds the start and target systems; start_cascade then
 * feeds the tracker the pairs of points. Going down a level, track_paths_down takes its points
 * straight from one file. These steps share the symbol table, and read_witness_set clears it, so
 * the names of one set must be fetched before the next is read.
 */
#include "components/jumpstart_diagonal_homotopies.hpp"

#include <string>
#include <utility>

#include "components/extrinsic_diagonal_homotopies.hpp"
#include "components/extrinsic_diagonal_homotopies_io.hpp"
#include "components/witness_sets.hpp"
#include "components/witness_sets_io.hpp"
#include "continuation/drivers_for_poly_continuation.hpp"
#include "continuation/drivers_to_track_paths.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/errors.hpp"
#include "numbers/file_scanning.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/permute_operations.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/permutations.hpp"
#include "vectors/standard_complex_vectors_io.hpp"

namespace quellix::jumpstart_diagonal_homotopies {

namespace {

namespace dtp = drivers_to_track_paths;
namespace edh = extrinsic_diagonal_homotopies;
namespace edio = extrinsic_diagonal_homotopies_io;
namespace scp = standard_complex_polynomials;
namespace scs = standard_complex_solutions;
namespace scsio = standard_complex_solutions_io;
namespace sls = standard_complex_solutions::list_of_solutions;
namespace st = symbol_table;
namespace ws = witness_sets;
namespace wsio = witness_sets_io;
using permutation = standard_integer_vectors::vector;
using scs::link_to_solution;
using scs::solution;

// The threshold on the last slack coordinate below which a point of the
// descent already lies on the system one level down.
constexpr double slack_tolerance = 1.0E-8;

file_type& screen() { return text_files::current_output(); }

void put_natural(file_type& file, natural k) { standard_integer_numbers_io::put(file, k, 1); }

// label, k and a line end.
void put_count(file_type& file, std::string_view label, natural k) {
  text_files::put(file, label);
  put_natural(file, k);
  text_files::new_line(file);
}

// The number of unknowns of a system: of its first equation, or its number
// of equations when that one names none.
natural number_of_unknowns(const poly_sys& p) {
  if (p.length() == 0) return 0;
  const integer n = scp::number_of_unknowns(p(p.first()));
  return n > 0 ? static_cast<natural>(n) : static_cast<natural>(p.length());
}

// A header whose points do not fit the system is refused before a point is
// read.
void check_dimension(natural n, const poly_sys& p) {
  const natural nv = number_of_unknowns(p);
  if (n != nv)
    throw data_error("the solutions have " + std::to_string(n) + " coordinates, the system " +
                     std::to_string(nv) + " unknowns");
}

// The slack unknowns of p ("zz" among the first names of the table, as many
// as p has equations) moved last; returns their number.
natural swap_slack_to_end(poly_sys& p) {
  const natural nv = static_cast<natural>(p.length());
  const natural k = wsio::count_embed_symbols(nv, "zz");
  wsio::swap_symbols_to_end(nv, k, "zz", p);
  return k;
}

// From behind the system of p: d and n of the header after "SOLUTIONS",
// or d = 0 and n the number of unknowns of p with the message.
void read_header(file_type& file, const poly_sys& p, natural& d, natural& n) {
  // n is set beforehand because read_degree_of_witness_set leaves it alone when no solutions are
  // found; the check that follows then compares equal numbers and passes with d = 0.
  n = number_of_unknowns(p);
  read_degree_of_witness_set(file, d, n);
  check_dimension(n, p);
}

// The entry points on an open file: the dimension line under the label,
// then the header.
void read_rest_of_witness_set(file_type& file, poly_sys& p, std::string_view label, natural& n,
                              natural& k, natural& d) {
  k = swap_slack_to_end(p);
  put_count(screen(), label, k);
  read_header(file, p, d, n);
}

void create_output_file(file_type& outfile, std::string_view prompt) {
  text_files::new_line(screen());
  text_files::put_line(screen(), prompt);
  communications_with_user::read_name_and_create_file(outfile);
}

// The question on progress on screen: true for y.
bool ask_progress() {
  text_files::put(screen(), "Do you want to see the progress of the tracking on screen ? (y/n) ");
  return communications_with_user::ask_yes_or_no() == 'y';
}

// The two dialogues, the question on progress and the pointer to the
// output file; returns the report flag.
bool run_dialogues(file_type& outfile) {
  text_files::new_line(screen());
  drivers_for_poly_continuation::driver_for_continuation_parameters(outfile);
  text_files::new_line(screen());
  (void)drivers_for_poly_continuation::driver_for_process_io(outfile);
  text_files::new_line(screen());
  const bool report = ask_progress();
  text_files::new_line(screen());
  text_files::put_line(screen(), "See the output file for results ...");
  text_files::new_line(screen());
  return report;
}

// The head of the list of end points: "THE SOLUTIONS :" and the header.
void write_solutions_head(file_type& outfile, natural len, natural dim) {
  text_files::new_line(outfile);
  text_files::put_line(outfile, "THE SOLUTIONS :");
  scsio::write_first(outfile, len, dim);
}

// The loop of test_read_next on one file, headed " of the <which> witness
// set :".
void show_points(file_type& file, natural n, const poly_sys& p, std::string_view which) {
  // Each pass reads the next point from where file stands, so the header must have been read
  // already. The loop runs until an answer other than y.
  for (natural i = 1;; ++i) {
    text_files::new_line(screen());
    text_files::put(screen(), "Solution ");
    put_natural(screen(), i);
    text_files::put_line(screen(), std::string(" of the ") + std::string(which) + " witness set :");
    const link_to_solution ls = scsio::read_next(file, n);
    scsio::put(screen(), *ls);
    text_files::new_line(screen());
    const standard_complex_vectors::vector y = standard_complex_poly_sysfun::eval(p, ls->v);
    text_files::put_line(screen(), "Residual vector :");
    standard_complex_vectors_io::put_line(screen(), y);
    text_files::put(screen(), "Do you want to see more solutions ? (y/n) ");
    if (communications_with_user::ask_yes_or_no() != 'y') return;
  }
}

// The first m names of s.
array_of_symbols leading(const array_of_symbols& s, natural m) {
  array_of_symbols r(1, static_cast<integer>(m));
  for (integer i = 1; i <= r.last(); ++i) r(i) = s(s.first() + i - 1);
  return r;
}

// Renumbers the unknowns of p2 to agree with the names of the first witness set and returns the
// names to use from then on. Only the m ambient names are matched; the slack unknowns keep their
// places, which is why they must already be last. The checks come before p2 is assigned, so a
// refused pair leaves it as it was.
link_to_array_of_symbols match(natural n1, natural n2, natural k1, natural k2, poly_sys& p2,
                               const link_to_array_of_symbols& s1,
                               const link_to_array_of_symbols& s2) {
  if (!s1 || !s2) throw constraint_error("no symbols of a witness set");
  if (k1 > n1 || k2 > n2 || n1 - k1 != n2 - k2)
    throw constraint_error("the two witness sets have other numbers of ambient unknowns");
  const natural m = n1 - k1;
  if (static_cast<natural>(s1->length()) < m || static_cast<natural>(s2->length()) < n2)
    throw constraint_error("fewer symbols than unknowns");
  const permutation prm = edio::match_symbols(leading(*s1, m), leading(*s2, m));
  permutation full(1, static_cast<integer>(n2));
  for (integer i = 1; i <= full.last(); ++i) {
    // Positions 1..m follow the match and m + 1..n2 map to themselves: with m = 3 and n2 = 4, a
    // match 2, 3, 1 gives full = 2, 3, 1, 4. A 0 marks a name without a partner.
    full(i) = i <= static_cast<integer>(m) ? prm(i) : i;
    if (full(i) == 0) throw constraint_error("a name of the second witness set without its match");
  }
  // The polynomials take the inverse while the names below take full itself, and the two must be
  // kept in step. The inverse of 2, 3, 1, 4 is 3, 1, 2, 4.
  const permutation inv = permutations::inv(permutations::permutation(full));
  poly_sys permuted = permute_operations::operator*(p2, inv);
  p2 = std::move(permuted);
  st::clear();
  // The longer list is kept, as it also names the extra slack unknowns of the larger set. On equal
  // lengths the first wins, and the caller gets the pointer s1 itself, not a copy.
  if (s1->length() >= s2->length()) {
    edio::assign_symbol_table(*s1);
    return s1;
  }
  auto r = std::make_shared<array_of_symbols>(leading(*s2, n2));
  edio::permute(full, *r);
  edio::assign_symbol_table(*r);
  return r;
}

// Both witness sets in the roles of the intersection: A the one of larger
// dimension, the first on equal dimensions.
struct witness_file {
  // The pointers own nothing, so the file and the system must outlive the intersection.
  file_type* file;
  const poly_sys* p;
  natural n, k, d;
};

void intersect(file_type& outfile, const witness_file& first, const witness_file& second,
               const array_of_symbols& s) {
  // The roles matter because the file of B is reread for each further point of A, while A is read
  // once. With dimensions 1 and 2 the second set becomes A; with 2 and 2 the first does.
  const bool first_is_a = first.k >= second.k;
  const witness_file& a = first_is_a ? first : second;
  const witness_file& b = first_is_a ? second : first;
  intersect_witness_sets(outfile, *a.file, *b.file, *a.p, *b.p, a.n, b.n, a.k, b.k, a.d, b.d, s);
}

// The second witness set asked for, matched to the first, and the
// intersection.
void intersect_with_second(file_type& outfile, const witness_file& first,
                           const link_to_array_of_symbols& s1, bool ask_output) {
  file_type file2;
  link_to_poly_sys p2;
  natural n2 = 0, k2 = 0, d2 = 0;
  // This read clears the symbol table, so the caller had to fetch s1 beforehand, and s2 must be
  // fetched before match_symbols rebuilds the table.
  read_witness_set(file2, p2, n2, k2, d2);
  const link_to_array_of_symbols s2 = edio::get_link_to_symbols();
  const link_to_array_of_symbols s = match_symbols(first.n, n2, first.k, k2, *p2, s1, s2);
  file_type created;
  if (ask_output) create_output_file(created, "Reading the name of the output file ...");
  intersect(ask_output ? created : outfile, first, witness_file{&file2, p2.get(), n2, k2, d2}, *s);
}

// The products of the points of A and B in the order of the paths: the
// path number p, the indices i and j of the current points, and the
// current points without their slack coordinates, read from the two files
// by the names of s.
struct products {
  file_type& filea;
  file_type& fileb;
  natural na, nb, a, b;
  const array_of_symbols& s;
  // product() needs a current point on both sides, so next_of_a and next_of_b must each have run
  // before it; pa and pb start as mere placeholders.
  natural p = 0, i = 0, j = 0;
  solution pa{0}, pb{0};

  void next_of_a() {
    // A new point of A sets j back to 0, so that the next point of B counts as its first. The file
    // of B is moved back only by rewind_b, which must be called as well.
    pa = ws::remove_embedding(*scsio::read_next(filea, na, s), a);
    i = i + 1;
    j = 0;
  }
  void next_of_b() {
    pb = ws::remove_embedding(*scsio::read_next(fileb, nb, s), b);
    j = j + 1;
  }
  [[nodiscard]] solution product() const { return edh::extrinsic_product(a, b, pa, pb); }
  // The file of B read again from its first point.
  void rewind_b() {
    natural len = 0, dim = 0;
    reset_to_reread_solutions(fileb, len, dim);
  }
};

// "Solution path ixj = p", without a line end.
void put_path(natural i, natural j, natural p) {
  text_files::put(screen(), "Solution path ");
  put_natural(screen(), i);
  text_files::put(screen(), "x");
  put_natural(screen(), j);
  text_files::put(screen(), " = ");
  put_natural(screen(), p);
}

}  // namespace

// Leaves file open at its first point when it has solutions, ready for read_next. The symbol table
// then describes this system alone, as it is cleared before the system is read.
void read_witness_set(file_type& file, link_to_poly_sys& p, natural& n, natural& k, natural& d) {
  text_files::new_line(screen());
  text_files::put_line(screen(), "Reading the name of a file for a witness set.");
  communications_with_user::read_name_and_open_file(file);
  natural count = 0;
  standard_integer_numbers_io::get(file, count);
  // The count comes from the file and sizes both the system and the symbol table, so it is bounded
  // before either is set up.
  reading_limits::bounded(count, reading_limits::max_dimension, "the number of equations");
  text_files::skip_line(file);
  text_files::new_line(screen());
  put_count(screen(), "total number of equations and variables : ", count);
  auto sys = std::make_shared<poly_sys>(1, static_cast<integer>(count));
  st::clear();
  st::init(count);
  standard_complex_poly_systems_io::get(file, *sys);
  // p is assigned only after the system was read, so a failure in get leaves the caller's pointer
  // unchanged.
  p = sys;
  read_rest_of_witness_set(file, *p, "dimension of the witness set : ", n, k, d);
}

void read_degree_of_witness_set(file_type& file, natural& d, natural& n) {
  if (file_scanning::scan_and_skip(file, "SOLUTIONS")) {
    scsio::read_first(file, d, n);
  } else {
    text_files::put_line(screen(), "found no solutions in the input file");
    d = 0;
  }
}

void read_two_witness_sets(file_type& file1, file_type& file2, link_to_poly_sys& p1,
                           link_to_poly_sys& p2, natural& n1, natural& n2, natural& k1, natural& k2,
                           natural& d1, natural& d2, link_to_array_of_symbols& s1,
                           link_to_array_of_symbols& s2) {
  read_witness_set(file1, p1, n1, k1, d1);
  s1 = edio::get_link_to_symbols();
  read_witness_set(file2, p2, n2, k2, d2);
  s2 = edio::get_link_to_symbols();
}

void reset_to_reread_solutions(file_type& file, natural& d, natural& n) {
  // From the start of the file the scan passes over the system without parsing it, and reading the
  // header leaves file at the first point again. A missing banner is an error here, while
  // read_degree_of_witness_set answers it with d = 0.
  text_files::reset(file);
  if (!file_scanning::scan_and_skip(file, "SOLUTIONS"))
    throw data_error(file.name() + ": no solutions to read again");
  scsio::read_first(file, d, n);
}

void test_read_next(file_type& file, const poly_sys& p) {
  show_points(file, static_cast<natural>(p.length()), p, "1st");
}

void test_read_next(file_type& file1, file_type& file2, natural n1, natural n2, const poly_sys& p1,
                    const poly_sys& p2) {
  show_points(file1, n1, p1, "1st");
  show_points(file2, n2, p2, "2nd");
}

link_to_array_of_symbols match_symbols(natural n1, natural n2, natural k1, natural k2, poly_sys& p2,
                                       const link_to_array_of_symbols& s1,
                                       const link_to_array_of_symbols& s2) {
  // The two lines only tell where the failure arose; the bare throw passes the same exception on.
  try {
    return match(n1, n2, k1, k2, p2, s1, s2);
  } catch (...) {
    text_files::put_line(screen(), "Exception raised in Jumpstart_Diagonal_Homotopies");
    text_files::put_line(screen(), "in Match_Symbols");
    throw;
  }
}

void jumpstart_diagonal_homotopy() {
  text_files::new_line(screen());
  text_files::put_line(screen(), "Jumpstarting a diagonal homotopy to intersect algebraic sets.");
  file_type file1;
  link_to_poly_sys p1;
  natural n1 = 0, k1 = 0, d1 = 0;
  read_witness_set(file1, p1, n1, k1, d1);
  const link_to_array_of_symbols s1 = edio::get_link_to_symbols();
  // Nothing is written to none: with ask_output true, the output goes to a file asked for later.
  file_type none;
  intersect_with_second(none, witness_file{&file1, p1.get(), n1, k1, d1}, s1, true);
}

void jumpstart_diagonal_homotopy(file_type& file, file_type& outfile, poly_sys& p) {
  text_files::new_line(screen());
  natural n1 = 0, k1 = 0, d1 = 0;
  // p was already read by the caller, so file must stand behind its system and the symbol table
  // must still hold its names.
  read_rest_of_witness_set(file, p, "dimension of the first witness set : ", n1, k1, d1);
  const link_to_array_of_symbols s1 = edio::get_link_to_symbols();
  intersect_with_second(outfile, witness_file{&file, &p, n1, k1, d1}, s1, false);
}

void intersect_witness_sets(file_type& outfile, file_type& filea, file_type& fileb,
                            const poly_sys& pa, const poly_sys& pb, natural na, natural nb,
                            natural a, natural b, natural da, natural db,
                            const array_of_symbols& s) {
  const natural dim = edh::cascade_dimension(pa, pb, a, b);
  // The unknowns of the two sets need different names in the combined system, hence the suffixes 1
  // and 2. s itself goes on unchanged to start_cascade, which reads the points of both files by
  // the original names.
  const array_of_symbols names = edio::remove_embed_symbols(s);
  const array_of_symbols names1 = edio::add_suffix(names, '1');
  const array_of_symbols names2 = edio::add_suffix(names, '2');
  poly_sys start(1, static_cast<integer>(dim)), target(1, static_cast<integer>(dim));
  text_files::new_line(screen());
  text_files::put(screen(), "Intersecting sets of dimension ");
  put_natural(screen(), a);
  text_files::put(screen(), " and ");
  put_natural(screen(), b);
  text_files::put(screen(), " of degrees ");
  put_natural(screen(), da);
  text_files::put(screen(), " and ");
  put_natural(screen(), db);
  text_files::put_line(screen(), ".");
  put_count(screen(), "The dimension of the cascade : ", dim);
  edh::extrinsic_cascade_homotopy(pa, pb, a, b, start, target);
  edio::assign_symbol_table(names1, names2);
  // The table holds the names of both copies by now, so the difference is what the slack unknowns
  // still need: 6 names in a cascade of dimension 8 leave 2 to add. This must precede the writing
  // of the systems, which use these names.
  wsio::add_embed_symbols(dim - st::number());
  standard_complex_poly_systems_io::put_line(outfile, target);
  text_files::new_line(outfile);
  text_files::put_line(outfile, "TITLE : target system to start diagonal homotopy cascade");
  text_files::new_line(outfile);
  standard_complex_poly_systems_io::put_line(outfile, start);
  text_files::new_line(outfile);
  text_files::put_line(outfile, "TITLE : start system to start diagonal homotopy cascade");
  text_files::new_line(outfile);
  const bool report = run_dialogues(outfile);
  // Each pair of points starts one path, so degrees 3 and 4 announce 12 solutions. The head must
  // be out before start_cascade hands the same file to the tracker.
  write_solutions_head(outfile, da * db, dim);
  start_cascade(outfile, filea, fileb, report, start, target, na, nb, a, b, da, db, s);
}

// Gives the tracker a callback that makes each start solution on demand, keeping only the current
// point of each set. With da = 2 and db = 3 the pairs run 1x1, 1x2, 1x3, 2x1, 2x2, 2x3: at p = 3
// the file of B is rewound and the second point of A read, while p = 6 is the last pair and does
// neither.
void start_cascade(file_type& outfile, file_type& filea, file_type& fileb, bool report,
                   const poly_sys& start, const poly_sys& target, natural na, natural nb, natural a,
                   natural b, natural da, natural db, const array_of_symbols& s) {
  const natural total = da * db;
  products e{filea, fileb, na, nb, a, b, s};
  const dtp::start_step next = [&](natural) {
    if (e.p == 0) e.next_of_a();
    e.p = e.p + 1;
    e.next_of_b();
    // The indices and the product are taken now, since next_of_a further down changes i, j and pa
    // before the path is reported.
    const natural pi = e.i, pj = e.j;
    auto x = std::make_shared<solution>(e.product());
    // A round of B ends when p is a multiple of db. The test p < total keeps the last pair from
    // reading past the points of A.
    if (e.p % db == 0 && e.p < total) {
      if (report) {
        text_files::put(screen(), "Resetting second solution file for next solution ");
        put_natural(screen(), e.p + 1);
        text_files::put_line(screen(), ".");
      }
      e.rewind_b();
      e.next_of_a();
    }
    if (report) put_path(pi, pj, e.p);
    return dtp::start_solution{std::move(x), e.p, true};
  };
  dtp::homotopy_track(outfile, report, target, start, total, static_cast<natural>(target.length()),
                      next);
}

// Walks through the pairs in the order start_cascade uses, forming each product and dropping it,
// so the reading and the numbering can be followed without tracking a path.
void enumerate_products(file_type& filea, file_type& fileb, natural na, natural nb, natural a,
                        natural b, natural da, natural db, const array_of_symbols& s) {
  products e{filea, fileb, na, nb, a, b, s};
  for (natural i = 1; i <= da; ++i) {
    e.next_of_a();
    for (natural j = 1; j <= db; ++j) {
      e.next_of_b();
      (void)e.product();
      e.p = e.p + 1;
      put_path(i, j, e.p);
      text_files::put_line(screen(), " ... ");
    }
    // After the last point of A no round of B follows, so its file is not rewound.
    if (i < da) {
      text_files::put(screen(), "Resetting second solution file at solution ");
      put_natural(screen(), e.p);
      text_files::put_line(screen(), ".");
      e.rewind_b();
    }
  }
}

void jumpstart_cascade_homotopy() {
  text_files::new_line(screen());
  text_files::put_line(screen(), "Jumpstarting a cascade homotopy to go down one level.");
  file_type file;
  link_to_poly_sys e;
  natural n = 0, k = 0, d = 0;
  read_witness_set(file, e, n, k, d);
  file_type outfile;
  // The output file is asked for only once the witness set has been read, so bad input raises
  // before a file is created.
  create_output_file(outfile, "Reading the name of the output file.");
  track_paths_down(file, outfile, *e, n, k, d);
}

void jumpstart_cascade_homotopy(file_type& file, file_type& outfile, poly_sys& e) {
  text_files::new_line(screen());
  text_files::put_line(screen(), "Jumpstarting a cascade homotopy to go down one level.");
  natural n = 0, k = 0, d = 0;
  read_rest_of_witness_set(file, e, "dimension of the witness set : ", n, k, d);
  track_paths_down(file, outfile, e, n, k, d);
}

// Tracks the d points of e towards the system with a slice removed; e itself is the start system.
// The points come from file in order, so its header must have been read, and the last coordinate
// must be a slack one, which read_rest_of_witness_set arranges by moving the slack unknowns last.
void track_paths_down(file_type& file, file_type& outfile, const poly_sys& e, natural n,
                      natural /*k*/, natural d) {
  const poly_sys target = ws::remove_slice(e);
  natural c = 0;
  standard_complex_poly_systems_io::put_line(outfile, target);
  text_files::new_line(outfile);
  text_files::put_line(outfile, "TITLE : target system in the cascade one level down");
  text_files::new_line(outfile);
  const bool report = run_dialogues(outfile);
  write_solutions_head(outfile, d, n);
  const dtp::start_step next = [&](natural dim) {
    c = c + 1;
    link_to_solution x = scsio::read_next(file, dim);
    const double z = standard_complex_numbers::absval(x->v(static_cast<integer>(dim)));
    const bool path = z > slack_tolerance;
    if (report) {
      text_files::put(screen(), "Start solution with |z| =");
      standard_floating_numbers_io::put(screen(), z, 3);
      text_files::put(screen(), path ? " > " : " <= ");
      standard_floating_numbers_io::put(screen(), slack_tolerance, 1);
      text_files::put(screen(), path ? " path " : " no path ");
      put_natural(screen(), c);
    }
    // A point with t = 1 counts as lying on the target already, one with t = 0 still has its path
    // to go: |z| = 1.0E-10 gives no path, |z| = 0.5 gives one. Both kinds are handed on and
    // counted in c.
    x->t = {path ? 0.0 : 1.0, 0.0};
    return dtp::start_solution{std::move(x), c, true};
  };
  dtp::homotopy_track(outfile, report, target, e, d, n, next, false);
}

void remove_last_slack_variable(file_type& file, file_type& outfile, poly_sys& p) {
  text_files::new_line(screen());
  text_files::put_line(screen(), "Removing last slack variable after going down one level.");
  const natural k = swap_slack_to_end(p);
  put_count(screen(), "dimension of the witness set : ", k);
  // Without slack unknowns the function ends here, before anything is written to outfile.
  if (k == 0) {
    text_files::put_line(screen(), "no slack variables to remove ...");
    return;
  }
  // One slack unknown goes and k - 1 remain. q is written before the solutions are looked for, so
  // it stays in outfile even when none are found.
  const poly_sys q = ws::remove_embedding1(p, 1);
  const natural nq = static_cast<natural>(q.length());
  standard_complex_poly_systems_io::put(outfile, nq, q);
  if (!file_scanning::scan_and_skip(file, "SOLUTIONS")) {
    text_files::put_line(screen(), "found no solutions in the input file");
    return;
  }
  scs::solution_list sols;
  scsio::get(file, sols);
  try {
    natural d = sls::length_of(sols);
    // The check is against p, not q, so it has to come before remove_component drops a coordinate.
    // Only the first point is compared, and an empty list skips the check.
    if (d > 0) check_dimension(static_cast<natural>(scs::record(sls::head_of(sols)).n), p);
    put_count(screen(), "degree of the witness set : ", d);
    ws::remove_component(sols);
    text_files::new_line(outfile);
    text_files::put_line(outfile, "THE SOLUTIONS :");
    // The head is asked for its length again because remove_component has changed it; with no
    // points, the number of equations of q is written instead.
    scsio::put(outfile, d, d > 0 ? static_cast<natural>(scs::record(sls::head_of(sols)).n) : nq,
               sols);
  } catch (...) {
    // The list is released by hand on both ways out: here before the exception goes on, otherwise
    // at the end.
    scs::deep_clear(sols);
    throw;
  }
  scs::deep_clear(sols);
}

bool ask_for_monitor() {
  text_files::new_line(screen());
  return ask_progress();
}

}  // namespace quellix::jumpstart_diagonal_homotopies
