#pragma once
// The nested Horner engine: a form built once from rows of leaves and
// exponents and evaluated at many points, for polynomials, Laurent
// polynomials, coefficient-parametric forms and the Jacobian matrices built
// of them.
//
// A nested form is a tree of arrays, one level per unknown: the array at
// level k covers the powers lo..hi of unknown k among the rows that share
// the powers of unknowns 1..k-1 leading to it, with lo = min(0, smallest
// power) and hi = max(0, largest power) (so lo = 0 for natural exponents).
// An entry is a leaf (kind coefficient) or a subform (kind polynomial, null
// where no row has the power). With early leaves the form stops at a leaf
// when exactly one row reaches an array and its remaining powers are all
// zero; otherwise every leaf stands at level n.
//
// The arrays of one form lie in one contiguous block, each array's entries
// side by side; a subform is the offset of its power 0 in the block, so that
// entry j of an array is at offset + j, negative j included. Evaluation
// follows the tree from the top power down, then sums the negative powers by
// Horner's rule in 1/x from the lowest power up:
//   V(A) = W(A(0))                                   when A is 0..0,
//   res := W(A(hi)); for j = hi-1 .. 0: res := res * x; if A(j) is a leaf
//   or a non-null subform: res := res + W(A(j));
//   when lo < 0: acc := W(A(lo)); for j = lo+1 .. -1: acc := acc / x; if
//   A(j) is present: acc := acc + W(A(j)); then acc := acc / x and
//   res := res + acc                                 otherwise,
// with W of a leaf its value, of a null subform zero, of a subform V of it
// at the next unknown. The tree is compiled once into a program of steps
// on a stack of partial values; the leaf values are read where they are,
// through a callable that returns a const reference (or a value where the
// leaf value is formed on the fly). In double precision an evaluation
// allocates nothing.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

#include "numbers/abstract_ring.hpp"
#include "numbers/errors.hpp"
#include "numbers/generic_complex_numbers.hpp"

