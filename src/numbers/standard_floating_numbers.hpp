#pragma once
// Hardware doubles as a ring and a field. double_float and single_float are
// both the 64-bit IEEE double; single_float is a distinct type only so that
// its text form (6 digits after the point) can be told apart.
#include <cmath>
#include <cstdint>

namespace quellix::standard_floating_numbers {

using double_float = double;

struct single_float {
  double value = 0.0;
  constexpr single_float() = default;
  constexpr single_float(double v) : value(v) {}  // NOLINT: a single_float is a double
  constexpr operator double() const { return value; }
};

inline double create(std::int32_t i) { return static_cast<double>(i); }
inline bool equal(double a, double b) { return a == b; }
inline double absval(double a) { return std::fabs(a); }
inline void copy(double a, double& b) { b = a; }
inline void add(double& a, double b) { a = a + b; }
inline void sub(double& a, double b) { a = a - b; }
inline void min(double& a) { a = -a; }
inline void mul(double& a, double b) { a = a * b; }
inline void div(double& a, double b) { a = a / b; }
inline void clear(double& a) { a = 0.0; }

}  // namespace quellix::standard_floating_numbers

namespace quellix {
using standard_floating_numbers::double_float;
using standard_floating_numbers::single_float;
}  // namespace quellix
