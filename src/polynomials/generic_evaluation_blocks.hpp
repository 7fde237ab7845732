#pragma once
// The nested Horner forms of a system, or of a system and its Jacobian
// matrix, evaluated as one block (nested_horner_forms::form_block): the
// forms are copied once into one contiguous block and one program, and an
// evaluation runs that program once, reading the coefficients in place,
// without a call per equation or per entry. This is the evaluation that a
// path tracker or a Newton step repeats at every point. Every value is bit
// for bit the nested Horner value of its form alone (eval of
// generic_poly_system_functions and generic_jacobian_matrices), exceptions
// included; the block allocates nothing when it evaluates.
//
// The ranges are those of the forms the block was made from; eval checks,
// before it writes anything, that y (and a) have them and that x holds the
// unknowns of every form (constraint_error).
#include <algorithm>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "numbers/abstract_ring.hpp"
#include "polynomials/generic_jacobian_matrices.hpp"
#include "polynomials/generic_poly_system_functions.hpp"
#include "polynomials/nested_horner_forms.hpp"

namespace quellix::nested_horner_forms {

// The forms of a system, or of a system and its Jacobian matrix, in one
// block: the leaves of all forms side by side and one program, the last
// step of each form storing its value into its output slot. An
// evaluation runs the whole program once, without a call per form, reading
// the leaves in place; each unknown's multiplier is prepared once per point
// (abstract_ring::multiplier), so that every product by x(k) pays the
// ratio of the scaled product once. A form deeper than the inline stack
// keeps its own program and is evaluated apart. Every output is bit for bit
// the value of its form alone.
template <class Leaf, bool Signed = false>
class form_block {
 public:
  // The number of forms (output slots 0 .. size() - 1).
  std::int32_t size() const { return slots_; }
  // The number of unknowns the block reads from a point: the largest of its
  // forms'.
  integer number_of_unknowns() const { return levels_; }

  // Appends the form f, whose value goes to the next output slot.
  void append(const nested_form<Leaf, Signed>& f) {
    const std::int32_t slot = slots_++;
    levels_ = std::max(levels_, f.levels_);
    if (f.is_null()) {
      program_.push_back({detail::step::store_zero, 0, slot, 1});
      return;
    }
    if (f.depth_ > detail::inline_depth) {
      deep_.push_back({f, slot});
      return;
    }
    const std::int64_t base = static_cast<std::int64_t>(leaves_.size());
    if (base + static_cast<std::int64_t>(f.leaves_.size()) > INT32_MAX)
      throw storage_error("block of nested forms too large");
    const std::int64_t chained = static_cast<std::int64_t>(chain_.size());
    if (chained + static_cast<std::int64_t>(f.chain_.size()) > INT32_MAX)
      throw storage_error("block of nested forms too large");
    leaves_.insert(leaves_.end(), f.leaves_.begin(), f.leaves_.end());
    chain_.insert(chain_.end(), f.chain_.begin(), f.chain_.end());
    for (detail::instruction i : f.program_) {
      if (nested_form<Leaf, Signed>::reads_leaf(i.s)) i.arg += static_cast<std::int32_t>(base);
      if (i.s == detail::step::mul || i.s == detail::step::push_mul || i.s == detail::step::add_mul)
        i.unknown += static_cast<integer>(chained);
      program_.push_back(i);
    }
    program_.back().slot = slot;
  }

  // store(slot, value) receives the value of every form at x (read from x
  // on, unknown k at x[k - 1]); leaf(Leaf) gives a leaf's value.
  template <class T, class LeafValue, class Store>
  void values(const T* x, const LeafValue& leaf, const Store& store) const {
    detail::with_run_space<T>([&](detail::run_space<T>& s) { run_block(s, x, leaf, store); });
    for (const deep_form& d : deep_) store(d.slot, d.form.template value<T>(x, leaf));
  }

