#pragma once
// The nested Horner forms of a system, or of a system and its Jacobian
// matrix, evaluated as one block (nested_horner_forms::form_block). The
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
#include <map>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "numbers/abstract_ring.hpp"
#include "polynomials/generic_jacobian_matrices.hpp"
#include "polynomials/generic_poly_system_functions.hpp"
#include "polynomials/nested_horner_forms.hpp"

namespace quellix::nested_horner_forms {

namespace detail {

// The name of a leaf's value among the products a block keeps: two leaves
// of the same name have the same value at every evaluation. A number copied
// as bytes is named by its bytes (so -0 and 0 differ); a leaf that says it
// is not shared (Leaf::shared false), or that is not copied as bytes, has
// the empty name: it is not shared.
template <class Leaf>
std::string leaf_key(const Leaf& l) {
  if constexpr (requires { requires !Leaf::shared; })
    return {};
  else if constexpr (std::is_trivially_copyable_v<Leaf>)
    return std::string(reinterpret_cast<const char*>(&l), sizeof(Leaf));
  else
    return {};
}

}  // namespace detail

// The forms of a system, or of a system and its Jacobian matrix, in one
// block: the leaves of all forms side by side and one program, the last
// step of each form storing its value into its output slot. An
// evaluation runs the whole program once, without a call per form, reading
// the leaves in place; each unknown's multiplier is prepared once per point
// (abstract_ring::multiplier), so that every product by x(k) pays the
// ratio of the scaled product once. The product of a leaf by the first
// unknowns of its chain is formed once per run and kept for the later
// steps of the block that form it again (detail::step; at most
// detail::max_kept kept): the systems whose terms share coefficients and
// monomials, and their Jacobian matrices, form most products once. A form
// deeper than the inline stack keeps its own program and is evaluated
// apart. Every output is bit for bit the value of its form alone.
template <class Leaf, bool Signed = false>
class form_block {
 public:
  // The number of forms (output slots 0 .. size() - 1).
  std::int32_t size() const { return slots_; }
  // The number of unknowns the block reads from a point: the largest of its
  // forms'.
  integer number_of_unknowns() const { return levels_; }
  // The number of products a run keeps (at most detail::max_kept).
  std::int32_t kept_products() const { return kept_count_; }
  // The number of forms that run in vector lanes (group_in_lanes).
  std::int64_t forms_in_lanes() const { return lanes_.forms(); }
  // The number of leaf chains of the other forms that run in lanes.
  std::int64_t chains_in_lanes() const { return lanes_.chains(); }
  // The number of forms in lanes beside forms of other shapes.
  std::int64_t packed_in_lanes() const { return lanes_.packed(); }

  // Appends the form f, whose value goes to the next output slot.
  void append(const nested_form<Leaf, Signed>& f) {
    append(f, [](const Leaf& l) { return l; });
  }
  // The same for a form of other leaves, each converted by convert(leaf):
  // a block can hold forms whose leaves are read from different places
  // (term numbers turned into the coefficients they stand for).
  template <class From, class Convert>
  void append(const nested_form<From, Signed>& f, const Convert& convert) {
    lanes_.clear();
    const std::int32_t slot = slots_++;
    levels_ = std::max(levels_, f.levels_);
    if (f.is_null()) {
      runs_.push_back({static_cast<std::int64_t>(program_.size()), slot});
      program_.push_back({detail::step::store_zero, 0, slot, 1});
      return;
    }
    if (f.depth_ > detail::inline_depth) {
      deep_.push_back({converted(f, convert), slot});
      return;
    }
    const std::int64_t base = static_cast<std::int64_t>(leaves_.size());
    if (base + static_cast<std::int64_t>(f.leaves_.size()) > INT32_MAX)
      throw storage_error("block of nested forms too large");
    const std::int64_t chained = static_cast<std::int64_t>(chain_.size());
    if (chained + static_cast<std::int64_t>(f.chain_.size()) > INT32_MAX)
      throw storage_error("block of nested forms too large");
    for (const From& l : f.leaves_) leaves_.push_back(convert(l));
    chain_.insert(chain_.end(), f.chain_.begin(), f.chain_.end());
    runs_.push_back({static_cast<std::int64_t>(program_.size()), slot});
    for (detail::instruction i : f.program_) {
      if (nested_form<From, Signed>::reads_leaf(i.s)) i.arg += static_cast<std::int32_t>(base);
      if (i.s == detail::step::mul || i.s == detail::step::push_mul || i.s == detail::step::add_mul)
        i.unknown += static_cast<integer>(chained);
      if (i.s == detail::step::push_mul || i.s == detail::step::add_mul) share(i);
      program_.push_back(i);
    }
    program_.back().slot = slot;
  }

