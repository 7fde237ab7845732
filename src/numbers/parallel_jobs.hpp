#pragma once
// One pool of standard threads that runs loops of independent jobs at
// once (paths, cells, clusters, refinements, branches of the mixed-volume
// search), and the number of its threads, taken from the environment
// variable QUELLIX_THREADS. It sits in the lowest layer so that every layer
// that runs jobs on it includes it directly. Every loop takes its workers
// from workers_for(count): a loop inside a running loop runs on one worker.
//
// QUELLIX_THREADS unset or empty gives the cores the process may run on
// (those of its affinity mask, as taskset -c 0,1 restricts it); a
// positive decimal number gives that many threads (at most max_threads);
// anything else (not a number, 0, negative, signs, spaces, overflow) gives
// 1, the sequential run. With 1 thread nothing is started and every loop
// runs on the calling thread.
//
// for_each(count, workers, f) calls f(i, w) once for every i of 0..count-1
// on at most `workers` threads: the calling thread is worker 0, the pool's
// threads are workers 1, 2, ...; each i goes to the first worker free, so
// f must not depend on which worker runs it other than through w (its
// workspace). The call returns when every f has returned; an exception of
// f is passed on, that of the smallest i, after all have run. A for_each
// inside a running one, and every loop with one worker or fewer than two
// jobs, run sequentially on the calling thread in the order of i (an
// exception then ends the loop). Calls from several threads at once take
// turns.
//
// worker() is the number of the worker that runs the calling code (0 on
// every thread outside the pool). A homotopy that keeps a workspace per
// worker (see prepare) is not told its worker by worker(): the loop hands
// worker w the homotopy's view(w) (path_homotopy.hpp).
#include <cstddef>
#include <type_traits>
#include <utility>

namespace quellix::parallel_jobs {

inline constexpr unsigned max_threads = 256;

// The cores of the calling thread's affinity mask (1 when the system does
// not tell).
unsigned cores();
// The rule above for a value of QUELLIX_THREADS (null: unset).
unsigned threads_from(const char* value, unsigned cores);
// The threads QUELLIX_THREADS asks for now.
unsigned threads();

unsigned worker();
// Whether the calling code runs inside a for_each.
bool inside();

// The count of a loop whose jobs are not known yet.
inline constexpr std::size_t unbounded = static_cast<std::size_t>(-1);
// The workers a loop of count jobs runs on: 1 inside a running loop or for
// fewer than two jobs, else threads(), at most count.
unsigned workers_for(std::size_t count);

namespace detail {
struct job {
  void* f;
  void (*call)(void*, std::size_t, unsigned);
};
void run(std::size_t count, unsigned workers, const job& j);
}  // namespace detail

template <class F>
void for_each(std::size_t count, unsigned workers, F&& f) {
  detail::job j{static_cast<void*>(&f), [](void* g, std::size_t i, unsigned w) {
                  (*static_cast<std::remove_reference_t<F>*>(g))(i, w);
                }};
  detail::run(count, workers, j);
}

// The workers a loop over count paths of h runs on: min(threads(), count),
// or 1 inside a running loop or when h keeps no workspace per worker; a
// homotopy that does (it has prepare_threads(k)) is made ready for k
// workers first.
template <class H>
unsigned prepare(H& h, std::size_t count) {
  if constexpr (requires(unsigned k) { h.prepare_threads(k); }) {
    const unsigned k = workers_for(count);
    if (k > 1) h.prepare_threads(k);
    return k;
  } else {
    return 1;
  }
}

}  // namespace quellix::parallel_jobs
