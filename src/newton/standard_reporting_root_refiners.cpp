#include "newton/standard_reporting_root_refiners.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "numbers/errors.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/symbol_table.hpp"
#include "solutions/standard_multiple_solutions.hpp"

namespace quellix::standard_root_refiners {

using generic_root_accounting::verdict;
using generic_root_accounting::verdict_kind;

namespace {

// The tolerance on the imaginary parts of a real solution.
constexpr double real_tolerance = 1.0e-13;

// A call of the forms with a system: the system, the lists, the settings,
// the counter, the flags and the threads.
struct system_call {
  const poly_sys& p;
  solution_list& sols;
  solution_list* refsols;
  settings s;
  natural& numit;
  bool deflate, write_steps;
  unsigned workers = 1;
};

// The forms with a system; with deflate, the refinement with deflation.
void refine_with_system(file_type& file, const system_call& c) {
  const poly_sys& p = c.p;
  solution_list& sols = c.sols;
  solution_list* const refsols = c.refsols;
  const settings& s = c.s;
  natural& numit = c.numit;
  const bool deflate = c.deflate, write_steps = c.write_steps;
  const unsigned workers = c.workers;
  const standard_root_judgement::judge judge{p, s, deflate};
  detail::file_report steps(file, true);
  const auto nb = standard_complex_solutions::list_of_solutions::length_of(sols);
  if (!deflate) {
    // The deflation works on the Horner forms themselves; without it the
    // forms of the equations and of the nonzero entries of the Jacobian
    // matrix in blocks, or the term form (system_forms).
    const detail::system_forms forms(p);
    detail::forms_values values{forms};
    detail::forms_jacobian jacobian{forms};
    detail::list_report report(file, true, deflate, s.epsxa, s.tolsing);
    report.begin(nb, forms.equations());
    detail::report_refine(report, values, jacobian, sols, refsols, s, numit,
                          {write_steps ? &steps : nullptr, &judge, !write_steps});
    report.end(sols);
  } else {
    const eval_poly_sys f = standard_complex_poly_sysfun::create(p);
    standard_complex_jaco_matrices::jaco_mat jm = standard_complex_jaco_matrices::create(p);
    const eval_jaco_mat jf = standard_complex_jaco_matrices::create(jm);
    detail::require_square(f, jf, f.last());
    detail::system_values values{f};
    detail::system_jacobian jacobian{jf};
    detail::list_report report(file, true, deflate, s.epsxa, s.tolsing);
    report.begin(nb, f.last());
    {
      // The steps are written as they are made: then on the calling thread.
      const unsigned used = write_steps ? 1 : workers;
      // Without the steps, nothing is written while the solutions are
      // refined, and a deflation in order only adds the names of its
      // multipliers behind those of the coordinates when the symbol table
      // holds them: then the blocks are classified after the refinements
      // and made on the workers.
      const bool late = !write_steps && symbol_table::number() >= static_cast<natural>(f.last());
      if (late) report.defer(used);
      detail::deflation_work d(f, jf, std::move(jm), s.tolsing, used);
      detail::worker_deflations records(d, f, jf, s.tolsing, used);
      detail::silent_report silent;
      // What the refinement of solution i left for its block.
      struct refined {
        bool worth = false;
        double start = 0.0;
        natural count = 0, levels = 0;
      };
      std::vector<refined> per(
          static_cast<std::size_t>(standard_complex_solutions::list_of_solutions::length_of(sols)) +
          1);
      try {
        detail::list_refinement l{sols, refsols, numit, used};
        if (late) l.late = detail::late_classes{s.epsxa};
        l.worth_on_its_terms = judge.worth_test();
        standard_list_refinement::refine_list_at_once<newton_workspace>(
            l, values,
            [&](newton_workspace& w, solution& ls, natural& count, detail::point_job& job) {
              refined& r = per[static_cast<std::size_t>(job.index)];
              r = {true, ls.res, 0, 0};
              standard_deflation_methods::deflation& state = records.of(job.worker);
              state.levels_in_order = job.at_once;
              judge.before(w, ls);
              bool fail = write_steps
                              ? detail::deflate_and_polish(steps, &file, true, state, w, ls, s)
                              : detail::deflate_and_polish(silent, &file, false, state, w, ls, s);
              job.in_order = state.level_wanted;
              count = state.count;
              natural more = 0;  // the count is the deflation's
              if (!job.in_order) fail = judge.second_opinion(values, jacobian, w, ls, fail, more);
              r.count = count;
              r.levels = static_cast<natural>(state.levels);
              return fail;
            },
            [&](solution_array& sa, integer i, const detail::point_refined& pr,
                const standard_multiple_solutions::near_solutions* near) {
              const refined& r = per[static_cast<std::size_t>(i)];
              if (r.worth) {
                report.refining(r.start);
                report.counted(r.count, r.levels);
              }
              report.write(sa, i, pr.infinite, pr.fail, near, pr.simple);
            });
      } catch (...) {
        report.flush();  // the blocks before the error
        throw;
      }
      report.flush();
    }
    standard_multiple_solutions::merge_multiple_solutions(sols, s.tolsing, workers);
    if (refsols != nullptr)
      standard_multiple_solutions::merge_multiple_solutions(*refsols, s.tolsing, workers);
    report.end(sols);
  }
}

}  // namespace

void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols, double epsxa,
                            double epsfa, double tolsing, natural& numit, natural max, bool deflate,
                            bool write_steps) {
  refine_with_system(file,
                     {p, sols, nullptr, {epsxa, epsfa, tolsing, max}, numit, deflate, write_steps});
}

