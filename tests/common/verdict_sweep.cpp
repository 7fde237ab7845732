/*
 * Runs the solver on systems whose solutions are known in advance and counts, family by family,
 * how its answers depart from the truth. For each family and seed, sweep draws a system, solve
 * runs the solver on it and copies the records and the report's path counts into a plain answer,
 * and judge compares that answer with the known roots and sets. The verdicts add up to one row per
 * family, which write_table prints and any_wrong reduces to a yes or no. A solve sets up the
 * symbol table, the continuation parameters and the random seed anew before it starts, because the
 * solver takes them from outside its arguments.
 */
#include "verdict_sweep.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "black_box/black_box_solvers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "library/library_initialisation.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::test_support::verdict_sweep {

namespace {

namespace tf = text_files;
namespace sl = standard_complex_solutions::list_of_solutions;

// The + flag makes the imaginary part carry its own sign, so the point (1, -2i) reads "(1+0i,
// 0-2i)" with no separator to choose. The longest coordinate takes under 30 characters, well
// inside the buffer.
std::string point_text(const ks::point& x) {
  std::string s = "(";
  for (std::size_t i = 0; i < x.size(); ++i) {
    char c[64];
    std::snprintf(c, sizeof c, "%s%.6g%+.3gi", i == 0 ? "" : ", ", x[i].real(), x[i].imag());
    s += c;
  }
  return s + ")";
}

std::string record_text(const written_root& w) {
  char c[64];
  std::snprintf(c, sizeof c, " m : %d rco %.2g", w.m, w.rco);
  return point_text(w.x) + c;
}

}  // namespace

// Picks the path counts out of the report by the words beside them. A line "Root count 12 : 8
// written, 3 at infinity, 1 failed." gives root_count 12, paths_written 8, at_infinity 3 and
// failed 1. Without such a line, present keeps its default. If there are several, a later one
// overwrites the counts that it names.
path_account account_of(const std::string& report) {
  path_account a;
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("Root count ", 0) != 0) continue;
    a.present = true;
    // 11 is the length of "Root count ", so the number starts there; atol stops at the first
    // character that is no digit.
    a.root_count = std::atol(line.c_str() + 11);
    const std::size_t colon = line.find(" : ");
    std::string rest = colon == std::string::npos ? "" : line.substr(colon + 3);
    if (!rest.empty() && rest.back() == '.') rest.pop_back();
    for (std::size_t b = 0; b < rest.size();) {
      // After the last part find returns npos, which min turns into the end of the text; b = e + 2
      // then passes the end and the loop stops.
      const std::size_t e = std::min(rest.find(", ", b), rest.size());
      const std::string part = rest.substr(b, e - b);
      const long k = std::atol(part.c_str());
      const auto names = [&part](const char* w) { return part.find(w) != std::string::npos; };
      // The first match wins, so a part holding several of these words is counted once, under the
      // earliest test. A part that matches none is kept in unplaced, which makes judge reject the
      // account.
      if (names("may be missing"))
        a.missing = k;
      else if (names("written"))
        a.paths_written = k;
      else if (names("infinity"))
        a.at_infinity = k;
      else if (names("failed"))
        a.failed = k;
      else if (names("dimension"))
        a.on_sets = k;
      else
        a.unplaced += "'" + part + "' ";
      b = e + 2;
    }
  }
  return a;
}

// The names must be in the symbol table before the parse, and in the order of the coordinates, so
// that the solver's vectors line up with the known points. Each name must fit into places. The ";"
// is added here because the equations are kept without it.
standard_complex_poly_systems::poly_sys system_of(const ks::known_system& s) {
  symbol_table::clear();
  symbol_table::init(static_cast<natural>(s.unknowns));
  for (const std::string& name : s.names) {
    symbol_table::symbol sb;
    std::copy(name.begin(), name.end(), sb.places.begin());
    symbol_table::add(sb);
  }
  std::string text;
  for (const std::string& e : s.equations) text += e + ";";
  return standard_complex_poly_strings::parse(static_cast<natural>(s.equations.size()),
                                              static_cast<natural>(s.unknowns), text);
}

