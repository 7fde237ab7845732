/*
 * Checks calendar times, the whole seconds between them, and the reports written from them and
 * from clock readings. Times are built by a helper from fixed numbers, so the results do not
 * depend on when the tests run; one test alone reads the real clock. Durations are held in
 * milliseconds and rounded to whole seconds only at the end, which many of the cases probe around
 * the half second. The report test collects the output of both packages in one string and compares
 * it with a stored file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "numbers/text_files.hpp"
#include "numbers/time_stamps.hpp"
#include "numbers/timing_package.hpp"

namespace test_time_stamps {

using namespace quellix;
namespace ts = time_stamps;
namespace tp = timing_package;
using std::chrono::milliseconds;

// Stores the date unchecked and turns the time of day into milliseconds since midnight. Impossible
// dates such as month 13 can thus be built and passed on to the functions under test.
ts::calendar_time at(integer y, integer m, integer d, int h, int mi, int s, int ms = 0) {
  ts::calendar_time t;
  t.year = y;
  t.month = m;
  t.day = d;
  t.seconds =
      std::chrono::hours(h) + std::chrono::minutes(mi) + std::chrono::seconds(s) + milliseconds(ms);
  return t;
}

std::string stamp(const ts::calendar_time& t) {
  text_files::file_type out;
  text_files::create_string(out);
  ts::write_time_stamp(out, t);
  return out.text();
}

TEST(TimeStamps, MonthNames) {
  const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
  for (integer m = 1; m <= 12; ++m) EXPECT_EQ(ts::month_name(m), names[m - 1]);
  // A number outside 1..12 gives an empty name and no exception.
  for (const integer m : {0, 13, -1, 2147483647}) EXPECT_EQ(ts::month_name(m), "") << m;
}

TEST(TimeStamps, SecondsIntoHoursMinutesSeconds) {
  // The whole duration is rounded before it is split, so a carry reaches the minutes: 59.5 s
  // becomes 60 s, hence 0, 1, 0. With 3725.5 s the seconds go from 5 to 6, one millisecond less
  // leaves them at 5.
  struct {
    milliseconds d;
    natural h, m, s;
  } cases[] = {
      {milliseconds(3725500), 1, 2, 6}, {milliseconds(3725499), 1, 2, 5},
      {milliseconds(59500), 0, 1, 0},   {milliseconds(86399400), 23, 59, 59},
      {milliseconds(0), 0, 0, 0},       {milliseconds(499), 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Start values that no result can have show that each of the three is really set.
    natural h = -1, m = -1, s = -1;
    ts::seconds_into_hms(c.d, h, m, s);
    EXPECT_EQ(h, c.h) << c.d.count();
    EXPECT_EQ(m, c.m) << c.d.count();
    EXPECT_EQ(s, c.s) << c.d.count();
  }
}

TEST(TimeStamps, ElapsedWholeSeconds) {
  // Halves round away from zero, 0.5 s to 1 and -0.5 s to -1, and only the full difference is
  // rounded. From 0.3 s after midnight back to 59.8 s is -0.5 s, so -1; rounding both times first
  // would give 0. The last case crosses the leap year 2008, hence 366 days.
  struct {
    ts::calendar_time start, stop;
    integer n;
  } cases[] = {
      {at(2009, 1, 31, 23, 0, 0), at(2009, 2, 1, 1, 0, 0), 7200},
      {at(2008, 2, 29, 23, 0, 0), at(2008, 3, 1, 1, 0, 0), 7200},
      {at(2009, 2, 28, 23, 0, 0), at(2009, 3, 1, 1, 0, 0), 7200},
      {at(2008, 12, 31, 23, 0, 0), at(2009, 1, 1, 1, 0, 0), 7200},
      {at(2008, 12, 5, 9, 5, 3), at(2008, 12, 5, 10, 7, 8), 3725},
      {at(2008, 12, 5, 9, 5, 3), at(2008, 12, 5, 9, 5, 3, 500), 1},
      {at(2008, 12, 5, 9, 5, 3), at(2008, 12, 5, 9, 5, 3, 499), 0},
      {at(2008, 12, 5, 9, 5, 3, 500), at(2008, 12, 5, 9, 5, 3), -1},
      {at(2008, 12, 6, 0, 0, 0, 200), at(2008, 12, 5, 23, 59, 59, 800), 0},
      {at(2008, 12, 6, 0, 0, 0, 300), at(2008, 12, 5, 23, 59, 59, 800), -1},
      {at(2008, 12, 5, 23, 59, 59, 800), at(2008, 12, 7, 0, 0, 0, 300), 86401},
      {at(2009, 1, 1, 0, 0, 0), at(2008, 1, 1, 0, 0, 0), -366 * 86400},
  };
  for (const auto& c : cases) EXPECT_EQ(ts::elapsed_time(c.start, c.stop), c.n) << c.n;
  EXPECT_THROW(ts::elapsed_time(at(2009, 13, 1, 0, 0, 0), at(2009, 1, 1, 0, 0, 0)),
               constraint_error);
  EXPECT_THROW(ts::elapsed_time(at(2009, 2, 29, 0, 0, 0), at(2009, 3, 1, 0, 0, 0)),
               constraint_error);
  // Both dates are valid, but 498 years are about 1.6E+10 seconds, beyond a 32-bit integer.
  EXPECT_THROW(ts::elapsed_time(at(1901, 1, 1, 0, 0, 0), at(2399, 1, 1, 0, 0, 0)),
               constraint_error);
}

TEST(TimeStamps, WriteTimeStamp) {
  EXPECT_EQ(stamp(at(2008, 12, 5, 9, 5, 3)), "5 December 2008, 09:05:03");
  // The 58.6 seconds are rounded to 59. The day is written without padding, the clock fields with
  // two digits, and a year below 1000 is filled with a blank to four places.
  EXPECT_EQ(stamp(at(2026, 1, 25, 23, 59, 58, 600)), "25 January 2026, 23:59:59");
  EXPECT_EQ(stamp(at(812, 7, 4, 10, 0, 0)), "4 July  812, 10:00:00");
}

TEST(TimeStamps, ClockReadsTheLocalTime) {
  const ts::calendar_time now = ts::clock();
  EXPECT_GE(now.year, 2000);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  EXPECT_GE(now.seconds.count(), 0);
  // One second more than a day, so that a reading within a leap second would pass too.
  EXPECT_LT(now.seconds, std::chrono::hours(24) + std::chrono::seconds(1));
  const integer n = ts::elapsed_time(now, ts::clock());
  // The second reading comes later, so the difference may not be negative; up to 2 seconds are
  // allowed for a slow run and for rounding.
  EXPECT_GE(n, 0);
  EXPECT_LE(n, 2);
}

TEST(TimingReports, GoldenFile) {
  text_files::file_type out;
  text_files::create_string(out);
  tp::print_times(out, std::make_shared<tp::timing_record>(tp::timing_record{1000, 3726500}),
                  "solving the system");
  {
    // The form without a file argument must add to the same string, between the two parts written
    // directly. The order of all writes here has to match the stored file, which is compared as a
    // whole.
    text_files::redirect_output guard(out);
    tp::print_times(std::make_shared<tp::timing_record>(tp::timing_record{77, 77}), "nothing");
  }
  const ts::calendar_time start = at(2008, 12, 5, 9, 5, 3);
  ts::write_time_stamp(out, start);
  text_files::new_line(out);
  // The differences from the start are 3725, 3600, 59, 60, 7261, 65 and 0 seconds: both sides of
  // the full minute, exact and mixed hours, and no time at all.
  const ts::calendar_time stops[] = {
      at(2008, 12, 5, 10, 7, 8),
      at(2008, 12, 5, 10, 5, 3),
      at(2008, 12, 5, 9, 6, 2),
      at(2008, 12, 5, 9, 6, 3),
      at(2008, 12, 5, 11, 6, 4),
      at(2008, 12, 5, 9, 6, 8),
      start,
  };
  for (const auto& stop : stops) ts::write_elapsed_time(out, start, stop);

  std::ifstream golden(std::string(QUELLIX_TEST_DATA) + "/timing_reports.expected");
  // Stops the test at once if the stored file cannot be opened, so that a wrong path is not
  // reported as a difference in text.
  ASSERT_TRUE(golden.good());
  std::stringstream want;
  want << golden.rdbuf();
  EXPECT_EQ(out.text(), want.str());
}

}  // namespace test_time_stamps
