/*
 * Reads the process clock through functions with C linkage and turns pairs of readings into
 * durations and printed text. tstart has to come first: it makes the record that tstop completes
 * and that the elapsed times read through the shared pointer. elapsed_total_time does the
 * subtraction, and the user time and print_times build on it. The module state is clocks_per_sec,
 * set at start-up and again by initialise.
 */
#include "numbers/timing_package.hpp"

#include <cstdint>
#include <ctime>

#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"

extern "C" int get_clock(void) {
  const std::clock_t ticks = std::clock();
  std::int64_t ms = 0;
  // -1 is the failure value of std::clock; it reads as 0 ms.
  if (ticks != static_cast<std::clock_t>(-1)) {
    const auto t = static_cast<std::int64_t>(ticks);
    // The branch avoids a zero divisor: with a tick rate under 1000, CLOCKS_PER_SEC / 1000 would
    // be 0. At 1000000 ticks per second t is divided by 1000.
    if constexpr (CLOCKS_PER_SEC >= 1000)
      ms = t / (CLOCKS_PER_SEC / 1000);
    else
      ms = t * (1000 / CLOCKS_PER_SEC);
  }
  // The low 32 bits: readings wrap, and differences are taken modulo 2^32.
  return static_cast<int>(static_cast<std::uint32_t>(ms));
}

extern "C" int get_clocks_per_sec(void) { return 1000; }

namespace quellix::timing_package {

namespace {

integer clocks_per_sec = get_clocks_per_sec();

const timing_record& record_of(const timing_widget& widget) {
  if (!widget) throw constraint_error("timer not started");
  return *widget;
}

}  // namespace

void initialise() { clocks_per_sec = get_clocks_per_sec(); }

// A fresh record each time, so copies of the old pointer keep their readings. stop is 0 until
// tstop, so elapsed times have a meaning only after it.
void tstart(timing_widget& widget) { widget = std::make_shared<timing_record>(get_clock(), 0); }

void tstop(timing_widget& widget) {
  if (!widget) throw constraint_error("timer not started");
  widget->stop = get_clock();
}

duration elapsed_total_time(const timing_widget& widget) {
  const timing_record& r = record_of(widget);
  // Taken modulo 2^32, the step from 2147483600 to -2147483600 is 96 ms.
  const integer ticks = standard_integer_numbers::minus(r.stop, r.start);
  // The divisor is 1 at the rate of 1000; a rate under 1000 would make it zero.
  const integer ms = standard_integer_numbers::quotient(ticks, clocks_per_sec / 1000);
  return std::chrono::milliseconds(ms);
}

duration elapsed_user_time(const timing_widget& widget) { return elapsed_total_time(widget); }

duration elapsed_system_time(const timing_widget& widget) {
  // Called just for its check, so that a null timer raises here as well.
  record_of(widget);
  return duration::zero();
}

void print_time(text_files::file_type& file, duration d) {
  const double seconds = static_cast<double>(d.count()) / 1.0e9;
  standard_floating_numbers_io::put(file, seconds, 11, 9, 0);
}

void print_times(const timing_widget& widget, std::string_view tag) {
  print_times(text_files::current_output(), widget, tag);
}

void print_times(text_files::file_type& file, const timing_widget& widget, std::string_view tag) {
  const duration total = elapsed_total_time(widget);
  text_files::put(file, "TIMING INFORMATION for ");
  text_files::put_line(file, tag);
  text_files::put(file, "The elapsed time in seconds was ");
  print_time(file, total);
  text_files::put(file, " = ");
  print_hms(file, total);
  text_files::new_line(file);
}

void print_hms(text_files::file_type& file, duration d) {
  using std::chrono::seconds;
  // The whole seconds of d (rounding to the nearest and stepping back when
  // that passed d is the floor), then the rest in milliseconds rounded to
  // the nearest, halves up.
  std::int64_t s = std::chrono::floor<seconds>(d).count();
  const std::int64_t rest = (d - seconds(s)).count();  // 0 .. 999999999 ns
  std::int64_t ms = (rest + 500000) / 1000000;
  // 3725.9996 s leaves a rest of 999600000 ns, which rounds to 1000 ms. The carry makes it 1h 2m
  // 6s 0ms.
  if (ms >= 1000) {
    s += 1;
    ms -= 1000;
  }
  const std::int64_t hours = s / 3600;
  const std::int64_t minutes = s / 60 - hours * 60;
  std::int64_t secs = s % 60;
  if (secs < 0) secs += 60;
  namespace io = standard_integer_numbers_io;
  io::put(file, static_cast<integer>(hours), 2);
  text_files::put(file, 'h');
  io::put(file, static_cast<integer>(minutes), 2);
  text_files::put(file, 'm');
  io::put(file, static_cast<integer>(secs), 2);
  text_files::put(file, 's');
  io::put(file, static_cast<integer>(ms), 3);
  text_files::put(file, "ms");
}

std::string times_to_string(const timing_widget&) { return ""; }

}  // namespace quellix::timing_package