void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols,
                            solution_list& refsols, double epsxa, double epsfa, double tolsing,
                            natural& numit, natural max, bool deflate, bool write_steps) {
  refine_with_system(
      file, {p, sols, &refsols, {epsxa, epsfa, tolsing, max}, numit, deflate, write_steps});
}

void reporting_root_refiner(unsigned workers, file_type& file, const poly_sys& p,
                            solution_list& sols, solution_list& refsols, double epsxa, double epsfa,
                            double tolsing, natural& numit, natural max, bool deflate,
                            bool write_steps) {
  refine_with_system(
      file,
      {p, sols, &refsols, {epsxa, epsfa, tolsing, max}, numit, deflate, write_steps, workers});
}

namespace {

// What the class of a refined solution is decided on: its outcome, whether
// it was deflated, and the tolerances on singularity and clustering.
struct class_rules {
  bool fail, infinite, deflate;
  double tolsing, tolclus;
};

// The verdict of write_type; the partner of a multiple one found on near
// when it is not null.
verdict type_of(solution& ls, integer i, solution_array& sa, const class_rules& rules,
                const standard_multiple_solutions::near_solutions* near) {
  const auto [fail, infinite, deflate, tolsing, tolclus] = rules;
  verdict v{verdict_kind::regular};
  if (infinite) {
    v = {verdict_kind::infinite};
  } else if (fail) {
    ls.m = 0;
    v = {verdict_kind::failure};
  } else if (deflate) {
    if (ls.m == 0) {
      v = {verdict_kind::singular};
    } else if (ls.m != 1) {
      const integer k =
          near != nullptr ? standard_multiple_solutions::clustered_among(*near, ls, i, sa, tolclus)
                          : generic_root_accounting::clustered_among(ls, i, sa, tolclus);
      v = {verdict_kind::multiple, k == i ? 0 : k};
    } else {
      v = {verdict_kind::single};
    }
  } else if (ls.rco < tolsing) {
    v = {verdict_kind::singular};
  } else if (ls.m <= 0 &&
             (near != nullptr
                  ? standard_multiple_solutions::clustered_among(*near, ls, i, sa, tolclus)
                  : generic_root_accounting::clustered_among(ls, i, sa, tolclus)) != i) {
    v = {verdict_kind::clustered, ls.m};
  }
  return v;
}

void add(counters& to, const counters& c) {
  to.failures += c.failures;
  to.infinite += c.infinite;
  to.real += c.real;
  to.complex += c.complex;
  to.regular += c.regular;
  to.singular += c.singular;
  to.clustered += c.clustered;
}

}  // namespace

