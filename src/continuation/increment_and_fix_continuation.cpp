#include "continuation/increment_and_fix_continuation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "continuation/continuation_parameters.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "solutions/standard_multiple_solutions.hpp"

namespace quellix::increment_and_fix_continuation {

namespace sols = standard_complex_solutions::list_of_solutions;
using standard_complex_numbers::complex_number;
using standard_integer_numbers::plus;

namespace {

const solution& record(const standard_continuation_data::solu_info& s) {
  if (!s.solution) throw constraint_error("a path record without its solution");
  return *s.solution;
}

const solution& record_of(const standard_complex_solutions::link_to_solution& ls) {
  if (!ls) throw constraint_error("a null link to a solution");
  return *ls;
}

bool converged(const standard_continuation_data::solu_info& s, const corr_pars& cp) {
  return s.abs_correction <= cp.abs_correction_tol || s.abs_residual <= cp.abs_residual_tol ||
         s.rel_correction <= cp.rel_correction_tol || s.rel_residual <= cp.rel_residual_tol;
}

bool same_point(const solution& sj, const standard_complex_vectors::vector& x, double d,
                bool proj) {
  if (sj.v.first() > x.first() || sj.v.last() < x.last())
    throw constraint_error("end points of different dimensions");
  const integer l = x.last();
  for (integer k = x.first(); k <= x.last(); ++k) {
    const complex_number diff = proj ? sj.v(k) / sj.v(l) - x(k) / x(l) : sj.v(k) - x(k);
    if (!(absval(diff) <= d)) return false;
  }
  return true;
}

// equals; with filter, for the classification of a list in path order,
// where every earlier end point was classified (so its test at infinity
// raises nothing) and x is not at infinity: an end point whose first
// coordinate lies farther than d from x's in its real part is not at x's
// point (the magnitude is |re| + |im|), and is passed over at the cost of a
// subtraction before the test at infinity and the comparison, which make
// the classification quadratic in the length of the list. The same answer;
// where same_point would reject end points of other dimensions, the tests
// run.
integer first_equal(const solu_info_array& s, const standard_complex_vectors::vector& x, integer i,
                    double d, bool proj, bool filter, const parameters& p) {
  if (i <= s.first()) return s.first();
  const integer k0 = x.first();
  filter = filter && !proj && k0 <= x.last();
  for (integer j = s.first(); j < i; ++j) {
    const solution& sj = record(s(j));
    if (filter && sj.v.first() <= k0 && sj.v.last() >= x.last() &&
        std::fabs(sj.v(k0).re - x(k0).re) > d)
      continue;
    if (at_infinity(sj, proj, p)) continue;
    if (same_point(sj, x, d, proj)) return j;
  }
  return i;
}

// The weights of the real and imaginary parts of coordinate k in the sums
// that sort points: those of the solution index, scattered enough that
// points of one orbit of a symmetry rarely share a sum.
double real_weight(integer k) { return standard_multiple_solutions::key_weight(2 * k); }
double imaginary_weight(integer k) { return standard_multiple_solutions::key_weight(2 * k + 1); }

// The weighted sum of the coordinates of x, and that of their magnitudes.
struct weighted {
  double sum = 0.0, magnitude = 0.0;
};
weighted weighted_sum(const standard_complex_vectors::vector& x) {
  weighted r;
  for (integer k = x.first(); k <= x.last(); ++k) {
    const complex_number& c = x(k);
    const double wr = real_weight(k), wi = imaginary_weight(k);
    r.sum += wr * c.re + wi * c.im;
    r.magnitude += wr * std::abs(c.re) + wi * std::abs(c.im);
  }
  return r;
}

// The largest difference of the weighted sums of two points of the range
// of x that coincide within tol coordinate by coordinate, before rounding.
double sum_bound(const standard_complex_vectors::vector& x, double tol) {
  double bound = 0.0;
  for (integer k = x.first(); k <= x.last(); ++k)
    bound += std::max(real_weight(k), imaginary_weight(k));
  return bound * tol;
}

// The reporting of the classes: nothing, or a line on a file.
struct quiet_classes {
  void line(const char*) const {}
  void line(const char*, integer) const {}
};
struct written_classes {
  file_type* file;
  void line(const char* text) const { text_files::put_line(*file, text); }
  void line(const char* text, integer j) const {
    text_files::put(*file, text);
    standard_integer_numbers_io::put(*file, j, 1);
    text_files::put_line(*file, " ==");
  }
};

// What the class of an end point is decided on: the corrector's
// parameters, the distance d of equal end points, projective coordinates
// or not, and the continuation parameters.
struct class_rules {
  const corr_pars& cp;
  double d;
  bool proj;
  const parameters& p;
};

// The caller's tally of the classes: the counts, the start solutions and
// the clustered paths they add to.
struct class_tally {
  counters& n;
  const solution_list& start;
  clustered_list& clustered;
};

template <class Classes>
path_class classify(const Classes& out, solu_info_array& s, integer i, const class_rules& rules,
                    const class_tally& tally, earlier_end_points* seen = nullptr) {
  const auto& [cp, d, proj, p] = rules;
  auto& [n, start, clustered] = tally;
  const solution& sol = record(s(i));
  if (at_infinity(sol, proj, p)) {
    n.at_infinity = plus(n.at_infinity, 1);
    out.line("at infinity ==");
    return path_class::at_infinity;
  }
  if (!converged(s(i), cp)) {
    n.failure = plus(n.failure, 1);
    out.line("failure ==");
    return path_class::failure;
  }
  const double tol = p.tol_endg_inverse_condition;
  const double rcond = s(i).rcond;
  const integer j = seen ? seen->first_equal(s, sol.v, i, d, proj, p)
                         : first_equal(s, sol.v, i, d, proj, true, p);
  if (j == i) {
    if (rcond > tol) {
      n.regular = plus(n.regular, 1);
      out.line("regular solution ==");
      return path_class::regular;
    }
    n.singular = plus(n.singular, 1);
    out.line("singular solution ==");
    return path_class::singular;
  }
  if (rcond < tol) {
    n.singular = plus(n.singular, 1);
    s(j).solution->m = plus(s(j).solution->m, 1);
    s(i).solution->m = plus(s(i).solution->m, 1);
    out.line("multiple, see ", j);
    return path_class::multiple;
  }
  n.clustered = plus(n.clustered, 1);
  out.line("clustered with ", j);
  add_clustered(i, start, clustered);
  add_clustered(j, start, clustered);
  return path_class::clustered;
}

}  // namespace

void clear(clustered_list& c) {
  standard_complex_solutions::deep_clear(c.sols);
  c.last = c.sols;
  c.paths.clear();
}

bool at_infinity(const solution& s, bool proj, const parameters& p) {
  const double tol = p.tol_endg_at_infinity;
  if (proj) return s.n >= 1 && absval(s.v(s.n)) < 1.0 / tol;
  for (integer k = 1; k <= s.n; ++k)
    if (absval(s.v(k)) > tol) return true;
  return false;
}

bool at_infinity(const solution& s, bool proj) {
  return at_infinity(s, proj, continuation_parameters::current());
}

integer equals(const solu_info_array& s, const standard_complex_vectors::vector& x, integer i,
               double d, bool proj) {
  return first_equal(s, x, i, d, proj, false, continuation_parameters::current());
}

path_class failure_at_no_point(file_type* file, counters& n) {
  n.failure = plus(n.failure, 1);
  if (file) written_classes{file}.line("failure ==");
  return path_class::failure;
}

path_class diagnostics(solu_info_array& s, const corr_pars& cp, double d, integer i, bool proj,
                       counters& n, const solution_list& start, clustered_list& clustered,
                       const parameters& p) {
  return classify(quiet_classes{}, s, i, {cp, d, proj, p}, {n, start, clustered});
}

path_class diagnostics(solu_info_array& s, const corr_pars& cp, double d, integer i, bool proj,
                       counters& n, const solution_list& start, clustered_list& clustered) {
  return diagnostics(s, cp, d, i, proj, n, start, clustered, continuation_parameters::current());
}

path_class write_diagnostics(file_type& file, solu_info_array& s, const corr_pars& cp, double d,
                             integer i, bool proj, counters& n, const solution_list& start,
                             clustered_list& clustered, const parameters& p) {
  return classify(written_classes{&file}, s, i, {cp, d, proj, p}, {n, start, clustered});
}

path_class write_diagnostics(file_type& file, solu_info_array& s, const corr_pars& cp, double d,
                             integer i, bool proj, counters& n, const solution_list& start,
                             clustered_list& clustered) {
  return write_diagnostics(file, s, cp, d, i, proj, n, start, clustered,
                           continuation_parameters::current());
}

path_class diagnostics(solu_info_array& s, const corr_pars& cp, double d, integer i, bool proj,
                       counters& n, const solution_list& start, clustered_list& clustered,
                       const parameters& p, earlier_end_points& seen) {
  const path_class c =
      classify(quiet_classes{}, s, i, {cp, d, proj, p}, {n, start, clustered}, &seen);
  seen.add(s, i);
  return c;
}

path_class write_diagnostics(file_type& file, solu_info_array& s, const corr_pars& cp, double d,
                             integer i, bool proj, counters& n, const solution_list& start,
                             clustered_list& clustered, const parameters& p,
                             earlier_end_points& seen) {
  const path_class c =
      classify(written_classes{&file}, s, i, {cp, d, proj, p}, {n, start, clustered}, &seen);
  seen.add(s, i);
  return c;
}

// Affine, path i the one expected next, x of the range of the earlier end
// points: the earlier end points are those sorted, each of one range from
// 1 to its n, so the tests of the scan read inside every one of them.
bool earlier_end_points::sorted(const solu_info_array& s, const standard_complex_vectors::vector& x,
                                integer i) const {
  if (scan_) return false;
  if (next_ == 0) return i == s.first();
  return i == next_ && x.first() == from_ && x.last() == to_;
}

integer earlier_end_points::first_equal(const solu_info_array& s,
                                        const standard_complex_vectors::vector& x, integer i,
                                        double d, bool proj, const parameters& p) {
  // A point x with a coordinate that is not a finite number: the scan (the
  // differences with it are not numbers, which the comparisons raise).
  const weighted wx = weighted_sum(x);
  if (proj || !std::isfinite(wx.magnitude) || !sorted(s, x, i))
    return increment_and_fix_continuation::first_equal(s, x, i, d, proj, true, p);
  if (i <= s.first()) return s.first();
  // An end point at x's point has a weighted sum within the bound of x's,
  // and within the window whatever the rounding of both sums (a few units
  // in the last place of the magnitudes per term). The scan passes over the
  // end points whose first coordinate lies farther than d from x's in its
  // real part, and compares the others in path order: those of a sum that
  // is not a number among them, which the comparison may raise on; the
  // others with a sum outside the window are not at x's point and raise
  // nothing (not at infinity, their coordinates are finite).
  const double bound = sum_bound(x, d);
  const double terms = 2.0 * static_cast<double>(x.last() - x.first() + 2);
  const double w = 2.0 * bound + 4.0 * terms * std::numeric_limits<double>::epsilon() *
                                     (wx.magnitude + 2.0 * bound);
  const integer k0 = x.first();
  const auto near_first = [&](integer j) {
    return !(std::fabs(record(s(j)).v(k0).re - x(k0).re) > d);
  };
  near_.clear();
  for (const integer j : unkeyed_)
    if (near_first(j)) near_.push_back(j);
  for (auto k = keys_.lower_bound(wx.sum - w); k != keys_.end() && k->first <= wx.sum + w; ++k)
    if (near_first(k->second)) near_.push_back(k->second);
  std::sort(near_.begin(), near_.end());
  for (const integer j : near_) {
    const solution& sj = record(s(j));
    if (at_infinity(sj, proj, p)) continue;
    if (same_point(sj, x, d, proj)) return j;
  }
  return i;
}

void earlier_end_points::add(const solu_info_array& s, integer i) {
  if (scan_) return;
  if (i != (next_ == 0 ? s.first() : next_)) {
    scan_ = true;
    return;
  }
  const solution& r = record(s(i));
  if (next_ == 0) {
    from_ = r.v.first();
    to_ = r.v.last();
  }
  if (r.v.first() != from_ || r.v.last() != to_ || from_ != 1 || to_ != r.n || to_ < 1) {
    scan_ = true;
    return;
  }
  next_ = i + 1;
  const weighted wr = weighted_sum(r.v);
  if (std::isfinite(wr.magnitude))
    keys_.emplace(wr.sum, i);
  else
    unkeyed_.push_back(i);
}

void add_clustered(integer i, const solution_list& start, clustered_list& clustered) {
  if (i < 1) return;
  const standard_complex_solutions::link_to_solution ls =
      standard_complex_solutions::retrieve(start, static_cast<natural>(i));
  if (!ls) return;
  if (standard_complex_solutions::is_in(clustered.sols, *ls, 1.0E-12)) return;
  standard_complex_solutions::append(clustered.sols, clustered.last, *ls);
  clustered.paths.push_back(i);
}

void merge_clustered(solu_info_array& s, const solution_list& r, const clustered_list& clustered) {
  const natural len = sols::length_of(r);
  if (clustered.paths.size() < static_cast<std::size_t>(len))
    throw constraint_error("re-tracked solutions without their path indices");
  for (natural k = 0; k < len; ++k)
    if (!s.contains(clustered.paths[k]))
      throw constraint_error("a re-tracked path outside the array");
  std::size_t k = 0;
  for (const auto& item : items(r)) {
    const solution& ls = *item;
    standard_continuation_data::solu_info& e = s(clustered.paths[k]);
    e.solution = std::make_shared<solution>(ls);
    e.abs_correction = ls.err;
    e.rcond = ls.rco;
    e.abs_residual = ls.res;
    ++k;
  }
}

bool reached(const complex_number& t, const complex_number& target, const parameters& p) {
  if (t.re == target.re && t.im == target.im) return true;
  return std::hypot(t.re - target.re, t.im - target.im) < p.min_endg_step_size;
}

bool reached(const complex_number& t, const complex_number& target) {
  return reached(t, target, continuation_parameters::current());
}

void remove_unfinished(solution_list& sols, const std::vector<path_class>& classes,
                       const complex_number& target) {
  remove_unfinished(sols, classes, target, continuation_parameters::current());
}

void remove_unfinished(solution_list& sols, const std::vector<path_class>& classes,
                       const complex_number& target, const parameters& p) {
  require(classes.size() == static_cast<std::size_t>(sols::length_of(sols)),
          "one class per end point is needed");
  const auto unfinished = [&](const solution& s, path_class c) {
    return !reached(s.t, target, p) || c == path_class::at_infinity || c == path_class::failure;
  };
  solution_list kept, last;
  std::size_t k = 0;
  for (const auto& item : items(sols)) {
    if (!unfinished(record_of(item), classes[k]))
      standard_complex_solutions::append(kept, last, item);
    ++k;
  }
  standard_complex_solutions::shallow_clear(sols);
  sols = kept;
}

void write_bar(file_type& file) { text_files::put_line(file, std::string(75, '=')); }

void write_solution(file_type& file, const standard_continuation_data::solu_info& s) {
  standard_continuation_data_io::write_solution(file, s);
}

void write_summary_diagnostics(file_type& file, natural at_infinity, natural regular,
                               natural singular, natural failure, natural clustered) {
  const auto piece = [&](const char* label, natural k) {
    text_files::put(file, label);
    standard_integer_numbers_io::put(file, k, 1);
  };
  piece("== #regu : ", regular);
  piece(" = #sing : ", singular);
  piece(" = #clus : ", clustered);
  piece(" = #infi : ", at_infinity);
  piece(" = #fail : ", failure);
  text_files::put_line(file, " == ");
}

std::vector<std::vector<std::size_t>> coincident_points(
    const std::vector<const standard_complex_vectors::vector*>& x, double tol) {
  const std::size_t n = x.size();
  if (n < 2) return {};
  const integer first = x[0]->first(), last = x[0]->last();
  for (const auto* v : x)
    if (v->first() != first || v->last() != last)
      throw constraint_error("points of different dimensions");
  std::vector<double> key(n), size(n);
  const double bound = sum_bound(*x[0], tol);  // of the difference of the sums of coincident points
  double largest = 0.0;
  std::vector<std::size_t> order;
  order.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const weighted w = weighted_sum(*x[i]);
    key[i] = w.sum;
    if (!std::isfinite(w.magnitude)) continue;
    largest = std::max(largest, w.magnitude);
    order.push_back(i);
  }
  // The rounding of the sums, at most a few units in the last place of the
  // largest magnitude per term, widens the window.
  const double terms = 2.0 * static_cast<double>(last - first + 2);
  const double window = bound + 2.0 * terms * std::numeric_limits<double>::epsilon() * largest;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return key[a] < key[b] || (key[a] == key[b] && a < b);
  });
  std::vector<std::size_t> root(n);
  std::iota(root.begin(), root.end(), std::size_t{0});
  const auto find = [&](std::size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  const auto coincide = [&](std::size_t a, std::size_t b) {
    for (integer k = first; k <= last; ++k)
      if (!(absval((*x[a])(k) - (*x[b])(k)) <= tol)) return false;
    return true;
  };
  for (std::size_t a = 0; a < order.size(); ++a)
    for (std::size_t b = a + 1; b < order.size() && key[order[b]] - key[order[a]] <= window; ++b)
      if (coincide(order[a], order[b])) {
        const std::size_t ra = find(order[a]), rb = find(order[b]);
        root[std::max(ra, rb)] = std::min(ra, rb);
      }
  // The groups in the order of their first points: the root of a group is
  // its smallest index.
  std::vector<std::size_t> group_of(n, n);
  std::vector<std::vector<std::size_t>> result;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t r = find(i);
    if (r == i) continue;
    if (group_of[r] == n) {
      group_of[r] = result.size();
      result.push_back({r});
    }
    result[group_of[r]].push_back(i);
  }
  std::sort(result.begin(), result.end());
  return result;
}

}  // namespace quellix::increment_and_fix_continuation
