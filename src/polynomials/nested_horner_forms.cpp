#include "polynomials/nested_horner_forms.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "numbers/complex_lanes.hpp"

// The vectors of the lanes never cross a call out of the function compiled
// for their width; GCC's note on their passing does not apply (and is given
// at the end of the file, so it is not restored).
#pragma GCC diagnostic ignored "-Wpsabi"

namespace quellix::nested_horner_forms::detail {

namespace {

using lanes = complex_lanes::parts<complex_lanes::v4d>;
using operand = complex_lanes::second_operand<complex_lanes::v4d>;
using C = lane_groups::C;

bool reads_leaf(step s) {
  return s == step::push || s == step::push_mul || s == step::mul_add || s == step::add_leaf ||
         s == step::add_mul;
}
bool reads_chain(step s) { return s == step::mul || s == step::push_mul || s == step::add_mul; }

// Whether the steps first..last of a form can run in a lane: no division and
// no store of a null form.
bool laned(const instruction* first, const instruction* last) {
  for (const instruction* i = first; i != last; ++i)
    if (i->s == step::div || i->s == step::div_add || i->s == step::store_zero) return false;
  return first != last;
}

// The steps and counts of a form: forms of the same shape run side by side.
std::string shape(const instruction* first, const instruction* last) {
  std::string key;
  for (const instruction* i = first; i != last; ++i) {
    key.push_back(static_cast<char>(i->s));
    key.append(reinterpret_cast<const char*>(&i->count), sizeof i->count);
  }
  return key;
}

// Forms of different shapes in one group. A form's steps are a tree of
// operations: leaves, products by an unknown and checked sums. The trees of
// up to four forms are laid over one tree whose every node each lane takes
// in one of two ways: as a node of its own form, or as an identity: a
// product by one (x * (1, 0) is x bit for bit in the scaled product: its
// case takes no ratio, x.re - 0 and x.im + -0 keep every part, -0 and
// infinities included, and raise nothing), or, at a sum, a side whose
// leaves are -0 and whose products are by one, whose value is therefore
// (-0, -0): x + -0 and -0 + x are x for every x, +0 included. So each lane
// does the operations of its own form in their order, and only exact
// identities besides.
enum class op_kind : std::uint8_t { leaf, product, sum };
struct op_node {
  op_kind kind = op_kind::leaf;
  std::int32_t a = -1, b = -1;  // a product's factor; a sum's two terms, a + b
  // Per lane: the leaf (-1: -0) of a leaf, the unknown (-1: one) of a product.
  std::array<std::int64_t, 4> leaf{-1, -1, -1, -1};
  std::array<integer, 4> unknown{-1, -1, -1, -1};
  std::int32_t size = 0;  // the weighted steps of the subtree (node_weight)
};
using op_tree = std::vector<op_node>;  // children before parents, the root last

// What a node costs in the lanes: a product several sums.
std::int32_t node_weight(op_kind k) { return k == op_kind::product ? 4 : 1; }

std::int32_t add_node(op_tree& t, op_node n) {
  n.size = node_weight(n.kind) + (n.a >= 0 ? t[static_cast<std::size_t>(n.a)].size : 0) +
           (n.b >= 0 ? t[static_cast<std::size_t>(n.b)].size : 0);
  t.push_back(n);
  return static_cast<std::int32_t>(t.size() - 1);
}

// The tree of the steps first..last of a form, its leaves and unknowns in
// lane 0; false for steps the packing does not take (push_zero, divisions,
// stores of null forms).
bool parse_form(const instruction* first, const instruction* last, const integer* chain,
                op_tree& t) {
  t.clear();
  const auto leaf = [&](std::int64_t l) {
    op_node n;
    n.leaf[0] = l;
    return add_node(t, n);
  };
  const auto times = [&](std::int32_t a, integer u) {
    op_node n;
    n.kind = op_kind::product;
    n.a = a;
    n.unknown[0] = u;
    return add_node(t, n);
  };
  const auto plus = [&](std::int32_t a, std::int32_t b) {
    op_node n;
    n.kind = op_kind::sum;
    n.a = a;
    n.b = b;
    return add_node(t, n);
  };
  const auto term = [&](const instruction& i) {
    std::int32_t v = leaf(i.done > 0 ? i.leaf : i.arg);
    for (integer c = 0; c < i.count; ++c) v = times(v, chain[i.unknown + c]);
    return v;
  };
  std::vector<std::int32_t> stack;
  std::int32_t top = -1;  // the zero a run starts from
  for (const instruction* i = first; i != last; ++i) {
    const bool pushes = i->s == step::push || i->s == step::push_mul;
    if (!pushes && top < 0) return false;
    switch (i->s) {
      case step::push:
        stack.push_back(top);
        top = leaf(i->arg);
        break;
      case step::push_mul:
        stack.push_back(top);
        top = term(*i);
        break;
      case step::mul:
        for (integer c = 0; c < i->count; ++c) top = times(top, chain[i->unknown + c]);
        break;
      case step::add:
        for (integer c = 0; c < i->count; ++c) {
          if (stack.empty() || stack.back() < 0) return false;
          top = plus(stack.back(), top);
          stack.pop_back();
        }
        break;
      case step::mul_add:
        for (integer c = 0; c < i->count; ++c) top = plus(times(top, i->unknown), leaf(i->arg + c));
        break;
      case step::add_leaf:
        top = plus(top, leaf(i->arg));
        break;
      case step::add_mul:
        top = plus(top, term(*i));
        break;
      default:
        return false;
    }
  }
  return top >= 0 && stack.size() == 1;
}

// The least weight of a tree over the trees u (lanes 0 .. m - 1) and t
// (one lane), and that tree, lane m taking t (align then merge).
class tree_merge {
 public:
  tree_merge(const op_tree& u, const op_tree& t, std::size_t m)
      : u_(u), t_(t), m_(m), memo_(u.size() * t.size(), -1) {}
  std::int32_t cost() { return cost(root(u_), root(t_)); }
  op_tree merged() {
    op_tree v;
    v.reserve(u_.size() + t_.size());
    build(v, root(u_), root(t_));
    return v;
  }

