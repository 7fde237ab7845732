#pragma once
// QUELLIX_THREADS set to a value (null: unset) while a threads_setting
// lives, and put back as it was when it ends.
#include <cstdlib>
#include <optional>
#include <string>

namespace quellix_test {

class threads_setting {
 public:
  explicit threads_setting(const char* value) {
    if (const char* v = std::getenv("QUELLIX_THREADS")) kept_ = v;
    set(value);
  }
  threads_setting(const threads_setting&) = delete;
  threads_setting& operator=(const threads_setting&) = delete;
  ~threads_setting() { set(kept_ ? kept_->c_str() : nullptr); }

 private:
  static void set(const char* value) {
    if (value)
      setenv("QUELLIX_THREADS", value, 1);
    else
      unsetenv("QUELLIX_THREADS");
  }
  std::optional<std::string> kept_;
};

}  // namespace quellix_test
