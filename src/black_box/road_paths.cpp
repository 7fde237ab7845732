/*
 * Keeps one atomic step count for the whole process and works out from it what a call's budget
 * still allows.
 */
#include "black_box/road_paths.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace quellix::road_paths {

namespace {

std::atomic<std::uint64_t> steps_so_far{0};

}  // namespace

std::uint64_t tracked_steps() { return steps_so_far.load(); }
void add_tracked_steps(natural steps) { steps_so_far += steps; }

bool within_budget(const roads& call) { return tracked_steps() - call.budget_from < call.budget; }

std::uint64_t steps_left(const roads& call) {
  const std::uint64_t spent = tracked_steps() - call.budget_from;
  // A batch may overshoot the budget, and the unsigned difference would then wrap.
  return spent < call.budget ? call.budget - spent : 0;
}

std::size_t next_batch(const roads& call, std::size_t size, std::uint64_t steps) {
  const std::uint64_t spent = tracked_steps() - call.budget_from;
  if (spent >= call.budget) return 0;
  if (size == 0) return least_batch;
  // At least 1, as it divides below.
  const std::uint64_t per_item = std::max<std::uint64_t>(1, steps / size);
  const std::uint64_t left = call.budget - spent;
  if (least_batch * per_item > left) return 0;
  const std::uint64_t items = std::min<std::uint64_t>(left / per_item / 2, 2 * size);
  // With 10000 steps left at 1000 per item, half gives 5, raised to 8: the check above made sure
  // that 8 fit.
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(items, least_batch, most_batch));
}

}  // namespace quellix::road_paths