 private:
  static std::int32_t root(const op_tree& x) { return static_cast<std::int32_t>(x.size() - 1); }
  const op_node& u(std::int32_t a) const { return u_[static_cast<std::size_t>(a)]; }
  const op_node& t(std::int32_t b) const { return t_[static_cast<std::size_t>(b)]; }

  // The ways of laying node b of t over node a of u, each with its weight.
  enum class way {
    same,
    wrap_t_product,
    wrap_t_first,
    wrap_t_second,
    wrap_u_product,
    wrap_u_first
  };
  template <class F>
  void ways(std::int32_t a, std::int32_t b, const F& f) {
    const op_node &x = u(a), &y = t(b);
    const std::int32_t wx = node_weight(x.kind), wy = node_weight(y.kind);
    if (x.kind == y.kind) {
      if (x.kind == op_kind::leaf) f(way::same, wx);
      if (x.kind == op_kind::product) f(way::same, cost(x.a, y.a) + wx);
      if (x.kind == op_kind::sum) f(way::same, cost(x.a, y.a) + cost(x.b, y.b) + wx);
    }
    // t's subtree as a lane that multiplies by one, or adds a side of -0.
    if (x.kind == op_kind::product) f(way::wrap_t_product, cost(x.a, b) + wx);
    if (x.kind == op_kind::sum) {
      f(way::wrap_t_first, cost(x.a, b) + u(x.b).size + wx);
      f(way::wrap_t_second, cost(x.b, b) + u(x.a).size + wx);
    }
    // A new node over u's subtree, the lanes of u taking it as an identity.
    if (y.kind == op_kind::product) f(way::wrap_u_product, cost(a, y.a) + wy);
    if (y.kind == op_kind::sum) f(way::wrap_u_first, cost(a, y.a) + t(y.b).size + wy);
  }
  std::int32_t cost(std::int32_t a, std::int32_t b) {
    std::int32_t& c = memo_[static_cast<std::size_t>(a) * t_.size() + static_cast<std::size_t>(b)];
    if (c < 0) {
      std::int32_t best = INT32_MAX;
      ways(a, b, [&](way, std::int32_t w) { best = std::min(best, w); });
      c = best;
    }
    return c;
  }
  // Copies of a subtree of u (lane m taking -0 and one) and of t (the
  // lanes of u taking them).
  std::int32_t copy_u(op_tree& v, std::int32_t a) {
    op_node n = u(a);
    if (n.a >= 0) n.a = copy_u(v, n.a);
    if (n.b >= 0) n.b = copy_u(v, n.b);
    return add_node(v, n);
  }
  std::int32_t copy_t(op_tree& v, std::int32_t b) {
    const op_node& y = t(b);
    op_node n;
    n.kind = y.kind;
    n.leaf[m_] = y.leaf[0];
    n.unknown[m_] = y.unknown[0];
    if (y.a >= 0) n.a = copy_t(v, y.a);
    if (y.b >= 0) n.b = copy_t(v, y.b);
    return add_node(v, n);
  }
  std::int32_t build(op_tree& v, std::int32_t a, std::int32_t b) {
    const std::int32_t best = cost(a, b);
    bool found = false;
    way chosen = way::same;
    ways(a, b, [&](way w, std::int32_t c) {
      if (!found && c == best) {
        found = true;
        chosen = w;
      }
    });
    const op_node &x = u(a), &y = t(b);
    op_node n;
    switch (chosen) {
      case way::same:
        n = x;
        n.leaf[m_] = y.leaf[0];
        n.unknown[m_] = y.unknown[0];
        if (x.a >= 0) n.a = build(v, x.a, y.a);
        if (x.b >= 0) n.b = build(v, x.b, y.b);
        break;
      case way::wrap_t_product:
        n = x;
        n.a = build(v, x.a, b);
        break;
      case way::wrap_t_first:
        n = x;
        n.a = build(v, x.a, b);
        n.b = copy_u(v, x.b);
        break;
      case way::wrap_t_second:
        n = x;
        n.a = copy_u(v, x.a);
        n.b = build(v, x.b, b);
        break;
      case way::wrap_u_product:
        n.kind = op_kind::product;
        n.unknown[m_] = y.unknown[0];
        n.a = build(v, a, y.a);
        break;
      case way::wrap_u_first:
        n.kind = op_kind::sum;
        n.a = build(v, a, y.a);
        n.b = copy_t(v, y.b);
        break;
    }
    return add_node(v, n);
  }

  const op_tree& u_;
  const op_tree& t_;
  std::size_t m_;
  std::vector<std::int32_t> memo_;
};

}  // namespace

// A step of a packed group: its kind and count, the unknowns of its
// products (four lanes each, -1 for one) and its leaves (-1 for -0).
struct lane_groups::packed_step {
  using operand = std::array<integer, 4>;
  using leaf = std::array<std::int64_t, 4>;
  step s;
  integer count = 1;
  std::vector<operand> operands;
  std::vector<leaf> leaves;
};

namespace {

using packed_step = lane_groups::packed_step;

// The steps of the tree v from node n on, the fused steps of the programs
// (push_mul, add_mul, add_leaf, mul_add runs, products and sums in a row);
// height and depth the stack's.
class packed_program {
 public:
  explicit packed_program(const op_tree& v) : v_(v) {}
  std::vector<packed_step> steps;
  integer depth = 0;

