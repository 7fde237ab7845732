#pragma once
// Helpers of the tests of the static-lifting drivers and their reports:
// reports with the elapsed times masked, transcripts of dialogues on
// scripted input, and the golden files of tests/data.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../common/text_capture.hpp"
#include "numbers/text_files.hpp"

namespace static_lifting_test {

using text_capture::golden;
using text_capture::written;

// Every line of elapsed times that print_times writes becomes
// "The elapsed time in seconds was <masked>", so reports compare in full.
inline std::string masked(const std::string& report) {
  static const std::string times = "The elapsed time in seconds was ";
  std::string out;
  std::size_t at = 0;
  while (at < report.size()) {
    const std::size_t end = report.find('\n', at);
    std::string line = report.substr(at, end == std::string::npos ? end : end - at);
    if (line.rfind(times, 0) == 0) line = times + "<masked>";
    out += line;
    if (end == std::string::npos) break;
    out += '\n';
    at = end + 1;
  }
  return out;
}

// What writer writes on a fresh string file, its times masked.
inline std::string report(const std::function<void(quellix::text_files::file_type&)>& writer) {
  return masked(written(writer));
}

// Runs the dialogue with the current input reading input; returns what the
// current output received.
inline std::string transcript(const std::string& input, const std::function<void()>& dialogue) {
  namespace tf = quellix::text_files;
  tf::file_type in, out;
  tf::open_string(in, input);
  tf::create_string(out);
  tf::redirect_input reading(in);
  tf::redirect_output writing(out);
  dialogue();
  return out.text();
}

// The number of times part occurs in text.
inline int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace static_lifting_test
