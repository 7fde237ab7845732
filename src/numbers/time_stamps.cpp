/*
 * Reads the local clock, measures the time between two calendar dates, and writes stamps and
 * elapsed seconds to a text file. Fractions of a second are kept in nanoseconds until the rounded
 * overloads remove them, for the stamp as for the elapsed time. elapsed_time handles whole days
 * and the time within the day separately and joins them just before rounding.
 */
#include "numbers/time_stamps.hpp"

#include <time.h>

#include <cstdint>

#include "numbers/standard_integer_numbers_io.hpp"

namespace quellix::time_stamps {

namespace {

constexpr std::int64_t nanoseconds_per_second = 1000000000;

// whole + rest / 10^9 seconds rounded to the nearest whole second, halves
// away from zero; |rest| < 10^9.
std::int64_t rounded(std::int64_t whole, std::int64_t rest) {
  // Both parts get the same sign first, because halves depend on it. 2 s and -500000000 ns are 1.5
  // s: the pair becomes 1 and 500000000 and rounds to 2, where the raw pair would give 1.
  if (whole > 0 && rest < 0) {
    whole -= 1;
    rest += nanoseconds_per_second;
  } else if (whole < 0 && rest > 0) {
    whole += 1;
    rest -= nanoseconds_per_second;
  }
  if (2 * rest >= nanoseconds_per_second) return whole + 1;
  if (-2 * rest >= nanoseconds_per_second) return whole - 1;
  return whole;
}

// Integer division truncates toward zero, so both parts agree in sign: -1.5 s splits into -1 and
// -500000000 and rounds to -2.
std::int64_t rounded(duration d) {
  return rounded(d.count() / nanoseconds_per_second, d.count() % nanoseconds_per_second);
}

std::chrono::sys_days date_of(const calendar_time& t) {
  // The ranges are tested before the casts, as a negative month would turn into a large unsigned
  // number. ok() then refuses days the month lacks, such as 30 February.
  if (t.year < -32767 || t.year > 32767 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31)
    throw constraint_error("invalid calendar date");
  const std::chrono::year_month_day ymd{std::chrono::year{t.year},
                                        std::chrono::month{static_cast<unsigned>(t.month)},
                                        std::chrono::day{static_cast<unsigned>(t.day)}};
  if (!ymd.ok()) throw constraint_error("invalid calendar date");
  return std::chrono::sys_days{ymd};
}

void put_two_digits(text_files::file_type& file, natural v) {
  if (v < 10) text_files::put(file, '0');
  standard_integer_numbers_io::put(file, v);
}

}  // namespace

calendar_time clock() {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  struct tm local {};
  ::localtime_r(&now.tv_sec, &local);
  calendar_time t;
  t.year = local.tm_year + 1900;
  // tm_mon counts from 0 and tm_year from 1900.
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.seconds = std::chrono::seconds(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) +
              duration(now.tv_nsec);
  return t;
}

std::string month_name(integer m) {
  static const char* const names[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
  if (m < 1 || m > 12) return "";
  return names[m - 1];
}

void seconds_into_hms(duration d, natural& hours, natural& minutes, natural& seconds) {
  // Rounding comes before the split so that it can carry: 59.7 s becomes 60 and gives 0, 1, 0, not
  // 60 in the seconds.
  const std::int64_t total = rounded(d);
  const std::int64_t h = total / 3600;
  const std::int64_t rest = total - h * 3600;
  hours = static_cast<natural>(h);
  minutes = static_cast<natural>(rest / 60);
  seconds = static_cast<natural>(rest % 60);
}

integer elapsed_time(const calendar_time& start, const calendar_time& stop) {
  // Days are scaled to seconds, since 64-bit nanoseconds reach only about 292 years. From
  // 23:59:59.5 to 00:00:00.25 the next day, within is -86399.25 s, so whole is 86400 - 86399 = 1
  // with -0.25 s left: 0.75 s, rounded to 1.
  const std::int64_t days = (date_of(stop) - date_of(start)).count();
  const duration within = stop.seconds - start.seconds;
  const std::int64_t whole = days * 86400 + within.count() / nanoseconds_per_second;
  const std::int64_t n = rounded(whole, within.count() % nanoseconds_per_second);
  if (n < -2147483648LL || n > 2147483647LL) throw constraint_error("elapsed time too long");
  return static_cast<integer>(n);
}

void write_time_stamp(text_files::file_type& file, const calendar_time& t) {
  namespace io = standard_integer_numbers_io;
  io::put(file, t.day, 1);
  text_files::put(file, ' ');
  text_files::put(file, month_name(t.month));
  text_files::put(file, ' ');
  io::put(file, t.year, 4);
  text_files::put(file, ", ");
  natural hours = 0, minutes = 0, seconds = 0;
  seconds_into_hms(t.seconds, hours, minutes, seconds);
  put_two_digits(file, hours);
  text_files::put(file, ':');
  put_two_digits(file, minutes);
  text_files::put(file, ':');
  put_two_digits(file, seconds);
}

void write_elapsed_time(text_files::file_type& file, const calendar_time& start,
                        const calendar_time& stop) {
  namespace io = standard_integer_numbers_io;
  // Computed before the first put, so an invalid date or a result out of range raises with nothing
  // written.
  const integer n = elapsed_time(start, stop);
  text_files::put(file, "The total elapsed time is ");
  io::put(file, n, 1);
  text_files::put(file, " seconds");
  // Negative totals end here too, so the split below sees n of at least 60.
  if (n <= 59) {
    text_files::put_line(file, ".");
    return;
  }
  text_files::put(file, " = ");
  if (n / 3600 > 0) {
    io::put(file, n / 3600, 1);
    text_files::put(file, " hours ");
  }
  const integer r = n % 3600;
  if (r / 60 > 0) {
    io::put(file, r / 60, 1);
    text_files::put(file, " minutes ");
  }
  if (r % 60 > 0) {
    io::put(file, r % 60, 1);
    text_files::put(file, " seconds.");
  }
  text_files::new_line(file);
}

}  // namespace quellix::time_stamps