  void compile(std::int32_t n) {
    const op_node& x = node(n);
    if (x.kind == op_kind::leaf || leaf_chain(n)) {
      push(n);
      return;
    }
    if (x.kind == op_kind::product) {
      compile(x.a);
      if (steps.back().s == step::mul || steps.back().s == step::push_mul) {
        steps.back().operands.push_back(x.unknown);
        ++steps.back().count;
      } else {
        steps.push_back({step::mul, 1, std::vector<packed_step::operand>{x.unknown}, {}});
      }
      return;
    }
    const op_node& y = node(x.b);
    if (y.kind == op_kind::leaf && node(x.a).kind == op_kind::product) {
      const op_node& p = node(x.a);
      compile(p.a);
      packed_step& b = steps.back();
      if (b.s == step::mul_add && b.operands[0] == p.unknown) {
        b.leaves.push_back(y.leaf);
        ++b.count;
      } else {
        steps.push_back({step::mul_add, 1, std::vector<packed_step::operand>{p.unknown},
                         std::vector<packed_step::leaf>{y.leaf}});
      }
      return;
    }
    compile(x.a);
    if (y.kind == op_kind::leaf) {
      steps.push_back({step::add_leaf, 1, {}, std::vector<packed_step::leaf>{y.leaf}});
    } else if (leaf_chain(x.b)) {
      push(x.b);
      steps.back().s = step::add_mul;
      --height_;
    } else {
      compile(x.b);
      if (steps.back().s == step::add) {
        ++steps.back().count;
      } else {
        steps.push_back({step::add, 1, {}, {}});
      }
      --height_;
    }
  }

 private:
  const op_node& node(std::int32_t n) const { return v_[static_cast<std::size_t>(n)]; }
  // Whether n is a leaf times unknowns (at least one).
  bool leaf_chain(std::int32_t n) const {
    const op_node* x = &node(n);
    if (x->kind != op_kind::product) return false;
    while (x->kind == op_kind::product) x = &node(x->a);
    return x->kind == op_kind::leaf;
  }
  // A push of the leaf chain (or leaf) n.
  void push(std::int32_t n) {
    std::vector<std::array<integer, 4>> ops;
    const op_node* x = &node(n);
    while (x->kind == op_kind::product) {
      ops.push_back(x->unknown);
      x = &node(x->a);
    }
    std::reverse(ops.begin(), ops.end());
    const integer count = static_cast<integer>(ops.size());
    steps.push_back({count > 0 ? step::push_mul : step::push, std::max<integer>(count, 1),
                     std::move(ops), std::vector<packed_step::leaf>{x->leaf}});
    depth = std::max(depth, ++height_);
  }

