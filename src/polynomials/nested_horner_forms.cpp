#include "polynomials/nested_horner_forms.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <string>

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

}  // namespace

void lane_groups::build(const instruction* first, const instruction* last,
                        const std::vector<form_run>& runs, const integer* chain, const C* leaves) {
  build_groups(first, last, runs, chain, leaves, nullptr);
}

void lane_groups::build(const instruction* first, const instruction* last,
                        const std::vector<form_run>& runs, const integer* chain,
                        const C* const* at) {
  build_groups(first, last, runs, chain, nullptr, at);
}

void lane_groups::build_groups(const instruction* first, const instruction* last,
                               const std::vector<form_run>& runs, const integer* chain,
                               const C* leaves, const C* const* at) {
  clear();
  std::vector<std::int64_t> end(runs.size());
  for (std::size_t r = 0; r < runs.size(); ++r)
    end[r] = r + 1 < runs.size() ? runs[r + 1].begin : last - first;
  std::vector<bool> read(static_cast<std::size_t>(max_kept), false);
  for (const instruction* i = first; i != last; ++i)
    if (i->done > 0) read[static_cast<std::size_t>(i->arg)] = true;
  operand_map operand_of;
  std::vector<bool> grouped(runs.size(), false);
  const std::vector<std::size_t> laned_forms =
      group_runs(first, runs, end, chain, leaves, at, read, operand_of, max_grouped);
  for (std::size_t k = 0; k < laned_forms.size(); ++k) {
    const std::size_t r = laned_forms[k];
    if (r == padding) continue;
    placed_.push_back({static_cast<std::int32_t>(k), runs[r].slot});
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
                 static_cast<std::size_t>(max_chained));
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
  fuse_pushes();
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

std::vector<std::size_t> lane_groups::group_runs(const instruction* first,
                                                 const std::vector<form_run>& runs,
                                                 const std::vector<std::int64_t>& end,
                                                 const integer* chain, const C* leaves,
                                                 const C* const* at, const std::vector<bool>& read,
                                                 operand_map& operand_of, std::size_t limit) {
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
    if (!laned(b, first + end[r])) continue;
    std::vector<std::size_t>& same = pending[shape(b, first + end[r])];
    same.push_back(r);
    if (same.size() < 4) continue;
    make_group(same, 4);
    same.clear();
  }
  // The runs left of each shape, in groups of their own.
  for (const auto& [key, same] : pending)
    if (!same.empty()) make_group(same, same.size());
  return done;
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
struct lane_times {
  const operand* ops;
  [[gnu::always_inline]] void operator()(lanes& a, integer q) const {
    a = complex_lanes::times(a, ops[q]);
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

// The groups of the steps of program at x (see lane_groups::run), their
// leaves given (Leaf lane_leaf) or read in place (lane_place).
template <class Leaf>
[[gnu::always_inline]] inline bool run_groups(const C* x, C* out, C* kept,
                                              const instruction* program,
                                              const std::int64_t* bounds, std::size_t groups,
                                              const integer* chain, const Leaf* leaves,
                                              const integer* unknowns, std::size_t operands,
                                              integer reads, const lane_groups::scatter* scatters,
                                              std::size_t n, std::size_t forms) {
  using complex_lanes::v4d;
  // The coordinates the operands read, checked once (bits only, no
  // arithmetic) before any is prepared.
  for (integer k = 0; k < reads; ++k)
    if (!std::isfinite(x[k].re) || !std::isfinite(x[k].im)) return false;
  alignas(operand) unsigned char storage[lane_groups::max_operands * sizeof(operand)];
  operand* ops = reinterpret_cast<operand*>(storage);
  static_assert(std::is_trivially_destructible_v<operand>);
  for (std::size_t q = 0; q < operands; ++q) {
    const integer* u = unknowns + 4 * q;
    const lanes b{v4d{x[u[0]].re, x[u[1]].re, x[u[2]].re, x[u[3]].re},
                  v4d{x[u[0]].im, x[u[1]].im, x[u[2]].im, x[u[3]].im}};
    ::new (static_cast<void*>(ops + q)) operand(b);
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
                                       const integer* unknowns, std::size_t operands, integer reads,
                                       const lane_groups::scatter* scatters, std::size_t n,
                                       std::size_t forms) {
  return run_groups(x, out, kept, program, bounds, groups, chain, leaves, unknowns, operands, reads,
                    scatters, n, forms);
}
[[gnu::target("avx2")]] bool run_in_place(const C* x, C* out, C* kept, const instruction* program,
                                          const std::int64_t* bounds, std::size_t groups,
                                          const integer* chain,
                                          const lane_groups::lane_place* leaves,
                                          const integer* unknowns, std::size_t operands,
                                          integer reads, const lane_groups::scatter* scatters,
                                          std::size_t n, std::size_t forms) {
  return run_groups(x, out, kept, program, bounds, groups, chain, leaves, unknowns, operands, reads,
                    scatters, n, forms);
}

#endif

}  // namespace

bool lane_groups::run(const C* x, C* out, C* kept) const {
#if defined(__x86_64__)
  static_assert(sizeof(group) == 2 * sizeof(std::int64_t));
  if (!has_avx2) return false;
  const auto* bounds = reinterpret_cast<const std::int64_t*>(groups_.data());
  if (!places_.empty())
    return run_in_place(x, out, kept, program_.data(), bounds, groups_.size(), chain_.data(),
                        places_.data(), operands_.data(), operands_.size() / 4, reads_,
                        scatters_.data(), scatters_.size(), static_cast<std::size_t>(forms_));
  return run_given(x, out, kept, program_.data(), bounds, groups_.size(), chain_.data(),
                   leaves_.data(), operands_.data(), operands_.size() / 4, reads_, scatters_.data(),
                   scatters_.size(), static_cast<std::size_t>(forms_));
#else
  (void)x;
  (void)out;
  (void)kept;
  return false;
#endif
}

}  // namespace detail

}  // namespace quellix::nested_horner_forms
