#include "numbers/file_scanning.hpp"

#include <vector>

namespace quellix::file_scanning {

namespace {

using text_files::file_type;

// Knuth-Morris-Pratt matcher: after a mismatch it falls back to the longest
// prefix of the banner that still ends at the current character, so no
// occurrence is missed and no character is read twice.
class banner_matcher {
 public:
  explicit banner_matcher(std::string_view banner) : banner_(banner), fallback_(banner.size(), 0) {
    std::size_t k = 0;
    for (std::size_t i = 1; i < banner_.size(); ++i) {
      while (k > 0 && banner_[i] != banner_[k]) k = fallback_[k - 1];
      if (banner_[i] == banner_[k]) ++k;
      fallback_[i] = k;
    }
  }

  // Takes the next character; true when the whole banner has been matched.
  bool feed(char c) {
    while (matched_ > 0 && c != banner_[matched_]) matched_ = fallback_[matched_ - 1];
    if (c == banner_[matched_]) ++matched_;
    return matched_ == banner_.size();
  }

 private:
  std::string_view banner_;
  std::vector<std::size_t> fallback_;  // longest proper border of banner_[0..i]
  std::size_t matched_ = 0;
};

// The banner search of scan (whole file) and scan_line (current line).
bool search(file_type& file, std::string_view banner, bool within_line) {
  if (banner.empty()) return false;  // as the search in strings: no banner, nothing found
  try {
    banner_matcher matcher(banner);
    for (;;) {
      if (within_line ? text_files::end_of_line(file) : text_files::end_of_file(file)) return false;
      char c = 0;
      text_files::get(file, c);
      if (matcher.feed(c)) return true;
    }
  } catch (const error&) {
    return false;  // the input failed: the banner was not found
  }
}

}  // namespace

bool scan(file_type& file, char ch) {
  while (!text_files::end_of_file(file)) {
    char c = 0;
    try {
      text_files::get(file, c);
    } catch (const end_error&) {
      return false;  // only empty lines were left
    }
    if (c == ch) return true;
  }
  return false;
}

bool scan(file_type& file, std::string_view banner) { return search(file, banner, false); }

bool scan_line(file_type& file, std::string_view banner) { return search(file, banner, true); }

bool scan_and_skip(file_type& file, std::string_view banner) {
  const bool found = scan(file, banner);
  if (found && !text_files::end_of_file(file)) text_files::skip_line(file);
  return found;
}

natural scan_line_for_number(file_type& file) {
  natural value = 0;
  while (!text_files::end_of_line(file)) {
    char c = 0;
    text_files::get(file, c);
    if (c < '0' || c > '9') continue;
    const natural digit = c - '0';
    if (value > (2147483647 - digit) / 10) throw constraint_error("number too large for a natural");
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace quellix::file_scanning
