// The node pools across threads: lists built on long-lived worker threads
// (as the thread pool of the parallel loops keeps them) and cleared on the
// calling thread, round after round, as a long process solving one system
// after another does.
#include <gtest/gtest.h>

#include <barrier>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

#include "vectors/generic_lists.hpp"

namespace test_generic_lists_pools {

namespace gl = quellix::generic_lists;

struct crew_site {
  static const char* where() { return "test_generic_lists_pools:21"; }
};
struct handover_site {
  static const char* where() { return "test_generic_lists_pools:24"; }
};
using crew_lists = gl::instance<int, crew_site>;
struct ring_site {
  static const char* where() { return "test_generic_lists_pools:27"; }
};
using handover_lists = gl::instance<long, handover_site>;
using ring_lists = gl::instance<int, ring_site>;

std::size_t handover_chunks() { return gl::chunks_made<long, handover_site>(); }

// Threads that live for all the rounds; in each round, worker w runs
// job(w) while the caller waits, and the caller then goes on alone.
class crew {
 public:
  crew(unsigned workers, int rounds, std::function<void(unsigned)> job)
      : sync_(static_cast<std::ptrdiff_t>(workers) + 1), job_(std::move(job)) {
    for (unsigned w = 0; w < workers; ++w) {
      threads_.emplace_back([this, w, rounds] {
        for (int r = 0; r < rounds; ++r) {
          sync_.arrive_and_wait();  // the round starts
          job_(w);
          sync_.arrive_and_wait();  // the round's lists are built
        }
      });
    }
  }
  crew(const crew&) = delete;
  crew& operator=(const crew&) = delete;
  ~crew() {
    for (std::thread& t : threads_) t.join();
  }
  // One round: returns when every worker has run its job.
  void round() {
    sync_.arrive_and_wait();
    sync_.arrive_and_wait();
  }

 private:
  std::barrier<> sync_;
  std::function<void(unsigned)> job_;
  std::vector<std::thread> threads_;
};

TEST(GenericListsPools, WorkerListsClearedByTheCallerReuseTheirNodes) {
  constexpr unsigned workers = 4;
  constexpr int rounds = 12;
  // Whole chunks per worker and round, so that what the pools keep beside
  // the lists is the same after every round.
  constexpr std::size_t chunk = gl::detail::pool<int, crew_site>::chunk_size;
  constexpr int length = static_cast<int>(20 * chunk);
  std::vector<crew_lists::list> built(workers);
  crew c(workers, rounds, [&](unsigned w) {
    crew_lists::list first, last;
    for (int i = 0; i < length; ++i) gl::append(first, last, static_cast<int>(w) * length + i);
    built[w] = first;
  });
  std::vector<std::size_t> chunks;
  bool items_right = true;
  for (int r = 0; r < rounds; ++r) {
    c.round();
    for (unsigned w = 0; w < workers; ++w) {
      int expected = static_cast<int>(w) * length;
      for (int i : gl::items(built[w])) items_right = items_right && i == expected++;
      items_right = items_right && expected == static_cast<int>(w + 1) * length;
      gl::clear(built[w]);
    }
    chunks.push_back(gl::chunks_made<int, crew_site>());
  }
  EXPECT_TRUE(items_right);
  // The first round makes the lists' nodes; the second makes what the
  // caller's pool keeps for itself (two batches of a chunk each); from then
  // on every round runs on the nodes made before.
  const std::size_t per_round = workers * 20;
  EXPECT_EQ(chunks[0], per_round);
  EXPECT_LE(chunks[1], per_round + 2);
  for (int r = 2; r < rounds; ++r) EXPECT_EQ(chunks[r], chunks[1]) << "round " << r;
}

// Nodes that one thread gives back beyond what its pool keeps serve another
// thread, which makes no chunk for them; those it keeps serve itself first,
// the last given back first.
TEST(GenericListsPools, ANodeSurplusGoesToTheOtherThreads) {
  constexpr int length = 20000;
  handover_lists::list first, last;
  for (int i = 0; i < length; ++i) gl::append(first, last, long{i});
  const std::size_t made = handover_chunks();
  const handover_lists::list last_node = last;
  gl::clear(first);

  handover_lists::list elsewhere;
  std::thread([&] {
    handover_lists::list l, end;
    for (int i = 0; i < length - 4096; ++i) gl::append(l, end, long{-i});
    elsewhere = l;
  }).join();
  EXPECT_EQ(handover_chunks(), made);
  EXPECT_EQ(gl::length_of(elsewhere), length - 4096);

  // This thread's pool still begins with the last node it gave back.
  handover_lists::list probe;
  gl::construct(7, probe);
  EXPECT_EQ(probe, last_node);
  gl::clear(probe);
  gl::clear(elsewhere);
}

// Threads that build lists and clear their neighbours' at once, so that
// batches go to the depot and come out of it at the same time: the lists
// keep their items, and the chunks stay within what is in use at once (two
// rounds of lists) and what the pools keep (two batches and a chunk's rest
// per thread), with one chunk more for the thread that found the depot
// empty.
TEST(GenericListsPools, ThreadsClearingEachOthersListsAtOnce) {
  constexpr unsigned threads = 4;
  constexpr int rounds = 60;
  constexpr std::size_t chunk = gl::detail::pool<int, ring_site>::chunk_size;
  constexpr int length = static_cast<int>(3 * chunk);
  std::vector<ring_lists::list> slots[2] = {std::vector<ring_lists::list>(threads),
                                            std::vector<ring_lists::list>(threads)};
  std::barrier<> built(threads);
  std::vector<int> wrong(threads, 0);
  std::vector<std::thread> ring;
  for (unsigned w = 0; w < threads; ++w) {
    ring.emplace_back([&, w] {
      for (int r = 0; r < rounds; ++r) {
        ring_lists::list first, last;
        for (int i = 0; i < length; ++i) gl::append(first, last, r * length + i);
        slots[r % 2][w] = first;
        built.arrive_and_wait();
        // The neighbour's list of this round; the other slots are being
        // filled for the next round meanwhile.
        ring_lists::list& l = slots[r % 2][(w + 1) % threads];
        int expected = r * length;
        for (int i : gl::items(l)) wrong[w] += i != expected++;
        wrong[w] += expected != (r + 1) * length;
        gl::clear(l);
      }
    });
  }
  for (std::thread& t : ring) t.join();
  for (unsigned w = 0; w < threads; ++w) EXPECT_EQ(wrong[w], 0) << "thread " << w;
  const std::size_t in_use = 2 * threads * static_cast<std::size_t>(length) / chunk;
  const std::size_t made = gl::chunks_made<int, ring_site>();
  EXPECT_LE(made, in_use + 3 * threads + 1);
}

}  // namespace test_generic_lists_pools
