#pragma once
// What the C functions of syscon, solcon and quellix share: a text passed
// as its character codes in a local array, built without letting an
// exception reach the C caller.
#include <new>
#include <vector>

#include "gateway/use_c2qlx.h"

namespace quellix::c_wrapper_support {

// Runs job with a = a, b = the codes of the n characters of s (each read as
// a signed char) and c = c. A negative n or a null s with n > 0 passes no
// codes, so the job refuses them itself; a failed allocation gives the job
// number, as an exception inside the job would.
inline int with_codes(int job, int* a, int n, const char* s, double* c = nullptr) noexcept {
  try {
    std::vector<int> codes;
    if (n > 0 && s != nullptr) {
      codes.resize(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) codes[i] = static_cast<signed char>(s[i]);
    }
    return use_c2qlx(job, a, codes.empty() ? nullptr : codes.data(), c);
  } catch (...) {
    return job;
  }
}

}  // namespace quellix::c_wrapper_support