namespace quellix::nested_horner_forms {

enum class kind : std::uint8_t { coefficient, polynomial };

// The rows a form is built from: one leaf and n exponents per row.
template <class Leaf>
struct rows {
  integer n = 0;
  std::vector<Leaf> leaves;
  std::vector<natural> e;  // row r, unknown k (1-based) at r * n + k - 1
  natural at(std::size_t r, integer k) const { return e[r * n + static_cast<std::size_t>(k - 1)]; }
};

namespace detail {

// One entry: a leaf, a null subform (last < 0), or a subform over the
// powers first..last (first <= 0 <= last) whose power 0 is at offset sub.
template <class Leaf>
struct entry {
  kind k = kind::polynomial;
  integer first = 0;
  integer last = -1;
  std::int32_t sub = 0;
  Leaf leaf{};
};

// The program of an evaluation: the steps of V and W in their order, on a
// stack of partial values; a step that reads a leaf reads the program's
// leaf arg (the leaves are copied in the order the steps read them, so that
// a run reads them one after the other). push: a leaf's value; push_zero:
// zero, the value of a null subform on top of an array; mul: top :=
// top * x(unknown); div: top := top / x(unknown); add: the top is added to
// the value below it and popped; mul_add (div_add): top := top * x(unknown)
// (top / x(unknown)), then top := top + the leaf's value, the
// common case of a leaf below the top power (above the lowest one), a
// mul_add repeating count times over its leaf and the ones after it;
// add_leaf: top := top + the leaf's value, a push and an add; add_mul: top
// := top + the leaf's value times the count unknowns of its chain in turn,
// a push_mul and an add (the same sums and products in the same order).
// A div or add repeats count times; a mul multiplies by the count unknowns
// of its chain in turn; push_mul is a push followed by such a mul. The last step of a form in a
// block stores the finished value into the output slot it names (the stack is empty after it);
// store_zero: zero, the value of a null form, into slot arg.
// pushes: count pushes of a leaf times unknowns in a row, one step (only
// the programs of vector lanes take it): the leaves arg, arg + 1, ..., and
// from unknown on in chain, for each in turn its number of unknowns and
// those unknowns.
// In a block, the products of a leaf by the first unknowns of a chain are
// kept for the steps after it that form the same products of the same leaf
// (a table of kept products, filled in the order of the steps): a push_mul
// or add_mul with done > 0 starts from the kept value arg, the leaf times
// the first done unknowns of its chain, and with keep >= 0 it keeps its
// values after each further product at keep, keep + 1, ... The same
// operands give the same product, so the value and its exceptions are those
// of the products formed again.
enum class step : std::uint8_t {
  push,
  push_zero,
  mul,
  div,
  add,
  mul_add,
  div_add,
  push_mul,
  add_leaf,
  add_mul,
  store_zero,
  pushes
};
struct instruction {
  step s;
  integer unknown;  // 0-based offset into the point; of mul and push_mul
                    // steps the offset of their unknowns in the chain
  std::int32_t arg;
  integer count;
  std::int32_t slot = -1;  // when >= 0, the value is finished: a store follows
  integer done = 0;        // of push_mul and add_mul: products kept before
  std::int32_t keep = -1;  // of push_mul and add_mul: where its products go
  std::int32_t leaf = -1;  // of push_mul and add_mul with done > 0: its leaf
};
// The stack of a program fits in this many values; deeper forms take the
// recursive walk.
inline constexpr integer inline_depth = 48;

// The checked sum a := a + b of the steps: the ring's add. For the double
// complex numbers the same check of b and the same sums, inline; a part of b
// that is not finite goes to the ring's add, which raises as it would.
template <class T>
struct step_sum {
  static void add(T& a, const T& b) { abstract_ring::add(a, b); }
};
template <>
struct step_sum<generic_complex_numbers::complex_number<double>> {
  // Inline in every program (out of line it was a tenth of a solve's time):
  // the build never contracts the sums into fused operations, so the bits
  // are those of the call.
  [[gnu::always_inline]] static void add(generic_complex_numbers::complex_number<double>& a,
                                         const generic_complex_numbers::complex_number<double>& b) {
    // x - x is 0 exactly when x is finite, NaN otherwise.
    if (!((b.re - b.re) == 0.0 && (b.im - b.im) == 0.0)) [[unlikely]] {
      abstract_ring::add(a, b);
      return;
    }
    a.re = a.re + b.re;
    a.im = a.im + b.im;
  }
};

// Runs the steps first..last with the unknowns of their products at chain
// and the leaves of the program at leaves on stack (room for the program's depth), the
// kept products at kept (null for a program that keeps none), zero the value of a null
// subform. times(a, u) and over(a, u) multiply and
// divide a by unknown u; store(slot, value) takes the finished value of a
// form. At the end result holds the value of a program without stores. The top of the stack is kept
// apart: for hardware numbers a local copy (so it stays in registers), for the others result
// itself, so that numbers that own storage reuse it, as the values copied
// into their slots do.
// v := the leaf of the push_mul or add_mul i times the unknowns of its
// chain, from the product kept before and keeping the new ones as i says.
template <class T, class Leaf, class LeafValue, class Times>
[[gnu::always_inline]] inline void term_value(T& v, const instruction& i, const integer* chain,
                                              const Leaf* leaves, T* kept, const LeafValue& leaf,
                                              const Times& times) {
  integer c = i.done;
  if (c > 0)
    v = kept[i.arg];
  else
    v = leaf(leaves[i.arg]);
  if (i.keep < 0) {
    for (; c < i.count; ++c) times(v, chain[i.unknown + c]);
  } else {
    for (T* k = kept + i.keep; c < i.count; ++c, ++k) {
      times(v, chain[i.unknown + c]);
      *k = v;
    }
  }
}

template <bool Signed, class T, class Leaf, class LeafValue, class Times, class Over, class Store>
[[gnu::always_inline]] inline void execute(const instruction* first, const instruction* last,
                                           const integer* chain, const Leaf* leaves, T* stack,
                                           T* kept, T& result, const T& zero, const LeafValue& leaf,
                                           const Times& times, const Over& over,
                                           const Store& store) {
  constexpr bool local = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;
  using sum = step_sum<T>;
  std::size_t sp = 0;
  std::conditional_t<local, T, T&> top = result;
  top = zero;
  for (const instruction* i = first; i != last; ++i) {
    switch (i->s) {
      case step::push:
        stack[sp++] = top;
        top = leaf(leaves[i->arg]);
        break;
      case step::push_mul:
        stack[sp++] = top;
        term_value(top, *i, chain, leaves, kept, leaf, times);
        break;
      case step::mul:
        for (integer c = 0; c < i->count; ++c) times(top, chain[i->unknown + c]);
        break;
      case step::push_zero:
        stack[sp++] = top;
        top = zero;
        break;
      case step::div:
        if constexpr (Signed)
          for (integer c = 0; c < i->count; ++c) over(top, i->unknown);
        break;
      case step::div_add:
        if constexpr (Signed) {
          over(top, i->unknown);
          sum::add(top, leaf(leaves[i->arg]));
        }
        break;
      case step::add:
        for (integer c = 0; c < i->count; ++c) {
          T& res = stack[--sp];
          sum::add(res, top);
          top = res;
        }
        break;
      case step::mul_add:
        for (integer c = 0; c < i->count; ++c) {
          times(top, i->unknown);
          sum::add(top, leaf(leaves[i->arg + c]));
        }
        break;
      case step::add_leaf:
        sum::add(top, leaf(leaves[i->arg]));
        break;
      case step::add_mul: {
        // The term's value in the free slot above the top (its room is
        // counted in the depth: the push it replaces took it).
        T& value = stack[sp];
        term_value(value, *i, chain, leaves, kept, leaf, times);
        sum::add(top, value);
        break;
      }
      case step::store_zero:
        store(i->arg, zero);
        break;
      case step::pushes: {
        const integer* u = chain + i->unknown;
        for (integer c = 0; c < i->count; ++c) {
          stack[sp++] = top;
          top = leaf(leaves[i->arg + c]);
          for (integer k = *u++; k > 0; --k) times(top, *u++);
        }
        break;
      }
    }
    if (i->slot >= 0) [[unlikely]] {
      store(i->slot, top);
      sp = 0;
    }
  }
  if constexpr (local) result = top;
}

// Room for a program's stack (or for its kept products): unset for hardware
// numbers (every slot is written before it is read), default numbers
// otherwise.
template <class T, integer N = inline_depth>
struct stack_room {
  static constexpr bool raw =
      std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;
  T* data() {
    if constexpr (raw)
      return reinterpret_cast<T*>(storage);
    else
      return values;
  }
  union {
    alignas(T) unsigned char storage[raw ? N * sizeof(T) : 1];
    T values[raw ? 1 : N];
  };
  stack_room() {
    if constexpr (!raw) std::uninitialized_default_construct_n(values, N);
  }
  ~stack_room() {
    if constexpr (!raw) std::destroy_n(values, N);
  }
};

// The stack, top and zero of a run.
template <class T>
struct run_space {
  stack_room<T> room;
  T top{};
  T zero = abstract_ring::zero<T>();
};

// The products a block keeps in one run are at most this many.
inline constexpr integer max_kept = 256;
// A block of double complex numbers forms at most this many leaf chains in
// lanes (lane_groups); their values follow the kept products in the table.
inline constexpr integer max_chained = 512;
template <class T>
inline constexpr integer table_room =
    max_kept +
    (std::is_same_v<T, generic_complex_numbers::complex_number<double>> ? max_chained : 0);

// The space of a run of a block: that of a run, its kept products and the
// values of the leaf chains formed in lanes.
template <class T>
struct block_space : run_space<T> {
  stack_room<T, table_room<T>> kept;
};

// f(space) with a run space: on the caller's frame, or, for numbers whose
// copies reuse storage (abstract_ring::reuses_storage: the multiprecision
// ones), one space per number type kept from run to run, whose values
// keep their words, so that a run into sized storage allocates nothing
// after its first.
template <class T, class Space = run_space<T>, class F>
decltype(auto) with_run_space(F&& f) {
  if constexpr (abstract_ring::reuses_storage<T>) {
    thread_local Space space;
    return f(space);
  } else {
    Space space;
    return f(space);
  }
}

// Forms of a block of double complex numbers run four at a time, one in
// each vector lane (complex_lanes): forms whose programs take the same
// steps with the same counts, whatever their leaves and unknowns. A form
// in a lane forms all its products from its leaves, also those it took
// kept, and hands the products it keeps that other forms read to the
// block's table, for the forms that run after it in scalar steps. Each
// lane does the very operations of its form's program, so every finite
// value is the bits of its form alone. run gives the values of the grouped
// forms when every coordinate they read and every value is finite, and
// says false otherwise: a value that is not finite is one that a check of
// the scalar steps may refuse, and the caller then runs the whole block in
// scalar steps, which raise where they would. Without the width of the
// lanes (AVX2) run says false as well. The one to three forms of a shape
// left after its groups of four are packed with forms of other shapes where
// that saves steps, each lane taking the steps its form lacks as exact
// identities (products by one, sums with a side of -0), or take a group of
// their own, whose spare lanes repeat the last form: the same operations on
// the same operands, values not read. A form that takes the very steps of
// an earlier one on the same leaves and unknowns takes the earlier form's
// lane.
//
// The forms left out (where the room of the lanes runs out) have leaf
// chains of their own: a push of a leaf and
// the Horner steps by one unknown after it (push; mul_add), the value of an
// array of leaves, such as the polynomial in t that a term of a homotopy
// takes. Chains of the same count run four at a time in the lanes too,
// before the forms left out; their values go to the table of kept products
// (from max_kept on), and the program of those forms reads each in place of
// its chain. The same operations on the same operands in another order: the
// same bits, and a value that is not finite sends the block to its scalar
// steps as above.
class lane_groups {
 public:
  using C = generic_complex_numbers::complex_number<double>;
  // Where the steps of a form begin in a program (they end where the next
  // form's begin) and its slot.
  struct form_run {
    std::int64_t begin;
    std::int32_t slot;
  };