  // Groups the forms appended so far four at a time in vector lanes, where
  // their programs have the same shape (detail::lane_groups); the next
  // append undoes the groups. Only blocks of double complex numbers, read
  // in place, or of leaves that point at them (pointing_leaf) have lanes.
  void group_in_lanes() {
    if constexpr (std::is_same_v<Leaf, lane_number> || pointing_leaf<Leaf>) {
      std::vector<detail::lane_groups::form_run> r;
      r.reserve(runs_.size());
      for (const run& f : runs_) r.push_back({f.begin, f.slot});
      if constexpr (pointing_leaf<Leaf>) {
        std::vector<const lane_number*> at;
        at.reserve(leaves_.size());
        for (const Leaf& l : leaves_) at.push_back(l.at);
        lanes_.build(program_.data(), program_.data() + program_.size(), r, chain_.data(),
                     at.data());
      } else {
        lanes_.build(program_.data(), program_.data() + program_.size(), r, chain_.data(),
                     leaves_.data());
      }
    }
  }

  // store(slot, value) receives the value of every form at x (read from x
  // on, unknown k at x[k - 1]); leaf(Leaf) gives a leaf's value.
  template <class T, class LeafValue, class Store>
  void values(const T* x, const LeafValue& leaf, const Store& store) const {
    if constexpr (std::is_same_v<T, lane_number> &&
                  ((std::is_same_v<Leaf, lane_number> && std::is_same_v<LeafValue, leaf_itself>) ||
                   (pointing_leaf<Leaf> && reads_pointed<LeafValue>))) {
      if (!lanes_.empty() && values_in_lanes(x, leaf, store)) {
        for (const deep_form& d : deep_) store(d.slot, d.form.template value<T>(x, leaf));
        return;
      }
    }
    detail::with_run_space<T, space<T>>([&](space<T>& s) {
      with_products(x, [&](const auto& times) {
        detail::execute<Signed>(program_.data(), program_.data() + program_.size(), chain_.data(),
                                leaves_.data(), s.room.data(), s.kept.data(), s.top, s.zero, leaf,
                                times, over(x), store);
      });
    });
    for (const deep_form& d : deep_) store(d.slot, d.form.template value<T>(x, leaf));
  }

  // place(slot) is the number that receives the value of the form of that
  // slot at x. Numbers that own storage (abstract_ring::reuses_storage) are
  // evaluated form by form in that number's own storage, as
  // nested_form::value_into does, so that results of the working size
  // allocate nothing after the first evaluation; the others as values does.
  // The same steps either way, so the same bits.
  template <class T, class LeafValue, class Place>
  void values_into(const T* x, const LeafValue& leaf, const Place& place) const {
    if constexpr (abstract_ring::reuses_storage<T>) {
      detail::with_run_space<T, space<T>>([&](space<T>& s) {
        with_products(x, [&](const auto& times) {
          const auto keep = [](std::int32_t, const T&) {};
          for (std::size_t r = 0; r < runs_.size(); ++r) {
            const std::int64_t end = r + 1 < runs_.size()
                                         ? runs_[r + 1].begin
                                         : static_cast<std::int64_t>(program_.size());
            detail::execute<Signed>(program_.data() + runs_[r].begin, program_.data() + end,
                                    chain_.data(), leaves_.data(), s.room.data(), s.kept.data(),
                                    place(runs_[r].slot), s.zero, leaf, times, over(x), keep);
          }
        });
      });
      for (const deep_form& d : deep_) d.form.value_into(place(d.slot), x, leaf);
    } else {
      values(x, leaf, [&place](std::int32_t slot, const T& v) { place(slot) = v; });
    }
  }

