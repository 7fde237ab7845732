/*
 * Covers measuring and printing of processor time. A timing widget is a shared pointer to a record
 * with two clock readings in milliseconds: tstart makes the record, tstop fills in the second
 * reading, and the elapsed times are computed from the pair. Most tests build the pair by hand to
 * get fixed durations, which the print functions then turn into text; the last two use the running
 * clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <string>

#include "numbers/text_files.hpp"
#include "numbers/timing_package.hpp"

namespace test_timing_package {

using namespace quellix;
namespace tp = timing_package;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

std::string hms(nanoseconds d) {
  text_files::file_type out;
  text_files::create_string(out);
  tp::print_hms(out, d);
  return out.text();
}

std::string seconds_text(nanoseconds d) {
  text_files::file_type out;
  text_files::create_string(out);
  tp::print_time(out, d);
  return out.text();
}

tp::timing_widget widget(integer start, integer stop) {
  return std::make_shared<tp::timing_record>(tp::timing_record{start, stop});
}

TEST(TimingPackage, HoursMinutesSecondsMilliseconds) {
  // The duration is rounded to milliseconds before it is split: 59.9996 s becomes 60000 ms and so
  // a full minute, while 59.9994 s stays at 59 s 999 ms. Hours take at least two places and grow
  // beyond them when needed.
  struct {
    nanoseconds d;
    const char* text;
  } cases[] = {
      {milliseconds(3725500), " 1h 2m 5s500ms"},
      {nanoseconds(400000), " 0h 0m 0s  0ms"},
      {nanoseconds(59999600000), " 0h 1m 0s  0ms"},
      {nanoseconds(59999400000), " 0h 0m59s999ms"},
      {nanoseconds(500000), " 0h 0m 0s  1ms"},
      {nanoseconds(0), " 0h 0m 0s  0ms"},
      {std::chrono::hours(10), "10h 0m 0s  0ms"},
      {std::chrono::hours(100) + std::chrono::seconds(61), "100h 1m 1s  0ms"},
  };
  for (const auto& c : cases) EXPECT_EQ(hms(c.d), c.text) << c.d.count() << " ns";
}

TEST(TimingPackage, SecondsWithNineDecimals) {
  // The number is set right in 21 places, 11 of them before the point.
  EXPECT_EQ(seconds_text(milliseconds(1500)), "          1.500000000");
  EXPECT_EQ(seconds_text(nanoseconds(0)), "          0.000000000");
  EXPECT_EQ(seconds_text(milliseconds(12)), "          0.012000000");
  EXPECT_EQ(seconds_text(std::chrono::seconds(123456)), "     123456.000000000");
}

TEST(TimingPackage, ElapsedTimesFromClockReadings) {
  EXPECT_EQ(tp::elapsed_total_time(widget(1000, 3726500)), milliseconds(3725500));
  // A record has a single pair of readings, so user time equals the total and system time is zero.
  EXPECT_EQ(tp::elapsed_user_time(widget(1000, 3726500)), milliseconds(3725500));
  EXPECT_EQ(tp::elapsed_system_time(widget(1000, 3726500)), nanoseconds(0));
  // Readings wrap: the difference is taken modulo 2^32.
  const integer late = std::numeric_limits<integer>::max() - 9;
  // Ten steps lead from late to the smallest integer and ten more to this value, hence 20 ms. A
  // plain signed subtraction would overflow.
  const integer wrapped = std::numeric_limits<integer>::min() + 10;
  EXPECT_EQ(tp::elapsed_total_time(widget(late, wrapped)), milliseconds(20));
  EXPECT_EQ(tp::times_to_string(widget(0, 5)), "");
}

TEST(TimingPackage, TimersNeedARecord) {
  tp::timing_widget none;
  EXPECT_THROW(tp::tstop(none), constraint_error);
  EXPECT_THROW(tp::elapsed_total_time(none), constraint_error);
  EXPECT_THROW(tp::elapsed_system_time(none), constraint_error);

  tp::timing_widget w;
  tp::tstart(w);
  EXPECT_EQ(w->stop, 0);
  // This second holder keeps the old record alive, so the record made by the next tstart cannot
  // get the same address and the comparison below is meaningful.
  const tp::timing_widget first = w;
  tp::tstop(w);
  EXPECT_GE(tp::elapsed_total_time(w).count(), 0);
  tp::tstart(w);  // a new record; the old one stays with its other holder
  EXPECT_NE(w, first);
  EXPECT_EQ(w->stop, 0);
}

TEST(TimingPackage, ClockCountsMilliseconds) {
  EXPECT_EQ(get_clocks_per_sec(), 1000);
  const int before = get_clock();
  // The division turns clock ticks into milliseconds. The two readings are taken one after the
  // other and both are whole milliseconds, hence the tolerance of 2.
  const long reference = static_cast<long>(std::clock() / (CLOCKS_PER_SEC / 1000));
  EXPECT_LE(std::labs(reference - before), 2);
  // Spend processor time until the clock moves on.
  volatile double sink = 0;
  int after = get_clock();
  // Sleeping would not help, as processor time moves only while the program computes. The clock is
  // read once in 1000 rounds, and the bound on k ends the loop if it stands still, which the last
  // check then reports.
  for (long k = 0; after == before && k < 2000000000L; ++k) {
    // The volatile variable keeps the compiler from removing the loop's work.
    sink = sink + 1.0;
    if (k % 1000 == 0) after = get_clock();
  }
  EXPECT_GT(after, before);
}

}  // namespace test_timing_package
