#pragma once
// The bases that one pivot sequence has stood at. The simplex drivers of
// this layer keep the design's pivot rules, which have no iteration limit
// and no rule against cycling; they record every basis they reach here and
// stop with constraint_error when a pivot comes back to a recorded one
// instead of looping for ever. A basis is a pair of label vectors (basic
// and nonbasic), compared position by position; each pair is kept with a
// hash of its entries, so a lookup compares entries only on equal hashes.
//
// The storage grows with the sequence and is kept by clear, so a record
// reused by a caller makes later sequences of no greater length allocate
// nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "numbers/errors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::visited_bases {

class record {
 public:
  using labels = standard_integer_vectors::vector;

  // Forgets every basis; the storage stays.
  void clear() {
    entries_.clear();
    keys_.clear();
    width_ = 0;
  }

  // The number of bases recorded since the last clear.
  std::size_t size() const { return keys_.size(); }

  // True when (a, b) equals a recorded pair position by position; otherwise
  // records it and returns false. Every pair since the last clear must have
  // the lengths of the first.
  bool revisits(const labels& a, const labels& b) {
    const auto na = static_cast<std::size_t>(a.length());
    const std::size_t width = na + static_cast<std::size_t>(b.length());
    if (keys_.empty()) width_ = width;
    require(width == width_, "bases of different sizes in one pivot sequence");
    std::uint64_t key = 14695981039346656037ull;
    const auto mix = [&key](integer v) {
      key ^= static_cast<std::uint32_t>(v);
      key *= 1099511628211ull;
    };
    for (std::size_t k = 0; k < na; ++k) mix(a.data()[k]);
    for (std::size_t k = na; k < width; ++k) mix(b.data()[k - na]);
    for (std::size_t t = 0; t < keys_.size(); ++t) {
      if (keys_[t] != key) continue;
      const integer* e = entries_.data() + t * width;
      bool same = true;
      for (std::size_t k = 0; k < na && same; ++k) same = e[k] == a.data()[k];
      for (std::size_t k = na; k < width && same; ++k) same = e[k] == b.data()[k - na];
      if (same) return true;
    }
    keys_.push_back(key);
    entries_.insert(entries_.end(), a.data(), a.data() + na);
    entries_.insert(entries_.end(), b.data(), b.data() + (width - na));
    return false;
  }

 private:
  std::vector<integer> entries_;
  std::vector<std::uint64_t> keys_;
  std::size_t width_ = 0;
};

}  // namespace quellix::visited_bases