  const op_tree& v_;
  integer height_ = 0;
};

// The leaf of a lane that adds a side of -0 (also where leaves point).
const lane_groups::C negative_zero{-0.0, -0.0};

// Packing: the most nodes of a tree, and the most forms tried.
constexpr std::size_t max_packed_nodes = 96;
constexpr std::size_t max_packed_forms = 64;
// A group of its own costs this much more than its steps (its loop, its
// test and its stores).
constexpr std::int32_t group_cost = 4;

}  // namespace

void lane_groups::build(const instruction* first, const instruction* last,
                        const std::vector<form_run>& runs, const integer* chain, const C* leaves) {
  if (!build_groups(first, last, runs, chain, leaves, nullptr, true))
    build_groups(first, last, runs, chain, leaves, nullptr, false);
}

void lane_groups::build(const instruction* first, const instruction* last,
                        const std::vector<form_run>& runs, const integer* chain,
                        const C* const* at) {
  if (!build_groups(first, last, runs, chain, nullptr, at, true))
    build_groups(first, last, runs, chain, nullptr, at, false);
}

bool lane_groups::build_groups(const instruction* first, const instruction* last,
                               const std::vector<form_run>& runs, const integer* chain,
                               const C* leaves, const C* const* at, bool pack) {
  clear();
  std::vector<std::int64_t> end(runs.size());
  for (std::size_t r = 0; r < runs.size(); ++r)
    end[r] = r + 1 < runs.size() ? runs[r + 1].begin : last - first;
  std::vector<bool> read(static_cast<std::size_t>(max_kept), false);
  for (const instruction* i = first; i != last; ++i)
    if (i->done > 0) read[static_cast<std::size_t>(i->arg)] = true;
  operand_map operand_of;
  std::vector<bool> grouped(runs.size(), false);
  // A form that takes the very steps of an earlier one on the same leaves
  // (the same bytes, or the same places) and the same unknowns has its
  // value: it takes no lane of its own but the earlier form's.
  std::vector<std::size_t> earlier(runs.size()), unique;
  std::vector<form_run> unique_runs;
  std::vector<std::int64_t> unique_end;
  std::map<std::string, std::size_t> seen;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    earlier[r] = r;
    const instruction *b = first + runs[r].begin, *e = first + end[r];
    if (pack && laned(b, e)) {
      std::string key = shape(b, e);
      const auto add = [&key](const auto& v) {
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
      };
      for (const instruction* i = b; i != e; ++i) {
        if (i->s == step::mul_add) add(i->unknown);
        if (reads_chain(i->s))
          for (integer c = 0; c < i->count; ++c) add(chain[i->unknown + c]);
        if (!reads_leaf(i->s)) continue;
        const std::int64_t leaf = i->done > 0 ? i->leaf : i->arg;
        for (integer c = 0; c < (i->s == step::mul_add ? i->count : 1); ++c) {
          if (at != nullptr)
            add(at[leaf + c]);
          else
            add(leaves[leaf + c]);
        }
      }
      const auto known = seen.emplace(std::move(key), r);
      earlier[r] = known.first->second;
      if (!known.second) continue;
    }
    unique.push_back(r);
    unique_runs.push_back(runs[r]);
    unique_end.push_back(end[r]);
  }
  const std::vector<std::size_t> laned_forms = group_runs(
      first, unique_runs, unique_end, chain, leaves, at, read, operand_of, max_grouped, pack);
  std::vector<std::int32_t> lane(runs.size(), -1);
  for (std::size_t k = 0; k < laned_forms.size(); ++k)
    if (laned_forms[k] != padding) lane[unique[laned_forms[k]]] = static_cast<std::int32_t>(k);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::int32_t k = lane[earlier[r]];
    if (k < 0) continue;
    placed_.push_back({k, runs[r].slot});
    grouped[r] = true;
  }
  forms_ = static_cast<std::int64_t>(groups_.size());
  // The leaf chains of the forms left out: a push of a leaf (with products
  // or not) and the products of the top after it, up to the next step that
  // reads the stack (or the form's end), at least one product; or the term
  // of an add_mul (its leaf times its unknowns), which the lanes form as a
  // push_mul and the add_mul then adds.
  const auto chain_at = [&](const instruction* i, const instruction* e) -> std::int64_t {
    if (i->s == step::add_mul) return 1;
    if (i->s != step::push && i->s != step::push_mul) return 0;
    const instruction* j = i;
    while (j->slot < 0 && j + 1 != e && (j[1].s == step::mul || j[1].s == step::mul_add)) ++j;
    return j == i && i->s == step::push ? 0 : j + 1 - i;
  };
  std::vector<instruction> steps;  // the chains' steps, one after the other
  std::vector<form_run> chains;
  std::vector<std::int64_t> chain_end;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (grouped[r]) continue;
    const instruction* e = first + end[r];
    for (const instruction* i = first + runs[r].begin; i != e;) {
      const std::int64_t n = chain_at(i, e);
      if (n == 0) {
        ++i;
        continue;
      }
      chains.push_back({static_cast<std::int64_t>(steps.size()), -1});
      steps.insert(steps.end(), i, i + n);
      if (i->s == step::add_mul) steps.back().s = step::push_mul;
      chain_end.push_back(static_cast<std::int64_t>(steps.size()));
      i += n;
    }
  }
  // Where the value of each chain formed in lanes is in the table.
  std::vector<std::int32_t> table(chains.size(), -1);
  const std::vector<std::size_t> laned_chains =
      group_runs(steps.data(), chains, chain_end, chain, leaves, at, read, operand_of,
                 static_cast<std::size_t>(max_chained), false);
  for (std::size_t k = 0; k < laned_chains.size(); ++k)
    if (laned_chains[k] != padding) {
      table[laned_chains[k]] = static_cast<std::int32_t>(max_kept + static_cast<std::int64_t>(k));
      ++grouped_chains_;
    }
  std::size_t next = 0;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (grouped[r]) continue;
    const instruction* e = first + end[r];
    for (const instruction* i = first + runs[r].begin; i != e;) {
      const std::int64_t n = chain_at(i, e);
      if (n == 0 || table[next] < 0) {
        if (n > 0) ++next;
        const instruction* j = n == 0 ? i + 1 : i + n;
        rest_.insert(rest_.end(), i, j);
        i = j;
        continue;
      }
      // The chain's value from the table: a push_mul (or the add_mul of a
      // term) that starts from it and forms no further product.
      const step kind = i->s == step::add_mul ? step::add_mul : step::push_mul;
      rest_.push_back({kind, 0, table[next++], 1, i[n - 1].slot, 1, -1, i->arg});
      i += n;
    }
  }
  // A packed form hands none of its products to the table: where a step
  // left out reads one, false (the block is then grouped without packing).
  std::vector<bool> formed(static_cast<std::size_t>(max_kept), false);
  for (const scatter& c : scatters_) formed[static_cast<std::size_t>(c.kept)] = true;
  for (const instruction& i : rest_) {
    if (i.done > 0 && i.arg < max_kept && !formed[static_cast<std::size_t>(i.arg)]) return false;
    if (i.keep >= 0)
      for (integer c = i.done; c < i.count; ++c)
        formed[static_cast<std::size_t>(i.keep + c - i.done)] = true;
  }
  fuse_pushes();
  place_operands();
  return true;
}

void lane_groups::place_operands() {
  coordinates_.clear();
  for (const integer u : operands_)
    if (u >= 0) coordinates_.push_back(u);
  std::sort(coordinates_.begin(), coordinates_.end());
  coordinates_.erase(std::unique(coordinates_.begin(), coordinates_.end()), coordinates_.end());
  const auto one = static_cast<std::int32_t>(coordinates_.size());
  operand_lanes_.clear();
  for (const integer u : operands_)
    operand_lanes_.push_back(
        u < 0 ? one
              : static_cast<std::int32_t>(
                    std::lower_bound(coordinates_.begin(), coordinates_.end(), u) -
                    coordinates_.begin()));
}