  // A leaf of a group: the leaves of its four forms, part by part; or,
  // for leaves read where they point, the four numbers it reads.
  struct lane_leaf {
    double re[4], im[4];
  };
  struct lane_place {
    const C* at[4];
  };

  // Groups the forms runs of the program (the steps first..last), with the
  // unknowns of their products at chain and their leaves at leaves; or the
  // leaves read at every run from where at points (their values change
  // from run to run).
  void build(const instruction* first, const instruction* last, const std::vector<form_run>& runs,
             const integer* chain, const C* leaves);
  void build(const instruction* first, const instruction* last, const std::vector<form_run>& runs,
             const integer* chain, const C* const* at);
  void clear() { *this = lane_groups{}; }
  bool empty() const { return groups_.empty(); }
  // The forms grouped: the lane of each among the lanes of the forms'
  // groups (4 per group; a lane that repeats another, in a group of fewer
  // than four forms, has no form) and its slot.
  struct placed_lane {
    std::int32_t lane, slot;
  };
  std::int64_t forms() const { return static_cast<std::int64_t>(placed_.size()); }
  const placed_lane* placed() const { return placed_.data(); }
  // The program of the forms left out of the groups, in their order, their
  // leaf chains formed in lanes read from the table of kept products.
  const std::vector<instruction>& rest() const { return rest_; }
  // The number of leaf chains formed in lanes.
  std::int64_t chains() const { return grouped_chains_; }
  // The number of forms in groups of forms of different shapes.
  std::int64_t packed() const { return packed_; }
  // out[k] := the value of the k-th grouped form at x, and the values of
  // the chains into kept from max_kept on (the table of a block_space); true
  // when every coordinate read and every value is finite and the lanes are
  // there.
  bool run(const C* x, C* out, C* kept) const;

