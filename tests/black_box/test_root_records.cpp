// One record for every singular root of the refined end points: the
// records of a multiple root joined with m the number of its paths, also
// where one of them was refined short of the root (a regular-looking one
// too), the points of a curve kept apart, and a regular record refined
// short of every root taken out.
#include <gtest/gtest.h>

#include <vector>

#include "black_box/root_records.hpp"
#include "black_box_test_helpers.hpp"

namespace test_root_records {

using namespace black_box_test;
namespace rr = quellix::root_records;

// A refined record at (x, y) with its last correction err, its rco and
// multiplicity field m, at the target.
solution record(cplx x, cplx y, double err, double rco, quellix::integer m) {
  solution s = start_point({x, y});
  s.t = {1.0, 0.0};
  s.err = err;
  s.rco = rco;
  s.m = m;
  return s;
}

struct join_case {
  const char* what;
  std::vector<solution> records;
  std::vector<cplx> ends;  // y of the end points that went in (x = end_x), one path each
  // The multiplicity fields of the records left, in order.
  std::vector<quellix::integer> left;
  cplx end_x = 1.0;
};

// Points near the root (1, 1) of multiplicity 6 of x^2 - 1, (y - x)^6:
// five refined to within 1e-4 of it, each alone (m : 0), and one whose
// refinement stopped 1.3e-2 away with a last correction of 2.7e-3 (as on
// seed 495 of the solver); the paths ended up to 3e-2 from the root, half
// of them beyond the blur of an eightfold root from every record.
std::vector<solution> sixfold_records() {
  std::vector<solution> r;
  for (const double d : {-6.0e-5, 3.8e-5, 2.6e-5, -2.8e-5, 6.1e-5})
    r.push_back(record(1.0, cplx(1.0 + d, 5.0e-5), 4.5e-5, 1.0e-16, 0));
  r.push_back(record(1.0, cplx(0.98754, -1.19e-3), 2.73e-3, 1.36e-10, 0));
  return r;
}

// Points of the root (1, 1) of multiplicity 8 of (x - 1)^2, (y - 1)^4:
// seven deflated to it (m : 0, then 2 to 7, as the refiner counts them),
// and one 1e-3 away in y, where the Jacobian's entries are small alike
// and Newton's method stopped on its residual: rco 0.42 and a last
// correction of last_correction (as on seed 21 of the solver, with x and y
// swapped).
std::vector<solution> eightfold_records(double last_correction) {
  std::vector<solution> r;
  for (const quellix::integer m : {0, 2, 3, 4, 5, 6, 7})
    r.push_back(record(1.0, cplx(1.0, 1.0e-32), 2.0e-16, 0.0, m));
  r.push_back(record(cplx(1.0, 1.5e-8), cplx(0.99902, 8.5e-4), last_correction, 0.42, 1));
  return r;
}

// Points of the root (2, 1) of multiplicity 12 of (x - 2)^2, (y - 1)^6:
// eleven deflated to it, and one 2e-2 away in y whose last correction is
// last_correction: its reach, relative to y (of size 1), is twice what it
// is relative to the size of the point (2).
std::vector<solution> twelvefold_records(double last_correction) {
  std::vector<solution> r;
  for (const quellix::integer m : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
    r.push_back(record(2.0, cplx(1.0, 1.0e-32), 2.0e-16, 0.0, m));
  r.push_back(record(cplx(2.0, 6.6e-9), cplx(0.99045, -9.12e-3), last_correction, 0.087, 1));
  return r;
}

TEST(root_records, records_of_one_multiple_root_are_one_record) {
  const std::vector<cplx> y_ends = {cplx(1.021, 0.004),  cplx(0.978, -0.006), cplx(1.002, 0.024),
                                    cplx(0.996, -0.027), cplx(1.012, 0.019),  cplx(0.984, 0.012)};
  std::vector<cplx> eightfold_ends = {cplx(0.99902, 8.5e-4)};
  for (const double d : {-3.0e-4, -2.0e-4, -1.0e-4, 1.0e-4, 2.0e-4, 3.0e-4, 4.0e-4})
    eightfold_ends.push_back(cplx(1.0 + d, d));
  std::vector<cplx> twelvefold_ends = {cplx(0.99045, -9.12e-3)};
  for (int k = 1; k <= 11; ++k) twelvefold_ends.push_back(cplx(1.0 + 1.0e-4 * k, -1.0e-4 * k));
  const std::vector<join_case> table = {
      {"a sixfold root, one record refined short of it", sixfold_records(), y_ends, {6}},
      {"two points of a curve 5e-3 apart, each refined to the curve",
       {record(1.0, 1.0, 1.0e-12, 1.0e-17, 0), record(1.0, 1.005, 1.0e-12, 1.0e-17, 0)},
       {cplx(1.0, 0.0), cplx(1.005, 0.0)},
       {0, 0}},
      {"two points of a curve whose end points both lie nearer the first: one path each",
       {record(1.0, 1.0, 1.0e-12, 1.0e-17, 0), record(1.0, 1.005, 1.0e-12, 1.0e-17, 0)},
       {cplx(1.0001, 0.0), cplx(1.0002, 0.0)},
       {0, 0}},
      {"a record refined short of a root, beyond its uncertainty of the others",
       {record(1.0, 1.0, 1.0e-12, 1.0e-17, 0), record(1.0, 1.05, 2.0e-3, 1.0e-10, 0)},
       {cplx(1.0, 0.0), cplx(1.05, 0.0)},
       {0, 0}},
      {"an eightfold root, one record regular-looking and refined short of it",
       eightfold_records(6.1e-4),
       eightfold_ends,
       {8}},
      {"an eightfold root beside a regular root that Newton's method converged to",
       eightfold_records(1.0e-12),
       eightfold_ends,
       {7, 1}},
      {"a twelvefold root, one record regular-looking and refined short in y",
       twelvefold_records(3.7e-3),
       twelvefold_ends,
       {12},
       2.0},
      {"a twelvefold root, a record beyond its reach",
       twelvefold_records(2.0e-3),
       twelvefold_ends,
       {11, 1},
       2.0},
      {"three paths at a point of a set, one refined far from it along the set: two paths",
       {record(1.0, 1.0, 1.0e-15, 1.0e-17, 0), record(1.0, 1.0, 1.0e-15, 1.0e-17, 2),
        record(1.0, 3.0, 1.0e-15, 1.0e-17, 0)},
       {cplx(1.0, 0.0), cplx(1.0, 0.0), cplx(1.0, 0.0)},
       {2, 0}},
      {"two records of m : 2 at one root, too far apart to join, nearest to two paths and one",
       {record(1.0, 1.0, 1.0e-2, 1.0e-15, 2), record(1.0, 1.01, 1.0e-2, 1.0e-15, 2)},
       {cplx(1.0, 0.0), cplx(1.001, 0.0), cplx(1.01, 0.0)},
       {2, 1}},
      {"a record of m : 2 whose second path ended far from it, near no record: both paths",
       {record(1.0, 1.0, 1.0e-12, 1.0e-17, 2)},
       {cplx(1.0, 0.0), cplx(3.0, 0.0)},
       {2}},
  };
  for (const join_case& c : table) {
    std::vector<rr::end_point> in;
    for (const cplx& y : c.ends) in.push_back({start_point({c.end_x, y}).v, 1});
    solution_list sols = list_of(c.records);
    rr::join_roots({&sols}, in);
    std::vector<quellix::integer> left;
    for (const solution& s : records(sols)) left.push_back(s.m);
    EXPECT_EQ(left, c.left) << c.what;
    quellix::standard_complex_solutions::deep_clear(sols);
  }
}

// After the join, a regular record refined short of every root is taken
// out (nothing vouches for a root there); a root's record stays, and so do
// regular records that Newton's method converged to, however close.
TEST(root_records, records_refined_short_of_no_root_are_taken_out) {
  std::vector<cplx> ends = {cplx(0.99045, -9.12e-3)};
  for (int k = 1; k <= 11; ++k) ends.push_back(cplx(1.0 + 1.0e-4 * k, -1.0e-4 * k));
  struct take_out_case {
    const char* what;
    std::vector<solution> records;
    std::vector<quellix::integer> left;
  };
  const std::vector<take_out_case> table = {
      {"a twelvefold root and a record beyond its reach", twelvefold_records(2.0e-3), {11}},
      {"a twelvefold root and a record joined to it", twelvefold_records(3.7e-3), {12}},
      {"a root whose singular records all came alone, and a record joined to it",
       {record(2.0, cplx(1.0, 1.0e-32), 2.0e-16, 0.0, 0),
        record(2.0, cplx(1.0, -1.0e-32), 2.0e-16, 0.0, 0),
        record(cplx(2.0, 6.6e-9), cplx(0.99045, -9.12e-3), 3.7e-3, 0.087, 1)},
       {12}},
      {"points of a root of multiplicity 25, each regular-looking",
       {record(cplx(1.0, 3.5e-3), cplx(2.0, 9.4e-3), 2.7e-3, 0.14, 1),
        record(cplx(1.0, -3.1e-3), cplx(2.0, -8.8e-3), 2.3e-3, 0.13, 1)},
       {}},
      {"two regular roots 1e-3 apart",
       {record(1.0, 2.0, 1.0e-12, 0.3, 1), record(1.0, cplx(2.0, 2.0e-3), 1.0e-12, 0.3, 1)},
       {1, 1}},
      {"regular-looking points of a multiple root, one refined short beside them",
       {record(2.0, 1.0001, 1.0e-12, 0.1, 1), record(2.0, 0.9999, 1.0e-12, 0.1, 1),
        record(2.0, cplx(1.0, 3.0e-4), 5.0e-4, 0.1, 1)},
       {1, 1, 1}},
      {"a record refined short beside a regular root of the system",
       {record(5.0, 5.0, 1.0e-12, 0.3, 1), record(5.0, cplx(5.0, 4.0e-4), 6.0e-4, 0.3, 1)},
       {1}},
  };
  // A system whose Jacobian matrix is singular at the root (2, 1).
  const poly_sys p = system_of(2, 2, "x1^2 - 4*x1 + 4; x2^2 - 2*x2 + 1;");
  for (const take_out_case& c : table) {
    std::vector<rr::end_point> in;
    for (const cplx& y : ends) in.push_back({start_point({2.0, y}).v, 1});
    solution_list sols = list_of(c.records);
    rr::join_roots({&sols}, in);
    rr::take_out_refined_short({&sols}, p);
    std::vector<quellix::integer> left;
    for (const solution& s : records(sols)) {
      left.push_back(s.m);
      if (s.m > 1) {
        EXPECT_EQ(s.rco, 0.0) << c.what << ": the root's deflated record is kept";
      }
    }
    EXPECT_EQ(left, c.left) << c.what;
    quellix::standard_complex_solutions::deep_clear(sols);
  }
}

}  // namespace test_root_records