answer solve(const ks::known_system& s, std::uint32_t seed) {
  answer a;
  library_initialisation::initialise_library();
  symbol_table::clear();
  continuation_parameters::initialise();
  // The mask drops the top bit so that the seed is never negative as a signed 32-bit number; seeds
  // that differ in that bit alone give the solver the same seed.
  standard_random_numbers::set_seed(static_cast<integer>(seed & 0x7FFFFFFFU));
  tf::file_type report, nothing, screen;
  tf::create_string(report);
  tf::open_string(nothing, "");
  tf::create_string(screen);
  const auto start = std::chrono::steady_clock::now();
  {
    // While these two live, whatever the solver reads from the current input or writes to the
    // current output goes through strings, not the streams of the test program. The strings are
    // declared outside the block and so outlive the guards.
    const tf::redirect_input reading(nothing);
    const tf::redirect_output writing(screen);
    try {
      const auto p = system_of(s);
      natural rc = 0;
      standard_complex_solutions::solution_list sols;
      try {
        // The list is freed here on any exception, then the exception goes on. The outer handler
        // turns a std::exception into a.raised; anything else leaves solve.
        black_box_solvers::solve(report, p, rc, sols);
      } catch (...) {
        standard_complex_solutions::deep_clear(sols);
        throw;
      }
      a.root_count = static_cast<long>(rc);
      // The walk moves a second handle, so sols still stands at the first node for the deep_clear
      // below. The numbers are copied out first, with the solver's indices from 1 becoming indices
      // from 0.
      for (auto t = sols; !sl::is_null(t); t = sl::tail_of(t)) {
        const auto& r = *sl::head_of(t);
        written_root w{{}, r.m, r.rco};
        for (integer i = 1; i <= r.n; ++i) w.x.emplace_back(r.v(i).re, r.v(i).im);
        a.roots.push_back(std::move(w));
      }
      standard_complex_solutions::deep_clear(sols);
    } catch (const std::exception& e) {
      a.raised = e.what();
    }
  }
  a.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Read after a raise too, so the answer keeps what the solver had reported up to then.
  a.report = report.text();
  a.account = account_of(a.report);
  symbol_table::clear();
  return a;
}

// An error of size e in the equations moves a root of multiplicity m by about e^(1/m), so the
// allowance grows with m from the rounding level 1e-16. Multiplicities 1 and 2 get the floor 1e-6,
// 4 gets 2e-4, 8 gets 0.02, and from 9 on the cap 0.03 holds. The inner max keeps m = 0 from
// dividing by zero.
double tolerance(int m) {
  const double spread = 2.0 * std::pow(1e-16, 1.0 / std::max(m, 1));
  return std::min(0.03, std::max(1e-6, spread));
}

bool verdicts::wrong() const {
  return wrong_multiplicity + off_their_roots + set_points_written + infinity_counted_failed +
             lost_without_word + non_roots + account_wrong >
         0;
}

verdicts& verdicts::operator+=(const verdicts& v) {
  wrong_multiplicity += v.wrong_multiplicity;
  off_their_roots += v.off_their_roots;
  set_points_written += v.set_points_written;
  infinity_counted_failed += v.infinity_counted_failed;
  lost_without_word += v.lost_without_word;
  non_roots += v.non_roots;
  account_wrong += v.account_wrong;
  notes.insert(notes.end(), v.notes.begin(), v.notes.end());
  return *this;
}