 private:
  template <class T>
  using space = detail::block_space<T>;
  using lane_number = generic_complex_numbers::complex_number<double>;

  // The values of the forms, the grouped ones in lanes and the others in
  // scalar steps; false, with nothing stored, when a value of the lanes is
  // not finite or a scalar step raises: then the whole program runs in
  // scalar steps, which store and raise as they would.
  template <class T, class LeafValue, class Store>
  bool values_in_lanes(const T* x, const LeafValue& leaf, const Store& store) const {
    static_assert(std::is_trivially_copyable_v<T>);
    alignas(T) unsigned char storage[detail::lane_groups::max_grouped * sizeof(T)];
    T* grouped = reinterpret_cast<T*>(storage);  // each written by run before it is read
    const std::vector<detail::instruction>& rest = lanes_.rest();
    try {
      const bool finite = detail::with_run_space<T, space<T>>([&](space<T>& s) {
        if (!lanes_.run(x, grouped, s.kept.data())) return false;
        if (rest.empty()) return true;
        with_products(x, [&](const auto& times) {
          detail::execute<Signed>(rest.data(), rest.data() + rest.size(), chain_.data(),
                                  leaves_.data(), s.room.data(), s.kept.data(), s.top, s.zero, leaf,
                                  times, over(x), store);
        });
        return true;
      });
      if (!finite) return false;
    } catch (...) {
      return false;
    }
    const detail::lane_groups::placed_lane* p = lanes_.placed();
    for (std::int64_t k = 0; k < lanes_.forms(); ++k) store(p[k].slot, grouped[p[k].lane]);
    return true;
  }

  // The product by unknown u with its multiplier, inlined into the run.
  template <class M>
  struct prepared {
    const M* m;
    template <class T>
    [[gnu::always_inline]] void operator()(T& a, integer u) const {
      m[u].mul(a);
    }
  };

  // Makes the step i (a push_mul or add_mul) start from the longest
  // product of its leaf by the first unknowns of its chain that an earlier
  // step keeps, and keep its further products while there is room.
  void share(detail::instruction& i) {
    const std::string key = detail::leaf_key(leaves_[static_cast<std::size_t>(i.arg)]);
    if (key.empty()) return;
    const auto named = names_.try_emplace(key, static_cast<std::int32_t>(names_.size()));
    std::int32_t prefix = -1 - named.first->second;  // the leaf itself
    integer done = 0;
    for (; done < i.count; ++done) {
      const auto k = kept_.find({prefix, chain_[static_cast<std::size_t>(i.unknown + done)]});
      if (k == kept_.end()) break;
      prefix = k->second;
    }
    if (done > 0) {
      i.leaf = i.arg;
      i.arg = prefix;
      i.done = done;
    }
    if (done == i.count || kept_count_ + (i.count - done) > detail::max_kept) return;
    i.keep = kept_count_;
    for (integer c = done; c < i.count; ++c) {
      kept_.emplace(std::pair{prefix, chain_[static_cast<std::size_t>(i.unknown + c)]},
                    kept_count_);
      prefix = kept_count_++;
    }
  }

  // f(times) with times(a, u) the product of a by unknown u: with the
  // multipliers of the unknowns, made once for this point, when there are
  // at most max_prepared.
  template <class T, class F>
  void with_products(const T* x, const F& f) const {
    using M = abstract_ring::multiplier<T>;
    if (levels_ <= max_prepared) {
      alignas(M) unsigned char storage[max_prepared * sizeof(M)];
      M* m = reinterpret_cast<M*>(storage);
      for (integer k = 0; k < levels_; ++k) ::new (static_cast<void*>(m + k)) M(x[k]);
      static_assert(std::is_trivially_destructible_v<M>);
      f(prepared<M>{m});
    } else {
      f([x](T& a, integer u) { abstract_ring::mul(a, x[u]); });
    }
  }
  template <class T>
  static auto over(const T* x) {
    return [x](auto& a, integer u) { abstract_ring::div(a, x[u]); };
  }

