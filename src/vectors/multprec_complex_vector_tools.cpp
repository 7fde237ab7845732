/*
 * Converts complex vectors between doubles and multiprecision, keeping index ranges, and resizes
 * multiprecision numbers in place. The nested forms work from the outside in: an array handles its
 * vecvecs, a vecvec its vectors, a vector its numbers. Both nested create forms share one template
 * that allocates the new links.
 */
#include "vectors/multprec_complex_vector_tools.hpp"

#include <memory>

#include "numbers/multprec_complex_number_tools.hpp"

namespace quellix::multprec_complex_vector_tools {

namespace tools = multprec_complex_number_tools;

namespace {

// A new array of v's range whose non-null entries are made by convert.
template <class Result, class Array, class Convert>
Result converted(const Array& v, Convert convert) {
  Result r(v.first(), v.last());
  auto* pr = r.data();
  for (const auto& entry : v) {
    // The pointee type comes from the link itself, so the same code allocates vectors for a vecvec
    // and vecvecs for an array.
    if (entry)
      *pr = std::make_shared<typename std::remove_reference_t<decltype(*pr)>::element_type>(
          convert(*entry));
    // Steps past null entries too: for a, null, b over 3..5, the converted b must land at index 5.
    ++pr;
  }
  return r;
}

}  // namespace

multprec_complex_vectors::vector create(const standard_complex_vectors::vector& v) {
  multprec_complex_vectors::vector r(v.first(), v.last());
  auto* pr = r.data();
  for (const auto& c : v) *pr++ = tools::create(c);
  return r;
}

multprec_complex_vecvecs::vecvec create(const standard_complex_vecvecs::vecvec& v) {
  return converted<multprec_complex_vecvecs::vecvec>(
      v, [](const standard_complex_vectors::vector& x) { return create(x); });
}

multprec_complex_vecvecs::array_of_vecvecs create(
    const standard_complex_vecvecs::array_of_vecvecs& v) {
  return converted<multprec_complex_vecvecs::array_of_vecvecs>(
      v, [](const standard_complex_vecvecs::vecvec& x) { return create(x); });
}

standard_complex_vectors::vector round(const multprec_complex_vectors::vector& v) {
  standard_complex_vectors::vector r(v.first(), v.last());
  auto* pr = r.data();
  for (const auto& c : v) *pr++ = tools::round(c);
  return r;
}

void set_size(multprec_complex_vectors::vector& v, natural size) {
  for (auto& c : v) tools::set_size(c, size);
}

void set_size(multprec_complex_vecvecs::vecvec& v, natural size) {
  // Vectors change through their links, so other holders of the same vector see the new size.
  for (auto& entry : v)
    if (entry) set_size(*entry, size);
}

void set_size(multprec_complex_vecvecs::array_of_vecvecs& v, natural size) {
  for (auto& entry : v)
    if (entry) set_size(*entry, size);
}

}  // namespace quellix::multprec_complex_vector_tools