// Works in three passes: each record is placed on a set, at a root or nowhere; each root is
// checked against the records placed at it; then the path counts are checked against both. An
// answer that raised gets a single account error and none of these checks.
verdicts judge(const ks::known_system& s, const answer& a) {
  verdicts v;
  if (!a.raised.empty()) {
    v.account_wrong = 1;
    v.notes.push_back("the solver raised: " + a.raised);
    return v;
  }
  // Each record on a set, else with the true root nearest to it where that
  // lies within a neighbourhood (the roots lie farther apart), else a
  // non-root.
  std::vector<std::vector<const written_root*>> near(s.roots.size());
  long paths = 0;
  for (const written_root& w : a.roots) {
    // A record with m : 0 still stands for one path.
    paths += std::max(w.m, 1);
    // Sets are tried before roots, so a record within on_set of a set is never matched to an
    // isolated root. There m : 0 is accepted and only a multiplicity of 1 or more counts against
    // the solver.
    const auto on = std::find_if(s.components.begin(), s.components.end(),
                                 [&w](const ks::component& c) { return c.off(w.x) <= on_set; });
    if (on != s.components.end()) {
      if (w.m >= 1) {
        ++v.set_points_written;
        v.notes.push_back("a point of the " + on->name + " written as " + record_text(w));
      }
      continue;
    }
    // best equal to the number of roots means none found. Starting closest at neighbourhood rules
    // out every root farther away than that.
    std::size_t best = s.roots.size();
    double closest = neighbourhood;
    for (std::size_t i = 0; i < s.roots.size(); ++i) {
      const double d = ks::relative_distance(w.x, s.roots[i].x);
      if (d <= closest) best = i, closest = d;
    }
    if (best < s.roots.size()) {
      near[best].push_back(&w);
      continue;
    }
    ++v.non_roots;
    v.notes.push_back("a record near no root and on no set: " + record_text(w));
  }
  long lost = 0;
  for (std::size_t i = 0; i < s.roots.size(); ++i) {
    const ks::isolated_root& r = s.roots[i];
    // The three cases exclude one another, so a root adds to one count at most. A double root
    // written as two records of m : 1 is a wrong multiplicity although the sum is right, and the
    // distance is tested only once the multiplicity agrees.
    if (near[i].empty()) {
      ++lost;
      v.notes.push_back("the root " + point_text(r.x) + " of multiplicity " +
                        std::to_string(r.multiplicity) + " has no record");
    } else if (near[i].size() != 1 || near[i].front()->m != r.multiplicity) {
      ++v.wrong_multiplicity;
      std::string written;
      for (const written_root* w : near[i]) written += " " + record_text(*w) + ";";
      v.notes.push_back("the root " + point_text(r.x) + " of multiplicity " +
                        std::to_string(r.multiplicity) + " written as" + written);
    } else if (ks::relative_distance(near[i].front()->x, r.x) > tolerance(r.multiplicity)) {
      ++v.off_their_roots;
      v.notes.push_back("the root " + point_text(r.x) + " of multiplicity " +
                        std::to_string(r.multiplicity) + " written off it as " +
                        record_text(*near[i].front()));
    }
  }
  const path_account& c = a.account;
  // A failed or possibly missing path may excuse one lost root each, whatever its multiplicity:
  // with 3 roots lost, 1 path failed and 1 missing, one root is lost without word. Without a Root
  // count line these counts are not filled in.
  const long admitted = c.failed + c.missing;
  if (lost > admitted) {
    v.lost_without_word = lost - admitted;
    v.notes.push_back(std::to_string(lost) + " roots lost, " + std::to_string(admitted) +
                      " said to be possibly missing");
  }
  const long multiplicities = ks::sum_of_multiplicities(s);
  if (a.root_count < multiplicities) {
    ++v.account_wrong;
    v.notes.push_back("root count " + std::to_string(a.root_count) + " below the " +
                      std::to_string(multiplicities) + " roots with their multiplicities");
  } else if (s.components.empty()) {
    // Without sets, every path beyond the roots must go to infinity. With root count 12,
    // multiplicities summing to 8, 3 counted at infinity and 2 failed, one path is missing at
    // infinity, so one failure is charged as miscounted. With sets, the surplus could end on them,
    // so nothing is inferred.
    const long to_infinity = a.root_count - multiplicities;
    v.infinity_counted_failed = std::min(c.failed, std::max(0L, to_infinity - c.at_infinity));
    if (v.infinity_counted_failed > 0)
      v.notes.push_back(std::to_string(to_infinity) + " paths go to infinity, " +
                        std::to_string(c.at_infinity) + " counted there, " +
                        std::to_string(c.failed) + " failed");
  }
  const long records = static_cast<long>(a.roots.size());
  // The records on sets (m : 0) are no roots written: with paths on sets
  // the line's paths at roots written stand for the records' paths, less
  // one for each record on a set.
  const long at_roots = c.on_sets > 0 ? c.paths_written : paths;
  // With the line, its parts must sum to its root count and that must equal the one returned.
  // Without it, the root count must equal the number of records, each standing for one path, so a
  // record with m above 1 cannot pass.
  const bool adds_up =
      c.present ? c.unplaced.empty() && c.root_count == a.root_count && at_roots <= paths &&
                      c.root_count == at_roots + c.at_infinity + c.failed + c.missing + c.on_sets
                : a.root_count == paths && paths == records;
  if (!adds_up) {
    ++v.account_wrong;
    v.notes.push_back("the account does not add up: root count " + std::to_string(a.root_count) +
                      ", paths of the records " + std::to_string(paths) +
                      (c.present ? ", at infinity " + std::to_string(c.at_infinity) + ", failed " +
                                       std::to_string(c.failed) + ", may be missing " +
                                       std::to_string(c.missing) + ", on sets " +
                                       std::to_string(c.on_sets) + " " + c.unplaced
                                 : ", no Root count line"));
  }
  return v;
}

