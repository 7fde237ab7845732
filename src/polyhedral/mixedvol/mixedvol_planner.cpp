#include "polyhedral/mixedvol/mixedvol_planner.hpp"

#include <atomic>
#include <deque>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "numbers/parallel_jobs.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/mixedvol/index_tree_lp.hpp"
#include "polyhedral/mixedvol/mixed_volume.hpp"
#include "polyhedral/mixedvol/one_level_lp.hpp"

namespace quellix::mixedvol_planner {

namespace {

using mixed_volume::ivector;
using mixed_volume::search_counts;
using mixedvol_search::route;
using mixedvol_search::search_data;
using mixedvol_search::walker;
using lines_list = std::vector<std::pair<std::int64_t, const char*>>;

// The level-zero points taken from the list, each with its chain of second
// points; the chains are released on the calling thread.
struct first_point {
  integer point = 0;
  index_tree_lp::indexnode* chain = nullptr;
};
struct first_points {
  std::vector<first_point> all;
  first_points() = default;
  first_points(const first_points&) = delete;
  first_points& operator=(const first_points&) = delete;
  ~first_points() {
    for (first_point& f : all)
      while (f.chain != nullptr) index_tree_lp::clear(std::exchange(f.chain, f.chain->next));
  }
};

// Stands the walker's tree on level 1 with first point f and a copy of its
// chain behind it, as l0_migrate and it_renewnp1 leave it.
void stand_on(walker& w, const first_point& f) {
  index_tree_lp::indexnode* head = index_tree_lp::it_resetcurlevelto1(w.tree);
  head->point_index = f.point;
  index_tree_lp::indexnode** tail = &head->next;
  for (const index_tree_lp::indexnode* s = f.chain; s != nullptr; s = s->next) {
    *tail = index_tree_lp::new_indexnode(s->point_index, s->lp_data);
    tail = &(*tail)->next;
  }
  index_tree_lp::it_renewnp1(w.tree);
}

// One job of the parallel search: the subtree of one node at the planned
// depth, given by its first point and its path. It gets its own stack of
// cells and, per cell, the determinant and the zero columns that cellvol
// would add and report; a failure is kept with the cells pushed before it.
// With counts, the planner's numbers of the nodes above it and their
// programs.
struct subtree_job {
  std::size_t first = 0;
  std::vector<integer> path;
  std::vector<std::int64_t> above, above_programs;
  cell_stack::cellstack cells;
  std::vector<std::pair<integer, integer>> volumes;  // determinant, zero columns
  // The lines of its walk, each after the number of its cells given.
  lines_list messages;
  std::exception_ptr error;
};

// Writes the lines at from.. whose position is at most position onto the
// current output, or counts them in *quiet; from moves past them.
void write_lines(const lines_list& lines, std::size_t& from, std::int64_t position,
                 std::int64_t* quiet) {
  for (; from < lines.size() && lines[from].first <= position; ++from)
    if (quiet != nullptr)
      ++*quiet;
    else
      text_files::put_line(lines[from].second);
}

// The plan of a search on threads: the planner's walker (walkers[0]), one
// walker per worker, the jobs (in a deque, so that a job's cell stack does
// not move), the planned depth, the planner's lines, each after the number
// of jobs made before it, and whether the planner met no failure (else the
// last job holds it, and the jobs end there: the search in turn meets it
// after the subtrees of the nodes planned before it).
struct plan {
  std::vector<std::unique_ptr<walker>> walkers;
  std::deque<subtree_job> jobs;
  integer depth = 1;
  lines_list lines;
  bool planned = true;
};

// The planner's walk of the top levels, one level deeper at a time until
// the jobs are enough for k workers.
void make_jobs(const search_data& in, const first_points& firsts, unsigned k, plan& p) {
  p.walkers.resize(k);
  p.walkers[0] = std::make_unique<walker>(in);
  walker& planner = *p.walkers[0];
  one_level_lp::message_log& planned_lines = planner.t.work.log;
  planned_lines.keeping = true;
  do {
    const integer depth = ++p.depth;
    planner.reset_counts();
    p.jobs.clear();
    planned_lines.lines.clear();
    planned_lines.position = 0;
    for (std::size_t f = 0; f < firsts.all.size() && p.planned; ++f) {
      try {
        stand_on(planner, firsts.all[f]);
        planner.start_plan();
        planner.walk(
            route{depth, nullptr}, [](const ivector&) {},
            [&](const std::vector<integer>& ordinals) {
              subtree_job& job = p.jobs.emplace_back();
              job.first = f;
              job.path.assign(ordinals.begin(), ordinals.begin() + depth + 1);
              if (in.counting) {
                job.above.assign(planner.path_nodes().begin(),
                                 planner.path_nodes().begin() + depth);
                job.above_programs.assign(planner.path_node_programs().begin(),
                                          planner.path_node_programs().begin() + depth);
              }
              planned_lines.position = static_cast<std::int64_t>(p.jobs.size());
            });
      } catch (...) {
        subtree_job& end = p.jobs.emplace_back();
        end.error = std::current_exception();
        p.planned = false;
      }
    }
  } while (p.planned && p.jobs.size() < jobs_per_worker * k && p.depth + 1 < in.cs);
  p.lines = std::move(planned_lines.lines);
  if (!p.planned) p.walkers[0].reset();  // its tree stands inside the walk
}

// The jobs on k threads, each on the walker of its worker; the jobs after
// the first failure are not run (the search in turn stops there).
void run_jobs(const search_data& in, const first_points& firsts, unsigned k, plan& p) {
  std::atomic<std::size_t> failed{p.planned ? p.jobs.size() : p.jobs.size() - 1};
  for (subtree_job& job : p.jobs) cell_stack::cs_init(job.cells, in.cs);
  parallel_jobs::for_each(p.jobs.size(), k, [&](std::size_t i, unsigned w) {
    if (i >= failed.load()) return;
    subtree_job& job = p.jobs[i];
    std::unique_ptr<walker>& mine = p.walkers[w];
    try {
      if (mine == nullptr) mine = std::make_unique<walker>(in);
      walker& wk = *mine;
      one_level_lp::message_log& lines = wk.t.work.log;
      lines.keeping = true;
      lines.position = 0;
      lines.lines.clear();
      stand_on(wk, firsts.all[job.first]);
      wk.walk(
          route{p.depth, &job.path},
          [&](const ivector& cell) {
            cell_stack::cs_push(job.cells, cell);
            integer zero_columns = 0;
            const integer det = in.lines != nullptr ? 0
                                                    : mixed_volume::cell_determinant(
                                                          in.dim, in.nsup, in.points, in.mixture,
                                                          cell, zero_columns);
            job.volumes.emplace_back(det, zero_columns);
            lines.position = static_cast<std::int64_t>(job.volumes.size());
          },
          [](const std::vector<integer>&) {});
      job.messages = std::move(lines.lines);
      lines.lines.clear();
    } catch (...) {
      if (mine != nullptr) job.messages = std::move(mine->t.work.log.lines);
      job.error = std::current_exception();
      // The tree stands somewhere inside the walk: a next job gets a new one.
      mine.reset();
      for (std::size_t f = failed.load(); i < f && !failed.compare_exchange_weak(f, i);) {
      }
    }
  });
  // The walkers of the pool's threads give their storage back to the heap.
  for (unsigned w = 1; w < k; ++w)
    if (p.walkers[w] != nullptr) index_tree_lp::it_lp_del_to_heap(p.walkers[w]->tree);
}

// The work counts of every walker, and the nodes above the planned depth
// with a cell below them, once each.
void add_counts(const plan& p, search_counts& counts) {
  for (const auto& w : p.walkers)
    if (w != nullptr) mixedvol_search::add_counts(counts, w->counts);
  std::vector<std::int64_t> marked(static_cast<std::size_t>(p.depth), 0);
  for (const subtree_job& job : p.jobs) {
    if (job.cells.count == 0) continue;
    for (std::size_t l = 1; l < job.above.size(); ++l)
      if (marked[l] != job.above[l]) {
        marked[l] = job.above[l];
        ++counts.productive[l];
        counts.productive_programs[l] += job.above_programs[l];
      }
  }
}

// The cells of the jobs on cells, their volumes summed and the lines
// written in the order of the search in turn: the planner's before the job
// they precede, a job's before the cell they precede; a failure passes on
// where the search in turn meets it.
void put_together(const search_data& in, plan& p, cell_stack::cellstack& cells, integer& cell_count,
                  integer& volume) {
  std::size_t planner_next = 0;
  for (std::size_t i = 0; i < p.jobs.size(); ++i) {
    subtree_job& job = p.jobs[i];
    write_lines(p.lines, planner_next, static_cast<std::int64_t>(i), in.lines);
    std::size_t next = 0;
    const integer pushed = job.cells.count;
    cell_stack::cs_append(cells, job.cells);
    for (integer c = 0; c < pushed; ++c) {
      write_lines(job.messages, next, c, in.lines);
      if (static_cast<std::size_t>(c) == job.volumes.size()) std::rethrow_exception(job.error);
      const auto [det, zero_columns] = job.volumes[static_cast<std::size_t>(c)];
      try {
        if (in.lines == nullptr) volume = mixed_volume::add_cell_volume(volume, det, zero_columns);
      } catch (...) {
        // The search in turn stops at this cell.
        for (integer later = c + 1; later < pushed; ++later) cell_stack::cs_pop(cells);
        throw;
      }
      ++cell_count;
    }
    write_lines(job.messages, next, pushed, in.lines);
    if (job.error) std::rethrow_exception(job.error);
  }
  write_lines(p.lines, planner_next, static_cast<std::int64_t>(p.jobs.size()), in.lines);
}

}  // namespace

void search_on_threads(const search_data& in, zero_index_tree::l0_iml& level_zero, unsigned k,
                       cell_stack::cellstack& cells, integer& cell_count, integer& volume,
                       search_counts* counts) {
  first_points firsts;
  for (;;) {
    index_tree_lp::indexnode taken;
    if (!zero_index_tree::l0_migrate(level_zero, &taken)) break;
    firsts.all.push_back({taken.point_index, taken.next});
  }
  plan p;
  make_jobs(in, firsts, k, p);
  run_jobs(in, firsts, k, p);
  if (counts != nullptr) add_counts(p, *counts);
  p.walkers.clear();
  put_together(in, p, cells, cell_count, volume);
}

}  // namespace quellix::mixedvol_planner