void lane_groups::fuse_pushes() {
  std::vector<bool> read(static_cast<std::size_t>(max_kept), false);
  for (const instruction& i : rest_)
    if (i.done > 0 && i.arg < max_kept) read[static_cast<std::size_t>(i.arg)] = true;
  std::erase_if(scatters_,
                [&](const scatter& c) { return !read[static_cast<std::size_t>(c.kept)]; });
  std::vector<bool> scattered(static_cast<std::size_t>(lane_kept_), false);
  for (const scatter& c : scatters_) scattered[static_cast<std::size_t>(c.index)] = true;
  const auto kept_read = [&](const instruction& i) {
    for (integer c = 0; c < i.count; ++c)
      if (scattered[static_cast<std::size_t>(i.keep + c)]) return true;
    return false;
  };
  std::vector<instruction> program;
  program.reserve(program_.size());
  for (group& g : groups_) {
    const std::int64_t begin = static_cast<std::int64_t>(program.size());
    for (std::int64_t k = g.begin; k < g.end;) {
      instruction i = program_[static_cast<std::size_t>(k)];
      if (i.keep >= 0 && !kept_read(i)) i.keep = -1;
      const auto pushed = [&](std::int64_t j) {
        const instruction& p = program_[static_cast<std::size_t>(j)];
        return j < g.end && p.slot < 0 &&
               (p.s == step::push || (p.s == step::push_mul && (p.keep < 0 || !kept_read(p))));
      };
      std::int64_t n = 0;
      while (pushed(k + n)) ++n;
      if (n < 2) {
        program.push_back(i);
        ++k;
        continue;
      }
      instruction f{step::pushes, static_cast<integer>(chain_.size()), i.arg,
                    static_cast<integer>(n)};
      for (std::int64_t j = k; j < k + n; ++j) {
        const instruction& p = program_[static_cast<std::size_t>(j)];
        const integer products = p.s == step::push_mul ? p.count : 0;
        chain_.push_back(products);
        for (integer c = 0; c < products; ++c) {
          const integer q = chain_[static_cast<std::size_t>(p.unknown + c)];
          chain_.push_back(q);
        }
      }
      program.push_back(f);
      k += n;
    }
    g = {begin, static_cast<std::int64_t>(program.size())};
  }
  program_ = std::move(program);
}

