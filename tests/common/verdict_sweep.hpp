#pragma once
// The black-box solver on systems of known structure, its answer judged
// against their truth, over many seeds, in a table per family.
//
// A system is solved as black_box_solvers::solve solves it with a report
// on a file (the simplex road or the general one, as quellix_solve
// does), in a module state as a new process has it but for the seed of
// the library's generator, which is the seed of the draw. The answer is
// the written records (each with its m and rco) and the account of the
// paths on the report's "Root count" line. Its verdicts:
//  - wrong multiplicity: a true isolated root near which the records are
//    not one record with its multiplicity (near: within neighbourhood of
//    the root, relative to its size, and not on a set);
//  - off its root: the one record of a root, of its multiplicity m, farther
//    from it than tolerance(m);
//  - set point written: a record on a solution set of positive dimension
//    written with m >= 1 (m : 0 is how such a point may be written);
//  - infinity counted failed: where the system has no such set, the paths
//    that the root count leaves beyond the roots go to infinity; failed
//    paths beyond the paths of lost roots, up to the paths at infinity
//    short of those;
//  - lost without word: true roots with no record near them, beyond the
//    roots that the account says may be missing (failed paths and paths
//    whose roots may be missing);
//  - non-roots: records on no set and near no true root;
//  - account wrong: a Root count line whose parts do not add up to the
//    root count (or that has a part it cannot place), a missing line where
//    not every path ended at a root of its own, a root count below the sum
//    of the multiplicities, or an exception out of the solver.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "known_structure_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"

namespace quellix::test_support::verdict_sweep {

namespace ks = known_structure_systems;

struct written_root {
  ks::point x;
  int m = 0;
  double rco = 0.0;
};

// The parts of the "Root count R : ..." line, and whether there is one.
struct path_account {
  bool present = false;
  long root_count = 0, paths_written = 0, at_infinity = 0, failed = 0, missing = 0;
  // Paths that the line counts on solution sets of positive dimension.
  long on_sets = 0;
  std::string unplaced;  // parts the line has that none of the above names
};

struct answer {
  std::string raised;  // the message of an exception out of the solver
  long root_count = 0;
  std::vector<written_root> roots;
  path_account account;
  std::string report;
  double seconds = 0.0;
};

// The system as the solver reads it: the symbol table made anew with the
// names of s in the order of the coordinates (and left so), the text
// parsed in it.
standard_complex_poly_systems::poly_sys system_of(const ks::known_system& s);
// The account of a report (no line: present is false).
path_account account_of(const std::string& report);
// s solved on the given seed of the library's generator.
answer solve(const ks::known_system& s, std::uint32_t seed);

// How far a record may lie from a true root of multiplicity m, relative
// to its size: the end points of a cluster reach about eps^(1/m).
double tolerance(int m);
// Records this near a true root, relative to its size, are its records
// (the roots lie at least 0.1 apart).
constexpr double neighbourhood = 0.05;
// How far, by a set's off(x), a record may lie from the set to be on it.
constexpr double on_set = 1e-4;

struct verdicts {
  long wrong_multiplicity = 0, off_their_roots = 0, set_points_written = 0,
       infinity_counted_failed = 0, lost_without_word = 0, non_roots = 0, account_wrong = 0;
  // One line per wrong verdict, saying what was written.
  std::vector<std::string> notes;
  bool wrong() const;
  verdicts& operator+=(const verdicts& v);
};

verdicts judge(const ks::known_system& s, const answer& a);

struct family_row {
  std::string family;
  long solves = 0, wrong_solves = 0;
  verdicts totals;
  double seconds = 0.0;
};

// Every family solved on the seeds first .. first + count - 1; with notes,
// each wrong solve is written there: the family, the seed, the system, the
// notes of its verdicts and the answer's records and account.
std::vector<family_row> sweep(const std::vector<std::string>& families, std::uint64_t first,
                              long count, std::ostream* notes);
// The table: a row per family and one of the totals.
void write_table(std::ostream& out, const std::vector<family_row>& rows);
bool any_wrong(const std::vector<family_row>& rows);

}  // namespace quellix::test_support::verdict_sweep