  // The most distinct unknowns of the lanes (four, one per lane) a block
  // prepares per point.
  static constexpr std::size_t max_operands = 128;
  // The most forms grouped in a block (their values wait on the caller's
  // frame until the scalar steps are done).
  static constexpr std::size_t max_grouped = 512;
  // The most products kept in the lanes of a run.
  static constexpr std::size_t max_lane_kept = 128;

  // A product kept in the lanes (at index, in lane) that another form reads
  // as kept product kept of the block.
  struct scatter {
    std::int32_t index, lane, kept;
  };
  // A step of a group of forms of different shapes (defined with the
  // packing).
  struct packed_step;

 private:
  struct group {
    std::int64_t begin, end;  // its steps in program_
  };
  // A lane of group_runs' result that repeats another lane of its group.
  static constexpr std::size_t padding = SIZE_MAX;
  // The operands of the groups built so far: the unknowns of the four
  // lanes to the operand's index.
  using operand_map = std::map<std::array<integer, 4>, integer>;
  // Groups the runs (the steps from first + begin to first + end[r]) four
  // of one shape at a time, then those left of each shape in a group of
  // their own, at most limit lanes in all; appends their groups and returns
  // the runs grouped in the order of their lanes (padding for a lane that
  // repeats the one before).
  // With pack, the runs left of the shapes are packed into groups of
  // runs of different shapes where that saves steps (pack_runs).
  std::vector<std::size_t> group_runs(const instruction* first, const std::vector<form_run>& runs,
                                      const std::vector<std::int64_t>& end, const integer* chain,
                                      const C* leaves, const C* const* at,
                                      const std::vector<bool>& read, operand_map& operand_of,
                                      std::size_t limit, bool pack);
  // Appends the group of the steps, the leaves at leaves or at; false, with
  // nothing made, when the operands have no room.
  bool make_packed(const std::vector<packed_step>& steps, const C* leaves, const C* const* at,
                   operand_map& operand_of);
  bool build_groups(const instruction* first, const instruction* last,
                    const std::vector<form_run>& runs, const integer* chain, const C* leaves,
                    const C* const* at, bool pack);
  // Drops the products the groups keep that no step of rest_ reads, then
  // makes the pushes in a row of each group one step (step::pushes).
  void fuse_pushes();
  // The coordinates the operands read and the places of their lanes.
  void place_operands();
  std::vector<instruction> program_;  // the steps of the groups, one form's count
  std::vector<integer> chain_;        // the operands of their products
  std::vector<lane_leaf> leaves_;
  std::vector<lane_place> places_;  // in place of leaves_ for leaves read in place
  std::vector<integer> operands_;   // per operand: the unknowns of its four lanes (-1: one)
  integer reads_ = 0;               // the coordinates the operands read: 0 .. reads_ - 1
  // The coordinates the operands read, each once, and per operand the
  // places of its four lanes among them (their number: one), so that a run
  // copies them once and gathers every operand without a branch.
  std::vector<integer> coordinates_;
  std::vector<std::int32_t> operand_lanes_;
  std::vector<scatter> scatters_;
  std::int32_t lane_kept_ = 0;
  std::vector<group> groups_;  // the forms' groups, then the chains'
  std::int64_t forms_ = 0;     // the number of the forms' groups
  std::vector<placed_lane> placed_;
  std::int64_t grouped_chains_ = 0;
  std::int64_t packed_ = 0;
  std::vector<instruction> rest_;
};

}  // namespace detail

// A leaf that points at the double complex number it stands for (at),
// which may change between runs; and a leaf value whose value of such a
// leaf is that number when it is finite (and that raises otherwise). A
// block of such leaves read so has lanes.
template <class Leaf>
concept pointing_leaf = requires(const Leaf& l) {
  requires Leaf::points_at;
  { l.at } -> std::convertible_to<const generic_complex_numbers::complex_number<double>*>;
};
template <class LeafValue>
concept reads_pointed = requires {
  requires LeafValue::reads_pointed;
};

// The leaf of a form of numbers: the number itself, read in place.
struct leaf_itself {
  template <class L>
  const L& operator()(const L& l) const {
    return l;
  }
};

// A read-only view of one array of a form: its powers first()..last() and
// entries; valid while the form lives unchanged.
template <class Leaf>
class array_view {
 public:
  array_view() = default;
  array_view(const detail::entry<Leaf>* base, std::int32_t zero, integer first, integer last)
      : base_(base), zero_(zero), first_(first), last_(last) {}
  bool is_null() const { return last_ < 0; }
  integer first() const { return first_; }
  integer last() const { return last_; }
  kind entry_kind(integer j) const { return at(j).k; }
  const Leaf& leaf(integer j) const { return at(j).leaf; }
  // The subform of entry j; a null view for a leaf or a power no term has.
  array_view subform(integer j) const {
    const auto& x = at(j);
    if (x.k == kind::coefficient) return {};
    return {base_, x.sub, x.first, x.last};
  }