// The system is fixed by family and seed, and the solver's seed is the low 32 bits of the same
// number, so a noted case can be run again from those two values. Notes, when asked for, are
// written right after each wrong solve. A family that draw does not know ends the sweep with its
// exception.
std::vector<family_row> sweep(const std::vector<std::string>& families, std::uint64_t first,
                              long count, std::ostream* notes) {
  std::vector<family_row> rows;
  for (const std::string& family : families) {
    family_row row;
    row.family = family;
    for (long k = 0; k < count; ++k) {
      const std::uint64_t seed = first + static_cast<std::uint64_t>(k);
      const ks::known_system s = ks::draw(family, seed);
      const answer a = solve(s, static_cast<std::uint32_t>(seed));
      const verdicts v = judge(s, a);
      ++row.solves;
      row.seconds += a.seconds;
      row.totals += v;
      if (!v.wrong()) continue;
      ++row.wrong_solves;
      if (notes == nullptr) continue;
      *notes << "== " << family << " seed " << seed << "\n" << ks::system_text(s);
      for (const std::string& n : v.notes) *notes << "  " << n << "\n";
      *notes << "  records:";
      for (const written_root& w : a.roots) *notes << " " << record_text(w) << ";";
      *notes << "\n  root count " << a.root_count << ", at infinity " << a.account.at_infinity
             << ", failed " << a.account.failed << ", may be missing " << a.account.missing << "\n";
    }
    // The notes have been written out or were not wanted; only the counts go on to the table.
    row.totals.notes.clear();
    rows.push_back(std::move(row));
  }
  return rows;
}

// The widths here and in the heading below must stay equal, column by column. The columns after
// "wrong" count single verdicts, not solves, so one solve can add several to a column.
void write_table(std::ostream& out, const std::vector<family_row>& rows) {
  const auto line = [&out](const std::string& family, long solves, long wrong_solves,
                           const verdicts& v, double seconds) {
    out << std::left << std::setw(22) << family << std::right << std::setw(7) << solves
        << std::setw(7) << wrong_solves << std::setw(8) << v.wrong_multiplicity << std::setw(6)
        << v.off_their_roots << std::setw(10) << v.set_points_written << std::setw(10)
        << v.infinity_counted_failed << std::setw(10) << v.lost_without_word << std::setw(10)
        << v.non_roots << std::setw(9) << v.account_wrong << std::setw(10) << std::fixed
        << std::setprecision(2) << seconds << "\n";
  };
  out << std::left << std::setw(22) << "family" << std::right << std::setw(7) << "solves"
      << std::setw(7) << "wrong" << std::setw(8) << "wrong m" << std::setw(6) << "off"
      << std::setw(10) << "set m>=1" << std::setw(10) << "inf.fail" << std::setw(10) << "lost"
      << std::setw(10) << "non-root" << std::setw(9) << "account" << std::setw(10) << "seconds"
      << "\n";
  family_row all;
  for (const family_row& r : rows) {
    line(r.family, r.solves, r.wrong_solves, r.totals, r.seconds);
    all.solves += r.solves;
    all.wrong_solves += r.wrong_solves;
    all.totals += r.totals;
    all.seconds += r.seconds;
  }
  line("all", all.solves, all.wrong_solves, all.totals, all.seconds);
}

// False for an empty list of rows as well, so a sweep over no families counts as having nothing
// wrong.
bool any_wrong(const std::vector<family_row>& rows) {
  return std::any_of(rows.begin(), rows.end(),
                     [](const family_row& r) { return r.wrong_solves > 0; });
}

}  // namespace quellix::test_support::verdict_sweep
