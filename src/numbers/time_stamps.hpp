#pragma once
// Calendar dates and times in reports: a time stamp such as
// "5 December 2008, 09:05:03" and the whole seconds between two times.
#include <chrono>
#include <string>

#include "numbers/standard_integer_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::time_stamps {

using duration = std::chrono::nanoseconds;

// A local date and time: month 1 to 12, day of the month, and the time since
// midnight.
struct calendar_time {
  integer year = 1901;
  integer month = 1;
  integer day = 1;
  duration seconds{0};
};

// The current local date and time.
calendar_time clock();

// "January" .. "December" for 1 .. 12; the empty string otherwise.
std::string month_name(integer m);
// d rounded to whole seconds (halves away from zero), split into hours,
// minutes (0 to 59) and seconds (0 to 59).
void seconds_into_hms(duration d, natural& hours, natural& minutes, natural& seconds);
// The whole seconds from start to stop, rounded to the nearest (halves away
// from zero). An invalid date, or a result beyond the 32-bit range, raises
// constraint_error.
integer elapsed_time(const calendar_time& start, const calendar_time& stop);

// "5 December 2008, 09:05:03", without line end.
void write_time_stamp(text_files::file_type& file, const calendar_time& t);
// "The total elapsed time is 3725 seconds = 1 hours 2 minutes 5 seconds."
// and a line end.
void write_elapsed_time(text_files::file_type& file, const calendar_time& start,
                        const calendar_time& stop);

}  // namespace quellix::time_stamps
