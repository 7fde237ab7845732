#pragma once
// What the harnesses share: the bytes of one input read as numbers and
// texts, and the library's failures, which every harness expects on
// malformed input, told from the faults that it must never meet.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quellix_fuzz {

// The input consumed from the front; past its end every read gives 0 or
// the empty text, so that every input is some sequence of requests.
class input {
 public:
  input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  std::uint8_t byte() { return empty() ? 0 : data_[pos_++]; }
  std::uint32_t word() {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = (w << 8) | byte();
    return w;
  }
  // Mostly small numbers, at times an edge of the ints: how a caller's
  // counts, indices and dimensions come.
  int count() {
    const std::uint8_t b = byte();
    switch (b >> 5) {
      case 0:
        return -static_cast<int>(b & 3) - 1;
      case 1:
        return static_cast<int>(word());
      default:
        return b & 15;
    }
  }
  double number() {
    const std::uint8_t b = byte();
    if (b < 200) return static_cast<double>(b % 16) - 4.0;
    double x = 0;
    std::uint64_t w = (std::uint64_t{word()} << 32) | word();
    std::memcpy(&x, &w, sizeof x);
    return x;
  }
  // A text of up to max characters, ended by a zero byte or by the input.
  std::string text(std::size_t max) {
    std::string s;
    while (!empty() && s.size() < max) {
      const char c = static_cast<char>(byte());
      if (c == 0) break;
      s += c;
    }
    return s;
  }
  std::string_view rest() {
    const std::string_view r(reinterpret_cast<const char*>(data_) + pos_, size_ - pos_);
    pos_ = size_;
    return r;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace quellix_fuzz