void write_type(file_type& file, solution& ls, integer i, solution_array& sa, bool fail,
                bool infinite, bool deflate, double tolsing, double tolclus, counters& c) {
  const verdict v = type_of(ls, i, sa, {fail, infinite, deflate, tolsing, tolclus}, nullptr);
  generic_root_accounting::write_class(file, ls, v, real_tolerance, c);
}

void root_accounting(file_type& file, solution& ls, integer i, solution_array& sa, bool fail,
                     bool infinite, bool deflate, double tolsing, double tolclus, counters& c) {
  verdict v{verdict_kind::infinite};
  if (!infinite && deflate && !fail) {
    if (ls.m <= 1) ls.m = generic_root_accounting::multiplicity_among(ls, i, sa, tolclus);
    v = {ls.m == 1 ? verdict_kind::single : verdict_kind::multiple};
  } else if (!infinite) {
    v = generic_root_accounting::classify(sa, i, fail, tolsing, tolclus, true);
  }
  generic_root_accounting::write_class(file, ls, v, real_tolerance, c);
}

void write_global_info(file_type& file, natural nb, const counters& c) {
  generic_root_accounting::write_summary(file, nb,
                                         {{"Number of regular solutions     : ", c.regular},
                                          {"Number of singular solutions    : ", c.singular},
                                          {"Number of real solutions        : ", c.real},
                                          {"Number of complex solutions     : ", c.complex},
                                          {"Number of clustered solutions   : ", c.clustered},
                                          {"Number of solutions at infinity : ", c.infinite},
                                          {"Number of failures              : ", c.failures}});
}

namespace detail {

namespace {

// The nearest distances by an index of the points. distance sums the
// squares of the differences of the parts re x(1), im x(1), re x(2), ...
// in that order; the search looks for the least such sum s over the other
// points, and sqrt(s) is the least distance, as sqrt is monotone. So is
// every rounded operation: where each part of a point y lies at least g(k)
// away from that of x, the sum for x and y is at least the sum of the
// g(k) * g(k) in the same order. The points are kept in blocks, the leaves
// of a tree that halves them across the part of widest spread, each node
// with the box of its points; the search passes over a node whose sum of
// the gaps between x and its box is not below the least sum found: the
// same least sum as the walk over all pairs, to the bit.
//
// A point with a part that is not finite differs from every point by an
// infinite or NaN part, so its distances are infinite or NaN and never
// replace 1.0E16: such points are left out, and keep 1.0E16.
class nearest_index {
 public:
  // Points in a block, summed lanes at a time.
  static constexpr std::size_t block_points = 32, lanes = 16;
  static constexpr std::size_t empty = static_cast<std::size_t>(-1);

  explicit nearest_index(const std::vector<const solution*>& all);

  std::size_t parts() const { return parts_; }
  std::size_t blocks() const { return slots_.size() / block_points; }
  // The index in all of slot p of block b, empty for an empty slot.
  std::size_t slot(std::size_t b, std::size_t p) const { return slots_[b * block_points + p]; }
  // The parts of slot p of block b into q.
  void parts_of(std::size_t b, std::size_t p, double* q) const;
  // The least sum of the squares of the differences of the parts q of the
  // point self to the other points in the index, +infinity if none; with
  // last >= 0, a sum whose root lies in the slot of the least one in a
  // distance table indexed 0..last (standard_condition_tables).
  double least_sum(const double* q, std::size_t self, integer last) const;

 private:
  std::size_t build(std::vector<std::size_t>& order, std::size_t from, std::size_t to,
                    const std::vector<double>& points);
  // The least sum found so far, and the sum from which on a point may be
  // passed over: the least sum itself, or with a table, the square of the
  // distance from which on a point lies in a slot no higher than that of
  // the least sum's root (times 1 + 1e-6: no rounded logarithm puts a root
  // of such a sum above that slot).
  struct search {
    integer last = -1;
    double least = HUGE_VAL;
    double bound = HUGE_VAL;
    void offer(double sum);
  };
  double gap_sum(std::size_t node, const double* q) const;
  void scan(std::size_t b, const double* q, std::size_t self, search& s) const;
  void visit(std::size_t node, const double* q, std::size_t self, search& s) const;