 private:
  template <class T, class LeafValue, class Store>
  void run_block(detail::run_space<T>& s, const T* x, const LeafValue& leaf,
                 const Store& store) const {
    using M = abstract_ring::multiplier<T>;
    const auto over = [x](auto& a, integer u) { abstract_ring::div(a, x[u]); };
    if (levels_ <= max_prepared) {
      // The multipliers of the unknowns, made once for this point.
      alignas(M) unsigned char storage[max_prepared * sizeof(M)];
      M* m = reinterpret_cast<M*>(storage);
      for (integer k = 0; k < levels_; ++k) ::new (static_cast<void*>(m + k)) M(x[k]);
      static_assert(std::is_trivially_destructible_v<M>);
      detail::execute<Signed>(
          program_.data(), program_.data() + program_.size(), chain_.data(), leaves_.data(),
          s.room.data(), s.top, s.zero, leaf, [m](T& a, integer u) { m[u].mul(a); }, over, store);
    } else {
      detail::execute<Signed>(
          program_.data(), program_.data() + program_.size(), chain_.data(), leaves_.data(),
          s.room.data(), s.top, s.zero, leaf, [x](T& a, integer u) { abstract_ring::mul(a, x[u]); },
          over, store);
    }
  }

  static constexpr integer max_prepared = 64;
  struct deep_form {
    nested_form<Leaf, Signed> form;
    std::int32_t slot;
  };

  std::vector<Leaf> leaves_;
  std::vector<detail::instruction> program_;
  std::vector<integer> chain_;
  std::vector<deep_form> deep_;
  std::int32_t slots_ = 0;
  integer levels_ = 0;
};

}  // namespace quellix::nested_horner_forms

namespace quellix::generic_evaluation_blocks {

using generic_polynomials::degrees;
template <class T, class D = degrees>
using eval_poly_sys = generic_poly_system_functions::eval_poly_sys<T, D>;
template <class T, class D = degrees>
using eval_jaco_mat = generic_jacobian_matrices::eval_jaco_mat<T, D>;
template <class T>
using vector = generic_vectors::vector<T>;
template <class T>
using matrix = generic_matrices::matrix<T>;

template <abstract_ring::ring_number T, class D = degrees>
class eval_block {
 public:
  // An empty block: no equations, no Jacobian.
  eval_block() = default;
  // The forms of a system.
  explicit eval_block(const eval_poly_sys<T, D>& f) : first_(f.first()), last_(f.last()) {
    for (const auto& fi : f) block_.append(fi);
  }
  // The forms of a system and then those of its Jacobian matrix, row after
  // row.
  eval_block(const eval_poly_sys<T, D>& f, const eval_jaco_mat<T, D>& j) : eval_block(f) {
    jacobian_ = true;
    r1_ = j.first_row();
    r2_ = j.last_row();
    c1_ = j.first_column();
    c2_ = j.last_column();
    const auto* e = j.data();
    for (std::int64_t k = 0; k < j.size(); ++k) block_.append(e[k]);
  }

  bool has_jacobian() const { return jacobian_; }
  integer number_of_unknowns() const { return block_.number_of_unknowns(); }

  // y := the values of the equations at x.
  void eval(vector<T>& y, const vector<T>& x) const {
    require_values(y);
    require_point(x);
    T* py = y.data();
    const std::int64_t ny = y.length();
    block_.values(x.data(), in_place, [py, ny](std::int32_t slot, const T& v) {
      if (slot < ny) py[slot] = v;
    });
  }

  // y := the values of the equations, a := the Jacobian matrix at x.
  void eval(vector<T>& y, matrix<T>& a, const vector<T>& x) const {
    require(jacobian_, "the block holds no Jacobian matrix");
    require_values(y);
    require(a.first_row() == r1_ && a.last_row() == r2_ && a.first_column() == c1_ &&
                a.last_column() == c2_,
            "matrix and Jacobian have different ranges");
    require_point(x);
    T* py = y.data();
    T* pa = a.data();
    const std::int64_t ny = y.length();
    block_.values(x.data(), in_place, [py, pa, ny](std::int32_t slot, const T& v) {
      if (slot < ny)
        py[slot] = v;
      else
        pa[slot - ny] = v;
    });
  }

 private:
  static constexpr auto in_place = [](const T& c) -> const T& { return c; };

  void require_values(const vector<T>& y) const {
    require(y.first() == first_ && y.last() == last_,
            "value vector and system have different ranges");
  }
  void require_point(const vector<T>& x) const {
    require(x.length() >= block_.number_of_unknowns(), "point has too few coordinates");
  }

  nested_horner_forms::form_block<T, generic_polynomials::exponent_traits<D>::signed_exponents>
      block_;
  integer first_ = 1, last_ = 0;
  bool jacobian_ = false;
  integer r1_ = 1, r2_ = 0, c1_ = 1, c2_ = 0;
};

}  // namespace quellix::generic_evaluation_blocks
