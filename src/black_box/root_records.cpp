#include "black_box/root_records.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "black_box/black_box_solvers.hpp"
#include "black_box/nearby_points.hpp"

namespace quellix::root_records {

namespace {

using standard_complex_solutions::solution;
using standard_complex_vectors::vector;
using link = std::pair<std::size_t, std::size_t>;

// The multiplicity field of a record taken out: joined to another.
constexpr integer joined = std::numeric_limits<integer>::min() + 3;

bool singular(const solution& s) {
  return s.m > 1 || s.rco < black_box_solvers::singular_tolerance;
}

// The largest relative distance of a coordinate of x from that of y.
double distance(const vector& x, const vector& y) {
  double d = 0.0;
  for (integer i = x.first(); i <= x.last(); ++i) {
    const double size = std::max(
        {1.0, standard_complex_numbers::absval(x(i)), standard_complex_numbers::absval(y(i))});
    d = std::max(d, standard_complex_numbers::absval(x(i) - y(i)) / size);
  }
  return d;
}

}  // namespace

double blur() {
  static const double b = std::pow(1.0E-14, 1.0 / static_cast<double>(max_multiplicity));
  return b;
}

void join_roots(const std::vector<solution_list*>& lists, const std::vector<end_point>& ends) {
  std::vector<solution*> records;
  for (solution_list* l : lists)
    for (solution& s : standard_complex_solutions::records(*l)) records.push_back(&s);
  if (records.size() < 2 && ends.size() < 2) return;
  // The records, singular ones first, then the end points.
  std::vector<solution*> order;
  for (solution* s : records)
    if (singular(*s)) order.push_back(s);
  const std::size_t singulars = order.size();
  if (singulars == 0) return;
  for (solution* s : records)
    if (!singular(*s)) order.push_back(s);
  std::vector<const vector*> x;
  for (const solution* s : order) x.push_back(&s->v);
  const integer n = order.front()->v.last() - order.front()->v.first() + 1;
  for (const end_point& e : ends)
    if (e.x.last() - e.x.first() + 1 == n) x.push_back(&e.x);
  const std::size_t count = order.size();
  std::vector<link> linked = nearby_points::pairs(
      std::vector<const vector*>(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(singulars)),
      blur());
  for (const auto& [a, b] : nearby_points::pairs(
           std::vector<const vector*>(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(count)),
           pair_distance))
    if ((a < singulars) != (b < singulars)) linked.emplace_back(a, b);
  // The root of each record (index into roots), and each root's records.
  constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
  std::vector<std::vector<std::size_t>> roots = nearby_points::groups(count, linked);
  std::vector<std::size_t> root_of(count, none);
  for (std::size_t g = 0; g < roots.size(); ++g)
    for (const std::size_t i : roots[g]) root_of[i] = g;
  for (std::size_t i = 0; i < singulars; ++i)
    if (root_of[i] == none) {
      root_of[i] = roots.size();
      roots.push_back({i});
    }
  // The paths of each root: the end points whose nearest record is one of
  // its records.
  std::vector<natural> paths(roots.size(), 0);
  std::vector<double> nearest(x.size() - count, HUGE_VAL);
  std::vector<std::size_t> record_of(x.size() - count, count);
  for (const auto& [a, b] : nearby_points::pairs(x, blur())) {
    if (a >= count || b < count) continue;  // a record and an end point
    const double d = distance(*x[a], *x[b]);
    if (d < nearest[b - count]) {
      nearest[b - count] = d;
      record_of[b - count] = a;
    }
  }
  std::size_t e = 0;
  for (const end_point& p : ends) {
    if (p.x.last() - p.x.first() + 1 != n) continue;
    const std::size_t r = record_of[e++];
    if (r < count && root_of[r] != none)
      paths[root_of[r]] = standard_integer_numbers::plus(paths[root_of[r]], p.paths);
  }
  bool taken_out = false;
  for (std::size_t g = 0; g < roots.size(); ++g) {
    std::vector<std::size_t>& members = roots[g];
    std::stable_sort(members.begin(), members.end(),
                     [&](std::size_t a, std::size_t b) { return order[a]->m > order[b]->m; });
    solution& kept = *order[members.front()];
    const auto m = std::max(paths[g], static_cast<natural>(members.size()));
    if (members.size() == 1 && !(m > kept.m && m > 1)) continue;
    kept.m = m;
    for (std::size_t i = 1; i < members.size(); ++i) order[members[i]]->m = joined;
    taken_out = taken_out || members.size() > 1;
  }
  if (!taken_out) return;
  for (solution_list* l : lists) standard_complex_solutions::remove_all(*l, joined);
}

}  // namespace quellix::root_records