  // A node of the tree: a leaf (no children: the root, node 0, is nobody's
  // child) holds its points in a block; the points of an inner node's left
  // child have part `part` at most `split`, those of its right one at least.
  struct node {
    std::size_t left = 0, right = 0, block = 0, part = 0;
    double split = 0.0;
  };
  std::size_t parts_ = 0;
  std::vector<node> nodes_;
  std::vector<double> boxes_;        // per node: the least parts, then the largest
  std::vector<double> blocks_;       // per block: part k of slot p at k * block_points + p
  std::vector<std::size_t> slots_;   // per block: the index in all of each slot
  std::vector<std::size_t> finite_;  // the index in all of each point of the index
};

bool finite_parts(const solution& s) {
  for (const auto& c : s.v)
    if (!std::isfinite(c.re) || !std::isfinite(c.im)) return false;
  return true;
}

nearest_index::nearest_index(const std::vector<const solution*>& all) {
  if (all.empty()) return;
  parts_ = 2 * static_cast<std::size_t>(all.front()->v.length());
  for (std::size_t i = 0; i < all.size(); ++i)
    if (finite_parts(*all[i])) finite_.push_back(i);
  if (finite_.empty()) return;
  // The parts of the finite points, point after point.
  std::vector<double> points(finite_.size() * parts_);
  for (std::size_t i = 0; i < finite_.size(); ++i) {
    double* p = points.data() + i * parts_;
    for (const auto& c : all[finite_[i]]->v) *p++ = c.re, *p++ = c.im;
  }
  // The halving of whole blocks makes 2 * leaves - 1 nodes.
  const std::size_t leaves = (finite_.size() + block_points - 1) / block_points;
  nodes_.reserve(2 * leaves - 1);
  boxes_.reserve((2 * leaves - 1) * 2 * parts_);
  blocks_.reserve(leaves * parts_ * block_points);
  slots_.reserve(leaves * block_points);
  std::vector<std::size_t> order(finite_.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  build(order, 0, order.size(), points);
}

std::size_t nearest_index::build(std::vector<std::size_t>& order, std::size_t from, std::size_t to,
                                 const std::vector<double>& points) {
  const std::size_t id = nodes_.size();
  nodes_.emplace_back();
  boxes_.resize(boxes_.size() + 2 * parts_);
  double* lo = boxes_.data() + id * 2 * parts_;
  double* hi = lo + parts_;
  const auto part = [&](std::size_t position, std::size_t k) {
    return points[order[position] * parts_ + k];
  };
  for (std::size_t k = 0; k < parts_; ++k) {
    lo[k] = hi[k] = part(from, k);
    for (std::size_t p = from + 1; p < to; ++p) {
      lo[k] = std::min(lo[k], part(p, k));
      hi[k] = std::max(hi[k], part(p, k));
    }
  }
  if (to - from <= block_points) {
    const std::size_t b = blocks();
    nodes_[id].block = b;
    slots_.resize(slots_.size() + block_points, empty);
    blocks_.resize(blocks_.size() + parts_ * block_points, 0.0);
    for (std::size_t p = from; p < to; ++p) {
      slots_[b * block_points + p - from] = finite_[order[p]];
      for (std::size_t k = 0; k < parts_; ++k)
        blocks_[(b * parts_ + k) * block_points + p - from] = part(p, k);
    }
    return id;
  }
  std::size_t widest = 0;
  for (std::size_t k = 1; k < parts_; ++k)
    if (hi[k] - lo[k] > hi[widest] - lo[widest]) widest = k;
  // Whole blocks to the left: all blocks are full but the last.
  const std::size_t mid = from + block_points * ((to - from + block_points - 1) / block_points / 2);
  if (parts_ > 0)
    std::nth_element(order.begin() + static_cast<std::ptrdiff_t>(from),
                     order.begin() + static_cast<std::ptrdiff_t>(mid),
                     order.begin() + static_cast<std::ptrdiff_t>(to),
                     [&](std::size_t a, std::size_t b) {
                       return points[a * parts_ + widest] < points[b * parts_ + widest];
                     });
  nodes_[id].part = widest;
  nodes_[id].split = parts_ > 0 ? points[order[mid] * parts_ + widest] : 0.0;
  const std::size_t left = build(order, from, mid, points);
  const std::size_t right = build(order, mid, to, points);
  nodes_[id].left = left;
  nodes_[id].right = right;
  return id;
}

void nearest_index::parts_of(std::size_t b, std::size_t p, double* q) const {
  for (std::size_t k = 0; k < parts_; ++k) q[k] = blocks_[(b * parts_ + k) * block_points + p];
}

// The gap of a part q to the interval lo..hi: lo - q below it, hi - q
// above it, 0 inside; that of the part of q moved into the interval.
double nearest_index::gap_sum(std::size_t node, const double* q) const {
  const double* lo = boxes_.data() + node * 2 * parts_;
  const double* hi = lo + parts_;
  double sum = 0.0;
  for (std::size_t k = 0; k < parts_; ++k) {
    const double g = std::min(std::max(q[k], lo[k]), hi[k]) - q[k];
    sum = sum + g * g;
  }
  return sum;
}

void nearest_index::search::offer(double sum) {
  if (!(sum < least)) return;
  least = sum;
  if (last < 0) {
    bound = sum;
    return;
  }
  if (sum >= bound) return;  // in the slot of the sums before it
  const integer k = standard_condition_tables::distance_slot(std::sqrt(sum), last);
  const double below = std::pow(10.0, -static_cast<double>(k + 1));
  bound = k == last ? 0.0 : below * below * (1.0 + 1.0E-6);
}

// The sums of lanes slots side by side, each in the order of distance.
void nearest_index::scan(std::size_t b, const double* q, std::size_t self, search& s) const {
  const double* block = blocks_.data() + b * parts_ * block_points;
  const std::size_t* slot = slots_.data() + b * block_points;
  for (std::size_t p = 0; p < block_points; p += lanes) {
    double sum[lanes] = {};
    for (std::size_t k = 0; k < parts_; ++k) {
      const double* part = block + k * block_points + p;
#pragma GCC unroll 16
      for (std::size_t l = 0; l < lanes; ++l) {
        const double d = part[l] - q[k];
        sum[l] = sum[l] + d * d;
      }
    }
    double least = HUGE_VAL;
    for (std::size_t l = 0; l < lanes; ++l)
      if (slot[p + l] != self && slot[p + l] != empty && sum[l] < least) least = sum[l];
    s.offer(least);
  }
}

// First the child on the side of the split where q lies, then the other
// one unless it lies too far: the bound of the sums found in the first may
// pass over it.
void nearest_index::visit(std::size_t node, const double* q, std::size_t self, search& s) const {
  const nearest_index::node& n = nodes_[node];
  if (n.left == 0) {
    scan(n.block, q, self, s);
    return;
  }
  const bool left = parts_ == 0 || q[n.part] < n.split;
  visit(left ? n.left : n.right, q, self, s);
  const std::size_t other = left ? n.right : n.left;
  if (gap_sum(other, q) < s.bound) visit(other, q, self, s);
}

double nearest_index::least_sum(const double* q, std::size_t self, integer last) const {
  search s{last};
  if (!nodes_.empty()) visit(0, q, self, s);
  return s.least;
}

}  // namespace

std::vector<double> nearest_at_once(const std::vector<const solution*>& all, unsigned workers,
                                    integer last) {
  for (const solution* s : all)
    if (!s->v.same_range(all.front()->v))
      throw constraint_error("solutions of different dimensions");
  std::vector<double> nearest(all.size(), 1.0E16);
  const nearest_index index(all);
  // The parts of the point searched for, one row per worker.
  std::vector<double> parts(std::max(workers, 1u) * index.parts());
  parallel_jobs::for_each(index.blocks(), workers, [&](std::size_t b, unsigned w) {
    double* q = parts.data() + w * index.parts();
    for (std::size_t p = 0; p < nearest_index::block_points; ++p) {
      const std::size_t i = index.slot(b, p);
      if (i == nearest_index::empty) continue;
      index.parts_of(b, p, q);
      const double d = std::sqrt(index.least_sum(q, i, last));
      if (d < nearest[i]) nearest[i] = d;
    }
  });
  return nearest;
}

void distances_at_once(standard_condition_tables::table& t, const solution_list& sols,
                       unsigned workers) {
  std::vector<const solution*> all;
  for (const solution& s : standard_complex_solutions::records(sols)) all.push_back(&s);
  for (const solution* s : all)
    if (!s->v.same_range(all.front()->v)) {
      standard_condition_tables::distances_table(t, sols);  // raises as it does
      return;
    }
  for (const double d : nearest_at_once(all, workers, t.last()))
    standard_condition_tables::update_distance(t, d);
}

list_report::list_report(file_type& file, bool with_system, bool deflate, double epsxa,
                         double tolsing)
    : file_(file),
      with_system_(with_system),
      deflate_(deflate),
      epsxa_(epsxa),
      tolsing_(tolsing),
      corrector_(standard_condition_tables::create(15)),
      residual_(standard_condition_tables::create(15)),
      condition_(standard_condition_tables::create(15)),
      distance_(standard_condition_tables::create(15)) {}

void list_report::begin(natural nb, integer n) {
  nb_ = nb;
  generic_root_accounting::write_header(file_, nb, n);
}

void list_report::write(solution_array& sa, integer i, bool infinite, bool fail,
                        const standard_multiple_solutions::near_solutions* near, bool simple) {
  const double tolsing = simple ? 0.0 : tolsing_;
  solution& ls = *sa(i);
  if (!refined_) {
    start_ = ls.res;
    count_ = levels_ = 0;
  }
  refined_ = false;
  block b{sa(i), i, start_, count_, levels_, infinite, fail};
  if (!with_system_) {
    // The solution is written as it came, then classified.
    put_solution(file_, b);
    root_accounting(file_, ls, i, sa, fail, infinite, false, tolsing_, epsxa_, counts_);
    return;
  }
  if (deflate_)
    classify_deflated(sa, i, infinite, fail, epsxa_, tolsing, near);
  else
    classify(sa, i, infinite, fail, epsxa_, tolsing, near);
  b.v = type_of(ls, i, sa, {fail, infinite, deflate_, tolsing, epsxa_}, near);
  standard_condition_tables::update_corrector(corrector_, ls);
  standard_condition_tables::update_condition(condition_, ls);
  standard_condition_tables::update_residuals(residual_, ls);
  if (deferred_)
    pending_.push_back(std::move(b));
  else
    put(file_, b, counts_);
}

void list_report::put_solution(file_type& file, const block& b) {
  generic_root_accounting::write_solution_line(
      file, b.i, b.start, b.levels != 0 ? "#deflations" : "#iterations",
      b.levels != 0 ? b.levels : b.count,
      b.infinite ? "at infinity" : (b.fail ? "failure" : "success"));
  standard_complex_solutions_io::put(file, *b.ls);
}

void list_report::put(file_type& file, const block& b, counters& c) {
  put_solution(file, b);
  generic_root_accounting::write_class(file, *b.ls, b.v, real_tolerance, c);
}

void list_report::flush() {
  struct text {
    std::string bytes;
    counters c;
  };
  std::vector<text> texts(pending_.size());
  parallel_jobs::for_each(pending_.size(), workers_, [&](std::size_t k, unsigned) {
    file_type f;
    text_files::create_string(f);
    put(f, pending_[k], texts[k].c);
    texts[k].bytes = f.text();
  });
  for (const text& t : texts) {
    file_.write(t.bytes);
    add(counts_, t.c);
  }
  pending_.clear();
}

void list_report::end(const solution_list& sols) {
  flush();
  write_global_info(file_, nb_, counts_);
  if (!with_system_) return;
  // The nearest distances by the index of the points, the same table as
  // the search over all pairs, in time that grows with the solutions, not
  // with their square.
  distances_at_once(distance_, sols, deferred_ ? workers_ : 1);
  standard_condition_tables::write_tables(file_, corrector_, residual_, condition_, distance_);
}

integer first_dimension(const solution_list& sols) {
  return standard_complex_solutions::record(
             standard_complex_solutions::list_of_solutions::head_of(sols))
      .n;
}

}  // namespace detail

}  // namespace quellix::standard_root_refiners