 private:
  const detail::entry<Leaf>& at(integer j) const {
    if (j < first_ || j > last_) throw constraint_error("power outside the array");
    return base_[zero_ + j];
  }
  const detail::entry<Leaf>* base_ = nullptr;
  std::int32_t zero_ = 0;
  integer first_ = 0;
  integer last_ = -1;
};

// Signed: the arrays may hold negative powers (Laurent forms); without it
// the negative part of the evaluation is not compiled, so rings without
// division serve the polynomial forms.
template <class Leaf, bool Signed = false>
class nested_form {
 public:
  bool is_null() const { return entries_.empty(); }
  // The number of levels (unknowns) the form reads from a point.
  integer number_of_unknowns() const { return levels_; }
  array_view<Leaf> root() const {
    if (is_null()) return {};
    return {entries_.data(), root_.sub, root_.first, root_.last};
  }
  void clear() {
    entries_.clear();
    entries_.shrink_to_fit();
    program_.clear();
    program_.shrink_to_fit();
    leaves_.clear();
    leaves_.shrink_to_fit();
    chain_.clear();
    chain_.shrink_to_fit();
    depth_ = 0;
    root_ = {};
    levels_ = 0;
  }

  // Builds the tree of the rows; early allows the leaf above level n.
  void build(rows<Leaf>& r, bool early) {
    clear();
    const std::size_t m = r.leaves.size();
    if (m == 0 || r.n == 0) return;
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t{0});
    const integer n = r.n;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      for (integer k = 1; k <= n; ++k)
        if (r.at(a, k) != r.at(b, k)) return r.at(a, k) < r.at(b, k);
      return false;
    });
    levels_ = n;
    root_ = build_block(r, order, 0, m - 1, 1, early);
    integer height = 0;
    compile_array(root_, 1, height);
  }

  // The value at x (from index f on) with the leaf values of leaf(Leaf).
  template <class T, class LeafValue>
  T value(const T* x, const LeafValue& leaf) const {
    if (depth_ > inline_depth) return value_of_array(root_, x, leaf);
    return run(x, leaf);
  }

  // The same value into y, in y's own storage: with a leaf that returns a
  // const reference, an evaluation of multiprecision numbers into sized
  // storage allocates nothing after its first (see with_run_space).
  template <class T, class LeafValue>
  void value_into(T& y, const T* x, const LeafValue& leaf) const {
    if (depth_ > inline_depth) {
      y = value_of_array(root_, x, leaf);
      return;
    }
    detail::with_run_space<T>([&](detail::run_space<T>& s) { run_into(y, s, x, leaf); });
  }

 private:
  // Where an array lies: the offset of its power 0 and its powers.
  struct span {
    std::int32_t sub = 0;
    integer first = 0;
    integer last = -1;
  };

  // Appends the array of rows order[i1..i2] at level k (sorted by the
  // exponent of unknown k).
  span build_block(const rows<Leaf>& r, const std::vector<std::size_t>& order, std::size_t i1,
                   std::size_t i2, integer k, bool early) {
    const integer lo = std::min<integer>(0, r.at(order[i1], k));
    const integer hi = std::max<integer>(0, r.at(order[i2], k));
    const std::int64_t offset = static_cast<std::int64_t>(entries_.size());
    const std::int64_t size = std::int64_t{hi} - lo + 1;
    if (offset + size > INT32_MAX) throw storage_error("nested form too large");
    entries_.resize(static_cast<std::size_t>(offset + size));
    const std::int64_t zero = offset - lo;
    const auto place = [&](integer j) -> detail::entry<Leaf>& {
      return entries_[static_cast<std::size_t>(zero + j)];
    };
    bool terminal = early && i1 == i2;
    for (integer j = k; terminal && j <= r.n; ++j) terminal = r.at(order[i2], j) == 0;
    if (terminal) {
      place(0).k = kind::coefficient;
      place(0).leaf = r.leaves[order[i2]];
    } else if (k == r.n) {
      for (std::size_t s = i1; s <= i2; ++s) {
        detail::entry<Leaf>& x = place(r.at(order[s], k));
        x.k = kind::coefficient;
        x.leaf = r.leaves[order[s]];
      }
    } else {
      for (std::size_t s1 = i1; s1 <= i2;) {
        const integer power = r.at(order[s1], k);
        std::size_t s2 = s1;
        while (s2 < i2 && r.at(order[s2 + 1], k) == power) ++s2;
        const span sub = build_block(r, order, s1, s2, k + 1, early);
        detail::entry<Leaf>& x = place(power);
        x.first = sub.first;
        x.last = sub.last;
        x.sub = sub.sub;
        s1 = s2 + 1;
      }
    }
    return {static_cast<std::int32_t>(zero), lo, hi};
  }

  static span span_of(const detail::entry<Leaf>& e) { return {e.sub, e.first, e.last}; }

  static bool present(const detail::entry<Leaf>& e) {
    return e.k == kind::coefficient || e.last >= 0;
  }

  template <class T, class LeafValue>
  T value_of_entry(const detail::entry<Leaf>& e, const T* x, const LeafValue& leaf) const {
    if (e.k == kind::coefficient) return leaf(e.leaf);
    if (e.last < 0) return abstract_ring::zero<T>();
    return value_of_array(span_of(e), x, leaf);
  }

  template <class T, class LeafValue>
  T value_of_array(span s, const T* x, const LeafValue& leaf) const {
    const detail::entry<Leaf>* a = entries_.data() + s.sub;  // a[j] for the powers first..last
    if (s.first == 0 && s.last == 0) return value_of_entry(a[0], x + 1, leaf);
    T res = value_of_entry(a[s.last], x + 1, leaf);
    for (integer j = s.last - 1; j >= 0; --j) {
      abstract_ring::mul(res, *x);
      if (present(a[j])) abstract_ring::add(res, value_of_entry(a[j], x + 1, leaf));
    }
    if constexpr (Signed) {
      if (s.first < 0) {
        T acc = value_of_entry(a[s.first], x + 1, leaf);
        for (integer j = s.first + 1; j < 0; ++j) {
          abstract_ring::div(acc, *x);
          if (present(a[j])) abstract_ring::add(acc, value_of_entry(a[j], x + 1, leaf));
        }
        abstract_ring::div(acc, *x);
        abstract_ring::add(res, acc);
      }
    }
    return res;
  }

  using step = detail::step;
  using instruction = detail::instruction;
  static constexpr integer inline_depth = detail::inline_depth;

  static bool reads_leaf(step s) {
    return s == step::push || s == step::push_mul || s == step::mul_add || s == step::div_add ||
           s == step::add_leaf || s == step::add_mul;
  }

  void emit(step s, integer level, std::int32_t arg) {
    if (s == step::mul) {
      // Products in a row share one step: the unknowns of its chain.
      const integer start = static_cast<integer>(chain_.size());
      if (chain_.size() >= INT32_MAX) throw storage_error("nested form too large");
      chain_.push_back(level - 1);
      instruction* b = program_.empty() ? nullptr : &program_.back();
      if (b != nullptr && (b->s == step::mul || b->s == step::push_mul))
        ++b->count;
      else if (b != nullptr && b->s == step::push)
        *b = {step::push_mul, start, b->arg, 1};
      else
        program_.push_back({step::mul, start, 0, 1});
      return;
    }
    if (s == step::add && !program_.empty()) {
      instruction& b = program_.back();
      if (b.s == step::add) {
        ++b.count;
        return;
      }
      // A leaf (times unknowns) pushed only to be added: one step.
      if (b.s == step::push || b.s == step::push_mul) {
        b.s = b.s == step::push ? step::add_leaf : step::add_mul;
        return;
      }
    }
    if (reads_leaf(s)) {
      if (leaves_.size() >= INT32_MAX) throw storage_error("nested form too large");
      leaves_.push_back(entries_[static_cast<std::size_t>(arg)].leaf);
      arg = static_cast<std::int32_t>(leaves_.size() - 1);
    }
    if (s == step::mul_add && !program_.empty()) {
      // A run of Horner steps by one unknown: one step over its leaves,
      // which lie side by side.
      instruction& b = program_.back();
      if (b.s == step::mul_add && b.unknown == level - 1 && b.arg + b.count == arg) {
        ++b.count;
        return;
      }
    }
    if (s == step::div && !program_.empty()) {
      instruction& b = program_.back();
      if (b.s == step::div && b.unknown == level - 1) {
        ++b.count;
        return;
      }
    }
    program_.push_back({s, level - 1, arg, 1});
  }

  // Emits V of the array s read at the given level; height is the stack
  // height before, updated to after (one more).
  void compile_array(span s, integer level, integer& height) {
    const auto at = [&](integer j) -> const detail::entry<Leaf>& {
      return entries_[static_cast<std::size_t>(s.sub + j)];
    };
    compile_entry(s.sub + s.last, level + 1, height);
    for (integer j = s.last - 1; j >= 0; --j)
      compile_below(at(j), s.sub + j, step::mul, step::mul_add, level, height);
    if (s.first < 0) {
      compile_entry(s.sub + s.first, level + 1, height);
      for (integer j = s.first + 1; j < 0; ++j)
        compile_below(at(j), s.sub + j, step::div, step::div_add, level, height);
      emit(step::div, level, 0);
      emit(step::add, level, 0);
      --height;
    }
  }

  // One Horner step of entry e (at index) below the top of its part.
  void compile_below(const detail::entry<Leaf>& e, std::int32_t index, step by, step by_add,
                     integer level, integer& height) {
    if (e.k == kind::coefficient) {
      emit(by_add, level, index);
    } else if (e.last < 0) {
      emit(by, level, 0);
    } else {
      emit(by, level, 0);
      compile_entry(index, level + 1, height);
      emit(step::add, level, 0);
      --height;
    }
  }

  void compile_entry(std::int32_t index, integer level, integer& height) {
    const detail::entry<Leaf> e = entries_[static_cast<std::size_t>(index)];
    if (e.k == kind::coefficient || e.last < 0) {
      emit(e.k == kind::coefficient ? step::push : step::push_zero, level, index);
      ++height;
      depth_ = std::max(depth_, height);
    } else {
      compile_array(span_of(e), level, height);
    }
  }

  template <class T, class LeafValue>
  T run(const T* x, const LeafValue& leaf) const {
    return detail::with_run_space<T>([&](detail::run_space<T>& s) -> T {
      run_into(s.top, s, x, leaf);
      return s.top;
    });
  }

  template <class T, class LeafValue>
  void run_into(T& y, detail::run_space<T>& s, const T* x, const LeafValue& leaf) const {
    detail::execute<Signed>(
        program_.data(), program_.data() + program_.size(), chain_.data(), leaves_.data(),
        s.room.data(), static_cast<T*>(nullptr), y, s.zero, leaf,
        [x](T& a, integer u) { abstract_ring::mul(a, x[u]); },
        [x](auto& a, integer u) { abstract_ring::div(a, x[u]); }, [](std::int32_t, const T&) {});
  }

  // The block of many forms (generic_evaluation_blocks.hpp) copies their
  // leaves and programs.
  template <class L, bool S>
  friend class form_block;

  std::vector<detail::entry<Leaf>> entries_;
  std::vector<instruction> program_;
  std::vector<Leaf> leaves_;    // the leaves the steps read, in their order
  std::vector<integer> chain_;  // the unknowns of the mul, push_mul and add_mul steps
  integer depth_ = 0;
  span root_;
  integer levels_ = 0;
};

}  // namespace quellix::nested_horner_forms
