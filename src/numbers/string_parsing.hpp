#pragma once
// Finding a banner inside a string: the string counterpart of scanning a
// file for a banner, for the readers of data given as strings.
#include <string_view>

#include "numbers/standard_integer_numbers.hpp"

namespace quellix::string_parsing {

// The index in s of the last character of the first occurrence of the
// banner b, or -1 when b does not occur in s (or b is empty). Every
// occurrence counts, also one that starts inside a partial match: "ab" is
// found in "aab" at index 2. Indices are those of s, from 0.
integer scan(std::string_view s, std::string_view b);

}  // namespace quellix::string_parsing