  // f with its leaves converted (the leaves of its tree and of its
  // program).
  template <class From, class Convert>
  static nested_form<Leaf, Signed> converted(const nested_form<From, Signed>& f,
                                             const Convert& convert) {
    nested_form<Leaf, Signed> g;
    g.entries_.reserve(f.entries_.size());
    for (const detail::entry<From>& e : f.entries_)
      g.entries_.push_back(
          {e.k, e.first, e.last, e.sub, e.k == kind::coefficient ? convert(e.leaf) : Leaf{}});
    g.program_ = f.program_;
    g.leaves_.reserve(f.leaves_.size());
    for (const From& l : f.leaves_) g.leaves_.push_back(convert(l));
    g.chain_ = f.chain_;
    g.depth_ = f.depth_;
    g.root_ = {f.root_.sub, f.root_.first, f.root_.last};
    g.levels_ = f.levels_;
    return g;
  }

  static constexpr integer max_prepared = 64;
  struct deep_form {
    nested_form<Leaf, Signed> form;
    std::int32_t slot;
  };
  // Where the steps of a form in the program begin (they end where the
  // next form's begin), and its slot.
  struct run {
    std::int64_t begin;
    std::int32_t slot;
  };

  std::vector<Leaf> leaves_;
  std::vector<detail::instruction> program_;
  std::vector<integer> chain_;
  std::vector<deep_form> deep_;
  std::vector<run> runs_;
  // The names of the shared leaves (detail::leaf_key) and the kept
  // products: (the kept product of a leaf by the first unknowns of a chain,
  // or -1 - the leaf's name, and the next unknown) to the kept product with
  // that unknown.
  std::map<std::string, std::int32_t> names_;
  std::map<std::pair<std::int32_t, integer>, std::int32_t> kept_;
  detail::lane_groups lanes_;
  std::int32_t kept_count_ = 0;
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

namespace detail {

// Where the values of a block go when some of the forms appended to it are
// null: a null form takes no step and no slot in the block, its place
// (the next place of the caller's vector or matrix) is noted in a run of
// zeros, so that a matrix of mostly zero entries costs its nonzero ones.
// Until the first null form the slot of a form is its place.
class places {
 public:
  // The number of places appended.
  std::int64_t size() const { return size_; }
  // The next place takes the next slot of the block.
  void add_form() {
    if (!zeros_.empty()) at_.push_back(size_);
    ++size_;
  }
  // The next place is zero.
  void add_zero() {
    if (zeros_.empty()) {
      at_.resize(static_cast<std::size_t>(size_));
      for (std::size_t s = 0; s < at_.size(); ++s) at_[s] = static_cast<std::int64_t>(s);
    }
    if (!zeros_.empty() && zeros_.back().first + zeros_.back().count == size_)
      ++zeros_.back().count;
    else
      zeros_.push_back({size_, 1});
    ++size_;
  }
  // The place of slot s.
  std::int64_t of(std::int32_t s) const {
    return zeros_.empty() ? s : at_[static_cast<std::size_t>(s)];
  }
  // The places of the slots as a value, for a loop that stores them: at
  // null while the slot of a form is its place.
  struct slot_places {
    const std::int64_t* at;
    std::int64_t operator()(std::int32_t s) const { return at == nullptr ? s : at[s]; }
  };
  slot_places by_slot() const { return {zeros_.empty() ? nullptr : at_.data()}; }
  // The ring's zero into every zero place of out (as the value of a null
  // form: generic_jacobian_matrices' zero of its entries).
  template <class T>
  void put_zeros(T* out) const {
    for (const run& r : zeros_)
      for (std::int64_t k = r.first; k < r.first + r.count; ++k)
        generic_jacobian_matrices::set_zero(out[k]);
  }
  // The same over two outputs: places below n in y, the others in a from
  // place n on.
  template <class T>
  void put_zeros_split(T* y, T* a, std::int64_t n) const {
    for (const run& r : zeros_)
      for (std::int64_t k = r.first; k < r.first + r.count; ++k)
        generic_jacobian_matrices::set_zero(k < n ? y[k] : a[k - n]);
  }

