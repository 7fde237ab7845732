#pragma once
// Timing an interval on the process clock and reporting it in seconds and in
// hours, minutes, seconds and milliseconds.
//
// A duration is a signed count of nanoseconds (64 bits). A timer is a link to
// a record of two clock readings in milliseconds; tstart makes a new record,
// tstop and the elapsed times need one (a null timer raises
// constraint_error). Clock readings are 32-bit and wrap; their differences
// are taken modulo 2^32.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "numbers/standard_integer_numbers.hpp"
#include "numbers/text_files.hpp"

// The clock of the C layer: the process clock in milliseconds, and the
// number of its ticks per second, 1000.
extern "C" {
int get_clock(void);
int get_clocks_per_sec(void);
}

namespace quellix::timing_package {

using duration = std::chrono::nanoseconds;

struct timing_record {
  integer start = 0;  // clock reading at tstart
  integer stop = 0;   // clock reading at tstop
};
using timing_widget = std::shared_ptr<timing_record>;

// Module initialisation: the clock rate from get_clocks_per_sec.
void initialise();

void tstart(timing_widget& widget);
void tstop(timing_widget& widget);
// (stop - start) / (clocks_per_sec / 1000) milliseconds, exactly.
duration elapsed_total_time(const timing_widget& widget);
duration elapsed_user_time(const timing_widget& widget);
// Always zero.
duration elapsed_system_time(const timing_widget& widget);

// The duration in seconds: 11 characters before the point, 9 digits after.
void print_time(text_files::file_type& file, duration d);
// "TIMING INFORMATION for " and the tag on one line, then the elapsed time in
// seconds and through print_hms on the next.
void print_times(const timing_widget& widget, std::string_view tag);
void print_times(text_files::file_type& file, const timing_widget& widget, std::string_view tag);
// The duration as " 1h 2m 5s500ms": the whole seconds split into hours,
// minutes and seconds in width 2, and the milliseconds in width 3.
void print_hms(text_files::file_type& file, duration d);
// The empty string.
std::string times_to_string(const timing_widget& widget);

}  // namespace quellix::timing_package
