#pragma once
// The process and the machine it runs on. The process identifier seeds the
// random generator; the other queries serve reports.
//
// The queries are answered by the system itself, without a shell and without
// temporary files: the user name from the password database of the effective
// user, the system description from uname(2) (its fields joined by blanks, as
// `uname -a` prints them), the host name from gethostname and the date in the
// default form of the `date` command. The remote form of architecture runs
// `ssh -o BatchMode=yes NAME uname -a` directly (no shell; BatchMode refuses
// any login that would ask for a password). Each query keeps the first line
// of its answer, at most 80 characters, and never raises: every failure gives
// "???".
//
// The suffix argument once named a temporary file; it is still checked, so a
// suffix that is not made of letters, digits, dots, hyphens and underscores
// makes every query give "???".
#include <string>

#include "numbers/standard_integer_numbers.hpp"

namespace quellix::machines {

// What every query gives when it fails.
inline constexpr const char* unknown = "???";

integer process_id();
// The process identifier as decimal text.
std::string process_id_string();
// The decimal digits of i >= 0, without sign or padding; a negative i raises
// constraint_error.
std::string integer_to_string(integer i);

std::string user_name(const std::string& suffix);
std::string architecture(const std::string& suffix);
// The system description of the named machine; the name must be nonempty, of
// letters, digits, dots, hyphens and underscores, and not begin with a hyphen.
std::string architecture(const std::string& machine, const std::string& suffix);
std::string host_name(const std::string& suffix);
std::string date(const std::string& suffix);

}  // namespace quellix::machines