 private:
  struct run {
    std::int64_t first;
    std::int64_t count;
  };
  std::int64_t size_ = 0;
  std::vector<std::int64_t> at_;  // the place of each slot, once a zero is noted
  std::vector<run> zeros_;
};

}  // namespace detail

template <abstract_ring::ring_number T, class D = degrees>
class eval_block {
 public:
  // An empty block: no equations, no Jacobian.
  eval_block() = default;
  // The forms of a system.
  explicit eval_block(const eval_poly_sys<T, D>& f) : first_(f.first()), last_(f.last()) {
    for (const auto& fi : f) append(fi);
    block_.group_in_lanes();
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
    for (std::int64_t k = 0; k < j.size(); ++k) append(e[k]);
    block_.group_in_lanes();
  }

  bool has_jacobian() const { return jacobian_; }
  integer number_of_unknowns() const { return block_.number_of_unknowns(); }
  std::int64_t forms_in_lanes() const { return block_.forms_in_lanes(); }
  std::int64_t chains_in_lanes() const { return block_.chains_in_lanes(); }
  std::int64_t packed_in_lanes() const { return block_.packed_in_lanes(); }

  // y := the values of the equations at x.
  void eval(vector<T>& y, const vector<T>& x) const {
    require_values(y);
    require_point(x);
    T* py = y.data();
    const std::int64_t ny = y.length();
    places_.put_zeros(py);
    block_.values(x.data(), in_place,
                  [place = places_.by_slot(), py, ny](std::int32_t slot, const T& v) {
                    const std::int64_t at = place(slot);
                    if (at < ny) py[at] = v;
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
    places_.put_zeros_split(py, pa, ny);
    block_.values(x.data(), in_place,
                  [place = places_.by_slot(), py, pa, ny](std::int32_t slot, const T& v) {
                    const std::int64_t at = place(slot);
                    *(at < ny ? py + at : pa + (at - ny)) = v;
                  });
  }

 private:
  static constexpr nested_horner_forms::leaf_itself in_place{};

  void require_values(const vector<T>& y) const {
    require(y.first() == first_ && y.last() == last_,
            "value vector and system have different ranges");
  }
  void require_point(const vector<T>& x) const {
    require(x.length() >= block_.number_of_unknowns(), "point has too few coordinates");
  }

  void append(const generic_polynomial_functions::eval_poly<T, D>& f) {
    if (f.is_null()) {
      places_.add_zero();
    } else {
      block_.append(f);
      places_.add_form();
    }
  }

  nested_horner_forms::form_block<T, generic_polynomials::exponent_traits<D>::signed_exponents>
      block_;
  detail::places places_;
  integer first_ = 1, last_ = 0;
  bool jacobian_ = false;
  integer r1_ = 1, r2_ = 0, c1_ = 1, c2_ = 0;
};

namespace detail {

// Forms in one block whose values go to entry k of the caller's vector or
// matrix (a matrix read row after row), k the place of the form's append,
// the leaf values given by LeafValue; the result must hold exactly size()
// entries and x the unknowns of every form, which eval checks before it
// writes anything (constraint_error).
template <class T, class Leaf, bool Signed, class LeafValue>
class placed_block {
 public:
  std::int64_t size() const { return places_.size(); }
  integer number_of_unknowns() const { return block_.number_of_unknowns(); }
  std::int32_t kept_products() const { return block_.kept_products(); }
  std::int64_t forms_in_lanes() const { return block_.forms_in_lanes(); }
  // Groups the forms appended so far in vector lanes where they can be
  // (form_block::group_in_lanes); the next append undoes the groups.
  void group_in_lanes() { block_.group_in_lanes(); }

  void eval(vector<T>& y, const vector<T>& x) const {
    require(y.length() == size(), "value vector and block of different sizes");
    run(y.data(), x);
  }
  void eval(matrix<T>& a, const vector<T>& x) const {
    require(a.size() == size(), "matrix and block of different sizes");
    run(a.data(), x);
  }

 protected:
  // f into the block, or, when it is null, a zero at its place.
  template <class Form, class Append>
  void place(const Form& f, const Append& append) {
    if (f.is_null()) {
      places_.add_zero();
    } else {
      append();
      places_.add_form();
    }
  }

  nested_horner_forms::form_block<Leaf, Signed> block_;

 private:
  void run(T* out, const vector<T>& x) const {
    require(x.length() >= block_.number_of_unknowns(), "point has too few coordinates");
    places_.put_zeros(out);
    block_.values_into(x.data(), LeafValue{},
                       [this, out](std::int32_t slot) -> T& { return out[places_.of(slot)]; });
  }

  places places_;
};

// Term l of the coefficients c, with the factors m of a Jacobian entry (null
// for an equation), and its value: that of the form evaluated alone.
template <class T>
struct coefficient_leaf {
  const vector<T>* c = nullptr;
  const vector<T>* m = nullptr;
  integer l = 0;
  // Not shared: a term stands once in its form and the leaf of a Jacobian
  // entry has factors of its own, so a block of such leaves would keep
  // products no later step reads, and naming its leaves would only slow
  // the making of the block (one per cell of a polyhedral start system).
  static constexpr bool shared = false;
};
template <class T>
struct coefficient_leaf_value {
  T operator()(const coefficient_leaf<T>& e) const {
    if (e.m != nullptr) return generic_jacobian_matrices::factored_coefficient<T>{*e.m, *e.c}(e.l);
    return generic_polynomial_functions::coefficient_of<T>{*e.c}(e.l);
  }
};

template <class D>
inline constexpr bool signed_forms = generic_polynomials::exponent_traits<D>::signed_exponents;

}  // namespace detail

// Nested Horner forms appended one by one and evaluated as one block into
// the caller's storage (detail::placed_block): a system, a Jacobian matrix
// or any part of one (the homotopies keep the columns of the unknowns x
// apart from the column of t). Every value is bit for bit that of its form
// alone.
template <abstract_ring::ring_number T, class D = degrees>
class forms_block
    : public detail::placed_block<T, T, detail::signed_forms<D>, nested_horner_forms::leaf_itself> {
 public:
  void append(const generic_polynomial_functions::eval_poly<T, D>& f) {
    this->place(f, [&] { this->block_.append(f); });
  }
};

// The forms of a system, or of a Jacobian matrix row after row, in one
// block.
template <class T, class D>
forms_block<T, D> block_of(const eval_poly_sys<T, D>& f) {
  forms_block<T, D> b;
  for (const auto& e : f) b.append(e);
  b.group_in_lanes();
  return b;
}
template <class T, class D>
forms_block<T, D> block_of(const eval_jaco_mat<T, D>& j) {
  forms_block<T, D> b;
  for (std::int64_t e = 0; e < j.size(); ++e) b.append(j.data()[e].get());
  b.group_in_lanes();
  return b;
}

// Coefficient-parametric forms in one block, each bound when appended to
// the coefficients it reads: the form of an equation to a coefficient
// vector c (leaf k takes the ring's copy of c(k)), the form of a Jacobian
// entry to its factors m and the coefficients c of its row (leaf l takes
// m(l) * c(l)), every value bit for bit that of the form evaluated alone.
// The vectors must stay where they are while the block lives; their
// entries may change, as the block reads them at every evaluation. append
// checks what the evaluation of the form alone checks of c and m, eval the
// rest (detail::placed_block).
template <abstract_ring::ring_number T, class D = degrees>
class coefficient_block
    : public detail::placed_block<T, detail::coefficient_leaf<T>, detail::signed_forms<D>,
                                  detail::coefficient_leaf_value<T>> {
 public:
  using form = generic_polynomial_functions::eval_coeff_poly<T, D>;

  void append(const form& f, const vector<T>& c) {
    if (!f.is_null()) generic_polynomial_functions::require_terms(f, c);
    this->place(f, [&] {
      this->block_.append(f, [&c](integer k) {
        return detail::coefficient_leaf<T>{&c, nullptr, k};
      });
    });
  }
  void append(const form& f, const vector<T>& m, const vector<T>& c) {
    if (!f.is_null()) {
      require(c.empty() || (m.contains(c.first()) && m.contains(c.last())),
              "factors do not cover the coefficients");
      generic_polynomial_functions::require_terms(f, c);
    }
    this->place(f, [&] {
      this->block_.append(f, [&m, &c](integer l) {
        return detail::coefficient_leaf<T>{&c, &m, l};
      });
    });
  }
};

}  // namespace quellix::generic_evaluation_blocks