std::vector<std::size_t> lane_groups::group_runs(
    const instruction* first, const std::vector<form_run>& runs,
    const std::vector<std::int64_t>& end, const integer* chain, const C* leaves, const C* const* at,
    const std::vector<bool>& read, operand_map& operand_of, std::size_t limit, bool pack) {
  std::vector<std::size_t> done;
  // The group of the runs same[0 .. real - 1] of one shape, the lanes from
  // real on repeating the last of them (they do what that lane does, so
  // they raise nothing else, and their values are not read); false, with
  // nothing made, when the operands or the kept products have no room.
  const auto make_group = [&](const std::vector<std::size_t>& same, std::size_t real) {
    if (done.size() + 4 > limit) return false;
    const instruction* f[4];
    for (std::size_t l = 0; l < 4; ++l) f[l] = first + runs[same[std::min(l, real - 1)]].begin;
    const std::int64_t steps = end[same[0]] - runs[same[0]].begin;
    // The operands of the group's products, each a unknown per lane: the
    // group waits for room among the operands prepared per point.
    std::vector<std::array<integer, 4>> fresh;
    const auto operand_index = [&](const std::array<integer, 4>& u, bool add) -> integer {
      const auto known = operand_of.find(u);
      if (known != operand_of.end()) return known->second;
      if (!add) {
        if (std::find(fresh.begin(), fresh.end(), u) == fresh.end()) fresh.push_back(u);
        return -1;
      }
      const integer q = static_cast<integer>(operands_.size() / 4);
      operand_of.emplace(u, q);
      operands_.insert(operands_.end(), u.begin(), u.end());
      for (integer k : u) reads_ = std::max(reads_, k + 1);
      return q;
    };
    const auto for_operands = [&](bool add, std::vector<integer>* into) {
      for (std::int64_t k = 0; k < steps; ++k) {
        const instruction& i = f[0][k];
        if (i.s == step::mul_add) {
          const integer q = operand_index(
              {f[0][k].unknown, f[1][k].unknown, f[2][k].unknown, f[3][k].unknown}, add);
          if (into != nullptr) into->push_back(q);
        } else if (reads_chain(i.s)) {
          for (integer c = 0; c < i.count; ++c) {
            std::array<integer, 4> u;
            for (int l = 0; l < 4; ++l) u[static_cast<std::size_t>(l)] = chain[f[l][k].unknown + c];
            const integer q = operand_index(u, add);
            if (into != nullptr) into->push_back(q);
          }
        }
      }
    };
    for_operands(false, nullptr);
    // Room for the products the group keeps.
    std::int32_t kept_here = 0;
    for (std::int64_t k = 0; k < steps; ++k)
      for (int l = 0; l < 4; ++l)
        if (f[l][k].keep >= 0) {
          kept_here += f[0][k].count;
          break;
        }
    if (operands_.size() / 4 + fresh.size() > max_operands ||
        static_cast<std::size_t>(lane_kept_ + kept_here) > max_lane_kept)
      return false;
    std::vector<integer> q;
    for_operands(true, &q);
    const std::int64_t begin = static_cast<std::int64_t>(program_.size());
    std::size_t next = 0;
    for (std::int64_t k = 0; k < steps; ++k) {
      instruction g = f[0][k];
      g.slot = k + 1 == steps ? 0 : -1;
      // Every lane forms its products from its leaf; those a lane keeps
      // and another form reads go to the block's table after the run.
      g.done = 0;
      g.keep = -1;
      if (g.s == step::push_mul || g.s == step::add_mul) {
        for (int l = 0; l < 4; ++l) {
          const instruction& i = f[l][k];
          if (i.keep < 0 || static_cast<std::size_t>(l) >= real) continue;
          if (g.keep < 0) {
            g.keep = lane_kept_;
            lane_kept_ += g.count;
          }
          for (integer c = i.done; c < i.count; ++c) {
            const std::int32_t to = i.keep + (c - i.done);
            if (read[static_cast<std::size_t>(to)]) scatters_.push_back({g.keep + c, l, to});
          }
        }
      }
      if (g.s == step::mul_add) {
        g.unknown = q[next++];
      } else if (reads_chain(g.s)) {
        g.unknown = static_cast<integer>(chain_.size());
        for (integer c = 0; c < g.count; ++c) chain_.push_back(q[next++]);
      }
      if (reads_leaf(g.s)) {
        g.arg = static_cast<std::int32_t>(at == nullptr ? leaves_.size() : places_.size());
        const integer n = g.s == step::mul_add ? g.count : 1;
        for (integer c = 0; c < n; ++c) {
          lane_leaf v;
          lane_place w;
          for (int l = 0; l < 4; ++l) {
            const instruction& i = f[l][k];
            const std::int64_t leaf = (i.done > 0 ? i.leaf : i.arg) + c;
            if (at != nullptr) {
              w.at[l] = at[leaf];
            } else {
              v.re[l] = leaves[leaf].re;
              v.im[l] = leaves[leaf].im;
            }
          }
          if (at != nullptr)
            places_.push_back(w);
          else
            leaves_.push_back(v);
        }
      }
      program_.push_back(g);
    }
    groups_.push_back({begin, static_cast<std::int64_t>(program_.size())});
    for (std::size_t l = 0; l < 4; ++l) done.push_back(l < real ? same[l] : padding);
    return true;
  };
  std::map<std::string, std::vector<std::size_t>> pending;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const instruction* b = first + runs[r].begin;
    if (laned(b, first + end[r])) pending[shape(b, first + end[r])].push_back(r);
  }
  // The runs of a shape in the order of the unknowns they multiply by, so
  // that the groups share operands (four lanes of one unknown, one operand
  // for every group that multiplies by it).
  const auto unknowns = [&](std::size_t r) {
    std::vector<integer> u;
    for (const instruction* i = first + runs[r].begin; i != first + end[r]; ++i) {
      if (i->s == step::mul_add) u.push_back(i->unknown);
      if (reads_chain(i->s)) u.insert(u.end(), chain + i->unknown, chain + i->unknown + i->count);
    }
    return u;
  };
  for (auto& [key, same] : pending) {
    std::vector<std::pair<std::vector<integer>, std::size_t>> order;
    for (const std::size_t r : same) order.emplace_back(unknowns(r), r);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t k = 0;
    for (; k + 4 <= order.size(); k += 4)
      make_group({order[k].second, order[k + 1].second, order[k + 2].second, order[k + 3].second},
                 4);
    same.clear();
    for (; k < order.size(); ++k) same.push_back(order[k].second);
  }
  // The runs left of each shape: packed with runs of other shapes where
  // that saves steps, else in groups of their own.
  std::vector<std::size_t> forms;
  std::vector<op_tree> trees;
  for (const auto& [key, same] : pending) {
    if (same.empty()) continue;
    op_tree t;
    const instruction* b = first + runs[same[0]].begin;
    if (!pack || forms.size() + same.size() > max_packed_forms ||
        !parse_form(b, first + end[same[0]], chain, t) || t.size() > max_packed_nodes) {
      make_group(same, same.size());
      continue;
    }
    for (const std::size_t r : same) {
      parse_form(first + runs[r].begin, first + end[r], chain, t);
      forms.push_back(r);
      trees.push_back(t);
    }
  }
  std::vector<bool> used(forms.size(), false);
  for (std::size_t f = 0; f < forms.size(); ++f) {
    if (used[f]) continue;
    used[f] = true;
    op_tree u = trees[f];
    std::vector<std::size_t> lanes{f};
    // The form that adds the least weight, while it adds less than a group
    // of its own would cost.
    while (lanes.size() < 4 && done.size() + 4 <= limit) {
      std::size_t best = forms.size();
      std::int32_t added = 0;
      for (std::size_t g = f + 1; g < forms.size(); ++g) {
        if (used[g] || u.size() + trees[g].size() > 2 * max_packed_nodes) continue;
        const std::int32_t w = tree_merge(u, trees[g], lanes.size()).cost() - u.back().size;
        if (best == forms.size() || w < added) {
          best = g;
          added = w;
        }
      }
      if (best == forms.size() || added >= trees[best].back().size + group_cost) break;
      u = tree_merge(u, trees[best], lanes.size()).merged();
      lanes.push_back(best);
      used[best] = true;
    }
    if (lanes.size() > 1) {
      // The spare lanes repeat the last form.
      for (op_node& n : u)
        for (std::size_t l = lanes.size(); l < 4; ++l) {
          n.leaf[l] = n.leaf[lanes.size() - 1];
          n.unknown[l] = n.unknown[lanes.size() - 1];
        }
      packed_program p(u);
      p.compile(static_cast<std::int32_t>(u.size() - 1));
      if (p.depth <= inline_depth && done.size() + 4 <= limit &&
          make_packed(p.steps, leaves, at, operand_of)) {
        for (std::size_t l = 0; l < 4; ++l)
          done.push_back(l < lanes.size() ? forms[lanes[l]] : padding);
        packed_ += static_cast<std::int64_t>(lanes.size());
        continue;
      }
    }
    for (const std::size_t l : lanes) make_group({forms[l]}, 1);
  }
  return done;
}

