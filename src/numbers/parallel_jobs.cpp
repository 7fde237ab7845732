#include "numbers/parallel_jobs.hpp"

#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quellix::parallel_jobs {

namespace {

thread_local unsigned this_worker = 0;
thread_local bool running = false;

// The pool: threads made on demand and kept until the program ends, each
// waiting for the next loop it is asked to join.
class pool {
 public:
  pool() = default;
  pool(const pool&) = delete;
  pool& operator=(const pool&) = delete;
  ~pool() {
    {
      const std::lock_guard<std::mutex> l(m_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void run(std::size_t count, unsigned workers, const detail::job& j) {
    const std::lock_guard<std::mutex> turn(turn_);
    while (threads_.size() + 1 < workers) {
      const auto id = static_cast<unsigned>(threads_.size() + 1);
      threads_.emplace_back([this, id, seen = generation_] { loop(id, seen); });
    }
    {
      const std::lock_guard<std::mutex> l(m_);
      job_ = &j;
      count_ = count;
      next_.store(0);
      error_ = nullptr;
      error_index_ = count;
      helpers_ = workers - 1;
      busy_ = helpers_;
      ++generation_;
    }
    wake_.notify_all();
    work(0);
    std::unique_lock<std::mutex> l(m_);
    done_.wait(l, [this] { return busy_ == 0; });
    job_ = nullptr;
    if (error_) std::rethrow_exception(error_);
  }

 private:
  // seen: the last loop before the thread was made, which it does not join.
  void loop(unsigned id, std::uint64_t seen) {
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
      wake_.wait(l, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
      if (id > helpers_) continue;
      l.unlock();
      work(id);
      l.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  void work(unsigned id) {
    this_worker = id;
    running = true;
    for (std::size_t i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
      try {
        job_->call(job_->f, i, id);
      } catch (...) {
        const std::lock_guard<std::mutex> l(m_);
        if (i < error_index_) {
          error_index_ = i;
          error_ = std::current_exception();
        }
      }
    }
    running = false;
    this_worker = 0;
  }

  std::mutex turn_;  // one loop at a time
  std::mutex m_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  bool stop_ = false;
  std::uint64_t generation_ = 0;
  unsigned helpers_ = 0;  // the pool threads asked to join the current loop
  unsigned busy_ = 0;     // of those, the ones not done yet
  const detail::job* job_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
  std::exception_ptr error_;
  std::size_t error_index_ = 0;
};

pool& the_pool() {
  static pool p;
  return p;
}

}  // namespace

unsigned cores() {
  // The cores of the calling thread's affinity mask (taskset, cgroups'
  // cpusets), which the pool's threads inherit; the machine's when the
  // mask cannot be read (more processors than a cpu_set_t holds).
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int c = CPU_COUNT(&mask);
    if (c > 0) return static_cast<unsigned>(c);
  }
  const unsigned c = std::thread::hardware_concurrency();
  return c == 0 ? 1 : c;
}

unsigned threads_from(const char* value, unsigned cores) {
  if (!value || *value == '\0') return cores < 1 ? 1 : (cores > max_threads ? max_threads : cores);
  unsigned long k = 0;
  for (const char* c = value; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return 1;
    k = k * 10 + static_cast<unsigned long>(*c - '0');
    if (k > max_threads) k = max_threads + 1;  // no overflow: only "above the cap" matters
  }
  if (k == 0) return 1;
  return k > max_threads ? max_threads : static_cast<unsigned>(k);
}

unsigned threads() { return threads_from(std::getenv("QUELLIX_THREADS"), cores()); }

unsigned worker() { return this_worker; }
bool inside() { return running; }

unsigned workers_for(std::size_t count) {
  if (inside() || count < 2) return 1;
  const unsigned k = threads();
  return count < k ? static_cast<unsigned>(count) : k;
}

namespace detail {

void run(std::size_t count, unsigned workers, const job& j) {
  if (workers <= 1 || count < 2 || running) {
    struct in_loop {
      bool was = running;
      in_loop() { running = true; }
      ~in_loop() { running = was; }
    } const mark;
    for (std::size_t i = 0; i < count; ++i) j.call(j.f, i, this_worker);
    return;
  }
  if (workers > max_threads) workers = max_threads;
  the_pool().run(count, workers, j);
}

}  // namespace detail

}  // namespace quellix::parallel_jobs
