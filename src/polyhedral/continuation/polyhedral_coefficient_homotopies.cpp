/*
 * Turns the lifting of a mixed subdivision into powers of t for the terms of a polynomial system,
 * and evaluates the resulting homotopy at a given t and point. The power transforms take the inner
 * product of each lifted exponent vector with a cell's normal and shift the smallest power to 0;
 * minimum and scale then divide all powers by one common number. The eval functions multiply each
 * coefficient by t raised to its power, into vectors the caller has already sized. The coefficient
 * blocks hold addresses rather than values, so new coefficients take effect without a rebuild, but
 * form_jacobian has to refresh the Jacobian's products before that block is evaluated.
 */
#include "polyhedral/continuation/polyhedral_coefficient_homotopies.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "numbers/abstract_ring.hpp"
#include "numbers/complex_lanes.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_mathematical_functions.hpp"
#include "polyhedral/subdivisions/floating_lifting_utilities.hpp"
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"
#include "polynomials/generic_jacobian_matrices.hpp"
#include "polynomials/generic_polynomial_functions.hpp"
#include "polynomials/nested_horner_forms.hpp"

// The leaf products of the Jacobian run four at a time in vector lanes
// where the processor has AVX2 (asked once, when the library is loaded).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUELLIX_LEAF_LANES 1
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace quellix::polyhedral_coefficient_homotopies {

namespace {

using standard_complex_numbers::complex_number;
__extension__ using int128 = __int128;

// Narrows a wide sum back to integer and raises instead of wrapping when it does not fit.
integer fit(int128 v) {
  require(std::numeric_limits<integer>::min() <= v && v <= std::numeric_limits<integer>::max(),
          "a power of t beyond 32 bits");
  return static_cast<integer>(v);
}

// The power of the term of exponents a: <a, normal(1..n)> + w*normal(n+1).
integer power_of(const ivector& a, const lists_of_integer_vectors::list& s, const ivector& normal) {
  // The normal needs one entry more than a, because its last entry multiplies the lifting value w.
  bool found = false;
  const integer w = integer_lifting_utilities::search_lifting(s, a, found);
  if (!found) return absent_power;
  // The sum is kept in 128 bits: one product of two 32-bit numbers can reach 2^62, so two of them
  // can already leave the 64-bit range.
  int128 p = 0;
  for (integer i = a.first(); i <= a.last(); ++i) p += std::int64_t{a(i)} * normal(i);
  p += std::int64_t{w} * normal(a.last() + 1);
  return fit(p);
}

double power_of(const ivector& a, const lists_of_floating_vectors::list& s, const fvector& normal) {
  // The floating lifted lists hold floating points, so the exponents are converted before the
  // search.
  fvector x(a.first(), a.last());
  for (integer i = a.first(); i <= a.last(); ++i) x(i) = static_cast<double>(a(i));
  bool found = false;
  const double w = floating_lifting_utilities::search_lifting(s, x, found);
  if (!found) return absent_floating_power;
  double p = 0.0;
  for (integer i = x.first(); i <= x.last(); ++i) p = p + x(i) * normal(i);
  return p + w * normal(x.last() + 1);
}

template <class V, class L, class N>
V powers(const ivecvec& e, const L& s, const N& normal) {
  // The result keeps the index range of e, so power j belongs to term j. For exponents 0, 1, 2
  // with liftings 0, 0, 1 and the normal (-1, 1) the powers are 0, -1, -1, and the shift makes
  // them 1, 0, 0: the last two terms are those that remain at t = 0.
  V r(e.first(), e.last());
  for (integer j = e.first(); j <= e.last(); ++j) {
    require(e(j) != nullptr, "a term without exponents");
    r(j) = power_of(*e(j), s, normal);
  }
  shift(r);
  return r;
}

template <class VV, class A, class N>
VV system_powers(const exponent_vectors_array& e, const A& lifted, const mixture& mix,
                 const N& normal) {
  using V = typename VV::vector;
  // Testing the two ends is enough, since the index range is contiguous.
  require(mix.empty() || (lifted.contains(mix.first()) && lifted.contains(mix.last())),
          "lifted supports that do not cover the mixture");
  VV r(e.first(), e.last());
  // c is the first polynomial of the current support, and support k serves mix(k) consecutive
  // polynomials. With mix = (2, 1) and e starting at 1, polynomials 1 and 2 use lifted(1) and
  // polynomial 3 uses lifted(2).
  integer c = e.first();
  for (integer k = mix.first(); k <= mix.last(); ++k) {
    // An entry that is not positive takes no polynomials, so c stays where it is.
    if (mix(k) <= 0) continue;
    require(e.contains(c) && e(c) != nullptr && e.contains(c + mix(k) - 1),
            "a mixture beyond the exponent vectors");
    // Only the exponents of the first polynomial of the group are read; the others must list the
    // same terms in the same order for the copied powers to match.
    r(c) = std::make_shared<V>(powers<V>(*e(c), lifted(k), normal));
    shift(*r(c));
    // Each polynomial gets a vector of its own, so a later change to one leaves the others as they
    // are.
    for (integer j = 1; j < mix(k); ++j) r(c + j) = std::make_shared<V>(*r(c));
    c += mix(k);
  }
  return r;
}

template <class V>
void shift_entries(V& v) {
  if (v.empty()) return;
  // The minimum is a copy, not a reference: the loop below overwrites the entry it came from.
  auto mn = v(v.first());
  for (const auto& x : v)
    if (x < mn) mn = x;
  if (mn == decltype(mn){}) return;
  // The integer difference is formed in 64 bits and checked, since 1 - (-2147483648) = 2147483649
  // no longer fits. A raise here leaves the entries before it already shifted.
  for (auto& x : v) {
    if constexpr (std::is_same_v<decltype(mn), integer>)
      x = fit(std::int64_t{x} - mn);
    else
      x = x - mn;
  }
}

template <class VV>
fvecvec scale_all(const VV& v) {
  // One divisor is taken over all polynomials, so the ratios between their powers stay the same.
  // Dividing each vector by its own minimum would change the homotopy. Null vectors stay null.
  const auto s = minimum(v);
  fvecvec r(v.first(), v.last());
  for (integer i = v.first(); i <= v.last(); ++i)
    if (v(i)) r(i) = std::make_shared<fvector>(scale(*v(i), s));
  return r;
}

// t^m by repeated multiplication, the reciprocal for negative m. Once the
// product is 1 at t = 1, or 0 at a finite t >= 0, further factors keep it.
double integer_power(double t, integer m) {
  // Widened before the sign change, because the most negative 32-bit integer has no positive
  // counterpart in 32 bits.
  std::int64_t k = m < 0 ? -std::int64_t{m} : std::int64_t{m};
  double p = 1.0;
  const bool settles = std::isfinite(t) && t >= 0.0;
  for (; k > 0; --k) {
    p = p * t;
    // Without this exit the loop would run |m| times. For t = 0.5 the product underflows to 0
    // after 1075 factors, however large m is.
    if (settles && (p == 0.0 || t == 1.0)) break;
  }
  return m < 0 ? 1.0 / p : p;
}

template <class M>
void require_cover(const cvector& c, const M& m, const cvector& r) {
  // The evaluation loops read and write unchecked, so this test is what keeps them within range.
  // An empty result asks for nothing.
  require(r.empty() || (c.contains(r.first()) && c.contains(r.last()) && m.contains(r.first()) &&
                        m.contains(r.last())),
          "coefficients or powers that do not cover the result");
}

template <class VV>
void require_cover(const cvecvec& c, const VV& m, const cvecvec& r) {
  require(r.empty() || (c.contains(r.first()) && c.contains(r.last()) && m.contains(r.first()) &&
                        m.contains(r.last())),
          "coefficients or powers that do not cover the result");
  // All pointers are tested before the first polynomial is evaluated, so a null one raises with no
  // result written.
  for (integer i = r.first(); i <= r.last(); ++i)
    require(c(i) && m(i) && r(i), "a polynomial without coefficients or powers");
}

}  // namespace

ivector power_transform(const ivecvec& e, const lists_of_integer_vectors::list& s,
                        const ivector& normal) {
  return powers<ivector>(e, s, normal);
}

fvector power_transform(const ivecvec& e, const lists_of_floating_vectors::list& s,
                        const fvector& normal) {
  return powers<fvector>(e, s, normal);
}

ivecvec power_transform(const exponent_vectors_array& e,
                        const arrays_of_integer_vector_lists::array_of_lists& lifted,
                        const mixture& mix, const ivector& normal) {
  return system_powers<ivecvec>(e, lifted, mix, normal);
}

fvecvec power_transform(const exponent_vectors_array& e,
                        const arrays_of_floating_vector_lists::array_of_lists& lifted,
                        const mixture& mix, const fvector& normal) {
  return system_powers<fvecvec>(e, lifted, mix, normal);
}

integer minimum(const ivecvec& v) {
  // Zero stands for "none found yet", and it is also the result when every power is zero or there
  // are none.
  std::int64_t res = 0;
  for (const auto& x : v)
    if (x)
      for (integer y : *x) {
        const std::int64_t a = y < 0 ? -std::int64_t{y} : std::int64_t{y};
        if (a != 0 && (res == 0 || a < res)) res = a;
      }
  // The magnitude of the most negative integer is 2147483648, which does not fit and raises here.
  return fit(res);
}

double minimum(const fvecvec& v) {
  double res = 0.0;
  for (const auto& x : v)
    if (x)
      for (double y : *x) {
        const double a = std::fabs(y);
        // Magnitudes up to smallest_power are passed over, so a power that is only nearly zero
        // never becomes the divisor of all the others.
        if (a > smallest_power && (res == 0.0 || res > a)) res = a;
      }
  return res;
}

fvector scale(const ivector& v, integer s) {
  fvector r(v.first(), v.last());
  // A divisor of 0 or 1 only converts to floating point. With s = 2 the powers 0, 2, 6 become 0,
  // 1, 3.
  for (integer i = v.first(); i <= v.last(); ++i)
    r(i) = s > 1 ? static_cast<double>(v(i)) / static_cast<double>(s) : static_cast<double>(v(i));
  return r;
}

fvector scale(const fvector& v, double s) {
  // A minimum of 0, meaning no power counted, ends here, which avoids a division by zero.
  if (std::fabs(s) < smallest_power || s == 1.0) return v;
  fvector r(v.first(), v.last());
  for (integer i = v.first(); i <= v.last(); ++i) r(i) = v(i) / s;
  return r;
}

fvecvec scale(const ivecvec& v) { return scale_all(v); }
fvecvec scale(const fvecvec& v) { return scale_all(v); }

void shift(ivector& v) { shift_entries(v); }
void shift(fvector& v) { shift_entries(v); }

namespace {

// c * (p, 0) as the complex product forms it, with its check of p: the
// ratio of the parts of (p, 0) is not used, and c.re - 0.0 and
// c.im + (-0.0) are c.re and c.im, so the product is (p * c.re, p * c.im).
complex_number times_real(const complex_number& c, double p) {
  abstract_ring::check_finite(p);
  return {p * c.re, p * c.im};
}

}  // namespace

void eval(const cvector& c, double t, const ivector& m, cvector& r) {
  require_cover(c, m, r);
  for (integer j = r.first(); j <= r.last(); ++j)
    r.unchecked(j) =
        c.unchecked(j) * standard_complex_numbers::create(integer_power(t, m.unchecked(j)));
}

void eval(const cvector& c, double t, const fvector& m, cvector& r) {
  require_cover(c, m, r);
  for (integer j = r.first(); j <= r.last(); ++j) {
    // A zero coefficient gives zero whatever its power, and a zero power gives the coefficient
    // itself; in neither case is the power function called, also not at t = 0.
    const complex_number& cj = c.unchecked(j);
    const double mj = m.unchecked(j);
    if (cj.re == 0.0 && cj.im == 0.0)
      r.unchecked(j) = complex_number{0.0, 0.0};
    else if (mj == 0.0)
      r.unchecked(j) = cj;
    else
      r.unchecked(j) = times_real(cj, standard_mathematical_functions::power(t, mj));
  }
}

void eval(const cvecvec& c, double t, const ivecvec& m, cvecvec& r) {
  require_cover(c, m, r);
  for (integer i = r.first(); i <= r.last(); ++i) eval(*c(i), t, *m(i), *r(i));
}

void eval(const cvecvec& c, double t, const fvecvec& m, cvecvec& r) {
  require_cover(c, m, r);
  for (integer i = r.first(); i <= r.last(); ++i) eval(*c(i), t, *m(i), *r(i));
}

namespace {

// The term numbers of the leaves of the form below a, appended to terms.
void leaf_terms(const nested_horner_forms::array_view<integer>& a, std::vector<integer>& terms) {
  // A null subform adds nothing. The others are walked depth first, and a term number is appended
  // once for each leaf that carries it.
  if (a.is_null()) return;
  for (integer j = a.first(); j <= a.last(); ++j) {
    if (a.entry_kind(j) == nested_horner_forms::kind::coefficient)
      terms.push_back(a.leaf(j));
    else
      leaf_terms(a.subform(j), terms);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Blocks of coefficient-parametric forms.

namespace {

// A leaf's coefficient: the copy that the form alone takes, whose check
// of the parts is inlined here (x - x is 0 exactly when x is finite); a
// part that is not finite goes to the ring's copy, which raises as it does.
struct read_coefficient {
  // The value is the number pointed at when it is finite (the lanes of the
  // block read it so).
  static constexpr bool reads_pointed = true;
  [[gnu::always_inline]] complex_number operator()(
      const coefficient_form_block::coefficient& l) const {
    const complex_number& v = *l.at;
    if (!((v.re - v.re) == 0.0 && (v.im - v.im) == 0.0)) [[unlikely]] {
      complex_number r{0.0, 0.0};
      abstract_ring::copy(v, r);
      return r;
    }
    return v;
  }
};

}  // namespace

void coefficient_form_block::append(const form& f, const cvector& c, const complex_number* at) {
  // A null form still takes a place in the output, but none in block_. Appending f, null, g leaves
  // place_ = 0, 2, zeros_ = 1 and size_ = 3.
  if (f.is_null()) {
    zeros_.push_back(size_++);
    return;
  }
  generic_polynomial_functions::require_terms(f, c);
  const integer first = c.first();
  // at is the address of the coefficient numbered c.first(). With c starting at 1, term 3 reads
  // at[2]. The address is read at every evaluation, so the storage behind it must stay in place as
  // long as the block is used.
  block_.append(f, [at, first](integer k) { return coefficient{at + (k - first)}; });
  place_.push_back(size_++);
}

void coefficient_form_block::eval(cvector& y, const cvector& x) const {
  require(y.length() == size_, "value vector and block of different sizes");
  run(y.data(), x);
}

void coefficient_form_block::eval(standard_complex_matrices::matrix& a, const cvector& x) const {
  require(a.size() == size_, "matrix and block of different sizes");
  // Form number k is written to a.data()[k], so the forms must have been appended in the order in
  // which the matrix stores its entries.
  run(a.data(), x);
}

void coefficient_form_block::run(complex_number* out, const cvector& x) const {
  require(x.length() >= block_.number_of_unknowns(), "point has too few coordinates");
  // The block writes nothing for null forms, so their places are set to zero here; otherwise they
  // would keep what the caller's storage held.
  for (const std::int64_t k : zeros_) generic_jacobian_matrices::set_zero(out[k]);
  block_.values_into(x.data(), read_coefficient{},
                     [this, out](std::int32_t slot) -> complex_number& {
                       return out[place_[static_cast<std::size_t>(slot)]];
                     });
}

coefficient_blocks::coefficient_blocks(const standard_complex_laur_sysfun::eval_coeff_laur_sys& h,
                                       const cvecvec& c, const cvecvec& d,
                                       const standard_complex_laur_jacomats::eval_coeff_jaco_mat& j,
                                       const standard_complex_laur_jacomats::mult_factors& m) {
  // bound is set as the last step, so after a constraint_error it is not set here, although
  // values, slopes or jacobian may already hold some of the forms.
  try {
    std::size_t room = 0;
    for (integer i = h.first(); i <= h.last(); ++i) {
      require(c(i) != nullptr && d(i) != nullptr, "no coefficients for a polynomial");
      values.append(h(i), *c(i));
      slopes.append(h(i), *d(i));
      // Each polynomial needs one product per coefficient and per column: 3 polynomials of 4
      // coefficients each need 3 * 3 * 4 = 36.
      room += static_cast<std::size_t>(c(i)->length()) * static_cast<std::size_t>(h.length());
    }
    // Sized once: the leaves of jacobian point into it.
    products_.assign(room, complex_number{0.0, 0.0});
    std::vector<integer> terms;
    std::size_t base = 0;
    for (integer i = h.first(); i <= h.last(); ++i)
      for (integer k = h.first(); k <= h.last(); ++k) {
        require(m(i, k) != nullptr, "no factors for an entry");
        const cvector& ci = *c(i);
        const cvector& mik = *m(i, k);
        // The leaves below take addresses in the factors without a range check, so the cover is
        // tested first.
        require(j(i, k).is_null() || ci.empty() ||
                    (mik.contains(ci.first()) && mik.contains(ci.last())),
                "factors do not cover the coefficients");
        // Entry (i, k)'s products over the range of c(i).
        complex_number* to = products_.data() + base;
        // The leaves of this entry read the products at to, not the coefficients themselves.
        jacobian.append(j(i, k), ci, to);
        terms.clear();
        if (!j(i, k).is_null()) leaf_terms(j(i, k).root(), terms);
        // Only terms that occur in the entry get a product to form; the other places are never
        // read by it. The leaf keeps addresses in the factors and coefficients, so those vectors
        // must not be reallocated while the blocks are used.
        for (const integer l : terms)
          leaves_.push_back({to + (l - ci.first()), &mik.unchecked(l), &ci.unchecked(l)});
        // The offset advances for a null entry too, in step with the count made for room.
        base += static_cast<std::size_t>(ci.length());
      }
    // Grouping follows the last append, when every form is in its block.
    values.group_in_lanes();
    slopes.group_in_lanes();
    jacobian.group_in_lanes();
    bound = true;
  } catch (const constraint_error&) {
    // Data the evaluations raise on: they go form by form.
  }
}

namespace {

#ifdef QUELLIX_LEAF_LANES
namespace lanes = complex_lanes;
using four = lanes::parts<lanes::v4d>;

const bool leaf_lanes = lanes::processor_lanes;

// *a[0], .., *a[3] in lanes.
[[gnu::always_inline]] inline four pointed(const complex_number* const* a) {
  lanes::v2d x[4];
  // Copying the bytes asks for no vector alignment of the complex numbers.
  for (int q = 0; q < 4; ++q) std::memcpy(&x[q], a[q], sizeof x[q]);
  return lanes::from_pairs(__builtin_shufflevector(x[0], x[1], 0, 1, 2, 3),
                           __builtin_shufflevector(x[2], x[3], 0, 1, 2, 3));
}

// *to := *m * *c for the leaves p[0..count-1] four at a time while the
// checks of their products pass (the leaves write storage that neither
// factor reads); the first leaf not formed.
template <class Product>
[[gnu::always_inline]] inline std::size_t leaves_in_lanes(const Product* p, std::size_t count) {
  std::size_t k = 0;
  // With 10 leaves this forms 0 to 3 and 4 to 7 and returns 8; the caller forms the last two one
  // by one.
  for (; k + 4 <= count; k += 4) {
    const complex_number* m[4] = {p[k].m, p[k + 1].m, p[k + 2].m, p[k + 3].m};
    const complex_number* c[4] = {p[k].c, p[k + 1].c, p[k + 2].c, p[k + 3].c};
    const four a = pointed(m), b = pointed(c);
    // A group that fails the check is left wholly unwritten. The caller resumes at its first leaf
    // with the ordinary product, which then deals with the failing numbers, and goes on one by one
    // to the end.
    if (!lanes::all(lanes::checks_pass(a, b))) break;
    complex_number z[4];
    lanes::store4(z, lanes::product(a, b));
    // The four destinations need not be neighbours, so the results pass through z.
    for (int q = 0; q < 4; ++q) *p[k + q].to = z[q];
  }
  return k;
}
template <class Product>
[[gnu::target("avx2")]] std::size_t leaves_for_avx2(const Product* p, std::size_t count) {
  // The inlined loop is compiled for AVX2 only inside this function, so it may be called only
  // where leaf_lanes is true.
  return leaves_in_lanes(p, count);
}
#endif

}  // namespace

void coefficient_blocks::form_jacobian() {
  // Call this after the coefficients or factors change and before evaluating jacobian, which
  // otherwise reads the earlier products. k is the first leaf still to be formed, 0 when the lanes
  // are not used.
  std::size_t k = 0;
#ifdef QUELLIX_LEAF_LANES
  if (leaf_lanes) k = leaves_for_avx2(leaves_.data(), leaves_.size());
#endif
  // The complex product inlined (abstract_ring::times is the same product,
  // called out of line).
  for (; k < leaves_.size(); ++k) *leaves_[k].to = *leaves_[k].m * *leaves_[k].c;
}

std::size_t workspace_slot(unsigned w, std::size_t count) {
  // Workers are numbered from 0, so 4 workspaces serve workers 0 to 3, and a count of 0 raises for
  // every worker.
  if (w >= count) throw constraint_error("a cell homotopy without a workspace for this worker");
  return w;
}

}  // namespace quellix::polyhedral_coefficient_homotopies