bool lane_groups::make_packed(const std::vector<packed_step>& steps, const C* leaves,
                              const C* const* at, operand_map& operand_of) {
  std::size_t fresh = 0;
  std::vector<std::array<integer, 4>> seen;
  for (const packed_step& k : steps)
    for (const auto& u : k.operands)
      if (operand_of.find(u) == operand_of.end() &&
          std::find(seen.begin(), seen.end(), u) == seen.end()) {
        seen.push_back(u);
        ++fresh;
      }
  if (operands_.size() / 4 + fresh > max_operands) return false;
  const auto operand = [&](const std::array<integer, 4>& u) {
    const auto [known, added] = operand_of.emplace(u, static_cast<integer>(operands_.size() / 4));
    if (added) {
      operands_.insert(operands_.end(), u.begin(), u.end());
      for (const integer k : u) reads_ = std::max(reads_, k + 1);
    }
    return known->second;
  };
  const std::int64_t begin = static_cast<std::int64_t>(program_.size());
  for (const packed_step& k : steps) {
    instruction g{k.s, 0, 0, k.count};
    if (k.s == step::mul_add) {
      g.unknown = operand(k.operands[0]);
    } else if (!k.operands.empty()) {
      g.unknown = static_cast<integer>(chain_.size());
      for (const auto& u : k.operands) chain_.push_back(operand(u));
    }
    if (!k.leaves.empty()) {
      g.arg = static_cast<std::int32_t>(at == nullptr ? leaves_.size() : places_.size());
      for (const auto& l : k.leaves) {
        lane_leaf v;
        lane_place w;
        for (std::size_t n = 0; n < 4; ++n) {
          if (at != nullptr) {
            w.at[n] = l[n] < 0 ? &negative_zero : at[l[n]];
          } else {
            const C& c = l[n] < 0 ? negative_zero : leaves[l[n]];
            v.re[n] = c.re;
            v.im[n] = c.im;
          }
        }
        if (at != nullptr)
          places_.push_back(w);
        else
          leaves_.push_back(v);
      }
    }
    program_.push_back(g);
  }
  program_.back().slot = 0;
  groups_.push_back({begin, static_cast<std::int64_t>(program_.size())});
  return true;
}

}  // namespace quellix::nested_horner_forms::detail

