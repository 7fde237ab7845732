#pragma once
// The error kinds that every module of the library raises. A module's own
// exceptions (the parse exceptions, the symbol-table overflow, ...) are
// declared in that module and also derive from quellix::error.
#include <stdexcept>
#include <string>

namespace quellix {

class error : public std::runtime_error {
 public:
  explicit error(const std::string& what) : std::runtime_error(what) {}
};

#define QUELLIX_ERROR_KIND(kind)                                    \
  class kind : public error {                                       \
   public:                                                          \
    explicit kind(const std::string& what = #kind) : error(what) {} \
  };

// A value outside its range, a non-finite double where a finite one is
// required, unequal index ranges, division by zero.
QUELLIX_ERROR_KIND(constraint_error)
// Text that is not a number of the expected form.
QUELLIX_ERROR_KIND(data_error)
// Reading past the end of a text file.
QUELLIX_ERROR_KIND(end_error)
// A string too short for a formatted number.
QUELLIX_ERROR_KIND(layout_error)
// An argument outside the domain of an elementary function.
QUELLIX_ERROR_KIND(argument_error)
// The heap is exhausted.
QUELLIX_ERROR_KIND(storage_error)
// Opening a file: no such file or folder.
QUELLIX_ERROR_KIND(name_error)
// Opening a file: the file exists but cannot be used (access refused, ...).
QUELLIX_ERROR_KIND(use_error)
// An operation on a file in the wrong mode, or on a closed file.
QUELLIX_ERROR_KIND(mode_error)
QUELLIX_ERROR_KIND(status_error)

#undef QUELLIX_ERROR_KIND

// Raises E with the message what; kept out of line and marked cold, so that
// the checks of the hot loops compile to one test and a jump.
template <class E = constraint_error>
[[noreturn, gnu::cold, gnu::noinline]] void raise(const char* what) {
  throw E(what);
}

// The check of a precondition: raises E (constraint_error unless named) with
// the message what when holds is false.
template <class E = constraint_error>
inline void require(bool holds, const char* what) {
  if (!holds) [[unlikely]]
    raise<E>(what);
}

}  // namespace quellix