namespace quellix::nested_horner_forms {

// The checked sum of the steps in the lanes: the sums of the parts. A part
// that is not finite is not refused here: it reaches the value of its form,
// which run finds not finite.
template <>
struct detail::step_sum<detail::lanes> {
  [[gnu::always_inline]] static void add(lanes& a, const lanes& b) {
    a.re = a.re + b.re;
    a.im = a.im + b.im;
  }
};

namespace detail {

namespace {

#if defined(__x86_64__)

// Whether the processor has the lanes, asked when the library is loaded.
const bool has_avx2 = complex_lanes::processor_lanes;

// Whether both parts of every lane are finite.
[[gnu::always_inline]] inline bool finite(const lanes& v) {
  return complex_lanes::all(
      complex_lanes::both(complex_lanes::finite(v.re), complex_lanes::finite(v.im)));
}

// The callables of a run in the lanes, inlined into it (a lambda would
// be compiled apart, without the width of the lanes).
// The parts of a prepared operand that a product reads: all but t and
// tie_opposite, which only a quotient reads (the lanes take none), so that
// the preparation of the operands, which waits on its stores, stores six
// vectors per operand in place of eight.
struct product_operand {
  complex_lanes::v4i zero, big, imaginary, im_first;
  complex_lanes::v4d s, f;
};
struct lane_times {
  const product_operand* ops;
  [[gnu::always_inline]] void operator()(lanes& a, integer q) const {
    const product_operand& p = ops[q];
    // The operand of one (its parts folded when compiled), its parts that
    // the product reads replaced by those prepared.
    operand b(lanes{complex_lanes::splat<complex_lanes::v4d>(1.0),
                    complex_lanes::splat<complex_lanes::v4d>(0.0)});
    std::tie(b.zero, b.big, b.imaginary, b.im_first, b.s, b.f) =
        std::tie(p.zero, p.big, p.imaginary, p.im_first, p.s, p.f);
    a = complex_lanes::times(a, b);
  }
};
struct lane_leaf_value {
  [[gnu::always_inline]] lanes operator()(const lane_groups::lane_leaf& l) const {
    lanes v;
    std::memcpy(&v.re, l.re, sizeof v.re);
    std::memcpy(&v.im, l.im, sizeof v.im);
    return v;
  }
  [[gnu::always_inline]] lanes operator()(const lane_groups::lane_place& l) const {
    using complex_lanes::v4d;
    return {v4d{l.at[0]->re, l.at[1]->re, l.at[2]->re, l.at[3]->re},
            v4d{l.at[0]->im, l.at[1]->im, l.at[2]->im, l.at[3]->im}};
  }
};
struct no_division {
  [[gnu::always_inline]] void operator()(lanes&, integer) const {}
};
struct no_store {
  [[gnu::always_inline]] void operator()(std::int32_t, const lanes&) const {}
};

// What the operands of a run read: the coordinates 0 .. checked - 1, each
// checked to be finite; among them the operands' coordinates (each once)
// and, per operand, the places of its four lanes among those.
struct operand_reads {
  integer checked;
  const integer* coordinate;
  std::size_t coordinates;
  const std::int32_t* lanes;
  std::size_t operands;
};

// The groups of the steps of program at x (see lane_groups::run), their
// leaves given (Leaf lane_leaf) or read in place (lane_place).
template <class Leaf>
[[gnu::always_inline]] inline bool run_groups(
    const C* x, C* out, C* kept, const instruction* program, const std::int64_t* bounds,
    std::size_t groups, const integer* chain, const Leaf* leaves, const operand_reads& reads,
    const lane_groups::scatter* scatters, std::size_t n, std::size_t forms) {
  using complex_lanes::v4d;
  // The coordinates the operands read, checked once (bits only, no
  // arithmetic) before any is prepared.
  for (integer k = 0; k < reads.checked; ++k)
    if (!std::isfinite(x[k].re) || !std::isfinite(x[k].im)) return false;
  // Those coordinates side by side, and after them the one that a lane
  // that multiplies by one (in a group of forms of different shapes) reads.
  alignas(C) unsigned char copies[(4 * lane_groups::max_operands + 1) * sizeof(C)];
  C* xs = reinterpret_cast<C*>(copies);
  const std::int64_t one = static_cast<std::int64_t>(reads.coordinates);
  for (std::int64_t k = 0; k < one; ++k) xs[k] = x[reads.coordinate[k]];
  xs[one] = {1.0, 0.0};
  // The ratio of the parts of each of them, the division of the prepared
  // operand done four coordinates at a time (the lanes past the last repeat
  // it): every operand lane of that coordinate takes the same quotient, so
  // the operands below copy it in place of dividing again (the compiler
  // drops their divisions, whose results are not read).
  alignas(32) double ratio[4 * lane_groups::max_operands + 4];
  for (std::int64_t k = 0; k <= one; k += 4) {
    const operand o(complex_lanes::gather_in_order(xs, k, std::min(k + 1, one),
                                                   std::min(k + 2, one), std::min(k + 3, one)));
    std::memcpy(ratio + k, &o.f, sizeof o.f);
  }
  alignas(
      product_operand) unsigned char storage[lane_groups::max_operands * sizeof(product_operand)];
  product_operand* ops = reinterpret_cast<product_operand*>(storage);
  static_assert(std::is_trivially_copyable_v<product_operand>);
  for (std::size_t q = 0; q < reads.operands; ++q) {
    const std::int32_t* l = reads.lanes + 4 * q;
    const operand b(complex_lanes::gather_in_order(xs, l[0], l[1], l[2], l[3]));
    ::new (static_cast<void*>(ops + q))
        product_operand{b.zero,     b.big, b.imaginary,
                        b.im_first, b.s,   v4d{ratio[l[0]], ratio[l[1]], ratio[l[2]], ratio[l[3]]}};
  }
  const lane_times times{ops};
  stack_room<lanes> room;
  stack_room<lanes, lane_groups::max_lane_kept> lane_kept;
  const lanes zero{v4d{0.0, 0.0, 0.0, 0.0}, v4d{0.0, 0.0, 0.0, 0.0}};
  // The lanes of the values so far whose parts are all finite: one test at
  // the end (the groups do not read each other's values).
  complex_lanes::v4i fine = complex_lanes::equal(zero.re, zero.re);
  for (std::size_t g = 0; g < groups; ++g) {
    lanes value = zero;
    execute<false>(program + bounds[2 * g], program + bounds[2 * g + 1], chain, leaves, room.data(),
                   lane_kept.data(), value, zero, lane_leaf_value{}, times, no_division{},
                   no_store{});
    fine = complex_lanes::both(fine, complex_lanes::both(complex_lanes::finite(value.re),
                                                         complex_lanes::finite(value.im)));
    // The forms' values to out, the chains' to the table after the kept
    // products.
    complex_lanes::store_lanes(g < forms ? out + 4 * g : kept + max_kept + 4 * (g - forms), value);
  }
  if (!complex_lanes::all(fine)) return false;
  for (std::size_t k = 0; k < n; ++k) {
    const lanes& v = lane_kept.data()[scatters[k].index];
    kept[scatters[k].kept] = {v.re[scatters[k].lane], v.im[scatters[k].lane]};
  }
  return true;
}

// The two kinds of leaves, each compiled for the width of the lanes.
[[gnu::target("avx2")]] bool run_given(const C* x, C* out, C* kept, const instruction* program,
                                       const std::int64_t* bounds, std::size_t groups,
                                       const integer* chain, const lane_groups::lane_leaf* leaves,
                                       const operand_reads& reads,
                                       const lane_groups::scatter* scatters, std::size_t n,
                                       std::size_t forms) {
  return run_groups(x, out, kept, program, bounds, groups, chain, leaves, reads, scatters, n,
                    forms);
}
[[gnu::target("avx2")]] bool run_in_place(const C* x, C* out, C* kept, const instruction* program,
                                          const std::int64_t* bounds, std::size_t groups,
                                          const integer* chain,
                                          const lane_groups::lane_place* leaves,
                                          const operand_reads& reads,
                                          const lane_groups::scatter* scatters, std::size_t n,
                                          std::size_t forms) {
  return run_groups(x, out, kept, program, bounds, groups, chain, leaves, reads, scatters, n,
                    forms);
}

#endif

}  // namespace

bool lane_groups::run(const C* x, C* out, C* kept) const {
#if defined(__x86_64__)
  static_assert(sizeof(group) == 2 * sizeof(std::int64_t));
  if (!has_avx2) return false;
  const auto* bounds = reinterpret_cast<const std::int64_t*>(groups_.data());
  const operand_reads reads{reads_, coordinates_.data(), coordinates_.size(), operand_lanes_.data(),
                            operand_lanes_.size() / 4};
  if (!places_.empty())
    return run_in_place(x, out, kept, program_.data(), bounds, groups_.size(), chain_.data(),
                        places_.data(), reads, scatters_.data(), scatters_.size(),
                        static_cast<std::size_t>(forms_));
  return run_given(x, out, kept, program_.data(), bounds, groups_.size(), chain_.data(),
                   leaves_.data(), reads, scatters_.data(), scatters_.size(),
                   static_cast<std::size_t>(forms_));
#else
  (void)x;
  (void)out;
  (void)kept;
  return false;
#endif
}

}  // namespace detail

}  // namespace quellix::nested_horner_forms
